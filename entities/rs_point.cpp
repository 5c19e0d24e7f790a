// Point entity: a position that snaps to itself and paints as one of the painter's point markers.
#include "rs_point.h"

#include <cmath>

#include "rs_circle.h"
#include "rs_graphicview.h"
#include "rs_painter.h"

namespace {
// A point this close to a circle lies on it.
constexpr double PointOnCircleTolerance = 5e-9;

// Shared answer of the endpoint, center, middle and on-entity queries: whatever coord is, the
// result is pos, and only the distance depends on it. For pos (3, 4) and coord (0, 0), *dist
// becomes 5. A null dist skips the calculation.
RS_Vector pointReport(const RS_Vector& pos, const RS_Vector& coord, double* dist)
{
    if (dist != nullptr) {
        *dist = pos.distanceTo(coord);
    }
    return pos;
}
} // namespace

RS_Point::RS_Point(RS_EntityContainer* parentContainer, const RS_PointData& d)
    : RS_AtomicEntity(parentContainer), data(d)
{
    // The borders come from data.pos, so they can only be set once data has been initialized.
    calculateBorders();
}

RS_Entity* RS_Point::clone() const
{
    auto* copy = new RS_Point(*this);
    copy->initId();
    return copy;
}

RS_Vector RS_Point::getNearestEndpoint(const RS_Vector& coord, double* dist) const
{
    return pointReport(data.pos, coord, dist);
}

// The onEntity flag is ignored because a point has no extension beyond itself. The method is const
// while the out-parameter takes a mutable pointer, hence the cast.
RS_Vector RS_Point::getNearestPointOnEntity(const RS_Vector& coord, bool, double* dist, RS_Entity** entity) const
{
    if (entity != nullptr) {
        *entity = const_cast<RS_Point*>(this);
    }
    return pointReport(data.pos, coord, dist);
}

RS_Vector RS_Point::getNearestCenter(const RS_Vector& coord, double* dist) const
{
    return pointReport(data.pos, coord, dist);
}

RS_Vector RS_Point::getNearestMiddle(const RS_Vector& coord, double* dist, int) const
{
    return pointReport(data.pos, coord, dist);
}

// Unlike the other nearest queries, this one yields an invalid vector and sets dist to NoDistance,
// so a search for the closest candidate has to reject it.
RS_Vector RS_Point::getNearestDist(double, const RS_Vector&, double* dist) const
{
    if (dist != nullptr) {
        *dist = NoDistance;
    }
    return RS_Vector(false);
}

double RS_Point::getDistanceToPoint(const RS_Vector& coord, RS_Entity** entity, RS2::ResolveLevel, double) const
{
    if (entity != nullptr) {
        *entity = const_cast<RS_Point*>(this);
    }
    return data.pos.distanceTo(coord);
}

bool RS_Point::isTangent(const RS_CircleData& circle) const
{
    // With center (0, 0), radius -5 and position (3, 4), both terms are 5 and the difference is 0,
    // so the result is true. The comparison is strict.
    return std::fabs(data.pos.distanceTo(circle.center) - std::fabs(circle.radius)) < PointOnCircleTolerance;
}

void RS_Point::move(const RS_Vector& offset)
{
    // The position changes first and the borders are copied from it afterwards; in the reverse
    // order they would describe the old place. The other transforms keep the same order.
    data.pos.move(offset);
    calculateBorders();
}

void RS_Point::rotate(const RS_Vector& center, const double& angle)
{
    data.pos.rotate(center, angle);
    calculateBorders();
}

void RS_Point::rotate(const RS_Vector& center, const RS_Vector& angleVector)
{
    data.pos.rotate(center, angleVector);
    calculateBorders();
}

void RS_Point::scale(const RS_Vector& center, const RS_Vector& factor)
{
    data.pos.scale(center, factor);
    calculateBorders();
}

void RS_Point::mirror(const RS_Vector& axisPoint1, const RS_Vector& axisPoint2)
{
    data.pos.mirror(axisPoint1, axisPoint2);
    calculateBorders();
}

// Start and end are the same position here, so moving the start moves the whole point.
void RS_Point::moveStartpoint(const RS_Vector& pos)
{
    data.pos = pos;
    calculateBorders();
}

void RS_Point::draw(RS_Painter* painter, RS_GraphicView* view, double&)
{
    if (painter == nullptr || view == nullptr) {
        return;
    }
    const RS_Vector gui = view->toGui(data.pos);
    switch (data.pointType) {
    case GeneralPoint:
        painter->drawGeneralPoint(gui);
        break;
    case ControlPoint:
        painter->drawControlPoint(gui);
        break;
    case LatestPoint:
        painter->drawLatestPoint(gui);
        break;
    // The enum has a fixed integer type, so a cast number such as 7 can arrive here.
    default:
        break;
    }
}

void RS_Point::calculateBorders()
{
    // Both corners equal the position, which gives a box of zero width and height.
    borderMin = data.pos;
    borderMax = data.pos;
}
