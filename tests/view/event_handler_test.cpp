// The action stack of a view: pushing, finishing, clean-up, routing of mouse events, killing tools,
// snap modes, and the zoom and pan tools the canvas itself pushes.
#include <algorithm>

#include <gtest/gtest.h>

#include "rs_actionzoomin.h"
#include "rs_actionzoompan.h"
#include "view_test_support.h"

namespace {

// Stacks logging actions on a 400 by 300 view and compares the entries they write to one shared
// log, so the order of suspend, resume, init and delete is itself under test. The default action
// stands apart from the stack and is not counted in its size. Tools are pushed on top of it, then
// mouse events, kill commands or mode changes go through the view, and log, stack size and current
// action are read back. Finished actions may stay on the stack until a later event or push cleans
// them up, so a kept pointer is good only until then.
class ViewActions : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        size(400, 300);
        handler = view->getEventHandler();
        // Installing the default here writes no log entry, which is why the first test can compare
        // the whole log without clearing it first.
        view->setDefaultAction(new LoggingAction("default", graphic, *view, log, false, RS2::ActionDefault));
    }

    // Pushes a new action through the view, which takes it over. With finishInInit the action is
    // already deleted when this returns, so the result must not be used in that case.
    LoggingAction* push(const char* name, bool finishInInit = false, RS2::ActionType type = RS2::ActionNone)
    {
        auto* a = new LoggingAction(name, graphic, *view, log, finishInInit, type);
        view->setCurrentAction(a);
        return a;
    }
    bool logged(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }

    std::vector<std::string> log;
    RS_EventHandler* handler = nullptr;
};

} // namespace

TEST_F(ViewActions, AnActionFinishedInInitLeavesTheStackEmpty)
{
    push("selectAll", true);
    EXPECT_EQ(handler->stackSize(), 0u);
    EXPECT_EQ(view->getCurrentAction(), view->getDefaultAction());
    // The default is suspended before the new action's init and resumed only after the finished
    // action is deleted. No "selectAll suspend" or "selectAll resume" may appear in between.
    EXPECT_EQ(log,
              (std::vector<std::string>{"default suspend", "selectAll init", "selectAll deleted", "default resume"}));
}

TEST_F(ViewActions, PushingSuspendsTheCurrentAndRemembersIt)
{
    LoggingAction* first = push("first");
    LoggingAction* second = push("second");
    EXPECT_EQ(view->getCurrentAction(), second);
    EXPECT_EQ(second->getPredecessor(), first);
    EXPECT_EQ(first->getPredecessor(), view->getDefaultAction());
    EXPECT_TRUE(logged("first suspend"));
    EXPECT_TRUE(handler->hasAction());
    EXPECT_TRUE(handler->isValid(first));
    // The default is not on the stack, so isValid rejects it even though it is the predecessor of
    // the first action.
    EXPECT_FALSE(handler->isValid(view->getDefaultAction()));
    view->setCurrentAction(nullptr); // ignored
    EXPECT_EQ(handler->stackSize(), 2u);
}

TEST_F(ViewActions, EventsGoToTheTopActionThenToTheDefault)
{
    LoggingAction* tool = push("tool");
    // Drops the entries of the push itself, so that the comparison below sees the events alone.
    log.clear();
    view->mousePressEvent(10, 10, RS2::LeftButton, RS2::NoModifier);
    view->mouseMoveEvent(11, 10, RS2::LeftButton, RS2::NoModifier);
    EXPECT_EQ(log, (std::vector<std::string>{"tool press", "tool move"}));

    // A tool that finishes goes before the next event, which the default takes once resumed: nothing the
    // finished tool still shows outlives it.
    tool->finish(true);
    log.clear();
    view->mouseMoveEvent(12, 10, RS2::NoButton, RS2::NoModifier);
    EXPECT_EQ(log, (std::vector<std::string>{"tool deleted", "default resume", "default move"}));
    EXPECT_EQ(handler->stackSize(), 0u);
    view->mouseReleaseEvent(12, 10, RS2::LeftButton, RS2::NoModifier);
    EXPECT_EQ(log.back(), "default release");
    EXPECT_EQ(handler->stackSize(), 0u);
}

