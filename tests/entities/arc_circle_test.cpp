// Arc and circle entities: bulges, angle bookkeeping, nearest points, tangents, offsets and transforms.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <QPainterPath>

#include "arc_test_support.h"
#include "curves_fakes.h"
#include "lc_quadratic.h"
#include "rs_arc.h"
#include "rs_circle.h"
#include "rs_constants.h"
#include "rs_math.h"
#include "rs_matrix.h"

namespace {
RS_Arc quarterArc() { return RS_Arc(nullptr, RS_ArcData(RS_Vector(0, 0), 1.0, 0.0, RS_Const::HalfPi, false)); }
} // namespace

TEST(Arc, AngleLengthAndBulge)
{
    struct Case {
        double a1, a2;
        bool reversed;
        double length, bulge;
    };
    const double q = std::tan(RS_Const::Pi / 8);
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
        if (std::fabs(c.bulge) < 1e6) {
            EXPECT_NEAR(arc.getBulge(), c.bulge, 1e-12);
        } else {
            EXPECT_GT(arc.getBulge(), 1e6);
        }
    }
    EXPECT_TRUE(quarterArc().getData().isValid());
    EXPECT_FALSE(RS_ArcData(RS_Vector(0, 0), 1, 1, 1 + RS_Const::TwoPi, false).isValid());
    EXPECT_FALSE(RS_ArcData(RS_Vector(false), 1, 0, 1, false).isValid());
    EXPECT_FALSE(RS_ArcData(RS_Vector(0, 0), 1e-11, 0, 1, false).isValid());
    EXPECT_NEAR(quarterArc().getLength(), RS_Const::HalfPi, 1e-12);
}

TEST(Arc, CreateFromTwoPointsAndABulge)
{
    RS_Arc arc;
    EXPECT_FALSE(arc.getCenter().valid);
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

    arc.createFrom2PBulge(RS_Vector(0, 0), RS_Vector(2, 0), -1);
    EXPECT_TRUE(arc.isReversed());
    EXPECT_TRUE(arcfixture::passesThrough(arc, RS_Vector(1, 1)));
    expectNear(arc.getMax(), RS_Vector(2, 1));

    arc.createFrom2PBulge(RS_Vector(1, 0), RS_Vector(0, 1), std::tan(RS_Const::Pi / 8));
    expectNear(arc.getCenter(), RS_Vector(0, 0));
    EXPECT_NEAR(arc.getRadius(), 1.0, 1e-12);
    EXPECT_NEAR(arc.getAngle1(), 0.0, 1e-12);
    EXPECT_NEAR(arc.getAngle2(), RS_Const::HalfPi, 1e-12);

    // More than half a turn: the centre lies beyond the chord.
    arc.createFrom2PBulge(RS_Vector(1, 0), RS_Vector(0, 1), std::tan(3 * RS_Const::Pi / 8));
    expectNear(arc.getCenter(), RS_Vector(1, 1));
    EXPECT_NEAR(arc.getAngleLength(), 1.5 * RS_Const::Pi, 1e-9);
}

