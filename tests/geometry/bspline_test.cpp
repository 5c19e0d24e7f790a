// B-spline curves: points against the textbook basis at every knot multiplicity, the flattening's distance from the
// curve and its bound on points, knots that carry no curve, and the cubic through given points.
#include "lc_bspline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// The recursive definition of the basis functions, 0/0 taken as 0.
double textbookBasis(const std::vector<double>& u, std::size_t i, int p, double t)
{
    // The span is half open, so a parameter inside the knots falls into exactly one span and a
    // repeated knot makes an empty one. At the very last knot the result is 0 for every index,
    // which is why callers take the end point from pointAt.
    if (p == 0) {
        return u[i] <= t && t < u[i + 1] ? 1.0 : 0.0;
    }
    double value = 0.0;
    const double left = u[i + static_cast<std::size_t>(p)] - u[i];
    const double right = u[i + static_cast<std::size_t>(p) + 1] - u[i + 1];
    // Repeated knots make this width zero. Leaving the term out is the 0/0 = 0 convention;
    // dividing would put a NaN into the sum.
    if (left > 0.0) {
        value += (t - u[i]) / left * textbookBasis(u, i, p - 1, t);
    }
    if (right > 0.0) {
        value += (u[i + static_cast<std::size_t>(p) + 1] - t) / right * textbookBasis(u, i + 1, p - 1, t);
    }
    return value;
}

// Weighted sum of the control points over the sum of the weighted basis values. For knots
// 0,0,0,1,1,1, degree 2 and t = 0.5 the basis is 0.25, 0.5, 0.25. The parameter has to stay below
// the end: on a clamped curve the basis vanishes there and the quotient would be 0/0.
RS_Vector textbookPoint(const LC_BSpline& c, double t)
{
    RS_Vector sum(0.0, 0.0);
    double total = 0.0;
    for (std::size_t i = 0; i < c.controlPoints().size(); ++i) {
        const double w = c.weights().empty() ? 1.0 : c.weights()[i];
        const double b = textbookBasis(c.knots(), i, c.degree(), t) * w;
        sum += c.controlPoints()[i] * b;
        total += b;
    }
    return sum / total;
}

// Projects p onto the line and clamps to the segment. `length` holds the squared length, so the
// quotient is the fraction along it: p (5,3) against (0,0)-(10,0) gives 50/100 = 0.5 and a
// distance of 3. For a segment of no length the fraction is 0 and the distance to a is returned.
double segmentDistance(const RS_Vector& p, const RS_Vector& a, const RS_Vector& b)
{
    const RS_Vector d = b - a;
    const double length = d.squared();
    const double t = length > 0.0 ? std::clamp((p - a).dotP(d) / length, 0.0, 1.0) : 0.0;
    return p.distanceTo(a + d * t);
}

double chainDistance(const RS_Vector& p, const std::vector<RS_Vector>& chain)
{
    // A chain of fewer than two points leaves this infinite, so a limit check on it fails instead
    // of passing by accident.
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        nearest = std::min(nearest, segmentDistance(p, chain[i], chain[i + 1]));
    }
    return nearest;
}

// The textbook curve finely sampled, at every knot (where a curve of degree 1 turns) and at its end.
std::vector<RS_Vector> sampled(const LC_BSpline& c, int samples)
{
    const double t0 = c.startParameter();
    const double t1 = c.endParameter();
    std::vector<double> at;
    for (int i = 0; i < samples; ++i) {
        at.push_back(t0 + (t1 - t0) * i / samples);
    }
    for (double k : c.knots()) {
        // Strict on both sides: t0 is already in the list, and t1 is added as a point at the end.
        // An inner knot that repeats gives equal neighbours, which segmentDistance copes with.
        if (k > t0 && k < t1) {
            at.push_back(k);
        }
    }
    // Knots were appended after the even samples; without sorting, the chain would jump back and
    // forth along the curve.
    std::sort(at.begin(), at.end());
    std::vector<RS_Vector> points;
    for (double t : at) {
        points.push_back(textbookPoint(c, t));
    }
    // Taken from pointAt because the half-open basis has no value at the end parameter.
    points.push_back(c.pointAt(t1));
    return points;
}

