// The shape tools through the facade's handler and a real view: line, rectangle and ellipse by mouse drag
// (Shift constraints, rubber band, degenerate drags), the fixed triangle and circle, and what each reports.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "facade_tool_support.h"
#include "rs_constants.h"
#include "rs_actiondrawline.h"
#include "rs_circle.h"
#include "rs_ellipse.h"
#include "rs_layer.h"
#include "rs_line.h"
#include "rs_polyline.h"

namespace {

// Each test starts a tool, feeds it mouse events in drawing coordinates and then reads the result
// back from the drawing, the view's overlay and the reports the fake main window collected. The
// helpers do the reading: only() fetches the one shape, vertices() and expectPoints() compare its
// corners, and previewCount() looks at what is drawn on top. Tests that run several cases undo
// each shape before the next, because only() expects exactly one visible entity.
class ShapeTools : public FacadeToolTest {
protected:
    // The only visible top-level entity.
    RS_Entity* only()
    {
        const std::vector<RS_Entity*> all = visible();
        // A wrong count is recorded but does not stop the test. With several entities the first is
        // returned, and with none the result is null, so callers check it before use.
        EXPECT_EQ(all.size(), 1u);
        return all.empty() ? nullptr : all.front();
    }
    // Each segment's start point, in order.
    static std::vector<RS_Vector> vertices(RS_Entity* e)
    {
        std::vector<RS_Vector> out;
        // The cast is unchecked, so the entity must be a polyline. The closing edge of a closed
        // one counts as a segment, which is why a rectangle gives four points and a triangle
        // three.
        for (RS_Entity* segment : *static_cast<RS_Polyline*>(e)) {
            out.push_back(segment->getStartpoint());
        }
        return out;
    }
    static void expectPoints(const std::vector<RS_Vector>& got, const std::vector<RS_Vector>& want)
    {
        // Stops before the loop could index past the shorter list. It leaves only this helper; the
        // calling test carries on.
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, want[i].x, 1e-9) << i;
            EXPECT_NEAR(got[i].y, want[i].y, 1e-9) << i;
        }
    }
    // The entities shown in the view's preview overlay; with frame set, the selection frames only.
    unsigned previewCount(bool frames = false) const
    {
        unsigned n = 0;
        // The overlay is two levels deep: it holds containers, and the entities counted are their
        // children.
        for (RS_Entity* shown : *view->getOverlayContainer(RS2::ActionPreview)) {
            for (RS_Entity* e : *static_cast<RS_EntityContainer*>(shown)) {
                // The conditional covers the whole test: without frames every child adds 1, with
                // frames only a selection box does.
                n += !frames || e->rtti() == RS2::EntitySelectedOverlayBox ? 1 : 0;
            }
        }
        return n;
    }
};

} // namespace

TEST_F(ShapeTools, ADraggedLineIsOneUndoStepOnTheActiveLayersSelectedAndReported)
{
    ASSERT_NE(start<RS_ActionDrawLine>(RS2::ActionDrawLine), nullptr);
    drag(RS_Vector(10, 20), RS_Vector(60, 45));

    auto* line = dynamic_cast<RS_Line*>(only());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getStartpoint(), RS_Vector(10, 20));
    EXPECT_EQ(line->getEndpoint(), RS_Vector(60, 45));
    EXPECT_EQ(line->getEngraveConfig(false), cut);
    EXPECT_EQ(line->getLayer(false), graphic->getActiveLayer());
    EXPECT_EQ(selected(), std::vector<RS_Entity*>{line});
    EXPECT_EQ(view->getRelativeZero(), RS_Vector(60, 45));
    EXPECT_TRUE(onlyDefaultToolLeft());

    // The tool reports the line, and the selection tool again when it takes over: every report names the line.
    ASSERT_FALSE(mainWindow.params.empty());
    // The position is the lower left corner of the line's box and the size its extent: 60 - 10 =
    // 50 wide, 45 - 20 = 25 high.
    for (const ToolMainWindow::Params& p : mainWindow.params) {
        EXPECT_DOUBLE_EQ(p.x, 10);
        EXPECT_DOUBLE_EQ(p.y, 20);
        EXPECT_DOUBLE_EQ(p.w, 50);
        EXPECT_DOUBLE_EQ(p.h, 25);
        EXPECT_EQ(p.count, 1);
        EXPECT_EQ(p.isImage, 0);
    }
    // Comparing with an all-true list of the same length demands that each flag is true without
    // fixing how many reports there were.
    EXPECT_EQ(mainWindow.paramsShown, std::vector<bool>(mainWindow.paramsShown.size(), true));
    EXPECT_EQ(mainWindow.selectToolSwitches, 1);

    EXPECT_TRUE(graphic->undo());
    EXPECT_TRUE(visible().empty());
    // A second undo finds nothing, so the drag left a single step behind.
    EXPECT_FALSE(graphic->undo());
}

