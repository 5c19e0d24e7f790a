// Involute and undercut curves of a gear tooth, and where they meet.
#include "evolute.h"

#include <cmath>

namespace {
// Secant steps before the search for the undercut's end gives up with its best estimate.
constexpr int kEvoluteMaxSecantSteps = 200;

// Turns (x, y) about the origin by the angle whose cosine is c and sine is s, so that both curves
// reuse the pairs computed once in the constructor.
RS_Vector evoluteTurned(double x, double y, double c, double s) { return RS_Vector(x * c - y * s, x * s + y * c); }
} // namespace

// Members initialise in the header's order, and later ones read earlier ones, so that order must
// hold. With 20 teeth and a dedendum of 1.25, twoOverN is 0.1 and rf is 0.875.
evolute::evolute(int teeth, double addendumCoefficient, double dedendumCoefficient, double pressureAngle)
    : N(teeth),
      addendum(addendumCoefficient),
      dedendum(dedendumCoefficient),
      twoOverN(2.0 / teeth),
      alpha(pressureAngle),
      rb(std::cos(pressureAngle)),
      rb2(rb * rb),
      beta(pressureAngle - std::tan(pressureAngle)),
      cosBeta(std::cos(beta)),
      sinBeta(std::sin(beta)),
      rf(1.0 - twoOverN * dedendumCoefficient),
      ra(1.0 + twoOverN * addendumCoefficient),
      uRoot(rb < rf ? std::sqrt((rf / rb) * (rf / rb) - 1.0) : 0.0),
      uTip(std::sqrt((ra / rb) * (ra / rb) - 1.0)),
      oneMinusRf(1.0 - rf),
      gamma(-oneMinusRf * std::tan(pressureAngle)),
      cosGamma(std::cos(gamma)),
      sinGamma(std::sin(gamma))
{}

// The point lies at radius rb * sqrt(1 + u * u), so u = tan(alpha) gives radius 1.
RS_Vector evolute::evo0(double u) const
{
    const double c = std::cos(u);
    const double s = std::sin(u);
    return evoluteTurned((c + u * s) * rb, (s - u * c) * rb, cosBeta, sinBeta);
}

// This is the point (rf, -u) turned by u + gamma, hence at radius sqrt(rf * rf + u * u).
RS_Vector evolute::evo1(double u) const
{
    const double c = std::cos(u);
    const double s = std::sin(u);
    return evoluteTurned(rf * c + u * s, rf * s - u * c, cosGamma, sinGamma);
}

// Compares polar angles at equal radius rho: the undercut point's angle minus the involute's.
double evolute::aux(double y) const
{
    const double rho = std::sqrt(rf * rf + y * y);
    double value = y - std::atan2(y, rf) + gamma;
    // The involute has no point inside the base circle; there its starting angle, beta, stands in.
    if (rho > rb) {
        const double q = std::sqrt((rho / rb) * (rho / rb) - 1.0);
        value += std::atan(q) - q;
    }
    return value - beta;
}

double evolute::find_common_phi_evo1(double tol) const
{
    // The undercut curve is at the base circle for y0 and at the pitch circle for y1. This needs
    // rf <= rb, as the root is NaN otherwise.
    double y0 = -std::sqrt(rb2 - rf * rf);
    double y1 = -std::sqrt(1.0 - rf * rf);
    double f0 = aux(y0);
    if (f0 <= 0.0) {
        return y0;
    }
    double f1 = aux(y1);
    double y3 = y0;
    // Bounded: a flat or undefined stretch of aux must not hang the preview.
    for (int step = 0; step < kEvoluteMaxSecantSteps; ++step) {
        const double next = (y0 * f1 - y1 * f0) / (f1 - f0);
        if (!std::isfinite(next)) {
            break;
        }
        y3 = next;
        const double f3 = aux(y3);
        // The new estimate replaces whichever end lies farther from it; signs are not compared, so
        // the two need not bracket the zero.
        if (std::fabs(y3 - y0) < std::fabs(y3 - y1)) {
            y1 = y3;
            f1 = f3;
        } else {
            y0 = y3;
            f0 = f3;
        }
        if (std::fabs(y0 - y1) < tol) {
            break;
        }
    }
    return y3;
}
