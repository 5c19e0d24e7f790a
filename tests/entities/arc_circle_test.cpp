// Arc and circle entities: bulges, angle bookkeeping, nearest points, tangents, offsets and transforms.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <QPainterPath>

#include "arc_test_support.h"
#include "curves_fakes.h"
#include "lc_clipperpaths.h"
#include "lc_quadratic.h"
#include "rs_arc.h"
#include "rs_circle.h"
#include "rs_constants.h"
#include "rs_math.h"
#include "rs_matrix.h"
#include "rs_polyline.h"

namespace {
// The counterclockwise quarter of the unit circle, from (1, 0) to (0, 1), with no parent. It is
// returned by value, so a test can move, scale or reverse its copy without changing what the next
// call gives.
RS_Arc quarterArc() { return RS_Arc(nullptr, RS_ArcData(RS_Vector(0, 0), 1.0, 0.0, RS_Const::HalfPi, false)); }
} // namespace

TEST(Arc, AngleLengthAndBulge)
{
    struct Case {
        double a1, a2;
        bool reversed;
        // The bulge is the tangent of a quarter of the sweep, negative when the arc runs
        // clockwise. A quarter turn has sweep pi/2, so its bulge is tan(pi/8), about 0.414.
        double length, bulge;
    };
    const double q = std::tan(RS_Const::Pi / 8);
    // Angles alone do not fix the sweep; direction decides. From pi/2 to 0 is a quarter turn when
    // reversed but three quarters when not, and equal angles count as a full turn, not as an empty
    // arc.
    const std::vector<Case> cases{
        {0, RS_Const::HalfPi, false, RS_Const::HalfPi, q},
        {RS_Const::HalfPi, 0, true, RS_Const::HalfPi, -q},
        {1.0, 1.0, false, RS_Const::TwoPi, std::tan(RS_Const::HalfPi)},
        {RS_Const::HalfPi, 0, false, 1.5 * RS_Const::Pi, std::tan(3 * RS_Const::Pi / 8)},
        {0, RS_Const::TwoPi, false, RS_Const::TwoPi, std::tan(RS_Const::HalfPi)},
    };
    for (const Case& c : cases) {
        RS_Arc arc(nullptr, RS_ArcData(RS_Vector(0, 0), 1, c.a1, c.a2, c.reversed));
        EXPECT_NEAR(arc.getAngleLength(), c.length, 1e-12) << c.a1 << " " << c.a2;
        // For a full turn the formula gives tan(pi/2), which in doubles is a huge finite number
        // where the last bit of the angle changes everything. Such a value can only be checked for
        // being large.
        if (std::fabs(c.bulge) < 1e6) {
            EXPECT_NEAR(arc.getBulge(), c.bulge, 1e-12);
        } else {
            EXPECT_GT(arc.getBulge(), 1e6);
        }
    }
    EXPECT_TRUE(quarterArc().getData().isValid());
    // Validity is stricter than the angle bookkeeping above: ends a whole turn apart, an invalid
    // centre and a radius of 1e-11 are each rejected.
    EXPECT_FALSE(RS_ArcData(RS_Vector(0, 0), 1, 1, 1 + RS_Const::TwoPi, false).isValid());
    EXPECT_FALSE(RS_ArcData(RS_Vector(false), 1, 0, 1, false).isValid());
    EXPECT_FALSE(RS_ArcData(RS_Vector(0, 0), 1e-11, 0, 1, false).isValid());
    EXPECT_NEAR(quarterArc().getLength(), RS_Const::HalfPi, 1e-12);
}

