// Spline entity: its curve as line children within a chord tolerance, and control-point edits.
#include "rs_spline.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "rs_graphicview.h"
#include "rs_line.h"

namespace {
// Upper limit shared by setDegree() and curve(), so that a degree accepted by the one is evaluated
// by the other.
constexpr std::uint64_t SplineMaxDegree = 3;
} // namespace

RS_Spline::RS_Spline(RS_EntityContainer* parentContainer, const RS_SplineData& d)
    : RS_EntityContainer(parentContainer, true), data(d)
{}

RS_Entity* RS_Spline::clone() const
{
    // The copy constructor is private, so other code copies a spline through here. The copied id
    // is replaced by initId().
    auto* copy = new RS_Spline(*this);
    copy->initId();
    return copy;
}

void RS_Spline::setDegree(int degree)
{
    // Tested while still signed: cast first, -1 would become a huge degree. The line children keep
    // the old degree until the next update().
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
        // The sizes must be compared before the point goes, since a full weight list would no
        // longer match afterwards. The knots are left alone; curve() makes its own when they no
        // longer fit.
        if (data.weights.size() == data.controlPoints.size()) {
            data.weights.pop_back();
        }
        data.controlPoints.pop_back();
    }
}

LC_BSpline RS_Spline::curve() const
{
    const std::size_t degree = static_cast<std::size_t>(data.degree);
    // A curve of degree p needs at least p + 1 control points, so a cubic starts at four. This
    // check also keeps the index in the wrapping loop below within the control points.
    if (data.degree < 1 || data.degree > SplineMaxDegree || degree >= data.controlPoints.size()) {
        return LC_BSpline();
    }
    std::vector<RS_Vector> points = data.controlPoints;
    // A list of the wrong length, as after addControlPoint() on a weighted spline, is ignored as a
    // whole, and every weight counts as 1.
    std::vector<double> weights = data.weights.size() == points.size() ? data.weights : std::vector<double>();
    if (data.closed) {
        // Repeating the first points makes the end of the curve run into its start. Five points of
        // degree 3 become eight, with the knots 0 to 11; the curve spans knots 3 to 8, one span
        // for each original point.
        for (std::size_t i = 0; i < degree; ++i) {
            points.push_back(data.controlPoints[i]);
            if (!weights.empty()) {
                weights.push_back(data.weights[i]);
            }
        }
    }
    const int p = static_cast<int>(degree);
    std::vector<double> knots;
    // Checked against the extended points, so a closed spline's own knots must already count the
    // repeated ones: 12 for the five-point example, not 9.
    if (LC_BSpline::knotsFit(p, points.size(), data.knots)) {
        knots = data.knots;
    } else if (data.closed) {
        // Uniform knots 0, 1, 2, ...: the curve runs once round from the first control point's span.
        for (std::size_t i = 0; i < points.size() + degree + 1; ++i) {
            knots.push_back(static_cast<double>(i));
        }
    } else {
        // Clamped knots make an open curve begin at the first control point and end at the last.
        knots = LC_BSpline::clampedUniformKnots(p, points.size());
    }
    return LC_BSpline(p, std::move(points), std::move(knots), std::move(weights));
}

std::vector<RS_Vector> RS_Spline::curvePoints(double* reached) const
{
    return curve().flattened(ChordTolerance, MaxCurvePoints, reached);
}

void RS_Spline::update()
{
    // The old lines go before any early return, so an undone or invalid spline is left without
    // children rather than with outdated ones.
    clear();
    if (isUndone()) {
        return;
    }
    const std::vector<RS_Vector> points = curvePoints();
    if (points.empty()) {
        return;
    }
    resetBorders();
    // Each point after the first closes a line from its predecessor, so n points give n - 1 lines.
    // The borders are gathered from the same points in one pass.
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
    // Read from the first line rather than the first control point, because an open curve with its
    // own knots need not begin there. The result is therefore as old as the last update().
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
    // Named explicitly to go past the container and its line children; the reference points of a
    // spline are its control points.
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
    // Squared distances suffice for the choice, so one root is taken, and only when dist is
    // wanted. A tie goes to the end point.
    const bool useStart = toStart < toEnd;
    if (dist != nullptr) {
        *dist = std::sqrt(useStart ? toStart : toEnd);
    }
    return useStart ? start : end;
}

namespace {
// Shared answer of the three searches below, for which a spline has no point to offer.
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
    // Knots mirrored within their range keep each span's length beside the same control points.
    if (!data.knots.empty()) {
        // Each knot k becomes first + last - k, and the reversal keeps the list ascending. The
        // knots 0, 0, 0, 1, 3, 3, 3 turn into 0, 0, 0, 2, 3, 3, 3, so the spans 1 and 2 change
        // places as the control points do.
        const double ends = data.knots.front() + data.knots.back();
        std::reverse(data.knots.begin(), data.knots.end());
        for (double& k : data.knots) {
            k = ends - k;
        }
    }
}

void RS_Spline::move(const RS_Vector& offset)
{
    // Moving and rotating change no lengths, so the lines stay within ChordTolerance and are
    // carried along instead of being rebuilt. The control points must follow, or the next update()
    // would put the curve back.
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
    // The tolerance is an absolute length: lines scaled by 100 could stray 1 unit instead of 0.01.
    // The curve is therefore divided anew from the scaled control points.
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
        // Every control point nearer than the tolerance moves, so coinciding points stay together.
        // A tolerance of 0 moves none.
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
    // One offset is handed on from line to line, so that a dash pattern can continue across the
    // joints; it starts at 0 for each spline, whatever the caller passes.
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