// How far the curve (as pointAt gives it, which the first test holds to the textbook) strays from the chain at worst.
// Both run the same way, so each sample's nearest piece is looked for a little behind and ahead of the last one's.
double worstStray(const LC_BSpline& c, const std::vector<RS_Vector>& chain, int samples = 4000)
{
    // Searching a window keeps the cost per sample small even on chains of thousands of pieces. If
    // the true nearest piece lies outside it, the distance comes out too large, never too small,
    // so a test can fail by this but not pass by it.
    constexpr std::size_t Behind = 2;
    constexpr std::size_t Ahead = 64;
    double worst = 0.0;
    std::size_t piece = 0;
    for (int i = 0; i <= samples; ++i) {
        const RS_Vector p = c.pointAt(c.startParameter() + (c.endParameter() - c.startParameter()) * i / samples);
        double nearest = std::numeric_limits<double>::infinity();
        // Guards an unsigned subtraction, which would wrap round for the first pieces.
        const std::size_t from = piece > Behind ? piece - Behind : 0;
        // `piece` moves on inside the loop whenever a nearer piece turns up, and the upper end of
        // the window moves with it.
        for (std::size_t j = from; j + 1 < chain.size() && j < piece + Ahead; ++j) {
            const double d = segmentDistance(p, chain[j], chain[j + 1]);
            if (d < nearest) {
                nearest = d;
                piece = j;
            }
        }
        worst = std::max(worst, nearest);
    }
    return worst;
}

// Close to 1 when both vectors point the same way, whatever their lengths. A vector of no length
// would give 0/0, so a caller has to rule that out first.
double cosineOf(const RS_Vector& a, const RS_Vector& b) { return a.dotP(b) / (a.magnitude() * b.magnitude()); }

// Eight control points, so a cubic needs 8 + 3 + 1 = 12 knots and a quadratic 11; the knot lists
// in the cases below are sized to that.
const std::vector<RS_Vector> Wave = {{0, 0}, {10, 25}, {20, -15}, {35, 30}, {50, 0}, {60, 20}, {75, -5}, {90, 10}};

} // namespace