TEST_F(ShapeTools, ShiftKeepsLinesToStepsOf15DegreesAndBoxesSquare)
{
    // A line dragged at 52 degrees (25 across, 32 up) lands at 45 with the dragged length.
    ASSERT_NE(start<RS_ActionDrawLine>(RS2::ActionDrawLine), nullptr);
    const RS_Vector from(20, 20);
    // atan(32 / 25) is about 52.0 degrees, 7 from 45 and 8 from 60, so 45 is the nearer step.
    const RS_Vector to = from + RS_Vector(25, 32);
    drag(from, to, RS2::ShiftModifier);
    auto* line = dynamic_cast<RS_Line*>(only());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getStartpoint(), from);
    const RS_Vector d = line->getEndpoint() - line->getStartpoint();
    EXPECT_NEAR(d.angle(), RS_Const::Pi / 4.0, 1e-12);
    // The length is kept, sqrt(25² + 32²), about 40.6. Projecting the mouse onto the 45 degree ray
    // would give about 40.3 and fail here.
    EXPECT_NEAR(d.magnitude(), from.distanceTo(to), 1e-12);
    graphic->undo();

    // A rectangle from (0, 0) to (10, 3) becomes the square reaching down to y -10.
    ASSERT_NE(start<RS_ActionInterface>(RS2::ActionDrawLineRectangle), nullptr);
    // The side is the larger extent, 10 across against 3 up.
    drag(RS_Vector(0, 0), RS_Vector(10, 3), RS2::ShiftModifier);
    expectPoints(vertices(only()), {RS_Vector(0, 0), RS_Vector(10, 0), RS_Vector(10, -10), RS_Vector(0, -10)});
    graphic->undo();

    // The same box makes a circle of an ellipse.
    ASSERT_NE(start<RS_ActionInterface>(RS2::ActionDrawEllipse), nullptr);
    drag(RS_Vector(0, 0), RS_Vector(10, 3), RS2::ShiftModifier);
    auto* ellipse = dynamic_cast<RS_Ellipse*>(only());
    ASSERT_NE(ellipse, nullptr);
    // The box runs from (0, 0) to (10, -10), so its middle is (5, -5).
    EXPECT_EQ(ellipse->getCenter(), RS_Vector(5, -5));
    EXPECT_DOUBLE_EQ(ellipse->getRatio(), 1.0);
}

TEST_F(ShapeTools, RectangleCornersFollowTheDragWhateverItsDirection)
{
    const RS_Vector a(10, 10);
    const RS_Vector b(40, 30);
    // All four drags span the same box, once along each diagonal in each direction.
    const struct {
        RS_Vector from, to;
    } drags[] = {{a, b}, {b, a}, {RS_Vector(10, 30), RS_Vector(40, 10)}, {RS_Vector(40, 10), RS_Vector(10, 30)}};
    for (const auto& d : drags) {
        SCOPED_TRACE(d.from.x);
        ASSERT_NE(start<RS_ActionInterface>(RS2::ActionDrawLineRectangle), nullptr);
        drag(d.from, d.to);
        RS_Entity* rectangle = only();
        ASSERT_NE(rectangle, nullptr);
        EXPECT_TRUE(static_cast<RS_Polyline*>(rectangle)->isClosed());
        // The corners start at the press point and go along x first. Dragging (40, 10) to (10, 30)
        // gives (40, 10), (10, 10), (10, 30), (40, 30).
        expectPoints(vertices(rectangle), {d.from, RS_Vector(d.to.x, d.from.y), d.to, RS_Vector(d.from.x, d.to.y)});
        graphic->undo();
    }
}

