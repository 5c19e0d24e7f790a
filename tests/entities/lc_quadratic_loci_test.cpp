// Loci of centres of tangent circles: every point found on the conic is the centre of a circle touching the inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lc_quadratic.h"
#include "rs_arc.h"
#include "rs_circle.h"
#include "rs_constants.h"
#include "rs_ellipse.h"
#include "rs_information.h"
#include "rs_line.h"

namespace {

enum class LociKind { Invalid, Line, Ellipse, Parabola, Hyperbola };

// EXPECT_EQ on two const char* compares addresses, not text, so both sides of a comparison have to
// come from this function. In return a failure message shows a word rather than a number.
const char* lociKindName(LociKind k)
{
    switch (k) {
    case LociKind::Invalid:
        return "invalid";
    case LociKind::Line:
        return "line";
    case LociKind::Ellipse:
        return "ellipse";
    case LociKind::Parabola:
        return "parabola";
    case LociKind::Hyperbola:
        return "hyperbola";
    }
    return "?";
}

// The kind told by the sign of B² − 4·A·C, scaled so that the conic's overall factor does not matter.
LociKind lociKindOf(const LC_Quadratic& q)
{
    // An invalid conic has no coefficients and a linear one has only three, so both are ruled out
    // before c[0] to c[2] are read as A, B and C.
    if (!q.isValid())
        return LociKind::Invalid;
    if (!q.isQuadratic())
        return LociKind::Line;
    const std::vector<double> c = q.getCoefficients();
    const double scale = std::fabs(c[0]) + std::fabs(c[1]) + std::fabs(c[2]);
    // For 10x² + 10y² the scale is 20 and the result −400 / 400 = −1, the same as for x² + y². A
    // parabola such as y = x² gives 0, and x·y = 1 gives 1.
    const double discriminant = (c[1] * c[1] - 4 * c[0] * c[2]) / (scale * scale);
    if (discriminant < -1e-9)
        return LociKind::Ellipse;
    if (discriminant > 1e-9)
        return LociKind::Hyperbola;
    return LociKind::Parabola;
}

double lociValueAt(const LC_Quadratic& q, const RS_Vector& p)
{
    const std::vector<double> c = q.getCoefficients();
    // Three coefficients mean a·x + b·y + c; six run in the order x², xy, y², x, y, constant. The
    // conic must be valid, as an empty vector would be indexed past its end.
    if (c.size() == 3)
        return c[0] * p.x + c[1] * p.y + c[2];
    return c[0] * p.x * p.x + c[1] * p.x * p.y + c[2] * p.y * p.y + c[3] * p.x + c[4] * p.y + c[5];
}

// Points of the conic met by lines through the probe in twelve directions, within reach of the probe.
std::vector<RS_Vector> lociSamples(const LC_Quadratic& q, const RS_Vector& probe)
{
    std::vector<RS_Vector> points;
    for (int k = 0; k < 12; ++k) {
        // Steps of 15 degrees over half a turn are enough, because a line runs both ways from the
        // probe. The extra 0.1 keeps the lines off the horizontal and the vertical.
        const double t = k * RS_Const::Pi / 12 + 0.1;
        const LC_Quadratic ray({std::sin(t), -std::cos(t), -(std::sin(t) * probe.x - std::cos(t) * probe.y)});
        // A line gives up to two points on a curved conic but one on a straight locus. Points far
        // out are dropped, since the checks use absolute tolerances.
        for (const RS_Vector& p : LC_Quadratic::getIntersection(q, ray))
            if (p.valid && p.distanceTo(probe) < 60)
                points.push_back(p);
    }
    return points;
}

// Cross product over the length of the direction, so the line counts as endless. For (0, 0) to (4,
// 0) and p = (1, 3) it is 12 / 4 = 3. The two ends must differ, or the division is by zero.
double lociDistanceToLine(const RS_Vector& p, const RS_Entity& line)
{
    const RS_Vector d = line.getEndpoint() - line.getStartpoint();
    const RS_Vector w = p - line.getStartpoint();
    return std::fabs(d.x * w.y - d.y * w.x) / d.magnitude();
}

// Radii of the circles centred at p that touch the entity (a line, or an arc or circle taken whole).
std::vector<double> lociTouchRadii(const RS_Vector& p, const RS_Entity& e)
{
    if (e.rtti() == RS2::EntityLine)
        return {lociDistanceToLine(p, e)};
    const double d = p.distanceTo(e.getCenter());
    // The nearest and the farthest point of the circle give the two radii: with radius 4 and p at
    // distance 1 from the centre, 3 and 5. The absolute value serves p inside as well as outside.
    return {std::fabs(d - e.getRadius()), d + e.getRadius()};
}

bool lociTouches(const RS_Vector& p, double radius, const RS_Entity& e)
{
    for (double r : lociTouchRadii(p, e))
        if (std::fabs(r - radius) < 1e-6)
            return true;
    return false;
}

// A circle centred at p touches both.
bool lociTouchesBoth(const RS_Vector& p, const RS_Entity& e1, const RS_Entity& e2)
{
    for (double r : lociTouchRadii(p, e1))
        if (lociTouches(p, r, e2))
            return true;
    return false;
}

class LC_QuadraticLoci : public ::testing::Test {
protected:
    void SetUp() override { RS_Information::registerServices(); }
};

RS_Circle lociCircle(const RS_Vector& c, double r) { return RS_Circle(nullptr, RS_CircleData(c, r)); }
} // namespace

