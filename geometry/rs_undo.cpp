// Undo history: nesting of cycles, dropping of the redo history, undo/redo and availability reports.
#include "rs_undo.h"

#include <set>

#include "rs_applicationservices.h"
#include "rs_undoable.h"

// Keeps the cycles in one vector that lastDone divides: those up to this index are in effect,
// those behind it can be redone, and -1 means none is in effect. undo() and redo() shift the index
// by one and let the cycle flip its state. Recording runs from startUndoCycle through addUndoable
// to endUndoCycle, where the finished cycle joins the vector.
bool RS_Undo::undo()
{
    if (lastDone < 0) {
        return false;
    }
    // Held while the states flip, whatever the flips do to the history.
    std::shared_ptr<RS_UndoCycle> cycle = cycles.at(static_cast<std::size_t>(lastDone));
    // The index moves before the flip, so code that runs during it already sees the new counts.
    --lastDone;
    setGUIButtons();
    cycle->changeUndoState();
    return true;
}

bool RS_Undo::redo()
{
    if (lastDone + 1 >= static_cast<std::int32_t>(cycles.size())) {
        return false;
    }
    ++lastDone;
    std::shared_ptr<RS_UndoCycle> cycle = cycles.at(static_cast<std::size_t>(lastDone));
    setGUIButtons();
    cycle->changeUndoState();
    return true;
}

int RS_Undo::countUndoCycles() { return lastDone + 1; }

int RS_Undo::countRedoCycles() { return static_cast<int>(cycles.size()) - lastDone - 1; }

bool RS_Undo::hasUndoable() { return openCycle != nullptr && openCycle->size() > 0; }

void RS_Undo::startUndoCycle()
{
    if (++openCount > 1) {
        return; // nested: records into the outer cycle
    }
    // With five cycles and lastDone at 2, three are kept and the cycles at 3 and 4 are dropped.
    const std::size_t kept = static_cast<std::size_t>(lastDone + 1);
    if (cycles.size() > kept) {
        // An object can be recorded in a kept cycle and again in a dropped one. It has to stay
        // then, since undoing the kept cycle still reaches it. The sets also ensure one
        // removeUndoable call per object.
        std::set<RS_Undoable*> staying;
        for (std::size_t i = 0; i < kept; ++i) {
            const auto& u = cycles[i]->getUndoables();
            staying.insert(u.begin(), u.end());
        }
        std::set<RS_Undoable*> dropped;
        for (std::size_t i = kept; i < cycles.size(); ++i) {
            const auto& u = cycles[i]->getUndoables();
            dropped.insert(u.begin(), u.end());
        }
        for (RS_Undoable* u : dropped) {
            if (staying.count(u) == 0) {
                removeUndoable(u);
            }
        }
        while (cycles.size() > kept) {
            cycles.pop_back();
        }
    }
    openCycle = std::make_shared<RS_UndoCycle>();
}

void RS_Undo::addUndoable(RS_Undoable* u)
{
    if (openCycle != nullptr) {
        openCycle->addUndoable(u);
    }
}

void RS_Undo::endUndoCycle()
{
    // An end without a start is ignored, so the count cannot go negative and upset later nesting.
    if (openCount <= 0) {
        return;
    }
    if (--openCount > 0) {
        return;
    }
    // An empty cycle is not stored, as undoing it would change nothing.
    if (hasUndoable()) {
        ++lastDone;
        cycles.insert(cycles.begin() + lastDone, openCycle);
    }
    // Needed even when nothing was recorded, because the start may have dropped the redo history.
    setGUIButtons();
    openCycle.reset();
}

void RS_Undo::setGUIButtons() const
{
    const std::int32_t n = static_cast<std::int32_t>(cycles.size());
    const bool redoable = n > 0 && lastDone + 1 < n;
    const bool undoable = n > 0 && lastDone >= 0;
    RS_ApplicationServices* app = RS_ApplicationServices::current();
    app->setAppWinRedoEnable(redoable);
    app->setAppWinUndoEnable(undoable);
}

void RS_Undo::addUndoCycle(const std::shared_ptr<RS_UndoCycle>& c)
{
    if (c == nullptr) {
        return; // a null cycle could not be undone
    }
    ++lastDone;
    cycles.insert(cycles.begin() + lastDone, c);
}

void RS_Undo::clearHistory()
{
    const bool hadCycles = !cycles.empty();
    cycles.clear();
    lastDone = -1;
    // openCount is left alone, so the ends still to come match their starts.
    if (openCycle != nullptr) {
        openCycle = std::make_shared<RS_UndoCycle>();
    }
    if (hadCycles) {
        setGUIButtons();
    }
}
