// Involute gear: one flank from root to tip, mirrored to a tooth, repeated round the gear.
#include "lc_gear.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <utility>

#include "evolute.h"
#include "rs_constants.h"
#include "rs_ellipse.h"
#include "rs_entitycontainer.h"
#include "rs_line.h"
#include "rs_math.h"
#include "rs_polyline.h"

namespace {
// The search for the undercut's end stops when its two estimates are this close.
constexpr double kGearUndercutTolerance = 1.7763568394002505e-15;
// More outline vertices than this means teeth or segment counts far beyond any real gear.
constexpr double kGearMaxVertices = 1000000.0;

// The radius comes in pitch radii for the tooth points, which are multiplied by R afterwards, and
// as a length for the line of action.
RS_Vector gearPolar(double radius, double angle)
{
    return RS_Vector(radius * std::cos(angle), radius * std::sin(angle));
}
} // namespace

LC_Gear::LC_Gear(RS_EntityContainer& container, RS_GraphicView& view) : target(container, view) {}

void LC_Gear::addPolyline(const std::vector<RS_Vector>& vertices, bool closed)
{
    auto* polyline =
        new RS_Polyline(&target.getContainer(), RS_PolylineData(RS_Vector(false), RS_Vector(false), closed));
    std::vector<std::pair<RS_Vector, double>> withBulges;
    withBulges.reserve(vertices.size());
    // A bulge of 0 makes each segment straight, so the involutes are drawn as chords between their
    // sampled points.
    for (const RS_Vector& v : vertices) {
        withBulges.emplace_back(v, 0.0);
    }
    polyline->appendVertexs(withBulges);
    target.add(polyline);
}

// The circle is stored as a full-turn ellipse of ratio 1; majorP is an offset from the centre, so
// it does not depend on where the centre lies.
void LC_Gear::addCircle(const RS_Vector& centre, double radius)
{
    RS_EllipseData d;
    d.center = centre;
    d.majorP = RS_Vector(radius, 0.0);
    d.ratio = 1.0;
    d.angle1 = 0.0;
    d.angle2 = RS_Const::TwoPi;
    d.reversed = false;
    target.add(new RS_Ellipse(&target.getContainer(), d));
}

void LC_Gear::addLine(const RS_Vector& p1, const RS_Vector& p2)
{
    target.add(new RS_Line(&target.getContainer(), p1, p2));
}

