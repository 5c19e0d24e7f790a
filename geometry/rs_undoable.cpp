// Undone state on top of the flag word.
#include "rs_undoable.h"

#include "rs.h"

// Changes the undone flag first and then passes undoStateChanged the value read back from it, so
// an override already sees the new state.
int RS_Undoable::undoRtti() const { return 0; }

bool RS_Undoable::isUndone() const { return getFlag(RS2::FlagUndone); }

void RS_Undoable::changeUndoState()
{
    toggleFlag(RS2::FlagUndone);
    undoStateChanged(isUndone());
}

void RS_Undoable::setUndoState(bool undone)
{
    if (undone)
        setFlag(RS2::FlagUndone);
    else
        delFlag(RS2::FlagUndone);
    undoStateChanged(isUndone());
}
