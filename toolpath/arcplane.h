// Arcs are worked out in the X-Y plane: the rotations that turn an arc's own plane into it and back.
#pragma once

#include <QMatrix4x4>

#include "pointsegment.h"

namespace ArcPlane {

inline QMatrix4x4 into(PointSegment::Planes plane)
{
    QMatrix4x4 m;
    if (plane == PointSegment::ZX) {
        m.rotate(90, 1, 0, 0);
    } else if (plane == PointSegment::YZ) {
        m.rotate(-90, 0, 1, 0);
    }
    return m;
}

inline QMatrix4x4 outOf(PointSegment::Planes plane)
{
    QMatrix4x4 m;
    if (plane == PointSegment::ZX) {
        m.rotate(-90, 1, 0, 0);
    } else if (plane == PointSegment::YZ) {
        m.rotate(90, 0, 1, 0);
    }
    return m;
}

} // namespace ArcPlane