TEST_F(LC_QuadraticLoci, CirclesThroughAPointTouchingAnEntity)
{
    struct Case {
        std::string name;
        // Shared, because a vector filled from a braced list copies its elements and a unique_ptr
        // cannot be copied.
        std::shared_ptr<RS_AtomicEntity> entity;
        RS_Vector point;
        LociKind kind;
    };
    // The point's place decides the kind. At √2 from the centre, inside radius 4, the distances to
    // point and centre have a fixed sum, an ellipse; at 5, outside radius 2, they have a fixed
    // difference, a hyperbola.
    const std::vector<Case> cases{
        {"point inside a circle",
         std::make_shared<RS_Circle>(nullptr, RS_CircleData({0, 0}, 4)),
         {1, 1},
         LociKind::Ellipse},
        {"point outside an arc's circle",
         std::make_shared<RS_Arc>(nullptr, RS_ArcData({1, 2}, 2, 0, RS_Const::HalfPi, false)),
         {5, -1},
         LociKind::Hyperbola},
        {"point beside a slanted line",
         std::make_shared<RS_Line>(RS_Vector(0, 0), RS_Vector(4, 1)),
         {1, 3},
         LociKind::Parabola},
        {"point beside a vertical line",
         std::make_shared<RS_Line>(RS_Vector(2, -3), RS_Vector(2, 7)),
         {-1, 1},
         LociKind::Parabola},
        {"point beyond the segment's end",
         std::make_shared<RS_Line>(RS_Vector(0, 0), RS_Vector(1, 0)),
         {6, -2},
         LociKind::Parabola},
        // Circles touching a line at a point of it are centred on the normal there.
        {"point on the line", std::make_shared<RS_Line>(RS_Vector(0, 0), RS_Vector(4, 1)), {2, 0.5}, LociKind::Line},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LC_Quadratic q(c.entity.get(), c.point);
        EXPECT_EQ(lociKindName(lociKindOf(q)), lociKindName(c.kind));
        // The shift matters when the point is on the line: the normal passes through the point
        // itself, and lines drawn from there would all meet it in that one spot.
        const std::vector<RS_Vector> samples = lociSamples(q, c.point + RS_Vector(0.05, 0.02));
        EXPECT_GE(samples.size(), 6u);
        for (const RS_Vector& p : samples) {
            // The circle centred there through the point touches the entity.
            EXPECT_TRUE(lociTouches(p, p.distanceTo(c.point), *c.entity)) << p.x << ", " << p.y;
            // lociTouches also accepts the far side of the circle, so the ellipse is pinned down
            // further: the distances to point and centre must add up to the radius, 4.
            if (c.entity->rtti() != RS2::EntityLine && c.kind == LociKind::Ellipse) {
                // Inside the circle: as far from the point as from the circle.
                EXPECT_NEAR(p.distanceTo(c.point), c.entity->getRadius() - p.distanceTo(c.entity->getCenter()), 1e-6);
            }
        }
    }
    // On the line the locus is the normal: through the point, across the line.
    const RS_Line line(RS_Vector(0, 0), RS_Vector(4, 1));
    const LC_Quadratic normal(&line, RS_Vector(2, 0.5));
    EXPECT_NEAR(lociValueAt(normal, RS_Vector(2, 0.5)), 0, 1e-12);
    EXPECT_NEAR(lociValueAt(normal, RS_Vector(2, 0.5) + RS_Vector(-1, 4)), 0, 1e-12);
}

