// One parsed G-code point: where a move ends, how it got there (straight, arc, traverse) and its feed and units.
#pragma once

#include <QList>
#include <QVector3D>

#include <memory>

#include "arcproperties.h"

class PointSegment {
public:
    // The plane an arc is drawn in.
    enum Planes { XY = 0, ZX = 1, YZ = 2 };

    // No point yet.
    PointSegment();
    PointSegment(const QVector3D& point, int lineNumber);
    // An arc ending at point about centre.
    PointSegment(const QVector3D& point, int lineNumber, const QVector3D& centre, double radius, bool clockwise);
    // A copy for another list: spindle speed and dwell start again at 0.
    explicit PointSegment(const PointSegment* source);
    PointSegment(const PointSegment&) = delete;
    PointSegment& operator=(const PointSegment&) = delete;
    ~PointSegment();

    int getToolHead() const { return toolHead; }
    void setToolHead(int head) { toolHead = head; }
    // Feed of the move in mm/min.
    double getSpeed() const { return speed; }
    void setSpeed(double value) { speed = value; }
    double getSpindleSpeed() const { return spindleSpeed; }
    void setSpindleSpeed(double value) { spindleSpeed = value; }
    double getDwell() const { return dwell; }
    void setDwell(double value) { dwell = value; }

    // Null for a point made without one.
    QVector3D* point() { return hasPosition ? &position : nullptr; }
    const QVector3D* point() const { return hasPosition ? &position : nullptr; }
    void setPoint(const QVector3D& value)
    {
        position = value;
        hasPosition = true;
    }
    // x and y of the point.
    QList<double> points() const;

    bool isMetric() const { return metric; }
    void setIsMetric(bool value) { metric = value; }
    bool isZMovement() const { return zMovement; }
    void setIsZMovement(bool value) { zMovement = value; }
    bool isArc() const { return arcMove; }
    void setIsArc(bool value) { arcMove = value; }
    bool isFastTraverse() const { return fastTraverse; }
    void setIsFastTraverse(bool value) { fastTraverse = value; }
    bool isAbsolute() const { return absolute; }
    void setIsAbsolute(bool value) { absolute = value; }
    int getLineNumber() const { return lineNumber; }
    void setLineNumber(int value) { lineNumber = value; }
    Planes plane() const { return static_cast<Planes>(arcPlane); }
    void setPlane(Planes value) { arcPlane = value; }

    // Setting the centre makes the point an arc.
    void setArcCenter(const QVector3D& centre);
    QVector3D* center();
    const QVector3D* center() const;
    // x, y and z of the centre; empty without one.
    QList<double> centerPoints() const;
    void setRadius(double radius);
    // Radius and direction count only once a centre is set: 0 and false before.
    double getRadius() const;
    void setIsClockwise(bool clockwise);
    bool isClockwise() const;

    // Inches to millimetres, once: point, centre and radius.
    void convertToMetric();

private:
    ArcProperties& arcProperties();

    // A large program holds a point per motion: the flags are packed.
    std::unique_ptr<ArcProperties> arc;
    double speed = 0.0;
    double spindleSpeed = 0.0;
    double dwell = 0.0;
    QVector3D position;
    int toolHead = 0;
    int lineNumber = -1;
    unsigned arcPlane : 2;
    bool hasPosition : 1;
    bool metric : 1;
    bool zMovement : 1;
    bool arcMove : 1;
    bool fastTraverse : 1;
    bool absolute : 1;
};
