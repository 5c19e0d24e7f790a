// Turns a parsed G-code program into drawable straight pieces (arcs as chords), with its extent, its shortest
// piece and, for every parsed point, the pieces drawn for it.
#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QVector3D>


#include "lineindextable.h"
#include "linesegment.h"
#include "segmentstore.h"

class GCodeParser;

// Used by one thread at a time (the CNC page's drawing job is parsed on the export worker and handed to the GUI
// thread); call reset() before each new program, since getLinesFromParser() appends.
class GCodeViewParse {
public:
    GCodeViewParse();
    GCodeViewParse(const GCodeViewParse&) = delete;
    GCodeViewParse& operator=(const GCodeViewParse&) = delete;
    ~GCodeViewParse();

    // Appends the pieces of the parser's points, whose coordinates it turns into millimetres in place, and
    // returns every piece. Arcs are cut into chords of arcPrecision mm, or of 0.1 mm when it is not
    // positive, or of arcPrecision degrees in degree mode.
    QList<LineSegment*> getLinesFromParser(GCodeParser* parser, double arcPrecision, bool arcDegreeMode);
    // The same for program lines read by a parser of its own.
    QList<LineSegment*> toObjRedux(const QList<QString>& gcode, double arcPrecision, bool arcDegreeMode);

    QList<LineSegment*> getLineSegmentList() const { return lines; }
    QList<LineSegment*>& getLines() { return lines; }
    // For every parsed point, by its line number, the indexes into getLines() of its pieces.
    const LineIndexTable& getLinesIndexes() const { return lineIndexes; }
    // Smallest and largest coordinates over the piece ends; NaN until a piece has a known end.
    QVector3D& getMinimumExtremes() { return minExtremes; }
    QVector3D& getMaximumExtremes() { return maxExtremes; }
    // The shortest straight piece longer than 0; NaN when there is none.
    double getMinLength() const { return minLength; }
    // Pixels of a raster of the extent at the shortest piece's size; invalid when there is no such raster.
    QSize getResolution() const;

    void reset();
    void testExtremes(const QVector3D& p);
    void testExtremes(double x, double y, double z);
    void testLength(const QVector3D& start, const QVector3D& end);

    // Chord length of arcs when no precision is given.
    static constexpr double MinArcLength = 0.1;

private:
    LineSegment* appendPiece(const QVector3D& start, const QVector3D& end, int pointLine);

    QVector3D minExtremes;
    QVector3D maxExtremes;
    double minLength;
    // The pieces live here (they keep their addresses while it grows); lines shows them in order.
    SegmentStore<LineSegment> pieces;
    QList<LineSegment*> lines;
    // How many points the index covers.
    qsizetype indexEntries = 0;
    LineIndexTable lineIndexes;
};
