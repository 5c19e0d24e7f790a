// Spline through points: control-point solve, closed-form piece geometry, queries, offsets, intersections, cut.
#include "lc_splinepoints.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <utility>

#include "lc_quadratic.h"
#include "rs_circle.h"
#include "rs_constants.h"
#include "rs_information.h"
#include "rs_line.h"
#include "rs_math.h"

namespace {
// Parameters within this of 0 or 1 are the piece's ends.
constexpr double kSplineParamSlack = 1e-10;
// One plus the slack above, written out so that range checks at the upper end need no addition.
constexpr double kSplineParamMax = 1.0000000001;
// Below this a piece's cross product shows it is straight.
constexpr double kSplineStraightTolerance = 1.5e-15;
// Newton steps that refine the parameter at a length.
constexpr int kSplineLengthNewtonSteps = 3;
// Pieces per curve point in the stroke approximation when the drawing does not say.
constexpr int kSplineDefaultSegments = 8;

// Positive when b points to the left of a, negative when to the right, 0 when they are parallel.
// The side tests, the line equations and the straightness checks below rest on this sign
// convention.
double splineCross(const RS_Vector& a, const RS_Vector& b) { return a.x * b.y - a.y * b.x; }

// Neighbouring pieces of the curve join at the midpoint between their control points, which is
// what makes the tangent continuous there.
RS_Vector splineMid(const RS_Vector& a, const RS_Vector& b) { return (a + b) * 0.5; }

// Left unit normal of a unit tangent.
RS_Vector splineLeftNormal(const RS_Vector& u) { return RS_Vector(-u.y, u.x); }

// u·√(u² + 1) + asinh(u): twice the integral of √(w² + 1) from 0 to u.
double splineArcPrimitive(double u)
{
    // The logarithm is asinh(u) written out. The function is odd and 0 at u = 0, so a difference
    // of two values gives a signed integral between any two bounds.
    const double root = std::sqrt(u * u + 1.0);
    return u * root + std::log(u + root);
}

// Q′(t) = A + t·B, so |Q′(t)|² = c·t² + 2f·t + s; l = c·s − f² vanishes where A and B are parallel.
struct SplineSpeedTerms {
    // |B|², the growth of the speed; near 0 the piece is straight and run through at constant
    // speed.
    double c;
    // |A|², the squared speed at t = 0.
    double s;
    // A·B; its sign tells whether the speed falls or rises at t = 0.
    double f;
    // Equal to (A × B)², so it is never negative apart from rounding, and a value above the
    // tolerance also means c is above 0.
    double l;
};

SplineSpeedTerms splineSpeedTerms(const RS_Vector& P0, const RS_Vector& P1, const RS_Vector& P2)
{
    // For the points (0,0), (1,0), (1,1) this gives A = (2,0) and B = (−2,2), hence c = 8, s = 4,
    // f = −4 and l = 32 − 16 = 16.
    const RS_Vector A = (P1 - P0) * 2.0;
    const RS_Vector B = (P2 - P1) * 2.0 - A;
    const double c = B.squared();
    const double s = A.squared();
    const double f = A.dotP(B);
    return {c, s, f, c * s - f * f};
}

// A solver root within [0, 1] up to the slack, clamped into it.
bool splineClampParam(double& t)
{
    // The condition is negated so that a NaN root, for which both comparisons are false, is
    // rejected as well. A root of −5e-11 passes and becomes 0, so a hit exactly on a piece's end
    // is not lost to rounding.
    if (!(t > -kSplineParamSlack && t < kSplineParamMax)) {
        return false;
    }
    t = std::clamp(t, 0.0, 1.0);
    return true;
}

// The roots of k4·t⁴ + k3·t³ + k2·t² + k1·t + k0 by the degree its coefficients show.
std::vector<double> splinePolynomialRoots(double k4, double k3, double k2, double k1, double k0)
{
    // The solvers take the coefficients of a polynomial whose leading one is 1, hence the
    // divisions. A leading coefficient within the tolerance would blow the others up, so the
    // polynomial is then treated as one of the next lower degree.
    if (std::fabs(k4) > RS_Const::Tolerance) {
        return RS_Math::quarticSolver({k3 / k4, k2 / k4, k1 / k4, k0 / k4});
    }
    if (std::fabs(k3) > RS_Const::Tolerance) {
        return RS_Math::cubicSolver({k2 / k3, k1 / k3, k0 / k3});
    }
    if (std::fabs(k2) > RS_Const::Tolerance) {
        return RS_Math::quadraticSolver({k1 / k2, k0 / k2});
    }
    if (std::fabs(k1) > RS_Const::Tolerance) {
        return {-k0 / k1};
    }
    // A constant has no roots. The zero polynomial ends here too, so a curve that runs along the
    // other shape reports no points rather than infinitely many.
    return {};
}

// A polynomial in t as its coefficients, lowest power first.
using SplinePoly = std::vector<double>;

// The product of two coefficient lists: {1, 2} times {3, 1}, that is (1 + 2t)(3 + t), gives {3, 7,
// 2}. Both lists need at least one coefficient, or the size of the result would be wrong.
SplinePoly splinePolyMul(const SplinePoly& a, const SplinePoly& b)
{
    SplinePoly r(a.size() + b.size() - 1, 0.0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (std::size_t j = 0; j < b.size(); ++j) {
            r[i + j] += a[i] * b[j];
        }
    }
    return r;
}

// Adds factor · p in place. The target grows to the longer length first, so an empty list can
// serve as the starting zero.
void splinePolyAdd(SplinePoly& into, const SplinePoly& p, double factor)
{
    if (into.size() < p.size()) {
        into.resize(p.size(), 0.0);
    }
    for (std::size_t i = 0; i < p.size(); ++i) {
        into[i] += factor * p[i];
    }
}

// The conic {a, b, c} (a line) or {A, B, C, D, E, F} along the curve (x(t), y(t)), as a polynomial in t; padded
// to the given number of coefficients.
SplinePoly splineConicAlong(const std::vector<double>& k, const SplinePoly& x, const SplinePoly& y, std::size_t size)
{
    SplinePoly g;
    // Fewer than six coefficients are read as a line, which needs three; the callers check for
    // that minimum before they come here.
    if (k.size() < 6) {
        splinePolyAdd(g, x, k[0]);
        splinePolyAdd(g, y, k[1]);
        splinePolyAdd(g, {1.0}, k[2]);
    } else {
        splinePolyAdd(g, splinePolyMul(x, x), k[0]);
        splinePolyAdd(g, splinePolyMul(x, y), k[1]);
        splinePolyAdd(g, splinePolyMul(y, y), k[2]);
        splinePolyAdd(g, x, k[3]);
        splinePolyAdd(g, y, k[4]);
        splinePolyAdd(g, {1.0}, k[5]);
    }
    // The padding lets the callers index up to their highest power even for a line. They ask for 3
    // coefficients along a straight piece and 5 along a curved one, the most a conic can produce
    // there, so nothing is cut off.
    g.resize(size, 0.0);
    return g;
}

// Whether the boxes of two point sets overlap: pieces lie inside the hull of their points.
bool splineBoxesMeet(std::initializer_list<RS_Vector> a, std::initializer_list<RS_Vector> b)
{
    // The box starts from the first point, so the list must not be empty.
    auto box = [](std::initializer_list<RS_Vector> pts) {
        RS_Vector lo = *pts.begin();
        RS_Vector hi = lo;
        for (const RS_Vector& p : pts) {
            lo = RS_Vector::minimum(lo, p);
            hi = RS_Vector::maximum(hi, p);
        }
        return std::make_pair(lo, hi);
    };
    const auto [loA, hiA] = box(a);
    const auto [loB, hiB] = box(b);
    // The tolerance widens the boxes a little, so that pieces which only touch are still handed to
    // the solver.
    return loA.x <= hiB.x + RS_Const::Tolerance && loB.x <= hiA.x + RS_Const::Tolerance
        && loA.y <= hiB.y + RS_Const::Tolerance && loB.y <= hiA.y + RS_Const::Tolerance;
}

// The initialiser runs once when the program's globals are set up and hands RS_Information the
// intersection function of this class. The constant itself carries no information; it exists for
// that side effect.
const bool splineIntersectionRegistered = [] {
    RS_Information::setSplinePointsIntersection(&LC_SplinePoints::getIntersection);
    return true;
}();

} // namespace

// The control points are taken as they stand in d and not solved here. Whoever supplies only fit
// points has to call update() before the curve has any pieces.
LC_SplinePoints::LC_SplinePoints(RS_EntityContainer* parentContainer, const LC_SplinePointsData& d)
    : RS_AtomicEntity(parentContainer), data(d)
{
    (void)splineIntersectionRegistered;
    calculateBorders();
}

// The copy constructor takes over the members as they are, so initId() has to follow to give the
// copy an id of its own.
RS_Entity* LC_SplinePoints::clone() const
{
    auto* copy = new LC_SplinePoints(*this);
    copy->initId();
    return copy;
}

// --- Record ---

void LC_SplinePoints::setClosed(bool closed)
{
    // Open and closed curves have different equations, so the control points are solved again. A
    // cut curve keeps its control points, and they are then merely read in the other way.
    data.closed = closed;
    update();
}

// Only the record changes: update() must follow for the control points and the borders. A cut
// curve refuses, because its shape no longer comes from fit points.
bool LC_SplinePoints::addPoint(const RS_Vector& p)
{
    if (data.cut) {
        return false;
    }
    // Only the previous point is compared, so a curve may still pass through the same place twice.
    if (!data.splinePoints.empty() && data.splinePoints.back().squaredTo(p) <= RS_Const::SquaredTolerance) {
        return false;
    }
    data.splinePoints.push_back(p);
    return true;
}

// The list must not be empty, and the curve keeps its old shape until update().
void LC_SplinePoints::removeLastPoint() { data.splinePoints.pop_back(); }

