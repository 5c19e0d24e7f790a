// Spline entity: rational B-spline evaluation into line children, and control-point edits.
#include "rs_spline.h"

#include <algorithm>
#include <cmath>

#include "rs_graphicview.h"
#include "rs_line.h"
#include "rs_math.h"

namespace {
// Curve points evaluated per control point.
constexpr std::size_t SplinePointsPerControlPoint = 8;
// A parameter this close to the end of the knot vector is the end, so the curve lands on the last point.
constexpr double SplineEndSnap = 5e-6;
constexpr std::uint64_t SplineMaxDegree = 3;

// Clamped uniform knots of n control points and order k, or the given ones when they fit.
std::vector<double> splineOpenKnots(std::size_t n, std::size_t k, const std::vector<double>& given)
{
    const std::size_t count = n + k;
    if (given.size() == count) {
        return given;
    }
    std::vector<double> x(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (i < k) {
            x[i] = 0.0;
        } else if (i <= n) {
            x[i] = static_cast<double>(i - k + 1);
        } else {
            x[i] = static_cast<double>(n - k + 1);
        }
    }
    return x;
}

// Periodic (uniform) knots 0, 1, 2, ..., or the given ones when they fit.
std::vector<double> splinePeriodicKnots(std::size_t n, std::size_t k, const std::vector<double>& given)
{
    const std::size_t count = n + k;
    if (given.size() == count) {
        return given;
    }
    std::vector<double> x(count);
    for (std::size_t i = 0; i < count; ++i) {
        x[i] = static_cast<double>(i);
    }
    return x;
}

// The basis values of the n control points at t (Cox-de Boor, weights 1, normalised).
std::vector<double> splineBasis(std::size_t k, double t, const std::vector<double>& x, std::size_t n)
{
    const std::size_t count = x.size();
    std::vector<double> temp(count, 0.0);
    for (std::size_t i = 0; i + 1 < count; ++i) {
        temp[i] = (t >= x[i] && t < x[i + 1]) ? 1.0 : 0.0;
    }
    for (std::size_t j = 2; j <= k; ++j) {
        for (std::size_t i = 0; i + j < count; ++i) {
            const double d = temp[i] != 0.0 ? (t - x[i]) * temp[i] / (x[i + j - 1] - x[i]) : 0.0;
            const double e = temp[i + 1] != 0.0 ? (x[i + j] - t) * temp[i + 1] / (x[i + j] - x[i + 1]) : 0.0;
            temp[i] = d + e;
        }
    }
    if (t >= x[count - 1]) {
        temp[n - 1] = 1.0;
    }
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        sum += temp[i];
    }
    std::vector<double> basis(n, 0.0);
    if (sum != 0.0) {
        for (std::size_t i = 0; i < n; ++i) {
            basis[i] = temp[i] / sum;
        }
    }
    return basis;
}

// m points from t = start in steps of step, each the basis-weighted sum of the control points; with one weight per
// control point, each basis value is weighted and the sum divided by the weighted basis.
std::vector<RS_Vector> splineEvaluate(const std::vector<RS_Vector>& p, const std::vector<double>& w, std::size_t k,
                                      const std::vector<double>& x, double start, double step, std::size_t m)
{
    const bool rational = w.size() == p.size();
    std::vector<RS_Vector> out;
    out.reserve(m);
    const double last = x.back();
    double t = start;
    for (std::size_t i = 0; i < m; ++i) {
        if (last - t < SplineEndSnap) {
            t = last;
        }
        const std::vector<double> basis = splineBasis(k, t, x, p.size());
        RS_Vector point(0.0, 0.0);
        double total = 0.0;
        for (std::size_t j = 0; j < p.size(); ++j) {
            const double b = rational ? basis[j] * w[j] : basis[j];
            point.x += b * p[j].x;
            point.y += b * p[j].y;
            total += b;
        }
        if (rational && total != 0.0) {
            point.x /= total;
            point.y /= total;
        }
        out.push_back(point);
        t += step;
    }
    return out;
}
} // namespace

RS_Spline::RS_Spline(RS_EntityContainer* parentContainer, const RS_SplineData& d)
    : RS_EntityContainer(parentContainer, true), data(d)
{}

RS_Entity* RS_Spline::clone() const
{
    auto* copy = new RS_Spline(*this);
    copy->initId();
    return copy;
}

void RS_Spline::setDegree(int degree)
{
    if (degree >= 1 && degree <= static_cast<int>(SplineMaxDegree)) {
        data.degree = static_cast<std::uint64_t>(degree);
    }
}

void RS_Spline::setClosed(bool closed)
{
    data.closed = closed;
    update();
}

void RS_Spline::removeLastControlPoint()
{
    if (!data.controlPoints.empty()) {
        if (data.weights.size() == data.controlPoints.size()) {
            data.weights.pop_back();
        }
        data.controlPoints.pop_back();
    }
}