TEST_F(ShapeTools, AnEllipseLiesAlongTheLongerSideOfItsBox)
{
    // The major axis is a half axis measured from the centre, and the ratio is minor over major. A
    // 40 by 10 box has half axes 20 and 5, so (20, 0) and 5 / 20 = 0.25. On a tie, as in the 20 by
    // 20 box, the vertical axis is the major one.
    const struct {
        RS_Vector from, to, centre, major;
        double ratio;
    } cases[] = {
        {RS_Vector(10, 10), RS_Vector(50, 20), RS_Vector(30, 15), RS_Vector(20, 0), 0.25},
        {RS_Vector(50, 60), RS_Vector(40, 20), RS_Vector(45, 40), RS_Vector(0, 20), 0.25},
        {RS_Vector(0, 0), RS_Vector(20, 20), RS_Vector(10, 10), RS_Vector(0, 10), 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ratio);
        ASSERT_NE(start<RS_ActionInterface>(RS2::ActionDrawEllipse), nullptr);
        drag(c.from, c.to);
        auto* ellipse = dynamic_cast<RS_Ellipse*>(only());
        ASSERT_NE(ellipse, nullptr);
        EXPECT_EQ(ellipse->getCenter(), c.centre);
        EXPECT_EQ(ellipse->getMajorP(), c.major);
        EXPECT_DOUBLE_EQ(ellipse->getRatio(), c.ratio);
        // A span of a full turn means a whole ellipse, not an arc.
        EXPECT_DOUBLE_EQ(ellipse->getAngle2() - ellipse->getAngle1(), RS_Const::TwoPi);
        EXPECT_TRUE(ellipse->isSelected());
        EXPECT_EQ(mainWindow.selectToolSwitches, 1);
        // The counter adds up over the cases, so it is cleared for the next one to expect 1 again.
        mainWindow.selectToolSwitches = 0;
        graphic->undo();
    }
}

TEST_F(ShapeTools, TheRubberBandFollowsTheHeldButtonOnly)
{
    const struct {
        RS2::ActionType type;
        unsigned shown;
    } cases[] = {{RS2::ActionDrawLine, 1}, {RS2::ActionDrawLineRectangle, 4}, {RS2::ActionDrawEllipse, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        ASSERT_NE(start<RS_ActionInterface>(c.type), nullptr);
        press(RS_Vector(10, 10));
        move(RS_Vector(40, 30)); // no button: nothing follows
        EXPECT_EQ(previewCount(), 0u);
        // The same position as the move before, so only the held button can account for the band
        // appearing.
        move(RS_Vector(40, 30), RS2::NoModifier, RS2::LeftButton);
        EXPECT_EQ(previewCount(), c.shown);
        release(RS_Vector(40, 30));
        // The rubber band is gone; the new shape's selection frame is shown.
        EXPECT_EQ(previewCount(), 1u);
        // The line and ellipse bands also count as 1, so the total alone could not tell a leftover
        // band from the selection frame.
        EXPECT_EQ(previewCount(true), 1u);
        graphic->undo();
    }
}

TEST_F(ShapeTools, ADragThatEndsWhereItBeganAddsNothing)
{
    for (RS2::ActionType type : {RS2::ActionDrawLine, RS2::ActionDrawLineRectangle, RS2::ActionDrawEllipse}) {
        SCOPED_TRACE(type);
        ASSERT_NE(start<RS_ActionInterface>(type), nullptr);
        click(RS_Vector(30, 30));
        EXPECT_TRUE(visible().empty());
        // The tool ends even though it added nothing.
        EXPECT_TRUE(onlyDefaultToolLeft());
    }
    // Nothing is cleared between the three tools, so these checks hold for all of them together.
    EXPECT_TRUE(mainWindow.params.empty());
    EXPECT_EQ(mainWindow.selectToolSwitches, 0);
    EXPECT_FALSE(graphic->undo());
}

TEST_F(ShapeTools, AShapeInProgressIsCommittedWhenTheNextShapeToolStarts)
{
    ASSERT_NE(start<RS_ActionInterface>(RS2::ActionDrawLine), nullptr);
    press(RS_Vector(10, 10));
    move(RS_Vector(30, 50), RS2::NoModifier, RS2::LeftButton);
    // No release was sent: starting the next tool is what commits the line, ending at the last
    // held move.
    ASSERT_NE(start<RS_ActionInterface>(RS2::ActionDrawLineRectangle), nullptr);
    auto* line = dynamic_cast<RS_Line*>(only());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getEndpoint(), RS_Vector(30, 50));

    // A tool ended before its drag began adds nothing.
    ASSERT_NE(start<RS_ActionInterface>(RS2::ActionDrawEllipse), nullptr);
    // The rectangle tool was replaced without a press; the one entity is still the line.
    EXPECT_EQ(visible().size(), 1u);
    // Nor does one ended between press and the first move.
    press(RS_Vector(60, 60));
    ASSERT_NE(start<RS_ActionInterface>(RS2::ActionDrawLine), nullptr);
    EXPECT_EQ(visible().size(), 1u);
}

