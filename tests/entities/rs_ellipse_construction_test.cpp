// Ellipse construction: through four points, about a centre, from conics and inscribed in quadrilaterals.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ellipse_test_data.h"
#include "lc_quadratic.h"
#include "rs_constants.h"
#include "rs_ellipse.h"
#include "rs_line.h"
#include "rs_vectorsolutions.h"

namespace {

// How far the line through p and q misses touching the ellipse: the distance from the centre to the line
// against the ellipse's extent across the line (its support in the normal direction).
double constructionTangencyGap(const RS_Ellipse& e, const RS_Vector& p, const RS_Vector& q)
{
    RS_Vector n(-(q - p).y, (q - p).x);
    n /= n.magnitude();
    const RS_Vector u = e.getMajorP();
    const RS_Vector v = RS_Vector(-u.y, u.x) * e.getRatio();
    const double support = std::hypot(n.dotP(u), n.dotP(v));
    return std::fabs(std::fabs(n.dotP(e.getCenter() - p)) - support);
}

void expectConstructionNear(const RS_Vector& a, const RS_Vector& b, double tol = 1e-9)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

// The four sides of a quadrilateral as lines, and the list of them the construction reads.
struct ConstructionSides {
    explicit ConstructionSides(const std::vector<RS_Vector>& corners)
    {
        for (std::size_t i = 0; i < corners.size(); ++i) {
            owned.push_back(std::make_unique<RS_Line>(corners[i], corners[(i + 1) % corners.size()]));
            lines.push_back(owned.back().get());
        }
    }
    std::vector<std::unique_ptr<RS_Line>> owned;
    std::vector<RS_Line*> lines;
};

// Turned by atan2(0.6, 0.8) and moved by (1, 1).
RS_Vector constructionTilted(const RS_Vector& p)
{
    return RS_Vector(0.8 * p.x - 0.6 * p.y + 1, 0.6 * p.x + 0.8 * p.y + 1);
}

// An ellipse that is not the result of any construction below, so a refusal shows as no change.
RS_Ellipse constructionUntouched() { return RS_Ellipse(nullptr, ellipseData({7, 8}, {3, 1}, 0.25, 0.5, 1.5)); }

void expectConstructionUnchanged(const RS_Ellipse& e)
{
    const RS_EllipseData d = constructionUntouched().getData();
    expectConstructionNear(e.getCenter(), d.center, 0.0);
    expectConstructionNear(e.getMajorP(), d.majorP, 0.0);
    EXPECT_EQ(e.getRatio(), d.ratio);
    EXPECT_EQ(e.getAngle1(), d.angle1);
    EXPECT_EQ(e.getAngle2(), d.angle2);
}

} // namespace

TEST(EllipseConstruction, FromFourPointsWithAxesAlongXAndY)
{
    struct Case {
        std::vector<RS_Vector> points;
        RS_Vector center;
        RS_Vector majorP;
        double ratio;
    };
    const Case cases[] = {
        {{{2, 0}, {-2, 0}, {0, 1}, {0, -1}}, {0, 0}, {2, 0}, 0.5},
        // Taller than wide: the ratio is above 1 and the axes are not switched.
        {{{1, 0}, {-1, 0}, {0, 2}, {0, -2}}, {0, 0}, {1, 0}, 2.0},
        // Off the origin, and four points that are not the axis ends.
        {{{3 + 4 * std::cos(0.3), -1 + std::sin(0.3)},
          {3 + 4 * std::cos(1.9), -1 + std::sin(1.9)},
          {3 + 4 * std::cos(3.5), -1 + std::sin(3.5)},
          {3 + 4 * std::cos(5.0), -1 + std::sin(5.0)}},
         {3, -1},
         {4, 0},
         0.25},
    };
    for (const Case& c : cases) {
        RS_Ellipse e = constructionUntouched();
        ASSERT_TRUE(e.createFrom4P(RS_VectorSolutions(c.points)));
        expectConstructionNear(e.getCenter(), c.center);
        expectConstructionNear(e.getMajorP(), c.majorP);
        EXPECT_NEAR(e.getRatio(), c.ratio, 1e-12);
        EXPECT_EQ(e.getAngle1(), 0.0);
        EXPECT_EQ(e.getAngle2(), 0.0);
        for (const RS_Vector& p : c.points)
            EXPECT_TRUE(liesOnEllipse(e, p));
    }
}

