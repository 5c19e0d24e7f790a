// Rounding, angle arithmetic, tolerant comparison and the closed-form polynomial and conic solvers.
#include "rs_math.h"

#include "rs_constants.h"

#include <charconv>

#include <boost/math/special_functions/ellint_2.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <complex>
#include <limits>
#include <cstdio>

namespace {
// Provides rounding, number output, angle normalisation and equation solvers that build on one
// another. quadraticSolver, cubicSolver and quarticSolver take coefficients without the leading 1,
// from the highest remaining power down, while quarticSolverFull takes five from the constant up.
// Two conics are reduced to a quartic in y, each root is put back to find x, and a Newton check
// drops points that miss either curve. The polynomial solvers return real roots only, and a wrong
// coefficient count gives an empty result.
constexpr double kFuzzyZero = 1e-12;
constexpr float kFuzzyZeroF = 1e-5f;
// Slack added to an angle range so that its end points count as inside.
constexpr double kAngleRangeSlack = 5e-9;
// Margin around the vertical that decides whether a text angle reads left to right.
constexpr double kReadableMargin = 0.001;

constexpr double kDoubleRootTolerance = 1e-24;
constexpr double kVanishing = 1e-75;
constexpr double kLeadingZero = 1e-14;
constexpr double kConstantZero = 1.5e-15;
constexpr double kPivotTolerance = 1e-20;
constexpr double kNewtonSlopeTolerance = 1e-10;
// Bounds q² against |p·r|, two quantities that grow alike when the roots are scaled, so the test
// does not depend on the drawing's size.
constexpr double kBiquadraticTolerance = 1.0000000000000002e-14;
constexpr double kBiquadraticDiscTolerance = 1.0000000000000001e-7;
// sqrt(24 · machine epsilon): relative residual accepted for a point on a conic.
constexpr double kConicResidualTolerance = 7.300048299977713e-8;
constexpr int kNewtonSteps = 20;

// The argument must not be negative, because a fractional power of a negative number is NaN.
// Callers pass the magnitude and put the sign back themselves.
double realCubeRoot(double v) { return RS_Math::pow(v, 1.0 / 3.0); }

// Evaluates the six terms of a conic row at (x, y).
struct ConicValue {
    double value = 0.0;
    double largestTerm = 0.0;
    double dx = 0.0;
    double dy = 0.0;
};

// The row holds the factors of x², xy, y², x, y and 1. For {1, 0, 1, 0, 0, -25} at (3, 4) the
// value is 0, the largest term 25 and the gradient (6, 8).
ConicValue evaluateConic(const std::vector<double>& c, double x, double y)
{
    const double terms[6] = {c[0] * x * x, c[1] * x * y, c[2] * y * y, c[3] * x, c[4] * y, c[5]};
    ConicValue r;
    for (double t : terms) {
        r.value += t;
        r.largestTerm = std::max(r.largestTerm, std::fabs(t));
    }
    r.dx = 2.0 * c[0] * x + c[1] * y + c[3];
    r.dy = c[1] * x + 2.0 * c[2] * y + c[4];
    return r;
}

// The 2 × 2 case of linearSolver without allocation: the same pivoting and the same arithmetic, so the
// same result, for the Newton steps of the conic verification.
bool solve2x2(double a00, double a01, double b0, double a10, double a11, double b1, double& x0, double& x1)
{
    double m[2][3] = {{a00, a01, b0}, {a10, a11, b1}};
    for (int j = 0; j < 2; ++j) {
        int pivotRow = j;
        if (j == 0 && std::fabs(m[1][0]) > std::fabs(m[0][0]))
            pivotRow = 1;
        // Without a usable pivot the system counts as singular, and x0 and x1 are left unwritten.
        if (std::fabs(m[pivotRow][j]) < kPivotTolerance)
            return false;
        if (pivotRow != j)
            std::swap(m[j], m[pivotRow]);
        const double pivot = m[j][j];
        for (int k = j + 1; k <= 2; ++k)
            m[j][k] /= pivot;
        m[j][j] = 1.0;
        const int i = 1 - j;
        const double factor = m[i][j];
        for (int k = j + 1; k <= 2; ++k)
            m[i][k] -= factor * m[j][k];
        m[i][j] = 0.0;
    }
    x0 = m[0][2];
    x1 = m[1][2];
    return true;
}

// Polynomials in ascending powers.
using Poly = std::vector<double>;

Poly polyMul(const Poly& a, const Poly& b)
{
    // Both inputs need at least one coefficient, or the size would wrap. {1, 2} times {3, 1} gives
    // {3, 7, 2}.
    Poly r(a.size() + b.size() - 1, 0.0);
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t j = 0; j < b.size(); ++j)
            r[i + j] += a[i] * b[j];
    return r;
}

