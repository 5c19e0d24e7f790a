// The plane a DXF entity is drawn in (its extrusion direction) and how its own coordinates land in the drawing.
#include "lc_dxfextrusion.h"

#include <cmath>

#include "rs_constants.h"
#include "rs_ellipse.h"

namespace {

// The arbitrary-axis rule: a normal this close to the world Z takes its x axis from the world Y, any other
// from the world Z.
constexpr double DxfArbitraryAxisLimit = 1.0 / 64.0;
// A normal within this of the world Z (either way) is the drawing's plane: a tilt this small moves a point a
// thousand millimetres out by less than a nanometre.
constexpr double DxfFlatTolerance = 1e-6;
// Half-diameters closer than this to parallel (relative to their lengths) are an ellipse seen edge-on.
constexpr double DxfEdgeOnTolerance = 1e-9;

void dxfCross(const double a[3], const double b[3], double out[3])
{
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

bool dxfNormalise(double v[3])
{
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (!std::isfinite(length) || length <= 0.0) {
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        v[i] /= length;
    }
    return true;
}

} // namespace

LC_DxfExtrusion::LC_DxfExtrusion() : n{0.0, 0.0, 1.0}, axisX(1.0, 0.0), axisY(0.0, 1.0), heightShift(0.0, 0.0) {}

LC_DxfExtrusion::LC_DxfExtrusion(double nx, double ny, double nz) : LC_DxfExtrusion()
{
    double normal[3] = {nx, ny, nz};
    if (!dxfNormalise(normal)) {
        return;
    }
    if (std::fabs(normal[0]) < DxfFlatTolerance && std::fabs(normal[1]) < DxfFlatTolerance) {
        // Seen from above, the plane's y is the world's y and its x runs along or against the world's x.
        n[2] = normal[2] < 0.0 ? -1.0 : 1.0;
        axisX = RS_Vector(n[2], 0.0);
        return;
    }
    isFlat = false;
    for (int i = 0; i < 3; ++i) {
        n[i] = normal[i];
    }
    static const double worldY[3] = {0.0, 1.0, 0.0};
    static const double worldZ[3] = {0.0, 0.0, 1.0};
    double ax[3];
    const bool nearZ = std::fabs(n[0]) < DxfArbitraryAxisLimit && std::fabs(n[1]) < DxfArbitraryAxisLimit;
    dxfCross(nearZ ? worldY : worldZ, n, ax);
    dxfNormalise(ax);
    double ay[3];
    dxfCross(n, ax, ay);
    dxfNormalise(ay);
    axisX = RS_Vector(ax[0], ax[1]);
    axisY = RS_Vector(ay[0], ay[1]);
    heightShift = RS_Vector(n[0], n[1]);
}

RS_Vector LC_DxfExtrusion::toDrawing(double x, double y, double z) const
{
    return axisX * x + axisY * y + heightShift * z;
}

RS_Vector LC_DxfExtrusion::directionToDrawing(double x, double y) const { return axisX * x + axisY * y; }

bool LC_DxfExtrusion::conjugateEllipse(const RS_Vector& center, const RS_Vector& u, const RS_Vector& v, double a1,
                                       double a2, RS_EllipseData& out)
{
    const double uu = u.squared();
    const double vv = v.squared();
    const double uv = u.dotP(v);
    const double turn = u.x * v.y - u.y * v.x;
    if (!(std::fabs(turn) > DxfEdgeOnTolerance * (uu + vv))) {
        return false;
    }
    // The parameter of the longest half-diameter: there the curve is farthest from its centre.
    const double t0 = 0.5 * std::atan2(2.0 * uv, uu - vv);
    const RS_Vector major = u * std::cos(t0) + v * std::sin(t0);
    const RS_Vector minor = v * std::cos(t0) - u * std::sin(t0);
    out.center = center;
    out.majorP = major;
    out.ratio = minor.magnitude() / major.magnitude();
    out.reversed = false;
    if (a2 - a1 >= RS_Const::TwoPi - RS_Const::AngleTolerance) {
        out.angle1 = 0.0;
        out.angle2 = RS_Const::TwoPi;
    } else if (turn > 0.0) {
        out.angle1 = a1 - t0;
        out.angle2 = a2 - t0;
    } else {
        // Seen from the other side the parameter runs backwards: the arc runs clockwise from the same start.
        out.angle1 = t0 - a1;
        out.angle2 = t0 - a2;
        out.reversed = true;
    }
    return true;
}

std::vector<RS_Vector> LC_DxfExtrusion::curvePoints(const RS_Vector& center, const RS_Vector& u, const RS_Vector& v,
                                                    double a1, double a2, double step)
{
    std::vector<RS_Vector> points;
    const double sweep = std::fabs(a2 - a1);
    if (!(step > 0.0) || !std::isfinite(sweep)) {
        return points;
    }
    const double signedStep = a2 >= a1 ? step : -step;
    const auto at = [&](double t) { return center + u * std::cos(t) + v * std::sin(t); };
    for (double t = a1; std::fabs(t - a1) < sweep; t += signedStep) {
        points.push_back(at(t));
    }
    const RS_Vector last = at(a2);
    if (!points.empty() && !(points.back().x == last.x && points.back().y == last.y)) {
        points.push_back(last);
    }
    return points;
}