TEST(Arc, CreateFromTwoPointsAndABulge)
{
    RS_Arc arc;
    EXPECT_FALSE(arc.getCenter().valid);
    // A bulge of 1 means a sweep of 4 * atan(1) = pi, so the chord of length 2 is the diameter:
    // radius 1, centre at its midpoint. Running counterclockwise from angle pi to angle 0 takes
    // the arc below the chord, through (1, -1).
    ASSERT_TRUE(arc.createFrom2PBulge(RS_Vector(0, 0), RS_Vector(2, 0), 1));
    expectNear(arc.getCenter(), RS_Vector(1, 0));
    EXPECT_NEAR(arc.getRadius(), 1.0, 1e-12);
    EXPECT_NEAR(arc.getAngle1(), RS_Const::Pi, 1e-12);
    EXPECT_NEAR(arc.getAngle2(), 0.0, 1e-12);
    EXPECT_FALSE(arc.isReversed());
    EXPECT_TRUE(arcfixture::passesThrough(arc, RS_Vector(1, -1)));
    EXPECT_FALSE(arcfixture::passesThrough(arc, RS_Vector(1, 1)));
    expectNear(arc.getMin(), RS_Vector(0, -1));
    expectNear(arc.getMax(), RS_Vector(2, 0));

    // The same object is refilled. Only the sign of the bulge differs, so centre and radius would
    // stay, but the arc now runs clockwise over the top of the chord and the box must reach y = 1.
    arc.createFrom2PBulge(RS_Vector(0, 0), RS_Vector(2, 0), -1);
    EXPECT_TRUE(arc.isReversed());
    EXPECT_TRUE(arcfixture::passesThrough(arc, RS_Vector(1, 1)));
    expectNear(arc.getMax(), RS_Vector(2, 1));

    // The radius is half the chord over the sine of half the sweep: (sqrt(2) / 2) / sin(pi/4) = 1,
    // which puts the centre at the origin.
    arc.createFrom2PBulge(RS_Vector(1, 0), RS_Vector(0, 1), std::tan(RS_Const::Pi / 8));
    expectNear(arc.getCenter(), RS_Vector(0, 0));
    EXPECT_NEAR(arc.getRadius(), 1.0, 1e-12);
    EXPECT_NEAR(arc.getAngle1(), 0.0, 1e-12);
    EXPECT_NEAR(arc.getAngle2(), RS_Const::HalfPi, 1e-12);

    // More than half a turn: the centre lies beyond the chord.
    arc.createFrom2PBulge(RS_Vector(1, 0), RS_Vector(0, 1), std::tan(3 * RS_Const::Pi / 8));
    // The sine of 3 * pi/4 equals that of pi/4, so the radius is still 1 and only the side of the
    // centre tells this arc from the previous one.
    expectNear(arc.getCenter(), RS_Vector(1, 1));
    EXPECT_NEAR(arc.getAngleLength(), 1.5 * RS_Const::Pi, 1e-9);
}

TEST(Arc, EndsDirectionsAndReferencePoints)
{
    RS_Arc arc = quarterArc();
    expectNear(arc.getStartpoint(), RS_Vector(1, 0));
    expectNear(arc.getEndpoint(), RS_Vector(0, 1));
    EXPECT_NEAR(arc.getDirection1(), RS_Const::HalfPi, 1e-12);
    // The second direction is not the heading of travel at the end, which would be pi here. It
    // points from the end back into the arc, so at (0, 1) it is 0.
    EXPECT_NEAR(arc.getDirection2(), 0.0, 1e-12);
    const RS_VectorSolutions refs = arc.getRefPoints();
    ASSERT_EQ(refs.size(), 3u);
    expectNear(refs[2], RS_Vector(0, 0));

    // Reverting swaps the ends as well as the flag, so the same quarter is covered and the two
    // directions change places.
    arc.revertDirection();
    EXPECT_TRUE(arc.isReversed());
    expectNear(arc.getStartpoint(), RS_Vector(0, 1));
    EXPECT_NEAR(arc.getAngleLength(), RS_Const::HalfPi, 1e-12);
    EXPECT_NEAR(arc.getDirection1(), 0.0, 1e-12);
    EXPECT_NEAR(arc.getDirection2(), RS_Const::HalfPi, 1e-12);
}

