// Intersections with tangency, trimmability, quadrilateral corners and the point-in-contour test.
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "ellipse_test_data.h"
#include "rs_arc.h"
#include "rs_circle.h"
#include "rs_constants.h"
#include "rs_ellipse.h"
#include "rs_entitycontainer.h"
#include "rs_entityservices.h"
#include "rs_information.h"
#include "rs_line.h"
#include "rs_polyline.h"

namespace {

// Compares each coordinate on its own within tol, not the distance between the points. The ASSERT
// on the index leaves only this helper when it fails, so the calling test carries on; callers
// therefore assert the number of solutions themselves before they rely on an order of points.
void expectPoint(const RS_VectorSolutions& s, int i, double x, double y, double tol = 1e-7)
{
    ASSERT_LT(i, s.getNumber());
    EXPECT_NEAR(s.get(i).x, x, tol) << "point " << i;
    EXPECT_NEAR(s.get(i).y, y, tol) << "point " << i;
}

// A closed polygon of lines in a plain container.
std::unique_ptr<RS_EntityContainer> polygon(const std::vector<RS_Vector>& pts)
{
    auto c = std::make_unique<RS_EntityContainer>(nullptr, true);
    for (std::size_t i = 0; i < pts.size(); ++i) {
        // The modulo closes the ring: with four points, i = 3 gives (3 + 1) % 4 = 0, so the last
        // line runs from pts[3] back to pts[0]. An empty list never enters the loop, so there is
        // no modulo by zero. Each line names the container as its parent.
        c->addEntity(new RS_Line(c.get(), pts[i], pts[(i + 1) % pts.size()]));
    }
    return c;
}

} // namespace

TEST(RS_Information, LinesMeetOnSegmentsOrOnTheirInfiniteLines)
{
    // The diagonals y = x and y = 10 - x meet where x = 10 - x, at (5, 5), in the middle of both
    // segments.
    RS_Line a(RS_Vector(0, 0), RS_Vector(10, 10));
    RS_Line b(RS_Vector(0, 10), RS_Vector(10, 0));
    RS_VectorSolutions s = RS_Information::getIntersection(&a, &b, true);
    ASSERT_EQ(s.getNumber(), 1);
    expectPoint(s, 0, 5, 5);
    EXPECT_FALSE(s.isTangent());

    // These lie on the same two infinite lines but end at x = 1, well short of (5, 5). With the
    // on-entity flag set the crossing is dropped; without it the same point comes back.
    RS_Line c(RS_Vector(0, 0), RS_Vector(1, 1));
    RS_Line d(RS_Vector(0, 10), RS_Vector(1, 9));
    EXPECT_EQ(RS_Information::getIntersection(&c, &d, true).getNumber(), 0);
    s = RS_Information::getIntersection(&c, &d, false);
    ASSERT_EQ(s.getNumber(), 1);
    expectPoint(s, 0, 5, 5);

    // Parallel lines and the dedicated line/line operation.
    RS_Line e(RS_Vector(0, 1), RS_Vector(10, 11));
    // Line e is y = x + 1, parallel to a, so there is no point to report. The dedicated operation
    // takes no on-entity flag and works on infinite lines, which is why c and d meet at (5, 5)
    // again just below. A null line gives an empty result.
    EXPECT_EQ(RS_Information::getIntersectionLineLine(&a, &e).getNumber(), 0);
    s = RS_Information::getIntersectionLineLine(&c, &d);
    ASSERT_EQ(s.getNumber(), 1);
    expectPoint(s, 0, 5, 5);
    EXPECT_EQ(RS_Information::getIntersectionLineLine(nullptr, &d).getNumber(), 0);
}

