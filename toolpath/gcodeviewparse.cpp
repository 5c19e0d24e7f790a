// Turns a parsed G-code program into drawable straight pieces (arcs as chords), with its extent, its shortest
// piece and, for every parsed point, the pieces drawn for it.
#include "gcodeviewparse.h"

#include <climits>
#include <cmath>
#include <limits>

#include "gcodeparser.h"
#include "gcodepreprocessorutils.h"
#include "util.h"

namespace {

QVector3D unknownPoint()
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    return {nan, nan, nan};
}

// Exactly, so that NaN always differs.
bool samePosition(const QVector3D& a, const QVector3D& b) { return a.x() == b.x() && a.y() == b.y() && a.z() == b.z(); }

} // namespace

GCodeViewParse::GCodeViewParse()
    : minExtremes(unknownPoint()), maxExtremes(unknownPoint()), minLength(std::numeric_limits<double>::quiet_NaN())
{}

GCodeViewParse::~GCodeViewParse() = default;

void GCodeViewParse::reset()
{
    lines.clear();
    pieces.clear();
    indexEntries = 0;
    lineIndexes = LineIndexTable();
    minExtremes = unknownPoint();
    maxExtremes = unknownPoint();
    minLength = std::numeric_limits<double>::quiet_NaN();
}

void GCodeViewParse::testExtremes(const QVector3D& p) { testExtremes(p.x(), p.y(), p.z()); }

void GCodeViewParse::testExtremes(double x, double y, double z)
{
    minExtremes.setX(static_cast<float>(Util::nMin(minExtremes.x(), x)));
    minExtremes.setY(static_cast<float>(Util::nMin(minExtremes.y(), y)));
    minExtremes.setZ(static_cast<float>(Util::nMin(minExtremes.z(), z)));
    maxExtremes.setX(static_cast<float>(Util::nMax(maxExtremes.x(), x)));
    maxExtremes.setY(static_cast<float>(Util::nMax(maxExtremes.y(), y)));
    maxExtremes.setZ(static_cast<float>(Util::nMax(maxExtremes.z(), z)));
}

void GCodeViewParse::testLength(const QVector3D& start, const QVector3D& end)
{
    const double length = (start - end).length();
    if (std::isnan(length) || length == 0.0) {
        return;
    }
    minLength = std::isnan(minLength) ? length : std::min(minLength, length);
}

QSize GCodeViewParse::getResolution() const
{
    const double width = (maxExtremes.x() - minExtremes.x()) / minLength + 1.0;
    const double height = (maxExtremes.y() - minExtremes.y()) / minLength + 1.0;
    // No straight piece, no known end, or a grid too fine to count.
    if (!(width >= 0.0 && width <= INT_MAX && height >= 0.0 && height <= INT_MAX)) {
        return QSize();
    }
    return QSize(static_cast<int>(width), static_cast<int>(height));
}

LineSegment* GCodeViewParse::appendPiece(const QVector3D& start, const QVector3D& end, int pointLine)
{
    // The point's own line number, which is also the line value of its table row: a counter of drawn moves
    // would fall behind the rows after an arc that draws nothing.
    LineSegment& piece = pieces.emplace_back(start, end, pointLine);
    lines.append(&piece);
    // A parser that was reset after it made points goes on counting past its list.
    indexEntries = std::max<qsizetype>(indexEntries, pointLine + 1);
    return &piece;
}

QList<LineSegment*> GCodeViewParse::getLinesFromParser(GCodeParser* parser, double arcPrecision, bool arcDegreeMode)
{
    const QList<PointSegment*> points = parser->getPointSegmentList();
    indexEntries = std::max<qsizetype>(indexEntries, points.size());
    lines.reserve(lines.size() + points.size());
    const PointSegment* previous = nullptr;
    for (PointSegment* ps : points) {
        const bool sourceMetric = ps->isMetric();
        ps->convertToMetric();
        if (previous != nullptr && ps->point() != nullptr && previous->point() != nullptr) {
            const QVector3D start = *previous->point();
            const QVector3D end = *ps->point();
            auto setCommonFlags = [&](LineSegment* piece) {
                piece->setIsFastTraverse(ps->isFastTraverse());
                piece->setIsZMovement(ps->isZMovement());
                piece->setIsMetric(sourceMetric);
                piece->setIsAbsolute(ps->isAbsolute());
                piece->setSpeed(ps->getSpeed());
                piece->setSpindleSpeed(ps->getSpindleSpeed());
                piece->setDwell(ps->getDwell());
            };
            if (ps->isArc()) {
                // An arc without a usable centre draws nothing.
                const QList<QVector3D> along = ps->center() == nullptr
                    ? QList<QVector3D>()
                    : GCodePreprocessorUtils::generatePointsAlongArcOstrum(ps->plane(), start, end, *ps->center(),
                                                                           ps->isClockwise(), ps->getRadius(),
                                                                           MinArcLength, arcPrecision, arcDegreeMode);
                if (!along.isEmpty()) {
                    QVector3D position = start;
                    for (const QVector3D& p : along) {
                        if (samePosition(p, position)) {
                            continue;
                        }
                        LineSegment* piece = appendPiece(position, p, ps->getLineNumber());
                        piece->setIsArc(true);
                        piece->setIsClockwise(ps->isClockwise());
                        piece->setPlane(ps->plane());
                        setCommonFlags(piece);
                        testExtremes(p);
                        position = p;
                    }
                }
            } else {
                LineSegment* piece = appendPiece(start, end, ps->getLineNumber());
                piece->setIsArc(ps->isArc());
                setCommonFlags(piece);
                testExtremes(end);
                testLength(start, end);
            }
        }
        previous = ps;
    }
    // Each piece carries the line number of the point it was drawn for.
    lineIndexes = LineIndexTable(
        static_cast<std::size_t>(lines.size()),
        [this](std::size_t piece) { return lines.at(static_cast<qsizetype>(piece))->getLineNumber(); }, indexEntries);
    return lines;
}

QList<LineSegment*> GCodeViewParse::toObjRedux(const QList<QString>& gcode, double arcPrecision, bool arcDegreeMode)
{
    GCodeParser parser;
    for (const QString& line : gcode) {
        parser.addCommand(line);
    }
    return getLinesFromParser(&parser, arcPrecision, arcDegreeMode);
}
