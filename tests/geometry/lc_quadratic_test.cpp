// Conics in implicit form: coefficients, moves and turns, and intersections through every solving branch.
#include "lc_quadratic.h"
#include "rs_constants.h"
#include "test_vector_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void expectCoefficients(const std::vector<double>& actual, const std::vector<double>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-12) << "coefficient " << i;
}

// True when every expected point is found and nothing else is.
::testing::AssertionResult samePoints(const RS_VectorSolutions& actual, const std::vector<RS_Vector>& expected,
                                      double tolerance = 1e-9)
{
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << actual.size() << " points, expected " << expected.size();
    for (const RS_Vector& e : expected)
        if (actual.getClosestDistance(e) > tolerance)
            return ::testing::AssertionFailure() << "missing (" << e.x << ", " << e.y << ")";
    if (actual.isTangent())
        return ::testing::AssertionFailure() << "tangent flag set";
    return ::testing::AssertionSuccess();
}

// Conic pairs may report a point more than once (Newton refinement of a spurious candidate lands on a real
// intersection); only the set of distinct points is checked there.
::testing::AssertionResult sameDistinctPoints(const RS_VectorSolutions& actual, const std::vector<RS_Vector>& expected,
                                              double tolerance = 1e-9)
{
    const RS_VectorSolutions wanted(expected);
    for (const RS_Vector& v : actual)
        if (wanted.getClosestDistance(v) > tolerance)
            return ::testing::AssertionFailure() << "unexpected (" << v.x << ", " << v.y << ")";
    for (const RS_Vector& e : expected)
        if (actual.getClosestDistance(e) > tolerance)
            return ::testing::AssertionFailure() << "missing (" << e.x << ", " << e.y << ")";
    return ::testing::AssertionSuccess();
}

const LC_Quadratic unitCircle({1, 0, 1, 0, 0, -1});
} // namespace

TEST(LC_Quadratic, ConstructionAndCoefficients)
{
    EXPECT_FALSE(LC_Quadratic().isValid());
    const LC_Quadratic line({1, 2, 3});
    EXPECT_TRUE(line.isValid());
    EXPECT_FALSE(line.isQuadratic());
    expectCoefficients(line.getCoefficients(), {1, 2, 3});
    const LC_Quadratic bad({1, 2, 3, 4});
    EXPECT_FALSE(bad.isValid());
    EXPECT_TRUE(bad == false);
    EXPECT_TRUE(bad.getCoefficients().empty());

    const LC_Quadratic conic({1, 4, 3, 5, 6, 7});
    EXPECT_EQ(conic.getQuad()(0, 1), 2.0);
    EXPECT_EQ(conic.getQuad()(1, 0), 2.0);
    expectCoefficients(conic.getCoefficients(), {1, 4, 3, 5, 6, 7});

    LC_Quadratic copy;
    copy = conic;
    expectCoefficients(copy.getCoefficients(), {1, 4, 3, 5, 6, 7});
}

TEST(LC_Quadratic, MoveRotateFlip)
{
    LC_Quadratic moved(unitCircle);
    const LC_Quadratic returned = moved.move(RS_Vector(2, 0));
    expectCoefficients(moved.getCoefficients(), {1, 0, 1, -4, 0, 3});
    expectCoefficients(returned.getCoefficients(), {1, 0, 1, -4, 0, 3});

    LC_Quadratic unchanged(unitCircle);
    unchanged.move(RS_Vector(false));
    expectCoefficients(unchanged.getCoefficients(), {1, 0, 1, 0, 0, -1});

    LC_Quadratic pair({1, 0, 0, 0, 0, -1});
    pair.rotate(RS_Const::HalfPi);
    expectCoefficients(pair.getCoefficients(), {0, 0, 1, 0, 0, -1});

    // A line through (1, 0) and (1, 1) turned a quarter about (1, 0) becomes y = 0.
    LC_Quadratic vertical({1, 0, -1});
    vertical.rotate(RS_Vector(1, 0), RS_Const::HalfPi);
    const auto c = vertical.getCoefficients();
    ASSERT_EQ(c.size(), 3u);
    EXPECT_NEAR(c[0], 0.0, 1e-12);
    EXPECT_NEAR(c[2] / c[1], 0.0, 1e-12);

    // Every point of a moved and turned ellipse satisfies the new conic.
    LC_Quadratic ellipse({0.25, 0, 1, 0, 0, -1});
    ellipse.rotate(RS_Vector(0, 0), RS_Const::Pi / 6);
    ellipse.move(RS_Vector(3, -1));
    const auto e = ellipse.getCoefficients();
    for (double t = 0; t < RS_Const::TwoPi; t += 0.5) {
        RS_Vector p(2 * std::cos(t), std::sin(t));
        p.rotate(RS_Const::Pi / 6);
        p.move(RS_Vector(3, -1));
        EXPECT_NEAR(e[0] * p.x * p.x + e[1] * p.x * p.y + e[2] * p.y * p.y + e[3] * p.x + e[4] * p.y + e[5], 0.0,
                    1e-12);
    }

    const LC_Quadratic flipped = LC_Quadratic({1, 2, 3, 4, 5, 6}).flipXY();
    expectCoefficients(flipped.getCoefficients(), {3, 2, 1, 5, 4, 6});
    expectCoefficients(LC_Quadratic({1, 2, 3}).flipXY().getCoefficients(), {2, 1, 3});
}