// Meant for control points that stand on their own: unless the curve is marked cut, the next
// update() replaces them with those solved from the fit points.
void LC_SplinePoints::addControlPoint(const RS_Vector& p) { data.controlPoints.push_back(p); }

// The order matters, since the borders are measured on the pieces that the new control points
// form.
void LC_SplinePoints::update()
{
    UpdateControlPoints();
    calculateBorders();
}

// For each unknown control point, gives the parameter at which its fit point lies on its piece, by
// the share of chord length before it. An open curve needs at least four points here, because its
// first and last rows are built separately; neighbouring points must differ, or a share becomes
// 0/0. With equal chords an open curve gets 2/3 first, 1/2 in between and 1/3 last.
std::vector<double> LC_SplinePoints::chordParameters(const std::vector<RS_Vector>& p) const
{
    const std::size_t n = p.size();
    std::vector<double> t;
    auto chord = [&](std::size_t i, std::size_t j) { return p[i].distanceTo(p[j]); };
    if (data.closed) {
        for (std::size_t i = 0; i < n; ++i) {
            // The indices wrap round, so the first point uses the chord from the last one and the
            // last point the chord to the first.
            const double before = chord(i, (i + n - 1) % n);
            const double after = chord((i + 1) % n, i);
            t.push_back(before / (before + after));
        }
        return t;
    }
    // The two end points are known, which leaves n − 2 rows. The first piece starts at the fit
    // point itself and not at a midpoint, so it covers the whole first chord but only about half
    // of the second, hence the factor 0.5.
    const std::size_t m = n - 2;
    t.push_back(chord(1, 0) / (chord(1, 0) + 0.5 * chord(2, 1)));
    for (std::size_t j = 1; j + 1 < m; ++j) {
        const double before = chord(j + 1, j);
        t.push_back(before / (before + chord(j + 2, j + 1)));
    }
    const double before = chord(n - 2, n - 3);
    // The mirror image of the first row: half of the chord before and the whole chord after, with
    // both terms doubled.
    t.push_back(before / (before + 2.0 * chord(n - 1, n - 2)));
    return t;
}

// Finds the control points whose pieces pass through the fit points. Very short lists are answered
// directly; otherwise each fit point gives one linear equation in three neighbouring control
// points, and the band of equations is factored and solved for x and y together. An open curve has
// fixed ends and a plain three-band system, a closed one has two more entries in the corners.
void LC_SplinePoints::UpdateControlPoints()
{
    // After a cut the control points are the curve itself; solving again from the old fit points
    // would undo the cut.
    if (data.cut) {
        return;
    }
    data.controlPoints.clear();
    // A fit point repeating its neighbour adds no row of its own and would leave the system singular.
    std::vector<RS_Vector> p;
    for (const RS_Vector& fit : data.splinePoints) {
        if (p.empty() || p.back().squaredTo(fit) > RS_Const::SquaredTolerance) {
            p.push_back(fit);
        }
    }
    // A closed curve returns to its first point by itself, so a last point that repeats it would
    // add a chord of no length.
    if (data.closed && p.size() > 1 && p.back().squaredTo(p.front()) <= RS_Const::SquaredTolerance) {
        p.pop_back();
    }
    const std::size_t n = p.size();
    // Too few points for a closed curve: they are kept as control points, but pieceCount() then
    // reports no pieces.
    if (data.closed && n < 3) {
        data.controlPoints = p;
        return;
    }
    if (!data.closed && n <= 3) {
        if (n < 3) {
            data.controlPoints = p;
            return;
        }
        // Three points make a single piece. Its control point follows from solving Q(t) = p[1] for
        // P1: with (0,0), (1,1), (2,0) the chords are equal, t is 0.5 and the control point is
        // (1,2).
        const double before = p[1].distanceTo(p[0]);
        const double t = before / (before + p[2].distanceTo(p[1]));
        data.controlPoints.push_back(p[0]);
        // With t at an end the divisions by t and 1 − t would explode. The control point is then
        // left out, and the two ends remain as a straight piece.
        if (t >= kSplineParamSlack && t <= 1.0 - kSplineParamSlack) {
            data.controlPoints.push_back((p[1] - p[0] * ((1.0 - t) * (1.0 - t)) - p[2] * (t * t)) / t / (1.0 - t)
                                         / 2.0);
        }
        data.controlPoints.push_back(p[2]);
        return;
    }

    // One row per unknown: its fit point lies on its piece at the row's chord parameter.
    const std::vector<double> t = chordParameters(p);
    // Piece k runs from the midpoint before its control point to the midpoint after it. Writing
    // Q(t) in the three control points gives the weights (1−t)²/2, (1−t)²/2 + 2t(1−t) + t²/2 and
    // t²/2, which add up to 1. At t = 0.5 they are 1/8, 3/4 and 1/8.
    const std::size_t rows = t.size();
    std::vector<double> lo(rows, 0.0);
    std::vector<double> di(rows, 0.0);
    std::vector<double> up(rows, 0.0);
    std::vector<RS_Vector> rhs(rows);
    for (std::size_t k = 0; k < rows; ++k) {
        const double tk = t[k];
        const double a = (1.0 - tk) * (1.0 - tk) / 2.0;
        const double b = 2.0 * tk * (1.0 - tk);
        const double e = tk * tk / 2.0;
        lo[k] = a;
        di[k] = a + b + e;
        up[k] = e;
        // On an open curve the first unknown belongs to the second fit point, because the first
        // control point is the first fit point.
        rhs[k] = data.closed ? p[k] : p[k + 1];
    }
    if (!data.closed) {
        // The ends are the known first and last fit points.
        di[0] = di[0] - lo[0];
        // The end piece starts at p[0] and not at a midpoint, so the weight (1−t)² falls wholly on
        // that known point and moves to the right-hand side, while the diagonal loses its half of
        // it.
        rhs[0] = p[1] - p[0] * ((1.0 - t[0]) * (1.0 - t[0]));
        lo[0] = 0.0;
        const std::size_t last = rows - 1;
        di[last] = di[last] - up[last];
        // The same at the other end with the weight t². At least four fit points reach this place,
        // so the first and the last row are different rows.
        rhs[last] = p[n - 2] - p[n - 1] * (t[last] * t[last]);
        up[last] = 0.0;
    }

    // LU factors with the square root of each pivot on both diagonals; the rows are diagonally dominant.
    const std::size_t N = rows;
    // In the factors, q stands on both diagonals, lambda below it in the lower factor and mu above
    // it in the upper one; y is the solution halfway and x the control points.
    std::vector<double> q(N, 0.0);
    std::vector<double> lambda(N, 0.0);
    std::vector<double> mu(N, 0.0);
    std::vector<RS_Vector> y(N);
    std::vector<RS_Vector> x(N);
    if (!data.closed) {
        // The open case needs one sweep down for the factors, one down for y and one up for x.
        q[0] = std::sqrt(di[0]);
        mu[0] = up[0] / q[0];
        for (std::size_t k = 1; k < N; ++k) {
            lambda[k] = lo[k] / q[k - 1];
            // The diagonal exceeds the sum of its neighbours by 2t(1−t), which is above 0 for t
            // between 0 and 1, so the value under the root stays positive.
            q[k] = std::sqrt(di[k] - lambda[k] * mu[k - 1]);
            mu[k] = up[k] / q[k];
        }
        y[0] = rhs[0] / q[0];
        for (std::size_t k = 1; k < N; ++k) {
            y[k] = (rhs[k] - y[k - 1] * lambda[k]) / q[k];
        }
        x[N - 1] = y[N - 1] / q[N - 1];
        // The test comes before the decrement takes effect in the body, so the unsigned index runs
        // from N − 2 to 0 without wrapping below zero.
        for (std::size_t k = N - 1; k-- > 0;) {
            x[k] = (y[k] - x[k + 1] * mu[k]) / q[k];
        }
        // The known ends go round the n − 2 solved points, so the control points are again as many
        // as the fit points used.
        data.controlPoints.push_back(p[0]);
        data.controlPoints.insert(data.controlPoints.end(), x.begin(), x.end());
        data.controlPoints.push_back(p[n - 1]);
        return;
    }

    // Cyclic: the corner entries add a last column (gamma) and a last row (eta).
    std::vector<double> gamma(N, 0.0);
    std::vector<double> eta(N, 0.0);
    // The first row's lower entry belongs to the last unknown, because the curve is closed; it
    // starts the extra column gamma.
    q[0] = std::sqrt(di[0]);
    mu[0] = up[0] / q[0];
    gamma[0] = lo[0] / q[0];
    for (std::size_t k = 1; k + 1 < N; ++k) {
        lambda[k] = lo[k] / q[k - 1];
        q[k] = std::sqrt(di[k] - lambda[k] * mu[k - 1]);
        // In the row before the last, the extra column and the ordinary upper entry fall into the
        // same place, so they are merged in mu. With three points that is already row 1.
        if (k + 2 < N) {
            mu[k] = up[k] / q[k];
            gamma[k] = -lambda[k] * gamma[k - 1] / q[k];
        } else {
            mu[k] = (up[k] - lambda[k] * gamma[k - 1]) / q[k];
        }
    }
    // The last row's upper entry belongs to the first unknown. Elimination carries it to the right
    // through eta until it meets the ordinary lower entry, which is why the loop stops two columns
    // short.
    eta[0] = up[N - 1] / q[0];
    for (std::size_t k = 1; k + 2 < N; ++k) {
        eta[k] = -eta[k - 1] * mu[k - 1] / q[k];
    }
    // Here the extra row reaches the column of the ordinary lower entry, and both are combined in
    // one factor.
    lambda[N - 1] = (lo[N - 1] - eta[N - 3] * mu[N - 3]) / q[N - 2];
    // The last pivot is what remains of the corner after the products of the extra row and the
    // extra column are taken off, so it can only be formed once both are complete.
    double corner = di[N - 1] - lambda[N - 1] * mu[N - 2];
    for (std::size_t k = 0; k + 2 < N; ++k) {
        corner -= eta[k] * gamma[k];
    }
    q[N - 1] = std::sqrt(corner);

    // The way down is the same as for an open curve up to the last row, which also has to take off
    // its share of the earlier values through eta.
    y[0] = rhs[0] / q[0];
    for (std::size_t k = 1; k + 1 < N; ++k) {
        y[k] = (rhs[k] - y[k - 1] * lambda[k]) / q[k];
    }
    RS_Vector lastRow = rhs[N - 1] - y[N - 2] * lambda[N - 1];
    for (std::size_t k = 0; k + 2 < N; ++k) {
        lastRow -= y[k] * eta[k];
    }
    y[N - 1] = lastRow / q[N - 1];
    // The last two unknowns come first: the one before the last depends only on the last, and the
    // others depend on their successor and, through gamma, on the last.
    x[N - 1] = y[N - 1] / q[N - 1];
    x[N - 2] = (y[N - 2] - x[N - 1] * mu[N - 2]) / q[N - 2];
    for (std::size_t k = N - 2; k-- > 0;) {
        x[k] = (y[k] - x[k + 1] * mu[k] - x[N - 1] * gamma[k]) / q[k];
    }
    // No ends are added on a closed curve. There are as many control points as distinct fit
    // points, and control point i belongs to fit point i.
    data.controlPoints = x;
}

