// The action handler: tools by type number, the selection rule, the pending-tool rule, kill-all and the
// snap settings it hands to its view; and the select-all and zoom tools it makes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "canvas_tool_support.h"
#include "qg_actionhandler.h"
#include "rs_actionselectall.h"
#include "rs_actionzoomauto.h"
#include "rs_group.h"
#include "rs_line.h"
#include "rs_preview.h"

namespace {

// A tool of a chosen type that stays current and writes down its triggers.
class PendingTool : public RS_ActionInterface {
public:
    // The tool keeps a reference to the caller's counter, so that counter has to outlive the tool,
    // including the time it waits for deletion after being killed.
    PendingTool(RS_EntityContainer& c, QG_GraphicView& v, RS2::ActionType type, int& triggers)
        : RS_ActionInterface("pending", c, v), triggers(triggers)
    {
        // The base constructor is given no type, so it is set here; the rule under test tells the
        // pending tools apart by nothing else.
        actionType = type;
    }
    void trigger() override { ++triggers; }

private:
    int& triggers;
};

// Binds a handler to the fixture's view and drawing and adds two unselected lines. Tests that need
// a selection make it themselves.
class ActionHandler : public CanvasToolTest {
protected:
    // Both bindings are needed: with no view, or with a view but no drawing, the handler makes no
    // tool.
    void SetUp() override
    {
        CanvasToolTest::SetUp();
        handler.set_view(view.get());
        handler.set_document(&graphic);
        // Together the two lines span x 10 to 40 and y 10 to 60. The auto zoom test computes its
        // factor from that 30 x 50 extent, so moving an end point changes its expected value.
        line = add(new RS_Line(&graphic, RS_Vector(10, 10), RS_Vector(40, 10)));
        other = add(new RS_Line(&graphic, RS_Vector(10, 50), RS_Vector(40, 60)));
    }

    QG_ActionHandler handler;
    RS_Line* line = nullptr;
    RS_Line* other = nullptr;
};

} // namespace

TEST_F(ActionHandler, AnUnboundHandlerMakesNothingAndKeepsItsSnapsToItself)
{
    QG_ActionHandler unbound;
    EXPECT_EQ(unbound.setCurrentAction(RS2::ActionZoomPan), nullptr);
    EXPECT_EQ(unbound.getCurrentAction(), nullptr);
    // Nothing is checked after this call: the point is that it returns although there is no view
    // whose tools it could end.
    unbound.killAllActions();
    // The toggle still changes the handler's own settings, while the fixture's view, not yet given
    // to this handler, keeps its default.
    unbound.slotSnapGrid();
    EXPECT_TRUE(unbound.getSnaps().snapGrid);
    EXPECT_FALSE(view->getDefaultSnapMode().snapGrid);

    // A view without a drawing is not enough either.
    unbound.set_view(view.get());
    EXPECT_EQ(unbound.setCurrentAction(RS2::ActionZoomPan), nullptr);
}

TEST_F(ActionHandler, ALineRectangleOrEllipseInProgressIsCommittedOnlyForAnotherOfThem)
{
    // The last column counts how often the pending tool is triggered when the next type is asked
    // for. Line to rectangle commits once, line to circle does not. A device move is committed for
    // the two other types tried, but not for itself. Its commit before ActionModifyMove happens
    // although nothing is selected and that type is refused without a selection.
    const struct {
        RS2::ActionType current;
        RS2::ActionType next;
        int triggers;
    } cases[] = {
        {RS2::ActionDrawLine, RS2::ActionDrawLineRectangle, 1},
        {RS2::ActionDrawLine, RS2::ActionDrawCircle, 0},
        {RS2::ActionDrawLineRectangle, RS2::ActionDrawEllipse, 1},
        {RS2::ActionDrawEllipse, RS2::ActionDrawLine, 1},
        {RS2::ActionDrawLine, RS2::ActionZoomIn, 0},
        {RS2::ActionDeviceMove, RS2::ActionDeviceMove, 0},
        {RS2::ActionDeviceMove, RS2::ActionZoomIn, 1},
        {RS2::ActionDeviceMove, RS2::ActionModifyMove, 1},
        {RS2::ActionDrawBezier, RS2::ActionDrawLine, 0},
        {RS2::ActionDefault, static_cast<RS2::ActionType>(19), 0},
    };
    for (const auto& c : cases) {
        // A fresh counter for each case. The tool refers to it, so cleanUp() has to delete the
        // tool before the loop body ends.
        int triggers = 0;
        // The tool goes straight to the view, so the handler's rule first runs with the request
        // for the next type.
        view->setCurrentAction(new PendingTool(graphic, *view, c.current, triggers));
        handler.setCurrentAction(c.next);
        // Read before the tools are killed, so only triggers caused by the handler's call are
        // counted.
        EXPECT_EQ(triggers, c.triggers) << c.current << " then " << c.next;
        view->killAllActions();
        view->getEventHandler()->cleanUp();
    }
}

