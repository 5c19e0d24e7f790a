// One recorded edit: the set of objects whose undone state an undo or redo of the edit flips.
#pragma once

#include <cstddef>
#include <set>

class RS_Undoable;

class RS_UndoCycle {
public:
    RS_UndoCycle() = default;

    // Null is ignored; an object already recorded is not added again.
    void addUndoable(RS_Undoable* u);
    // Null or an object not recorded is ignored.
    void removeUndoable(RS_Undoable* u);
    std::size_t size() const { return undoables.size(); }
    // Flips every recorded object, in address order.
    void changeUndoState();
    const std::set<RS_Undoable*>& getUndoables() const { return undoables; }

private:
    // Not owned: the objects belong to their containers.
    std::set<RS_Undoable*> undoables;
};