// --- Pieces ---

int LC_SplinePoints::pieceCount() const
{
    const int n = static_cast<int>(data.controlPoints.size());
    // A closed curve has one piece for each control point. An open one has one for each inner
    // control point, so five control points make three pieces, while two or three make just one.
    if (data.closed) {
        return n < 3 ? 0 : n;
    }
    if (n < 2) {
        return 0;
    }
    return n <= 3 ? 1 : n - 2;
}

// Pieces are numbered from 1. The result says which outputs were written: 0 none, 1 only the
// start, 2 the start and the end of a straight piece, 3 all of them. On a closed curve a number
// outside the range throws instead of returning 0.
int LC_SplinePoints::GetQuadPoints(int k, RS_Vector* start, RS_Vector* control, RS_Vector* end) const
{
    const std::vector<RS_Vector>& c = data.controlPoints;
    const int n = static_cast<int>(c.size());
    if (data.closed) {
        if (n < 3) {
            return 0;
        }
        if (k < 1 || k > n) {
            throw std::out_of_range("spline piece index");
        }
        // Adding n before the remainder keeps it from going negative: for piece 1 it gives n − 1,
        // the last control point.
        const RS_Vector& before = c[static_cast<std::size_t>((k - 2 + n) % n)];
        const RS_Vector& mid = c[static_cast<std::size_t>(k - 1)];
        const RS_Vector& after = c[static_cast<std::size_t>(k % n)];
        *start = splineMid(before, mid);
        *control = mid;
        *end = splineMid(mid, after);
        return 3;
    }
    if (k < 1 || n == 0) {
        return 0;
    }
    if (n == 1) {
        *start = c[0];
        return 1;
    }
    if (n == 2) {
        *start = c[0];
        *end = c[1];
        return 2;
    }
    if (n == 3) {
        *start = c[0];
        *control = c[1];
        *end = c[2];
        return 3;
    }
    // Only the outermost pieces reach the curve's ends, the others run between midpoints. With
    // five control points, piece 1 is c0, c1, mid(c1,c2), piece 2 is mid(c1,c2), c2, mid(c2,c3)
    // and piece 3 is mid(c2,c3), c3, c4.
    const auto at = [&](int i) { return c.at(static_cast<std::size_t>(i)); };
    *start = k == 1 ? at(0) : splineMid(at(k - 1), at(k));
    *control = at(k);
    *end = k >= n - 2 ? at(n - 1) : splineMid(at(k), at(k + 1));
    return 3;
}

// The field points must be looked at before the others are used, because GetQuadPoints() leaves
// some of them untouched for short curves.
LC_SplinePoints::Piece LC_SplinePoints::piece(int k) const
{
    Piece p;
    p.number = k;
    p.points = GetQuadPoints(k, &p.start, &p.control, &p.end);
    return p;
}

// The pieces are worked out from the control points at each call and kept nowhere, so they cannot
// fall behind a change. The list is empty when the curve has too few points.
std::vector<LC_SplinePoints::Piece> LC_SplinePoints::pieces() const
{
    std::vector<Piece> all;
    const int count = pieceCount();
    for (int k = 1; k <= count; ++k) {
        all.push_back(piece(k));
    }
    return all;
}

// A straight piece has no control point and is interpolated between its ends. The callers make
// sure that the piece has at least two points.
RS_Vector LC_SplinePoints::Piece::at(double t) const
{
    return points == 3 ? QuadPointAt(start, control, end, t) : start * (1.0 - t) + end * t;
}

// Half the derivative on a curved piece, so only its direction is meaningful and not its length.
// It is zero at an end that coincides with the control point.
RS_Vector LC_SplinePoints::Piece::travel(double t) const
{
    return points == 3 ? (control - start) * (1.0 - t) + (end - control) * t : end - start;
}

LC_SplinePoints::Piece LC_SplinePoints::nearestPiece(const RS_Vector& coord, double* t, double* dist) const
{
    // A number below 1 means no curve (−1) or a single point (0). Both give an empty piece, which
    // the callers recognise by points < 2, and t is left as it was.
    const int k = GetNearestQuad(coord, dist, t);
    return k < 1 ? Piece() : piece(k);
}

// The weights (1−t)², 2t(1−t) and t² add up to 1. Nothing limits t here, so a value outside [0, 1]
// gives a point on the parabola beyond the piece.
RS_Vector LC_SplinePoints::QuadPointAt(const RS_Vector& P0, const RS_Vector& P1, const RS_Vector& P2, double t)
{
    return ((P0 * (1.0 - t)) * (1.0 - t)) + (((P1 * 2.0) * t) * (1.0 - t)) + ((P2 * t) * t);
}

// Gives the control point of the stretch of the piece between the parameters a and b. For a = 0
// and b = 0.5 it is the midpoint of P0 and P1; with a equal to b it is the curve point itself.
// cut() uses it for the two parts of a split piece.
RS_Vector LC_SplinePoints::QuadSubControl(const RS_Vector& P0, const RS_Vector& P1, const RS_Vector& P2, double a,
                                          double b)
{
    return P0 * ((1.0 - a) * (1.0 - b)) + P1 * (a * (1.0 - b) + b * (1.0 - a)) + P2 * (a * b);
}

RS_Vector LC_SplinePoints::QuadUnitTangent(const RS_Vector& P0, const RS_Vector& P1, const RS_Vector& P2, double t)
{
    RS_Vector d;
    // When P0 − 2·P1 + P2 vanishes, the control point is the middle of the chord and the direction
    // is the same everywhere, so the chord is used instead.
    if ((P0 - P1 * 2.0 + P2).squared() > RS_Const::SquaredTolerance) {
        d = (P1 - P0) * (1.0 - t) + (P2 - P1) * t;
    } else {
        d = P2 - P0;
    }
    const double length = d.magnitude();
    // There is no direction where the derivative vanishes; the invalid vector tells the callers to
    // leave out the sample.
    if (length < RS_Const::Tolerance) {
        return RS_Vector(false);
    }
    return d / length;
}

// Length along the piece from t0 to t1, negative when t1 lies before t0. There are three cases: a
// curved piece, a straight one at constant speed, and a straight one whose speed changes with t.
// The parameters may lie outside [0, 1], which QuadParamAtLength() needs for its trial values.
double LC_SplinePoints::QuadLength(const RS_Vector& P0, const RS_Vector& P1, const RS_Vector& P2, double t0, double t1)
{
    // The speed |Q′| integrates in closed form.
    const SplineSpeedTerms terms = splineSpeedTerms(P0, P1, P2);
    const double c = terms.c;
    const double s = terms.s;
    const double f = terms.f;
    const double l = terms.l;
    if (l > RS_Const::Tolerance) {
        const double root = std::sqrt(l);
        // With u = (c·t + f)/√l the speed becomes √(l/c)·√(u² + 1), and dt is √l/c·du. The
        // integral is therefore l/(c·√c) times half the difference of the primitive.
        const double u0 = (c * t0 + f) / root;
        const double u1 = (c * t1 + f) / root;
        return l * (splineArcPrimitive(u1) - splineArcPrimitive(u0)) * 0.5 / c / std::sqrt(c);
    }
    // Without a second difference the speed is √s throughout, and the length is simply
    // proportional to the parameter.
    if (c < RS_Const::Tolerance) {
        return (t1 - t0) * std::sqrt(s);
    }
    // A straight piece whose control point lies beyond an end turns back where its speed √c·t + f/√c changes
    // sign; the length counts both stretches.
    const double rootC = std::sqrt(c);
    // The signed integral of the speed, correct for a stretch on which its sign does not change.
    // That is why the turning point below splits the range.
    auto travelled = [&](double a, double b) { return (b - a) * ((a + b) * rootC * 0.5 + f / rootC); };
    // The points (0,0), (2,0), (1,0) give c = 36 and f = −24, so the piece turns at t = 2/3, at x
    // = 4/3. The two stretches are 4/3 out and 1/3 back, 5/3 in total, although the ends are only
    // 1 apart.
    const double turn = -f / c;
    if (turn > std::min(t0, t1) && turn < std::max(t0, t1)) {
        const double sign = t1 >= t0 ? 1.0 : -1.0;
        return sign * (std::fabs(travelled(t0, turn)) + std::fabs(travelled(turn, t1)));
    }
    const double length = travelled(t0, t1);
    return t1 >= t0 ? std::fabs(length) : -std::fabs(length);
}