TEST(Arc, NearestPointsAndDistances)
{
    const RS_Arc arc = quarterArc();
    double d = 0;
    expectNear(arc.getNearestPointOnEntity(RS_Vector(2, 2), true, &d), RS_Vector(M_SQRT1_2, M_SQRT1_2));
    // The point (2, 2) is 2 * sqrt(2) from the centre, and the radius of 1 is taken off.
    EXPECT_NEAR(d, 2 * M_SQRT2 - 1, 1e-12);
    // Beyond the arc's range: the nearer end, unless the range does not matter.
    expectNear(arc.getNearestPointOnEntity(RS_Vector(0.5, -3), true, &d), RS_Vector(1, 0));
    expectNear(arc.getNearestPointOnEntity(RS_Vector(-2, 0), false, &d), RS_Vector(-1, 0));
    // From the centre there is no direction to project along, yet the arc still answers with a
    // point, (1, 0). A circle asked the same gives an invalid one.
    expectNear(arc.getNearestPointOnEntity(RS_Vector(0, 0), true, &d), RS_Vector(1, 0));
    RS_Entity* which = nullptr;
    // The distance pointer may be null, and the last argument receives the entity the point was
    // found on, here the arc itself.
    arc.getNearestPointOnEntity(RS_Vector(1, 1), true, nullptr, &which);
    EXPECT_EQ(which, &arc);

    expectNear(arc.getNearestEndpoint(RS_Vector(0.1, 2), &d), RS_Vector(0, 1));
    // The count is the number of inner division points: 1 halves the arc at pi/4, 2 cuts it into
    // thirds at pi/6 and pi/3.
    expectNear(arc.getNearestMiddle(RS_Vector(2, 2), &d, 1), RS_Vector(M_SQRT1_2, M_SQRT1_2));
    expectNear(arc.getNearestMiddle(RS_Vector(2, 0.1), &d, 2), RS_Vector::polar(1, RS_Const::Pi / 6));
    // Both angles zero is not a normal arc for division points.
    const RS_Arc empty(nullptr, RS_ArcData(RS_Vector(0, 0), 1, 0, 0, false));
    EXPECT_FALSE(empty.getNearestMiddle(RS_Vector(1, 1), &d, 1).valid);
    // An invalid point comes with a distance of 1e10, so it loses when a caller compares distances
    // to pick the nearest.
    EXPECT_DOUBLE_EQ(d, 1e10);

    // The distance is measured along the arc; with radius 1 it equals the angle. pi/4 is the
    // middle, so either end leads to the same point.
    expectNear(arc.getNearestDist(RS_Const::Pi / 4, RS_Vector(1, -1), &d), RS_Vector::polar(1, RS_Const::Pi / 4));
    // The flag picks the end to measure from: true gives pi/6 from the start, false gives pi/2 -
    // pi/6 = pi/3.
    expectNear(arc.getNearestDist(RS_Const::Pi / 6, true), RS_Vector::polar(1, RS_Const::Pi / 6));
    expectNear(arc.getNearestDist(RS_Const::Pi / 6, false), RS_Vector::polar(1, RS_Const::Pi / 3));
    // With a radius of zero a length cannot be turned into an angle, so no point is returned.
    const RS_Arc point(nullptr, RS_ArcData(RS_Vector(0, 0), 0, 0, 1, false));
    EXPECT_FALSE(point.getNearestDist(1, RS_Vector(1, 1), &d).valid);
    EXPECT_DOUBLE_EQ(d, 1e10);
}

