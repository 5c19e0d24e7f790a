// Checks on arcs shared by the entity tests.
#pragma once

#include <cmath>

#include "rs_arc.h"
#include "rs_math.h"

namespace arcfixture {

// The arc passes through p when p is at the radius and inside its angular range.
inline bool passesThrough(const RS_Arc& arc, const RS_Vector& p)
{
    return std::fabs(arc.getCenter().distanceTo(p) - arc.getRadius()) < 1e-9
        && RS_Math::isAngleBetween(arc.getArcAngle(p), arc.getAngle1(), arc.getAngle2(), arc.isReversed());
}

} // namespace arcfixture
