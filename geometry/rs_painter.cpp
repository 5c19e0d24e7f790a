// Screen-space arc and ellipse flattening shared by every painter.
#include "rs_painter.h"

#include <algorithm>
#include <cmath>

#include "lc_polygon.h"
#include "rs_constants.h"
#include "rs_math.h"

namespace {
// Smallest radius that still gives an arc on screen.
constexpr double PainterMinArcRadius = 1e-6;
// The ellipse step never gets finer than the span divided by this.
constexpr double PainterEllipseMaxSteps = 2048.0;
// Without a known visible area, a deeply zoomed arc would otherwise ask for billions of two-pixel chords.
constexpr double PainterArcMaxSteps = 131072.0;
// The longest arc step, in radians, near the area and away from it.
constexpr double PainterArcMaxStep = 0.5;
// Rounded chord ends move up to a pixel; the area is widened so that they stay clear of it.
constexpr double PainterArcAreaMargin = 2.0;
// Part of the distance to the area that one step away from it may cover.
constexpr double PainterArcFarShare = 0.9;
} // namespace

int RS_Painter::toScreenX(double x) const { return static_cast<int>(RS_Math::round(screenOffset.x + x)); }
int RS_Painter::toScreenY(double y) const { return static_cast<int>(RS_Math::round(screenOffset.y + y)); }

void RS_Painter::createArc(LC_Polygon& out, const RS_Vector& centre, double radius, double angle1, double angle2,
                           bool reversed) const
{
    if (radius < PainterMinArcRadius) {
        return;
    }
    // About two pixels of chord per step.
    const double fineStep = std::min(std::fabs(2.0 / radius), PainterArcMaxStep);
    double a1 = angle1;
    double a2 = angle2;
    if (reversed) {
        if (a1 <= a2 + RS_Const::Tolerance) {
            a1 += RS_Const::TwoPi;
        }
    } else if (a2 <= a1 + RS_Const::Tolerance) {
        a2 += RS_Const::TwoPi;
    }
    const double direction = reversed ? -1.0 : 1.0;
    const double cx = screenOffset.x + centre.x;
    const double cy = screenOffset.y + centre.y;
    auto pointAt = [&](double g) {
        return RS_Vector(static_cast<double>(RS_Math::round(cx + radius * std::cos(g))),
                         static_cast<double>(RS_Math::round(cy - radius * std::sin(g))), 0.0);
    };
    const double span = std::fabs(a2 - a1);
    const bool areaKnown = !visibleArea.isEmpty();
    const QRectF area =
        visibleArea.adjusted(-PainterArcAreaMargin, -PainterArcAreaMargin, PainterArcAreaMargin, PainterArcAreaMargin);
    // A step of s radians from a point strays at most r·s·(1 + s/8) from it (arc length plus sagitta), so
    // a step below the point's distance to the visible area over r keeps the chord out of sight.
    auto stepAt = [&](double g) {
        if (!areaKnown) {
            return std::max(fineStep, span / PainterArcMaxSteps);
        }
        const double x = cx + radius * std::cos(g);
        const double y = cy - radius * std::sin(g);
        const double dx = std::max({area.left() - x, 0.0, x - area.right()});
        const double dy = std::max({area.top() - y, 0.0, y - area.bottom()});
        const double farStep = PainterArcFarShare * std::hypot(dx, dy) / radius;
        return std::max(fineStep, std::min(farStep, PainterArcMaxStep));
    };
    out.clear();
    for (double g = a1; span > std::fabs(g - a1); g += direction * stepAt(g)) {
        out.push_back(pointAt(g));
    }
    const RS_Vector endPoint = pointAt(a2);
    if (!out.empty() && !(out.back() == endPoint)) {
        out.push_back(endPoint);
    }
}

void RS_Painter::createEllipse(LC_Polygon& out, const RS_Vector& centre, double radius1, double radius2, double angle,
                               double angle1, double angle2, bool reversed) const
{
    double span = RS_Math::getAngleDifference(angle1, angle2, reversed);
    double endParam = 0.0;
    if (span <= RS_Const::AngleTolerance) {
        span = RS_Const::TwoPi;
        endParam = angle1 + RS_Const::TwoPi;
    } else {
        endParam = reversed ? angle1 - span : angle1 + span;
    }
    const double minStep = std::fabs(endParam - angle1) / PainterEllipseMaxSteps;
    const RS_Vector turn(-angle);
    auto pointAt = [&](double h) {
        RS_Vector p(std::cos(h) * radius1, -std::sin(h) * radius2, 0.0);
        p.rotate(turn);
        p += centre;
        return RS_Vector(static_cast<double>(RS_Math::round(screenOffset.x + p.x)),
                         static_cast<double>(RS_Math::round(screenOffset.y + p.y)), 0.0);
    };

    out.clear();
    const double ab = radius1 * radius2;
    double h = angle1;
    do {
        out.push_back(pointAt(h));
        const double c = std::cos(h);
        const double s = std::sin(h);
        const double q = std::max(radius2 * radius2 * c * c + radius1 * radius1 * s * s, 1.5e-15);
        // The local curvature sets the step, so that flat parts take long chords and tight ends short ones.
        double step = std::clamp(ab / (q * std::sqrt(q)), minStep, RS_Const::Pi / 4.0);
        if (!(step > 0.0)) {
            step = std::max(minStep, 1e-3);
        }
        h += reversed ? -step : step;
    } while (std::fabs(angle1 - h) < span);
    out.push_back(pointAt(endParam));
}
