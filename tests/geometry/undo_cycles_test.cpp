// Undo cycles: nesting, recording, dropping of the redo history, undo/redo and the availability reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "doc_test_support.h"
#include "rs_undo.h"
#include "rs_undocycle.h"
#include "rs_undoable.h"

using docfixture::FacadeRecorder;
using Calls = std::vector<std::string>;

namespace {

// Drives an undo history through recording, nesting, undo and redo, and checks the objects' flags,
// the cycle counts and the reports that follow. The items count every state change, and the
// history subclass keeps the pointers it is handed when redo cycles are dropped. Objects are
// recorded only between a start and its end, so most tests use one helper for that sequence. Where
// a single step's reports matter, the recorder's list is emptied just before it.
class UndoItem : public RS_Undoable {
public:
    // A count is kept because the flag alone can't show a double flip: two changes would leave it
    // as it was.
    void undoStateChanged(bool) override { ++flips; }
    int flips = 0;
};

// A history whose owner only notes which objects it was told to drop.
class UndoHistory : public RS_Undo {
public:
    // Only stores the pointer and deletes nothing, since the items are locals of the tests. Order
    // and repeats are kept, so a test can notice an object handed over twice.
    void removeUndoable(RS_Undoable* u) override { removed.push_back(u); }
    std::vector<RS_Undoable*> removed;
};

// Records one cycle holding the given items.
void undoRecord(UndoHistory& h, std::initializer_list<UndoItem*> items)
{
    // Starting must come first, as objects added outside a cycle are not recorded. It also drops
    // whatever could still be redone.
    h.startUndoCycle();
    for (UndoItem* i : items) {
        h.addUndoable(i);
    }
    h.endUndoCycle();
}

} // namespace

TEST(UndoCycle, RecordsEachObjectOnceAndFlipsThemAll)
{
    UndoItem a, b;
    RS_UndoCycle cycle;
    cycle.addUndoable(&a);
    cycle.addUndoable(&a);
    cycle.addUndoable(nullptr);
    cycle.addUndoable(&b);
    // Four adds leave two entries: the repeated object and the null are ignored.
    EXPECT_EQ(cycle.size(), 2u);
    cycle.changeUndoState();
    EXPECT_TRUE(a.isUndone());
    EXPECT_TRUE(b.isUndone());
    // Added twice but flipped once; a second flip would have undone the first.
    EXPECT_EQ(a.flips, 1);
    cycle.removeUndoable(&a);
    cycle.removeUndoable(&a);
    cycle.removeUndoable(nullptr);
    EXPECT_EQ(cycle.size(), 1u);
}

TEST(Undo, NestedCyclesRecordOneCycleAndReportOnceRedoFirst)
{
    FacadeRecorder facade;
    UndoHistory h;
    UndoItem a;
    h.startUndoCycle();
    h.startUndoCycle();
    h.addUndoable(&a);
    h.endUndoCycle();
    EXPECT_TRUE(facade.calls().empty()) << "an inner end must not report";
    EXPECT_EQ(h.countUndoCycles(), 0);
    h.endUndoCycle();
    EXPECT_EQ(h.countUndoCycles(), 1);
    EXPECT_EQ(h.countRedoCycles(), 0);
    EXPECT_EQ(facade.calls(), (Calls{"redo:0", "undo:1"}));
}

TEST(Undo, StrayEndAndEmptyCycle)
{
    FacadeRecorder facade;
    UndoHistory h;
    // An end without a start must not upset the nesting depth, or the start and end pair below
    // would not balance.
    h.endUndoCycle();
    EXPECT_TRUE(facade.calls().empty());
    EXPECT_EQ(h.countUndoCycles(), 0);

    // An empty cycle is not kept, but the buttons are still updated.
    h.startUndoCycle();
    EXPECT_FALSE(h.hasUndoable());
    h.endUndoCycle();
    EXPECT_EQ(h.countUndoCycles(), 0);
    EXPECT_EQ(facade.calls(), (Calls{"redo:0", "undo:0"}));

    // Nothing is recorded outside a cycle, nor a null object inside one.
    UndoItem a;
    // If this object were kept for later, it would show up in the cycle opened next and
    // hasUndoable() would be true there.
    h.addUndoable(&a);
    h.startUndoCycle();
    h.addUndoable(nullptr);
    EXPECT_FALSE(h.hasUndoable());
    h.endUndoCycle();
    EXPECT_EQ(h.countUndoCycles(), 0);
}

