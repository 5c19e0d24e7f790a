// Line entity: measures, snapping, transforms and painting of a straight segment.
#include "rs_line.h"

#include <cmath>

#include <QPainterPath>

#include "lc_quadratic.h"
#include "rs_constants.h"
#include "rs_graphicview.h"
#include "rs_matrix.h"
#include "rs_painter.h"

namespace {
// The projection parameter still counts as on the segment a hair beyond either end.
constexpr double LineOnSegmentLow = -1e-10;
// The bounds apply to a fraction of the line's length, so the slack grows with the line: about
// 1e-7 units for a length of 1000.
constexpr double LineOnSegmentHigh = 1.0000000001;
} // namespace

RS_Line::RS_Line(RS_EntityContainer* parentContainer, const RS_LineData& d) : RS_AtomicEntity(parentContainer), data(d)
{
    // The borders are a stored value, so they must be worked out before anyone reads them. The
    // other two constructors delegate here and need no call of their own.
    calculateBorders();
}

RS_Line::RS_Line(RS_EntityContainer* parentContainer, const RS_Vector& start, const RS_Vector& end)
    : RS_Line(parentContainer, RS_LineData(start, end, GeneralLine))
{}

RS_Line::RS_Line(const RS_Vector& start, const RS_Vector& end) : RS_Line(nullptr, RS_LineData(start, end, GeneralLine))
{}

RS_Entity* RS_Line::clone() const
{
    // The copy constructor takes over the whole record along with the borders, so nothing is
    // recalculated; initId then gives the copy its own identity. The caller owns the returned
    // object.
    auto* copy = new RS_Line(*this);
    copy->initId();
    return copy;
}

double RS_Line::getLength() const { return data.startpoint.distanceTo(data.endpoint); }

// The direction is the same at any point of a straight line, so the argument is ignored. The
// vector is not normalised: its length is the line's length, and it is zero when both ends
// coincide.
RS_Vector RS_Line::getTangentDirection(const RS_Vector&) const { return getEndpoint() - getStartpoint(); }

RS_VectorSolutions RS_Line::getRefPoints() const { return RS_VectorSolutions({data.startpoint, data.endpoint}); }

RS_Vector RS_Line::getNearestEndpoint(const RS_Vector& coord, double* dist) const
{
    // Squared distances sort in the same order as real ones, so a root is taken just when the
    // caller asks for the distance.
    const double toStart = coord.squaredTo(data.startpoint);
    const double toEnd = coord.squaredTo(data.endpoint);
    // A tie gives the start point.
    if (toEnd < toStart) {
        if (dist != nullptr) {
            *dist = std::sqrt(toEnd);
        }
        return data.endpoint;
    }
    if (dist != nullptr) {
        *dist = std::sqrt(toStart);
    }
    return data.startpoint;
}

RS_Vector RS_Line::getNearestPointOnEntity(const RS_Vector& coord, bool onEntity, double* dist,
                                           RS_Entity** entity) const
{
    // Set before any return, so the caller gets the entity on the endpoint path too.
    if (entity != nullptr) {
        *entity = const_cast<RS_Line*>(this);
    }
    const RS_Vector d = data.endpoint - data.startpoint;
    const RS_Vector w = coord - data.startpoint;
    const double a = d.squared();
    RS_Vector result;
    // With both ends practically on one spot the division by the squared length would blow up, so
    // the middle point stands for the whole line, whatever onEntity says.
    if (a < RS_Const::SquaredTolerance) {
        result = getMiddlePoint();
    } else {
        // Here t is the position of the foot of the perpendicular, 0 at the start and 1 at the
        // end. For a line (0,0) to (10,0) and coord (4,3), t = 40 / 100 = 0.4, giving (4,0) at
        // distance 3.
        const double t = RS_Vector::dotP(w, d) / a;
        // With coord (12,5) on that line t is 1.2: onEntity gives the end (10,0), otherwise the
        // extended line gives (12,0). The negated test also sends a NaN t to the endpoint branch.
        if (onEntity && !(t > LineOnSegmentLow && t < LineOnSegmentHigh)) {
            return getNearestEndpoint(coord, dist);
        }
        result = data.startpoint + d * t;
    }
    if (dist != nullptr) {
        *dist = result.distanceTo(coord);
    }
    return result;
}

RS_Vector RS_Line::getNearestCenter(const RS_Vector& coord, double* dist) const
{
    const RS_Vector middle = getMiddlePoint();
    if (dist != nullptr) {
        *dist = middle.distanceTo(coord);
    }
    return middle;
}

RS_Vector RS_Line::getMiddlePoint() const { return (getStartpoint() + getEndpoint()) * 0.5; }

