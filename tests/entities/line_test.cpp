// Tests of the line entity: measures, snapping, offsets, transforms and painting.
#include <cmath>
#include <limits>
#include <memory>

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

#include "../geometry/test_canvas_doubles.h"
#include "lc_quadratic.h"
#include "rs_constants.h"
#include "rs_entitycontainer.h"
#include "rs_entityservices.h"
#include "rs_information.h"
#include "rs_line.h"
#include "rs_matrix.h"

namespace {

// Validity is checked as well, because an invalid vector still has coordinates that might happen
// to match.
void expectLinePointNear(const RS_Vector& actual, const RS_Vector& expected, double tol = 1e-9)
{
    EXPECT_TRUE(actual.valid);
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}

} // namespace

TEST(Line, ConstructionBordersAndMeasures)
{
    RS_EntityContainer parent(nullptr, true);
    // The line runs from upper right to lower left, so the borders have to be sorted: the minimum
    // is the end point here, not the start.
    RS_Line l(&parent, RS_Vector(10, 5), RS_Vector(0, 0));
    EXPECT_EQ(l.rtti(), RS2::EntityLine);
    EXPECT_TRUE(l.isEdge());
    EXPECT_TRUE(l.isArcCircleLine());
    EXPECT_FALSE(l.isArc());
    EXPECT_EQ(l.getMin(), RS_Vector(0, 0));
    EXPECT_EQ(l.getMax(), RS_Vector(10, 5));
    EXPECT_DOUBLE_EQ(l.getLength(), std::sqrt(125.0));
    EXPECT_EQ(l.getMiddlePoint(), RS_Vector(5, 2.5));
    // The direction is end minus start, unnormalised, and the query point plays no part since a
    // line has one direction.
    EXPECT_EQ(l.getTangentDirection(RS_Vector(99, 99)), RS_Vector(-10, -5));
    EXPECT_EQ(l.getParent(), &parent);
    EXPECT_EQ(l.getData().lineType, GeneralLine);
    EXPECT_FALSE(l.getCenter().valid);
    EXPECT_EQ(l.getRadius(), 0.0);
    const RS_VectorSolutions refs = l.getRefPoints();
    ASSERT_EQ(refs.size(), 2u);
    // The order of the grips is start, then end, regardless of which is smaller.
    EXPECT_EQ(refs[0], RS_Vector(10, 5));
    EXPECT_EQ(refs[1], RS_Vector(0, 0));

    RS_Line invalid(RS_Vector(false), RS_Vector(1, 1));
    // One invalid end makes the length 1e10, not zero, so such a line cannot be mistaken for a
    // short one.
    EXPECT_EQ(invalid.getLength(), 1e10);
    EXPECT_EQ(invalid.getAngle1(), 0.0);
    // Equal ends have no direction, so there is none to turn into a normal either.
    EXPECT_FALSE(RS_Line(RS_Vector(1, 1), RS_Vector(1, 1)).getNormalVector().valid);
    // The normal has length 1 and points to the left of the direction of travel: a line going up
    // by 3 gives (-1, 0).
    expectLinePointNear(RS_Line(RS_Vector(0, 0), RS_Vector(0, 3)).getNormalVector(), RS_Vector(-1, 0));
    // The first angle looks from the start to the end and is kept non-negative, so straight down
    // is 270 degrees and not -90. The second looks back from the end, which gives 90.
    EXPECT_NEAR(RS_Line(RS_Vector(0, 0), RS_Vector(0, -3)).getAngle1(), 1.5 * RS_Const::Pi, 1e-12);
    EXPECT_NEAR(RS_Line(RS_Vector(0, 0), RS_Vector(0, -3)).getAngle2(), 0.5 * RS_Const::Pi, 1e-12);
}