TEST(EllipseConstruction, FromFourPointsRefusals)
{
    const std::vector<std::vector<RS_Vector>> refused = {
        {{2, 0}, {-2, 0}, {0, 1}},                                    // three points
        {{2, 0}, {-2, 0}, {0, 1}, {0, -1}, {1, 1}},                   // five points
        {{0, 0}, {1, 1}, {2, 2}, {3, 3}},                             // on one line
        {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}},                         // x² and y² cannot be told apart
        {{1, 2}, {-1, 2}, {2, 5}, {0, 1}},                            // a parabola: no y² term
        {{1, 0}, {-1, 0}, {2, std::sqrt(3.0)}, {2, -std::sqrt(3.0)}}, // a hyperbola
    };
    for (const auto& points : refused) {
        RS_Ellipse e = constructionUntouched();
        EXPECT_FALSE(e.createFrom4P(RS_VectorSolutions(points))) << points.size();
        expectConstructionUnchanged(e);
    }
}

TEST(EllipseConstruction, FromCentreAndTwoOrThreePoints)
{
    // Two points: axes along x and y.
    RS_Ellipse e = constructionUntouched();
    ASSERT_TRUE(e.createFromCenter3Points(RS_VectorSolutions({{1, 1}, {3, 1}, {1, 2}})));
    expectConstructionNear(e.getCenter(), {1, 1});
    expectConstructionNear(e.getMajorP(), {2, 0});
    EXPECT_NEAR(e.getRatio(), 0.5, 1e-12);
    EXPECT_EQ(e.getAngle1(), 0.0);
    EXPECT_EQ(e.getAngle2(), 0.0);

    // A repeated last point counts once.
    RS_Ellipse repeated = constructionUntouched();
    ASSERT_TRUE(repeated.createFromCenter3Points(RS_VectorSolutions({{1, 1}, {3, 1}, {1, 2}, {1, 2}})));
    expectConstructionNear(repeated.getMajorP(), e.getMajorP());
    EXPECT_NEAR(repeated.getRatio(), e.getRatio(), 1e-12);

    // Three points of a turned ellipse give it back.
    const RS_Ellipse turned(nullptr, ellipseData({-2, 5}, {3 * std::cos(0.6), 3 * std::sin(0.6)}, 0.4));
    RS_Ellipse fitted = constructionUntouched();
    ASSERT_TRUE(fitted.createFromCenter3Points(RS_VectorSolutions(
        {turned.getCenter(), turned.getEllipsePoint(0.2), turned.getEllipsePoint(1.7), turned.getEllipsePoint(4.0)})));
    expectConstructionNear(fitted.getCenter(), turned.getCenter());
    EXPECT_NEAR(fitted.getMajorRadius(), 3.0, 1e-9);
    EXPECT_NEAR(fitted.getRatio(), 0.4, 1e-9);
    EXPECT_NEAR(std::fabs(std::sin(fitted.getAngle() - 0.6)), 0.0, 1e-9);
    for (double t = 0.0; t < 6.0; t += 0.5)
        EXPECT_TRUE(liesOnEllipse(fitted, turned.getEllipsePoint(t)));
}

TEST(EllipseConstruction, FromCentreRefusals)
{
    struct Case {
        const char* name;
        std::vector<RS_Vector> points;
        bool centreMoves;
    };
    const Case cases[] = {
        {"two points", {{0, 0}, {1, 0}}, false},
        {"one point after the repeat", {{0, 0}, {1, 0}, {1, 0}}, false},
        {"four points on the ellipse", {{0, 0}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}}, false},
        {"symmetric points leave the system singular", {{0, 0}, {1, 0}, {-1, 0}}, false},
        // Three points of a hyperbola about the centre: the solve works, the form is no ellipse; the centre is
        // already taken over.
        {"hyperbola", {{0, 0}, {1, 0}, {2, 3}, {-2, 3}}, true},
    };
    for (const Case& c : cases) {
        RS_Ellipse e = constructionUntouched();
        EXPECT_FALSE(e.createFromCenter3Points(RS_VectorSolutions(c.points))) << c.name;
        if (c.centreMoves) {
            expectConstructionNear(e.getCenter(), c.points.front(), 0.0);
            expectConstructionNear(e.getMajorP(), constructionUntouched().getMajorP(), 0.0);
        } else {
            expectConstructionUnchanged(e);
        }
    }
}

