// The facade's edit and modify commands on a real tab: machine points mapped back into the drawing, the offset
// and array dialogs' steps, commands refused without a selection, and the edits the pages ask for.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "facade_tool_support.h"
#include "lc_device.h"
#include "lc_devicetestdoor.h"
#include "rs_circle.h"
#include "rs_line.h"
#include "rs_polyline.h"
#include "rs_selection.h"

namespace {

class FacadeModifyCommands : public FacadeToolTest {
protected:
    RS_Line* selectedLine(const RS_Vector& a, const RS_Vector& b, RS_EngraveConfig* layer = nullptr)
    {
        RS_Line* e = add(new RS_Line(graphic, a, b), layer);
        e->setSelected(true);
        return e;
    }
    void deselectAll() { RS_Selection(*graphic, view).selectAll(false, false); }
    static void expectNearPoint(const RS_Vector& got, const RS_Vector& want, double tolerance = 1e-6)
    {
        EXPECT_NEAR(got.x, want.x, tolerance) << "want (" << want.x << ", " << want.y << ")";
        EXPECT_NEAR(got.y, want.y, tolerance) << "want (" << want.x << ", " << want.y << ")";
    }
    int undoSteps() const { return graphic->countUndoCycles(); }
};

} // namespace

TEST_F(FacadeModifyCommands, MoveTargetsComeBackFromTheMachineThroughTheInverseMatrix)
{
    struct Case {
        const char* what;
        double a, b, c, d, e, f;
        RS_Vector target; // where the selection's box starts afterwards
    };
    const Case cases[] = {
        {"identity", 1, 0, 0, 1, 0, 0, {100, 50}},
        {"y flipped on a 300 mm bed", 1, 0, 0, -1, 0, 300, {100, 250}},
        {"scaled and shifted", 2, 0, 0, 2, 10, 10, {45, 20}},
        {"singular, used as it is", 0, 0, 0, 0, 0, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LC_DeviceTestDoor::setMatrix(c.a, c.b, c.c, c.d, c.e, c.f);
        deselectAll();
        selectedLine(RS_Vector(3, 4), RS_Vector(13, 9));
        app->slotModifyMove(100, 50);
        EXPECT_TRUE(onlyDefaultToolLeft());
        const std::vector<RS_Entity*> moved = selected();
        ASSERT_EQ(moved.size(), 1u);
        expectNearPoint(moved.front()->getMin(), c.target);
        expectNearPoint(moved.front()->getMax(), c.target + RS_Vector(10, 5));
    }
}

TEST_F(FacadeModifyCommands, CommandsThatNeedASelectionStopWhenTheToolIsRefused)
{
    RS_Line* line = add(new RS_Line(graphic, RS_Vector(0, 0), RS_Vector(10, 0)));
    app->slotDrawLine();
    RS_ActionInterface* running = handler().getCurrentAction();
    ASSERT_EQ(running->rtti(), RS2::ActionDrawLine);
    const std::vector<std::pair<const char*, std::function<void()>>> commands = {
        {"move", [&] { app->slotModifyMove(50, 50); }},  {"scale", [&] { app->slotModifyScale(40, 40); }},
        {"rotate", [&] { app->slotModifyRotate(90); }},  {"mirror", [&] { app->slotModifyMirror(true); }},
        {"align", [&] { app->slotModifyAlign(4); }},     {"space", [&] { app->slotModifySpace(1); }},
        {"boolean", [&] { app->slotModifyBoolean(1); }}, {"group", [&] { app->slotEditGroup(true); }},
        {"copy", [&] { app->slotEditCopy(); }},
    };
    for (const auto& [name, run] : commands) {
        SCOPED_TRACE(name);
        run();
        // Nothing was made: the tool that ran goes on running and the drawing is as it was.
        EXPECT_EQ(handler().getCurrentAction(), running);
        EXPECT_EQ(visible(), std::vector<RS_Entity*>{line});
        EXPECT_EQ(line->getEndpoint(), RS_Vector(10, 0));
    }
    EXPECT_EQ(undoSteps(), 0);
}

TEST_F(FacadeModifyCommands, EditsOfTheSelectionAsThePagesAskForThem)
{
    // Align left: the right one lines up with the left edge of the other.
    selectedLine(RS_Vector(0, 0), RS_Vector(10, 0));
    selectedLine(RS_Vector(30, 10), RS_Vector(40, 10));
    app->slotModifyAlign(4);
    std::vector<RS_Entity*> now = selected();
    ASSERT_EQ(now.size(), 2u);
    EXPECT_NEAR(now[0]->getMin().x, 0.0, 1e-9);
    EXPECT_NEAR(now[1]->getMin().x, 0.0, 1e-9);
    EXPECT_NEAR(now[1]->getMin().y, 10.0, 1e-9);

    // Space: widths 2, 4, 2 between 0 and 20 end up at 0–2, 8–12 and 18–20.
    deselectAll();
    selectedLine(RS_Vector(0, 0), RS_Vector(2, 0));
    selectedLine(RS_Vector(3, 5), RS_Vector(7, 5));
    selectedLine(RS_Vector(18, 9), RS_Vector(20, 9));
    app->slotModifySpace(1);
    now = selected();
    ASSERT_EQ(now.size(), 3u);
    EXPECT_NEAR(now[0]->getMin().x, 0.0, 1e-9);
    EXPECT_NEAR(now[1]->getMin().x, 8.0, 1e-9);
    EXPECT_NEAR(now[1]->getMax().x, 12.0, 1e-9);
    EXPECT_NEAR(now[2]->getMin().x, 18.0, 1e-9);

    // Scale a circle of radius 5 to 20 × 10: an ellipse 2r × r.
    deselectAll();
    add(new RS_Circle(graphic, RS_CircleData(RS_Vector(50, 50), 5)))->setSelected(true);
    app->slotModifyScale(20, 10);
    now = selected();
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(now.front()->rtti(), RS2::EntityEllipse);
    expectNearPoint(now.front()->getMin(), RS_Vector(45, 45), 1e-6);
    expectNearPoint(now.front()->getMax(), RS_Vector(65, 55), 1e-6);

    // Rotate a quarter turn about the box's centre, then mirror left to right.
    deselectAll();
    selectedLine(RS_Vector(0, 100), RS_Vector(20, 100));
    app->slotModifyRotate(90);
    now = selected();
    ASSERT_EQ(now.size(), 1u);
    expectNearPoint(now.front()->getMin(), RS_Vector(10, 90));
    expectNearPoint(now.front()->getMax(), RS_Vector(10, 110));
    deselectAll();
    selectedLine(RS_Vector(0, 120), RS_Vector(20, 130));
    app->slotModifyMirror(true);
    now = selected();
    ASSERT_EQ(now.size(), 1u);
    expectNearPoint(static_cast<RS_Line*>(now.front())->getStartpoint(), RS_Vector(20, 120));

    // Group a line on layer 2 with a circle on layer 4: the group and both members are on layer 2.
    deselectAll();
    selectedLine(RS_Vector(0, 200), RS_Vector(10, 200), cut);
    add(new RS_Circle(graphic, RS_CircleData(RS_Vector(30, 200), 5)), fill)->setSelected(true);
    app->slotEditGroup(true);
    now = selected();
    ASSERT_EQ(now.size(), 1u);
    ASSERT_EQ(now.front()->rtti(), RS2::EntityGroup);
    for (RS_Entity* member : *static_cast<RS_EntityContainer*>(now.front())) {
        EXPECT_EQ(member->getEngraveConfig(false), cut);
    }
    app->slotEditGroup(false);
    EXPECT_EQ(selected().size(), 2u);

    // Union of two overlapping squares: a group with one outline.
    deselectAll();
    selectedSquare(RS_Vector(100, 0), 10);
    selectedSquare(RS_Vector(105, 5), 10);
    app->slotModifyBoolean(1);
    now = selected();
    ASSERT_EQ(now.size(), 1u);
    ASSERT_EQ(now.front()->rtti(), RS2::EntityGroup);
    EXPECT_EQ(static_cast<RS_EntityContainer*>(now.front())->count(), 1u);
    expectNearPoint(now.front()->getMax(), RS_Vector(115, 15), 0.01);

    // Every command was one undo step.
    EXPECT_EQ(undoSteps(), 8);
    const std::size_t before = visible().size();
    app->slotEditUndo();
    EXPECT_EQ(visible().size(), before + 1);
}

TEST_F(FacadeModifyCommands, CopyPasteDeleteAndLayerDelete)
{
    RS_Line* kept = selectedLine(RS_Vector(0, 0), RS_Vector(10, 0));
    app->slotEditCopy();
    EXPECT_TRUE(onlyDefaultToolLeft());
    app->slotEditPaste();
    EXPECT_TRUE(onlyDefaultToolLeft());
    std::vector<RS_Entity*> pasted = selected();
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_NE(pasted.front(), kept);
    EXPECT_NE(pasted.front()->getUuid(), kept->getUuid());
    EXPECT_EQ(pasted.front()->getParent(), graphic);
    EXPECT_EQ(visible().size(), 2u);

    app->slotModifyDeleteQuick();
    EXPECT_TRUE(onlyDefaultToolLeft());
    EXPECT_EQ(visible(), std::vector<RS_Entity*>{kept});

    add(new RS_Line(graphic, RS_Vector(0, 5), RS_Vector(10, 5)), fill);
    app->slotLayerDelete(4);
    EXPECT_TRUE(onlyDefaultToolLeft());
    EXPECT_EQ(visible(), std::vector<RS_Entity*>{kept});
    app->slotEditUndo();
    EXPECT_EQ(visible().size(), 2u);

    // The vertex tool starts on a single selection and waits for the pointer.
    deselectAll();
    kept->setSelected(true);
    app->slotModifyRefPoint();
    ASSERT_NE(handler().getCurrentAction(), nullptr);
    EXPECT_EQ(handler().getCurrentAction()->rtti(), RS2::ActionModifyRefPoint);
}

TEST_F(FacadeModifyCommands, DialogStepsStartPreviewAbortAndApply)
{
    RS_Polyline* square = selectedSquare(RS_Vector(0, 0), 10);

    // Steps that are not steps, and a step before the tool was started, do nothing.
    for (int step : {7, -1, 3, 1, 2}) {
        SCOPED_TRACE(step);
        app->slotModifyOffset(1.0, 0, false, step);
        app->slotModifyArray(2, 3, 1, 1, step);
        app->slotModifyArrayCircular(0, 0, 90, 4, 0, 0, step);
        EXPECT_TRUE(onlyDefaultToolLeft());
        EXPECT_EQ(visible(), std::vector<RS_Entity*>{square});
    }
    EXPECT_EQ(undoSteps(), 0);

    // Offset: start, two previews, abort: nothing changes.
    app->slotModifyOffset(0, 0, false, 0);
    ASSERT_EQ(handler().getCurrentAction()->rtti(), RS2::ActionModifyOffset);
    app->slotModifyOffset(1.0, 0, false, 1);
    app->slotModifyOffset(2.0, 0, false, 1);
    app->slotModifyArray(2, 3, 1, 1, 3); // another dialog's apply finds no tool of its own
    EXPECT_EQ(visible(), std::vector<RS_Entity*>{square});
    app->slotModifyOffset(2.0, 0, false, 2);
    EXPECT_TRUE(onlyDefaultToolLeft());
    EXPECT_EQ(visible(), std::vector<RS_Entity*>{square});
    EXPECT_EQ(undoSteps(), 0);

    // Offset by 1 with mitred corners, applied: a 12 × 12 outline in one undo step.
    app->slotModifyOffset(0, 0, false, 0);
    app->slotModifyOffset(1.0, 0, false, 1);
    app->slotModifyOffset(1.0, 0, false, 3);
    EXPECT_TRUE(onlyDefaultToolLeft());
    std::vector<RS_Entity*> made = selected();
    ASSERT_FALSE(made.empty());
    RS_EntityContainer box(nullptr, false);
    for (RS_Entity* e : made) {
        box.addEntity(e);
    }
    expectNearPoint(box.getMin(), RS_Vector(-1, -1), 0.01);
    expectNearPoint(box.getMax(), RS_Vector(11, 11), 0.01);
    EXPECT_EQ(undoSteps(), 1);
    app->slotEditUndo();
    EXPECT_EQ(visible(), std::vector<RS_Entity*>{square});
    square->setSelected(true);

    // Array 2 × 3 with gaps of 1 over a 10 × 5 line.
    deselectAll();
    RS_Line* line = selectedLine(RS_Vector(0, 0), RS_Vector(10, 5));
    square->setVisible(false);
    app->slotModifyArray(0, 0, 0, 0, 0);
    app->slotModifyArray(2, 3, 1, 1, 1);
    app->slotModifyArray(2, 3, 1, 1, 3);
    made = selected();
    ASSERT_EQ(made.size(), 6u);
    std::vector<RS_Vector> starts;
    for (RS_Entity* e : made) {
        starts.push_back(static_cast<RS_Line*>(e)->getStartpoint());
    }
    for (const RS_Vector& want :
         {RS_Vector(0, 0), RS_Vector(11, 0), RS_Vector(22, 0), RS_Vector(0, 6), RS_Vector(11, 6), RS_Vector(22, 6)}) {
        EXPECT_NE(std::find(starts.begin(), starts.end(), want), starts.end()) << want.x << ", " << want.y;
    }
    EXPECT_FALSE(line->isVisible());
    EXPECT_EQ(undoSteps(), 1) << "the undone offset is gone from the history";

    // Circular: a count of 2.5 makes 3 copies, about a centre given on the machine (y flipped on a 300 mm bed).
    deselectAll();
    for (RS_Entity* e : visible()) {
        e->setVisible(false);
    }
    selectedLine(RS_Vector(10, 0), RS_Vector(20, 0));
    LC_DeviceTestDoor::setMatrix(1, 0, 0, -1, 0, 300);
    app->slotModifyArrayCircular(0, 0, 0, 0, 0, 0, 0);
    app->slotModifyArrayCircular(0, 0, 90, 2.5, 0, 300, 1);
    app->slotModifyArrayCircular(0, 0, 90, 2.5, 0, 300, 3);
    made = selected();
    ASSERT_EQ(made.size(), 3u);
    expectNearPoint(static_cast<RS_Line*>(made[1])->getEndpoint(), RS_Vector(0, 20));
    expectNearPoint(static_cast<RS_Line*>(made[2])->getEndpoint(), RS_Vector(-20, 0));
    EXPECT_EQ(undoSteps(), 2);
}
