// The transform tools through the facade's handler: move to a point, rotate about the box centre, scale to a
// size, mirror, align, space and combine the selection, and drag one point of a single selected entity with
// the mouse; each change is one undo step.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "facade_tool_support.h"
#include "rs_constants.h"
#include "rs_actionmodifyalign.h"
#include "rs_actionmodifyboolean.h"
#include "rs_actionmodifymirror.h"
#include "rs_actionmodifymove.h"
#include "rs_actionmodifyrefpoint.h"
#include "rs_actionmodifyrotate.h"
#include "rs_actionmodifyscale.h"
#include "rs_actionmodifyspace.h"
#include "rs_circle.h"
#include "rs_line.h"
#include "rs_math.h"
#include "rs_selection.h"

namespace {

// Shared steps for the tests below: lines go into the drawing selected, a tool is started on that
// selection, given its target and triggered. Results are read back through selected() or the
// tool's own container, not through the pointers of the source lines, because a change puts new
// entities in the place of the old ones and hides those.
class TransformTools : public FacadeToolTest {
protected:
    // Sets the selected flag for false as well as true, so the state after the call does not
    // depend on what add() leaves behind. Adding a line makes no undo step, which is why
    // undoSteps() starts at 0 in the tests.
    RS_Line* line(const RS_Vector& a, const RS_Vector& b, bool select = true)
    {
        RS_Line* e = add(new RS_Line(graphic, a, b));
        e->setSelected(select);
        return e;
    }
    // The box of the visible selected entities.
    static void boxOf(const std::vector<RS_Entity*>& entities, RS_Vector& min, RS_Vector& max)
    {
        // The false makes this container a non-owner: it goes out of scope at the end of the
        // helper and must not delete the entities, which belong to the drawing.
        RS_EntityContainer box(nullptr, false);
        for (RS_Entity* e : entities) {
            box.addEntity(e);
        }
        min = box.getMin();
        max = box.getMax();
    }
    // Compares x and y separately, and both messages print the whole wanted point, so a failure in
    // one coordinate still shows which point was meant.
    static void expectNear(const RS_Vector& got, const RS_Vector& want)
    {
        EXPECT_NEAR(got.x, want.x, 1e-6) << "want (" << want.x << ", " << want.y << ")";
        EXPECT_NEAR(got.y, want.y, 1e-6) << "want (" << want.x << ", " << want.y << ")";
    }
    // The cast is unchecked, so the caller must know that the entity is a line. That holds here
    // because the tests that use it start from lines, and moving, turning, scaling or mirroring a
    // line gives a line.
    static const RS_Line& asLine(const RS_Entity* e) { return *static_cast<const RS_Line*>(e); }
    int undoSteps() const { return graphic->countUndoCycles(); }
};

} // namespace

TEST_F(TransformTools, MoveBringsTheBoxCornerToThePointAndReportsTheNewBox)
{
    // The box is (3, 4)-(13, 9), so its min corner is the start point and its size is 10 by 5.
    RS_Line* source = line(RS_Vector(3, 4), RS_Vector(13, 9));
    auto* tool = start<RS_ActionModifyMove>(RS2::ActionModifyMove);
    ASSERT_NE(tool, nullptr);
    tool->setTargetPoint(10, 20);
    // The target is the place for the box's min corner, not a distance: 10 - 3 = 7 and 20 - 4 =
    // 16. The data is read before the trigger because the trigger ends the tool.
    expectNear(tool->getData().offset, RS_Vector(7, 16));
    EXPECT_EQ(tool->getData().copies, 0);
    tool->trigger();
    EXPECT_TRUE(onlyDefaultToolLeft());

    ASSERT_EQ(selected().size(), 1u);
    const RS_Line& moved = asLine(selected().front());
    expectNear(moved.getStartpoint(), RS_Vector(10, 20));
    expectNear(moved.getEndpoint(), RS_Vector(20, 25));
    // The source stays in the drawing but hidden, so its pointer remains usable and undo can show
    // it again.
    EXPECT_FALSE(source->isVisible());
    EXPECT_EQ(undoSteps(), 1);
    // Stops the test here if nothing was reported, since back() on an empty vector is undefined.
    // The last entry is the report made after the move.
    ASSERT_FALSE(mainWindow.params.empty());
    const ToolMainWindow::Params& p = mainWindow.params.back();
    EXPECT_DOUBLE_EQ(p.x, 10);
    EXPECT_DOUBLE_EQ(p.y, 20);
    EXPECT_DOUBLE_EQ(p.w, 10);
    EXPECT_DOUBLE_EQ(p.h, 5);
    EXPECT_DOUBLE_EQ(p.count, 1);
    EXPECT_DOUBLE_EQ(p.isUngroup, 0) << "a single line offers no ungrouping";
    EXPECT_DOUBLE_EQ(p.isImage, 0);
    handler().slotEditUndo();
    // Compares pointers, not coordinates: undo brings back the very same line rather than a third
    // one moved back.
    EXPECT_EQ(visible(), std::vector<RS_Entity*>{source});
}

