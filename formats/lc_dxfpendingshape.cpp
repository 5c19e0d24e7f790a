// A DXF polyline or spline as it arrives, and the outline it draws: bulges kept where the plane is the drawing's,
// arcs of a tilted plane and splines flattened into straight pieces.
#include "lc_dxfpendingshape.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "lc_bspline.h"
#include "lc_dxffilevalues.h"
#include "lc_dxfimportnotes.h"
#include "lc_dxfvalues.h"
#include "rs_spline.h"

namespace {

// Curves flattened into straight pieces take no piece of more than half a radian, however small.
constexpr double DxfMaxArcStep = 0.5;
// POLYLINE flags: a 3D polyline's vertices are the world's.
constexpr int Dxf3dPolylineFlag = 8;
constexpr int DxfClosedFlag = 1;

// The parameter step of the straight pieces of a curve center + u cos t + v sin t that reaches at most reach from
// its centre: a step h keeps each piece within reach h^2 / 8 of the curve, the splines' tolerance where the curve's
// sweep allows as many points as a spline may take. stray gets how far the pieces may lie from the curve.
double dxfCurveStep(double reach, double sweep, double& stray)
{
    double step = reach > 0.0 ? std::sqrt(8.0 * RS_Spline::ChordTolerance / reach) : DxfMaxArcStep;
    // The sweep's points, its end included, stay within the bound.
    step = std::max(std::min(step, DxfMaxArcStep), sweep / static_cast<double>(RS_Spline::MaxCurvePoints - 1));
    stray = reach * step * step / 8.0;
    return step;
}

// The points of the arc that a bulge puts between two vertices (in their plane, from the first to the second);
// none for a straight piece. Bulge is the tangent of a quarter of the arc's turn, counter-clockwise when positive.
std::vector<RS_Vector> dxfBulgePoints(const RS_Vector& from, const RS_Vector& to, double bulge, double unitFactor,
                                      double& stray)
{
    const RS_Vector chord = to - from;
    if (bulge == 0.0 || !(chord.magnitude() > 0.0)) {
        return {};
    }
    const RS_Vector center = (from + to) * 0.5 + RS_Vector(-chord.y, chord.x) * ((1.0 - bulge * bulge) / (4.0 * bulge));
    const double radius = from.distanceTo(center);
    const double start = std::atan2(from.y - center.y, from.x - center.x);
    const double sweep = 4.0 * std::atan(bulge);
    return LC_DxfExtrusion::curvePoints(center, RS_Vector(radius, 0.0), RS_Vector(0.0, radius), start, start + sweep,
                                        dxfCurveStep(radius * unitFactor, std::fabs(sweep), stray));
}

} // namespace

void LC_DxfPendingShape::startPolyline(const DL_PolylineData& data, bool isLightweight, const LC_DxfExtrusion& plane,
                                       const DL_Attributes& attributes)
{
    shapeKind = Kind::Polyline;
    lightweight = isLightweight;
    closed = (data.flags & DxfClosedFlag) != 0;
    started = attributes;
    // A 3D polyline's vertices are the world's.
    extrusion = !lightweight && (data.flags & Dxf3dPolylineFlag) != 0 ? LC_DxfExtrusion() : plane;
    elevation = std::isfinite(data.elevation) ? data.elevation : 0.0;
}

void LC_DxfPendingShape::startSpline(const DL_SplineData& data, const RS_Vector& start, const RS_Vector& end,
                                     const DL_Attributes& attributes)
{
    shapeKind = Kind::Spline;
    degree = static_cast<int>(data.degree);
    closed = (data.flags & DxfClosedFlag) != 0;
    startTangent = start;
    endTangent = end;
    started = attributes;
}

void LC_DxfPendingShape::addVertex(const DL_VertexData& data)
{
    if (shapeKind != Kind::Polyline || !std::isfinite(data.x) || !std::isfinite(data.y)) {
        return;
    }
    // Kept in the polyline's own plane until it is whole: a tilted plane turns its arcs into points.
    vertices.emplace_back(RS_Vector(data.x, data.y), std::isfinite(data.bulge) ? data.bulge : 0.0);
}

void LC_DxfPendingShape::addControlPoint(const DL_ControlPointData& data, const LC_DxfFileValues& file)
{
    RS_Vector p;
    if (shapeKind == Kind::Spline && file.point(data.x, data.y, p)) {
        controlPoints.push_back(p);
        weights.push_back(std::isfinite(data.w) && data.w > 0.0 ? data.w : 1.0);
    }
}

void LC_DxfPendingShape::addFitPoint(const DL_FitPointData& data, const LC_DxfFileValues& file)
{
    RS_Vector p;
    if (shapeKind == Kind::Spline && file.point(data.x, data.y, p)) {
        fitPoints.push_back(p);
    }
}

