// Static helpers on G-code text and arc geometry: comments, words, codes, coordinates, arc centres and arc points.
#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>
#include <QVector3D>

#include <array>

#include "machineline.h"
#include "pointsegment.h"

class GCodePreprocessorUtils {
public:
    // Parenthesised and semicolon comments removed, the rest trimmed; an unclosed "(" stays.
    static QString removeComment(QString command);
    // The first comment of the line without its delimiters; empty when there is none.
    static QString parseComment(const QString& command);
    static QString removeAllWhitespace(QString command);
    // Every F word set to percent of the first F value (written to oldSpeed when given).
    static QString overrideSpeed(const QString& command, double percent, double* oldSpeed = nullptr);
    // Every number with a decimal point rewritten with that many decimals.
    static QString truncateDecimals(int length, const QString& command);

    // A line as words: letters followed by one number ("G1X10.5Y-2" gives G1, X10.5, Y-2).
    static QList<QString> splitCommand(const QString& command);
    // The values of every word of that letter, in order (a bare letter counts as 0).
    static QList<float> parseCodes(const QList<QString>& args, char code);
    // The same without a list on the heap, for loading large programs.
    using Codes = QVarLengthArray<float, 4>;
    static Codes codesOf(const QList<QString>& args, char code);
    static QList<int> parseGCodes(const QString& command);
    static QList<int> parseMCodes(const QString& command);
    // The first word of that letter, NaN when there is none.
    static double parseCoord(const QList<QString>& argList, char c);

    // A word: its letter and its number, as the machine's line reader gives them (MachineLine::wordsOf, the one
    // reader of a line).
    using Word = MachineLine::Word;
    using Words = QVarLengthArray<Word, 16>;
    // Split words, each its first character (upper-cased when an ASCII letter) and its number (0 when that does not
    // read).
    static Words wordsOf(const QList<QString>& args);
    static Codes codesOf(const Words& words, char code);
    static double coordOf(const Words& words, char c);
    static std::array<double, 3> xyzOf(const Words& words);
    static QVector3D centreOf(const Words& words, const QVector3D& start, const QVector3D& end, bool absoluteIJKMode,
                              bool clockwise);

    // The X, Y and Z words of a line (a later word wins over an earlier one); NaN where there is none.
    static std::array<double, 3> parseXYZ(const QList<QString>& commandArgs);
    // A NaN value keeps the coordinate; others replace it (absolute) or are added to it.
    static QVector3D updatePointWithCommand(const QVector3D& initial, double x, double y, double z, bool absoluteMode);
    static QVector3D updatePointWithCommand(const QList<QString>& commandArgs, const QVector3D& initial,
                                            bool absoluteMode);
    static QVector3D updatePointWithCommand(const QString& command, const QVector3D& initial, bool absoluteMode);
    // The centre of an R arc, worked out in the X-Y plane (z 0); NaN when R is shorter than half the chord.
    static QVector3D convertRToCenter(const QVector3D& start, const QVector3D& end, double radius, bool absoluteIJK,
                                      bool clockwise);
    // The centre from I, J, K, or from R when none of them is given.
    static QVector3D updateCenterWithCommand(const QList<QString>& commandArgs, const QVector3D& start,
                                             const QVector3D& end, bool absoluteIJKMode, bool clockwise);
    static QString generateG1FromPoints(const QVector3D& start, const QVector3D& end, bool absoluteMode, int precision);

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