// The reverse of QuadLength(): the parameter at which the length d, counted from t0, is reached.
// The result is not limited to [0, 1], so the caller must know that the piece is long enough.
// NoDistance comes back when no parameter can be found.
double LC_SplinePoints::QuadParamAtLength(const RS_Vector& P0, const RS_Vector& P1, const RS_Vector& P2, double t0,
                                          double d)
{
    const SplineSpeedTerms terms = splineSpeedTerms(P0, P1, P2);
    const double c = terms.c;
    const double s = terms.s;
    const double f = terms.f;
    const double l = terms.l;
    if (l > RS_Const::Tolerance) {
        const double rootL = std::sqrt(l);
        const double rootC = std::sqrt(c);
        // The closed form of the length solved for the primitive at the wanted parameter; what is
        // left is to find the u that has this primitive.
        const double target = 2.0 * c * rootC * d / l + splineArcPrimitive((c * t0 + f) / rootL);
        double t = t0;
        double error = std::fabs(d);
        // With asinh(x) replaced by x, the equation x·√(x² + 1) = T − x, squared, becomes x⁴ +
        // 2T·x − T² = 0 for the target T. Its roots are only estimates, and squaring adds false
        // ones, so each is measured with the true length and the closest is kept. If none beats
        // staying at t0, t0 is the start.
        for (double x : RS_Math::quarticSolver({0.0, 0.0, 2.0 * target, -target * target})) {
            const double candidate = (x * rootL - f) / c;
            const double e = std::fabs(d - QuadLength(P0, P1, P2, t0, candidate));
            if (e < error) {
                error = e;
                t = candidate;
            }
        }
        // Newton's method on the length: its derivative with respect to t is the speed, so the
        // remaining error divided by the speed is the correction.
        for (int i = 0; i < kSplineLengthNewtonSteps; ++i) {
            const double w = (c * t + f) / rootL;
            const double speed = rootL * std::sqrt(w * w + 1.0) / rootC;
            // Where the speed is nearly zero the step would be huge, so it is left out.
            if (std::fabs(speed) > RS_Const::Tolerance) {
                t -= (QuadLength(P0, P1, P2, t0, t) - d) / speed;
            }
        }
        return t;
    }
    // At constant speed the parameter grows by d/√s. Without any speed the piece is a single
    // point, and no length can be reached on it.
    if (c < RS_Const::Tolerance) {
        return s > RS_Const::Tolerance ? t0 + d / std::sqrt(s) : RS_Const::NoDistance;
    }
    const double rootC = std::sqrt(c);
    // On a straight piece the length is half·t² + (f/√c)·t, less its value at t0. Divided by half,
    // that is the quadratic given to the solver.
    const double half = rootC / 2.0;
    const std::vector<double> roots =
        RS_Math::quadraticSolver({2.0 * f / c, -(half * t0 * t0 + (f / rootC) * t0 + d) / half});
    if (roots.empty()) {
        return RS_Const::NoDistance;
    }
    double t = roots[0];
    // The two roots lie on either side of the turning point. The one whose measured length from t0
    // comes closer to d is taken.
    if (roots.size() > 1
        && std::fabs(QuadLength(P0, P1, P2, t0, roots[1]) - d) < std::fabs(QuadLength(P0, P1, P2, t0, t) - d)) {
        t = roots[1];
    }
    return t;
}

double LC_SplinePoints::QuadNearestParam(const RS_Vector& X, const RS_Vector& P0, const RS_Vector& P1,
                                         const RS_Vector& P2, double* squaredDist)
{
    // The nearest points solve |A|²·t³ + 3(A·B)·t² + (W·A + 2|B|²)·t + W·B = 0.
    const RS_Vector A = P0 - P1 * 2.0 + P2;
    const RS_Vector B = P1 - P0;
    const RS_Vector W = P0 - X;
    // For the points (0,0), (1,2), (2,0) and X = (1,3) the cubic is 16t³ − 24t² + 22t − 7. Its
    // root 0.5 gives the point (1,1) at a squared distance of 4, against 10 at either end.
    const double a3 = A.squared();
    const double a2 = 3.0 * A.dotP(B);
    const double a1 = W.dotP(A) + 2.0 * B.squared();
    const double a0 = W.dotP(B);
    std::vector<double> roots;
    // The degree drops when leading coefficients vanish: a piece whose control point is the middle
    // of its chord has A = 0 and leaves a linear equation.
    if (a3 > RS_Const::Tolerance) {
        roots = RS_Math::cubicSolver({a2 / a3, a1 / a3, a0 / a3});
    } else if (std::fabs(a2) > RS_Const::Tolerance) {
        roots = RS_Math::quadraticSolver({a1 / a2, a0 / a2});
    } else if (std::fabs(a1) > RS_Const::Tolerance) {
        roots = {-a0 / a1};
    } else {
        // The piece is a single point.
        if (squaredDist != nullptr) {
            *squaredDist = X.squaredTo(P0);
        }
        // The whole piece lies at P0, so any parameter would do, and 0 is returned.
        return 0.0;
    }
    double best = 0.0;
    double bestDist = 0.0;
    bool found = false;
    // The roots include farthest points and points beyond the piece. Those beyond an end are moved
    // onto it, and the comparison of distances sorts out the rest.
    for (double r : roots) {
        double param = r;
        RS_Vector point;
        if (r < kSplineParamSlack) {
            param = 0.0;
            point = P0;
        } else if (r > 1.0 - kSplineParamSlack) {
            param = 1.0;
            point = P2;
        } else {
            point = QuadPointAt(P0, P1, P2, r);
        }
        const double dist = X.squaredTo(point);
        if (!found || dist < bestDist) {
            best = param;
            bestDist = dist;
            found = true;
        }
    }
    // The ends are compared separately, because the nearest point of a limited piece can be an end
    // at which the derivative is not zero.
    const double toStart = X.squaredTo(P0);
    if (!found || bestDist > toStart) {
        best = 0.0;
        bestDist = toStart;
    }
    const double toEnd = X.squaredTo(P2);
    if (!found || bestDist > toEnd) {
        best = 1.0;
        bestDist = toEnd;
    }
    if (squaredDist != nullptr) {
        *squaredDist = bestDist;
    }
    return best;
}

void LC_SplinePoints::QuadTangentPoints(RS_VectorSolutions* solutions, const RS_Vector& X, const RS_Vector& P0,
                                        const RS_Vector& P1, const RS_Vector& P2)
{
    // (Q(t) − X) × Q′(t) = 0 reads (B × A)·t² + (V × A)·t + (V × B) = 0.
    const RS_Vector A = P0 - P1 * 2.0 + P2;
    const RS_Vector B = P1 - P0;
    const RS_Vector V = P0 - X;
    // The cubic terms cancel in the cross product, so a quadratic is enough. Its roots are the
    // places where the line from X to the curve runs along the curve's tangent.
    const double a = splineCross(B, A);
    const double b = splineCross(V, A);
    const double c = splineCross(V, B);
    for (double t : splinePolynomialRoots(0.0, 0.0, a, b, c)) {
        if (splineClampParam(t)) {
            solutions->push_back(QuadPointAt(P0, P1, P2, t));
        }
    }
}

// Returns the number of the nearest piece, 0 for a curve that is a single point, or −1 without a
// curve. For −1 neither output is written, and for 0 only the distance is. Either output pointer
// may be null.
int LC_SplinePoints::GetNearestQuad(const RS_Vector& coord, double* dist, double* t) const
{
    const std::vector<RS_Vector>& c = data.controlPoints;
    const std::size_t n = c.size();
    if ((data.closed && n < 3) || n == 0) {
        return -1;
    }
    if (!data.closed && n == 1) {
        if (dist != nullptr) {
            *dist = coord.distanceTo(c[0]);
        }
        return 0;
    }
    if (!data.closed && n == 2) {
        const RS_Vector d = c[1] - c[0];
        const double length2 = d.squared();
        // The projection of the point onto the segment as a share of its length. A segment without
        // length has no direction to project on, so its start is used.
        double u = length2 < RS_Const::Tolerance ? 0.0 : (coord - c[0]).dotP(d) / length2;
        RS_Vector point;
        if (length2 < RS_Const::Tolerance || u < kSplineParamSlack) {
            point = c[0];
            u = 0.0;
        } else if (u > 1.0 - kSplineParamSlack) {
            point = c[1];
            u = 1.0;
        } else {
            point = c[0] * (1.0 - u) + c[1] * u;
        }
        if (t != nullptr) {
            *t = u;
        }
        if (dist != nullptr) {
            *dist = coord.distanceTo(point);
        }
        return 1;
    }
    int best = -1;
    double bestDist = 0.0;
    double bestParam = 0.0;
    for (const Piece& p : pieces()) {
        double d2 = 0.0;
        const double param = QuadNearestParam(coord, p.start, p.control, p.end, &d2);
        // Squared distances are compared and the root is taken once at the end. On a tie the
        // earlier piece stays, so a point nearest to a joint is reported at the end of the piece
        // before it.
        if (best < 0 || d2 < bestDist) {
            best = p.number;
            bestDist = d2;
            bestParam = param;
        }
    }
    if (t != nullptr) {
        *t = bestParam;
    }
    if (dist != nullptr) {
        *dist = std::sqrt(bestDist);
    }
    return best;
}