TEST(EllipseConstruction, FromCentredConicCoefficients)
{
    RS_Ellipse e = constructionUntouched();
    ASSERT_TRUE(e.createFromQuadratic(std::vector<double>{1, 0, 1}));
    EXPECT_NEAR(e.getMajorRadius(), 1.0, 1e-12);
    EXPECT_NEAR(e.getRatio(), 1.0, 1e-12);
    expectConstructionNear(e.getCenter(), {7, 8}, 0.0);
    EXPECT_EQ(e.getAngle1(), 0.0);
    EXPECT_EQ(e.getAngle2(), 0.0);

    // x²/4 + y² = 1 turned by 30°: the form's major axis comes back at 30° (or opposite), a = 2, ratio ½.
    const double phi = RS_Const::Pi / 6;
    const double c = std::cos(phi);
    const double s = std::sin(phi);
    const double A = c * c / 4 + s * s;
    const double B = 2 * c * s * (1.0 / 4 - 1.0);
    const double C = s * s / 4 + c * c;
    ASSERT_TRUE(e.createFromQuadratic(std::vector<double>{A, B, C}));
    EXPECT_NEAR(e.getMajorRadius(), 2.0, 1e-12);
    EXPECT_NEAR(e.getRatio(), 0.5, 1e-12);
    EXPECT_NEAR(std::fabs(std::sin(e.getAngle() - phi)), 0.0, 1e-12);
    // Mirrored across y = x, which puts the larger diagonal term first.
    ASSERT_TRUE(e.createFromQuadratic(std::vector<double>{C, B, A}));
    EXPECT_NEAR(std::fabs(std::sin(e.getAngle() - (RS_Const::HalfPi - phi))), 0.0, 1e-12);

    for (const std::vector<double>& refused : {std::vector<double>{1, 0, -1}, std::vector<double>{1, 2, 1},
                                               std::vector<double>{1, 0}, std::vector<double>{-1, 0, -1}}) {
        RS_Ellipse r = constructionUntouched();
        EXPECT_FALSE(r.createFromQuadratic(refused));
        expectConstructionUnchanged(r);
    }
}

TEST(EllipseConstruction, FromGeneralConicSetsItsCentre)
{
    // An ellipse's own conic gives it back, wherever the constructed ellipse started.
    const RS_Ellipse original(nullptr, ellipseData({4, -3}, {2.5 * std::cos(1.1), 2.5 * std::sin(1.1)}, 0.3));
    for (const RS_Vector& start : {RS_Vector(0, 0), RS_Vector(10, -20)}) {
        RS_Ellipse e(nullptr, ellipseData(start, {1, 0}, 1.0));
        ASSERT_TRUE(e.createFromQuadratic(original.getQuadratic()));
        expectConstructionNear(e.getCenter(), {4, -3});
        EXPECT_NEAR(e.getMajorRadius(), 2.5, 1e-9);
        EXPECT_NEAR(e.getRatio(), 0.3, 1e-9);
        for (double t = 0.0; t < 6.0; t += 0.7)
            EXPECT_TRUE(liesOnEllipse(e, original.getEllipsePoint(t)));
    }

    struct Refusal {
        const char* name;
        LC_Quadratic conic;
    };
    const Refusal refusals[] = {
        {"line", LC_Quadratic(std::vector<double>{1, 2, 3})},
        {"parabola", LC_Quadratic(std::vector<double>{1, 0, 0, 0, -1, 0})},
        {"hyperbola", LC_Quadratic(std::vector<double>{1, 0, -1, 0, 0, -1})},
        {"no real points", LC_Quadratic(std::vector<double>{1, 0, 1, 0, 0, 1})},
        {"no conic", LC_Quadratic()},
    };
    for (const Refusal& r : refusals) {
        RS_Ellipse e = constructionUntouched();
        EXPECT_FALSE(e.createFromQuadratic(r.conic)) << r.name;
        expectConstructionUnchanged(e);
    }
}