void LC_DxfPendingShape::addKnot(const DL_KnotData& data)
{
    if (shapeKind == Kind::Spline && std::isfinite(data.k)) {
        knots.push_back(data.k);
    }
}

LC_DxfPendingShape::Outline LC_DxfPendingShape::polyline(const LC_DxfFileValues& file) const
{
    const LC_DxfExtrusion& plane = extrusion;
    Outline outline;
    outline.closed = closed;
    const std::size_t count = vertices.size();
    for (std::size_t i = 0; i < count; ++i) {
        const auto& [p, bulge] = vertices[i];
        RS_Vector at;
        if (!file.point(plane, p.x, p.y, elevation, at)) {
            continue;
        }
        const bool lastOpen = i + 1 == count && !closed;
        if (plane.flat() || bulge == 0.0 || lastOpen) {
            // Seen from above a turned-over plane bends every arc the other way.
            outline.vertices.emplace_back(at, plane.mirrored() ? -bulge : bulge);
            continue;
        }
        // An arc of a tilted plane is an elliptic piece seen from above: the points it passes, up to the next
        // vertex, which adds itself.
        const RS_Vector& next = vertices[(i + 1) % count].first;
        double stray = 0.0;
        std::vector<RS_Vector> arc = dxfBulgePoints(p, next, bulge, file.unitFactor(), stray);
        outline.stray = std::max(outline.stray, stray);
        if (!arc.empty()) {
            arc.pop_back();
        }
        if (arc.empty()) {
            outline.vertices.emplace_back(at, 0.0);
        }
        for (const RS_Vector& q : arc) {
            RS_Vector onArc;
            if (file.point(plane, q.x, q.y, elevation, onArc)) {
                outline.vertices.emplace_back(onArc, 0.0);
            }
        }
    }
    return outline;
}

LC_DxfPendingShape::Outline LC_DxfPendingShape::spline() const
{
    Outline outline;
    const std::size_t order = static_cast<std::size_t>(std::max(degree, 0));
    const std::vector<RS_Vector>& given = controlPoints;
    RS_SplineData data(degree, false);
    if (!given.empty() && (degree < 1 || degree > 3)) {
        outline.leftOutAs = LC_DxfImportNotes::KindOddSpline;
        return outline;
    }
    if (given.size() > order) {
        data.controlPoints = given;
        if (weights.size() == given.size()) {
            data.weights = weights;
        }
        if (LC_BSpline::knotsFit(degree, given.size(), knots)) {
            // The curve the file's knots give, closed or periodic as they make it.
            data.knots = knots;
        } else if (closed && LC_BSpline::knotsFit(degree, given.size() + order, knots)) {
            // Knots of a periodic curve whose wrapped control points the file left out.
            data.closed = true;
            data.knots = knots;
        } else if (closed) {
            // No knots that fit: a periodic curve over uniform ones. Stored wrapped control points are wrapped once.
            data.closed = true;
            if (given.size() > 2 * order
                && std::equal(given.begin(), given.begin() + static_cast<long>(order),
                              given.end() - static_cast<long>(order))) {
                data.controlPoints.resize(given.size() - order);
                if (!data.weights.empty()) {
                    data.weights.resize(data.controlPoints.size());
                }
            }
        }
    } else if (fitPoints.size() >= 2) {
        // The curve through the fit points is a cubic, whatever degree the record names.
        const LC_BSpline through = LC_BSpline::throughPoints(fitPoints, startTangent, endTangent, closed);
        data = RS_SplineData(through.degree(), false);
        data.controlPoints = through.controlPoints();
        data.knots = through.knots();
    }
    const RS_Spline curve(nullptr, data);
    std::vector<RS_Vector> points = curve.curvePoints(&outline.stray);
    if (points.size() < 2) {
        outline.leftOutAs = LC_DxfImportNotes::KindEmptySpline;
        return outline;
    }
    // Closed only where the curve comes back to its start: a closing piece elsewhere would cut across the shape.
    outline.closed =
        closed && points.size() > 2 && points.back().distanceTo(points.front()) <= RS_Spline::ChordTolerance;
    if (outline.closed) {
        // The closing piece of the polyline takes the place of the last point, which lies on the first.
        points.pop_back();
    }
    outline.vertices = LC_DxfValues::straightVertices(points);
    return outline;
}

LC_DxfPendingShape::Outline LC_DxfPendingShape::curve(const RS_Vector& center, const RS_Vector& u, const RS_Vector& v,
                                                      double a1, double a2)
{
    // No point of the curve lies farther from its centre than this, however u and v lean.
    const double reach = std::hypot(u.magnitude(), v.magnitude());
    Outline outline;
    const std::vector<RS_Vector> points =
        LC_DxfExtrusion::curvePoints(center, u, v, a1, a2, dxfCurveStep(reach, std::fabs(a2 - a1), outline.stray));
    outline.vertices = LC_DxfValues::straightVertices(points);
    return outline;
}
