// Involute tooth geometry of a spur gear, in units of the pitch radius.
#pragma once

#include <cstdint>

#include "rs_vector.h"

// All radii are relative to a pitch radius of 1; the involute is turned so that it crosses the pitch circle
// at (1, 0).
class evolute {
public:
    evolute(int N, double addendum, double dedendum, double alpha);

    // The involute of the base circle at roll parameter u.
    RS_Vector evo0(double u) const;
    // The undercut curve traced by the rack tip.
    RS_Vector evo1(double u) const;
    // Zero where the undercut curve at parameter y meets the involute.
    double aux(double y) const;
    // The parameter where the undercut curve meets the involute, by secant steps until they are tol apart.
    double find_common_phi_evo1(double tol) const;

    const std::int32_t N;
    const double addendum;
    const double dedendum;
    const double twoOverN;
    // Pressure angle in radians.
    const double alpha;
    // Base circle radius and its square.
    const double rb;
    const double rb2;
    // Turn of the involute: α − tan α.
    const double beta;
    const double cosBeta;
    const double sinBeta;
    // Root and tip radii.
    const double rf;
    const double ra;
    // Roll parameters where the involute reaches the root (0 when the root lies inside the base circle) and the tip.
    const double uRoot;
    const double uTip;
    const double oneMinusRf;
    // Turn of the undercut curve.
    const double gamma;
    const double cosGamma;
    const double sinGamma;
};
