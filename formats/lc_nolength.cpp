// The one rule of a shape of no length: how far its points reach from its first one.
#include "lc_nolength.h"

#include <algorithm>
#include <cmath>

#include "rs_arc.h"
#include "rs_bezier.h"
#include "rs_circle.h"
#include "rs_ellipse.h"
#include "rs_entitycontainer.h"
#include "rs_line.h"

namespace {

// How far the shape reaches from the point from, at most; infinite for a shape the rule does not measure.
double reachFrom(const RS_Entity& shape, const RS_Vector& from)
{
    switch (shape.rtti()) {
    case RS2::EntityLine:
        return std::max(from.distanceTo(shape.getStartpoint()), from.distanceTo(shape.getEndpoint()));
    case RS2::EntityArc:
    case RS2::EntityCircle:
        return from.distanceTo(shape.getCenter()) + std::fabs(shape.getRadius());
    case RS2::EntityEllipse:
        return from.distanceTo(shape.getCenter()) + static_cast<const RS_Ellipse&>(shape).getMajorRadius();
    case RS2::EntityBezier: {
        // The curve lies in the hull of its control points.
        double reach = 0.0;
        for (const RS_Vector& p : static_cast<const RS_Bezier&>(shape).getControlPoints()) {
            reach = std::max(reach, from.distanceTo(p));
        }
        return reach;
    }
    case RS2::EntityPolyline:
    case RS2::EntityPolybezier: {
        double reach = 0.0;
        for (const RS_Entity* piece : static_cast<const RS_EntityContainer&>(shape)) {
            if (piece != nullptr) {
                reach = std::max(reach, reachFrom(*piece, from));
            }
        }
        return reach;
    }
    default:
        return HUGE_VAL;
    }
}

} // namespace

bool LC_NoLength::of(const RS_Entity& shape)
{
    const RS2::EntityType type = shape.rtti();
    const bool centred = type == RS2::EntityArc || type == RS2::EntityCircle || type == RS2::EntityEllipse;
    const RS_Vector from = centred ? shape.getCenter() : shape.getStartpoint();
    // A reach that is not a number is no length either: nothing of it can be cut.
    return !(reachFrom(shape, from) >= Reach);
}

bool LC_NoLength::ofRadius(double radius) { return !(std::fabs(radius) >= Reach); }