TEST(LC_Quadratic, CircleAgainstLines)
{
    const LC_Quadratic xAxis({0, 1, 0});
    EXPECT_TRUE(samePoints(LC_Quadratic::getIntersection(unitCircle, xAxis), {RS_Vector(1, 0), RS_Vector(-1, 0)}));
    // Operand order does not matter: the line is always the second of the pair.
    EXPECT_TRUE(samePoints(LC_Quadratic::getIntersection(xAxis, unitCircle), {RS_Vector(1, 0), RS_Vector(-1, 0)}));

    const double h = std::sqrt(0.75);
    const LC_Quadratic xHalf({1, 0, -0.5});
    EXPECT_TRUE(samePoints(LC_Quadratic::getIntersection(unitCircle, xHalf), {RS_Vector(0.5, h), RS_Vector(0.5, -h)}));

    // A slanted line through the circle's centre.
    const LC_Quadratic diagonal({2, -1, 0});
    const double x = 1 / std::sqrt(5.0);
    EXPECT_TRUE(
        samePoints(LC_Quadratic::getIntersection(unitCircle, diagonal), {RS_Vector(x, 2 * x), RS_Vector(-x, -2 * x)}));

    // A line that misses.
    EXPECT_TRUE(LC_Quadratic::getIntersection(unitCircle, LC_Quadratic({0, 1, -2})).empty());
}

TEST(LC_Quadratic, LinesAndInvalidOperands)
{
    EXPECT_TRUE(LC_Quadratic::getIntersection(LC_Quadratic({0, 1, 0}), LC_Quadratic({0, 2, -3})).empty());
    EXPECT_TRUE(samePoints(LC_Quadratic::getIntersection(LC_Quadratic({1, 0, -2}), LC_Quadratic({0, 1, -3})),
                           {RS_Vector(2, 3)}));
    EXPECT_TRUE(LC_Quadratic::getIntersection(unitCircle, LC_Quadratic()).empty());
    EXPECT_TRUE(LC_Quadratic::getIntersection(LC_Quadratic(), unitCircle).empty());

    // The perpendicular bisector of (0, 0) and (2, 0) is x = 1.
    const LC_Quadratic bisector(RS_Vector(0, 0), RS_Vector(2, 0));
    EXPECT_FALSE(bisector.isQuadratic());
    EXPECT_TRUE(samePoints(LC_Quadratic::getIntersection(bisector, LC_Quadratic({0, 1, 0})), {RS_Vector(1, 0)}));
}

TEST(LC_Quadratic, ConicPairs)
{
    // Two unit circles a unit apart.
    LC_Quadratic shifted(unitCircle);
    shifted.move(RS_Vector(1, 0));
    const double h = std::sqrt(0.75);
    EXPECT_TRUE(sameDistinctPoints(LC_Quadratic::getIntersection(unitCircle, shifted),
                                   {RS_Vector(0.5, h), RS_Vector(0.5, -h)}));

    // Degenerate conics without x terms go through the flipped solve: y² = 1 against y² = x + 3.
    const RS_VectorSolutions flippedPair =
        LC_Quadratic::getIntersection(LC_Quadratic({0, 0, 1, 0, 0, -1}), LC_Quadratic({0, 0, 1, -1, 0, -3}));
    ASSERT_FALSE(flippedPair.empty());
    for (const RS_Vector& v : flippedPair) {
        EXPECT_NEAR(v.y * v.y, 1.0, 1e-9);
        EXPECT_NEAR(v.x, -2.0, 1e-9);
    }

    // A tilted ellipse against a circle: every point found lies on both.
    LC_Quadratic ellipse({0.25, 0, 1, 0, 0, -1});
    ellipse.rotate(0.4);
    const LC_Quadratic circle({1, 0, 1, 0, 0, -2.25});
    const RS_VectorSolutions four = LC_Quadratic::getIntersection(ellipse, circle);
    EXPECT_GE(four.size(), 4u);
    const auto e = ellipse.getCoefficients();
    int distinct = 0;
    for (size_t i = 0; i < four.size(); ++i) {
        bool seen = false;
        for (size_t j = 0; j < i; ++j)
            seen = seen || four[static_cast<int>(i)].distanceTo(four[static_cast<int>(j)]) < 1e-9;
        distinct += seen ? 0 : 1;
    }
    EXPECT_EQ(distinct, 4);
    for (const RS_Vector& v : four) {
        EXPECT_NEAR(v.x * v.x + v.y * v.y, 2.25, 1e-9);
        EXPECT_NEAR(e[0] * v.x * v.x + e[1] * v.x * v.y + e[2] * v.y * v.y - 1, 0.0, 1e-9);
    }
}
