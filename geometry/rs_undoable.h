// An object whose visibility the undo history flips: the undone state lives in the flag word.
#pragma once

#include "rs_flags.h"

class RS_Undoable : public RS_Flags {
public:
    RS_Undoable() = default;
    ~RS_Undoable() override = default;

    // 0 for a plain undoable, 1 for entities.
    virtual int undoRtti() const;
    // Called after every change of the undone state, also when the state stayed the same.
    virtual void undoStateChanged(bool undone) = 0;

    bool isUndone() const;
    void changeUndoState();
    void setUndoState(bool undone);
};
