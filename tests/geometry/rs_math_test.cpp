// Numeric helpers and equation solvers: root order, degenerate branches, random polynomials with known roots.
#include "rs_math.h"
#include "rs_constants.h"
#include "test_vector_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

// Roots are compared by position, so callers sort both lists unless the solver's order is itself
// under test. The size assertion leaves only this helper, not the calling test, and keeps the loop
// from reading past the shorter list.
void expectRoots(const std::vector<double>& actual, const std::vector<double>& expected, double tol = 1e-9)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], tol) << "root " << i;
}

// Coefficients, ascending, of the monic polynomial with the given roots.
std::vector<double> monicFromRoots(const std::vector<double>& roots)
{
    // Start from the constant polynomial 1 and multiply by (x - r) for each root.
    std::vector<double> p{1.0};
    for (double r : roots) {
        std::vector<double> next(p.size() + 1, 0.0);
        for (size_t i = 0; i < p.size(); ++i) {
            // Multiplying by x moves a coefficient up one place; multiplying by -r keeps its
            // place. Roots 1 and 2 give {1}, then {-1, 1}, then {2, -3, 1}, which is x² - 3x + 2.
            next[i + 1] += p[i];
            next[i] -= r * p[i];
        }
        p = next;
    }
    return p;
}

// The list is taken by value, so the caller's order stays as it was.
std::vector<double> sorted(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v;
}
} // namespace

TEST(RS_Math, QuadraticRootOrder)
{
    // The leading 1 is left out and the rest run from the highest power down: x² - 3x + 2. The
    // unsorted comparison also fixes the order, larger root first.
    expectRoots(RS_Math::quadraticSolver({-3, 2}), {2, 1});
    // (x + 1)² has a double root, which is reported once.
    expectRoots(RS_Math::quadraticSolver({2, 1}), {-1});
    expectRoots(RS_Math::quadraticSolver({0, 0}), {0});
    EXPECT_TRUE(RS_Math::quadraticSolver({0, 1}).empty());
    // A quadratic needs exactly two coefficients; a list of the wrong length yields no roots.
    EXPECT_TRUE(RS_Math::quadraticSolver({1}).empty());
    // Larger root first, the small one by Vieta without cancellation.
    const auto r = RS_Math::quadraticSolver({-1e8, 1});
    ASSERT_EQ(r.size(), 2u);
    EXPECT_NEAR(r[0], 1e8, 1e-3);
    // The product of the roots is the constant term 1, so the small one is 1 / 1e8. Doubles near
    // 1e8 are about 1.5e-8 apart, so subtracting two such numbers could not meet this tolerance.
    EXPECT_NEAR(r[1], 1e-8, 1e-20);
}

TEST(RS_Math, CubicBranches)
{
    // x³ = 8 has one real root; the complex pair is not reported.
    expectRoots(RS_Math::cubicSolver({0, 0, -8}), {2});
    expectRoots(sorted(RS_Math::cubicSolver({-6, 11, -6})), {1, 2, 3});
    // x³ + x + 1 rises everywhere, since its derivative 3x² + 1 is positive, so exactly one real
    // root must come back.
    const auto one = RS_Math::cubicSolver({0, 1, 1});
    ASSERT_EQ(one.size(), 1u);
    EXPECT_NEAR(one[0], -0.6823278038280193, 1e-12);
    EXPECT_TRUE(RS_Math::cubicSolver({1, 2}).empty());
}

TEST(RS_Math, QuarticBranches)
{
    // x⁴ - 5x² + 4 = (x² - 4)(x² - 1). The comparison is unsorted, so the order by pairs, 2, -2,
    // 1, -1, is part of the expectation.
    expectRoots(RS_Math::quarticSolver({0, -5, 0, 4}), {2, -2, 1, -1});
    // The full form takes five coefficients from the constant up, the reverse of quarticSolver. A
    // zero leading coefficient turns the equation into the cubic with roots 1, 2 and 3.
    expectRoots(sorted(RS_Math::quarticSolverFull({-6, 11, -6, 1, 0})), {1, 2, 3});
    // A leading coefficient as small as 1e-20 counts as zero; otherwise x⁴ = 0 would report the
    // root 0.
    EXPECT_TRUE(RS_Math::quarticSolverFull({0, 0, 0, 0, 1e-20}).empty());
    // Only 4 + 2x = 0 remains, so the solver has to step down to the linear case.
    expectRoots(RS_Math::quarticSolverFull({4, 2, 0, 0, 0}), {-2});
    // Zero constant: the cubic's roots, then 0.
    const auto withZero = RS_Math::quarticSolverFull({0, -6, 11, -6, 1});
    ASSERT_EQ(withZero.size(), 4u);
    EXPECT_EQ(withZero.back(), 0.0);
    // x⁴ + 1 has no real root.
    EXPECT_TRUE(RS_Math::quarticSolver({0, 0, 0, 1}).empty());
    EXPECT_TRUE(RS_Math::quarticSolver({0, 0, 1}).empty());
}

