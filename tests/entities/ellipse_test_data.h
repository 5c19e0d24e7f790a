// Ellipse data from its parts in one call, for the suites that build ellipses.
#pragma once

#include "rs_ellipse.h"

inline RS_EllipseData ellipseData(const RS_Vector& c, const RS_Vector& majorP, double ratio, double a1 = 0.0,
                                  double a2 = 0.0, bool reversed = false)
{
    RS_EllipseData d;
    d.center = c;
    d.majorP = majorP;
    d.ratio = ratio;
    d.angle1 = a1;
    d.angle2 = a2;
    d.reversed = reversed;
    return d;
}