TEST(RS_Information, CirclesTouchOrCrossRightOfTheCentreLineFirst)
{
    // The centres are 8 apart and the radii add up to 5 + 3 = 8, so the circles touch from outside
    // in the single point (5, 0). That point must come back once and be marked as tangent, not as
    // two equal solutions.
    RS_Circle c1(nullptr, RS_CircleData(RS_Vector(0, 0), 5));
    RS_Circle touching(nullptr, RS_CircleData(RS_Vector(8, 0), 3));
    RS_VectorSolutions s = RS_Information::getIntersection(&c1, &touching, true);
    ASSERT_EQ(s.getNumber(), 1);
    EXPECT_TRUE(s.isTangent());
    expectPoint(s, 0, 5, 0);

    // With two radii of 5 and centres 8 apart, the common chord stands at x = 8 / 2 = 4, and y =
    // ±sqrt(25 - 16) = ±3. The order of the two points is part of what is checked: callers can
    // rely on the point right of the direction coming first.
    RS_Circle crossing(nullptr, RS_CircleData(RS_Vector(8, 0), 5));
    s = RS_Information::getIntersection(&c1, &crossing, true);
    ASSERT_EQ(s.getNumber(), 2);
    EXPECT_FALSE(s.isTangent());
    expectPoint(s, 0, 4, -3); // right of the direction c1 → c2
    expectPoint(s, 1, 4, 3);

    // Three ways to get an empty result: a shared centre with different radii, a distance of 20
    // that exceeds 5 + 2, and a partner that is a line and so has no place in an arc/arc
    // operation.
    RS_Circle concentric(nullptr, RS_CircleData(RS_Vector(0, 0), 2));
    EXPECT_EQ(RS_Information::getIntersectionArcArc(&c1, &concentric).getNumber(), 0);
    RS_Circle apart(nullptr, RS_CircleData(RS_Vector(20, 0), 2));
    EXPECT_EQ(RS_Information::getIntersectionArcArc(&c1, &apart).getNumber(), 0);
    RS_Line line(RS_Vector(0, 0), RS_Vector(1, 0));
    EXPECT_EQ(RS_Information::getIntersectionArcArc(&c1, &line).getNumber(), 0);

    // Arcs meet as full circles; the on-entity filter keeps the points on both arcs.
    RS_Arc upper(nullptr, RS_ArcData(RS_Vector(0, 0), 5, 0.0, RS_Const::Pi, false));
    // This arc is the left half of the circle about (8, 0), from 90 to 270 degrees, so it holds
    // both full-circle points (4, 3) and (4, -3). The upper arc holds just (4, 3). The dedicated
    // operation therefore reports two points and the filtered general one reports one.
    RS_Arc other(nullptr, RS_ArcData(RS_Vector(8, 0), 5, RS_Const::HalfPi, 3 * RS_Const::Pi / 2, false));
    EXPECT_EQ(RS_Information::getIntersectionArcArc(&upper, &other).getNumber(), 2);
    s = RS_Information::getIntersection(&upper, &other, true);
    ASSERT_EQ(s.getNumber(), 1);
    expectPoint(s, 0, 4, 3);
}

TEST(RS_Information, LineTouchingCircleIsTangent)
{
    RS_Circle circle(nullptr, RS_CircleData(RS_Vector(0, 0), 5));
    RS_Line touch(RS_Vector(-10, 5), RS_Vector(10, 5));
    RS_VectorSolutions s = RS_Information::getIntersection(&touch, &circle, true);
    // At a touch the two roots fall together, and a tiny rounding error in a double root shifts it
    // by about the square root of that error. Hence the looser tolerance of 1e-4, and a check for
    // at least one point instead of exactly one.
    ASSERT_GE(s.getNumber(), 1);
    EXPECT_TRUE(s.isTangent());
    expectPoint(s, 0, 0, 5, 1e-4);

    // At y = 3 the line cuts the circle at x = ±sqrt(25 - 9) = ±4, two separate points, so the
    // tangent mark must be off.
    RS_Line through(RS_Vector(-10, 3), RS_Vector(10, 3));
    s = RS_Information::getIntersection(&through, &circle, true);
    ASSERT_EQ(s.getNumber(), 2);
    EXPECT_FALSE(s.isTangent());
}