TEST(RS_Math, RandomPolynomialsWithKnownRoots)
{
    // The fixed seed repeats the same polynomials on each run with a given standard library, so a
    // reported trial number can be reproduced.
    std::mt19937 rng(20261212);
    std::uniform_real_distribution<double> rootDist(-10.0, 10.0);
    // Nearly equal roots are badly conditioned: a rounding error in a coefficient shifts them far
    // more than itself. Keeping every pair at least 0.1 apart makes the tolerance of 1e-6
    // reachable.
    const auto distinct = [](const std::vector<double>& r) {
        for (size_t i = 0; i < r.size(); ++i)
            for (size_t j = i + 1; j < r.size(); ++j)
                if (std::fabs(r[i] - r[j]) < 0.1)
                    return false;
        return true;
    };
    for (int trial = 0; trial < 200; ++trial) {
        for (size_t degree = 2; degree <= 4; ++degree) {
            std::vector<double> roots;
            // One close pair discards the whole set, and all roots are drawn again.
            do {
                roots.clear();
                for (size_t i = 0; i < degree; ++i)
                    roots.push_back(rootDist(rng));
            } while (!distinct(roots));
            // The coefficients come constant first, while the solvers want the highest power first
            // without the leading 1: {2, -3, 1} is passed on as {-3, 2}.
            const std::vector<double> p = monicFromRoots(roots);
            // Normalised coefficients below the leading one, highest power first.
            std::vector<double> c(p.rbegin() + 1, p.rend());
            std::vector<double> found;
            if (degree == 2)
                found = RS_Math::quadraticSolver(c);
            else if (degree == 3)
                found = RS_Math::cubicSolver(c);
            else
                found = RS_Math::quarticSolver(c);
            SCOPED_TRACE(testing::Message() << "trial " << trial << " degree " << degree);
            expectRoots(sorted(found), sorted(roots), 1e-6);

            // The general form with a scaled leading coefficient finds the same roots.
            std::vector<double> k(5, 0.0);
            // Unused high places stay zero, so degrees 2 and 3 also test how the full solver steps
            // down to a lower degree. The factor 3 makes it normalise first.
            for (size_t i = 0; i < p.size(); ++i)
                k[i] = 3.0 * p[i];
            expectRoots(sorted(RS_Math::quarticSolverFull(k)), sorted(roots), 1e-6);
        }
    }
}

TEST(RS_Math, RandomQuarticsWithComplexRoots)
{
    // (x² − 2a·x + a² + b²) has the complex pair a ± ib; multiply by a real pair or by a second complex pair.
    std::mt19937 rng(4242);
    std::uniform_real_distribution<double> d(-5.0, 5.0);
    // An imaginary part of at least 0.5 keeps the complex pair clear of the real axis, where it
    // would be hard to tell from a double real root.
    std::uniform_real_distribution<double> im(0.5, 3.0);
    // Polynomial product, constant term first: powers i and j add up to i + j, and sizes 3 and 3
    // give 5 coefficients.
    const auto times = [](const std::vector<double>& a, const std::vector<double>& b) {
        std::vector<double> r(a.size() + b.size() - 1, 0.0);
        for (size_t i = 0; i < a.size(); ++i)
            for (size_t j = 0; j < b.size(); ++j)
                r[i + j] += a[i] * b[j];
        return r;
    };
    for (int trial = 0; trial < 200; ++trial) {
        SCOPED_TRACE(testing::Message() << "trial " << trial);
        const double a = d(rng);
        const double b = im(rng);
        // With a = 1 and b = 2 this is {5, -2, 1}, that is x² - 2x + 5 with the roots 1 ± 2i.
        const std::vector<double> pair{a * a + b * b, -2 * a, 1};
        double r1 = d(rng);
        double r2 = d(rng);
        while (std::fabs(r1 - r2) < 0.1)
            r2 = d(rng);
        // Both factors are monic, so twoReal[4] is 1 and is left out of the call; the others are
        // passed in reverse order.
        const std::vector<double> twoReal = times(pair, monicFromRoots({r1, r2}));
        expectRoots(sorted(RS_Math::quarticSolver({twoReal[3], twoReal[2], twoReal[1], twoReal[0]})), sorted({r1, r2}),
                    1e-6);

        const std::vector<double> oneReal = times(pair, monicFromRoots({r1}));
        expectRoots(RS_Math::cubicSolver({oneReal[2], oneReal[1], oneReal[0]}), {r1}, 1e-6);

        const double c = d(rng);
        const double e = im(rng);
        // Two complex pairs leave the quartic without a real root, so the result must be empty.
        const std::vector<double> none = times(pair, {c * c + e * e, -2 * c, 1});
        EXPECT_TRUE(RS_Math::quarticSolver({none[3], none[2], none[1], none[0]}).empty());
    }
}

