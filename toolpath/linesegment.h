// One drawable straight piece of a parsed G-code program, in millimetres, with the flags the previews colour by.
#pragma once

#include <QList>
#include <QVector3D>

#include "pointsegment.h"

class LineSegment {
public:
    LineSegment();
    LineSegment(const QVector3D& start, const QVector3D& end, int lineNumber);
    // Copies position, flags, line number, speed and vertex index (not spindle speed, dwell, direction, plane).
    explicit LineSegment(const LineSegment* source);

    int getToolHead() const { return toolHead; }
    void setToolHead(int head) { toolHead = head; }
    double getSpeed() const { return speed; }
    void setSpeed(double value) { speed = value; }
    double getSpindleSpeed() const { return spindleSpeed; }
    void setSpindleSpeed(double value) { spindleSpeed = value; }
    double getDwell() const { return dwell; }
    void setDwell(double value) { dwell = value; }
    QVector3D getStart() const { return start; }
    void setStart(const QVector3D& point) { start = point; }
    QVector3D getEnd() const { return end; }
    void setEnd(const QVector3D& point) { end = point; }
    bool isZMovement() const { return zMovement; }
    void setIsZMovement(bool value) { zMovement = value; }
    bool isArc() const { return arc; }
    void setIsArc(bool value) { arc = value; }
    bool isClockwise() const { return clockwise; }
    void setIsClockwise(bool value) { clockwise = value; }
    bool isFastTraverse() const { return fastTraverse; }
    void setIsFastTraverse(bool value) { fastTraverse = value; }
    // Index of the source point's move.
    int getLineNumber() const { return lineNumber; }
    // Passed by the machine during a run.
    bool drawn() const { return isDrawn; }
    void setDrawn(bool value) { isDrawn = value; }
    // The source point was parsed in millimetres (the piece itself always is).
    bool isMetric() const { return metric; }
    void setIsMetric(bool value) { metric = value; }
    bool isAbsolute() const { return absolute; }
    void setIsAbsolute(bool value) { absolute = value; }
    // Selected in the G-code table.
    bool isHighlight() const { return highlight; }
    void setIsHighlight(bool value) { highlight = value; }
    // First vertex of the piece in a drawable's buffer.
    int vertexIndex() const { return firstVertex; }
    void setVertexIndex(int index) { firstVertex = index; }
    PointSegment::Planes plane() const { return static_cast<PointSegment::Planes>(arcPlane); }
    void setPlane(PointSegment::Planes value) { arcPlane = value; }

    // Start and end.
    QList<QVector3D> getPointArray() const;
    // Start x, y, z and end x, y, z.
    QList<double> getPoints() const;
    // On the piece, within a hundredth of a millimetre of detour.
    bool contains(const QVector3D& point) const;

    static constexpr float ContainsTolerance = 0.01f;

private:
    // A large program holds a piece per move: the flags are packed.
    double speed = 0.0;
    double spindleSpeed = 0.0;
    double dwell = 0.0;
    QVector3D start;
    QVector3D end;
    int toolHead = 0;
    int lineNumber = -1;
    int firstVertex = -1;
    unsigned arcPlane : 2;
    bool zMovement : 1;
    bool arc : 1;
    bool clockwise : 1;
    bool fastTraverse : 1;
    bool isDrawn : 1;
    bool metric : 1;
    bool absolute : 1;
    bool highlight : 1;
};