TEST_F(ActionHandler, TypesThatNeedASelectionAreRefusedWithoutOne)
{
    const RS2::ActionType needing[] = {RS2::ActionEditCopy,          RS2::ActionEditGroup,   RS2::ActionModifyMove,
                                       RS2::ActionModifyRotate,      RS2::ActionModifyScale, RS2::ActionModifyMirror,
                                       RS2::ActionModifyAlign,       RS2::ActionModifySpace, RS2::ActionModifyBoolean,
                                       RS2::ActionEngraveLayerChange};
    for (RS2::ActionType type : needing) {
        EXPECT_TRUE(QG_ActionHandler::needsSelection(type)) << type;
    }
    const RS2::ActionType free[] = {RS2::ActionEditPaste,      RS2::ActionModifyDeleteQuick, RS2::ActionModifyOffset,
                                    RS2::ActionModifyArray,    RS2::ActionFileExportGCode,   RS2::ActionSelectAll,
                                    RS2::ActionModifyRefPoint, RS2::ActionLayerDelete};
    for (RS2::ActionType type : free) {
        EXPECT_FALSE(QG_ActionHandler::needsSelection(type)) << type;
    }

    // A refusal has to leave the view as it was: the same current tool and nothing on the stack,
    // not just a null result.
    RS_ActionInterface* before = view->getCurrentAction();
    EXPECT_EQ(handler.setCurrentAction(RS2::ActionModifyMove), nullptr);
    EXPECT_EQ(view->getCurrentAction(), before);
    EXPECT_EQ(view->getEventHandler()->stackSize(), 0u);
}

TEST_F(ActionHandler, KillAllEndsEveryToolAndDeselectsEverything)
{
    // Puts a running tool on the stack, so that kill-all has something to end besides the
    // selection.
    ASSERT_NE(handler.setCurrentAction(RS2::ActionZoomPan), nullptr);
    line->setSelected(true);
    auto* group = add(new RS_Group(&graphic, true));
    // The member's parent is the group, not the drawing, so its deselection is checked separately
    // from the group's.
    auto* member = new RS_Line(group, RS_Vector(0, 0), RS_Vector(5, 5));
    group->addEntity(member);
    group->setSelected(true);

    // Kill-all goes through the same entry as the tools but is a command, so null here means done,
    // not refused.
    EXPECT_EQ(handler.setCurrentAction(RS2::ActionEditKillAllActions), nullptr);
    EXPECT_EQ(view->getCurrentAction(), view->getDefaultAction());
    EXPECT_FALSE(line->isSelected());
    EXPECT_FALSE(group->isSelected());
    EXPECT_FALSE(member->isSelected());
    EXPECT_EQ(graphic.countSelected(true), 0u);
}

TEST_F(ActionHandler, TypesWithoutAToolMakeNothing)
{
    for (int type : {0, 1, 19, 23, 999}) {
        EXPECT_EQ(handler.setCurrentAction(static_cast<RS2::ActionType>(type)), nullptr) << type;
    }
    EXPECT_EQ(view->getEventHandler()->stackSize(), 0u);
}