TEST_F(TransformTools, RotateTurnsAboutTheBoxCentre)
{
    line(RS_Vector(10, 10), RS_Vector(30, 10));
    line(RS_Vector(10, 10), RS_Vector(10, 14));
    auto* tool = start<RS_ActionModifyRotate>(RS2::ActionModifyRotate);
    ASSERT_NE(tool, nullptr);
    tool->setTargetAngle(90);
    // The two lines together span (10, 10)-(30, 14), so the centre is (20, 12). Neither line has
    // its own centre there, which shows that the selection turns as a whole.
    expectNear(tool->getData().center, RS_Vector(20, 12));
    // The angle is asked in degrees and kept in radians.
    EXPECT_NEAR(tool->getData().angle, RS_Const::HalfPi, 1e-12);
    tool->trigger();
    EXPECT_TRUE(onlyDefaultToolLeft());
    const std::vector<RS_Entity*> turned = selected();
    ASSERT_EQ(turned.size(), 2u);
    // A quarter turn counterclockwise takes an offset (dx, dy) from the centre to (-dy, dx). The
    // start (10, 10) is (-10, -2) from the centre, becomes (2, -10) and lands on (22, 2).
    expectNear(asLine(turned[0]).getStartpoint(), RS_Vector(22, 2));
    expectNear(asLine(turned[0]).getEndpoint(), RS_Vector(22, 22));
    expectNear(asLine(turned[1]).getEndpoint(), RS_Vector(18, 2));
    EXPECT_EQ(undoSteps(), 1);
}