TEST(Line, CloneKeepsUuidAndTakesANewId)
{
    RS_EntityContainer parent(nullptr, true);
    RS_Line l(&parent, RS_Vector(0, 0), RS_Vector(1, 1));
    l.setOrder(4);
    // The caller owns the clone. It keeps its parent pointer, but the parent does not list it, so
    // it has to be deleted here.
    std::unique_ptr<RS_Entity> c(l.clone());
    EXPECT_EQ(c->getUuid(), l.getUuid());
    EXPECT_NE(c->getId(), l.getId());
    EXPECT_EQ(c->getParent(), &parent);
    EXPECT_EQ(c->getOrder(), 4u);
    EXPECT_EQ(parent.count(), 0u); // not added anywhere
}

TEST(Line, NearestPointOnAndOffTheSegment)
{
    RS_Line l(RS_Vector(0, 0), RS_Vector(10, 0));
    double d = 0.0;
    RS_Entity* e = nullptr;
    // The foot of the perpendicular is (12, 0), past the end, so the answer is limited to (10, 0)
    // and the distance is sqrt(2² + 3²).
    EXPECT_EQ(l.getNearestPointOnEntity(RS_Vector(12, 3), true, &d, &e), RS_Vector(10, 0));
    EXPECT_DOUBLE_EQ(d, std::sqrt(13.0));
    EXPECT_EQ(e, &l);
    // With the limit off, the line counts as endless and the foot itself is returned.
    EXPECT_EQ(l.getNearestPointOnEntity(RS_Vector(12, 3), false, &d), RS_Vector(12, 0));
    EXPECT_DOUBLE_EQ(d, 3.0);
    // A projection parameter of 1.00000000005 still counts as on the segment.
    const RS_Vector p = l.getNearestPointOnEntity(RS_Vector(10.0000000005, 1), true, &d);
    // The small overhang is kept, not pulled back to 10. Without this allowance, rounding at an
    // end point could change the answer.
    EXPECT_DOUBLE_EQ(p.x, 10.0000000005);
    // A degenerate line answers with its midpoint.
    RS_Line dot(RS_Vector(2, 2), RS_Vector(2, 2));
    // A projection would divide by a squared length of zero. The midpoint is the same as both
    // ends, and (5, 6) is 5 away from it.
    EXPECT_EQ(dot.getNearestPointOnEntity(RS_Vector(5, 6), true, &d), RS_Vector(2, 2));
    EXPECT_DOUBLE_EQ(d, 5.0);
    EXPECT_DOUBLE_EQ(l.getDistanceToPoint(RS_Vector(5, -4)), 4.0);
    EXPECT_TRUE(l.isPointOnEntity(RS_Vector(5, 1e-5), 1e-4));
}

TEST(Line, EndpointAndDistanceTies)
{
    RS_Line l(RS_Vector(0, 0), RS_Vector(10, 0));
    double d = 0.0;
    // Equally far from both ends: the start point.
    EXPECT_EQ(l.getNearestEndpoint(RS_Vector(5, 1), &d), RS_Vector(0, 0));
    // The tie is sqrt(5² + 1²) on both sides. The spline through points resolves the same tie the
    // other way, in favour of its end.
    EXPECT_DOUBLE_EQ(d, std::sqrt(26.0));
    EXPECT_EQ(l.getNearestEndpoint(RS_Vector(9, 0), &d), RS_Vector(10, 0));
    // Equally far: measured from the end.
    expectLinePointNear(l.getNearestDist(2.0, RS_Vector(5, 1), &d), RS_Vector(8, 0));
    // The start is nearer, so the 2 units are measured from there. The reported distance is that
    // from (1, 1) to the found point (2, 0), hence sqrt(2) and not 2.
    expectLinePointNear(l.getNearestDist(2.0, RS_Vector(1, 1), &d), RS_Vector(2, 0));
    EXPECT_NEAR(d, std::sqrt(2.0), 1e-12);
    // This overload takes the end to measure from: true gives 0 + 3, false gives 10 - 3.
    expectLinePointNear(l.getNearestDist(3.0, true), RS_Vector(3, 0));
    expectLinePointNear(l.getNearestDist(3.0, false), RS_Vector(7, 0));
    EXPECT_EQ(l.getNearestCenter(RS_Vector(5, 2), &d), RS_Vector(5, 0));
    EXPECT_DOUBLE_EQ(d, 2.0);
}

