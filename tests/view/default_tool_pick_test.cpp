// The selection tool picking one shape of each kind by a click on its outline, in several places round it, with the
// clicks going in where the canvas hands them to the facade; a click well inside a closed outline, away from the
// line and the middle, picks nothing, so that a window can be dragged from there.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "facade_tool_support.h"
#include "rs_arc.h"
#include "rs_block.h"
#include "rs_circle.h"
#include "rs_constants.h"
#include "rs_ellipse.h"
#include "rs_group.h"
#include "rs_hatch.h"
#include "rs_insert.h"
#include "rs_line.h"
#include "rs_polybezier.h"
#include "rs_polyline.h"
#include "rs_spline.h"

namespace {

// Builds shapes of different kinds one after another in the same drawing, clicks each through the
// facade and compares the selection with the shape just made. The fixture turns drawing positions
// into mouse events and takes over shapes left by a placing command, while two free helpers build
// the rectangles and ellipses that several cases share. A table pairs each kind with the function
// that makes it, and one loop runs through the table. That loop relies on each shape being
// deselected and hidden before the next one is made.
class DefaultToolPick : public FacadeToolTest {
protected:
    // A click as the canvas hands it to the facade.
    void canvasClick(const RS_Vector& p)
    {
        // The facade gets whole pixels here, so a click can land up to half a pixel off the
        // requested point on each axis. The move comes first to bring the pointer there before the
        // press.
        const RS_Vector s = pixel(p);
        const double x = std::round(s.x);
        const double y = std::round(s.y);
        app->mouseMoveEvent(x, y, 0, 0);
        app->mousePressEvent(x, y, RS2::LeftButton, 0);
        app->mouseReleaseEvent(x, y, RS2::LeftButton, 0);
    }
    // The shape a placing command added, moved to lie from corner on.
    RS_Entity* placedAt(const RS_Vector& corner)
    {
        RS_Entity* last = nullptr;
        for (RS_Entity* e : *graphic) {
            // Shapes of earlier cases stay in the drawing but are hidden, so the last visible
            // entity is the one just placed. With none visible the result is null, which the
            // caller checks.
            if (e->isVisible())
                last = e;
        }
        if (last != nullptr) {
            // The borders are computed before the move because the offset is taken from getMin,
            // and again afterwards so that the box matches the new place.
            last->calculateBorders();
            last->move(corner - last->getMin());
            last->calculateBorders();
            // The shape must start unselected, or the later click would prove nothing.
            last->setSelected(false);
        }
        // Ends the placing command, so that the clicks that follow reach the selection tool.
        view->killAllActions();
        return last;
    }
    QTemporaryDir scratch;
};

RS_Polyline* rectangle(RS_EntityContainer* parent, double x0, double y0, double x1, double y1)
{
    // The flag closes the outline, so four vertices are enough and the last side runs from (x0,
    // y1) back to (x0, y0). A bulge of 0.0 makes each side straight.
    auto* p = new RS_Polyline(parent, RS_PolylineData(RS_Vector(false), RS_Vector(false), true));
    p->appendVertexs(
        {{RS_Vector(x0, y0), 0.0}, {RS_Vector(x1, y0), 0.0}, {RS_Vector(x1, y1), 0.0}, {RS_Vector(x0, y1), 0.0}});
    return p;
}

RS_Ellipse* ellipse(RS_EntityContainer* parent, const RS_Vector& centre, double a, double b)
{
    RS_EllipseData data;
    data.center = centre;
    // The major axis is a vector from the centre, not a point in the drawing. The minor axis
    // follows from the ratio: 60 and 30 give 0.5, equal axes give 1. The value a must not be zero.
    data.majorP = RS_Vector(a, 0.0);
    data.ratio = b / a;
    data.angle1 = 0.0;
    data.angle2 = RS_Const::TwoPi;
    auto* e = new RS_Ellipse(parent, data);
    e->update();
    return e;
}

} // namespace