TEST(Arc, MovingAnEndKeepsTheIncludedAngle)
{
    RS_Arc arc = quarterArc();
    // The start and the sweep are kept and the circle gives way: the chord grows to sqrt(5), so
    // the radius becomes sqrt(5) / 2 / sin(pi/4), about 1.58.
    arc.moveEndpoint(RS_Vector(0, 2));
    expectNear(arc.getEndpoint(), RS_Vector(0, 2));
    expectNear(arc.getStartpoint(), RS_Vector(1, 0));
    EXPECT_NEAR(arc.getAngleLength(), RS_Const::HalfPi, 1e-9);

    RS_Arc other = quarterArc();
    other.moveStartpoint(RS_Vector(3, 0));
    expectNear(other.getStartpoint(), RS_Vector(3, 0));
    EXPECT_NEAR(other.getAngleLength(), RS_Const::HalfPi, 1e-9);

    // A full turn has no ends to move.
    RS_Arc full(nullptr, RS_ArcData(RS_Vector(0, 0), 1, 0, 0, false));
    full.moveEndpoint(RS_Vector(5, 5));
    EXPECT_NEAR(full.getRadius(), 1.0, 1e-12);
}

TEST(Arc, OffsetsAndTransforms)
{
    RS_Arc arc = quarterArc();
    EXPECT_FALSE(arc.offset(RS_Vector(0.1, 0.1), 1.0)); // nothing left of the radius
    EXPECT_DOUBLE_EQ(arc.getRadius(), 1.0);
    // The side comes from the point and only the size of the distance counts: (3, 3) lies outside,
    // so -0.5 still enlarges the radius to 1.5.
    EXPECT_TRUE(arc.offset(RS_Vector(3, 3), -0.5));
    EXPECT_DOUBLE_EQ(arc.getRadius(), 1.5);
    expectNear(arc.getMax(), RS_Vector(1.5, 1.5));

    const RS_Arc unit = quarterArc();
    // The outer arc comes first with radius 1 + 2 = 3. The inner one would need radius -1 and is
    // left out, so the result can hold one entry instead of two.
    std::vector<RS_Entity*> two = unit.offsetTwoSides(2);
    ASSERT_EQ(two.size(), 1u);
    EXPECT_DOUBLE_EQ(two[0]->getRadius(), 3.0);
    EXPECT_EQ(two[0]->getParent(), nullptr);
    // The new arcs have no parent, so the caller owns them and must delete them.
    delete two[0];
    two = unit.offsetTwoSides(0.5);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_DOUBLE_EQ(two[1]->getRadius(), 0.5);
    for (RS_Entity* e : two) {
        delete e;
    }

    RS_Arc s = quarterArc();
    s.scale(RS_Vector(0, 0), RS_Vector(-1, 1)); // mirrored about its own vertical, then scaled
    expectNear(s.getStartpoint(), RS_Vector(-1, 0));
    expectNear(s.getEndpoint(), RS_Vector(0, 1));
    EXPECT_NEAR(s.getAngleLength(), RS_Const::HalfPi, 1e-12);
    RS_Arc t = quarterArc();
    // An arc cannot become an ellipse; with unequal factors the radius follows the x factor.
    t.scale(RS_Vector(0, 0), RS_Vector(2, 3));
    EXPECT_DOUBLE_EQ(t.getRadius(), 2.0);

    RS_Arc r = quarterArc();
    r.rotate(RS_Vector(1, 0), RS_Const::Pi);
    expectNear(r.getCenter(), RS_Vector(2, 0));
    expectNear(r.getStartpoint(), RS_Vector(1, 0));
    expectNear(r.getEndpoint(), RS_Vector(2, -1));

    RS_Arc m = quarterArc();
    // Mirroring in the line y = x swaps the coordinates and so the ends. The direction must flip
    // with them, or the arc would cover the other three quarters.
    m.mirror(RS_Vector(0, 0), RS_Vector(1, 1));
    EXPECT_TRUE(m.isReversed());
    expectNear(m.getStartpoint(), RS_Vector(0, 1));
    expectNear(m.getEndpoint(), RS_Vector(1, 0));
    EXPECT_TRUE(arcfixture::passesThrough(m, RS_Vector(M_SQRT1_2, M_SQRT1_2)));

    // A general matrix keeps the ends on their images; a move, turn or uniform scale is exact.
    RS_Arc x = quarterArc();
    RS_Matrix turnAndGrow;
    // The steps apply in the order written: (1, 0) turns to (0, 1), grows to (0, 2) and moves to
    // (5, 2). Another order would give another end.
    turnAndGrow.rotate(RS_Const::HalfPi).scale(2.0).move(RS_Vector(5, 0));
    x.transform(turnAndGrow);
    expectNear(x.getCenter(), RS_Vector(5, 0));
    EXPECT_NEAR(x.getRadius(), 2.0, 1e-12);
    expectNear(x.getStartpoint(), RS_Vector(5, 2));
    expectNear(x.getEndpoint(), RS_Vector(3, 0));
    RS_Arc y = quarterArc();
    y.transform(RS_Matrix(1, 0, 0, -1, 0, 0)); // reflection turns the direction round
    EXPECT_TRUE(y.isReversed());
    expectNear(y.getEndpoint(), RS_Vector(0, -1));

    RS_Arc w = quarterArc();
    w.stretch(RS_Vector(-0.5, 0.5), RS_Vector(0.5, 1.5), RS_Vector(0, 1)); // only the end is in the window
    expectNear(w.getEndpoint(), RS_Vector(0, 2));
    expectNear(w.getStartpoint(), RS_Vector(1, 0));
}