TEST_F(ShapeTools, TheTriangleHangsFromTheInsertionPoint)
{
    view->setBaseInsertPoint(RS_Vector(100, 100));
    handler().setCurrentAction(RS2::ActionDrawLineTriangle);
    RS_ActionInterface* tool = handler().getCurrentAction();
    ASSERT_EQ(tool->rtti(), RS2::ActionDrawLineTriangle);
    // The triangle needs no mouse input, but it stays the current tool until triggered.
    tool->trigger();

    RS_Entity* triangle = only();
    ASSERT_NE(triangle, nullptr);
    // The insertion point is the top left corner of a 50 by 50 box: the apex is halfway along the
    // top edge, at x 125, and the base lies 50 lower.
    expectPoints(vertices(triangle), {RS_Vector(125, 100), RS_Vector(100, 50), RS_Vector(150, 50)});
    EXPECT_TRUE(static_cast<RS_Polyline*>(triangle)->isClosed());
    EXPECT_EQ(triangle->getEngraveConfig(false), cut);
    EXPECT_EQ(selected(), std::vector<RS_Entity*>{triangle});
    EXPECT_EQ(view->getRelativeZero(), RS_Vector(100, 100));
    ASSERT_EQ(mainWindow.params.size(), 1u);
    EXPECT_DOUBLE_EQ(mainWindow.params[0].x, 100);
    // The report gives the lower edge of the box, 100 - 50, not the insertion point's y.
    EXPECT_DOUBLE_EQ(mainWindow.params[0].y, 50);
    EXPECT_DOUBLE_EQ(mainWindow.params[0].w, 50);
    EXPECT_DOUBLE_EQ(mainWindow.params[0].h, 50);
    EXPECT_EQ(mainWindow.selectToolSwitches, 0);
    EXPECT_TRUE(onlyDefaultToolLeft());
    EXPECT_TRUE(graphic->undo());
    EXPECT_TRUE(visible().empty());
}

TEST_F(ShapeTools, TheCircleIsPlacedAsSoonAsItStarts)
{
    view->setBaseInsertPoint(RS_Vector(100, 100));
    // The start itself places the circle and ends the tool, so there is no action to return.
    EXPECT_EQ(handler().setCurrentAction(RS2::ActionDrawCircle), nullptr);
    auto* circle = dynamic_cast<RS_Circle*>(only());
    ASSERT_NE(circle, nullptr);
    // The circle fills a 50 by 50 box hanging from the insertion point: (100 + 25, 100 - 25),
    // radius 25.
    EXPECT_EQ(circle->getCenter(), RS_Vector(125, 75));
    EXPECT_DOUBLE_EQ(circle->getRadius(), 25);
    EXPECT_EQ(circle->getEngraveConfig(false), cut);
    EXPECT_EQ(selected(), std::vector<RS_Entity*>{circle});
    EXPECT_EQ(view->getRelativeZero(), RS_Vector(100, 100));
    // The circle reports nothing itself; the selection tool, taking over, shows it as the selection it is.
    ASSERT_FALSE(mainWindow.params.empty());
    // Only the last report is checked. Its corner is the centre less the radius: 125 - 25 = 100
    // and 75 - 25 = 50.
    EXPECT_DOUBLE_EQ(mainWindow.params.back().x, 100);
    EXPECT_DOUBLE_EQ(mainWindow.params.back().y, 50);
    EXPECT_DOUBLE_EQ(mainWindow.params.back().w, 50);
    EXPECT_TRUE(mainWindow.paramsShown.back());
    EXPECT_TRUE(onlyDefaultToolLeft());
    EXPECT_TRUE(graphic->undo());
    EXPECT_TRUE(visible().empty());
}

TEST_F(ShapeTools, ScreenshotsOfTheRubberBandsWhileDragging)
{
    view->setPageRect(RS_RectF{0, 0, 200, 150});
    const struct {
        RS2::ActionType type;
        const char* name;
        // For the drag from (22, 22) to (102, 69), the line passes x 61 at about y 44.9, close to
        // 45.5; (61, 22) is on the rectangle's bottom edge; (62, 69) is the top of the ellipse.
        RS_Vector on; // a point of the rubber band off the grid lines
    } cases[] = {
        {RS2::ActionDrawLine, "ShapeTools_line_band", {61, 45.5}},
        {RS2::ActionDrawLineRectangle, "ShapeTools_rectangle_band", {61, 22}},
        {RS2::ActionDrawEllipse, "ShapeTools_ellipse_band", {62, 69}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(start<RS_ActionInterface>(c.type), nullptr);
        press(RS_Vector(22, 22));
        move(RS_Vector(102, 69), RS2::NoModifier, RS2::LeftButton);
        // The picture must be taken while the button is held, since releasing removes the band.
        const QImage canvas = grabCanvas(c.name);
        // The second point, 3 units lower, is off the band in each case, for example (62, 66) just
        // inside the ellipse.
        EXPECT_TRUE(drawnAt(canvas, c.on, RS_Vector(c.on.x, c.on.y - 3)));
        release(RS_Vector(102, 69));
        graphic->undo();
    }
}