TEST(Arc, EndsDirectionsAndReferencePoints)
{
    RS_Arc arc = quarterArc();
    expectNear(arc.getStartpoint(), RS_Vector(1, 0));
    expectNear(arc.getEndpoint(), RS_Vector(0, 1));
    EXPECT_NEAR(arc.getDirection1(), RS_Const::HalfPi, 1e-12);
    EXPECT_NEAR(arc.getDirection2(), 0.0, 1e-12);
    const RS_VectorSolutions refs = arc.getRefPoints();
    ASSERT_EQ(refs.size(), 3u);
    expectNear(refs[2], RS_Vector(0, 0));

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
    EXPECT_NEAR(d, 2 * M_SQRT2 - 1, 1e-12);
    // Beyond the arc's range: the nearer end, unless the range does not matter.
    expectNear(arc.getNearestPointOnEntity(RS_Vector(0.5, -3), true, &d), RS_Vector(1, 0));
    expectNear(arc.getNearestPointOnEntity(RS_Vector(-2, 0), false, &d), RS_Vector(-1, 0));
    expectNear(arc.getNearestPointOnEntity(RS_Vector(0, 0), true, &d), RS_Vector(1, 0));
    RS_Entity* which = nullptr;
    arc.getNearestPointOnEntity(RS_Vector(1, 1), true, nullptr, &which);
    EXPECT_EQ(which, &arc);

    expectNear(arc.getNearestEndpoint(RS_Vector(0.1, 2), &d), RS_Vector(0, 1));
    expectNear(arc.getNearestMiddle(RS_Vector(2, 2), &d, 1), RS_Vector(M_SQRT1_2, M_SQRT1_2));
    expectNear(arc.getNearestMiddle(RS_Vector(2, 0.1), &d, 2), RS_Vector::polar(1, RS_Const::Pi / 6));
    // Both angles zero is not a normal arc for division points.
    const RS_Arc empty(nullptr, RS_ArcData(RS_Vector(0, 0), 1, 0, 0, false));
    EXPECT_FALSE(empty.getNearestMiddle(RS_Vector(1, 1), &d, 1).valid);
    EXPECT_DOUBLE_EQ(d, 1e10);

    expectNear(arc.getNearestDist(RS_Const::Pi / 4, RS_Vector(1, -1), &d), RS_Vector::polar(1, RS_Const::Pi / 4));
    expectNear(arc.getNearestDist(RS_Const::Pi / 6, true), RS_Vector::polar(1, RS_Const::Pi / 6));
    expectNear(arc.getNearestDist(RS_Const::Pi / 6, false), RS_Vector::polar(1, RS_Const::Pi / 3));
    const RS_Arc point(nullptr, RS_ArcData(RS_Vector(0, 0), 0, 0, 1, false));
    EXPECT_FALSE(point.getNearestDist(1, RS_Vector(1, 1), &d).valid);
    EXPECT_DOUBLE_EQ(d, 1e10);
}

TEST(Arc, MovingAnEndKeepsTheIncludedAngle)
{
    RS_Arc arc = quarterArc();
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
    EXPECT_TRUE(arc.offset(RS_Vector(3, 3), -0.5));
    EXPECT_DOUBLE_EQ(arc.getRadius(), 1.5);
    expectNear(arc.getMax(), RS_Vector(1.5, 1.5));

    const RS_Arc unit = quarterArc();
    std::vector<RS_Entity*> two = unit.offsetTwoSides(2);
    ASSERT_EQ(two.size(), 1u);
    EXPECT_DOUBLE_EQ(two[0]->getRadius(), 3.0);
    EXPECT_EQ(two[0]->getParent(), nullptr);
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
    t.scale(RS_Vector(0, 0), RS_Vector(2, 3));
    EXPECT_DOUBLE_EQ(t.getRadius(), 2.0);

    RS_Arc r = quarterArc();
    r.rotate(RS_Vector(1, 0), RS_Const::Pi);
    expectNear(r.getCenter(), RS_Vector(2, 0));
    expectNear(r.getStartpoint(), RS_Vector(1, 0));
    expectNear(r.getEndpoint(), RS_Vector(2, -1));

    RS_Arc m = quarterArc();
    m.mirror(RS_Vector(0, 0), RS_Vector(1, 1));
    EXPECT_TRUE(m.isReversed());
    expectNear(m.getStartpoint(), RS_Vector(0, 1));
    expectNear(m.getEndpoint(), RS_Vector(1, 0));
    EXPECT_TRUE(arcfixture::passesThrough(m, RS_Vector(M_SQRT1_2, M_SQRT1_2)));

    // A general matrix keeps the ends on their images; a move, turn or uniform scale is exact.
    RS_Arc x = quarterArc();
    RS_Matrix turnAndGrow;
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
    RS_Arc arc(nullptr, RS_ArcData(RS_Vector(0, 0), 2, RS_Const::Pi / 4, 7 * RS_Const::Pi / 4, false));
    expectNear(arc.getMin(), RS_Vector(-2, -2));
    EXPECT_NEAR(arc.getMax().y, 2.0, 1e-12);
    EXPECT_NEAR(arc.getMax().x, M_SQRT2, 1e-12);
    arc.setReversed(true); // now the short way round through angle 0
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
    expectNear(c.getNearestEndpoint(RS_Vector(1.5, 5), &d), RS_Vector(1, 3));
    EXPECT_NEAR(d, std::hypot(0.5, 2), 1e-12);
    expectNear(c.getNearestEndpoint(RS_Vector(5, 1.2), &d), RS_Vector(3, 1));
    expectNear(c.getNearestMiddle(RS_Vector(5, 1.2), &d, 1), RS_Vector(1, 1) + RS_Vector::polar(2, RS_Const::Pi / 4));
    expectNear(c.getNearestMiddle(RS_Vector(-5, 0.5), &d, 1),
               RS_Vector(1, 1) + RS_Vector::polar(2, 5 * RS_Const::Pi / 4));
    expectNear(c.getNearestMiddle(RS_Vector(1, 5), &d, 2), RS_Vector(1, 1) + RS_Vector::polar(2, RS_Const::TwoPi / 3));
    expectNear(c.getNearestCenter(RS_Vector(4, 5), &d), RS_Vector(1, 1));
    EXPECT_DOUBLE_EQ(d, 5.0);
    EXPECT_EQ(c.getRefPoints().size(), 5u);
    EXPECT_FALSE(c.getMiddlePoint().valid);

    d = -1;
    EXPECT_FALSE(c.getNearestPointOnEntity(RS_Vector(1, 1), true, &d).valid);
    EXPECT_DOUBLE_EQ(d, -1); // not written for a point on the centre
    expectNear(c.getNearestPointOnEntity(RS_Vector(1, 5), true, &d), RS_Vector(1, 3));
    EXPECT_FALSE(c.getNearestDist(1, RS_Vector(0, 0), &d).valid);
    EXPECT_DOUBLE_EQ(d, 1e10);
    EXPECT_FALSE(c.getNearestDist(1, true).valid);
    EXPECT_NEAR(c.getLength(), 4 * RS_Const::Pi, 1e-12);
}