TEST(Arc, BordersFollowTheAxisCrossings)
{
    // Counterclockwise from 45 to 315 degrees the arc crosses the axes at 90, 180 and 270 but not
    // at 0. The right border therefore comes from the ends, 2 * cos(45°) = sqrt(2).
    RS_Arc arc(nullptr, RS_ArcData(RS_Vector(0, 0), 2, RS_Const::Pi / 4, 7 * RS_Const::Pi / 4, false));
    expectNear(arc.getMin(), RS_Vector(-2, -2));
    EXPECT_NEAR(arc.getMax().y, 2.0, 1e-12);
    EXPECT_NEAR(arc.getMax().x, M_SQRT2, 1e-12);
    arc.setReversed(true); // now the short way round through angle 0
    // The borders depend on the direction, so they are recalculated after the flag changes and
    // before they are read.
    arc.calculateBorders();
    EXPECT_NEAR(arc.getMax().x, 2.0, 1e-12);
    EXPECT_NEAR(arc.getMin().x, M_SQRT2, 1e-12);
}

TEST(Circle, QuadrantAndDivisionPoints)
{
    const RS_Circle c(nullptr, RS_CircleData(RS_Vector(1, 1), 2));
    expectNear(c.getMin(), RS_Vector(-1, -1));
    expectNear(c.getMax(), RS_Vector(3, 3));
    double d = 0;
    // A circle has no real ends; its quadrant points, here (3, 1), (1, 3), (-1, 1) and (1, -1),
    // serve as endpoints.
    expectNear(c.getNearestEndpoint(RS_Vector(1.5, 5), &d), RS_Vector(1, 3));
    EXPECT_NEAR(d, std::hypot(0.5, 2), 1e-12);
    expectNear(c.getNearestEndpoint(RS_Vector(5, 1.2), &d), RS_Vector(3, 1));
    expectNear(c.getNearestMiddle(RS_Vector(5, 1.2), &d, 1), RS_Vector(1, 1) + RS_Vector::polar(2, RS_Const::Pi / 4));
    expectNear(c.getNearestMiddle(RS_Vector(-5, 0.5), &d, 1),
               RS_Vector(1, 1) + RS_Vector::polar(2, 5 * RS_Const::Pi / 4));
    // Division points are counted per quadrant, so 2 gives steps of pi/6 without the quadrant
    // points themselves. Straight above the centre, pi/3 and 2 * pi/3 are equally near, and the
    // larger angle is expected.
    expectNear(c.getNearestMiddle(RS_Vector(1, 5), &d, 2), RS_Vector(1, 1) + RS_Vector::polar(2, RS_Const::TwoPi / 3));
    expectNear(c.getNearestCenter(RS_Vector(4, 5), &d), RS_Vector(1, 1));
    EXPECT_DOUBLE_EQ(d, 5.0);
    EXPECT_EQ(c.getRefPoints().size(), 5u);
    EXPECT_FALSE(c.getMiddlePoint().valid);

    // A value no distance can have, so that a write would show.
    d = -1;
    EXPECT_FALSE(c.getNearestPointOnEntity(RS_Vector(1, 1), true, &d).valid);
    EXPECT_DOUBLE_EQ(d, -1); // not written for a point on the centre
    expectNear(c.getNearestPointOnEntity(RS_Vector(1, 5), true, &d), RS_Vector(1, 3));
    // A circle has no end to measure from, so both overloads give an invalid point.
    EXPECT_FALSE(c.getNearestDist(1, RS_Vector(0, 0), &d).valid);
    EXPECT_DOUBLE_EQ(d, 1e10);
    EXPECT_FALSE(c.getNearestDist(1, true).valid);
    EXPECT_NEAR(c.getLength(), 4 * RS_Const::Pi, 1e-12);
}