TEST_F(TransformTools, ScaleBringsTheBoxToTheSizeAboutItsMinCorner)
{
    struct Case {
        const char* what;
        RS_Vector a, b;       // the selected line
        double width, height; // asked
        RS_Vector factor;     // expected
        RS_Vector max;        // the box's max corner afterwards
    };
    // A factor is the asked size over the present one: 40 / 20 = 2 and 40 / 10 = 4, which puts the
    // max corner at 5 + 20 * 2 = 45 and 5 + 10 * 4 = 45. A side of length zero cannot be scaled to
    // a size, so its factor is 1 and the asked value is ignored.
    const Case cases[] = {
        {"20 x 10 to 40 x 40", {5, 5}, {25, 15}, 40, 40, {2, 4}, {45, 45}},
        {"halved", {5, 5}, {25, 15}, 10, 5, {0.5, 0.5}, {15, 10}},
        {"a horizontal line keeps its height", {5, 5}, {25, 5}, 40, 30, {2, 1}, {45, 5}},
        {"a vertical line keeps its width", {5, 5}, {5, 25}, 30, 10, {1, 0.5}, {5, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The scaled line of the previous case is still in the drawing and selected. Left so, it
        // would widen the box: (5, 5)-(45, 45) from the first case would spoil the factor 0.5 of
        // the second.
        RS_Selection(*graphic, view).selectAll(false, false);
        line(c.a, c.b);
        auto* tool = start<RS_ActionModifyScale>(RS2::ActionModifyScale);
        ASSERT_NE(tool, nullptr);
        tool->setTargetDimension(c.width, c.height);
        expectNear(tool->getData().factor, c.factor);
        expectNear(tool->getData().origin, RS_Vector(5, 5));
        tool->trigger();
        EXPECT_TRUE(onlyDefaultToolLeft());
        RS_Vector min, max;
        boxOf(selected(), min, max);
        expectNear(min, RS_Vector(5, 5));
        expectNear(max, c.max);
    }
}

TEST_F(TransformTools, ScaleWithoutASizeWaitsAndChangesNothing)
{
    RS_Line* source = line(RS_Vector(5, 5), RS_Vector(25, 15));
    auto* tool = start<RS_ActionModifyScale>(RS2::ActionModifyScale);
    ASSERT_NE(tool, nullptr);
    tool->trigger();
    // Without a target the trigger neither ends the tool nor replaces the line, and it leaves no
    // empty undo step behind.
    EXPECT_EQ(handler().getCurrentAction(), tool);
    EXPECT_EQ(visible(), std::vector<RS_Entity*>{source});
    EXPECT_EQ(undoSteps(), 0);
}

TEST_F(TransformTools, MirrorSwapsSidesAboutTheBoxCentre)
{
    struct Case {
        bool vertical;
        RS_Vector start, end;
    };
    // The line (10, 10)-(30, 20) in the box (10, 10)-(30, 20).
    const Case cases[] = {{true, {30, 10}, {10, 20}}, {false, {10, 20}, {30, 10}}};
    // With the centre at (20, 15), the vertical axis takes x to 40 - x, so (10, 10) goes to (30,
    // 10); the horizontal one takes y to 30 - y, so it goes to (10, 20).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vertical ? "left and right" : "top and bottom");
        RS_Selection(*graphic, view).selectAll(false, false);
        line(RS_Vector(10, 10), RS_Vector(30, 20));
        auto* tool = start<RS_ActionModifyMirror>(RS2::ActionModifyMirror);
        ASSERT_NE(tool, nullptr);
        tool->setTargetAxis(c.vertical);
        tool->trigger();
        ASSERT_EQ(selected().size(), 1u);
        // The end points are compared because the box cannot tell: mirrored about its own centre
        // it stays the same.
        expectNear(asLine(selected().front()).getStartpoint(), c.start);
        expectNear(asLine(selected().front()).getEndpoint(), c.end);
    }
}

TEST_F(TransformTools, AlignPutsEveryEntityOnTheEdgeOrCentreOfTheSelectionBox)
{
    struct Case {
        int code;
        RS_Vector small; // where the small line's box starts afterwards
    };
    // A long line (0, 0)-(40, 20) and a small one (10, 5)-(14, 7); the selection's box is (0, 0)-(40, 20).
    const Case cases[] = {
        {1, {10, 18}}, {2, {10, 9}}, {3, {10, 0}}, {4, {0, 5}}, {5, {18, 5}}, {6, {36, 5}},
    };
    // The small line's box is 4 by 2. Codes 1 to 3 change y alone: 20 - 2 = 18 at the greatest y,
    // 10 - 1 = 9 in the middle, 0 at the least. Codes 4 to 6 change x alone: 0, then 20 - 2 = 18,
    // then 40 - 4 = 36.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        RS_Selection(*graphic, view).selectAll(false, false);
        line(RS_Vector(0, 0), RS_Vector(40, 20));
        line(RS_Vector(10, 5), RS_Vector(14, 7));
        auto* tool = start<RS_ActionModifyAlign>(RS2::ActionModifyAlign);
        ASSERT_NE(tool, nullptr);
        tool->setTargetAlign(c.code);
        tool->trigger();
        EXPECT_TRUE(onlyDefaultToolLeft());
        const std::vector<RS_Entity*> now = selected();
        ASSERT_EQ(now.size(), 2u);
        // The long line fills the selection's box in both directions, so it stays where it is for
        // every code. The indices rely on the results keeping the order in which the lines were
        // added.
        expectNear(now[0]->getMin(), RS_Vector(0, 0));
        expectNear(now[1]->getMin(), c.small);
    }
}