TEST(RS_Information, LineAndArcThroughTheDedicatedAndGeneralOperations)
{
    RS_Arc quarter(nullptr, RS_ArcData(RS_Vector(0, 0), 5, 0.0, RS_Const::HalfPi, false));
    RS_Line line(RS_Vector(-10, 3), RS_Vector(10, 3));
    // The dedicated operation takes the arc as a full circle: (-4, 3) is returned although the
    // quarter only spans 0 to 90 degrees. For this line, which runs left to right, the point
    // further along it comes first.
    RS_VectorSolutions s = RS_Information::getIntersectionLineArc(&line, &quarter);
    ASSERT_EQ(s.getNumber(), 2);
    expectPoint(s, 0, 4, 3);
    expectPoint(s, 1, -4, 3);
    // The line y = 5 touches the circle at (0, 5), which is also the end of the quarter arc. Here
    // exactly one point is expected, at the default tolerance. The line y = 9 below passes outside
    // radius 5 and yields nothing.
    RS_Line touch(RS_Vector(-10, 5), RS_Vector(10, 5));
    s = RS_Information::getIntersectionLineArc(&touch, &quarter);
    ASSERT_EQ(s.getNumber(), 1);
    EXPECT_TRUE(s.isTangent());
    expectPoint(s, 0, 0, 5);
    RS_Line far(RS_Vector(-10, 9), RS_Vector(10, 9));
    EXPECT_EQ(RS_Information::getIntersectionLineArc(&far, &quarter).getNumber(), 0);

    // The general operation serves arcs against lines: only the point on the arc survives the filter.
    s = RS_Information::getIntersection(&line, &quarter, true);
    ASSERT_EQ(s.getNumber(), 1);
    expectPoint(s, 0, 4, 3);
    // Without the filter the general operation gives both full-circle points, just as the
    // dedicated one does.
    EXPECT_EQ(RS_Information::getIntersection(&line, &quarter, false).getNumber(), 2);
}