// Walks the distance d along an open curve from a place given by piece and parameter, and reports
// where it arrives. The start values are passed by copy, so a caller may pass the same variables
// for input and output and continue from there with the next call. If the curve ends first, the
// result is invalid and the outputs stay unchanged.
RS_Vector LC_SplinePoints::GetSplinePointAtDist(double d, int startPiece, double startT, int* piece, double* t) const
{
    const std::vector<RS_Vector>& c = data.controlPoints;
    const int n = static_cast<int>(c.size());
    if (data.closed || n < 3) {
        return RS_Vector(false);
    }
    RS_Vector P0;
    RS_Vector P1;
    RS_Vector P2;
    if (GetQuadPoints(startPiece, &P0, &P1, &P2) != 3) {
        return RS_Vector(false);
    }
    // Only the rest of the starting piece counts, from startT to its end.
    double length = QuadLength(P0, P1, P2, startT, 1.0);
    // The index i is the control point of the piece that comes next, so i − 1 is the number of the
    // current piece throughout.
    int i = startPiece + 1;
    bool moved = false;
    // Whole pieces are used up one after the other. This loop covers those that end at a midpoint;
    // the last piece ends at the last control point and is handled after it.
    while (d > length && i < n - 2) {
        d -= length;
        P0 = P2;
        P1 = c[static_cast<std::size_t>(i)];
        P2 = splineMid(c[static_cast<std::size_t>(i)], c[static_cast<std::size_t>(i + 1)]);
        length = QuadLength(P0, P1, P2, 0.0, 1.0);
        moved = true;
        ++i;
    }
    // Runs only if the last piece has not been entered yet. With five control points the loop
    // stops with piece 2 current and i = 3, and this step goes on to piece 3.
    if (d > length && i - 1 < n - 2) {
        d -= length;
        P0 = P2;
        P1 = c[static_cast<std::size_t>(n - 2)];
        P2 = c[static_cast<std::size_t>(n - 1)];
        length = QuadLength(P0, P1, P2, 0.0, 1.0);
        moved = true;
        ++i;
    }
    if (d > length) {
        return RS_Vector(false);
    }
    // A piece entered on the way is measured from its start; startT holds only for the piece in
    // which the walk began.
    const double param = QuadParamAtLength(P0, P1, P2, moved ? 0.0 : startT, d);
    if (piece != nullptr) {
        *piece = i - 1;
    }
    if (t != nullptr) {
        *t = param;
    }
    return QuadPointAt(P0, P1, P2, param);
}

// Each piece adds its points without its end, because that is the start of the next one. With 8
// segments, an open curve of three pieces gives 3 · 8 + 1 = 25 points and a closed one of four
// gives 32. Fewer than three control points give none.
std::vector<RS_Vector> LC_SplinePoints::getStrokePoints() const
{
    std::vector<RS_Vector> points;
    const std::size_t n = data.controlPoints.size();
    if (n < 3) {
        return points;
    }
    const int segments = getGraphicVariableInt("$SPLINESEGS", kSplineDefaultSegments);
    for (const Piece& p : pieces()) {
        // Without a usable segment count each piece is represented by its start alone, which also
        // avoids a division by zero.
        if (segments <= 0) {
            points.push_back(p.start);
            continue;
        }
        for (int j = 0; j < segments; ++j) {
            points.push_back(p.at(static_cast<double>(j) / segments));
        }
    }
    // An open curve has no next piece to supply its last point; a closed one ends where it began.
    if (!data.closed) {
        points.push_back(data.controlPoints.back());
    }
    return points;
}

void LC_SplinePoints::UpdateQuadExtent(const RS_Vector& start, const RS_Vector& control, const RS_Vector& end)
{
    RS_Vector lo = RS_Vector::minimum(start, end);
    RS_Vector hi = RS_Vector::maximum(start, end);
    // Each axis has at most one turning point on the piece.
    auto widen = [&](double p0, double p1, double p2, double& low, double& high) {
        // The derivative along one axis is zero at t = (p0 − p1)/den. For the values 0, 2, 0 den
        // is −4 and t is 0.5, where the curve reaches 1; the box therefore stops at 1 and not at
        // the control point's 2.
        const double den = p0 - 2.0 * p1 + p2;
        if (std::fabs(den) <= RS_Const::Tolerance) {
            return;
        }
        const double t = (p0 - p1) / den;
        // A turning point at an end is already covered by the box of the two ends.
        if (t > kSplineParamSlack && t < 1.0 - kSplineParamSlack) {
            const double v = (1.0 - t) * (1.0 - t) * p0 + 2.0 * t * (1.0 - t) * p1 + t * t * p2;
            low = std::min(low, v);
            high = std::max(high, v);
        }
    };
    widen(start.x, control.x, end.x, lo.x, hi.x);
    widen(start.y, control.y, end.y, lo.y, hi.y);
    borderMin = RS_Vector::minimum(lo, borderMin);
    borderMax = RS_Vector::maximum(hi, borderMax);
}

void LC_SplinePoints::calculateBorders()
{
    // The borders start out invalid and stay so for a curve with no points, or for a closed one
    // with fewer than three.
    borderMin = RS_Vector(false);
    borderMax = RS_Vector(false);
    const std::vector<RS_Vector>& c = data.controlPoints;
    const std::size_t n = c.size();
    if (n == 0) {
        return;
    }
    if (data.closed && n < 3) {
        return;
    }
    if (!data.closed) {
        borderMin = c[0];
        borderMax = c[0];
        if (n == 1) {
            return;
        }
        if (n == 2) {
            borderMin = RS_Vector::minimum(borderMin, c[1]);
            borderMax = RS_Vector::maximum(borderMax, c[1]);
            return;
        }
    }
    for (const Piece& p : pieces()) {
        UpdateQuadExtent(p.start, p.control, p.end);
    }
}

// A box standing on the chord from x1 to x2, as a closed outline of five points whose far side
// touches the curve. For (0,0), (1,2), (2,0) it is (0,0), (0,1), (2,1), (2,0), (0,0).
LC_Polygon LC_SplinePoints::getBoundingRect(const RS_Vector& x1, const RS_Vector& c1, const RS_Vector& x2)
{
    const RS_Vector D = (x1 - c1 * 2.0 + x2) * 2.0;
    const RS_Vector v = x1 - x2;
    const double den = splineCross(D, v);
    // A straight piece has no height: the outline goes to x2 and back, and the division by den is
    // avoided. Past this check the chord has a length, so v.squared() is not zero below.
    if (std::fabs(den) < kSplineStraightTolerance) {
        return LC_Polygon{x1, x2, x1};
    }
    // Where the tangent is parallel to the chord the piece is farthest from it.
    const double t = splineCross((x1 - c1) * 2.0, v) / den;
    // w leads from x1 to the farthest point. Taking off its part along the chord leaves h, the
    // height at right angles to it.
    const RS_Vector w = x1 * ((1.0 - t) * (1.0 - t) - 1.0) + c1 * (2.0 * t * (1.0 - t)) + x2 * (t * t);
    const RS_Vector h = w - v * (w.dotP(v) / v.squared());
    return LC_Polygon{x1, x1 + h, x2 + h, x2, x1};
}

// --- Queries ---

RS_Vector LC_SplinePoints::getStartpoint() const
{
    // A closed curve has no ends, so it reports an invalid vector; getNearestEndpoint() relies on
    // that.
    if (data.closed || getPoints().empty()) {
        return RS_Vector(false);
    }
    return getPoints().front();
}

RS_Vector LC_SplinePoints::getEndpoint() const
{
    if (data.closed || getPoints().empty()) {
        return RS_Vector(false);
    }
    return getPoints().back();
}

double LC_SplinePoints::getDirection1() const
{
    const std::vector<RS_Vector>& c = data.controlPoints;
    const std::size_t n = c.size();
    if (n < 2 || (data.closed && n == 2)) {
        return 0.0;
    }
    // A closed curve starts and ends at the midpoint between its last and first control points,
    // from where it heads for the first one.
    if (data.closed) {
        return splineMid(c[n - 1], c[0]).angleTo(c[0]);
    }
    return c[0].angleTo(c[1]);
}

double LC_SplinePoints::getDirection2() const
{
    const std::vector<RS_Vector>& c = data.controlPoints;
    const std::size_t n = c.size();
    if (n < 2 || (data.closed && n == 2)) {
        return 0.0;
    }
    // Seen from the end back into the curve, as on an open one: from the joint towards the last
    // control point.
    if (data.closed) {
        return splineMid(c[n - 1], c[0]).angleTo(c[n - 1]);
    }
    return c[n - 1].angleTo(c[n - 2]);
}

double LC_SplinePoints::getLength() const
{
    const std::vector<RS_Vector>& c = data.controlPoints;
    const std::size_t n = c.size();
    if (n < 2 || (data.closed && n == 2)) {
        return 0.0;
    }
    // Two control points form a plain segment, for which no control point exists that could be
    // handed to QuadLength().
    if (!data.closed && n == 2) {
        return c[0].distanceTo(c[1]);
    }
    double length = 0.0;
    for (const Piece& p : pieces()) {
        length += QuadLength(p.start, p.control, p.end, 0.0, 1.0);
    }
    return length;
}

RS_VectorSolutions LC_SplinePoints::getRefPoints() const { return RS_VectorSolutions(getPoints()); }

RS_VectorSolutions LC_SplinePoints::getTangentPoint(const RS_Vector& point) const
{
    RS_VectorSolutions solutions;
    // A straight curve is left out, since it has no isolated points of tangency.
    if (data.controlPoints.size() < 3) {
        return solutions;
    }
    for (const Piece& p : pieces()) {
        QuadTangentPoints(&solutions, point, p.start, p.control, p.end);
    }
    return solutions;
}

RS_Vector LC_SplinePoints::getTangentDirection(const RS_Vector& point) const
{
    if (data.controlPoints.size() < 2) {
        return RS_Vector(false);
    }
    double t = 0.0;
    const Piece p = nearestPiece(point, &t);
    // The vector is not normalised; the callers should use its direction only.
    return p.points >= 2 ? p.travel(t) : RS_Vector(false);
}

RS_Vector LC_SplinePoints::getNearestEndpoint(const RS_Vector& coord, double* dist) const
{
    const RS_Vector start = getStartpoint();
    // Testing the start is enough, because getStartpoint() and getEndpoint() are invalid under the
    // same conditions.
    if (!start.valid) {
        if (dist != nullptr) {
            *dist = RS_Const::NoDistance;
        }
        return RS_Vector(false);
    }
    const RS_Vector end = getEndpoint();
    const double toStart = coord.squaredTo(start);
    const double toEnd = coord.squaredTo(end);
    // With equal distances the end point wins.
    const bool startWins = toStart < toEnd;
    if (dist != nullptr) {
        *dist = std::sqrt(startWins ? toStart : toEnd);
    }
    return startWins ? start : end;
}