TEST(Circle, DivisionPointsOfANonNumberAreNoPoint)
{
    // A radius or a coordinate that is not a number has no nearest division point (and no undefined cast of one).
    const double nan = std::nan("");
    // Comparisons with a NaN are false, so a plain test for a too small radius does not catch this
    // one.
    const RS_Circle bad(nullptr, RS_CircleData(RS_Vector(0, 0), nan));
    double d = 0;
    EXPECT_FALSE(bad.getNearestMiddle(RS_Vector(1, 1), &d, 3).valid);
    EXPECT_DOUBLE_EQ(d, 1e10);
    const RS_Circle c(nullptr, RS_CircleData(RS_Vector(0, 0), 2));
    EXPECT_FALSE(c.getNearestMiddle(RS_Vector(nan, 1), &d, 1).valid);
    EXPECT_FALSE(c.getNearestEndpoint(RS_Vector(1, nan), &d).valid);
}

TEST(Circle, TangentPoints)
{
    const RS_Circle unit(nullptr, RS_CircleData(RS_Vector(0, 0), 1));
    RS_VectorSolutions s = unit.getTangentPoint(RS_Vector(2, 0));
    ASSERT_EQ(s.size(), 2u);
    // The radius to a tangent point makes an angle with cosine r / d = 1/2, so the points lie at
    // plus and minus 60 degrees, the positive one first.
    expectNear(s[0], RS_Vector(0.5, std::sqrt(3) / 2));
    expectNear(s[1], RS_Vector(0.5, -std::sqrt(3) / 2));
    s = unit.getTangentPoint(RS_Vector(1, 0));
    ASSERT_EQ(s.size(), 1u);
    expectNear(s[0], RS_Vector(1, 0));
    EXPECT_TRUE(unit.getTangentPoint(RS_Vector(0.5, 0)).empty());
    EXPECT_TRUE(RS_Circle(nullptr, RS_CircleData(RS_Vector(0, 0), 0)).getTangentPoint(RS_Vector(2, 0)).empty());
    // The direction is the vector from the centre turned a quarter counterclockwise. It is not
    // normalised: its length is the point's distance from the centre.
    expectNear(unit.getTangentDirection(RS_Vector(0, 2)), RS_Vector(-2, 0));
}