Poly polySub(const Poly& a, const Poly& b)
{
    Poly r(std::max(a.size(), b.size()), 0.0);
    for (size_t i = 0; i < a.size(); ++i)
        r[i] += a[i];
    for (size_t i = 0; i < b.size(); ++i)
        r[i] -= b[i];
    return r;
}
} // namespace

// Follows the current rounding mode, by default ties to even: 2.5 gives 2 and 3.5 gives 4, unlike
// the overload with a precision.
std::int64_t RS_Math::round(double v) { return static_cast<std::int64_t>(std::llrint(v)); }

int RS_Math::heldInt(double v)
{
    // NaN and the limits are tested before the cast, because converting an out-of-range double to
    // int is undefined behaviour. In range the fraction is cut towards zero, so -2.7 gives -2.
    if (std::isnan(v))
        return 0;
    if (v >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

double RS_Math::round(double v, double precision)
{
    // Rounds the number of steps, halves away from zero: 1.26 with precision 0.5 is 2.52 steps, so
    // 3, giving 1.5. The precision must not be zero.
    return static_cast<double>(std::llround(v / precision)) * precision;
}

double RS_Math::pow(double x, double y)
{
    // std::pow does not clear errno, so an earlier error would be taken for this one. When the
    // library reports a range error, overflow included, the result is 0.
    errno = 0;
    const double r = std::pow(x, y);
    if (errno == ERANGE)
        return 0.0;
    return r;
}

RS_Vector RS_Math::pow(const RS_Vector& v, double y) { return {pow(v.x, y), pow(v.y, y), 0.0}; }

unsigned RS_Math::findGCD(unsigned a, unsigned b)
{
    while (b != 0) {
        const unsigned r = a % b;
        a = b;
        b = r;
    }
    return a;
}

bool RS_Math::equal(double a, double b) { return std::fabs(a - b) < RS_Const::Tolerance; }

bool RS_Math::fuzzyCompare(double a, double b)
{
    // The tolerance is relative to the smaller magnitude, so zero matches only an exact zero;
    // fuzzyIsNull is the test for values near zero.
    return std::fabs(a - b) * 1e12 <= std::min(std::fabs(a), std::fabs(b));
}

bool RS_Math::fuzzyCompare(float a, float b)
{
    return std::fabs(a - b) * 100000.f <= std::min(std::fabs(a), std::fabs(b));
}

bool RS_Math::fuzzyIsNull(double x) { return std::fabs(x) <= kFuzzyZero; }

bool RS_Math::fuzzyIsNull(float x) { return std::fabs(x) <= kFuzzyZeroF; }

double RS_Math::rad2gra(double a) { return a * (200.0 / RS_Const::Pi); }

double RS_Math::gra2rad(double a) { return a * (RS_Const::Pi / 200.0); }

double RS_Math::correctAngle(double a)
{
    // The remainder lies in [-π, π], so adding π gives [0, 2π], and fmod folds 2π itself back to
    // 0. For -90° the remainder of -270° is 90°, and adding 180° gives 270°.
    return std::fmod(std::remainder(a - RS_Const::Pi, RS_Const::TwoPi) + RS_Const::Pi, RS_Const::TwoPi);
}

// The result lies in [-π, π]: 270° becomes -90°.
double RS_Math::correctAngle2(double a) { return std::remainder(a, RS_Const::TwoPi); }

double RS_Math::correctAngleU(double a) { return std::fabs(std::remainder(a, RS_Const::TwoPi)); }

double RS_Math::getAngleDifference(double a1, double a2, bool reversed)
{
    return reversed ? correctAngle(a1 - a2) : correctAngle(a2 - a1);
}

double RS_Math::getAngleDifferenceU(double a1, double a2)
{
    return std::fabs(std::remainder(a1 - a2, RS_Const::TwoPi));
}

bool RS_Math::isAngleBetween(double a, double a1, double a2, bool reversed)
{
    if (reversed)
        std::swap(a1, a2);
    // Equal ends, or ends a whole turn apart, mean the full circle, so any angle lies between
    // them.
    if (std::fabs(std::remainder(a2 - a1, RS_Const::TwoPi)) < RS_Const::AngleTolerance)
        return true;
    const double span = correctAngle(a2 - a1) + kAngleRangeSlack;
    // From 350° to 10° the span is 20°, and 0° is 10° past the start, so it is inside. The second
    // test covers an angle a rounding error before a1, whose distance from a1 wraps to almost a
    // full turn.
    return span >= correctAngle(a - a1) || span >= correctAngle(a2 - a);
}

bool RS_Math::isSameDirection(double a1, double a2, double tolerance)
{
    return std::fabs(std::remainder(a1 - a2, RS_Const::TwoPi)) < tolerance;
}

bool RS_Math::isAngleReadable(double a)
{
    // Text at 90° passes and text at 270° fails, because above 90° the limit lies just under a
    // right angle. The choice looks at the raw value, so -90° passes although 270° does not;
    // makeAngleReadable therefore normalises first.
    const double limit = a > RS_Const::HalfPi ? RS_Const::HalfPi - kReadableMargin : RS_Const::HalfPi + kReadableMargin;
    return std::fabs(std::remainder(a, RS_Const::TwoPi)) < limit;
}

double RS_Math::makeAngleReadable(double a, bool readable, bool* corrected)
{
    const double r = correctAngle(a);
    const bool leftToRight = isAngleReadable(r);
    if (corrected)
        *corrected = readable != leftToRight;
    // A half turn flips the reading direction: 180° with readable set becomes 0°.
    return leftToRight != readable ? correctAngle(a + RS_Const::Pi) : r;
}

double RS_Math::eval(const std::string& /*expression*/, double defaultValue) { return defaultValue; }

double RS_Math::eval(const std::string& /*expression*/, bool* ok)
{
    if (ok)
        *ok = false;
    return 0.0;
}

std::string RS_Math::doubleToString(double v, int precision)
{
    // to_chars ignores the C locale, which Qt sets from the user's: job files always need a decimal point.
    std::string text(512, '\0');
    auto result =
        std::to_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed, std::max(precision, 0));
    // A large double has over 300 digits before the point, so a high precision can outgrow the
    // buffer. A failed conversion leaves nothing usable, and the whole number is written again.
    while (result.ec == std::errc::value_too_large) {
        text.resize(text.size() * 2);
        result =
            std::to_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed, std::max(precision, 0));
    }
    text.resize(static_cast<size_t>(result.ptr - text.data()));
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

std::string RS_Math::doubleToString(double v, double precision)
{
    // A 64-bit count of steps: a 32-bit one wraps for ordinary values with fine precisions
    // (30 m in steps of 0.001 mm) and would print a wrong number.
    const double steps = v / precision;
    // llrint needs a count that fits 64 bits, and 9.2e18 is just under 2^63. Larger, infinite or
    // NaN counts pass the value on unrounded.
    const double num =
        std::isfinite(steps) && std::fabs(steps) < 9.2e18 ? static_cast<double>(std::llrint(steps)) * precision : v;
    // The digits before the point in 1 / precision set the decimals: 0.001 gives
    // "1000.0000000000", with the point at index 4 and so 3 decimals, and 2.34567 prints as 2.346.
    const std::string e = doubleToString(1.0 / precision, 10);
    const size_t point = e.find('.');
    if (point != std::string::npos)
        return doubleToString(num, static_cast<int>(point) - 1);
    return doubleToString(std::rint(num), 6);
}

// Solves x² + c[0]·x + c[1] = 0. For {-5, 6}, b is 2.5 and r is sqrt(6.25 - 6) = 0.5, so the roots
// are 3 and 6 / 3 = 2.
std::vector<double> RS_Math::quadraticSolver(const std::vector<double>& c)
{
    if (c.size() != 2)
        return {};
    const double b = -0.5 * c[0];
    const double c1 = c[1];
    const double b2 = b * b;
    if (b2 < c1)
        return {};
    // Caught here because the formula for r would compute 0 / 0.
    if (b == 0.0 && c1 == 0.0)
        return {0.0};
    // sqrt(b² − c1) without cancellation.
    const double r = b2 >= std::fabs(c1) ? std::fabs(b) * std::sqrt(1.0 - c1 / b2)
                                         : std::sqrt(std::fabs(c1)) * std::sqrt(b2 / std::fabs(c1) + 1.0);
    if (r >= std::fabs(b) * kDoubleRootTolerance) {
        // r is added with the sign of b, so nothing cancels, and the other root follows from the
        // product of both, c1. The root of larger magnitude comes first, and cubicSolver relies on
        // that order.
        const double x1 = b >= 0.0 ? b + r : b - r;
        return {x1, c1 / x1};
    }
    return {b};
}

std::vector<double> RS_Math::cubicSolver(const std::vector<double>& c)
{
    if (c.size() != 3)
        return {};
    // Substituting x = t - shift removes the square term and leaves t³ + p·t + q = 0. {-6, 11, -6}
    // gives shift -2, p = -1 and q = 0, so t is -1, 0 and 1, and x is 1, 2 and 3.
    const double shift = c[0] / 3.0;
    const double p = c[1] - shift * c[0];
    const double q = c[0] * ((2.0 / 27.0) * c[0] * c[0] - c[1] / 3.0) + c[2];

    if (std::fabs(p) < kVanishing) {
        const double t = q > 0.0 ? -realCubeRoot(q) : realCubeRoot(-q);
        return {t - shift};
    }

    std::vector<double> roots;
    const double p3 = p * p * p / 27.0;
    const double discriminant = p3 + q * q / 4.0;
    // A positive value means one real root, found by Cardano's formula. Otherwise there are three,
    // counted with multiplicity, and the cube root has to be taken in complex numbers.
    if (discriminant > 0.0) {
        const std::vector<double> z = quadraticSolver({q, -p3});
        if (z.empty())
            return {};
        const double z1 = z.front();
        // z1 is negative when q is positive, so its magnitude goes to realCubeRoot and the sign is
        // put back.
        const double u = q <= 0.0 ? realCubeRoot(z1) : -realCubeRoot(-z1);
        roots.push_back(u - p / (3.0 * u) - shift);
    } else {
        using Complex = std::complex<double>;
        const Complex s = std::sqrt(Complex(q * q / 4.0 + p3, 0.0));
        const Complex u = std::exp(std::log(Complex(-0.5 * q, 0.0) - s) / 3.0);
        const Complex w(-0.5, std::sqrt(3.0) / 2.0);
        roots.push_back((u - p / (3.0 * u)).real() - shift);
        roots.push_back((u * w - p / (3.0 * u * w)).real() - shift);
        roots.push_back((u / w - p * w / (3.0 * u)).real() - shift);
    }

    for (double& x : roots) {
        for (int i = 0; i < kNewtonSteps; ++i) {
            const double f = ((x + c[0]) * x + c[1]) * x + c[2];
            const double fp = (3.0 * x + 2.0 * c[0]) * x + c[1];
            // Stops where the slope does not exceed the residual, as near a repeated root, which
            // also keeps each step shorter than 1.
            if (std::fabs(fp) <= std::fabs(f) + kNewtonSlopeTolerance)
                break;
            x -= f / fp;
        }
    }
    return roots;
}

std::vector<double> RS_Math::quarticSolver(const std::vector<double>& c)
{
    if (c.size() != 4)
        return {};
    // Substituting x = t - shift removes the cubic term and leaves t⁴ + p·t² + q·t + r = 0.
    const double shift = 0.25 * c[0];
    const double shift2 = shift * shift;
    const double p = c[1] - 0.375 * c[0] * c[0];
    const double q = c[2] + c[0] * (c[0] * c[0] / 8.0 - 0.5 * c[1]);
    const double r = c[3] - shift * c[2] + (c[1] - 3.0 * shift2) * shift2;

    std::vector<double> roots;
    // Without q this is a quadratic in t². For x⁴ - 5x² + 4, p = -5 and r = 4, so disc is 2.25, z0
    // is 1 and z1 is 4, giving 2, -2, 1 and -1.
    if (q * q <= kBiquadraticTolerance * std::fabs(p * r)) {
        const double disc = 0.25 * p * p - r;
        if (disc < -kBiquadraticDiscTolerance)
            return {};
        const double z0 = -0.5 * p - std::sqrt(std::fabs(disc));
        const double z1 = -p - z0;
        if (z1 >= 0.0) {
            roots.push_back(std::sqrt(z1) - shift);
            roots.push_back(-std::sqrt(z1) - shift);
        }
        if (z0 >= 0.0) {
            roots.push_back(std::sqrt(z0) - shift);
            roots.push_back(-std::sqrt(z0) - shift);
        }
        return roots;
    }

    // With r gone, t is a factor: one root is t = 0 and a cubic holds the rest.
    if (std::fabs(r) < kVanishing) {
        roots.push_back(-shift);
        for (double t : cubicSolver({0.0, p, q}))
            roots.push_back(t - shift);
        return roots;
    }

    // A root y0 = s² of this resolvent splits the quartic into (t² - s·t + (p + y0)/2 + g)·(t² +
    // s·t + (p + y0)/2 - g).
    const std::vector<double> resolvent = cubicSolver({2.0 * p, p * p - 4.0 * r, -q * q});
    if (resolvent.empty())
        return {};
    const double y0 = resolvent.front();
    const double s = std::sqrt(y0);
    const double g = q / (2.0 * s);

    if (resolvent.size() == 1) {
        if (y0 < 0.0)
            return {};
        // With a single real resolvent root only one of the two factors has real roots, so the
        // second is tried when the first gives none.
        roots = quadraticSolver({-s, 0.5 * (p + y0) + g});
        if (roots.empty())
            roots = quadraticSolver({s, 0.5 * (p + y0) - g});
        for (double& x : roots)
            x -= shift;
        return roots;
    }

    // The three resolvent roots multiply to q², so two positive ones make the third positive.
    // Otherwise the quartic has no real roots.
    if (!(y0 > 0.0 && resolvent[1] > 0.0))
        return {};
    for (double t : quadraticSolver({-s, 0.5 * (p + y0) + g}))
        roots.push_back(t - shift);
    for (double t : quadraticSolver({s, 0.5 * (p + y0) - g}))
        roots.push_back(t - shift);

    for (double& x : roots) {
        for (int i = 0; i < kNewtonSteps; ++i) {
            const double fp = ((4.0 * x + 3.0 * c[0]) * x + 2.0 * c[1]) * x + c[2];
            if (std::fabs(fp) <= kPivotTolerance)
                break;
            const double f = (((x + c[0]) * x + c[1]) * x + c[2]) * x + c[3];
            x -= f / fp;
        }
    }
    return roots;
}

std::vector<double> RS_Math::quarticSolverFull(const std::vector<double>& k)
{
    if (k.size() != 5)
        return {};
    // Drops to the highest power whose coefficient is not negligible: {-6, 11, -6, 1, 0} reaches
    // cubicSolver as {-6, 11, -6}. A lone constant gives no roots.
    if (std::fabs(k[4]) < kLeadingZero) {
        if (std::fabs(k[3]) < kLeadingZero) {
            if (std::fabs(k[2]) < kLeadingZero) {
                if (std::fabs(k[1]) > kLeadingZero)
                    return {-k[0] / k[1]};
                return {};
            }
            return quadraticSolver({k[1] / k[2], k[0] / k[2]});
        }
        return cubicSolver({k[2] / k[3], k[1] / k[3], k[0] / k[3]});
    }
    const double a3 = k[3] / k[4];
    const double a2 = k[2] / k[4];
    const double a1 = k[1] / k[4];
    const double a0 = k[0] / k[4];
    if (std::fabs(a0) <= kConstantZero) {
        std::vector<double> roots = cubicSolver({a3, a2, a1});
        roots.push_back(0.0);
        return roots;
    }
    return quarticSolver({a3, a2, a1, a0});
}

// Gauss-Jordan elimination on a working copy; each row holds n coefficients and then the
// right-hand side. {2, 1, 5} and {1, 3, 10} give 1 and 3. When a pivot is missing, the solution
// has been resized but holds no result.
bool RS_Math::linearSolver(const std::vector<std::vector<double>>& rows, std::vector<double>& solution)
{
    const size_t n = rows.size();
    for (const auto& row : rows)
        if (row.size() != n + 1)
            return false;
    solution.resize(n);
    std::vector<std::vector<double>> m = rows;
    for (size_t j = 0; j < n; ++j) {
        size_t pivotRow = j;
        double largest = std::fabs(m[j][j]);
        for (size_t i = j + 1; i < n; ++i) {
            if (std::fabs(m[i][j]) > largest) {
                largest = std::fabs(m[i][j]);
                pivotRow = i;
            }
        }
        if (largest < kPivotTolerance)
            return false;
        std::swap(m[j], m[pivotRow]);
        const double pivot = m[j][j];
        for (size_t k = j + 1; k <= n; ++k)
            m[j][k] /= pivot;
        m[j][j] = 1.0;
        for (size_t i = 0; i < n; ++i) {
            if (i == j)
                continue;
            const double factor = m[i][j];
            for (size_t k = j + 1; k <= n; ++k)
                m[i][k] -= factor * m[j][k];
            m[i][j] = 0.0;
        }
    }
    for (size_t i = 0; i < n; ++i)
        solution[i] = m[i][n];
    return true;
}

RS_VectorSolutions RS_Math::simultaneousQuadraticSolver(const std::vector<double>& m)
{
    if (m.size() != 8)
        return {};
    // The first conic is m[0]·x² + m[1]·y² = 1, and m[3] is half the xy factor of the second,
    // hence the doubling.
    return simultaneousQuadraticSolverFull(
        {{m[0], 0.0, m[1], 0.0, 0.0, -1.0}, {m[2], 2.0 * m[3], m[4], m[5], m[6], m[7]}});
}

RS_VectorSolutions RS_Math::simultaneousQuadraticSolverFull(const std::vector<std::vector<double>>& rows)
{
    if (rows.size() != 2)
        return {};
    if (rows[0].size() == 3 || rows[1].size() == 3)
        return simultaneousQuadraticSolverMixed(rows);
    if (rows[0].size() != 6 || rows[1].size() != 6)
        return {};

    const std::vector<double>& c1 = rows[0];
    const std::vector<double>& c2 = rows[1];
    const double A1 = c1[0], B1 = c1[1], C1 = c1[2], D1 = c1[3], E1 = c1[4], F1 = c1[5];
    const double A2 = c2[0], B2 = c2[1], C2 = c2[2], D2 = c2[3], E2 = c2[4], F2 = c2[5];

    // Each conic as a quadratic in x: Ai·x² + Pi(y)·x + Qi(y); eliminate x by the resultant.
    const Poly P1 = {D1, B1};
    const Poly P2 = {D2, B2};
    const Poly Q1 = {F1, E1, C1};
    const Poly Q2 = {F2, E2, C2};
    const Poly U = {A1 * F2 - A2 * F1, A1 * E2 - A2 * E1, A1 * C2 - A2 * C1};
    const Poly V = {A1 * D2 - A2 * D1, A1 * B2 - A2 * B1};
    const Poly W = polySub(polyMul(P1, Q2), polyMul(P2, Q1));
    // R vanishes at each y where the two quadratics share a root in x. Both products reach at most
    // degree 4, which fits the five coefficients of k, and the sign change below leaves the roots
    // alone.
    const Poly R = polySub(polyMul(U, U), polyMul(V, W));
    std::vector<double> k(5, 0.0);
    for (size_t i = 0; i < R.size() && i < 5; ++i)
        k[i] = -R[i];

    const std::vector<double> ys = quarticSolverFull(k);
    RS_VectorSolutions result;
    for (double y : ys) {
        double a = A1, b = B1 * y + D1, c = C1 * y * y + E1 * y + F1;
        // Here the first conic says nothing about x, so the second supplies it; a y that neither
        // can settle is passed over.
        if (std::fabs(a) < kVanishing && std::fabs(b) < kVanishing) {
            a = A2;
            b = B2 * y + D2;
            c = C2 * y * y + E2 * y + F2;
            if (std::fabs(a) < kVanishing && std::fabs(b) < kVanishing)
                continue;
        }
        std::vector<double> xs;
        if (std::fabs(a) > kVanishing)
            xs = quadraticSolver({b / a, c / a});
        else
            xs.push_back(-c / b);
        for (double x : xs) {
            RS_Vector candidate(x, y);
            // x was solved from one conic only, so the candidate still has to be tested on both.
            if (simultaneousQuadraticVerify(rows, candidate))
                result.push_back(candidate);
        }
    }
    return result;
}

RS_VectorSolutions RS_Math::simultaneousQuadraticSolverMixed(const std::vector<std::vector<double>>& rows)
{
    if (rows.size() != 2)
        return {};
    const bool lineSecond = rows[1].size() == 3;
    const std::vector<double>& line = lineSecond ? rows[1] : rows[0];
    const std::vector<double>& other = lineSecond ? rows[0] : rows[1];
    if (line.size() != 3)
        return {};

    if (other.size() == 3) {
        std::vector<double> sn;
        // The rows mean a·x + b·y + c = 0, while linearSolver wants the constant on the right,
        // hence the negation. Parallel lines give no solution.
        if (linearSolver({{line[0], line[1], -line[2]}, {other[0], other[1], -other[2]}}, sn))
            return RS_VectorSolutions({RS_Vector(sn[0], sn[1])});
        return {};
    }
    if (other.size() != 6)
        return {};

    const double a = line[0], b = line[1], c = line[2];
    // x is expressed through y, so a line without an x term cannot be substituted.
    if (a == 0.0)
        return {};
    const double A = other[0], B = other[1], C = other[2], D = other[3], E = other[4], F = other[5];
    // Putting x = -(b·y + c)/a into the conic and multiplying by -a² gives qy·y² + ly·y + k = 0.
    // The line x - y = 0 and the circle x² + y² - 2 = 0 give -2, 0 and 2, so y is 1 or -1.
    const double qy = -(A * b * b - a * b * B + a * a * C);
    const double ly = -(2.0 * A * b * c - a * c * B - a * b * D + a * a * E);
    const double k = -(A * c * c - a * c * D + a * a * F);

    std::vector<double> ys;
    // Testing ly first keeps the ratio from dividing by zero. A negligible square term leaves a
    // linear equation.
    if (std::fabs(ly) > kConstantZero && std::fabs(qy / ly) < kConstantZero)
        ys.push_back(-k / ly);
    else
        ys = quadraticSolver({ly / qy, k / qy});

    RS_VectorSolutions result;
    for (double y : ys)
        result.push_back(RS_Vector(-(b * y + c) / a, y));
    return result;
}

// Refines the caller's point by Newton steps on both conics at once, then accepts it if each
// residual is tiny against the largest term of its conic. A fixed limit would reject good points
// at large coordinates, where rounding alone leaves a sizeable residual.
bool RS_Math::simultaneousQuadraticVerify(const std::vector<std::vector<double>>& rows, RS_Vector& point)
{
    if (rows.size() != 2 || rows[0].size() != 6 || rows[1].size() != 6)
        return false;
    const RS_Vector start = point;
    ConicValue first, second, firstStart, secondStart;
    for (int i = 0; i < kNewtonSteps; ++i) {
        first = evaluateConic(rows[0], point.x, point.y);
        second = evaluateConic(rows[1], point.x, point.y);
        if (i == 0) {
            firstStart = first;
            secondStart = second;
        }
        double stepX = 0.0;
        double stepY = 0.0;
        // A singular matrix, as where the curves touch, ends the refinement with the point as it
        // stands.
        if (!solve2x2(first.dx, first.dy, first.value, second.dx, second.dy, second.value, stepX, stepY))
            break;
        point.x -= stepX;
        point.y -= stepY;
    }
    double f1 = first.value;
    double f2 = second.value;
    // The start point comes back only when both residuals ended up worse than they began.
    if (std::fabs(f1) > std::fabs(firstStart.value) && std::fabs(f2) > std::fabs(secondStart.value)) {
        point = start;
        f1 = firstStart.value;
        f2 = secondStart.value;
    }
    const auto onConic = [](double value, double largestTerm) {
        return largestTerm <= kConicResidualTolerance || std::fabs(value) / largestTerm < kConicResidualTolerance;
    };
    return onConic(f1, first.largestTerm) && onConic(f2, second.largestTerm);
}

// k is the modulus, not its square: sqrt(1 - k²·sin²θ) is integrated from 0 to phi, so k = 0
// returns phi.
double RS_Math::ellipticIntegral_2(double k, double phi) { return boost::math::ellint_2(k, phi); }
