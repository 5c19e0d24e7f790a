// Reads a G-code program line by line into the path it describes: one point for the start and one per motion.
#pragma once

#include <QList>
#include <QString>
#include <QVector3D>

#include <array>

#include "gcodepreprocessorutils.h"
#include "machineline.h"
#include "machinemodes.h"
#include "pointsegment.h"
#include "segmentstore.h"

// Knows the modal subset a preview needs (G0, G1, G2, G3, the probes G38.2 to G38.5, G80, planes, units, distance and
// arc-centre modes, the feed rate modes, the program's end, F, S and a dwell's P) and skips everything else; it
// executes nothing. A line is read as the machine reads it (MachineLine, its modes as MachineModes reads them): a line
// the machine would refuse for its characters, or a feed move it would refuse for want of a feed rate, moves nothing;
// codes are compared as the firmware compares them, and every word of a line counts in that line's units (its own
// G20 or G21 wherever it stands; a feed given in millimetres stays so after a later G20). A point keeps its place in
// the units of its line (isMetric), its feed in mm/min. The feed in force before the first line is not known.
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

    // Drops every point and starts again with one at initialPoint (mm, line number -1). The modes, the last
    // motion, the last F and S and the motion counter stay as they are.
    void reset(const QVector3D& initialPoint);

    // One program line, read as the machine reads it (MachineLine); null when it made no motion point.
    PointSegment* addCommand(const QString& command);

    // The points in order; the parser keeps them.
    QList<PointSegment*> getPointSegmentList();
    // Where the last motion ended, in mm.
    QVector3D* getCurrentPoint() { return &currentPoint; }
    // The line number of the newest motion point (-1 before the first).
    int getCommandNumber() const { return commandNumber - 1; }

    // Feed given to G0 points, mm/min.
    double getTraverseSpeed() const { return traverseSpeed; }
    void setTraverseSpeed(double speed) { traverseSpeed = speed; }

private:
    using Words = GCodePreprocessorUtils::Words;
    PointSegment* processWords(const MachineLine::Words& words);
    // A motion of the block to nextPoint (mm), its words in mm.
    PointSegment* addLinearPointSegment(const QVector3D& nextPoint, bool fastTraverse,
                                        const MachineModes::Block& block);
    PointSegment* addArcWords(const QVector3D& nextPoint, bool clockwise, const Words& words,
                              const MachineModes::Block& block);
    PointSegment* appendPoint(const QVector3D& point, int lineNumber);
    // Takes over a current point changed through getCurrentPoint().
    void followCurrentPoint();

    MachineModes modes;
    // A motion was given: from then on a line of no G code repeats it.
    bool motionGiven = false;
    bool inAbsoluteIJKMode = false;
    // In mm.
    QVector3D currentPoint;
    // The current point as the words put it: relative moves add up here, so that single-precision rounding
    // does not build up over a long relative job.
    std::array<double, 3> exactPoint{};
    int commandNumber = 0;

    double traverseSpeed = 300.0;
    double lastSpindleSpeed = 0.0;

    // The points in order; they keep their addresses while the list grows.
    SegmentStore<PointSegment> points;
};