TEST_F(ActionHandler, ZoomToolsStepByAQuarterAndEndAtOnce)
{
    view->setMousePosition(200, 150);
    const double before = view->getFactor().x;
    // They zoom as they start and are gone before the call returns: nothing is handed back.
    EXPECT_EQ(handler.slotZoomIn(), nullptr);
    // Zooming out has to divide by the same 1.25: a factor of 1 goes to 1.25 and back to 1.
    // Multiplying by 0.75 instead would end at 0.9375 and fail the next check.
    EXPECT_NEAR(view->getFactor().x, before * 1.25, 1e-9);
    EXPECT_EQ(handler.slotZoomOut(), nullptr);
    EXPECT_NEAR(view->getFactor().x, before, 1e-9);
    EXPECT_EQ(view->getEventHandler()->stackSize(), 0u);

    view->setPageRect(RS_RectF{0, 0, 100, 50});
    EXPECT_EQ(handler.slotZoomPage(), nullptr);
    // The width decides: 360 / 100 = 3.6. The height would allow more, 218 / 50 = 4.36 even with
    // the larger borders of the auto zoom test.
    EXPECT_NEAR(view->getFactor().x, (400.0 - 10 - 20 - 10) / 100.0, 1e-9);

    // Unlike the zoom steps, panning waits for the pointer, so the tool is handed back and stays
    // current.
    RS_ActionInterface* pan = handler.slotZoomPan();
    ASSERT_NE(pan, nullptr);
    EXPECT_EQ(view->getCurrentAction(), pan);
}

TEST_F(ActionHandler, AutoZoomFitsTheDrawingWhenTriggered)
{
    RS_ActionInterface* tool = handler.slotZoomAuto();
    ASSERT_NE(tool, nullptr);
    // Guards the static_cast below, which would be undefined for a tool of another class.
    ASSERT_EQ(tool->rtti(), RS2::ActionZoomAuto);
    static_cast<RS_ActionZoomAuto*>(tool)->setTargetKeepRule(true);
    tool->trigger();
    EXPECT_TRUE(tool->isFinished());
    // 30 x 50 mm between the borders and the ruler of a 400 x 300 view: the height decides. Above the drawing
    // the border holds the rotate handle's room too (10 + 34 + 8).
    EXPECT_NEAR(view->getFactor().y, (300.0 - 52 - 20 - 10) / 50.0, 1e-9);
    // Both axes share the factor 218 / 50 = 4.36, so the drawing is not distorted although its
    // width would allow a larger one.
    EXPECT_NEAR(view->getFactor().x, view->getFactor().y, 1e-12);
}

TEST_F(ActionHandler, SelectAllSelectsTheVisibleEntitiesAndLeavesTheirFrame)
{
    // Hidden before the tool is made, so it must be passed over when the tool triggers.
    other->setVisible(false);
    RS_ActionInterface* tool = handler.slotSelectAll();
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(tool->rtti(), RS2::ActionSelectAll);
    tool->trigger();
    EXPECT_TRUE(tool->isFinished());
    EXPECT_TRUE(line->isSelected());
    // Asks for the stored flag itself, so the hidden line must not have been marked at all.
    EXPECT_FALSE(other->getFlag(RS2::FlagSelected));
    EXPECT_EQ(listed(), std::vector<RS_Entity*>{line});
    // The frame stays on screen until the finished tool is deleted; then the default tool shows its own.
    auto* selectAll = static_cast<RS_ActionSelectAll*>(tool);
    // An assertion that stops the test, because the next line dereferences the first entity of the
    // preview.
    ASSERT_EQ(selectAll->getPreview()->count(), 1u);
    EXPECT_EQ(selectAll->getPreview()->first()->rtti(), RS2::EntitySelectedOverlayBox);
    EXPECT_EQ(view->getOverlayContainer(RS2::ActionPreview)->first(), selectAll->getPreview());
    // Deletes the finished tool: tool and selectAll dangle from here on and must not be used
    // again.
    view->getEventHandler()->cleanUp();
    EXPECT_EQ(view->getEventHandler()->stackSize(), 0u);
    auto* defaultTool = static_cast<RS_PreviewActionInterface*>(view->getDefaultAction());
    EXPECT_EQ(view->getOverlayContainer(RS2::ActionPreview)->first(), defaultTool->getPreview());
    // The line is still selected, so the default tool has one frame to show.
    EXPECT_EQ(defaultTool->getPreview()->count(), 1u);

    // Deselecting draws no frame.
    RS_ActionSelectAll none(graphic, *view, false);
    // This tool lives on the test's stack and is never given to the view, so the test starts and
    // triggers it by hand.
    none.init(0);
    none.trigger();
    EXPECT_FALSE(line->isSelected());
    EXPECT_TRUE(none.getPreview()->isEmpty());
}