TEST_F(TransformTools, SpaceSpreadsTheEntitiesEvenly)
{
    // Widths 10, 2 and 10 between x 0 and 40: gaps of 9.
    line(RS_Vector(0, 0), RS_Vector(10, 0));
    // The rightmost line is added before the middle one, so spacing by the order of creation
    // instead of by position would fail.
    line(RS_Vector(30, 5), RS_Vector(40, 5));
    line(RS_Vector(12, 9), RS_Vector(14, 9));
    auto* tool = start<RS_ActionModifySpace>(RS2::ActionModifySpace);
    ASSERT_NE(tool, nullptr);
    tool->setTargetSpace(1);
    tool->trigger();
    EXPECT_TRUE(onlyDefaultToolLeft());
    const std::vector<RS_Entity*> now = selected();
    ASSERT_EQ(now.size(), 3u);
    // The free room is 40 - 22 = 18, shared by two gaps. The outer lines stay, and the middle one
    // starts at 10 + 9 = 19, which leaves 9 again from its end at 21 to 30.
    EXPECT_NEAR(now[0]->getMin().x, 0.0, 1e-9);
    EXPECT_NEAR(now[2]->getMin().x, 19.0, 1e-9);
    EXPECT_NEAR(now[1]->getMin().x, 30.0, 1e-9);
    EXPECT_NEAR(now[2]->getMin().y, 9.0, 1e-9) << "horizontal spacing keeps the heights";
    EXPECT_EQ(undoSteps(), 1);
}