TEST_F(DefaultToolPick, AClickOnTheOutlineSelectsEveryKindOfShape)
{
    struct Case {
        const char* kind;
        std::function<RS_Entity*()> make;
        bool closed;
        bool insideSelects; // a click well inside, away from the outline and the middle
    };
    QImage square(80, 60, QImage::Format_RGB32);
    // The picture has to be on disk before the image case runs, since the placing slot is given
    // only its path.
    square.fill(Qt::black);
    const QString picture = scratch.filePath(QStringLiteral("square.png"));
    ASSERT_TRUE(square.save(picture));
    const std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // The functions run only when the loop reaches their case, so no two shapes compete for the
    // same click. They capture by reference and must not outlive this test.
    const std::vector<Case> cases = {
        {"text",
         [&] {
             app->slotDrawText(font, "Kep", 30.0, 0);
             return placedAt(RS_Vector(50, 50));
         },
         false, false},
        {"image",
         [&] {
             app->slotDrawImage(picture.toStdString(), picture.toStdString(), 80.0, 60.0);
             return placedAt(RS_Vector(50, 40));
         },
         false, false},
        {"line", [&] { return add(new RS_Line(graphic, RS_Vector(40, 40), RS_Vector(160, 110))); }, false, false},
        {"arc", [&] { return add(new RS_Arc(graphic, RS_ArcData(RS_Vector(100, 75), 50, 0.3, 2.6, false))); }, false,
         false},
        {"circle", [&] { return add(new RS_Circle(graphic, RS_CircleData(RS_Vector(100, 75), 50))); }, true, false},
        // The drawing bar's circle is an ellipse with equal axes.
        {"round ellipse", [&] { return add(ellipse(graphic, RS_Vector(100, 75), 50, 50)); }, true, false},
        {"ellipse", [&] { return add(ellipse(graphic, RS_Vector(100, 75), 60, 30)); }, true, false},
        {"polyline", [&] { return add(rectangle(graphic, 40, 40, 160, 110)); }, true, false},
        {"Bezier path",
         [&] {
             auto* path = new RS_Polybezier(graphic);
             // One cubic arch from (40, 40) to (160, 40); closing the path adds the straight base
             // between its ends.
             path->moveTo(RS_Vector(40, 40));
             path->cubicTo(RS_Vector(70, 140), RS_Vector(130, 140), RS_Vector(160, 40));
             path->closePath();
             path->update();
             return add(path);
         },
         true, false},
        {"spline",
         [&] {
             RS_SplineData data(3, false);
             data.controlPoints = {RS_Vector(40, 40), RS_Vector(70, 130), RS_Vector(120, 20), RS_Vector(160, 100)};
             auto* spline = new RS_Spline(graphic, data);
             spline->update();
             return add(spline);
         },
         false, false},
        {"insert",
         [&] {
             // The block is filled and added to the drawing before the insert refers to it by
             // name. Its rectangle starts at the origin, so inserting at (40, 40) covers (40, 40)
             // to (160, 110), just as the polyline case does.
             auto* block = new RS_Block(graphic, RS_BlockData("part", RS_Vector(0, 0), false));
             block->addEntity(rectangle(block, 0, 0, 120, 70));
             graphic->addBlock(block, false);
             auto* insert = new RS_Insert(
                 graphic, RS_InsertData("part", RS_Vector(40, 40), RS_Vector(1, 1), 0.0, 1, 1, RS_Vector(0, 0)));
             insert->update();
             return add(insert);
         },
         true, false},
        {"solid hatch",
         [&] {
             auto* hatch = new RS_Hatch(graphic, RS_HatchData(true, 1.0, 0.0, "SOLID"));
             auto* loop = new RS_EntityContainer(hatch, true);
             const RS_Vector c[4] = {RS_Vector(40, 40), RS_Vector(160, 40), RS_Vector(160, 110), RS_Vector(40, 110)};
             // The modulo joins the last corner to the first, giving a closed boundary of four
             // lines. The loop goes into the hatch before update, which needs the boundary to
             // build the fill.
             for (int i = 0; i < 4; ++i)
                 loop->addEntity(new RS_Line(loop, c[i], c[(i + 1) % 4]));
             hatch->addEntity(loop);
             hatch->update();
             return add(hatch);
         },
         true, false},
        {"group",
         [&] {
             auto* group = new RS_Group(graphic, true);
             group->addEntity(rectangle(group, 40, 40, 100, 110));
             group->addEntity(ellipse(group, RS_Vector(130, 75), 25, 25));
             return add(group);
         },
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        RS_Entity* shape = c.make();
        // An ASSERT that fails in this loop ends the whole test, so the kinds further down the
        // table are not tried.
        ASSERT_NE(shape, nullptr);
        shape->calculateBorders();
        graphic->calculateBorders();
        const RS_Vector lo = shape->getMin();
        const RS_Vector hi = shape->getMax();
        const RS_Vector middle = (lo + hi) * 0.5;
        const RS_Vector size = hi - lo;
        // Round the outline, not only where it touches its box.
        for (const RS_Vector& towards :
             {RS_Vector(0.3, 0.35), RS_Vector(-0.45, 0.1), RS_Vector(0.1, -0.6), RS_Vector(-0.3, -0.3)}) {
            // The offsets are fractions of the box, so they fit any size. For the polyline, middle
            // (100, 75) and size 120 by 70, the first probe is (136, 99.5) and its nearest outline
            // point is (136, 110).
            const RS_Vector probe = middle + RS_Vector(size.x * towards.x, size.y * towards.y);
            RS_Vector onOutline = shape->getNearestPointOnEntity(probe, true);
            if (!onOutline.valid && shape->isContainer()) {
                // A spline answers through the pieces it is drawn with.
                onOutline = static_cast<RS_EntityContainer*>(shape)->getNearestPointOnEntity(probe, true);
                // Keeps the valid piece point closest to the probe; while there is none yet, the
                // first valid one is taken.
                for (RS_Entity* piece : *static_cast<RS_EntityContainer*>(shape)) {
                    const RS_Vector p = piece->getNearestPointOnEntity(probe, true);
                    if (p.valid && (!onOutline.valid || p.distanceTo(probe) < onOutline.distanceTo(probe)))
                        onOutline = p;
                }
            }
            ASSERT_TRUE(onOutline.valid);
            // Starts each pick from an empty selection, so that a result left by the previous
            // place cannot pass for a new one. The shapes built from coordinates above end at x =
            // 160 or before.
            canvasClick(RS_Vector(190, 145));
            ASSERT_TRUE(selected().empty());
            canvasClick(onOutline);
            EXPECT_EQ(selected(), std::vector<RS_Entity*>{shape}) << "at " << onOutline.x << "," << onOutline.y;
        }
        if (c.closed) {
            canvasClick(RS_Vector(190, 145));
            // For the polyline this is (114.4, 83.4). In the group the same rule would give
            // (111.3, 83.4), less than 5 from the outline of its round member, so the middle of
            // its rectangle is used, 30 or more from each side.
            const RS_Vector inside = c.kind == std::string("group") ? RS_Vector(70, 75) : middle + size * 0.12;
            canvasClick(inside);
            EXPECT_EQ(!selected().empty(), c.insideSelects) << "inside at " << inside.x << "," << inside.y;
        }
        canvasClick(RS_Vector(190, 145));
        // Hiding keeps this shape from catching clicks meant for the next one and lets placedAt
        // pass over it.
        shape->setVisible(false);
    }
}