TEST_F(ViewActions, ReleaseOnAnUnfinishedToolCleansUpBelowIt)
{
    LoggingAction* lower = push("lower");
    push("upper");
    // Finishes an action that is not on top. It stays on the stack until the release below
    // triggers the clean-up.
    lower->finish(true);
    log.clear();
    view->mouseReleaseEvent(1, 1, RS2::LeftButton, RS2::NoModifier);
    // The top action gets the release first and the clean-up follows. The upper action is resumed
    // although it was never suspended, because something was removed from the stack.
    EXPECT_EQ(log, (std::vector<std::string>{"upper release", "lower deleted", "upper resume"}));
    EXPECT_EQ(handler->stackSize(), 1u);
}

TEST_F(ViewActions, KillAllRestartsTheDefaultAndLeavesTheRestForCleanUp)
{
    push("a");
    push("b");
    log.clear();
    view->killAllActions();
    EXPECT_EQ(log, (std::vector<std::string>{"default init"}));
    EXPECT_EQ(view->getCurrentAction(), view->getDefaultAction());
    // Both killed actions still count here. The current action is the default only because
    // finished actions are passed over.
    EXPECT_EQ(handler->stackSize(), 2u);
    view->mousePressEvent(5, 5, RS2::LeftButton, RS2::NoModifier);
    EXPECT_EQ(log.back(), "default press");
    push("c");
    // Pushing "c" cleans up first: two finished actions go and one comes, which leaves 1.
    EXPECT_EQ(handler->stackSize(), 1u);
    EXPECT_TRUE(logged("a deleted"));
    EXPECT_TRUE(logged("b deleted"));
}

TEST_F(ViewActions, TheDefaultActionNeverFinishes)
{
    RS_ActionInterface* def = view->getDefaultAction();
    // A status of 3 is set first, so that the check below can tell an ignored finish from one that
    // resets the status.
    def->setStatus(3);
    def->finish(true);
    EXPECT_FALSE(def->isFinished());
    EXPECT_EQ(def->getStatus(), 3);

    LoggingAction* tool = push("tool");
    // A negative status set on an ordinary action is enough to finish it; no call to finish is
    // needed.
    tool->setStatus(-1);
    EXPECT_TRUE(tool->isFinished());
    EXPECT_EQ(tool->getStatus(), -1);
    // setFinished only marks the status.
    LoggingAction* other = push("other");
    other->setFinished();
    EXPECT_EQ(other->getStatus(), -1);
    EXPECT_FALSE(other->isFinished());
}

TEST_F(ViewActions, ANewDefaultReplacesTheOld)
{
    view->setDefaultAction(new LoggingAction("second default", graphic, *view, log, false, RS2::ActionDefault));
    EXPECT_TRUE(logged("default deleted"));
    EXPECT_EQ(view->getDefaultAction()->getName(), "second default");
}

TEST_F(ViewActions, SnapModeReachesUnfinishedActionsAndTheDefault)
{
    LoggingAction* done = push("done");
    LoggingAction* open = push("open");
    // No event follows, so the finished action is still on the stack and its pointer can be read
    // below.
    done->finish(true);
    RS_SnapMode mode;
    mode.snapGrid = true;
    view->setDefaultSnapMode(mode);
    EXPECT_EQ(view->getDefaultSnapMode(), mode);
    EXPECT_TRUE(open->getSnapMode().snapGrid);
    EXPECT_FALSE(done->getSnapMode().snapGrid);
    EXPECT_TRUE(view->getDefaultAction()->getSnapMode().snapGrid);
    // A new action starts with the view's mode.
    EXPECT_TRUE(push("later")->getSnapMode().snapGrid);
}

