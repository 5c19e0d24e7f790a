// The Bézier pen and the heart through the facade's handler and a real view: clicks make straight segments,
// a press-and-drag bends the segments on both sides of its point, a right click or the start point ends the
// path; the heart hangs from the insertion point.
#include <vector>

#include <gtest/gtest.h>

#include "facade_tool_support.h"
#include "rs_actiondrawbezier.h"
#include "rs_bezier.h"
#include "rs_polybezier.h"

namespace {

class PenTools : public FacadeToolTest {
protected:
    // The control points of each segment of the only visible path.
    std::vector<std::vector<RS_Vector>> segments()
    {
        std::vector<std::vector<RS_Vector>> out;
        const std::vector<RS_Entity*> all = visible();
        EXPECT_EQ(all.size(), 1u);
        if (all.size() != 1 || all.front()->rtti() != RS2::EntityPolybezier) {
            return out;
        }
        for (RS_Entity* e : *static_cast<RS_Polybezier*>(all.front())) {
            if (e->rtti() == RS2::EntityBezier) {
                out.push_back(static_cast<RS_Bezier*>(e)->getControlPoints());
            }
        }
        return out;
    }
};

} // namespace

TEST_F(PenTools, ClicksMakeStraightSegmentsAndARightClickEndsThePath)
{
    auto* pen = start<RS_ActionDrawBezier>(RS2::ActionDrawBezier);
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(view->getCursorShape(), RS2::BezierPenCursor);
    const RS_Vector a(10, 10);
    const RS_Vector b(50, 30);
    click(a);
    move(b);
    click(b);
    // The path is in the drawing while the pen still draws.
    EXPECT_EQ(visible().size(), 1u);
    click(b, RS2::RightButton);

    EXPECT_EQ(segments(), (std::vector<std::vector<RS_Vector>>{{a, b}}));
    EXPECT_EQ(selected(), visible());
    EXPECT_TRUE(onlyDefaultToolLeft());
    EXPECT_EQ(view->getCursorShape(), RS2::ArrowCursor);
    EXPECT_EQ(mainWindow.selectToolSwitches, 1);
    EXPECT_EQ(visible().front()->getEngraveConfig(false), cut);
    // The whole path is one undo step.
    EXPECT_TRUE(graphic->undo());
    EXPECT_TRUE(visible().empty());
    EXPECT_FALSE(graphic->undo());
}

TEST_F(PenTools, ADraggedHandleBendsTheSegmentsOnBothSidesOfItsPoint)
{
    ASSERT_NE(start<RS_ActionDrawBezier>(RS2::ActionDrawBezier), nullptr);
    const RS_Vector a(10, 10);
    const RS_Vector b(40, 40);
    const RS_Vector d(60, 40);
    const RS_Vector c(80, 10);
    click(a);
    move(b);
    press(b);
    move((b + d) / 2.0, RS2::NoModifier, RS2::LeftButton);
    move(d, RS2::NoModifier, RS2::LeftButton);
    release(d);
    move(c);
    click(c);
    click(c, RS2::RightButton);

    EXPECT_EQ(segments(), (std::vector<std::vector<RS_Vector>>{{a, b * 2.0 - d, b}, {b, d, c}}));
}

TEST_F(PenTools, AClickAloneMakesNoPath)
{
    ASSERT_NE(start<RS_ActionDrawBezier>(RS2::ActionDrawBezier), nullptr);
    click(RS_Vector(10, 10));
    click(RS_Vector(10, 10), RS2::RightButton);
    EXPECT_TRUE(visible().empty());
    EXPECT_TRUE(onlyDefaultToolLeft());
    EXPECT_FALSE(graphic->undo());
}

TEST_F(PenTools, ComingBackToTheStartEndsThePenWithoutClosingThePath)
{
    ASSERT_NE(start<RS_ActionDrawBezier>(RS2::ActionDrawBezier), nullptr);
    const RS_Vector a(10, 10);
    const RS_Vector b(50, 10);
    const RS_Vector c(30, 40);
    for (const RS_Vector& p : {a, b, c, a}) {
        move(p);
        click(p);
    }
    EXPECT_TRUE(onlyDefaultToolLeft());
    EXPECT_EQ(segments(), (std::vector<std::vector<RS_Vector>>{{a, b}, {b, c}, {c, a}}));
    EXPECT_FALSE(static_cast<RS_Polybezier*>(visible().front())->isClosed());
}