TEST_F(TransformTools, BooleanCombinesTwoOverlappingCircles)
{
    struct Case {
        int operation;
        unsigned pieces;
        RS_Vector min, max;
    };
    const double h = std::sqrt(75.0); // where the circles cross: (5, ±h)
    // By their boxes, 1 is the union, 2 the lens common to both, 3 the first circle without the
    // second, and 4 what lies in just one of them. For 3 the box ends at x = 5, where the circles
    // cross.
    const Case cases[] = {
        {1, 1, {-10, -10}, {20, 10}},
        {2, 1, {0, -h}, {10, h}},
        {3, 1, {-10, -10}, {5, 10}},
        {4, 2, {-10, -10}, {20, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // Hides the group of the previous case, which would otherwise still count among the
        // selected entities beside the new circles.
        for (RS_Entity* e : visible()) {
            e->setVisible(false);
        }
        // The order of the two circles matters for operation 3, which keeps the first and cuts
        // away the second.
        add(new RS_Circle(graphic, RS_CircleData(RS_Vector(0, 0), 10)))->setSelected(true);
        add(new RS_Circle(graphic, RS_CircleData(RS_Vector(10, 0), 10)))->setSelected(true);
        auto* tool = start<RS_ActionModifyBoolean>(RS2::ActionModifyBoolean);
        ASSERT_NE(tool, nullptr);
        tool->setTargetBoolean(c.operation);
        tool->trigger();
        EXPECT_TRUE(onlyDefaultToolLeft());
        // One group of closed outlines takes the two circles' place.
        const std::vector<RS_Entity*> result = selected();
        ASSERT_EQ(result.size(), 1u);
        // Has to hold before the cast to a container on the next line.
        ASSERT_EQ(result.front()->rtti(), RS2::EntityGroup);
        // The count tells operation 4 from operation 1: their boxes are equal, but 4 leaves two
        // separate crescents.
        EXPECT_EQ(static_cast<RS_EntityContainer*>(result.front())->count(), c.pieces);
        RS_Vector min, max;
        boxOf(result, min, max);
        // The outlines are flattened on the clipping grid.
        EXPECT_NEAR(min.x, c.min.x, 0.05);
        EXPECT_NEAR(min.y, c.min.y, 0.05);
        EXPECT_NEAR(max.x, c.max.x, 0.05);
        EXPECT_NEAR(max.y, c.max.y, 0.05);
    }
}

TEST_F(TransformTools, TheVertexToolDragsOnePointPerDragWithinSixPixels)
{
    RS_Line* source = line(RS_Vector(20, 20), RS_Vector(60, 40));
    auto* tool = start<RS_ActionModifyRefPoint>(RS2::ActionModifyRefPoint);
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(source->isEditable());
    ASSERT_EQ(tool->getEditableEntities()->count(), 1u);

    // 4 pixels (2 mm at two pixels per mm) from the end point: picked up; the preview follows the pointer.
    press(RS_Vector(62, 40));
    EXPECT_TRUE(tool->isDragging());
    // The left button is passed with the move, as it is held down during a drag.
    move(RS_Vector(70, 50), RS2::NoModifier, RS2::LeftButton);
    EXPECT_TRUE(tool->isPreviewShown());
    release(RS_Vector(80, 45));
    EXPECT_FALSE(tool->isDragging());
    EXPECT_EQ(handler().getCurrentAction(), tool) << "the tool stays for the next drag";
    ASSERT_EQ(tool->getEditableEntities()->count(), 1u);
    // The drag put a new line in the source's place, so the result is taken from the tool's
    // container. It ends where the button was released, (80, 45), not at the last move to (70,
    // 50).
    const RS_Line& reshaped = asLine(tool->getEditableEntities()->first());
    expectNear(reshaped.getStartpoint(), RS_Vector(20, 20));
    expectNear(reshaped.getEndpoint(), RS_Vector(80, 45));
    EXPECT_EQ(undoSteps(), 1);

    // 8 pixels from the start point: no drag, and the release changes nothing.
    press(RS_Vector(20, 24));
    EXPECT_FALSE(tool->isDragging());
    release(RS_Vector(30, 30));
    EXPECT_EQ(undoSteps(), 1);

    // A second drag takes the start point.
    press(RS_Vector(20, 20));
    // There is no move between press and release here: the release alone sets the point.
    release(RS_Vector(10, 10));
    // Fetched again because this drag replaced the entity once more; the earlier reference still
    // names the line before it.
    const RS_Line& again = asLine(tool->getEditableEntities()->first());
    expectNear(again.getStartpoint(), RS_Vector(10, 10));
    expectNear(again.getEndpoint(), RS_Vector(80, 45));
    EXPECT_EQ(undoSteps(), 2);

    // Another tool ends vertex editing.
    RS_Entity* last = tool->getEditableEntities()->first();
    // The entity is fetched before this call because the switch ends the vertex tool, whose
    // pointer is not used afterwards.
    handler().setCurrentAction(RS2::ActionZoomPan);
    EXPECT_FALSE(last->isEditable());
    // This container is reached without a tool object, so what the ended tool left in it would
    // show up for the next one.
    EXPECT_TRUE(RS_PreviewActionInterface::selectedEntities().isEmpty());
}

TEST_F(TransformTools, TheVertexToolEditsNothingUnlessExactlyOneEntityIsSelected)
{
    RS_Line* a = line(RS_Vector(20, 20), RS_Vector(60, 40));
    RS_Line* b = line(RS_Vector(20, 60), RS_Vector(60, 80));
    auto* tool = start<RS_ActionModifyRefPoint>(RS2::ActionModifyRefPoint);
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(tool->getEditableEntities()->isEmpty());
    EXPECT_FALSE(a->isEditable());
    // Exactly on the first line's end point, so the press would start a drag if that line were
    // editable.
    press(RS_Vector(60, 40));
    EXPECT_FALSE(tool->isDragging());
    release(RS_Vector(70, 70));
    expectNear(a->getEndpoint(), RS_Vector(60, 40));
    expectNear(b->getEndpoint(), RS_Vector(60, 80));
    EXPECT_EQ(undoSteps(), 0);
}

TEST_F(TransformTools, ScreenshotOfAVertexDrag)
{
    view->setPageRect(RS_RectF{0, 0, 200, 150});
    RS_Line* source = line(RS_Vector(40, 40), RS_Vector(120, 90));
    auto* tool = start<RS_ActionModifyRefPoint>(RS2::ActionModifyRefPoint);
    ASSERT_NE(tool, nullptr);
    press(RS_Vector(120, 90));
    move(RS_Vector(150, 60), RS2::NoModifier, RS2::LeftButton);
    ASSERT_TRUE(tool->isPreviewShown());
    // Grabbed before the release, while the preview still exists. At x = 62 the preview from (40,
    // 40) to (150, 60) is at 40 + 22 * 20 / 110 = 44, while the source line is at 53.75, far
    // enough away not to be taken for it.
    const QImage canvas = grabCanvas("TransformTools_vertex_drag");
    // The reshaped line of the preview passes (62, 44); the drawing has nothing there.
    EXPECT_TRUE(drawnAt(canvas, RS_Vector(62, 44), RS_Vector(62, 42)));
    release(RS_Vector(150, 60));
    // The release turns the preview into a new line and hides the source.
    EXPECT_FALSE(source->isVisible());
}
