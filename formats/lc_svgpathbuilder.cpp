// The path entities one SVG element draws, one per sub-path.
#include "lc_svgpathbuilder.h"

#include <algorithm>
#include <cmath>

#include <QPointF>

#include "rs_color.h"
#include "rs_entitycontainer.h"
#include "rs_math.h"
#include "rs_pen.h"

namespace {

constexpr const char* SvgShapeLayer = "0";

bool svgWithinReach(double v) { return std::fabs(v) <= LC_SvgPathBuilder::MaxExtent; }

// The ellipse of an arc (radii and rotation in degrees) as the placement maps it: the semi-axes are the square
// roots of the eigenvalues of B·Bᵀ, B being the placement's linear part times the ellipse's axes.
void svgPlacedEllipse(const QTransform& placement, double rx, double ry, double rotationDegrees, double& outRx,
                      double& outRy, double& outDegrees)
{
    const double phi = RS_Math::deg2rad(rotationDegrees);
    const double c = std::cos(phi);
    const double s = std::sin(phi);
    // Columns of the ellipse's axes: (rx·cos, rx·sin) and (−ry·sin, ry·cos), then mapped.
    const double b11 = placement.m11() * rx * c + placement.m21() * rx * s;
    const double b21 = placement.m12() * rx * c + placement.m22() * rx * s;
    const double b12 = -placement.m11() * ry * s + placement.m21() * ry * c;
    const double b22 = -placement.m12() * ry * s + placement.m22() * ry * c;
    const double p = b11 * b11 + b12 * b12;
    const double q = b11 * b21 + b12 * b22;
    const double r = b21 * b21 + b22 * b22;
    const double mean = 0.5 * (p + r);
    const double spread = std::hypot(0.5 * (p - r), q);
    outRx = std::sqrt(mean + spread);
    outRy = std::sqrt(std::max(mean - spread, 0.0));
    outDegrees = RS_Math::rad2deg(0.5 * std::atan2(2.0 * q, p - r));
}

} // namespace

std::unique_ptr<RS_Polybezier> LC_SvgPathBuilder::newPath(RS_EntityContainer& target)
{
    auto shape = std::make_unique<RS_Polybezier>(&target);
    shape->setLayer(SvgShapeLayer);
    RS_Pen pen;
    pen.setColor(RS_Color(0, 0, 0, 255));
    pen.setLineType(RS2::SolidLine);
    shape->setPen(pen);
    return shape;
}

bool LC_SvgPathBuilder::moveTo(const QTransform& placement, double x, double y)
{
    const std::optional<RS_Vector> p = place(placement, x, y);
    if (p) {
        startSubPath(*p);
    }
    return p.has_value();
}

bool LC_SvgPathBuilder::lineTo(const QTransform& placement, double x, double y)
{
    const std::optional<RS_Vector> p = place(placement, x, y);
    if (p) {
        continuedShape().lineTo(*p);
    }
    return p.has_value();
}

bool LC_SvgPathBuilder::cubicTo(const QTransform& placement, double x1, double y1, double x2, double y2, double x,
                                double y)
{
    const std::optional<RS_Vector> p1 = place(placement, x1, y1);
    const std::optional<RS_Vector> p2 = place(placement, x2, y2);
    const std::optional<RS_Vector> p = place(placement, x, y);
    if (!p1 || !p2 || !p) {
        return false;
    }
    continuedShape().cubicTo(*p1, *p2, *p);
    return true;
}

bool LC_SvgPathBuilder::quadTo(const QTransform& placement, double x1, double y1, double x, double y)
{
    const std::optional<RS_Vector> p1 = place(placement, x1, y1);
    const std::optional<RS_Vector> p = place(placement, x, y);
    if (!p1 || !p) {
        return false;
    }
    continuedShape().quadTo(*p1, *p);
    return true;
}

bool LC_SvgPathBuilder::arcTo(const QTransform& placement, double rx, double ry, double xAxisRotation, bool largeArc,
                              bool sweep, double x, double y)
{
    const std::optional<RS_Vector> end = place(placement, x, y);
    if (!end) {
        return false;
    }
    RS_Polybezier& path = continuedShape();
    if (rx == 0.0 || ry == 0.0) {
        path.lineTo(*end); // a zero radius draws a straight line
        return true;
    }
    double placedRx = 0.0;
    double placedRy = 0.0;
    double placedAngle = 0.0;
    svgPlacedEllipse(placement, std::fabs(rx), std::fabs(ry), xAxisRotation, placedRx, placedRy, placedAngle);
    if (!svgWithinReach(placedRx) || !svgWithinReach(placedRy)) {
        return false;
    }
    // A mirroring placement (the y flip among them) turns the arc the other way round.
    const bool mirrored = placement.determinant() < 0.0;
    path.arcTo(placedRx, placedRy, placedAngle, largeArc ? 1 : 0, sweep != mirrored ? 1 : 0, *end);
    return true;
}

void LC_SvgPathBuilder::close()
{
    shape().closePath();
    afterClose = true;
}

void LC_SvgPathBuilder::end()
{
    if (current && current->count() > 0) {
        finished.push_back(std::move(current));
    }
    current.reset();
    afterClose = false;
}

std::vector<std::unique_ptr<RS_Polybezier>> LC_SvgPathBuilder::take()
{
    end();
    std::vector<std::unique_ptr<RS_Polybezier>> made = std::move(finished);
    finished.clear();
    return made;
}

std::optional<RS_Vector> LC_SvgPathBuilder::place(const QTransform& placement, double x, double y) const
{
    const QPointF p = placement.map(QPointF(x, y));
    if (!svgWithinReach(p.x()) || !svgWithinReach(p.y())) {
        return std::nullopt;
    }
    return RS_Vector(p.x(), p.y());
}

RS_Polybezier& LC_SvgPathBuilder::shape()
{
    if (!current) {
        current = newPath(target);
    }
    return *current;
}

// A drawing command right after a close starts a new sub-path at the closed one's start.
RS_Polybezier& LC_SvgPathBuilder::continuedShape()
{
    if (afterClose) {
        startSubPath(shape().getCurrentPoint());
    }
    return shape();
}

// A move puts the finished sub-path aside and a fresh path takes the next one: the path's own move would copy
// every piece, and those copies are most of an import.
void LC_SvgPathBuilder::startSubPath(const RS_Vector& start)
{
    if (current && current->count() > 0) {
        finished.push_back(std::move(current));
    }
    shape().moveTo(start);
    afterClose = false;
}