TEST_F(PenTools, APointerOnTheLastPointKeepsThePendingSegment)
{
    auto* pen = start<RS_ActionDrawBezier>(RS2::ActionDrawBezier);
    ASSERT_NE(pen, nullptr);
    const RS_Vector a(10, 10);
    const RS_Vector b(50, 30);
    click(a);
    move(b);
    ASSERT_EQ(pen->getSegmentKind(), RS_ActionDrawBezier::LineSegment);
    move(a);
    EXPECT_EQ(pen->getSegmentKind(), RS_ActionDrawBezier::LineSegment);
    EXPECT_EQ(pen->getSegmentPoints(), std::vector<RS_Vector>{b});
}

TEST_F(PenTools, TheHeartHangsFromTheInsertionPointThreeTimesItsDrawnSize)
{
    // The outline as drawn, before it is placed.
    RS_Polybezier drawn(nullptr);
    drawn.moveTo(RS_Vector(12.0, 3.0));
    drawn.arcToR(7.59, 7.59, 0.0, 0, 1, RS_Vector(10.11, -1.8));
    drawn.cubicToR(RS_Vector(2.52, 1.8), RS_Vector(2.52, 5.4), RS_Vector(0.0, 9.0));
    drawn.cubicToR(RS_Vector(-1.77, 2.7), RS_Vector(-6.32, 5.4), RS_Vector(-10.11, 7.2));
    drawn.cubicToR(RS_Vector(-3.79, -1.8), RS_Vector(-8.34, -4.5), RS_Vector(-10.11, -7.2));
    drawn.cubicToR(RS_Vector(-2.52, -3.6), RS_Vector(-2.52, -7.2), RS_Vector(0.0, -9.0));
    drawn.arcTo(7.59, 7.59, 0.0, 0, 1, RS_Vector(12.0, 3.0));
    drawn.closePath();
    drawn.update();
    const RS_Vector min0 = drawn.getMin();
    const RS_Vector size0 = drawn.getMax() - min0;

    const RS_Vector insertion(100, 120);
    view->setBaseInsertPoint(insertion);
    EXPECT_EQ(handler().setCurrentAction(RS2::ActionDrawBezierHeart), nullptr);
    const std::vector<RS_Entity*> all = visible();
    ASSERT_EQ(all.size(), 1u);
    RS_Entity* heart = all.front();
    ASSERT_EQ(heart->rtti(), RS2::EntityPolybezier);
    // Its top-left corner stays where the drawn outline's corner was moved to; it grows right and down. The
    // boxes come from the flattened curves, which differ a little at another size.
    const RS_Vector corner = insertion + min0;
    constexpr double flattening = 0.01;
    EXPECT_NEAR(heart->getMin().x, corner.x, flattening);
    EXPECT_NEAR(heart->getMax().y, corner.y, flattening);
    EXPECT_NEAR(heart->getMax().x - heart->getMin().x, 3.0 * size0.x, flattening);
    EXPECT_NEAR(heart->getMax().y - heart->getMin().y, 3.0 * size0.y, flattening);
    // The tip points down.
    const RS_Vector tip = corner + RS_Vector(3.0 * (12.0 - min0.x), -3.0 * (17.4 - min0.y));
    EXPECT_NEAR(heart->getNearestEndpoint(tip, nullptr).distanceTo(tip), 0.0, 1e-6);

    EXPECT_EQ(selected(), all);
    EXPECT_EQ(view->getRelativeZero(), insertion);
    // Reported by the tool and again by the selection tool taking over: the heart, with the bar shown.
    ASSERT_FALSE(mainWindow.params.empty());
    EXPECT_DOUBLE_EQ(mainWindow.params.back().w, heart->getMax().x - heart->getMin().x);
    EXPECT_DOUBLE_EQ(mainWindow.params.back().h, heart->getMax().y - heart->getMin().y);
    ASSERT_FALSE(mainWindow.paramsShown.empty());
    EXPECT_TRUE(mainWindow.paramsShown.back());
    EXPECT_EQ(mainWindow.selectToolSwitches, 0);
    EXPECT_TRUE(graphic->undo());
    EXPECT_TRUE(visible().empty());
}

TEST_F(PenTools, ScreenshotOfThePenWithABentHandle)
{
    view->setPageRect(RS_RectF{0, 0, 200, 150});
    ASSERT_NE(start<RS_ActionDrawBezier>(RS2::ActionDrawBezier), nullptr);
    const RS_Vector a(22, 22);
    const RS_Vector b(62, 62);
    const RS_Vector d(92, 62);
    click(a);
    move(b);
    press(b);
    move(d, RS2::NoModifier, RS2::LeftButton);
    const QImage canvas = grabCanvas("PenTools_bent_handle");
    // The handle runs from b through d, on y 62, off the grid lines.
    EXPECT_TRUE(drawnAt(canvas, RS_Vector(77, 62), RS_Vector(77, 65)));
    release(d);
    click(d, RS2::RightButton);
}