TEST(Circle, DivisionPointsOfANonNumberAreNoPoint)
{
    // A radius or a coordinate that is not a number has no nearest division point (and no undefined cast of one).
    const double nan = std::nan("");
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
    expectNear(s[0], RS_Vector(0.5, std::sqrt(3) / 2));
    expectNear(s[1], RS_Vector(0.5, -std::sqrt(3) / 2));
    s = unit.getTangentPoint(RS_Vector(1, 0));
    ASSERT_EQ(s.size(), 1u);
    expectNear(s[0], RS_Vector(1, 0));
    EXPECT_TRUE(unit.getTangentPoint(RS_Vector(0.5, 0)).empty());
    EXPECT_TRUE(RS_Circle(nullptr, RS_CircleData(RS_Vector(0, 0), 0)).getTangentPoint(RS_Vector(2, 0)).empty());
    expectNear(unit.getTangentDirection(RS_Vector(0, 2)), RS_Vector(-2, 0));
}

TEST(Circle, DataTransformsQuadraticAndPainting)
{
    EXPECT_TRUE(RS_CircleData(RS_Vector(0, 0), 1) == RS_CircleData(RS_Vector(1e-11, 0), 1 + 1e-11));
    EXPECT_FALSE(RS_CircleData(RS_Vector(0, 0), 1) == RS_CircleData(RS_Vector(0, 0), 1.001));
    EXPECT_FALSE(RS_CircleData(RS_Vector(false), 1) == RS_CircleData(RS_Vector(false), 1));
    EXPECT_FALSE(RS_CircleData(RS_Vector(0, 0), 1e-11).isValid());

    RS_Circle c(nullptr, RS_CircleData(RS_Vector(1, 0), 1));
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
        EXPECT_NEAR(k[0] * p.x * p.x + k[1] * p.x * p.y + k[2] * p.y * p.y + k[3] * p.x + k[4] * p.y + k[5], 0.0, 1e-9);
    }

    CurvesTestView view(100, 100);
    view.setFactor(2.0);
    CurvesTestPainter painter;
    double offset = 7;
    RS_Circle(nullptr, RS_CircleData(RS_Vector(10, 10), 5)).draw(&painter, &view, offset);
    ASSERT_EQ(painter.circles.size(), 1u);
    expectNear(painter.circles[0].first, RS_Vector(20, 80));
    EXPECT_DOUBLE_EQ(painter.circles[0].second, 10.0);
    EXPECT_DOUBLE_EQ(offset, 7.0);
}