RS_Vector LC_SplinePoints::getNearestPointOnEntity(const RS_Vector& coord, bool /*onEntity*/, double* dist,
                                                   RS_Entity** entity) const
{
    double t = 0.0;
    const Piece p = nearestPiece(coord, &t, dist);
    // Neither a missing curve nor a single point gives a nearest point here, and entity is then
    // left untouched.
    if (p.points < 2) {
        return RS_Vector(false);
    }
    if (entity != nullptr) {
        *entity = const_cast<LC_SplinePoints*>(this);
    }
    return p.at(t);
}

// Offers the points that divide an open curve into middlePoints + 1 stretches of equal length and
// returns the one nearest to coord: one point halves the curve, three quarter it. Closed curves
// have no such points, and dist is then NoDistance.
RS_Vector LC_SplinePoints::getNearestMiddle(const RS_Vector& coord, double* dist, int middlePoints) const
{
    if (dist != nullptr) {
        *dist = RS_Const::NoDistance;
    }
    const std::vector<RS_Vector>& c = data.controlPoints;
    const std::size_t n = c.size();
    if (middlePoints <= 0 || data.closed || n < 1) {
        return RS_Vector(false);
    }
    if (n == 1) {
        if (dist != nullptr) {
            *dist = coord.distanceTo(c[0]);
        }
        return c[0];
    }
    std::vector<RS_Vector> candidates;
    const double parts = middlePoints + 1.0;
    if (n == 2) {
        for (int k = 1; k <= middlePoints; ++k) {
            candidates.push_back(c[0] * (1.0 - k / parts) + c[1] * (k / parts));
        }
    } else if (n == 3) {
        // Each point is found from the one before, so the same step length is used again and again
        // with a moving start parameter.
        const double step = getLength() / parts;
        double t = 0.0;
        for (int k = 1; k <= middlePoints; ++k) {
            t = QuadParamAtLength(c[0], c[1], c[2], t, step);
            candidates.push_back(QuadPointAt(c[0], c[1], c[2], t));
        }
    } else {
        const double step = getLength() / parts;
        int piece = 1;
        double t = 0.0;
        for (int k = 1; k <= middlePoints; ++k) {
            // A call that finds nothing leaves the piece and parameter, so every later one finds nothing either.
            const RS_Vector p = GetSplinePointAtDist(step, piece, t, &piece, &t);
            if (!p.valid) {
                break;
            }
            candidates.push_back(p);
        }
    }
    RS_Vector best(false);
    double bestDist = RS_Const::NoDistance;
    for (const RS_Vector& p : candidates) {
        const double d = coord.distanceTo(p);
        // The first candidate is taken whatever its distance, so that bestDist does not depend on
        // how large NoDistance is.
        if (!best.valid || d < bestDist) {
            best = p;
            bestDist = d;
        }
    }
    if (dist != nullptr) {
        *dist = bestDist;
    }
    return best;
}

// This curve offers no points at a given distance from its ends; the answer is the same for any
// input.
RS_Vector LC_SplinePoints::getNearestDist(double /*distance*/, const RS_Vector& /*coord*/, double* dist) const
{
    if (dist != nullptr) {
        *dist = RS_Const::NoDistance;
    }
    return RS_Vector(false);
}

double LC_SplinePoints::getDistanceToPoint(const RS_Vector& coord, RS_Entity** entity, RS2::ResolveLevel /*level*/,
                                           double /*solidDist*/) const
{
    // The value stays NoDistance if there is no curve to measure to, because it is then never
    // written.
    double d = RS_Const::NoDistance;
    getNearestPointOnEntity(coord, true, &d, entity);
    return d;
}

// --- Transforms ---

void LC_SplinePoints::revertDirection()
{
    // Both lists are reversed, because update() solves the control points only for an uncut curve.
    // On a cut one the control points are all there is, and they must be turned round themselves.
    for (std::vector<RS_Vector>* list : {&data.splinePoints, &data.controlPoints}) {
        if (list->size() >= 2) {
            std::reverse(list->begin(), list->end());
        }
    }
    update();
}

void LC_SplinePoints::move(const RS_Vector& offset)
{
    // The control points are moved along with the fit points for the sake of cut curves, whose
    // update() only refreshes the borders. The other transforms below do the same.
    for (std::vector<RS_Vector>* list : {&data.splinePoints, &data.controlPoints}) {
        for (RS_Vector& p : *list) {
            p.move(offset);
        }
    }
    update();
}

// The angle is turned into its direction vector once, so that sine and cosine are not worked out
// again for each point.
void LC_SplinePoints::rotate(const RS_Vector& center, const double& angle) { rotate(center, RS_Vector(angle)); }

void LC_SplinePoints::rotate(const RS_Vector& center, const RS_Vector& angleVector)
{
    for (std::vector<RS_Vector>* list : {&data.splinePoints, &data.controlPoints}) {
        for (RS_Vector& p : *list) {
            p.rotate(center, angleVector);
        }
    }
    update();
}

// With unequal factors the chords change in different proportions. An uncut curve is therefore
// solved anew through the scaled fit points, which need not give the scaled image of the old
// curve; a cut one has its control points scaled as they are.
void LC_SplinePoints::scale(const RS_Vector& center, const RS_Vector& factor)
{
    for (std::vector<RS_Vector>* list : {&data.splinePoints, &data.controlPoints}) {
        for (RS_Vector& p : *list) {
            p.scale(center, factor);
        }
    }
    update();
}

void LC_SplinePoints::mirror(const RS_Vector& axisPoint1, const RS_Vector& axisPoint2)
{
    for (std::vector<RS_Vector>* list : {&data.splinePoints, &data.controlPoints}) {
        for (RS_Vector& p : *list) {
            p.mirror(axisPoint1, axisPoint2);
        }
    }
    update();
}

void LC_SplinePoints::transform(const RS_Matrix& /*m*/) {}

void LC_SplinePoints::moveRef(const RS_Vector& ref, const RS_Vector& offset, const double& tolerance)
{
    for (std::vector<RS_Vector>* list : {&data.splinePoints, &data.controlPoints}) {
        for (RS_Vector& p : *list) {
            // Each point within the tolerance moves, not just the nearest, so points lying on top
            // of each other stay together.
            if (ref.distanceTo(p) < tolerance) {
                p.move(offset);
            }
        }
    }
    update();
}

void LC_SplinePoints::draw(RS_Painter* /*painter*/, RS_GraphicView* /*view*/, double& /*patternOffset*/) {}

void LC_SplinePoints::createDrawPath(QPainterPath& /*path*/, RS_GraphicView* /*view*/, double& /*patternOffset*/) {}

// --- Offsets ---

bool LC_SplinePoints::offsetSide(const RS_Vector& coord, double distance, double* side) const
{
    double t = 0.0;
    const Piece p = nearestPiece(coord, &t);
    // Nothing is written to side without a piece to compare with. Otherwise side is positive when
    // coord lies left of the direction of travel and negative when right, ready to be multiplied
    // by the left normal; a point on the curve counts as left.
    if (p.points < 2) {
        return false;
    }
    *side = splineCross(coord - p.at(t), p.travel(t)) > 0.0 ? -distance : distance;
    return true;
}

std::vector<LC_SplinePoints::OffsetSample> LC_SplinePoints::cutSamples() const
{
    std::vector<OffsetSample> samples;
    const std::vector<Piece> all = pieces();
    for (const Piece& p : all) {
        // One sample in the middle of each piece, plus the two ends of an open curve. Three pieces
        // give five samples, as many as the curve has control points, so the solved offset keeps
        // the same number of pieces.
        std::vector<double> at{0.5};
        if (!data.closed && p.number == 1) {
            // Inserted in front, so that the samples stay in the order of travel; a single piece
            // gets 0, 0.5 and 1.
            at.insert(at.begin(), 0.0);
        }
        if (!data.closed && p.number == static_cast<int>(all.size())) {
            at.push_back(1.0);
        }
        for (double t : at) {
            const RS_Vector u = QuadUnitTangent(p.start, p.control, p.end, t);
            // Where the curve has no tangent there is no normal to shift along, so the place is
            // skipped.
            if (u.valid) {
                samples.push_back({p.at(t), splineLeftNormal(u)});
            }
        }
    }
    return samples;
}

bool LC_SplinePoints::splineSamples(std::vector<OffsetSample>* samples) const
{
    const std::vector<RS_Vector>& p = data.splinePoints;
    const std::vector<RS_Vector>& c = data.controlPoints;
    const std::size_t n = p.size();
    // The pieces must have been solved from these fit points.
    if (c.size() != n) {
        return false;
    }
    // The fit point itself is used and not the point computed from the piece; the piece supplies
    // only the normal. This keeps rounding in the solution out of the offset.
    auto sample = [&](int k, const RS_Vector& point, double t) {
        const Piece q = piece(k);
        const RS_Vector u = QuadUnitTangent(q.start, q.control, q.end, t);
        if (u.valid) {
            samples->push_back({point, splineLeftNormal(u)});
        }
    };
    // A single piece is not covered by chordParameters(), so the parameter is formed the same way
    // as in UpdateControlPoints().
    if (!data.closed && n == 3) {
        const double before = p[1].distanceTo(p[0]);
        sample(1, c[0], 0.0);
        sample(1, p[1], before / (before + p[2].distanceTo(p[1])));
        sample(1, c[2], 1.0);
        return true;
    }
    const std::vector<double> t = chordParameters(p);
    if (data.closed) {
        for (std::size_t i = 0; i < n; ++i) {
            // On a closed curve fit point i lies on piece i + 1, since the pieces are numbered
            // from 1.
            sample(static_cast<int>(i) + 1, p[i], t[i]);
        }
        return true;
    }
    // The ends lie at parameter 0 of the first piece and 1 of the last. In between, fit point j
    // lies on piece j, and its parameter stands in row j − 1, because the first fit point has no
    // row.
    sample(1, c[0], 0.0);
    for (std::size_t j = 1; j + 1 < n; ++j) {
        sample(static_cast<int>(j), p[j], t[j - 1]);
    }
    sample(static_cast<int>(n) - 2, c[n - 1], 1.0);
    return true;
}

