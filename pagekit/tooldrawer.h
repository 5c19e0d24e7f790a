// The cutter drawn as a wire frame at the machine position: a cylinder with a conical or flat tip, spun about
// its axis while the spindle runs.
#pragma once

#include <QColor>
#include <QList>
#include <QVector3D>

#include "shaderdrawable.h"

class ToolDrawer : public ShaderDrawable {
public:
    ToolDrawer() = default;

    // Each setter marks the geometry stale only when the value changes.
    void setToolDiameter(double diameter);
    double toolDiameter() const { return diameter; }
    // Height of the drawn cutter above its tip.
    void setToolLength(double length);
    double toolLength() const { return length; }
    // Where the tip is.
    void setToolPosition(const QVector3D& position);
    QVector3D toolPosition() const { return tip; }
    // Spin about the axis in degrees.
    void setRotationAngle(double angle);
    double rotationAngle() const { return rotation; }
    void rotate(double delta);
    // The included angle of the tip in degrees; 0 or 180 (and anything outside) is a flat end.
    void setToolAngle(double angle);
    double toolAngle() const { return angle; }
    // Height of the conical tip, from the angle and the diameter.
    double endLength() const { return tipLength; }
    // Does not mark the geometry stale.
    void setColor(const QColor& color) { lineColor = color; }
    QColor color() const { return lineColor; }

    // Brought into 0..360.
    static double normalizeAngle(double angle);
    // arcs line segments closing a circle about the centre in its z plane; empty when arcs is below 1.
    static QList<DrawableVertex> createCircle(const QVector3D& centre, double radius, int arcs, const QVector3D& color);

    // Segments of each drawn circle.
    static constexpr int CircleArcs = 20;

protected:
    bool updateData() override;

private:
    double diameter = 3.0;
    double length = 15.0;
    double tipLength = 0.0;
    QVector3D tip;
    double rotation = 0.0;
    // A flat end until the owner says otherwise.
    double angle = 180.0;
    QColor lineColor;
};