TEST(Line, NearestDivisionPoint)
{
    RS_Line l(RS_Vector(0, 0), RS_Vector(4, 0));
    struct Case {
        double x;
        // A count of n divides the line into n + 1 equal parts. For 3 on a length of 4, the
        // candidates are 1, 2 and 3.
        int middlePoints;
        RS_Vector expected;
    };
    // The ends are not candidates when there are middle points: 3.9 gives 3, and not the nearer
    // end at 4. With a count of 0, the answer is the start, even for a query beside the end.
    const Case cases[] = {
        {0.2, 3, RS_Vector(1, 0)}, {3.9, 3, RS_Vector(3, 0)}, {1.9, 3, RS_Vector(2, 0)},
        {0.1, 1, RS_Vector(2, 0)}, {3.9, 1, RS_Vector(2, 0)}, {3.9, 0, RS_Vector(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x=" << c.x << " middle points " << c.middlePoints);
        double d = 0.0;
        expectLinePointNear(l.getNearestMiddle(RS_Vector(c.x, 1), &d, c.middlePoints), c.expected);
        EXPECT_NEAR(d, c.expected.distanceTo(RS_Vector(c.x, 1)), 1e-12);
    }
    RS_Line dot(RS_Vector(1, 1), RS_Vector(1, 1));
    // The distance pointer may be null, and a line without length answers with its own position
    // instead of dividing it.
    EXPECT_EQ(dot.getNearestMiddle(RS_Vector(3, 3), nullptr, 3), RS_Vector(1, 1));

    // A malformed count gives no point rather than one at infinity; a huge one still gives a point on the line.
    EXPECT_FALSE(l.getNearestMiddle(RS_Vector(1, 1), nullptr, -1).valid);
    // A count of -1 would mean zero parts and so a division by zero; -5 would mean a negative
    // number of parts.
    EXPECT_FALSE(l.getNearestMiddle(RS_Vector(1, 1), nullptr, -5).valid);
    // Adding 1 to this count does not fit in an int. With 2³¹ parts the spacing is about 2e-9, so
    // a division point lies well within 1e-6 of x = 1.
    const RS_Vector fine = l.getNearestMiddle(RS_Vector(1, 1), nullptr, std::numeric_limits<int>::max());
    ASSERT_TRUE(fine.valid);
    EXPECT_NEAR(fine.x, 1.0, 1e-6);
    EXPECT_EQ(fine.y, 0.0);
}

TEST(Line, OffsetTwoSides)
{
    RS_Line l(RS_Vector(0, 0), RS_Vector(10, 0));
    std::vector<RS_Entity*> sides = l.offsetTwoSides(1.0);
    ASSERT_EQ(sides.size(), 2u);
    // The returned entities belong to the caller, and these pointers delete them.
    std::unique_ptr<RS_Entity> left(sides[0]);
    std::unique_ptr<RS_Entity> right(sides[1]);
    // The first result is on the left of the direction from start to end, the second on the right.
    // Reversing the line would swap them.
    EXPECT_EQ(left->getStartpoint(), RS_Vector(0, 1));
    EXPECT_EQ(left->getEndpoint(), RS_Vector(10, 1));
    EXPECT_EQ(right->getStartpoint(), RS_Vector(0, -1));
    EXPECT_EQ(right->getEndpoint(), RS_Vector(10, -1));
    EXPECT_EQ(left->getParent(), nullptr);

    // A degenerate line offsets into two copies of itself.
    RS_Line dot(RS_Vector(3, 3), RS_Vector(3, 3));
    for (RS_Entity* e : dot.offsetTwoSides(2.0)) {
        EXPECT_EQ(e->getStartpoint(), RS_Vector(3, 3));
        // These copies also belong to the caller, and here they are freed by hand as the loop
        // goes.
        delete e;
    }
}

TEST(Line, Transforms)
{
    // The steps build on each other, so each expected position follows from the one before.
    // Changing one step shifts all the later values.
    RS_Line l(RS_Vector(1, 0), RS_Vector(3, 0));
    l.move(RS_Vector(1, 1));
    EXPECT_EQ(l.getStartpoint(), RS_Vector(2, 1));
    EXPECT_EQ(l.getMax(), RS_Vector(4, 1));

    l.rotate(RS_Vector(2, 1), RS_Const::HalfPi);
    // The end at (4, 1) is 2 to the right of the centre (2, 1), and a quarter turn puts it 2
    // above. The borders have to follow.
    expectLinePointNear(l.getEndpoint(), RS_Vector(2, 3));
    expectLinePointNear(l.getMax(), RS_Vector(2, 3));

    // The end is 2 above the centre, and the y factor 0.5 halves that to 1, giving (2, 2). The x
    // factor has no effect because the line is vertical.
    l.scale(RS_Vector(2, 1), RS_Vector(3, 0.5));
    expectLinePointNear(l.getEndpoint(), RS_Vector(2, 2));
    // Without a centre the scaling is about the origin, so the start (2, 1) goes to (4, 2).
    l.scale(RS_Vector(2, 2));
    expectLinePointNear(l.getStartpoint(), RS_Vector(4, 2));
    l.mirror(RS_Vector(0, 0), RS_Vector(0, 1));
    expectLinePointNear(l.getStartpoint(), RS_Vector(-4, 2));
    expectLinePointNear(l.getMin(), RS_Vector(-4, 2));

    RS_Matrix m;
    m.move(RS_Vector(4, -2));
    l.transform(m);
    expectLinePointNear(l.getStartpoint(), RS_Vector(0, 0));

    // The line is now (0, 0) to (0, 2), and a half turn about the origin takes its end to (0, -2).
    l.rotate(RS_Const::Pi);
    expectLinePointNear(l.getEndpoint(), RS_Vector(0, -2));
    l.setEndpoint(RS_Vector(-1, -1));
    // Setting an end has to refresh the stored borders too.
    EXPECT_EQ(l.getMin(), RS_Vector(-1, -1));
}

TEST(Line, StretchAndGripMoves)
{
    // Corners in any order; an end exactly on the window's border moves.
    RS_Line a(RS_Vector(0, 0), RS_Vector(20, 0));
    a.stretch(RS_Vector(10, 10), RS_Vector(0, 0), RS_Vector(1, 2));
    // The start lies on the corner of the window and moves; the end at x = 20 is outside and
    // stays.
    EXPECT_EQ(a.getStartpoint(), RS_Vector(1, 2));
    EXPECT_EQ(a.getEndpoint(), RS_Vector(20, 0));
    RS_Line b(RS_Vector(0, 0), RS_Vector(10, 10));
    b.stretch(RS_Vector(0, 0), RS_Vector(10, 10), RS_Vector(1, 0));
    // Both ends are in the window, so stretching amounts to moving the whole line.
    EXPECT_EQ(b.getStartpoint(), RS_Vector(1, 0));
    EXPECT_EQ(b.getEndpoint(), RS_Vector(11, 10));
    EXPECT_EQ(b.getMax(), RS_Vector(11, 10));

    RS_Line c(RS_Vector(0, 0), RS_Vector(5, 5));
    c.moveRef(RS_Vector(5.00005, 5), RS_Vector(1, 1), 1e-4);
    // The grabbed position is 0.00005 from the end, within 1e-4. The offset is added to the end
    // itself, so the result is (6, 6) without the grab error.
    EXPECT_EQ(c.getEndpoint(), RS_Vector(6, 6));
    EXPECT_EQ(c.getStartpoint(), RS_Vector(0, 0));
    // Both ends within the tolerance: both move.
    RS_Line dot(RS_Vector(1, 1), RS_Vector(1, 1));
    dot.moveRef(RS_Vector(1, 1), RS_Vector(2, 0), 0.1);
    EXPECT_EQ(dot.getStartpoint(), RS_Vector(3, 1));
    EXPECT_EQ(dot.getEndpoint(), RS_Vector(3, 1));
    // Grips of an unselected line stay put.
    c.moveSelectedRef(RS_Vector(0, 0), RS_Vector(1, 0));
    EXPECT_EQ(c.getStartpoint(), RS_Vector(0, 0));
    c.setSelected(true);
    c.moveSelectedRef(RS_Vector(0, 0), RS_Vector(1, 0));
    EXPECT_EQ(c.getStartpoint(), RS_Vector(1, 0));
    c.trimStartpoint(RS_Vector(2, 2));
    EXPECT_EQ(c.getStartpoint(), RS_Vector(2, 2));
}

TEST(Line, QuadraticIsTheImplicitLine)
{
    // The coefficients are those of x, y and the constant. The x axis gives 0, 1, 0, that is y =
    // 0.
    const LC_Quadratic q = RS_Line(RS_Vector(0, 0), RS_Vector(1, 0)).getQuadratic();
    EXPECT_TRUE(q.isValid());
    EXPECT_FALSE(q.isQuadratic());
    const std::vector<double> coef = q.getCoefficients();
    ASSERT_EQ(coef.size(), 3u);
    EXPECT_DOUBLE_EQ(coef[0], 0.0);
    EXPECT_DOUBLE_EQ(coef[1], 1.0);
    EXPECT_DOUBLE_EQ(coef[2], 0.0);
    const std::vector<double> slanted = RS_Line(RS_Vector(1, 2), RS_Vector(3, 6)).getQuadratic().getCoefficients();
    // −4x + 2y + 0 = 0 passes through both points.
    EXPECT_DOUBLE_EQ(slanted[0] * 1 + slanted[1] * 2 + slanted[2], 0.0);
    EXPECT_DOUBLE_EQ(slanted[0] * 3 + slanted[1] * 6 + slanted[2], 0.0);
}

TEST(Line, PaintsByLineTypeAndConsumesThePatternOffset)
{
    StubGraphicView view(100, 100);
    view.setFactor(2.0);
    RecordingPainter painter;
    painter.setPaint(QPen(QColor(255, 0, 0)));

    RS_Line general(RS_Vector(0, 0), RS_Vector(30, 40));
    double offset = 0.0;
    general.draw(&painter, &view, offset);
    ASSERT_EQ(painter.calls.size(), 1u);
    EXPECT_EQ(painter.calls[0].name, "line");
    // The view doubles lengths and turns y over in its height of 100: (0, 0) becomes (0, 100), and
    // (30, 40) becomes (60, 100 - 80).
    EXPECT_EQ(painter.calls[0].points[0], RS_Vector(0, 100));
    EXPECT_EQ(painter.calls[0].points[1], RS_Vector(60, 20));
    // The offset falls by the length on the screen, sqrt(60² + 80²) = 100, not by the 50 units in
    // the drawing. This lets a pattern continue across successive entities.
    EXPECT_DOUBLE_EQ(offset, -100.0);

    RS_Line control(nullptr, RS_LineData(RS_Vector(0, 0), RS_Vector(10, 0), ControlLine));
    control.draw(&painter, &view, offset);
    EXPECT_EQ(painter.calls.back().name, "controlLine");

    RS_Line other(nullptr, RS_LineData(RS_Vector(0, 0), RS_Vector(10, 0), static_cast<RS_LineType>(2)));
    other.draw(&painter, &view, offset);
    EXPECT_EQ(painter.calls.size(), 2u);
    // A line type that is neither of the two paints nothing, but its length still counts: two
    // lines of 10 units at factor 2 take the offset from -100 to -140.
    EXPECT_DOUBLE_EQ(offset, -140.0);

    // Without a painter or a view the call returns with no effect. The later check of the offset
    // also shows that nothing was consumed.
    general.draw(nullptr, &view, offset);
    general.draw(&painter, nullptr, offset);
    EXPECT_EQ(painter.calls.size(), 2u);

    QPainterPath path;
    general.createDrawPath(path, &view, offset);
    // The path holds a move to the start and a line to the end, in screen coordinates. Building it
    // leaves the pattern offset alone.
    ASSERT_EQ(path.elementCount(), 2);
    EXPECT_EQ(path.elementAt(1).x, 60.0);
    EXPECT_EQ(path.elementAt(1).y, 20.0);
    EXPECT_DOUBLE_EQ(offset, -140.0);
}

TEST(Line, VisibilityInTheViewAndTheTemporaryLineService)
{
    StubGraphicView view(100, 100); // shows (0,0)-(100,100)
    RS_Line inside(RS_Vector(10, 10), RS_Vector(20, 20));
    RS_Line outside(RS_Vector(200, 200), RS_Vector(300, 300));
    EXPECT_TRUE(inside.isVisibleInWindow(&view));
    EXPECT_FALSE(outside.isVisibleInWindow(&view));
    // The start-up registration provides the temporary lines that the base measures with.
    RS_Information::registerServices();
    std::unique_ptr<RS_Entity> temp = RS_EntityServices::createLine(RS_Vector(0, 0), RS_Vector(1, 2));
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->rtti(), RS2::EntityLine);
    EXPECT_EQ(temp->getEndpoint(), RS_Vector(1, 2));
    std::unique_ptr<RS_Entity> ray = RS_EntityServices::createConstructionLine(RS_Vector(0, 0), RS_Vector(1, 2));
    ASSERT_NE(ray, nullptr);
    EXPECT_EQ(ray->rtti(), RS2::EntityConstructionLine);
}

TEST(Line, PictureOfSelectedEditableAndControlLines)
{
    QImage image(200, 120, QImage::Format_ARGB32);
    // A new image has undefined contents, so it needs a background before anything is compared.
    image.fill(Qt::white);
    StubGraphicView view(200, 120);
    // At factor 10 with an offset of 10, the drawing of 17 by 9 units spans 170 by 90 pixels and
    // stays inside the image with a margin.
    view.setFactor(10.0);
    view.setOffset(10, 10);
    RS_EntityContainer drawing(nullptr, true);
    drawing.addEntity(new RS_Line(&drawing, RS_Vector(0, 0), RS_Vector(17, 9)));
    auto* selected = new RS_Line(&drawing, RS_Vector(0, 9), RS_Vector(17, 0));
    selected->setSelected(true);
    selected->setEditable(true);
    drawing.addEntity(selected);
    drawing.addEntity(new RS_Line(&drawing, RS_LineData(RS_Vector(0, 4.5), RS_Vector(17, 4.5), ControlLine)));
    {
        // The block ends the painter before the image is saved and its pixels are read.
        ImagePainter painter(image);
        view.drawEntity(&painter, &drawing);
        // Three lines have six ends, but just the two of the selected, editable line get a handle.
        EXPECT_EQ(painter.countOf("generalPoint"), 2);
    }
    // Saving does not create missing folders, so the output folder has to exist first.
    QDir().mkpath(TK_TEST_OUTPUT_DIR);
    EXPECT_TRUE(image.save(QString(TK_TEST_OUTPUT_DIR) + "/lines.png"));
    // Black plain line, light-blue selected line, grey control line.
    auto colourNear = [&](const RS_Vector& drawingPoint, const QColor& wanted) {
        const RS_Vector p = view.toGui(drawingPoint);
        // The conversion to whole pixels can land one beside the line, so the neighbours are
        // searched as well.
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (image.pixelColor(static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy) == wanted) {
                    return true;
                }
            }
        }
        return false;
    };
    // Each probe lies on one line away from the common crossing at (8.5, 4.5). A quarter of the
    // way along, at x = 4.25, the falling line is at 6.75 and the rising one at 2.25.
    EXPECT_TRUE(colourNear(RS_Vector(4.25, 6.75), QColor(0, 209, 255)));
    EXPECT_TRUE(colourNear(RS_Vector(4.25, 2.25), QColor(0, 0, 0)));
    EXPECT_TRUE(colourNear(RS_Vector(3, 4.5), QColor(178, 178, 178)));
}
