// Ellipse data from its parts in one call, for the suites that build ellipses.
#pragma once

#include <cmath>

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

// Whether p satisfies the ellipse's equation in its own frame.
inline bool liesOnEllipse(const RS_Ellipse& e, const RS_Vector& p, double tol = 1e-9)
{
    RS_Vector v = p - e.getCenter();
    v.rotate(-e.getAngle());
    const double a = e.getMajorRadius();
    const double b = e.getMinorRadius();
    return std::fabs((v.x / a) * (v.x / a) + (v.y / b) * (v.y / b) - 1.0) < tol;
}