TEST(RS_Math, QuarticWithTwoRealRoots)
{
    // (x² + 1)(x − 1)(x − 3): the resolvent has one real root.
    const std::vector<double> p = {3, -4, 4, -4, 1};
    expectRoots(sorted(RS_Math::quarticSolverFull(p)), {1, 3}, 1e-9);
}

TEST(RS_Math, LinearSolver)
{
    // 42 is a marker that shows whether a failed call writes to the output. Each row holds the
    // coefficients and then the right-hand side; here the second row is twice the first, so there
    // is no unique solution.
    std::vector<double> sn{42};
    EXPECT_FALSE(RS_Math::linearSolver({{1, 2, 3}, {2, 4, 6}}, sn));
    // The marker is set again, because the output after a singular system is not checked. A row of
    // the wrong length must leave it untouched.
    sn = {42};
    EXPECT_FALSE(RS_Math::linearSolver({{1, 2, 3}, {2, 4}}, sn));
    EXPECT_EQ(sn, std::vector<double>{42});

    // The first pivot is 0, so the solver has to exchange rows. With (1, 2, 3) the rows give 2 + 6
    // = 8, 1 + 3 = 4 and 2 + 2 = 4.
    ASSERT_TRUE(RS_Math::linearSolver({{0, 1, 2, 8}, {1, 0, 1, 4}, {2, 1, 0, 4}}, sn));
    expectRoots(sn, {1, 2, 3});
    // An empty system counts as solved, and the previous solution is cleared.
    EXPECT_TRUE(RS_Math::linearSolver({}, sn));
    EXPECT_TRUE(sn.empty());
}

// Rows of six hold the coefficients of x², xy, y², x, y and the constant; rows of three hold those
// of x, y and the constant. Each row is an equation whose sum is zero.
TEST(RS_Math, ConicPairs)
{
    // Circle x² + y² = 4 and x²/9 + y² = 1 meet at four points; the symmetric pair gives each y twice,
    // so points may repeat, but every one lies on both and all four are found.
    const RS_VectorSolutions four =
        RS_Math::simultaneousQuadraticSolverFull({{1, 0, 1, 0, 0, -4}, {1.0 / 9.0, 0, 1, 0, 0, -1}});
    // Subtracting the equations gives 8x²/9 = 3, so x² = 27/8 and y² = 4 - 27/8 = 5/8.
    const double x = std::sqrt(27.0 / 8.0);
    const double y = std::sqrt(5.0 / 8.0);
    for (const RS_Vector& v : four) {
        EXPECT_NEAR(std::fabs(v.x), x, 1e-9);
        EXPECT_NEAR(std::fabs(v.y), y, 1e-9);
    }
    // The loop above passes for an empty list; this one does not, because the closest distance is
    // then 1e10.
    for (const RS_Vector& corner : {RS_Vector(x, y), RS_Vector(-x, y), RS_Vector(x, -y), RS_Vector(-x, -y)})
        EXPECT_LT(four.getClosestDistance(corner), 1e-9);
    // A shifted, tilted pair: circle about (1, 0) radius 2 and the ellipse x² + 4y² + xy = 4.
    const std::vector<std::vector<double>> tilted{{1, 0, 1, -2, 0, -3}, {1, 1, 4, 0, 0, -4}};
    const RS_VectorSolutions crossing = RS_Math::simultaneousQuadraticSolverFull(tilted);
    // Without this, an empty result would skip the loop below and pass.
    ASSERT_FALSE(crossing.empty());
    for (const RS_Vector& v : crossing) {
        EXPECT_NEAR(v.x * v.x + v.y * v.y - 2 * v.x - 3, 0.0, 1e-9);
        EXPECT_NEAR(v.x * v.x + v.x * v.y + 4 * v.y * v.y - 4, 0.0, 1e-9);
    }
    // The compact form takes the centred axis-aligned conic as two numbers.
    EXPECT_GE(RS_Math::simultaneousQuadraticSolver({0.25, 0.25, 1.0 / 9.0, 0, 1, 0, 0, -1}).size(), 4u);
    // The compact form takes eight numbers, two for the centred conic and six for the other.
    // Above, 0.25x² + 0.25y² = 1 is the circle of radius 2 again; two numbers alone give nothing.
    EXPECT_TRUE(RS_Math::simultaneousQuadraticSolver({1, 1}).empty());

    // Line x − y = 0 through the unit circle.
    const RS_VectorSolutions line = RS_Math::simultaneousQuadraticSolverMixed({{1, 0, 1, 0, 0, -1}, {1, -1, 0}});
    ASSERT_EQ(line.size(), 2u);
    const double h = std::sqrt(0.5);
    // The order of the two crossings is left open, so either end of the diameter may come first;
    // the next check requires the other to lie opposite.
    EXPECT_TRUE(vectorNear(line[0], RS_Vector(h, h)) || vectorNear(line[0], RS_Vector(-h, -h)));
    EXPECT_NEAR(line[0].x, -line[1].x, 1e-12);

    const RS_VectorSolutions lines = RS_Math::simultaneousQuadraticSolverFull({{1, 1, -2}, {1, -1, 0}});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(vectorNear(lines[0], RS_Vector(1, 1)));
    // Parallel lines have no common point, and below a single equation does not fix one.
    EXPECT_TRUE(RS_Math::simultaneousQuadraticSolverFull({{1, 1, -2}, {2, 2, 0}}).empty());
    EXPECT_TRUE(RS_Math::simultaneousQuadraticSolverFull({{1, 1, -2}}).empty());

    // Disjoint circles: nothing verified.
    EXPECT_TRUE(RS_Math::simultaneousQuadraticSolverFull({{1, 0, 1, 0, 0, -1}, {1, 0, 1, -10, 0, 24}}).empty());
}