LC_GeneratorResult LC_Gear::createGear()
{
    target.begin();
    // This check runs first because comparisons with NaN are false: a NaN modulus would slip past
    // the modulus <= 0 test below.
    for (double v : {rotationAngle, teethNumber, modulus, pressureAngle, addendum, dedendum, dedendumSegments,
                     addendumSegments, interferenceSegments}) {
        if (!std::isfinite(v)) {
            return target.refuse(QT_TRANSLATE_NOOP("LC_GeneratorResult", "Every gear parameter must be a number."));
        }
    }
    if (std::trunc(teethNumber) < 1.0) {
        return target.refuse(QT_TRANSLATE_NOOP("LC_GeneratorResult", "The gear needs at least one tooth."));
    }
    if (modulus <= 0.0) {
        return target.refuse(QT_TRANSLATE_NOOP("LC_GeneratorResult", "The modulus must be greater than zero."));
    }
    if (pressureAngle <= 0.0 || pressureAngle >= 90.0) {
        return target.refuse(
            QT_TRANSLATE_NOOP("LC_GeneratorResult", "The pressure angle must lie between 0 and 90 degrees."));
    }
    // The point count is bounded in floating point before anything is cast to int, so huge inputs
    // are refused instead of overflowing. The defaults give 16 + 1 + 16 + 17 = 50 points a flank
    // and 2 · 50 + 2 = 102 a tooth with its tip and gap points, so 20 teeth count 2040.
    const double S = interferenceSegments > 0.0 ? std::trunc(interferenceSegments) : 0.0;
    const double D = dedendumSegments > 0.0 ? std::trunc(dedendumSegments) : 0.0;
    const double A = std::trunc(addendumSegments);
    const double flankBound = S + 1.0 + D + (A >= 0.0 ? A + 1.0 : 0.0);
    if (std::trunc(teethNumber) * (2.0 * flankBound + 2.0) > kGearMaxVertices) {
        return target.refuse(QT_TRANSLATE_NOOP("LC_GeneratorResult",
                                               "Too many teeth or segments: the outline would have too many points."));
    }

    const int N = static_cast<int>(std::trunc(teethNumber));
    const double alpha = RS_Math::deg2rad(pressureAngle);
    const double R = modulus * N / 2.0;
    const evolute ev(N, addendum, dedendum, alpha);
    // Written as a negation so that a NaN radius is refused too.
    if (!(ev.rf > 0.0)) {
        return target.refuse(QT_TRANSLATE_NOOP(
            "LC_GeneratorResult", "The root circle has no radius left: use more teeth or a smaller dedendum."));
    }
    if (!(ev.ra > ev.rf)) {
        return target.refuse(
            QT_TRANSLATE_NOOP("LC_GeneratorResult", "The tip circle must lie outside the root circle."));
    }
    const double rotation = RS_Math::deg2rad(rotationAngle);
    const double tanAlpha = std::tan(alpha);

    // The tooth points P, scaled to the pitch radius; the outline takes them turned by the rotation.
    std::vector<RS_Vector> P;
    std::vector<RS_Vector> V;
    // P stays unturned because the mirroring and the repetition below work from it; rotate()
    // changes its vector in place, hence the copy.
    auto append = [&](const RS_Vector& p) {
        P.push_back(p);
        V.push_back(RS_Vector(p).rotate(rotation));
    };

    // Flank: undercut or root point, then the involute below and above the pitch circle.
    double u0 = 0.0;
    if (ev.rb2 > ev.rf && calculateInterference) {
        const double phi = ev.find_common_phi_evo1(kGearUndercutTolerance);
        // An involute point at parameter u lies at √(1 + u²) base radii, so radius rho gives u0 =
        // √(rho² − 1): rho = 1.25 gives 0.75. The max() keeps a rho just under 1 from putting a
        // negative number under the root.
        const double rho = std::sqrt(ev.rf * ev.rf + phi * phi) / ev.rb;
        u0 = std::sqrt(std::max(0.0, rho * rho - 1.0));
        const int steps = static_cast<int>(S);
        for (int i = 0; i < steps; ++i) {
            append(ev.evo1(i * phi / steps) * R);
        }
    } else if (ev.rb > ev.rf) {
        append(gearPolar(ev.rf, ev.beta) * R);
    }
    double u = std::max(u0, ev.uRoot);
    // The involute crosses the pitch circle at u = tan(alpha). That point is left out here, since
    // the stepped part up to the tip begins with it.
    if (u < tanAlpha && D > 0.0) {
        const int steps = static_cast<int>(D);
        for (int j = 0; j < steps; ++j) {
            append(ev.evo0(u + j * (tanAlpha - u) / steps) * R);
        }
        u = tanAlpha;
    }
    if (u < ev.uTip && A >= 0.0) {
        const int steps = static_cast<int>(A);
        if (steps == 0) {
            // No steps: straight to the tip.
            append(ev.evo0(ev.uTip) * R);
        } else {
            // Both ends are included, so 16 steps give 17 points.
            for (int j = 0; j <= steps; ++j) {
                append(ev.evo0(u + j * (ev.uTip - u) / steps) * R);
            }
        }
    }

    if (drawSymmetricFace) {
        const double half = RS_Const::Pi / (2.0 * N);
        // The count is taken before the tip point is added: that point lies on the mirror line and
        // would otherwise appear twice. Counting down makes the mirrored flank run from tip to
        // root and so continue the outline.
        const std::size_t flank = P.size();
        append(gearPolar(ev.ra, half) * R);
        // Mirrored across the tooth's centre line at angle π/2N.
        const double c2 = std::cos(2.0 * half);
        const double s2 = std::sin(2.0 * half);
        for (std::size_t i = flank; i-- > 0;) {
            const RS_Vector& p = P[i];
            append(RS_Vector(p.x * c2 + p.y * s2, p.x * s2 - p.y * c2));
        }
        if (drawAllTeeth) {
            // With 20 teeth half is 4.5°: this tooth is centred at 4.5° and the next at 22.5°, so
            // the root point at 13.5° sits midway in the gap.
            append(gearPolar(ev.rf, 3.0 * half) * R);
            const std::size_t tooth = P.size();
            V.reserve(tooth * static_cast<std::size_t>(N));
            // V already holds the first tooth, so the copies start at 1; they are made from the
            // unturned P and must add the rotation themselves.
            for (int i = 1; i < N; ++i) {
                const double turn = i * 2.0 * RS_Const::Pi / N + rotation;
                for (std::size_t j = 0; j < tooth; ++j) {
                    V.push_back(RS_Vector(P[j]).rotate(turn));
                }
            }
        }
    }
    addPolyline(V, drawAllTeeth && drawSymmetricFace);

    const RS_Vector origin(0.0, 0.0);
    if (drawPitchCircle) {
        addCircle(origin, R);
    }
    if (drawAddendumCircle) {
        addCircle(origin, R * ev.ra);
    }
    if (drawRootCircle) {
        addCircle(origin, R * ev.rf);
    }
    if (drawBaseCircle) {
        addCircle(origin, R * ev.rb);
    }
    if (drawPressureLine || drawPressureLimits) {
        const RS_Vector base = gearPolar(R * ev.rb, rotation + alpha);
        const RS_Vector pitch = gearPolar(R, rotation);
        if (drawPressureLimits) {
            addLine(origin, base);
        }
        if (drawPressureLine) {
            addLine(base, pitch);
        }
    }
    return target.created();
}