// Finds the division point nearest to coord when middlePoints points cut the line into equal
// parts. With 3 points there are 4 parts; a projection at 0.6 of the length gives i = int(2.4 +
// 0.5) = 2, the point halfway along.
RS_Vector RS_Line::getNearestMiddle(const RS_Vector& coord, double* dist, int middlePoints) const
{
    const RS_Vector d = data.endpoint - data.startpoint;
    const double length = d.magnitude();
    if (length <= RS_Const::Tolerance) {
        return getNearestCenter(coord, dist);
    }
    // A negative count divides into no parts: there is no division point, not one at infinity.
    if (middlePoints < 0) {
        return RS_Vector(false);
    }
    // Widened before adding one, because the largest int plus one would overflow.
    const long long parts = static_cast<long long>(middlePoints) + 1;
    // Keeping the projection on the segment holds r between 0 and 1, give or take rounding. The
    // distance stored in dist here is to p, and is overwritten below once the division point is
    // known.
    const RS_Vector p = getNearestPointOnEntity(coord, true, dist, nullptr);
    const double r = (p - data.startpoint).magnitude() / length;
    long long i = static_cast<long long>(r * static_cast<double>(parts) + 0.5);
    // The ends are not division points, so an index rounded to 0 is lifted to 1, and below an
    // index equal to parts drops by one. With one middle point and r = 0.9, i = int(1.8 + 0.5) = 2
    // and comes back to 1.
    if (i == 0 || i == 1) {
        i = 1;
    }
    if (i == parts) {
        i = parts - 1;
    }
    const RS_Vector result = data.startpoint + d * (static_cast<double>(i) / static_cast<double>(parts));
    if (dist != nullptr) {
        *dist = result.distanceTo(coord);
    }
    return result;
}

RS_Vector RS_Line::getNearestDist(double distance, const RS_Vector& coord, double* dist) const
{
    // The step runs along the line from start towards end, and is subtracted when measuring from
    // the end. On (0,0) to (10,0), distance 3 and coord (8,1) give (7,0). Nothing clamps the
    // result, so a distance above the length lands beyond the other end.
    const RS_Vector v = RS_Vector::polar(distance, getAngle1());
    // A tie measures from the end.
    const RS_Vector result = (coord - data.startpoint).squared() < (coord - data.endpoint).squared()
        ? data.startpoint + v
        : data.endpoint - v;
    if (dist != nullptr) {
        *dist = result.distanceTo(coord);
    }
    return result;
}

RS_Vector RS_Line::getNearestDist(double distance, bool startp) const
{
    const RS_Vector v = RS_Vector::polar(distance, getAngle1());
    return startp ? data.startpoint + v : data.endpoint - v;
}

std::vector<RS_Entity*> RS_Line::offsetTwoSides(const double& distance) const
{
    RS_Vector normal = getNormalVector();
    // A degenerate line has the invalid normal, whose coordinates are zero: two copies of itself.
    if (!normal.valid) {
        normal = RS_Vector(0.0, 0.0);
    }
    const RS_Vector o = normal * distance;
    // For a positive distance the first copy lies to the left of start to end: (0,0) to (10,0)
    // with distance 2 gives y = 2, then y = -2. Both are parentless general lines, whatever this
    // line's type, and belong to the caller.
    return {new RS_Line(data.startpoint + o, data.endpoint + o), new RS_Line(data.startpoint - o, data.endpoint - o)};
}

void RS_Line::move(const RS_Vector& offset)
{
    data.startpoint.move(offset);
    data.endpoint.move(offset);
    // A shift keeps the size of the box, so the borders move along instead of being rebuilt.
    moveBorders(offset);
}

void RS_Line::rotate(const RS_Vector& center, const double& angle)
{
    // The angle becomes a direction vector once, so both ends turn by exactly the same sine and
    // cosine.
    const RS_Vector angleVector(angle);
    data.startpoint.rotate(center, angleVector);
    data.endpoint.rotate(center, angleVector);
    calculateBorders();
}

void RS_Line::rotate(const RS_Vector& center, const RS_Vector& angleVector)
{
    data.startpoint.rotate(center, angleVector);
    data.endpoint.rotate(center, angleVector);
    calculateBorders();
}

void RS_Line::rotate(double angle)
{
    const RS_Vector angleVector(angle);
    data.startpoint.rotate(angleVector);
    data.endpoint.rotate(angleVector);
    calculateBorders();
}

void RS_Line::scale(const RS_Vector& center, const RS_Vector& factor)
{
    data.startpoint.scale(center, factor);
    data.endpoint.scale(center, factor);
    // A negative factor can swap which end is lower or further left, so the borders are rebuilt
    // from the points rather than scaled.
    calculateBorders();
}

void RS_Line::scale(const RS_Vector& factor)
{
    data.startpoint.scale(factor);
    data.endpoint.scale(factor);
    calculateBorders();
}

