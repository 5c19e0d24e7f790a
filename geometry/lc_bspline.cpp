// B-spline curves: de Boor evaluation, flattening of each knot span's Bezier piece, interpolation of points.
#include "lc_bspline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// A piece halved this often is shorter than any drawing needs, whatever the tolerance asks.
constexpr int BSplineMaxSplits = 30;
// Each widening of a tolerance that gave too many points multiplies it by this.
constexpr double BSplineWidening = 4.0;
constexpr int BSplineMaxWidenings = 24;
// A widened tolerance is then narrowed this many times, halving the gap to the one too fine (as ratios).
constexpr int BSplineRefinements = 4;
// Points closer than this are one point of an interpolation.
constexpr double BSplineSamePoint = 1e-9;
constexpr int BSplineFitDegree = 3;

double segmentDistance(const RS_Vector& p, const RS_Vector& a, const RS_Vector& b)
{
    const RS_Vector d = b - a;
    const double length = d.squared();
    const double t = length > 0.0 ? std::clamp((p - a).dotP(d) / length, 0.0, 1.0) : 0.0;
    return p.distanceTo(a + d * t);
}

} // namespace

LC_BSpline::LC_BSpline(int degree, std::vector<RS_Vector> controlPoints, std::vector<double> knots,
                       std::vector<double> weights)
    : curveDegree(degree),
      points(std::move(controlPoints)),
      knotValues(std::move(knots)),
      pointWeights(std::move(weights))
{
    if (degree < 1 || points.size() <= static_cast<std::size_t>(degree)) {
        return;
    }
    if (knotValues.empty()) {
        knotValues = clampedUniformKnots(degree, points.size());
    }
    if (!knotsFit(degree, points.size(), knotValues)) {
        return;
    }
    const bool finite = std::all_of(points.begin(), points.end(),
                                    [](const RS_Vector& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
    if (!finite) {
        return;
    }
    if (!pointWeights.empty()) {
        if (pointWeights.size() != points.size()
            || !std::all_of(pointWeights.begin(), pointWeights.end(),
                            [](double w) { return std::isfinite(w) && w > 0.0; })) {
            return;
        }
        if (std::all_of(pointWeights.begin(), pointWeights.end(), [](double w) { return w == 1.0; })) {
            pointWeights.clear();
        }
    }
    valid = true;
}

bool LC_BSpline::knotsFit(int degree, std::size_t controlPoints, const std::vector<double>& knots)
{
    if (degree < 1 || controlPoints <= static_cast<std::size_t>(degree)
        || knots.size() != controlPoints + static_cast<std::size_t>(degree) + 1) {
        return false;
    }
    for (std::size_t i = 0; i < knots.size(); ++i) {
        if (!std::isfinite(knots[i]) || (i > 0 && knots[i] < knots[i - 1])) {
            return false;
        }
    }
    return knots[static_cast<std::size_t>(degree)] < knots[controlPoints];
}

std::vector<double> LC_BSpline::clampedUniformKnots(int degree, std::size_t controlPoints)
{
    const std::size_t p = static_cast<std::size_t>(std::max(degree, 0));
    std::vector<double> knots(controlPoints + p + 1, 0.0);
    for (std::size_t i = 0; i < knots.size(); ++i) {
        if (i > p && i <= controlPoints) {
            knots[i] = static_cast<double>(i - p);
        } else if (i > controlPoints) {
            knots[i] = controlPoints > p ? static_cast<double>(controlPoints - p) : 0.0;
        }
    }
    return knots;
}

double LC_BSpline::startParameter() const { return valid ? knotValues[static_cast<std::size_t>(curveDegree)] : 0.0; }

double LC_BSpline::endParameter() const { return valid ? knotValues[points.size()] : 0.0; }

LC_BSpline::Weighted LC_BSpline::weightedPoint(std::size_t i) const
{
    const double w = pointWeights.empty() ? 1.0 : pointWeights[i];
    return {points[i].x * w, points[i].y * w, w};
}

double LC_BSpline::strayOf(const std::vector<Weighted>& bezier, const RS_Vector& a, const RS_Vector& b)
{
    double farthest = 0.0;
    for (const Weighted& h : bezier) {
        farthest = std::max(farthest, segmentDistance(shownPoint(h), a, b));
    }
    return farthest;
}

std::size_t LC_BSpline::spanOf(double t) const
{
    const std::size_t p = static_cast<std::size_t>(curveDegree);
    const std::size_t n = points.size();
    if (t >= knotValues[n]) {
        // The end of the domain belongs to the last span of some length.
        std::size_t span = n - 1;
        while (span > p && !(knotValues[span] < knotValues[span + 1])) {
            --span;
        }
        return span;
    }
    const auto first = knotValues.begin() + static_cast<long>(p);
    const auto last = knotValues.begin() + static_cast<long>(n) + 1;
    const std::size_t span = static_cast<std::size_t>(std::upper_bound(first, last, t) - knotValues.begin()) - 1;
    return std::clamp(span, p, n - 1);
}

RS_Vector LC_BSpline::pointAt(double t) const
{
    if (!valid) {
        return RS_Vector(false);
    }
    t = std::clamp(t, startParameter(), endParameter());
    const std::size_t p = static_cast<std::size_t>(curveDegree);
    const std::size_t span = spanOf(t);
    std::vector<Weighted> d(p + 1);
    for (std::size_t j = 0; j <= p; ++j) {
        d[j] = weightedPoint(span - p + j);
    }
    const std::vector<double>& u = knotValues;
    for (std::size_t r = 1; r <= p; ++r) {
        for (std::size_t j = p; j >= r; --j) {
            const double low = u[j + span - p];
            const double alpha = (t - low) / (u[j + 1 + span - r] - low);
            d[j] = {d[j - 1].x + alpha * (d[j].x - d[j - 1].x), d[j - 1].y + alpha * (d[j].y - d[j - 1].y),
                    d[j - 1].w + alpha * (d[j].w - d[j - 1].w)};
        }
    }
    return RS_Vector(d[p].x / d[p].w, d[p].y / d[p].w);
}

std::vector<LC_BSpline::Weighted> LC_BSpline::bezierOfSpan(std::size_t span) const
{
    // The k-th Bezier point of the span [a, b] is the blossom at (a, ..., a, b, ..., b) with k values b: de Boor's
    // scheme with a parameter of its own on each level.
    const std::size_t p = static_cast<std::size_t>(curveDegree);
    const std::vector<double>& u = knotValues;
    const double a = u[span];
    const double b = u[span + 1];
    std::vector<Weighted> bezier(p + 1);
    std::vector<Weighted> d(p + 1);
    for (std::size_t k = 0; k <= p; ++k) {
        for (std::size_t j = 0; j <= p; ++j) {
            d[j] = weightedPoint(span - p + j);
        }
        for (std::size_t r = 1; r <= p; ++r) {
            const double t = r <= p - k ? a : b;
            for (std::size_t j = p; j >= r; --j) {
                const double low = u[j + span - p];
                const double alpha = (t - low) / (u[j + 1 + span - r] - low);
                d[j] = {d[j - 1].x + alpha * (d[j].x - d[j - 1].x), d[j - 1].y + alpha * (d[j].y - d[j - 1].y),
                        d[j - 1].w + alpha * (d[j].w - d[j - 1].w)};
            }
        }
        bezier[k] = d[p];
    }
    return bezier;
}

bool LC_BSpline::flattenInto(std::vector<RS_Vector>& out, double tolerance, std::size_t maxPoints, double& worst) const
{
    const std::size_t p = static_cast<std::size_t>(curveDegree);
    struct Piece {
        std::vector<Weighted> points;
        int splits;
    };
    std::vector<Piece> open;
    for (std::size_t span = p; span < points.size(); ++span) {
        if (!(knotValues[span] < knotValues[span + 1])) {
            continue;
        }
        open.push_back({bezierOfSpan(span), 0});
        const RS_Vector start = shownPoint(open.back().points.front());
        if (out.empty() || out.back().distanceTo(start) > BSplineSamePoint) {
            // The first point, or a jump where the file's knots break the curve.
            out.push_back(start);
        }
        while (!open.empty()) {
            Piece piece = std::move(open.back());
            open.pop_back();
            // With positive weights the piece lies in the hull of its points: within the tolerance of its chord
            // when they are.
            const RS_Vector a = shownPoint(piece.points.front());
            const RS_Vector b = shownPoint(piece.points.back());
            double farthest = 0.0;
            for (std::size_t j = 1; j < p && (farthest <= tolerance || piece.splits >= BSplineMaxSplits); ++j) {
                farthest = std::max(farthest, segmentDistance(shownPoint(piece.points[j]), a, b));
            }
            if (farthest <= tolerance || piece.splits >= BSplineMaxSplits) {
                worst = std::max(worst, farthest);
                out.push_back(b);
                if (out.size() > maxPoints) {
                    return false;
                }
                continue;
            }
            // De Casteljau at the middle, with the weights.
            std::vector<Weighted> left(p + 1);
            std::vector<Weighted> right(p + 1);
            std::vector<Weighted> level = piece.points;
            left[0] = level[0];
            right[p] = level[p];
            for (std::size_t r = 1; r <= p; ++r) {
                for (std::size_t j = 0; j + r <= p; ++j) {
                    level[j] = {0.5 * (level[j].x + level[j + 1].x), 0.5 * (level[j].y + level[j + 1].y),
                                0.5 * (level[j].w + level[j + 1].w)};
                }
                left[r] = level[0];
                right[p - r] = level[p - r];
            }
            open.push_back({std::move(right), piece.splits + 1});
            open.push_back({std::move(left), piece.splits + 1});
        }
    }
    return true;
}

std::vector<RS_Vector> LC_BSpline::flattened(double tolerance, std::size_t maxPoints, double* reached) const
{
    std::vector<RS_Vector> out;
    double worst = 0.0;
    if (reached != nullptr) {
        *reached = 0.0;
    }
    if (!valid) {
        return out;
    }
    maxPoints = std::max<std::size_t>(maxPoints, 2);
    const std::size_t p = static_cast<std::size_t>(curveDegree);
    std::size_t spans = 0;
    for (std::size_t span = p; span < points.size(); ++span) {
        spans += knotValues[span] < knotValues[span + 1] ? 1 : 0;
    }
    bool fits = spans + 1 <= maxPoints && flattenInto(out, tolerance, maxPoints, worst);
    if (!fits && spans + 1 <= maxPoints) {
        // Each span as one piece: the widest tolerance worth trying, at which no piece is halved.
        double whole = 0.0;
        for (std::size_t span = p; span < points.size(); ++span) {
            if (knotValues[span] < knotValues[span + 1]) {
                const std::vector<Weighted> bezier = bezierOfSpan(span);
                whole = std::max(whole, strayOf(bezier, shownPoint(bezier.front()), shownPoint(bezier.back())));
            }
        }
        double tooFine = tolerance;
        for (int widened = 1; !fits && tolerance < whole; ++widened) {
            tooFine = tolerance;
            tolerance = widened < BSplineMaxWidenings ? std::min(tolerance * BSplineWidening, whole) : whole;
            out.clear();
            worst = 0.0;
            fits = flattenInto(out, tolerance, maxPoints, worst);
        }
        // Between the last tolerance too fine and the first that fits, the finest that fits takes as many points
        // as the bound allows.
        for (int halving = 0; fits && halving < BSplineRefinements; ++halving) {
            const double between = std::sqrt(tooFine * tolerance);
            std::vector<RS_Vector> finer;
            double finerWorst = 0.0;
            if (flattenInto(finer, between, maxPoints, finerWorst)) {
                tolerance = between;
                out = std::move(finer);
                worst = finerWorst;
            } else {
                tooFine = between;
            }
        }
    }
    if (!fits) {
        // Even one piece per span is too many (or breaks in the curve add more): runs of spans share a piece.
        worst = 0.0;
        out = spanRuns(maxPoints, worst);
    }
    if (reached != nullptr) {
        *reached = worst;
    }
    return out;
}

std::vector<RS_Vector> LC_BSpline::spanRuns(std::size_t maxPoints, double& worst) const
{
    const std::size_t p = static_cast<std::size_t>(curveDegree);
    std::vector<std::size_t> spans;
    for (std::size_t span = p; span < points.size(); ++span) {
        if (knotValues[span] < knotValues[span + 1]) {
            spans.push_back(span);
        }
    }
    std::vector<RS_Vector> out;
    if (spans.empty()) {
        return out;
    }
    const std::size_t perRun = (spans.size() + maxPoints - 2) / (maxPoints - 1);
    out.push_back(shownPoint(bezierOfSpan(spans.front()).front()));
    for (std::size_t first = 0; first < spans.size(); first += perRun) {
        const std::size_t last = std::min(first + perRun, spans.size());
        std::vector<std::vector<Weighted>> run;
        for (std::size_t k = first; k < last; ++k) {
            run.push_back(bezierOfSpan(spans[k]));
        }
        const RS_Vector a = out.back();
        const RS_Vector b = shownPoint(run.back().back());
        for (const std::vector<Weighted>& bezier : run) {
            worst = std::max(worst, strayOf(bezier, a, b));
        }
        out.push_back(b);
    }
    return out;
}

LC_BSpline LC_BSpline::throughPoints(std::vector<RS_Vector> given, const RS_Vector& startTangent,
                                     const RS_Vector& endTangent, bool closed)
{
    std::vector<RS_Vector> q;
    for (const RS_Vector& p : given) {
        if (p.valid && std::isfinite(p.x) && std::isfinite(p.y)
            && (q.empty() || p.distanceTo(q.back()) > BSplineSamePoint)) {
            q.emplace_back(p.x, p.y);
        }
    }
    if (closed && q.size() > 1) {
        if (q.front().distanceTo(q.back()) > BSplineSamePoint) {
            q.push_back(q.front());
        } else {
            q.back() = q.front();
        }
    }
    if (q.size() < 2) {
        return LC_BSpline();
    }
    const std::size_t n = q.size() - 1;
    // Chord-length parameters, 0 at the first point and 1 at the last.
    std::vector<double> at(n + 1, 0.0);
    for (std::size_t k = 1; k <= n; ++k) {
        at[k] = at[k - 1] + q[k].distanceTo(q[k - 1]);
    }
    const double total = at[n];
    for (double& t : at) {
        t /= total;
    }
    at[n] = 1.0;

    // End directions: the file's, else across the seam of a closed curve, else the second-order difference of the
    // three points at the end, else the chord.
    const auto usable = [](const RS_Vector& v) {
        return v.valid && std::isfinite(v.x) && std::isfinite(v.y) && RS_Vector(v.x, v.y).magnitude() > 0.0;
    };
    const auto estimated = [&](bool atStart) {
        RS_Vector chord = atStart ? q[1] - q[0] : q[n] - q[n - 1];
        RS_Vector d = chord;
        if (closed && n >= 2) {
            d = q[1] - q[n - 1];
        } else if (n >= 2) {
            d = atStart ? chord * 1.5 - (q[2] - q[1]) * 0.5 : chord * 1.5 - (q[n - 1] - q[n - 2]) * 0.5;
        }
        return usable(d) ? d : chord;
    };
    RS_Vector d0 = usable(startTangent) ? RS_Vector(startTangent.x, startTangent.y) : estimated(true);
    RS_Vector dn = usable(endTangent) ? RS_Vector(endTangent.x, endTangent.y) : estimated(false);
    // The derivatives over the unit domain: as long as the chords together.
    d0 = d0 * (total / d0.magnitude());
    dn = dn * (total / dn.magnitude());

    const int p = BSplineFitDegree;
    std::vector<double> knots(4, 0.0);
    for (std::size_t k = 1; k < n; ++k) {
        knots.push_back(at[k]);
    }
    knots.insert(knots.end(), 4, 1.0);
    std::vector<RS_Vector> c(n + 3);
    c[0] = q[0];
    c[1] = q[0] + d0 * (knots[p + 1] / p);
    c[n + 1] = q[n] - dn * ((1.0 - knots[n + 2]) / p);
    c[n + 2] = q[n];
    if (n >= 2) {
        // Each inner point k lies on the curve at its parameter, where only the basis functions of control points
        // k, k + 1 and k + 2 are not zero: a tridiagonal system for control points 2 to n.
        const std::size_t rows = n - 1;
        std::vector<double> lower(rows);
        std::vector<double> diagonal(rows);
        std::vector<double> upper(rows);
        std::vector<RS_Vector> rhs(rows);
        for (std::size_t k = 1; k < n; ++k) {
            const std::size_t span = k + p;
            const double t = at[k];
            double basis[BSplineFitDegree + 1] = {1.0, 0.0, 0.0, 0.0};
            double left[BSplineFitDegree + 1] = {};
            double right[BSplineFitDegree + 1] = {};
            for (int j = 1; j <= p; ++j) {
                left[j] = t - knots[span + 1 - static_cast<std::size_t>(j)];
                right[j] = knots[span + static_cast<std::size_t>(j)] - t;
                double saved = 0.0;
                for (int r = 0; r < j; ++r) {
                    const double temp = basis[r] / (right[r + 1] + left[j - r]);
                    basis[r] = saved + right[r + 1] * temp;
                    saved = left[j - r] * temp;
                }
                basis[j] = saved;
            }
            const std::size_t row = k - 1;
            lower[row] = basis[0];
            diagonal[row] = basis[1];
            upper[row] = basis[2];
            rhs[row] = q[k];
            if (k == 1) {
                rhs[row] -= c[1] * basis[0];
            }
            if (k == n - 1) {
                rhs[row] -= c[n + 1] * basis[2];
            }
        }
        // The collocation matrix is totally positive: elimination needs no pivoting.
        for (std::size_t row = 1; row < rows; ++row) {
            const double factor = lower[row] / diagonal[row - 1];
            diagonal[row] -= factor * upper[row - 1];
            rhs[row] -= rhs[row - 1] * factor;
        }
        c[rows + 1] = rhs[rows - 1] / diagonal[rows - 1];
        for (std::size_t row = rows - 1; row-- > 0;) {
            c[row + 2] = (rhs[row] - c[row + 3] * upper[row]) / diagonal[row];
        }
    }
    return LC_BSpline(p, std::move(c), std::move(knots));
}