TEST(Circle, DataTransformsQuadraticAndPainting)
{
    EXPECT_TRUE(RS_CircleData(RS_Vector(0, 0), 1) == RS_CircleData(RS_Vector(1e-11, 0), 1 + 1e-11));
    EXPECT_FALSE(RS_CircleData(RS_Vector(0, 0), 1) == RS_CircleData(RS_Vector(0, 0), 1.001));
    // Equality has a tolerance but needs valid centres, so two invalid ones do not match.
    EXPECT_FALSE(RS_CircleData(RS_Vector(false), 1) == RS_CircleData(RS_Vector(false), 1));
    EXPECT_FALSE(RS_CircleData(RS_Vector(0, 0), 1e-11).isValid());

    RS_Circle c(nullptr, RS_CircleData(RS_Vector(1, 0), 1));
    // The centre takes both factors, the radius the size of the x factor: 1 * |-2| = 2. Each later
    // step works on the result of the one before.
    c.scale(RS_Vector(0, 0), RS_Vector(-2, 3));
    expectNear(c.getCenter(), RS_Vector(-2, 0));
    EXPECT_DOUBLE_EQ(c.getRadius(), 2.0);
    expectNear(c.getMin(), RS_Vector(-4, -2)); // the box stays the circle's own
    c.rotate(RS_Vector(0, 0), RS_Const::HalfPi);
    expectNear(c.getCenter(), RS_Vector(0, -2));
    c.mirror(RS_Vector(0, 0), RS_Vector(1, 0));
    expectNear(c.getCenter(), RS_Vector(0, 2));
    c.move(RS_Vector(1, 1));
    expectNear(c.getMax(), RS_Vector(3, 5));
    c.transform(RS_Matrix(3, 0, 0, 3, 0, 0));
    EXPECT_NEAR(c.getRadius(), 6.0, 1e-12);
    expectNear(c.getCenter(), RS_Vector(3, 9));

    const LC_Quadratic q = RS_Circle(nullptr, RS_CircleData(RS_Vector(2, 3), 2)).getQuadratic();
    ASSERT_TRUE(q.isValid());
    const std::vector<double> k = q.getCoefficients();
    ASSERT_EQ(k.size(), 6u);
    // The conic vanishes on the circle.
    for (double a : {0.0, 1.0, 2.5}) {
        const RS_Vector p = RS_Vector(2, 3) + RS_Vector::polar(2, a);
        // The coefficients are ordered x², xy, y², x, y, constant.
        EXPECT_NEAR(k[0] * p.x * p.x + k[1] * p.x * p.y + k[2] * p.y * p.y + k[3] * p.x + k[4] * p.y + k[5], 0.0, 1e-9);
    }

    CurvesTestView view(100, 100);
    view.setFactor(2.0);
    CurvesTestPainter painter;
    double offset = 7;
    const RS_Circle painted(nullptr, RS_CircleData(RS_Vector(10, 10), 5));
    RS_Circle(painted).draw(&painter, &view, offset);
    EXPECT_DOUBLE_EQ(offset, 7.0);
    // The ring the job cuts, in screen points: centre (20, 80), radius 10, one closed outline.
    ASSERT_EQ(painter.paths.size(), 1u);
    EXPECT_EQ(painter.paths[0].style, RS2::Outline);
    const QPainterPath& ring = painter.paths[0].path;
    const Clip::PathD cut = LC_ClipperPaths::breakCircle(&painted).front();
    ASSERT_GT(cut.size(), 8u);
    // The counts must agree before the loop, which uses one index for both.
    ASSERT_EQ(static_cast<std::size_t>(ring.elementCount()), cut.size());
    for (std::size_t k = 0; k < cut.size(); ++k) {
        const QPointF p = ring.elementAt(static_cast<int>(k));
        // The view doubles lengths and turns y over from its height of 100, so (10, 10) lands on
        // (20, 80).
        EXPECT_EQ(p, QPointF(2 * cut[k].x, 100 - 2 * cut[k].y)) << k;
        EXPECT_NEAR(std::hypot(p.x() - 20, p.y() - 80), 10.0, 1e-9) << k;
    }
    EXPECT_EQ(QPointF(ring.elementAt(0)), QPointF(ring.elementAt(ring.elementCount() - 1)));
    // The fill path of a fill layer is the same ring.
    QPainterPath fill;
    RS_Circle(painted).createDrawPath(fill, &view, offset);
    EXPECT_EQ(fill, ring);
}