TEST_F(ActionHandler, EverySnapChangeGoesWholeToTheView)
{
    using Toggle = void (QG_ActionHandler::*)();
    const struct {
        Toggle toggle;
        unsigned bit;
    } toggles[] = {
        {&QG_ActionHandler::slotSnapIntersection, RS_SnapMode::IntersectionBit},
        {&QG_ActionHandler::slotSnapOnEntity, RS_SnapMode::OnEntityBit},
        {&QG_ActionHandler::slotSnapCenter, RS_SnapMode::CenterBit},
        {&QG_ActionHandler::slotSnapDist, RS_SnapMode::DistanceBit},
        {&QG_ActionHandler::slotSnapMiddle, RS_SnapMode::MiddleBit},
        {&QG_ActionHandler::slotSnapEndpoint, RS_SnapMode::EndpointBit},
        {&QG_ActionHandler::slotSnapGrid, RS_SnapMode::GridBit},
        {&QG_ActionHandler::slotSnapFree, RS_SnapMode::FreeBit},
        {&QG_ActionHandler::slotSnapQuadrantpoint, RS_SnapMode::QuadrantBit},
    };
    // Each switch is turned on and off again, so every round starts with no snaps. Comparing the
    // whole number then shows that the slot sets its own bit and no other.
    for (const auto& t : toggles) {
        (handler.*t.toggle)();
        EXPECT_EQ(RS_SnapMode::toInt(handler.getSnaps()), t.bit);
        EXPECT_EQ(view->getDefaultSnapMode(), handler.getSnaps());
        // The running default tool has it too.
        EXPECT_EQ(view->getDefaultAction()->getSnapMode(), handler.getSnaps());
        (handler.*t.toggle)();
        EXPECT_EQ(RS_SnapMode::toInt(handler.getSnaps()), 0u);
        EXPECT_EQ(view->getDefaultSnapMode(), handler.getSnaps());
    }

    using Restrict = void (QG_ActionHandler::*)();
    // The order matters: each entry replaces the restriction left by the one before. Orthogonal
    // comes twice so that both ways of lifting a restriction start from one that is set.
    const struct {
        Restrict set;
        RS2::SnapRestriction restriction;
    } restrictions[] = {
        {&QG_ActionHandler::slotRestrictHorizontal, RS2::RestrictHorizontal},
        {&QG_ActionHandler::slotRestrictVertical, RS2::RestrictVertical},
        {&QG_ActionHandler::slotRestrictOrthogonal, RS2::RestrictOrthogonal},
        {&QG_ActionHandler::slotRestrictNothing, RS2::RestrictNothing},
        {&QG_ActionHandler::slotRestrictOrthogonal, RS2::RestrictOrthogonal},
        {&QG_ActionHandler::disableRestrictions, RS2::RestrictNothing},
    };
    for (const auto& r : restrictions) {
        (handler.*r.set)();
        EXPECT_EQ(handler.getSnapRestriction(), r.restriction);
        EXPECT_EQ(view->getDefaultSnapMode().restriction, r.restriction);
    }

    // 0x341 has four bits set (0, 6, 8 and 9). Reading it back from the view shows that the
    // combination survives the conversion and the handover.
    handler.slotSetSnaps(RS_SnapMode::fromInt(0x341));
    EXPECT_EQ(RS_SnapMode::toInt(view->getDefaultSnapMode()), 0x341u);
    RS_SnapMode odd = handler.getSnaps();
    // Moves the range off its default, so the check for 10.0 below shows that disableSnaps()
    // resets the distances as well as clearing the switches.
    odd.rangePixels = 3.0;
    handler.slotSetSnaps(odd);
    handler.disableSnaps();
    EXPECT_EQ(RS_SnapMode::toInt(handler.getSnaps()), 0u);
    EXPECT_DOUBLE_EQ(handler.getSnaps().entityDistance, 5.0);
    EXPECT_DOUBLE_EQ(handler.getSnaps().rangePixels, 10.0);
    EXPECT_EQ(view->getDefaultSnapMode(), handler.getSnaps());
}