void RS_Line::mirror(const RS_Vector& axisPoint1, const RS_Vector& axisPoint2)
{
    data.startpoint.mirror(axisPoint1, axisPoint2);
    data.endpoint.mirror(axisPoint1, axisPoint2);
    calculateBorders();
}

void RS_Line::stretch(const RS_Vector& firstCorner, const RS_Vector& secondCorner, const RS_Vector& offset)
{
    // The corners may come in any order, but the window test expects the lower one first. Each end
    // is tested by itself: one end inside stretches the line, both inside move it whole.
    const RS_Vector low = RS_Vector::minimum(firstCorner, secondCorner);
    const RS_Vector high = RS_Vector::maximum(firstCorner, secondCorner);
    if (data.startpoint.isInWindowOrdered(low, high)) {
        moveStartpoint(data.startpoint + offset);
    }
    if (data.endpoint.isInWindowOrdered(low, high)) {
        moveEndpoint(data.endpoint + offset);
    }
}

void RS_Line::transform(const RS_Matrix& m)
{
    data.startpoint = m.map(data.startpoint);
    data.endpoint = m.map(data.endpoint);
    calculateBorders();
}

void RS_Line::moveRef(const RS_Vector& ref, const RS_Vector& offset, const double& tolerance)
{
    // The test is strict and per axis, so a tolerance of 0 matches nothing. Both ends move when
    // both lie near ref.
    if (std::fabs(data.startpoint.x - ref.x) < tolerance && std::fabs(data.startpoint.y - ref.y) < tolerance) {
        moveStartpoint(data.startpoint + offset);
    }
    if (std::fabs(data.endpoint.x - ref.x) < tolerance && std::fabs(data.endpoint.y - ref.y) < tolerance) {
        moveEndpoint(data.endpoint + offset);
    }
}

void RS_Line::moveStartpoint(const RS_Vector& pos)
{
    data.startpoint = pos;
    calculateBorders();
}

void RS_Line::moveEndpoint(const RS_Vector& pos)
{
    data.endpoint = pos;
    calculateBorders();
}

void RS_Line::setStartpoint(const RS_Vector& p)
{
    data.startpoint = p;
    calculateBorders();
}

void RS_Line::setEndpoint(const RS_Vector& p)
{
    data.endpoint = p;
    calculateBorders();
}

double RS_Line::getAngle1() const { return data.startpoint.angleTo(data.endpoint); }
double RS_Line::getAngle2() const { return data.endpoint.angleTo(data.startpoint); }

RS_Vector RS_Line::getNormalVector() const
{
    const RS_Vector d = data.endpoint - data.startpoint;
    const double length = d.magnitude();
    // offsetTwoSides relies on this invalid result to recognise a line too short to have a
    // direction.
    if (length < RS_Const::Tolerance) {
        return RS_Vector(false);
    }
    // A quarter turn counter-clockwise, then scaled to length 1: d = (3,4) gives (-4,3) / 5 =
    // (-0.8,0.6).
    return RS_Vector(-d.y, d.x) / length;
}

void RS_Line::calculateBorders()
{
    // Taken per coordinate, so the box is right whichever way the line runs. Any code that changes
    // an end point must come back here.
    borderMin = RS_Vector::minimum(data.startpoint, data.endpoint);
    borderMax = RS_Vector::maximum(data.startpoint, data.endpoint);
}

LC_Quadratic RS_Line::getQuadratic() const
{
    const RS_Vector d = data.endpoint - data.startpoint;
    const double a = -d.y;
    const double b = d.x;
    // The coefficients of x, y and the constant in ax + by + c = 0. For (0,1) to (2,2) they are
    // -1, 2 and -2, and both points satisfy the equation.
    return LC_Quadratic({a, b, -(a * data.endpoint.x + b * data.endpoint.y)});
}

void RS_Line::draw(RS_Painter* painter, RS_GraphicView* view, double& patternOffset)
{
    if (painter == nullptr || view == nullptr) {
        return;
    }
    const RS_Vector a = view->toGui(data.startpoint);
    const RS_Vector b = view->toGui(data.endpoint);
    // The line is painted solid; the running pattern offset still advances by its screen length.
    patternOffset -= (b - a).magnitude();
    switch (data.lineType) {
    case GeneralLine:
        painter->drawLine(a, b);
        break;
    case ControlLine:
        painter->drawControlLine(a, b);
        break;
    default:
        break;
    }
}

void RS_Line::createDrawPath(QPainterPath& path, RS_GraphicView* view, double& /*patternOffset*/)
{
    if (view == nullptr) {
        return;
    }
    const RS_Vector a = view->toGui(data.startpoint);
    const RS_Vector b = view->toGui(data.endpoint);
    // moveTo begins a new subpath, so the segment is not joined to what the path already holds.
    path.moveTo(a.x, a.y);
    path.lineTo(b.x, b.y);
}