TEST(RS_Math, VerifyRefinesNearbyPoint)
{
    // Two unit circles about (0, 0) and (1, 0) cross at x = 0.5, y = √0.75. The start is about
    // 1e-4 off, and the point passed in is itself moved onto the crossing.
    const std::vector<std::vector<double>> rows{{1, 0, 1, 0, 0, -1}, {1, 0, 1, -2, 0, 0}};
    RS_Vector p(0.5001, 0.8659);
    EXPECT_TRUE(RS_Math::simultaneousQuadraticVerify(rows, p));
    EXPECT_TRUE(vectorNear(p, RS_Vector(0.5, std::sqrt(0.75)), 1e-12));
}

TEST(RS_Math, RoundingAndComparison)
{
    // Rounding to an integer takes ties to the even neighbour, so 2.5 goes down and 3.5 goes up.
    // With a step, 2.5 goes up to 3.
    EXPECT_EQ(RS_Math::round(2.5), 2);
    EXPECT_EQ(RS_Math::round(3.5), 4);
    EXPECT_EQ(RS_Math::round(2.5, 1.0), 3.0);
    EXPECT_DOUBLE_EQ(RS_Math::round(0.37, 0.25), 0.25);
    EXPECT_TRUE(RS_Math::fuzzyCompare(0.0, 0.0));
    // The comparison is relative to the size of the values, so even 1e-300 differs from zero. Use
    // fuzzyIsNull for tests against zero.
    EXPECT_FALSE(RS_Math::fuzzyCompare(0.0, 1e-300));
    EXPECT_TRUE(RS_Math::fuzzyCompare(1.0, 1.0 + 1e-13));
    EXPECT_TRUE(RS_Math::fuzzyIsNull(1e-13));
    EXPECT_FALSE(RS_Math::fuzzyIsNull(1e-11));
    // The float overload has a wider limit than the double one, which already rejects 1e-11.
    EXPECT_TRUE(RS_Math::fuzzyIsNull(1e-6f));
    EXPECT_EQ(RS_Math::findGCD(12, 18), 6u);
    EXPECT_EQ(RS_Math::findGCD(7, 0), 7u);
    // Overflow is expected to give 0 rather than infinity, while a negative base with a fractional
    // exponent gives NaN.
    EXPECT_EQ(RS_Math::pow(10.0, 400.0), 0.0);
    EXPECT_TRUE(std::isnan(RS_Math::pow(-8.0, 0.5)));
    EXPECT_DOUBLE_EQ(RS_Math::pow(2.0, 10.0), 1024.0);
}