std::vector<RS_Vector> RS_Spline::curvePoints() const
{
    std::vector<RS_Vector> p = data.controlPoints;
    std::vector<double> w = data.weights.size() == p.size() ? data.weights : std::vector<double>();
    const std::size_t degree = static_cast<std::size_t>(data.degree);
    if (data.closed) {
        for (std::size_t i = 0; i < degree; ++i) {
            p.push_back(data.controlPoints[i]);
            if (!w.empty()) {
                w.push_back(data.weights[i]);
            }
        }
    }
    const std::size_t n = p.size();
    const std::size_t k = degree + 1;
    const std::size_t m = SplinePointsPerControlPoint * n;
    if (data.closed) {
        const std::vector<double> x = splinePeriodicKnots(n, k, data.knots);
        const double step = static_cast<double>(n - k + 1) / static_cast<double>(m - 1);
        return splineEvaluate(p, w, k, x, static_cast<double>(k - 1), step, m);
    }
    const std::vector<double> x = splineOpenKnots(n, k, data.knots);
    const double step = (x.back() - x.front()) / static_cast<double>(m - 1);
    return splineEvaluate(p, w, k, x, x.front(), step, m);
}

void RS_Spline::update()
{
    clear();
    if (isUndone()) {
        return;
    }
    if (data.degree < 1 || data.degree > SplineMaxDegree || data.degree >= data.controlPoints.size()) {
        return;
    }
    resetBorders();
    const std::vector<RS_Vector> points = curvePoints();
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) {
            auto* line = new RS_Line(this, points[i - 1], points[i]);
            line->setLayer(nullptr);
            // No pen of its own: the line resolves to the spline's.
            line->setPen(RS_Pen(RS2::FlagInvalid));
            addEntity(line);
        }
        borderMin = RS_Vector::minimum(borderMin, points[i]);
        borderMax = RS_Vector::maximum(borderMax, points[i]);
    }
}

RS_Vector RS_Spline::getStartpoint() const
{
    const RS_Entity* e = data.closed ? nullptr : first();
    return e != nullptr ? e->getStartpoint() : RS_Vector(false);
}

RS_Vector RS_Spline::getEndpoint() const
{
    const RS_Entity* e = data.closed ? nullptr : last();
    return e != nullptr ? e->getEndpoint() : RS_Vector(false);
}

RS_VectorSolutions RS_Spline::getRefPoints() const { return RS_VectorSolutions(data.controlPoints); }

RS_Vector RS_Spline::getNearestRef(const RS_Vector& coord, double* dist) const
{
    return RS_Entity::getNearestRef(coord, dist);
}

RS_Vector RS_Spline::getNearestSelectedRef(const RS_Vector& coord, double* dist) const
{
    return RS_Entity::getNearestSelectedRef(coord, dist);
}

RS_Vector RS_Spline::getNearestEndpoint(const RS_Vector& coord, double* dist) const
{
    const RS_Vector start = getStartpoint();
    const RS_Vector end = getEndpoint();
    if (data.closed || !start.valid || !end.valid) {
        if (dist != nullptr) {
            *dist = NoDistance;
        }
        return RS_Vector(false);
    }
    const double toStart = coord.squaredTo(start);
    const double toEnd = coord.squaredTo(end);
    const bool useStart = toStart < toEnd;
    if (dist != nullptr) {
        *dist = std::sqrt(useStart ? toStart : toEnd);
    }
    return useStart ? start : end;
}

namespace {
RS_Vector splineNone(double* dist)
{
    if (dist != nullptr) {
        *dist = RS_Entity::NoDistance;
    }
    return RS_Vector(false);
}
} // namespace

RS_Vector RS_Spline::getNearestCenter(const RS_Vector&, double* dist) const { return splineNone(dist); }
RS_Vector RS_Spline::getNearestMiddle(const RS_Vector&, double* dist, int) const { return splineNone(dist); }
RS_Vector RS_Spline::getNearestDist(double, const RS_Vector&, double* dist) const { return splineNone(dist); }

void RS_Spline::revertDirection()
{
    std::reverse(data.controlPoints.begin(), data.controlPoints.end());
    std::reverse(data.weights.begin(), data.weights.end());
}

void RS_Spline::move(const RS_Vector& offset)
{
    RS_EntityContainer::move(offset);
    for (RS_Vector& p : data.controlPoints) {
        p.move(offset);
    }
}

void RS_Spline::rotate(const RS_Vector& center, const double& angle) { rotate(center, RS_Vector(angle)); }

void RS_Spline::rotate(const RS_Vector& center, const RS_Vector& angleVector)
{
    RS_EntityContainer::rotate(center, angleVector);
    for (RS_Vector& p : data.controlPoints) {
        p.rotate(center, angleVector);
    }
}

void RS_Spline::scale(const RS_Vector& center, const RS_Vector& factor)
{
    for (RS_Vector& p : data.controlPoints) {
        p.scale(center, factor);
    }
    update();
}

void RS_Spline::mirror(const RS_Vector& axisPoint1, const RS_Vector& axisPoint2)
{
    for (RS_Vector& p : data.controlPoints) {
        p.mirror(axisPoint1, axisPoint2);
    }
    update();
}

void RS_Spline::moveRef(const RS_Vector& ref, const RS_Vector& offset, const double& tolerance)
{
    for (RS_Vector& p : data.controlPoints) {
        if (ref.distanceTo(p) < tolerance) {
            p.move(offset);
        }
    }
    update();
}

void RS_Spline::draw(RS_Painter* painter, RS_GraphicView* view, double&)
{
    if (painter == nullptr || view == nullptr) {
        return;
    }
    double offset = 0.0;
    bool firstChild = true;
    for (RS_Entity* e : *this) {
        if (e == nullptr) {
            continue;
        }
        if (firstChild) {
            // The painter's pen set for the first line serves the whole chain.
            e->setPen(getPen(true));
            view->drawEntity(painter, e, offset);
            firstChild = false;
        } else {
            view->drawEntityPlain(painter, e, offset);
        }
    }
}