TEST(Undo, UndoAndRedoFlipEachObjectOnceAndReport)
{
    FacadeRecorder facade;
    UndoHistory h;
    EXPECT_FALSE(h.undo());
    EXPECT_FALSE(h.redo());
    EXPECT_TRUE(facade.calls().empty()) << "nothing to undo touches no button";

    UndoItem a, b;
    undoRecord(h, {&a, &b});
    facade.calls().clear();
    ASSERT_TRUE(h.undo());
    EXPECT_EQ(facade.calls(), (Calls{"redo:1", "undo:0"}));
    EXPECT_TRUE(a.isUndone());
    EXPECT_TRUE(b.isUndone());
    EXPECT_EQ(a.flips, 1);
    EXPECT_FALSE(h.undo());

    facade.calls().clear();
    ASSERT_TRUE(h.redo());
    EXPECT_EQ(facade.calls(), (Calls{"redo:0", "undo:1"}));
    EXPECT_FALSE(a.isUndone());
    EXPECT_FALSE(b.isUndone());
    EXPECT_EQ(a.flips, 2);
    EXPECT_FALSE(h.redo());
}

TEST(Undo, NewCycleDropsTheRedoHistoryAndHandsOverItsObjectsOnce)
{
    FacadeRecorder facade;
    UndoHistory h;
    UndoItem kept, shared, onlyDropped1, onlyDropped2, both;
    // After two undos the first cycle stays done and the other two are dropped. "shared" is also
    // in the first, so it must not be handed over; "both" is in the two dropped ones and must come
    // only once.
    undoRecord(h, {&kept, &shared});
    undoRecord(h, {&onlyDropped1, &shared, &both});
    undoRecord(h, {&onlyDropped2, &both});
    ASSERT_TRUE(h.undo());
    ASSERT_TRUE(h.undo());
    EXPECT_EQ(h.countUndoCycles(), 1);
    EXPECT_EQ(h.countRedoCycles(), 2);

    facade.calls().clear();
    h.startUndoCycle();
    EXPECT_TRUE(facade.calls().empty()) << "starting a cycle reports nothing";
    std::vector<RS_Undoable*> expected{&onlyDropped1, &onlyDropped2, &both};
    std::sort(expected.begin(), expected.end()); // handed over in address order
    EXPECT_EQ(h.removed, expected);
    EXPECT_EQ(h.countRedoCycles(), 0);
    EXPECT_EQ(h.countUndoCycles(), 1);

    // A nested start does not drop anything again.
    h.startUndoCycle();
    h.addUndoable(&kept);
    h.endUndoCycle();
    h.endUndoCycle();
    EXPECT_EQ(h.removed.size(), 3u);
    EXPECT_EQ(h.countUndoCycles(), 2);
}

TEST(Undo, AddUndoCycleInsertsAfterTheLastDone)
{
    UndoHistory h;
    UndoItem a, b, c;
    undoRecord(h, {&a});
    undoRecord(h, {&b});
    ASSERT_TRUE(h.undo());
    auto cycle = std::make_shared<RS_UndoCycle>();
    cycle->addUndoable(&c);
    // The history is now a, c, then b still undone. Unlike startUndoCycle(), this keeps the redo
    // part, so the counts are 2 and 1, and the next undo reaches c.
    h.addUndoCycle(cycle);
    h.addUndoCycle(nullptr);
    EXPECT_EQ(h.countUndoCycles(), 2);
    EXPECT_EQ(h.countRedoCycles(), 1);
    ASSERT_TRUE(h.undo());
    EXPECT_TRUE(c.isUndone());
    EXPECT_EQ(b.flips, 1) << "the cycle of b stays after the inserted one and is not touched again";
}