TEST(RS_Math, Angles)
{
    // The range includes 0 but not 2π. correctAngle2 gives a signed angle instead, and
    // correctAngleU its size without the sign: 1.5π becomes -0.5π and 0.5π.
    EXPECT_EQ(RS_Math::correctAngle(RS_Const::TwoPi), 0.0);
    EXPECT_DOUBLE_EQ(RS_Math::correctAngle(-RS_Const::HalfPi), 1.5 * RS_Const::Pi);
    EXPECT_DOUBLE_EQ(RS_Math::correctAngle2(1.5 * RS_Const::Pi), -0.5 * RS_Const::Pi);
    EXPECT_DOUBLE_EQ(RS_Math::correctAngleU(1.5 * RS_Const::Pi), 0.5 * RS_Const::Pi);
    // Counter-clockwise from 0.5 to 0.25 is almost a full turn; with the reversed flag the way is
    // just 0.25.
    EXPECT_DOUBLE_EQ(RS_Math::getAngleDifference(0.5, 0.25), RS_Const::TwoPi - 0.25);
    EXPECT_DOUBLE_EQ(RS_Math::getAngleDifference(0.5, 0.25, true), 0.25);

    // The arc from 6 to 0.5 runs counter-clockwise across zero, so 0 is inside. Reversed, the arc
    // from 0.5 to 6 takes the short way across zero and misses 3.
    EXPECT_TRUE(RS_Math::isAngleBetween(0, 6, 0.5, false));
    EXPECT_FALSE(RS_Math::isAngleBetween(3, 0.5, 6, true));
    EXPECT_TRUE(RS_Math::isAngleBetween(3, 0.5, 6, false));
    // Limits a whole turn apart describe the full circle, not an empty arc, so every angle is
    // inside.
    EXPECT_TRUE(RS_Math::isAngleBetween(1, 2, 2 + RS_Const::TwoPi, false));

    bool corrected = false;
    EXPECT_NEAR(RS_Math::makeAngleReadable(RS_Const::Pi, true, &corrected), 0.0, 1e-15);
    EXPECT_TRUE(corrected);
    EXPECT_DOUBLE_EQ(RS_Math::makeAngleReadable(0.3, true, &corrected), 0.3);
    // The flag is written on both outcomes, so the true from the previous call does not linger.
    EXPECT_FALSE(corrected);
    EXPECT_TRUE(RS_Math::isAngleReadable(RS_Const::HalfPi));
    // The limit of π/2 is itself readable, and the allowance beyond it is smaller than 0.0005.
    EXPECT_FALSE(RS_Math::isAngleReadable(RS_Const::HalfPi + 0.0005));
    EXPECT_DOUBLE_EQ(RS_Math::rad2deg(RS_Const::Pi), 180.0);
    EXPECT_DOUBLE_EQ(RS_Math::deg2rad(90), RS_Const::HalfPi);
}

TEST(RS_Math, NumberToText)
{
    struct Case {
        double value;
        double precision;
        const char* text;
    };
    // The precision is a step, not a count of digits: 2.75 is 5.5 steps of 0.5, rounded to 6
    // steps, hence 3; 123.456 is about 12 steps of 10.
    const Case cases[] = {
        {3.14159, 0.01, "3.14"},
        {3.14159, 0.1, "3.1"},
        {3.6, 1.0, "4"},
        {2.75, 0.5, "3"},
        {-1.005, 0.001, "-1.005"},
        {0.0, 0.01, "0.00"},
        {123.456, 10.0, "120"},
        // Beyond the range of a 32-bit step count.
        {30000.0, 1e-6, "30000.000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RS_Math::doubleToString(c.value, c.precision), c.text) << c.value << " / " << c.precision;
    // An int as second argument selects the overload that counts decimals; a double would be a
    // step.
    EXPECT_EQ(RS_Math::doubleToString(2.0, 3), "2.000");
    EXPECT_EQ(RS_Math::doubleToString(2.4, 0), "2");

    bool ok = true;
    // The text is not evaluated: the result is 0 with ok cleared, or the given default. ok starts
    // as true so that clearing it shows.
    EXPECT_EQ(RS_Math::eval("1+1", &ok), 0.0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(RS_Math::eval("1+1", 7.5), 7.5);
}

TEST(RS_Math, EllipticIntegral)
{
    // The integrand is √(1 - k²·sin²t), with k as the first argument. For k = 0 it is 1 and the
    // integral equals the angle; for k = 1 it is cos t, giving sin(π/2) = 1.
    EXPECT_NEAR(RS_Math::ellipticIntegral_2(0.0, RS_Const::HalfPi), RS_Const::HalfPi, 1e-14);
    EXPECT_NEAR(RS_Math::ellipticIntegral_2(1.0, RS_Const::HalfPi), 1.0, 1e-14);
    EXPECT_NEAR(RS_Math::ellipticIntegral_2(0.5, 1.0), 0.9648764542686279, 1e-9);
}
