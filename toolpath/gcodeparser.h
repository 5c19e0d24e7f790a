// Reads a G-code program line by line into the path it describes: one point for the start and one per motion.
#pragma once

#include <QList>
#include <QString>
#include <QVector3D>

#include <array>

#include "gcodepreprocessorutils.h"
#include "machineline.h"
#include "pointsegment.h"
#include "segmentstore.h"

// Knows the modal subset a preview needs (G0, G1, G2, G3, the probes G38.2 to G38.5, G80, planes, units, distance and
// arc-centre modes, the program's end, F, S and P) and skips everything else; it executes nothing. A line is read as
// the machine reads it (MachineLine): a line the machine would refuse for its characters moves nothing, and codes
// are compared as the firmware compares them.
//
// The modal state (units, distance modes, plane, last motion, last F and S) and the motion counter carry from
// line to line; reset() only starts a new point list.
class GCodeParser {
public:
    // Starts at (NaN, NaN, 0), as every loader wants it.
    GCodeParser();
    GCodeParser(const GCodeParser&) = delete;
    GCodeParser& operator=(const GCodeParser&) = delete;
    ~GCodeParser();

    // Drops every point and starts again with one at initialPoint (line number -1). The modes, the last
    // motion, the last F and S and the motion counter stay as they are.
    void reset(const QVector3D& initialPoint);

    // One program line, read as the machine reads it (MachineLine); null when it made no motion point.
    PointSegment* addCommand(const QString& command);

    // The points in order; the parser keeps them.
    QList<PointSegment*> getPointSegmentList();
    QVector3D* getCurrentPoint() { return &currentPoint; }
    // The line number of the newest motion point (-1 before the first).
    int getCommandNumber() const { return commandNumber - 1; }

    // Feed given to G0 points, mm/min.
    double getTraverseSpeed() const { return traverseSpeed; }
    void setTraverseSpeed(double speed) { traverseSpeed = speed; }

private:
    using Words = GCodePreprocessorUtils::Words;
    PointSegment* processWords(const MachineLine::Words& words);
    // The code is ten times its number ("G38.2" is 382), as the firmware compares them.
    PointSegment* handleGCodeWords(int code, const Words& words);
    PointSegment* addLinearPointSegment(const QVector3D& nextPoint, bool fastTraverse);
    PointSegment* addArcWords(const QVector3D& nextPoint, bool clockwise, const Words& words);
    PointSegment* appendPoint(const QVector3D& point, int lineNumber);
    // Takes over a current point changed through getCurrentPoint().
    void followCurrentPoint();

    static constexpr int kNoMotion = -1;

    bool isMetric = true;
    bool inAbsoluteMode = true;
    bool inAbsoluteIJKMode = false;
    // Ten times the motion code in force; none before the first (and after G80).
    int lastMotion = kNoMotion;
    QVector3D currentPoint;
    // The current point as the words put it: relative moves add up here, so that single-precision rounding
    // does not build up over a long relative job.
    std::array<double, 3> exactPoint{};
    int commandNumber = 0;
    PointSegment::Planes currentPlane = PointSegment::XY;

    double lastSpeed = 0.0;
    double traverseSpeed = 300.0;
    double lastSpindleSpeed = 0.0;

    // The points in order; they keep their addresses while the list grows.
    SegmentStore<PointSegment> points;
};
