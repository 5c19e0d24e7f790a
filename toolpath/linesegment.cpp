// One drawable straight piece of a parsed G-code program, in millimetres, with the flags the previews colour by.
#include "linesegment.h"

// Holds one straight piece of a toolpath with its state flags. The flags are bit-fields without
// initial values in the class, so this constructor sets them, and the other two delegate to it
// before filling in their own data.
LineSegment::LineSegment()
    : arcPlane(PointSegment::XY),
      zMovement(false),
      arc(false),
      clockwise(false),
      fastTraverse(false),
      isDrawn(false),
      metric(true),
      absolute(true),
      highlight(false)
{}

LineSegment::LineSegment(const QVector3D& a, const QVector3D& b, int line) : LineSegment()
{
    start = a;
    end = b;
    lineNumber = line;
}

// The source must not be null. Members not assigned here keep their defaults, such as the XY
// plane, and a new member has to be added by hand to be copied.
LineSegment::LineSegment(const LineSegment* source) : LineSegment()
{
    speed = source->speed;
    start = source->start;
    end = source->end;
    toolHead = source->toolHead;
    lineNumber = source->lineNumber;
    firstVertex = source->firstVertex;
    zMovement = source->zMovement;
    arc = source->arc;
    fastTraverse = source->fastTraverse;
    isDrawn = source->isDrawn;
    metric = source->metric;
    absolute = source->absolute;
    highlight = source->highlight;
}

QList<QVector3D> LineSegment::getPointArray() const { return {start, end}; }

QList<double> LineSegment::getPoints() const { return {start.x(), start.y(), start.z(), end.x(), end.y(), end.z()}; }

bool LineSegment::contains(const QVector3D& point) const
{
    const QVector3D along = end - start;
    const QVector3D toPoint = point - start;
    // Compares the way from start to end through the point with the direct one. On a piece from 0
    // to 10 along x, a point 0.1 beside the middle adds about 0.002 and counts as on it; 1 beside
    // adds about 0.2 and does not.
    return (along - toPoint).length() + toPoint.length() - along.length() < ContainsTolerance;
}