TEST(BSpline, FollowsItsKnotsAtEveryMultiplicity)
{
    // The middle weight that turns a quadratic piece into an exact quarter circle. Halfway between
    // (10,0) and (0,10) with the corner (10,10) it gives x = y = (2.5 + 5c) / (0.5 + 0.5c), about
    // 7.071, which is distance 10 from the centre.
    const double c = std::sqrt(0.5);
    const struct {
        const char* what;
        int degree;
        std::vector<RS_Vector> points;
        std::vector<double> knots;
        std::vector<double> weights;
    } cases[] = {
        {"clamped uniform cubic", 3, Wave, {}, {}},
        {"chain of Bezier pieces: inner knots three times",
         3,
         {{0, 0}, {5, 20}, {15, 20}, {20, 0}, {25, -20}, {35, -20}, {40, 0}},
         {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2},
         {}},
        {"unclamped uniform cubic (a periodic curve's knots)", 3, Wave, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {}},
        {"a double knot and uneven spans", 3, Wave, {-2, -2, -2, -2, -1.5, 0.25, 0.25, 3, 7.5, 7.5, 7.5, 7.5}, {}},
        {"knots far from zero",
         2,
         Wave,
         {1e4, 1e4, 1e4, 1e4 + 1, 1e4 + 1.5, 1e4 + 4, 1e4 + 4.1, 1e4 + 6, 1e4 + 9, 1e4 + 9, 1e4 + 9},
         {}},
        {"weighted quarter circles: a whole circle",
         2,
         {{10, 0}, {10, 10}, {0, 10}, {-10, 10}, {-10, 0}, {-10, -10}, {0, -10}, {10, -10}, {10, 0}},
         {0, 0, 0, 0.25, 0.25, 0.5, 0.5, 0.75, 0.75, 1, 1, 1},
         {1, c, 1, c, 1, c, 1, c, 1}},
        {"weighted and unclamped", 3, Wave, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {1, 3, 0.5, 1, 2, 0.2, 1, 4}},
        {"a corner where a quadratic's knot comes twice", 2, Wave, {0, 0, 0, 1, 2, 2, 3, 4, 5, 5, 5}, {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const LC_BSpline curve(k.degree, k.points, k.knots, k.weights);
        ASSERT_TRUE(curve.isValid());
        const double t0 = curve.startParameter();
        const double t1 = curve.endParameter();
        // Stops one step before t1, where the textbook basis no longer has a value.
        for (int i = 0; i < 200; ++i) {
            const double t = t0 + (t1 - t0) * i / 200.0;
            EXPECT_LT(curve.pointAt(t).distanceTo(textbookPoint(curve, t)), 1e-9) << "t = " << t;
        }
        // The bound is far above what the tolerance needs here, so the tolerance alone decides how
        // many points come out.
        const std::vector<RS_Vector> chain = curve.flattened(0.01, 100000);
        ASSERT_GE(chain.size(), 2u);
        EXPECT_LT(chain.front().distanceTo(textbookPoint(curve, t0)), 1e-9);
        EXPECT_LT(chain.back().distanceTo(curve.pointAt(t1)), 1e-9);
        const std::vector<RS_Vector> fine = sampled(curve, 5000);
        for (const RS_Vector& p : chain) {
            // The limit is looser than 1e-9 because `fine` is itself made of straight pieces that
            // cut a little inside the curve.
            EXPECT_LT(chainDistance(p, fine), 1e-3) << "every point lies on the curve";
        }
        // The other direction: points lying on the curve say nothing about how far it bulges away
        // between them.
        EXPECT_LE(worstStray(curve, chain), 0.01 + 1e-9);
    }
    // The circle's points lie on it exactly; its chain is as long as the tolerance asks, not a count per point.
    const LC_BSpline circle(2, cases[5].points, cases[5].knots, cases[5].weights);
    for (const RS_Vector& p : circle.flattened(0.01, 100000)) {
        EXPECT_NEAR(p.magnitude(), 10.0, 1e-9);
    }
    // A finer tolerance has to cost more points, which a fixed number per knot span would not
    // show.
    EXPECT_LT(circle.flattened(0.01, 100000).size(), circle.flattened(0.0001, 100000).size());
}

TEST(BSpline, ALongCurveKeepsToItsToleranceAndAHugeOneToItsBound)
{
    // Five metres of gentle waves over a thousand control points.
    std::vector<RS_Vector> points;
    for (int i = 0; i < 1000; ++i) {
        points.emplace_back(5.0 * i, 40.0 * std::sin(i * 0.05) + 15.0 * std::cos(i * 0.31));
    }
    // No knots and no weights given: 1000 control points of degree 3 make 1000 - 3 = 997 spans.
    const LC_BSpline curve(3, points);
    double reached = -1.0;
    const std::vector<RS_Vector> chain = curve.flattened(0.01, 100000, &reached);
    // 40000 samples put about 40 into each span, where the default 4000 would put about four.
    EXPECT_LE(worstStray(curve, chain, 40000), 0.01 + 1e-9);
    // Roughly 20 points per span, a ceiling against keeping the tolerance by splitting far too
    // finely.
    EXPECT_LT(chain.size(), 20000u);
    EXPECT_LE(reached, 0.01) << "the tolerance held, and so it says";

    // A bound below what the tolerance needs widens the tolerance, not the bound, and says how far the pieces may
    // stray; so do runs of knot spans sharing a piece where the bound is below one point per span (997 spans). The
    // distance told is no guess: the curve keeps within it.
    const struct {
        std::size_t bound;
        // The least number of points accepted, so a widened tolerance still makes use of its
        // bound: with 3000 allowed, at least 1000 have to come back.
        std::size_t fewest;
    } bounds[] = {{3000, 1000}, {100, 50}, {2, 2}, {1, 2}};
    for (const auto& b : bounds) {
        SCOPED_TRACE(b.bound);
        const std::vector<RS_Vector> bounded = curve.flattened(0.01, b.bound, &reached);
        // A bound of 1 still yields two points, since the chain keeps both ends of the curve.
        ASSERT_LE(bounded.size(), std::max<std::size_t>(b.bound, 2));
        EXPECT_GE(bounded.size(), b.fewest);
        EXPECT_LT(bounded.front().distanceTo(curve.pointAt(curve.startParameter())), 1e-9);
        EXPECT_LT(bounded.back().distanceTo(curve.pointAt(curve.endParameter())), 1e-9);
        // None of these bounds suffices for 0.01, so the distance reported has to be larger, and
        // the next check holds the curve to that reported distance.
        EXPECT_GT(reached, 0.01);
        EXPECT_LE(worstStray(curve, bounded, 40000), reached + 1e-9);
    }
}

TEST(BSpline, KnotsAndWeightsThatCarryNoCurveAreRefused)
{
    const std::vector<RS_Vector> four = {{0, 0}, {1, 1}, {2, 0}, {3, 1}};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Four points need 8 knots at degree 3 and 7 at degree 2, so the first case is one short. In
    // "a domain of no length" the knots do ascend from 0 to 2, but the curve runs from the third
    // knot to the fifth, and both are 1.
    const struct {
        const char* what;
        int degree;
        std::vector<RS_Vector> points;
        std::vector<double> knots;
        std::vector<double> weights;
    } cases[] = {
        {"one knot too few", 3, four, {0, 0, 0, 0, 1, 1, 1}, {}},
        {"knots running backwards", 2, four, {0, 0, 0, 2, 1, 1, 1}, {}},
        {"a knot that is no number", 2, four, {0, 0, 0, nan, 1, 1, 1}, {}},
        {"a domain of no length", 2, four, {0, 0, 1, 1, 1, 1, 2}, {}},
        {"a weight of zero", 2, four, {}, {1, 0, 1, 1}},
        {"a negative weight", 2, four, {}, {1, -1, 1, 1}},
        {"weights for another count", 2, four, {}, {1, 1, 1}},
        {"no more control points than the degree", 3, {{0, 0}, {1, 1}, {2, 0}}, {}, {}},
        {"degree 0", 0, four, {}, {}},
        {"a control point that is no number", 2, {{0, 0}, {nan, 1}, {2, 0}, {3, 1}}, {}, {}},
    };
    for (const auto& k : cases) {
        // Bad input does not throw; it leaves an invalid curve, which then gives an empty chain
        // and an invalid point.
        const LC_BSpline curve(k.degree, k.points, k.knots, k.weights);
        EXPECT_FALSE(curve.isValid()) << k.what;
        EXPECT_TRUE(curve.flattened(0.01, 1000).empty()) << k.what;
        EXPECT_FALSE(curve.pointAt(0.5).valid) << k.what;
    }
    // Equal weights cancel in the quotient, so the curve drops them and counts as a plain one.
    EXPECT_TRUE(LC_BSpline(2, four, {}, {1, 1, 1, 1}).weights().empty()) << "weights of 1 make no rational curve";
}

TEST(BSpline, TheCubicThroughPointsPassesThemAlongItsTangents)
{
    const std::vector<RS_Vector> fit = {{0, 0}, {12, 18}, {30, 20}, {41, 2}, {60, -10}, {62, 15}};
    const RS_Vector up(0, 1);
    const RS_Vector left(-1, 0);
    const struct {
        const char* what;
        RS_Vector start;
        RS_Vector end;
        bool closed;
    } cases[] = {
        {"tangents given", up, left, false},
        {"tangents estimated", RS_Vector(false), RS_Vector(false), false},
        {"one tangent of no length", RS_Vector(0, 0), left, false},
        {"closed", RS_Vector(false), RS_Vector(false), true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<RS_Vector> given = fit;
        // Lands right behind the first (12,18), making two equal neighbours.
        given.insert(given.begin() + 2, fit[1]); // a repeated point counts once
        const LC_BSpline curve = LC_BSpline::throughPoints(given, k.start, k.end, k.closed);
        ASSERT_TRUE(curve.isValid());
        EXPECT_EQ(curve.degree(), 3);
        std::vector<RS_Vector> through = fit;
        // A closed curve comes back to its first point, so that point is expected again at the
        // end.
        if (k.closed) {
            through.push_back(fit.front());
        }
        // An interpolating cubic has two control points more than points passed: 6 give 8 when
        // open, and 7 give 9 when closed. The repeated point would raise this count if it were not
        // dropped.
        ASSERT_EQ(curve.controlPoints().size(), through.size() + 2);
        const std::vector<RS_Vector> chain = curve.flattened(0.001, 100000);
        for (const RS_Vector& p : through) {
            EXPECT_LT(chainDistance(p, chain), 0.001 + 1e-9) << p.x << " " << p.y;
        }
        EXPECT_LT(chain.front().distanceTo(through.front()), 1e-9);
        EXPECT_LT(chain.back().distanceTo(through.back()), 1e-9);
        // A difference over a tiny step from each end of the 0 to 1 domain stands in for the
        // tangent; the checks below look at its direction, not its length.
        const RS_Vector leaving = (curve.pointAt(1e-7) - through.front()) / 1e-7;
        const RS_Vector arriving = (through.back() - curve.pointAt(1.0 - 1e-7)) / 1e-7;
        // A start tangent that is invalid or of no length has no direction to compare with.
        if (k.start.valid && k.start.magnitude() > 0.0) {
            EXPECT_GT(cosineOf(leaving, k.start), 1.0 - 1e-9);
        }
        if (k.end.valid) {
            EXPECT_GT(cosineOf(arriving, k.end), 1.0 - 1e-9);
        }
        if (k.closed) {
            // Both vectors point along the direction of travel, so they agree where the end runs
            // smoothly into the start.
            EXPECT_GT(cosineOf(leaving, arriving), 1.0 - 1e-9) << "round without a corner at the seam";
        }
    }
    // Two points: the straight piece between them.
    const LC_BSpline straight = LC_BSpline::throughPoints({{0, 0}, {10, 5}}, RS_Vector(false), RS_Vector(false), false);
    ASSERT_TRUE(straight.isValid());
    // Exact equality: a straight curve needs no points between its ends.
    EXPECT_EQ(straight.flattened(0.01, 100), (std::vector<RS_Vector>{{0, 0}, {10, 5}}));
    // One point, repeated or not, is no curve.
    EXPECT_FALSE(LC_BSpline::throughPoints({{1, 1}, {1, 1}}, RS_Vector(false), RS_Vector(false), false).isValid());
    // An empty list asked to close has no first point to return to and is refused as well.
    EXPECT_FALSE(LC_BSpline::throughPoints({}, RS_Vector(false), RS_Vector(false), true).isValid());
}
