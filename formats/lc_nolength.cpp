// The one rule of a shape of no length: whether all its points lie near its first one.
#include "lc_nolength.h"

#include <cmath>

#include "rs_bezier.h"
#include "rs_ellipse.h"
#include "rs_entitycontainer.h"

namespace {

// Whether every point of the shape lies nearer than the rule's reach to from; the first point farther ends the
// walk, so a shape with length costs a look at its first piece. A shape the rule does not measure has length.
bool allNear(const RS_Entity& shape, const RS_Vector& from)
{
    const auto near = [&from](const RS_Vector& p) { return from.distanceTo(p) < LC_NoLength::Reach; };
    switch (shape.rtti()) {
    case RS2::EntityLine:
        return near(shape.getStartpoint()) && near(shape.getEndpoint());
    case RS2::EntityArc:
    case RS2::EntityCircle:
        return from.distanceTo(shape.getCenter()) + std::fabs(shape.getRadius()) < LC_NoLength::Reach;
    case RS2::EntityEllipse:
        return from.distanceTo(shape.getCenter()) + static_cast<const RS_Ellipse&>(shape).getMajorRadius()
            < LC_NoLength::Reach;
    case RS2::EntityBezier: {
        if (!near(shape.getStartpoint()) || !near(shape.getEndpoint())) {
            return false;
        }
        // The curve lies in the hull of its control points.
        for (const RS_Vector& p : static_cast<const RS_Bezier&>(shape).getControlPoints()) {
            if (!near(p)) {
                return false;
            }
        }
        return true;
    }
    case RS2::EntityPolyline:
    case RS2::EntityPolybezier:
        for (const RS_Entity* piece : static_cast<const RS_EntityContainer&>(shape)) {
            if (piece != nullptr && !allNear(*piece, from)) {
                return false;
            }
        }
        return true;
    default:
        return false;
    }
}

} // namespace

bool LC_NoLength::of(const RS_Entity& shape)
{
    const RS2::EntityType type = shape.rtti();
    const bool centred = type == RS2::EntityArc || type == RS2::EntityCircle || type == RS2::EntityEllipse;
    return allNear(shape, centred ? shape.getCenter() : shape.getStartpoint());
}

bool LC_NoLength::ofRadius(double radius) { return std::fabs(radius) < Reach; }