TEST_F(LC_QuadraticLoci, TwoCrossingLinesGiveBothAngleBisectors)
{
    struct Case {
        std::string name;
        RS_Line l1, l2;
        RS_Vector crossing;
    };
    const std::vector<Case> cases{
        {"square cross", RS_Line({0, 0}, {4, 0}), RS_Line({1, -1}, {1, 5}), {1, 0}},
        {"slanted, crossing beyond the second segment", RS_Line({0, 0}, {3, 1}), RS_Line({0, 4}, {1, 3}), {3, 1}},
        {"reversed direction", RS_Line({5, 5}, {0, 0}), RS_Line({0, 2}, {2, 0}), {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LC_Quadratic q(&c.l1, &c.l2, false);
        // Stops the test here, because lociValueAt would index an empty coefficient vector for an
        // invalid conic.
        ASSERT_TRUE(q.isValid());
        EXPECT_NEAR(lociValueAt(q, c.crossing), 0, 1e-9);
        // Both bisectors pass through the crossing, so lines drawn from it would find little but
        // that point; the shift puts the probe off both.
        const std::vector<RS_Vector> samples = lociSamples(q, c.crossing + RS_Vector(0.7, 1.9));
        ASSERT_GE(samples.size(), 6u);
        int sameSide = 0;
        int oppositeSide = 0;
        for (const RS_Vector& p : samples) {
            EXPECT_NEAR(lociDistanceToLine(p, c.l1), lociDistanceToLine(p, c.l2), 1e-6) << p.x << ", " << p.y;
            const RS_Vector d1 = c.l1.getEndpoint() - c.l1.getStartpoint();
            const RS_Vector d2 = c.l2.getEndpoint() - c.l2.getStartpoint();
            const RS_Vector w = p - c.crossing;
            // Each factor tells on which side of one line p lies, so the sign of the product
            // separates the two pairs of opposite angles. In the square cross w = (1, 1) gives 4 ·
            // −6 = −24, and w = (1, −1) gives −4 · −6 = 24.
            const double side = (d1.x * w.y - d1.y * w.x) * (d2.x * w.y - d2.y * w.x);
            if (side > 1e-9)
                ++sameSide;
            else if (side < -1e-9)
                ++oppositeSide;
        }
        // Both bisectors, not only one of them.
        EXPECT_GT(sameSide, 0);
        EXPECT_GT(oppositeSide, 0);
    }
}

TEST_F(LC_QuadraticLoci, TwoCirclesGiveEllipseHyperbolaOrBisector)
{
    struct Case {
        std::string name;
        RS_Vector c1;
        double r1;
        RS_Vector c2;
        double r2;
        LociKind kind;
    };
    // The distance of the centres decides. Where it is below the sum of the radii, as with 4 < 3 +
    // 2, touching circles exist whose distances to both centres have a fixed sum, an ellipse. At
    // 6.32 > 1 + 2 only the difference can be fixed, a hyperbola, and for equal radii that
    // difference can be zero.
    const std::vector<Case> cases{
        {"one inside the other", {0, 0}, 5, {2, 1}, 1, LociKind::Ellipse},
        {"overlapping", {0, 0}, 3, {4, 0}, 2, LociKind::Ellipse},
        {"concentric", {1, 1}, 1, {1, 1}, 3, LociKind::Ellipse},
        {"apart", {0, 0}, 1, {6, 2}, 2, LociKind::Hyperbola},
        {"apart, the larger first", {-3, 4}, 2.5, {5, -1}, 0.5, LociKind::Hyperbola},
        // Equal radii apart: only the perpendicular bisector of the centres.
        {"apart, equal radii", {0, 0}, 2, {7, -3}, 2, LociKind::Line},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RS_Circle e1 = lociCircle(c.c1, c.r1);
        // The arc spans only 1 to 2 radians, yet the checks use just its centre and radius, so
        // touching points off the arc count too.
        const RS_Arc e2(nullptr, RS_ArcData(c.c2, c.r2, 1.0, 2.0, false));
        const LC_Quadratic q(&e1, &e2, false);
        EXPECT_EQ(lociKindName(lociKindOf(q)), lociKindName(c.kind));
        const std::vector<RS_Vector> samples = lociSamples(q, (c.c1 + c.c2) * 0.5 + RS_Vector(0.03, 0.01));
        EXPECT_GE(samples.size(), 6u);
        for (const RS_Vector& p : samples)
            EXPECT_TRUE(lociTouchesBoth(p, e1, e2)) << p.x << ", " << p.y;
    }
}

TEST_F(LC_QuadraticLoci, CircleAndLineParabolaPerSide)
{
    // Around: circles touching the line that hold the given circle inside; outside: circles beside it.
    enum class Touch { Around, Outside };
    struct Case {
        std::string name;
        RS_Vector center;
        double radius;
        RS_Line line;
        bool mirror;
        Touch touch;
        LociKind kind;
    };
    // For centre (0, 5) and radius 1 the Around parabola has its lowest point at y = 3, where
    // radius 3 reaches up to 6, the top of the circle. The Outside one has it at y = 2, reaching
    // the circle's bottom at 4. The slanted pair also swaps the line's ends, with no effect on the
    // side expected.
    const std::vector<Case> cases{
        {"above the x axis", {0, 5}, 1, RS_Line({-3, 0}, {4, 0}), false, Touch::Around, LociKind::Parabola},
        {"above the x axis, mirrored", {0, 5}, 1, RS_Line({-3, 0}, {4, 0}), true, Touch::Outside, LociKind::Parabola},
        {"below a slanted line", {2, -4}, 1.5, RS_Line({0, 0}, {5, 2}), false, Touch::Around, LociKind::Parabola},
        {"below a slanted line, mirrored",
         {2, -4},
         1.5,
         RS_Line({5, 2}, {0, 0}),
         true,
         Touch::Outside,
         LociKind::Parabola},
        // Touching the line: circles touching both at the contact point, centred on the normal there.
        {"tangent line", {0, 1}, 1, RS_Line({-2, 0}, {3, 0}), false, Touch::Around, LociKind::Line},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RS_Circle circle = lociCircle(c.center, c.radius);
        const LC_Quadratic q(&circle, &c.line, c.mirror);
        EXPECT_EQ(lociKindName(lociKindOf(q)), lociKindName(c.kind));
        // The line given first is taken second all the same.
        const LC_Quadratic swapped(&c.line, &circle, c.mirror);
        ASSERT_EQ(swapped.getCoefficients().size(), q.getCoefficients().size());
        for (size_t i = 0; i < q.getCoefficients().size(); ++i)
            EXPECT_NEAR(swapped.getCoefficients()[i], q.getCoefficients()[i], 1e-12);

        // In the tangent case the locus is x = 0, and lines from (0.02, 1.03) meet it between
        // about y = 0.91 and 1.23. The Around formula holds there, but would not below the line.
        const std::vector<RS_Vector> samples = lociSamples(q, c.center + RS_Vector(0.02, 0.03));
        EXPECT_GE(samples.size(), 6u);
        for (const RS_Vector& p : samples) {
            const double toLine = lociDistanceToLine(p, c.line);
            const double toCenter = p.distanceTo(c.center);
            // toLine is the radius of the circle centred at p. Around, it is toCenter plus the
            // given radius; outside, toCenter minus it. The absolute value is needed in the
            // tangent case, where p can be nearer to the line than that radius.
            if (c.touch == Touch::Around)
                EXPECT_NEAR(toCenter, std::fabs(toLine - c.radius), 1e-6) << p.x << ", " << p.y;
            else
                EXPECT_NEAR(toCenter, toLine + c.radius, 1e-6) << p.x << ", " << p.y;
        }
    }
}

TEST_F(LC_QuadraticLoci, BisectorOfTwoPoints)
{
    const RS_Vector a(-1, 2);
    const RS_Vector b(3, 5);
    const LC_Quadratic q(a, b);
    EXPECT_EQ(lociKindName(lociKindOf(q)), lociKindName(LociKind::Line));
    const std::vector<RS_Vector> samples = lociSamples(q, RS_Vector(0, 0));
    EXPECT_GE(samples.size(), 6u);
    for (const RS_Vector& p : samples)
        EXPECT_NEAR(p.distanceTo(a), p.distanceTo(b), 1e-9);
    EXPECT_FALSE(LC_Quadratic(RS_Vector(false), b).isValid());
}

TEST_F(LC_QuadraticLoci, InvalidInputsGiveNoConic)
{
    const RS_Circle circle = lociCircle({1, 1}, 2);
    const RS_Circle dot = lociCircle({4, 1}, 0);
    // The centres are 6 apart and the radii are 6 and 0, so the conic would collapse onto the line
    // through the centres.
    const RS_Circle bigAtDot = lociCircle({-2, 1}, 6);
    const RS_Line line({0, 0}, {4, 0});
    const RS_Line parallel({0, 3}, {-2, 3});
    const RS_Line collapsed({2, 2}, {2, 2});
    const RS_Line noEnds{RS_Vector(false), RS_Vector(false)};
    RS_EllipseData ellipseData;
    ellipseData.center = RS_Vector(0, 0);
    ellipseData.majorP = RS_Vector(3, 0);
    // A proper ellipse with half axes 3 and 1.5, so it is its type that rules it out, not its
    // data.
    ellipseData.ratio = 0.5;
    const RS_Ellipse ellipse(nullptr, ellipseData);

    struct Case {
        std::string name;
        // The conic is built only when make is called, inside the traced loop. The lambdas may
        // capture by reference because the entities are locals that outlive the list.
        std::function<LC_Quadratic()> make;
    };
    const std::vector<Case> cases{
        {"no entity and a point", [] { return LC_Quadratic(nullptr, RS_Vector(1, 1)); }},
        {"an ellipse and a point", [&] { return LC_Quadratic(&ellipse, RS_Vector(5, 5)); }},
        {"point at the circle's centre", [&] { return LC_Quadratic(&circle, RS_Vector(1, 1)); }},
        {"point on the circle", [&] { return LC_Quadratic(&circle, RS_Vector(3, 1)); }},
        {"circle of no radius", [&] { return LC_Quadratic(&dot, RS_Vector(0, 0)); }},
        {"line of no length", [&] { return LC_Quadratic(&collapsed, RS_Vector(0, 0)); }},
        {"line without ends", [&] { return LC_Quadratic(&noEnds, RS_Vector(0, 5)); }},
        {"no point", [&] { return LC_Quadratic(&line, RS_Vector(false)); }},
        {"no second entity", [&] { return LC_Quadratic(&line, nullptr, false); }},
        {"a line and an ellipse", [&] { return LC_Quadratic(&line, &ellipse, false); }},
        {"parallel lines", [&] { return LC_Quadratic(&line, &parallel, false); }},
        {"the same line twice", [&] { return LC_Quadratic(&line, &line, false); }},
        {"two circles of no radius", [&] { return LC_Quadratic(&dot, &dot, false); }},
        {"a circle and a line of no length", [&] { return LC_Quadratic(&circle, &collapsed, true); }},
        // A point on the other circle: the foci's distance equals the difference of radii.
        {"a circle and a point on it", [&] { return LC_Quadratic(&bigAtDot, &dot, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LC_Quadratic q = c.make();
        EXPECT_FALSE(q.isValid());
        EXPECT_TRUE(q.getCoefficients().empty());
    }
}