TEST_F(ViewActions, KillSelectActionsRemovesOnlyTheSelectionTools)
{
    // The type alone decides: killSelectActions removes the action carrying this one, while
    // "drawing", pushed with ActionNone, survives.
    push("window select", false, static_cast<RS2::ActionType>(58));
    push("drawing");
    view->killSelectActions();
    EXPECT_EQ(handler->stackSize(), 1u);
    EXPECT_TRUE(logged("window select deleted"));
    EXPECT_EQ(view->getCurrentAction()->getName(), "drawing");
}

TEST_F(ViewActions, ZoomToolZoomsAndFinishesInInit)
{
    view->setFactor(2.0);
    // The rows run in order and each starts from the factor the previous one left: 2 × 1.5 = 3, 3
    // / 1.5 = 2, the same for y, then 2 × 1.25 = 2.5 on both axes. The last row must leave 2.5
    // alone, so reordering rows changes the expected values.
    const struct {
        RS2::ZoomDirection direction;
        RS2::Axis axis;
        RS_Vector factor;
    } cases[] = {
        {RS2::In, RS2::OnlyX, RS_Vector(3, 2)}, // one axis always by 1.5
        {RS2::Out, RS2::OnlyX, RS_Vector(2, 2)},
        {RS2::In, RS2::OnlyY, RS_Vector(2, 3)},
        {RS2::Out, RS2::OnlyY, RS_Vector(2, 2)},
        {RS2::In, RS2::Both, RS_Vector(2.5, 2.5)},
        {RS2::In, static_cast<RS2::Axis>(7), RS_Vector(2.5, 2.5)}, // no such axis: nothing
    };
    const RS_Vector centre(100, 75);
    for (const auto& c : cases) {
        view->setCurrentAction(new RS_ActionZoomIn(graphic, *view, c.direction, c.axis, &centre, 1.25));
        EXPECT_NEAR(view->getFactor().x, c.factor.x, 1e-9);
        EXPECT_NEAR(view->getFactor().y, c.factor.y, 1e-9);
        // The tool zooms and finishes inside setCurrentAction, so no event is needed to empty the
        // stack.
        EXPECT_EQ(handler->stackSize(), 0u);
    }
}

TEST_F(ViewActions, PanToolMovesOnlyBeyondSevenPixels)
{
    view->setCurrentAction(new RS_ActionZoomPan(graphic, *view));
    // Zeroed before the press, so the offsets below are plain sums of the pointer's moves.
    view->setOffset(0, 0);
    view->mousePressEvent(100, 100, RS2::MidButton, RS2::NoModifier);
    EXPECT_TRUE(view->isPanning());
    // 5 pixels from the press at 100 is too little and the reference stays at 100. The next move
    // to 108 is 8 pixels away, so the whole 8 is applied, not just the part beyond seven.
    view->mouseMoveEvent(105, 100, RS2::MidButton, RS2::NoModifier);
    EXPECT_EQ(view->getOffsetX(), 0);
    view->mouseMoveEvent(108, 100, RS2::MidButton, RS2::NoModifier);
    EXPECT_EQ(view->getOffsetX(), 8);
    // Measured from where it last moved.
    view->mouseMoveEvent(113, 100, RS2::MidButton, RS2::NoModifier);
    EXPECT_EQ(view->getOffsetX(), 8);
    // From the last applied point (108, 100) this is 8 to the right and 9 up: x goes from 8 to 16,
    // and y grows to 9 because pixel rows count downwards while the offset counts upwards.
    view->mouseMoveEvent(116, 91, RS2::MidButton, RS2::NoModifier);
    EXPECT_EQ(view->getOffsetX(), 16);
    EXPECT_EQ(view->getOffsetY(), 9);
    // A left release keeps the tool; the middle release ends it.
    view->mouseReleaseEvent(116, 91, RS2::LeftButton, RS2::NoModifier);
    EXPECT_EQ(handler->stackSize(), 1u);
    view->mouseReleaseEvent(116, 91, RS2::MidButton, RS2::NoModifier);
    EXPECT_FALSE(view->isPanning());
    EXPECT_EQ(handler->stackSize(), 0u);
}