// A free-standing arc paints its sweep as a polyline's arc of the same sweep does (one flattening, the job's), and
// nothing of the rest of its circle; its fill path is that sweep too.
TEST(Arc, PaintsItsSweepAsAPolylinesArcDoes)
{
    const struct {
        const char* what;
        RS_ArcData data;
    } cases[] = {
        {"quarter", RS_ArcData(RS_Vector(40, 50), 20, 0.0, RS_Const::HalfPi, false)},
        {"three quarters clockwise", RS_ArcData(RS_Vector(50, 50), 30, RS_Const::HalfPi, RS_Const::Pi, true)},
        {"narrow", RS_ArcData(RS_Vector(20, 20), 60, 0.2, 0.5, false)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CurvesTestView view(200, 200);
        view.setFactor(2.0);
        RS_Arc arc(nullptr, c.data);
        RS_Polyline chain(nullptr);
        // A bulge belongs to the vertex its segment starts from, so it goes with the startpoint
        // and the last vertex needs none.
        chain.addVertex(arc.getStartpoint(), arc.getBulge());
        chain.addVertex(arc.getEndpoint());
        chain.endPolyline();

        CurvesTestPainter painter;
        double offset = 0;
        // The drawing order decides the indices below: the arc is path 0, the polyline path 1.
        arc.draw(&painter, &view, offset);
        chain.draw(&painter, &view, offset);
        ASSERT_EQ(painter.paths.size(), 2u);
        EXPECT_EQ(painter.paths[0].style, RS2::Outline);
        const QPainterPath& sweep = painter.paths[0].path;
        const QPainterPath& bulge = painter.paths[1].path;
        // More than a few elements shows that the sweep was really flattened and not drawn as its
        // chord.
        ASSERT_GT(sweep.elementCount(), 4);
        ASSERT_EQ(sweep.elementCount(), bulge.elementCount());
        for (int k = 0; k < sweep.elementCount(); ++k) {
            const QPointF a = sweep.elementAt(k);
            const QPointF b = bulge.elementAt(k);
            EXPECT_NEAR(a.x(), b.x(), 1e-6) << k;
            EXPECT_NEAR(a.y(), b.y(), 1e-6) << k;
            // On the circle and within the sweep: every point's angle lies between the arc's ends.
            const RS_Vector at(a.x() / 2, (200 - a.y()) / 2);
            EXPECT_NEAR(at.distanceTo(c.data.center), c.data.radius, 1e-6) << k;
            // Rounding can push an end's angle just outside the range, so points within 1e-6 of
            // either end are accepted as well.
            EXPECT_TRUE(
                RS_Math::isAngleBetween(c.data.center.angleTo(at), c.data.angle1, c.data.angle2, c.data.reversed)
                || at.distanceTo(arc.getStartpoint()) < 1e-6 || at.distanceTo(arc.getEndpoint()) < 1e-6)
                << k;
        }
        const RS_Vector start = view.toGui(arc.getStartpoint());
        const RS_Vector end = view.toGui(arc.getEndpoint());
        EXPECT_NEAR(sweep.elementAt(0).x, start.x, 1e-9);
        EXPECT_NEAR(sweep.elementAt(0).y, start.y, 1e-9);
        EXPECT_NEAR(sweep.elementAt(sweep.elementCount() - 1).x, end.x, 1e-9);
        EXPECT_NEAR(sweep.elementAt(sweep.elementCount() - 1).y, end.y, 1e-9);

        QPainterPath fill;
        arc.createDrawPath(fill, &view, offset);
        EXPECT_EQ(fill, sweep);
    }
}