// Collects the shifted points for an offset towards coord without changing the curve, so the
// callers can give up on failure with the curve intact. The points are added to the list, which
// the callers pass in empty.
bool LC_SplinePoints::offsetPoints(const RS_Vector& coord, double distance, bool fromFitPoints,
                                   std::vector<RS_Vector>* points) const
{
    const std::vector<RS_Vector>& c = data.controlPoints;
    double side = 0.0;
    if (c.size() < 2 || !offsetSide(coord, distance, &side)) {
        return false;
    }
    // Two control points have a single normal, so the segment is shifted as a whole instead of
    // being sampled.
    if (c.size() == 2) {
        if (data.closed) {
            return false;
        }
        *points = OffsetSegmentData(c[0], c[1], side).splinePoints;
        return !points->empty();
    }
    std::vector<OffsetSample> samples;
    if (fromFitPoints) {
        if (!splineSamples(&samples)) {
            return false;
        }
    } else {
        samples = cutSamples();
    }
    // side carries the sign, so one formula serves for both sides of the curve.
    for (const OffsetSample& s : samples) {
        points->push_back(s.point + s.normal * side);
    }
    return true;
}

// Builds new curves on both sides of this one, without a parent; the caller receives the pointers
// and has to take care of them. The result is empty when there is nothing to offset.
std::vector<RS_Entity*> LC_SplinePoints::twoSides(double distance, bool fromFitPoints) const
{
    const std::vector<RS_Vector>& c = data.controlPoints;
    const std::size_t n = c.size();
    if (n == 0 || (fromFitPoints && data.splinePoints.empty()) || (data.closed && n < 3)) {
        return {};
    }
    // The points at a given distance from a single point form a circle, which stands for both
    // sides at once.
    if (n == 1) {
        return {new RS_Circle(nullptr, RS_CircleData(c[0], distance))};
    }
    if (n == 2) {
        std::vector<RS_Entity*> sides = OffsetSegmentTwoSides(c[0], c[1], distance);
        // The type is checked because a segment without length comes back as a circle. update()
        // must run before the cut flag is set, since a cut curve is never solved.
        for (RS_Entity* e : sides) {
            if (e->rtti() == RS2::EntitySplinePoints) {
                auto* curve = static_cast<LC_SplinePoints*>(e);
                curve->update();
                curve->data.cut = !fromFitPoints;
            }
        }
        return sides;
    }
    std::vector<OffsetSample> samples;
    if (fromFitPoints) {
        if (!splineSamples(&samples)) {
            return {};
        }
    } else {
        samples = cutSamples();
    }
    // The smart pointers free both curves if something throws while they are being filled.
    auto left = std::make_unique<LC_SplinePoints>(nullptr, LC_SplinePointsData(data.closed, false));
    auto right = std::make_unique<LC_SplinePoints>(nullptr, LC_SplinePointsData(data.closed, false));
    for (const OffsetSample& s : samples) {
        left->addPoint(s.point + s.normal * distance);
        right->addPoint(s.point - s.normal * distance);
    }
    // Solved first and marked afterwards, for the same reason as above: with the flag set from the
    // start, addPoint() would also have refused the points.
    for (LC_SplinePoints* curve : {left.get(), right.get()}) {
        curve->update();
        curve->data.cut = !fromFitPoints;
    }
    return {left.release(), right.release()};
}

// Shifts a segment sideways, to the left for a positive d. Only the fit points are filled in.
// Without a length there is no direction, and the result stays empty.
LC_SplinePointsData LC_SplinePoints::OffsetSegmentData(const RS_Vector& P0, const RS_Vector& P1, double d)
{
    LC_SplinePointsData result(false, false);
    const RS_Vector v = P1 - P0;
    const double length = v.magnitude();
    if (length < RS_Const::Tolerance) {
        return result;
    }
    // The normal of v is as long as v, hence the division: from (0,0) to (4,0) with d = 2, the
    // normal (0,4) is halved to the shift (0,2).
    const RS_Vector shift = splineLeftNormal(v) * (d / length);
    result.splinePoints = {P0 + shift, P1 + shift};
    return result;
}

// The new curves have only fit points and no pieces until update() is called, which twoSides()
// does.
std::vector<RS_Entity*> LC_SplinePoints::OffsetSegmentTwoSides(const RS_Vector& P0, const RS_Vector& P1, double d)
{
    const RS_Vector v = P1 - P0;
    const double length = v.magnitude();
    if (length < RS_Const::Tolerance) {
        return {new RS_Circle(nullptr, RS_CircleData(P0, d))};
    }
    const RS_Vector shift = splineLeftNormal(v) * (d / length);
    auto left = std::make_unique<LC_SplinePoints>(nullptr, LC_SplinePointsData(false, false));
    auto right = std::make_unique<LC_SplinePoints>(nullptr, LC_SplinePointsData(false, false));
    left->addPoint(P0 + shift);
    left->addPoint(P1 + shift);
    right->addPoint(P0 - shift);
    right->addPoint(P1 - shift);
    return {left.release(), right.release()};
}

bool LC_SplinePoints::offset(const RS_Vector& coord, const double& distance)
{
    // A cut curve is sampled along its pieces, because its fit points no longer describe it; an
    // uncut one is offset through its fit points and so stays editable by them.
    return data.cut ? offsetCut(coord, distance) : offsetSpline(coord, distance);
}

bool LC_SplinePoints::offsetCut(const RS_Vector& coord, const double& distance)
{
    std::vector<RS_Vector> points;
    // The points are complete before anything is overwritten, so a failure leaves the curve as it
    // was.
    if (!offsetPoints(coord, distance, false, &points)) {
        return false;
    }
    // Solved through the new points once, then kept as they are.
    data.cut = false;
    data.splinePoints = points;
    data.controlPoints.clear();
    update();
    data.cut = true;
    return true;
}

bool LC_SplinePoints::offsetSpline(const RS_Vector& coord, const double& distance)
{
    std::vector<RS_Vector> points;
    // The fit points are replaced by their shifted copies, and the curve through them is solved
    // again with new chord parameters.
    if (data.splinePoints.size() < 2 || !offsetPoints(coord, distance, true, &points)) {
        return false;
    }
    data.splinePoints = points;
    data.controlPoints.clear();
    update();
    return true;
}

std::vector<RS_Entity*> LC_SplinePoints::offsetTwoSidesCut(const double& distance) const
{
    return twoSides(distance, false);
}

std::vector<RS_Entity*> LC_SplinePoints::offsetTwoSidesSpline(const double& distance) const
{
    return twoSides(distance, true);
}

std::vector<RS_Entity*> LC_SplinePoints::offsetTwoSides(const double& distance) const
{
    return data.cut ? offsetTwoSidesCut(distance) : offsetTwoSidesSpline(distance);
}

// --- Intersections ---

RS_VectorSolutions LC_SplinePoints::getIntersection(const RS_Entity* e1, const RS_Entity* e2)
{
    if (e1 == nullptr || e2 == nullptr) {
        return {};
    }
    // The two entities may come in either order. If both are such curves, the first plays the
    // curve and the second goes to the case for a pair.
    const bool firstIsCurve = e1->rtti() == RS2::EntitySplinePoints;
    const RS_Entity* curveEntity = firstIsCurve ? e1 : e2;
    const RS_Entity* other = firstIsCurve ? e2 : e1;
    if (curveEntity->rtti() != RS2::EntitySplinePoints) {
        return {};
    }
    const auto* curve = static_cast<const LC_SplinePoints*>(curveEntity);
    switch (other->rtti()) {
    case RS2::EntityLine:
        return curve->getLineIntersect(other->getStartpoint(), other->getEndpoint());
    case RS2::EntitySplinePoints:
        return curve->getSplinePointsIntersect(static_cast<const LC_SplinePoints*>(other));
    // Other entities are compared through their quadratic equation. It describes the whole line or
    // conic, so this case does not check where an arc begins or ends.
    default:
        return curve->getQuadraticIntersect(other);
    }
}

RS_VectorSolutions LC_SplinePoints::getLineIntersect(const RS_Vector& p1, const RS_Vector& p2) const
{
    RS_VectorSolutions solutions;
    const std::vector<RS_Vector>& c = data.controlPoints;
    const std::size_t n = c.size();
    if (n < 2 || (data.closed && n == 2)) {
        return solutions;
    }
    if (n == 2) {
        // Solves c[0] + s·D1 = p1 + u·(p2 − p1) by cross products. D2 points backwards so that
        // both unknowns stand on the same side of the equation.
        const RS_Vector D1 = c[1] - c[0];
        const RS_Vector D2 = p1 - p2;
        const RS_Vector W = p1 - c[0];
        const double det = splineCross(D1, D2);
        // Parallel segments report nothing, even if they lie on top of each other.
        if (std::fabs(det) < RS_Const::Tolerance) {
            return solutions;
        }
        double s = splineCross(W, D2) / det;
        const double u = splineCross(D1, W) / det;
        // Both parameters must lie on their segments, so only crossings within both lengths count.
        if (s >= -kSplineParamSlack && s <= kSplineParamMax && u >= -kSplineParamSlack && u <= kSplineParamMax) {
            s = std::clamp(s, 0.0, 1.0);
            solutions.push_back(c[0] * (1.0 - s) + c[1] * s);
        }
        return solutions;
    }
    for (const Piece& p : pieces()) {
        LineQuadIntersections(&solutions, p1, p2, p.start, p.control, p.end);
    }
    return solutions;
}

