// Recording and flipping of the objects of one undo cycle.
#include "rs_undocycle.h"

#include "rs_undoable.h"

void RS_UndoCycle::addUndoable(RS_Undoable* u)
{
    if (u != nullptr) {
        undoables.insert(u);
    }
}

void RS_UndoCycle::removeUndoable(RS_Undoable* u)
{
    if (u != nullptr) {
        undoables.erase(u);
    }
}

void RS_UndoCycle::changeUndoState()
{
    for (RS_Undoable* u : undoables) {
        u->changeUndoState();
    }
}
