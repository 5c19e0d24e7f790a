// Static helpers on a line's words and arc geometry: coordinates, arc centres and the points along an arc. A line's
// words come from its one reader, MachineLine.
#pragma once

#include <QList>
#include <QVarLengthArray>
#include <QVector3D>

#include <array>

#include "machineline.h"
#include "pointsegment.h"

class GCodePreprocessorUtils {
public:
    // A word: its letter and its number, as the machine's line reader gives them (MachineLine::wordsOf, the one
    // reader of a line).
    using Word = MachineLine::Word;
    using Words = QVarLengthArray<Word, 16>;
    // The first word of that letter, NaN when there is none.
    static double coordOf(const Words& words, char c);
    // The X, Y and Z words (a later word wins over an earlier one); NaN where there is none.
    static std::array<double, 3> xyzOf(const Words& words);
    // The centre from I, J, K, or from R when none of them is given.
    static QVector3D centreOf(const Words& words, const QVector3D& start, const QVector3D& end, bool absoluteIJKMode,
                              bool clockwise);

    // A NaN value keeps the coordinate; others replace it (absolute) or are added to it.
    static QVector3D updatePointWithCommand(const QVector3D& initial, double x, double y, double z, bool absoluteMode);
    // The centre of an R arc, worked out in the X-Y plane (z 0); NaN when R is shorter than half the chord.
    static QVector3D convertRToCenter(const QVector3D& start, const QVector3D& end, double radius, bool absoluteIJK,
                                      bool clockwise);
    // Direction from start to end in radians, 0 to 2 pi.
    static double getAngle(const QVector3D& start, const QVector3D& end);
    // Radians swept from startAngle to endAngle in that direction; equal angles are a full circle.
    static double calculateSweep(double startAngle, double endAngle, bool isCw);

    // Points along an arc after start, the end last: chords of precision length (or of minArcLength when
    // precision is not positive), or of precision degrees in degree mode.
    static QList<QVector3D> generatePointsAlongArcOstrum(PointSegment::Planes plane, const QVector3D& start,
                                                         const QVector3D& end, const QVector3D& center, bool clockwise,
                                                         double radius, double minArcLength, double precision,
                                                         bool arcDegreeMode);
    static QList<QVector3D> generatePointsAlongArcOstrum(PointSegment::Planes plane, const QVector3D& p1,
                                                         const QVector3D& p2, const QVector3D& center, bool isCw,
                                                         double radius, double startAngle, double sweep, int numPoints);

    // An arc never gives more points than this, whatever its radius or the precision asked: a full circle of
    // one metre radius still gets chords of 0.1 mm, and a bigger one would not look any rounder.
    static constexpr int MaxArcPoints = 65536;
};