TEST(EllipseConstruction, InscribedInQuadrilaterals)
{
    struct Case {
        const char* name;
        std::vector<RS_Vector> corners;
    };
    const Case cases[] = {
        {"square", {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}},
        {"parallelogram", {{0, 0}, {4, 0}, {5.5, 2}, {1.5, 2}}},
        {"turned rhombus", {{0, -3}, {2, 0}, {0, 3}, {-2, 0}}},
        {"general convex", {{0, 0}, {5, -1}, {6, 3}, {1, 4}}},
        {"kite", {{0, -1}, {2, 1}, {0, 4}, {-2, 1}}},
        {"isosceles trapezoid", {{-3, 0}, {3, 0}, {1.5, 2}, {-1.5, 2}}},
        {"tilted isosceles trapezoid",
         {constructionTilted({-3, 0}), constructionTilted({3, 0}), constructionTilted({1.5, 2}),
          constructionTilted({-1.5, 2})}},
    };
    for (const Case& c : cases) {
        const ConstructionSides sides(c.corners);
        const std::vector<RS_Line*>& lines = sides.lines;
        RS_Ellipse e = constructionUntouched();
        ASSERT_TRUE(e.createInscribeQuadrilateral(lines)) << c.name;
        EXPECT_EQ(e.getAngle1(), 0.0);
        EXPECT_EQ(e.getAngle2(), 0.0);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_LT(constructionTangencyGap(e, c.corners[i], c.corners[(i + 1) % 4]), 1e-9)
                << c.name << " side " << i;
        // The lines are only read.
        expectConstructionNear(lines[0]->getStartpoint(), c.corners[0], 0.0);
    }

    // The square's inscribed circle.
    RS_Ellipse circle = constructionUntouched();
    ASSERT_TRUE(circle.createInscribeQuadrilateral(ConstructionSides({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}).lines));
    expectConstructionNear(circle.getCenter(), {0, 0});
    EXPECT_NEAR(circle.getMajorRadius(), 1.0, 1e-12);
    EXPECT_NEAR(circle.getRatio(), 1.0, 1e-12);

    // The trapezoid: centred between the midpoints of its parallel sides, half its height across them.
    RS_Ellipse inTrapezoid = constructionUntouched();
    ASSERT_TRUE(
        inTrapezoid.createInscribeQuadrilateral(ConstructionSides({{-3, 0}, {3, 0}, {1.5, 2}, {-1.5, 2}}).lines));
    expectConstructionNear(inTrapezoid.getCenter(), {0, 1});
    EXPECT_NEAR(inTrapezoid.getMinorRadius(), 1.0, 1e-12);
    EXPECT_NEAR(std::fabs(std::sin(inTrapezoid.getAngle())), 0.0, 1e-12);
}

TEST(EllipseConstruction, InscribedRefusals)
{
    struct Case {
        const char* name;
        std::vector<std::pair<RS_Vector, RS_Vector>> lines;
    };
    const Case cases[] = {
        {"three lines", {{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}, {{1, 1}, {0, 0}}}},
        {"non-isosceles trapezoid", {{{0, 0}, {6, 0}}, {{6, 0}, {5, 2}}, {{5, 2}, {2, 2}}, {{2, 2}, {0, 0}}}},
        {"two parallel pairs on one line", {{{0, 0}, {1, 0}}, {{0, 0}, {2, 0}}, {{0, 1}, {1, 1}}, {{0, 2}, {1, 2}}}},
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<RS_Line>> owned;
        std::vector<RS_Line*> lines;
        for (const auto& [p, q] : c.lines) {
            owned.push_back(std::make_unique<RS_Line>(p, q));
            lines.push_back(owned.back().get());
        }
        RS_Ellipse e = constructionUntouched();
        EXPECT_FALSE(e.createInscribeQuadrilateral(lines)) << c.name;
        expectConstructionUnchanged(e);
    }
}