void LC_SplinePoints::LineQuadIntersections(RS_VectorSolutions* solutions, const RS_Vector& L1, const RS_Vector& L2,
                                            const RS_Vector& P0, const RS_Vector& P1, const RS_Vector& P2)
{
    const RS_Vector A = P0 - P1 * 2.0 + P2;
    const RS_Vector B = P1 - P0;
    const RS_Vector V = P0 - L1;
    const RS_Vector D = L2 - L1;
    // Sets Q(t) into the line's equation (X − L1) × D = 0. For the piece (0,0), (1,2), (2,0) and
    // the line from (0,0.75) to (2,0.75) this gives 8t² − 8t + 1.5 = 0, with t = 0.25 and 0.75, so
    // the points are (0.5,0.75) and (1.5,0.75).
    const double a = splineCross(A, D);
    const double b = 2.0 * splineCross(B, D);
    const double c = splineCross(V, D);
    for (double t : splinePolynomialRoots(0.0, 0.0, a, b, c)) {
        if (!splineClampParam(t)) {
            continue;
        }
        const RS_Vector X = QuadPointAt(P0, P1, P2, t);
        double u = 0.0;
        // The position along the line is read from an axis on which the line has an extent, which
        // avoids dividing by zero for upright lines. A line without length has neither and gives
        // no points.
        if (std::fabs(D.x) > RS_Const::Tolerance) {
            u = (X.x - L1.x) / D.x;
        } else if (std::fabs(D.y) > RS_Const::Tolerance) {
            u = (X.y - L1.y) / D.y;
        } else {
            continue;
        }
        if (u > -kSplineParamSlack && u < kSplineParamMax) {
            solutions->push_back(X);
        }
    }
}

RS_VectorSolutions LC_SplinePoints::getSplinePointsIntersect(const LC_SplinePoints* other) const
{
    RS_VectorSolutions solutions;
    const std::vector<RS_Vector>& c = data.controlPoints;
    const std::size_t n = c.size();
    if (other == nullptr || n < 2 || (data.closed && n == 2)) {
        return solutions;
    }
    // A straight curve is treated as a line, and the other curve does the work.
    if (n == 2) {
        return other->getLineIntersect(c[0], c[1]);
    }
    for (const Piece& p : pieces()) {
        // The other curve is given one piece at a time, so that it can choose by itself between
        // its straight and its curved form.
        other->addQuadIntersect(&solutions, p.start, p.control, p.end);
    }
    return solutions;
}

void LC_SplinePoints::addQuadIntersect(RS_VectorSolutions* solutions, const RS_Vector& Q0, const RS_Vector& Q1,
                                       const RS_Vector& Q2) const
{
    const std::vector<RS_Vector>& c = data.controlPoints;
    const std::size_t n = c.size();
    if (n < 2 || (data.closed && n == 2)) {
        return;
    }
    if (n == 2) {
        // Here this curve is the straight one, so its two points form the line and the piece
        // passed in is the curve.
        LineQuadIntersections(solutions, c[0], c[1], Q0, Q1, Q2);
        return;
    }
    for (const Piece& p : pieces()) {
        QuadQuadIntersections(solutions, p.start, p.control, p.end, Q0, Q1, Q2);
    }
}

void LC_SplinePoints::QuadQuadIntersections(RS_VectorSolutions* solutions, const RS_Vector& P0, const RS_Vector& P1,
                                            const RS_Vector& P2, const RS_Vector& Q0, const RS_Vector& Q1,
                                            const RS_Vector& Q2)
{
    // Each piece lies inside the triangle of its points: pieces whose boxes are apart cannot meet.
    if (!splineBoxesMeet({P0, P1, P2}, {Q0, Q1, Q2})) {
        return;
    }
    // P(t) = Q(s), written once for x and once for y. Each row holds the coefficients of t², t·s,
    // s², t, s and the constant; the terms in s are negative because they come from the other
    // side.
    const RS_Vector a2 = P0 - P1 * 2.0 + P2;
    const RS_Vector a1 = (P1 - P0) * 2.0;
    const RS_Vector b2 = Q0 - Q1 * 2.0 + Q2;
    const RS_Vector b1 = (Q1 - Q0) * 2.0;
    const RS_VectorSolutions ts = RS_Math::simultaneousQuadraticSolverFull(
        {{a2.x, 0.0, -b2.x, a1.x, -b1.x, P0.x - Q0.x}, {a2.y, 0.0, -b2.y, a1.y, -b1.y, P0.y - Q0.y}});
    // The solver can give one root more than once; each crossing of the two pieces counts once.
    std::vector<RS_Vector> found;
    for (const RS_Vector& v : ts) {
        if (!v.valid) {
            continue;
        }
        // The solver returns t in x and s in y. Both must lie on their pieces, since the parabolas
        // can also cross beyond them.
        double t = v.x;
        double s = v.y;
        if (!splineClampParam(t) || !splineClampParam(s)) {
            continue;
        }
        const RS_Vector p = QuadPointAt(P0, P1, P2, t);
        if (std::none_of(found.begin(), found.end(),
                         [&](const RS_Vector& q) { return q.squaredTo(p) < RS_Const::SquaredTolerance; })) {
            found.push_back(p);
            solutions->push_back(p);
        }
    }
}

RS_VectorSolutions LC_SplinePoints::getQuadraticIntersect(const RS_Entity* other) const
{
    RS_VectorSolutions solutions;
    const std::vector<RS_Vector>& c = data.controlPoints;
    const std::size_t n = c.size();
    if (other == nullptr || n < 2) {
        return solutions;
    }
    const std::vector<double> k = other->getQuadratic().getCoefficients();
    // Fewer than three coefficients mean that the entity has no equation to compare with.
    if (k.size() < 3 || (data.closed && n == 2)) {
        return solutions;
    }
    if (n == 2) {
        // The conic along c[0] + u·(c[1] − c[0]).
        const SplinePoly g = splineConicAlong(k, {c[0].x, c[1].x - c[0].x}, {c[0].y, c[1].y - c[0].y}, 3);
        for (double u : splinePolynomialRoots(0.0, 0.0, g[2], g[1], g[0])) {
            if (splineClampParam(u)) {
                solutions.push_back(c[0] * (1.0 - u) + c[1] * u);
            }
        }
        return solutions;
    }
    for (const Piece& p : pieces()) {
        QuadConicIntersections(&solutions, k, p.start, p.control, p.end);
    }
    return solutions;
}

void LC_SplinePoints::QuadConicIntersections(RS_VectorSolutions* solutions, const std::vector<double>& coefficients,
                                             const RS_Vector& P0, const RS_Vector& P1, const RS_Vector& P2)
{
    // The first three coefficients are read without further checks, so a shorter list ends here.
    if (coefficients.size() < 3) {
        return;
    }
    // Q(t) = P0 + 2t·(P1 − P0) + t²·(P0 − 2·P1 + P2).
    const RS_Vector B = (P1 - P0) * 2.0;
    const RS_Vector A = P0 - P1 * 2.0 + P2;
    // A conic along a quadratic curve is of the fourth degree at most, hence five coefficients.
    // For x² + y² − 1 and the piece (0,0), (1,0), (2,0) it is 4t² − 1: the root 0.5 gives (1,0),
    // and −0.5 is rejected.
    const SplinePoly g = splineConicAlong(coefficients, {P0.x, B.x, A.x}, {P0.y, B.y, A.y}, 5);
    for (double t : splinePolynomialRoots(g[4], g[3], g[2], g[1], g[0])) {
        if (splineClampParam(t)) {
            solutions->push_back(QuadPointAt(P0, P1, P2, t));
        }
    }
}

// --- Cutting ---

LC_SplinePoints* LC_SplinePoints::cut(const RS_Vector& coord)
{
    double t = 0.0;
    const Piece p = nearestPiece(coord, &t);
    // Without a piece there is nothing to cut: the curve stays as it is, and the null result says
    // there is no second part.
    if (p.points < 2) {
        return nullptr;
    }
    const int k = p.number;
    // Taken by value before the control points change, because the piece's data would no longer
    // match them afterwards.
    const RS_Vector X = p.at(t);
    std::vector<RS_Vector>& c = data.controlPoints;
    if (p.points == 2) {
        // A straight piece splits into its two halves.
        LC_SplinePointsData tail(false, true);
        tail.controlPoints = {X, c[1]};
        c = {c[0], X};
        data.cut = true;
        auto* rest = new LC_SplinePoints(parent, tail);
        rest->initId();
        return rest;
    }
    // The control points of the two parts into which X divides this piece: N1 for the part before
    // it and N2 for the part after it.
    const RS_Vector N1 = QuadSubControl(p.start, p.control, p.end, 0.0, t);
    const RS_Vector N2 = QuadSubControl(p.start, p.control, p.end, t, 1.0);
    // A closed curve is opened at X and stays one curve, so there is no second part to return. For
    // four points cut in piece 2, the list is turned to c1, c2, c3, c0 and ends up as X, N2, c2,
    // c3, c0, N1, X.
    if (data.closed) {
        std::rotate(c.begin(), c.begin() + (k - 1), c.end());
        c.push_back(N1);
        c.front() = N2;
        c.push_back(X);
        c.insert(c.begin(), X);
        data.closed = false;
        data.cut = true;
        return nullptr;
    }
    LC_SplinePointsData tail(false, true);
    // The tail must be copied before the erase below removes it. With five control points cut in
    // piece 2, this curve keeps c0, c1, N1, X and the new one gets X, N2, c3, c4.
    tail.controlPoints.assign(c.begin() + k + 1, c.end());
    c.erase(c.begin() + k + 1, c.end());
    c[static_cast<std::size_t>(k)] = N1;
    tail.controlPoints.insert(tail.controlPoints.begin(), N2);
    c.push_back(X);
    tail.controlPoints.insert(tail.controlPoints.begin(), X);
    // The new curve gets the same parent but is not added to it here; that is left to the caller,
    // who receives the pointer.
    auto* rest = new LC_SplinePoints(parent, tail);
    rest->initId();
    // From now on the control points define the curve, and the flag keeps update() from solving
    // them again from the old fit points.
    data.cut = true;
    return rest;
}