TEST(RS_Information, EllipsesMeetLinesCirclesArcsAndEachOther)
{
    // x²/4 + y² = 1 against x² + y² = 2.25: x² = 5/3, y² = 7/12.
    const double x = std::sqrt(5.0 / 3.0);
    // Subtracting the ellipse from the circle leaves 3/4 x² = 1.25, so x² = 5/3, and then y² =
    // 2.25 - 5/3 = 7/12.
    const double y = std::sqrt(7.0 / 12.0);
    // The major axis vector (2, 0) and the ratio 0.5 give half-axes of 2 and 1. The circle's
    // radius of 1.5 lies between them, which is what makes four crossings, one in each quadrant.
    RS_Ellipse ellipse(nullptr, ellipseData(RS_Vector(0, 0), RS_Vector(2, 0), 0.5));
    RS_Circle circle(nullptr, RS_CircleData(RS_Vector(0, 0), 1.5));
    RS_VectorSolutions s = RS_Information::getIntersectionCircleEllipse(&circle, &ellipse);
    ASSERT_EQ(s.getNumber(), 4);
    // The points differ only in their signs, so comparing absolute values leaves the order of the
    // four solutions open.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(std::fabs(s.get(i).x), x, 1e-7);
        EXPECT_NEAR(std::fabs(s.get(i).y), y, 1e-7);
    }
    EXPECT_EQ(RS_Information::getIntersection(&circle, &ellipse, true).getNumber(), 4);

    RS_Arc upperArc(nullptr, RS_ArcData(RS_Vector(0, 0), 1.5, 0.0, RS_Const::Pi, false));
    // As with lines, the dedicated operation ignores the ends of the arc and reports four points.
    // The filter then drops the two with negative y, which are not on the upper half.
    EXPECT_EQ(RS_Information::getIntersectionArcEllipse(&upperArc, &ellipse).getNumber(), 4);
    EXPECT_EQ(RS_Information::getIntersection(&upperArc, &ellipse, true).getNumber(), 2);

    // A rotated, moved ellipse against a line: every point lies on both.
    RS_Ellipse turned(nullptr, ellipseData(RS_Vector(3, 1), RS_Vector::polar(4, 0.7), 0.4));
    RS_Line line(RS_Vector(-5, -2), RS_Vector(9, 4));
    s = RS_Information::getIntersectionEllipseLine(&line, &turned);
    ASSERT_EQ(s.getNumber(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(turned.isPointOnEntity(s.get(i), 1e-6));
        EXPECT_LT(line.getDistanceToPoint(s.get(i)), 1e-6);
    }
    // The ellipse has its centre at y = 1 and a longest half-axis of 4, so it cannot rise above y
    // = 5 and a line at y = 20 misses it.
    RS_Line missing(RS_Vector(-5, 20), RS_Vector(9, 20));
    EXPECT_EQ(RS_Information::getIntersectionEllipseLine(&missing, &turned).getNumber(), 0);

    // Two crossing ellipses, one rotated.
    RS_Ellipse across(nullptr, ellipseData(RS_Vector(0.5, 0.2), RS_Vector::polar(1.8, 1.2), 0.5));
    // These points have no simple closed form, so the test asks for the count and then checks that
    // each point lies on both ellipses.
    s = RS_Information::getIntersectionEllipseEllipse(&ellipse, &across);
    ASSERT_EQ(s.getNumber(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(ellipse.isPointOnEntity(s.get(i), 1e-6));
        EXPECT_TRUE(across.isPointOnEntity(s.get(i), 1e-6));
    }
    // The same ellipse twice has no intersection points.
    RS_Ellipse same(nullptr, ellipse.getData());
    // Coinciding curves share infinitely many points; the result for that case is an empty list,
    // not a sample of them.
    EXPECT_EQ(RS_Information::getIntersectionEllipseEllipse(&ellipse, &same).getNumber(), 0);
    // A ratio above 1 is the same shape with the axes swapped: this one is the first ellipse again.
    RS_Ellipse swapped(nullptr, ellipseData(RS_Vector(0, 0), RS_Vector(0, 1), 2.0));
    s = RS_Information::getIntersectionCircleEllipse(&circle, &swapped);
    ASSERT_EQ(s.getNumber(), 4);
    EXPECT_NEAR(std::fabs(s.get(0).x), x, 1e-7);
    EXPECT_NEAR(std::fabs(s.get(0).y), y, 1e-7);
    // A flat ellipse is a segment along its major axis.
    RS_Ellipse flat(nullptr, ellipseData(RS_Vector(0, 0), RS_Vector(0, 3), 0.0));
    s = RS_Information::getIntersectionEllipseEllipse(&flat, &ellipse);
    ASSERT_EQ(s.getNumber(), 2);
    EXPECT_NEAR(std::fabs(s.get(0).y), 1.0, 1e-9);
    EXPECT_NEAR(s.get(0).x, 0.0, 1e-9);
}

TEST(RS_Information, NoIntersectionWithItselfTextOrNothing)
{
    RS_Line a(RS_Vector(0, 0), RS_Vector(10, 10));
    // An entity paired with itself, or with null, gives no points even when the infinite lines are
    // asked for.
    EXPECT_EQ(RS_Information::getIntersection(&a, &a, false).getNumber(), 0);
    EXPECT_EQ(RS_Information::getIntersection(&a, nullptr, false).getNumber(), 0);
    std::unique_ptr<RS_Entity> copy(a.clone());
    RS_Line b(RS_Vector(0, 10), RS_Vector(10, 0));
    EXPECT_EQ(RS_Information::getIntersection(copy.get(), &b, true).getNumber(), 1);
    EXPECT_TRUE(RS_Information::isDimension(RS2::EntityDimLinear));
    EXPECT_FALSE(RS_Information::isDimension(RS2::EntityText));
    // The entity base reaches the general operation through its service seam.
    RS_Information::registerServices();
    EXPECT_TRUE(RS_EntityServices::hasIntersection());
    EXPECT_EQ(RS_EntityServices::getIntersection(&a, &b, true).getNumber(), 1);
}

TEST(RS_Information, TrimmabilityFollowsParents)
{
    RS_EntityContainer drawing(nullptr, true);
    auto* free1 = new RS_Line(&drawing, RS_Vector(0, 0), RS_Vector(1, 0));
    auto* free2 = new RS_Line(&drawing, RS_Vector(0, 1), RS_Vector(1, 1));
    drawing.addEntity(free1);
    drawing.addEntity(free2);
    // Entities directly in a plain container are trimmable, alone and against each other.
    EXPECT_TRUE(RS_Information::isTrimmable(free1));
    EXPECT_TRUE(RS_Information::isTrimmable(free1, free2));

    auto* square = new RS_Polyline(&drawing);
    for (const RS_Vector& v : {RS_Vector(0, 0), RS_Vector(4, 0), RS_Vector(4, 4), RS_Vector(0, 4)}) {
        square->addVertex(v);
    }
    square->setClosed(true);
    square->endPolyline();
    drawing.addEntity(square);
    // Four vertices give three segments, and closing the polyline adds a fourth from (0, 4) back
    // to (0, 0). The indices used below rely on this count, so it is asserted first.
    ASSERT_EQ(square->count(), 4u);
    RS_Entity* s0 = square->entityAt(0);
    RS_Entity* s1 = square->entityAt(1);
    RS_Entity* s2 = square->entityAt(2);
    RS_Entity* s3 = square->entityAt(3);
    EXPECT_TRUE(RS_Information::isTrimmable(s0));
    EXPECT_TRUE(RS_Information::isTrimmable(s0, s1));
    // Within a polyline only neighbouring segments may be trimmed against each other. The first
    // and third are the parallel bottom and top sides; a trim between them would have no shared
    // corner to work on.
    EXPECT_FALSE(RS_Information::isTrimmable(s0, s2));
    EXPECT_TRUE(RS_Information::isTrimmable(s0, s3)); // first and last of a closed polyline
    EXPECT_FALSE(RS_Information::isTrimmable(s0, free1));

    auto* other = new RS_Polyline(&drawing);
    other->addVertex(RS_Vector(10, 0));
    other->addVertex(RS_Vector(12, 0));
    drawing.addEntity(other);
    // Segments of two different polylines are refused, just like a segment paired with a free line
    // above.
    EXPECT_FALSE(RS_Information::isTrimmable(s1, other->entityAt(0)));

    RS_Line loose1(RS_Vector(0, 0), RS_Vector(1, 0));
    RS_Line loose2(RS_Vector(0, 0), RS_Vector(0, 1));
    // Entities without a parent are a case of their own: one alone is not trimmable, two together
    // are, and one paired with an entity that has a parent is not. Null gives false.
    EXPECT_FALSE(RS_Information::isTrimmable(&loose1));
    EXPECT_TRUE(RS_Information::isTrimmable(&loose1, &loose2));
    EXPECT_FALSE(RS_Information::isTrimmable(&loose1, free1));
    EXPECT_FALSE(RS_Information::isTrimmable(nullptr, free1));
}

TEST(RS_Information, QuadrilateralCornersSortedByAngle)
{
    struct Case {
        const char* name;
        std::vector<std::pair<RS_Vector, RS_Vector>> lines;
        std::vector<RS_Vector> corners; // by ascending angle about their centre
    };
    // The sides come in different orders: the first two cases list opposite sides as pairs, the
    // last goes around the outline. The trapezoid's slanted sides also meet when extended, at (5,
    // 20/3), and that point must not be taken for a corner. Angles run from 0 to 360 degrees:
    // about the parallelogram's centre (6, 2) the corners lie at about 18, 153, 198 and 333
    // degrees.
    const std::vector<Case> cases = {
        {"parallelogram",
         {{RS_Vector(0, 0), RS_Vector(10, 0)},
          {RS_Vector(2, 4), RS_Vector(12, 4)},
          {RS_Vector(0, 0), RS_Vector(2, 4)},
          {RS_Vector(10, 0), RS_Vector(12, 4)}},
         {RS_Vector(12, 4), RS_Vector(2, 4), RS_Vector(0, 0), RS_Vector(10, 0)}},
        {"trapezoid",
         {{RS_Vector(0, 0), RS_Vector(10, 0)},
          {RS_Vector(3, 4), RS_Vector(7, 4)},
          {RS_Vector(0, 0), RS_Vector(3, 4)},
          {RS_Vector(10, 0), RS_Vector(7, 4)}},
         {RS_Vector(7, 4), RS_Vector(3, 4), RS_Vector(0, 0), RS_Vector(10, 0)}},
        {"general",
         {{RS_Vector(0, 0), RS_Vector(10, 1)},
          {RS_Vector(10, 1), RS_Vector(8, 7)},
          {RS_Vector(8, 7), RS_Vector(1, 5)},
          {RS_Vector(1, 5), RS_Vector(0, 0)}},
         {RS_Vector(8, 7), RS_Vector(1, 5), RS_Vector(0, 0), RS_Vector(10, 1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RS_EntityContainer box(nullptr, true);
        for (const auto& l : c.lines) {
            box.addEntity(new RS_Line(&box, l.first, l.second));
        }
        const RS_VectorSolutions s = RS_Information::createQuadrilateral(box);
        ASSERT_EQ(s.getNumber(), 4);
        for (int i = 0; i < 4; ++i) {
            expectPoint(s, i, c.corners[i].x, c.corners[i].y);
        }
    }
    // Three lines do not make a quadrilateral, and the result is empty rather than partly filled.
    RS_EntityContainer three(nullptr, true);
    three.addEntity(new RS_Line(&three, RS_Vector(0, 0), RS_Vector(1, 0)));
    three.addEntity(new RS_Line(&three, RS_Vector(1, 0), RS_Vector(0, 1)));
    three.addEntity(new RS_Line(&three, RS_Vector(0, 1), RS_Vector(0, 0)));
    EXPECT_EQ(RS_Information::createQuadrilateral(three).getNumber(), 0);
}

TEST(RS_Information, PointInsideContour)
{
    auto square = polygon({RS_Vector(0, 0), RS_Vector(10, 0), RS_Vector(10, 10), RS_Vector(0, 10)});
    struct Case {
        RS_Vector p;
        bool inside;
        bool onContour;
    };
    const std::vector<Case> cases = {
        {RS_Vector(5, 5), true, false},   {RS_Vector(1, 9), true, false},
        {RS_Vector(15, 5), false, false},                                  // outside the box
        {RS_Vector(-1, 5), false, false}, {RS_Vector(10, 5), false, true}, // on the right edge: not counted
        {RS_Vector(5, 0), true, true}, // on the bottom edge: the ray still crosses the right edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.p.x << "," << c.p.y);
        // Starts as the opposite of the expected answer, so the check below can pass only if the
        // call really writes the flag.
        bool on = !c.onContour;
        EXPECT_EQ(RS_Information::isPointInsideContour(c.p, square.get(), &on), c.inside);
        // For points left or right of the square the flag is not checked; there only the returned
        // answer counts.
        if (c.p.x >= 0 && c.p.x <= 10) {
            EXPECT_EQ(on, c.onContour);
        }
    }
    // A null contour counts as containing nothing. The on-contour pointer is optional and left out
    // from here on.
    EXPECT_FALSE(RS_Information::isPointInsideContour(RS_Vector(5, 5), nullptr));

    // A ray through a vertex: the diamond's right corner lies on the first ray from (0, 0).
    auto diamond = polygon({RS_Vector(5, 0), RS_Vector(0, 5), RS_Vector(-5, 0), RS_Vector(0, -5)});
    EXPECT_TRUE(RS_Information::isPointInsideContour(RS_Vector(0, 0), diamond.get()));
    // The diamond is |x| + |y| = 5. The point (4, 4) sums to 8 and lies outside, yet within the
    // bounding box from -5 to 5, so the box alone cannot settle it.
    EXPECT_FALSE(RS_Information::isPointInsideContour(RS_Vector(4, 4), diamond.get()));

    // Circles and arcs bound contours as well.
    RS_EntityContainer ring(nullptr, true);
    ring.addEntity(new RS_Circle(&ring, RS_CircleData(RS_Vector(0, 0), 5)));
    EXPECT_TRUE(RS_Information::isPointInsideContour(RS_Vector(1, 1), &ring));
    // Also inside the bounding box but outside the shape: the distance from the centre is about
    // 6.36, against a radius of 5.
    EXPECT_FALSE(RS_Information::isPointInsideContour(RS_Vector(4.5, 4.5), &ring));

    RS_EntityContainer halfDisc(nullptr, true);
    halfDisc.addEntity(new RS_Arc(&halfDisc, RS_ArcData(RS_Vector(0, 0), 5, 0.0, RS_Const::Pi, false)));
    // The diameter closes the arc, which runs from (5, 0) over the top to (-5, 0). The point (1,
    // 2) is about 2.24 from the centre and inside; (4, 4) is about 5.66 away and outside, though
    // still within the box.
    halfDisc.addEntity(new RS_Line(&halfDisc, RS_Vector(-5, 0), RS_Vector(5, 0)));
    EXPECT_TRUE(RS_Information::isPointInsideContour(RS_Vector(1, 2), &halfDisc));
    EXPECT_FALSE(RS_Information::isPointInsideContour(RS_Vector(4, 4), &halfDisc));
}
