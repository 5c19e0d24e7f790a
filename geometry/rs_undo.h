// Undo history: recorded cycles, the last one in effect, and the cycle being recorded (nesting counted).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "rs_undocycle.h"

class RS_Undoable;

class RS_Undo {
public:
    RS_Undo() = default;
    virtual ~RS_Undo() = default;
    RS_Undo(const RS_Undo&) = delete;
    RS_Undo& operator=(const RS_Undo&) = delete;

    // False, with nothing changed or reported, when there is nothing to undo or redo.
    virtual bool undo();
    virtual bool redo();
    virtual int countUndoCycles();
    virtual int countRedoCycles();
    // An open cycle exists and has recorded at least one object.
    virtual bool hasUndoable();
    // Only the outermost call opens a cycle; it first drops the redo history.
    virtual void startUndoCycle();
    // Records u in the open cycle; ignored without one.
    virtual void addUndoable(RS_Undoable* u);
    // Only the outermost end records the cycle (when it recorded something) and reports availability.
    virtual void endUndoCycle();
    // Called for every object that leaves the history with the dropped redo cycles and that no
    // remaining cycle records; the owner of the objects decides their fate.
    virtual void removeUndoable(RS_Undoable* u) = 0;

    // Reports the current undo and redo availability to the application.
    void setGUIButtons() const;
    // Inserts c right after the last cycle in effect and makes it the last one in effect.
    void addUndoCycle(const std::shared_ptr<RS_UndoCycle>& c);

protected:
    // Forgets every cycle without touching the recorded objects, for owners that have just deleted
    // them all; an open cycle stays open but empty. Reports availability when cycles were dropped.
    void clearHistory();

private:
    std::vector<std::shared_ptr<RS_UndoCycle>> cycles;
    std::int32_t lastDone = -1;
    std::shared_ptr<RS_UndoCycle> openCycle;
    std::int32_t openCount = 0;
};
