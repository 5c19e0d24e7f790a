// The cutter's wire frame.
#include "tooldrawer.h"

#include <cmath>

#include "rs_constants.h"
#include "rs_math.h"
#include "util.h"

namespace {
// A tip this wide or wider is a flat end.
constexpr double kFlatTipDegrees = 180.0;
} // namespace

void ToolDrawer::setToolDiameter(double value)
{
    if (value == diameter)
        return;
    diameter = value;
    update();
}

void ToolDrawer::setToolLength(double value)
{
    if (value == length)
        return;
    length = value;
    update();
}

void ToolDrawer::setToolPosition(const QVector3D& position)
{
    if (position == tip)
        return;
    tip = position;
    update();
}

void ToolDrawer::setRotationAngle(double value)
{
    if (value == rotation)
        return;
    rotation = value;
    update();
}

// Wraps the sum before storing it, so repeated turns do not let the angle grow; a turn that ends
// at the stored angle marks nothing stale.
void ToolDrawer::rotate(double delta) { setRotationAngle(normalizeAngle(rotation + delta)); }

double ToolDrawer::normalizeAngle(double value)
{
    while (value < 0.0)
        value += 360.0;
    // Exactly 360 stays 360: -30 becomes 330 and 725 becomes 5.
    while (value > 360.0)
        value -= 360.0;
    return value;
}

void ToolDrawer::setToolAngle(double value)
{
    if (value == angle)
        return;
    // The cone's height is the radius over the tangent of half the angle: diameter 3 and angle 90
    // give 1.5 / tan(45°) = 1.5. A flat end takes the literal 0.0.
    angle = value;
    tipLength =
        (angle > 0.0 && angle < kFlatTipDegrees) ? (diameter / 2.0) / std::tan(RS_Math::deg2rad(angle) / 2.0) : 0.0;
    // Keeps the top from falling below the cone's shoulder. The raised length stays when a later
    // angle makes the cone shorter.
    if (length < tipLength)
        length = tipLength;
    update();
}

QList<DrawableVertex> ToolDrawer::createCircle(const QVector3D& centre, double radius, int arcs, const QVector3D& color)
{
    QList<DrawableVertex> circle;
    if (arcs < 1)
        return circle;
    circle.reserve(arcs * 2);
    QVector3D previous;
    // Runs through arcs itself, so the last point falls back on the first and closes the circle.
    for (int i = 0; i <= arcs; ++i) {
        const double a = i * 2.0 * RS_Const::Pi / arcs;
        const QVector3D point(static_cast<float>(centre.x() + radius * std::cos(a)),
                              static_cast<float>(centre.y() + radius * std::sin(a)), centre.z());
        // Vertices go in pairs, one pair a segment. The first two points make the first pair; each
        // later point needs the previous one repeated, so 20 arcs give 40 vertices.
        if (i > 1)
            circle.append({previous, color, DrawableVertex::solid()});
        circle.append({point, color, DrawableVertex::solid()});
        previous = point;
    }
    return circle;
}

bool ToolDrawer::updateData()
{
    // The rows below only append, so the last frame has to go first.
    lines.clear();
    points.clear();
    const QVector3D color = Util::colorToVector(lineColor);
    const QVector3D solid = DrawableVertex::solid();
    const double radius = diameter / 2.0;
    const float px = tip.x();
    const float py = tip.y();
    const float pz = tip.z();
    const float tipTop = static_cast<float>(pz + tipLength);
    const float top = static_cast<float>(pz + length);
    // Four spokes a quarter turn apart, starting at the rotation angle; they are what makes the
    // spin visible, since the circles do not take the angle.
    for (int k = 0; k < 4; ++k) {
        const double a = RS_Math::deg2rad(rotation) + k * RS_Const::Pi / 2.0;
        const float x = static_cast<float>(px + radius * std::cos(a));
        const float y = static_cast<float>(py + radius * std::sin(a));
        lines.append({{x, y, tipTop}, color, solid});
        lines.append({{x, y, top}, color, solid});
        lines.append({{px, py, pz}, color, solid});
        lines.append({{x, y, tipTop}, color, solid});
        lines.append({{px, py, top}, color, solid});
        lines.append({{x, y, top}, color, solid});
        lines.append({{px, py, 0.0f}, color, solid});
        lines.append({{x, y, 0.0f}, color, solid});
    }
    lines += createCircle({px, py, tipTop}, radius, CircleArcs, color);
    lines += createCircle({px, py, top}, radius, CircleArcs, color);
    // The exact comparison holds because setToolAngle assigns 0.0 itself for a flat end.
    if (tipLength == 0.0)
        lines += createCircle({px, py, 0.0f}, radius, CircleArcs, color);
    return true;
}
