// Construction line: the infinite line's nearest points, distances, directions and conic.
#include "rs_constructionline.h"

#include <cmath>

#include "lc_quadratic.h"
#include "rs_constants.h"
#include "rs_line.h"
#include "rs_math.h"

namespace {
// Points closer than this define no direction to project on.
constexpr double ConstructionProjectLimit = 1e-6;

// The shared answer for queries the line cannot satisfy: an invalid point, with dist, when given,
// set to NoDistance so that the caller cannot take it for a hit.
RS_Vector constructionNone(double* dist)
{
    if (dist != nullptr) {
        *dist = RS_Entity::NoDistance;
    }
    return RS_Vector(false);
}
} // namespace

RS_ConstructionLine::RS_ConstructionLine(RS_EntityContainer* parentContainer, const RS_ConstructionLineData& d)
    : RS_AtomicEntity(parentContainer), data(d)
{
    calculateBorders();
}

RS_Entity* RS_ConstructionLine::clone() const
{
    auto* copy = new RS_ConstructionLine(*this);
    // The copy constructor duplicates the base part as well, so the copy is given an id of its
    // own.
    copy->initId();
    return copy;
}

// The angle from point1 towards point2, normalised by correctAngle; getDirection2 looks along the
// same line from the other point.
double RS_ConstructionLine::getDirection1() const { return RS_Math::correctAngle(data.point1.angleTo(data.point2)); }

double RS_ConstructionLine::getDirection2() const { return RS_Math::correctAngle(data.point2.angleTo(data.point1)); }

RS_Vector RS_ConstructionLine::getNearestEndpoint(const RS_Vector& coord, double* dist) const
{
    const double d1 = coord.squaredTo(data.point1);
    const double d2 = coord.squaredTo(data.point2);
    // Squared distances are enough to compare, and the root is taken only for dist. On a tie
    // point1 wins.
    const bool second = d2 < d1;
    if (dist != nullptr) {
        *dist = std::sqrt(second ? d2 : d1);
    }
    return second ? data.point2 : data.point1;
}

RS_Vector RS_ConstructionLine::getNearestPointOnEntity(const RS_Vector& coord, bool, double* dist,
                                                       RS_Entity** entity) const
{
    if (entity != nullptr) {
        *entity = const_cast<RS_ConstructionLine*>(this);
    }
    const RS_Vector d = data.point2 - data.point1;
    const double length = d.magnitude();
    // The projection below divides by the squared length, so points this close together give the
    // invalid answer instead. By then entity has already been set.
    if (length < ConstructionProjectLimit) {
        return constructionNone(dist);
    }
    // The factor is the foot's place between point1 (0) and point2 (1). It is not clamped, so the
    // foot may lie beyond either point. With points (0,0) and (10,0) and coord (3,4) it is 30/100
    // = 0.3: foot (3,0), distance 4.
    const RS_Vector foot = data.point1 + d * (d.dotP(coord - data.point1) / (length * length));
    if (dist != nullptr) {
        *dist = foot.distanceTo(coord);
    }
    return foot;
}

RS_Vector RS_ConstructionLine::getNearestCenter(const RS_Vector&, double* dist) const { return constructionNone(dist); }

RS_Vector RS_ConstructionLine::getNearestMiddle(const RS_Vector&, double* dist, int) const
{
    return constructionNone(dist);
}

RS_Vector RS_ConstructionLine::getNearestDist(double, const RS_Vector&, double* dist) const
{
    return constructionNone(dist);
}

double RS_ConstructionLine::getDistanceToPoint(const RS_Vector& coord, RS_Entity** entity, RS2::ResolveLevel,
                                               double) const
{
    if (entity != nullptr) {
        *entity = const_cast<RS_ConstructionLine*>(this);
    }
    // Coincident points give no direction to turn by, so there is no distance to measure.
    if ((data.point2 - data.point1).magnitude() < RS_Const::Tolerance) {
        return NoDistance;
    }
    RS_Vector relative = coord - data.point1;
    // Turning by minus the line's angle lays the line on the x axis, which leaves the distance in
    // y. For points (0,0) and (0,5) and coord (3,1) the turned vector is (1,-3): distance 3.
    relative.rotate(-data.point1.angleTo(data.point2));
    return std::fabs(relative.y);
}

void RS_ConstructionLine::move(const RS_Vector& offset)
{
    data.point1.move(offset);
    data.point2.move(offset);
}

void RS_ConstructionLine::rotate(const RS_Vector& center, const double& angle)
{
    data.point1.rotate(center, angle);
    data.point2.rotate(center, angle);
}

void RS_ConstructionLine::rotate(const RS_Vector& center, const RS_Vector& angleVector)
{
    data.point1.rotate(center, angleVector);
    data.point2.rotate(center, angleVector);
}

void RS_ConstructionLine::scale(const RS_Vector& center, const RS_Vector& factor)
{
    data.point1.scale(center, factor);
    data.point2.scale(center, factor);
}

void RS_ConstructionLine::mirror(const RS_Vector& axisPoint1, const RS_Vector& axisPoint2)
{
    data.point1.mirror(axisPoint1, axisPoint2);
    data.point2.mirror(axisPoint1, axisPoint2);
}

void RS_ConstructionLine::calculateBorders()
{
    // The box spans just the two defining points; the infinite line runs on outside it.
    borderMin = RS_Vector::minimum(data.point1, data.point2);
    borderMax = RS_Vector::maximum(data.point1, data.point2);
}

LC_Quadratic RS_ConstructionLine::getQuadratic() const
{
    // The conic of the infinite line is that of any segment on it.
    return RS_Line(data.point1, data.point2).getQuadratic();
}
