// Reads a G-code program line by line into the path it describes: one point for the start and one per motion.
#include "gcodeparser.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "arcplane.h"
#include "gcodepreprocessorutils.h"

namespace {

// The arc-centre modes, ten times their number ("G90.1" is 901).
constexpr int AbsoluteArcCentre = 901;
constexpr int RelativeArcCentre = 911;

PointSegment::Planes planeOf(int code)
{
    switch (code) {
    case MachineModes::kPlaneZX:
        return PointSegment::ZX;
    case MachineModes::kPlaneYZ:
        return PointSegment::YZ;
    default:
        return PointSegment::XY;
    }
}

// A length's or an arc's word: counted in the line's units.
bool countsInUnits(char letter)
{
    return letter == 'X' || letter == 'Y' || letter == 'Z' || letter == 'I' || letter == 'J' || letter == 'K'
        || letter == 'R';
}

QVector3D inUnits(const QVector3D& mm, double unit) { return unit == 1.0 ? mm : mm / static_cast<float>(unit); }

} // namespace

GCodeParser::GCodeParser()
{
    // The machine may hold a feed rate from before the program.
    modes.forgetFeed();
    // X and Y stay open until a word sets them. Z starts at 0: a program without Z words still has a height
    // for its arcs, whose centres take the start's Z (an open Z would leave them without a centre).
    const float nan = std::numeric_limits<float>::quiet_NaN();
    reset(QVector3D(nan, nan, 0.0f));
}

GCodeParser::~GCodeParser() = default;

void GCodeParser::reset(const QVector3D& initialPoint)
{
    points.clear();
    currentPoint = initialPoint;
    exactPoint = {initialPoint.x(), initialPoint.y(), initialPoint.z()};
    appendPoint(currentPoint, -1);
}

PointSegment* GCodeParser::appendPoint(const QVector3D& point, int lineNumber)
{
    return &points.emplace_back(point, lineNumber);
}

QList<PointSegment*> GCodeParser::getPointSegmentList()
{
    QList<PointSegment*> list;
    list.reserve(static_cast<qsizetype>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i) {
        list.append(&points[i]);
    }
    return list;
}

void GCodeParser::followCurrentPoint()
{
    const QVector3D rounded(static_cast<float>(exactPoint[0]), static_cast<float>(exactPoint[1]),
                            static_cast<float>(exactPoint[2]));
    for (int k = 0; k < 3; ++k) {
        const bool same = rounded[k] == currentPoint[k] || (std::isnan(rounded[k]) && std::isnan(currentPoint[k]));
        if (!same) {
            exactPoint = {currentPoint.x(), currentPoint.y(), currentPoint.z()};
            return;
        }
    }
}

PointSegment* GCodeParser::addCommand(const QString& command)
{
    // Read as the machine reads it, in place: a large program would otherwise make a string per word. A line it would
    // refuse moves nothing.
    const MachineLine::Words words = MachineLine::wordsOf(command);
    return !words.readable || words.isEmpty() ? nullptr : processWords(words);
}

PointSegment* GCodeParser::processWords(const MachineLine::Words& line)
{
    const MachineModes::Block block = modes.take(line);
    // The firmware refuses a feed move without a feed rate: it moves nothing.
    if (block.missingFeed != MachineModes::MissingFeed::None) {
        return nullptr;
    }
    // The words in millimetres, as the firmware reads them in the line's units.
    Words words = line.list;
    for (MachineLine::Word& word : words) {
        if (countsInUnits(word.letter)) {
            word.value *= block.unit;
        }
    }
    const double spindle = GCodePreprocessorUtils::coordOf(words, 'S');
    if (!std::isnan(spindle)) {
        lastSpindleSpeed = spindle;
    }
    // A dwell belongs to the move before it.
    const double dwell = GCodePreprocessorUtils::coordOf(words, 'P');
    if (!std::isnan(dwell)) {
        points.back().setDwell(dwell);
    }
    const QVarLengthArray<int, 8> codes = line.tenths('G');
    for (const int code : codes) {
        if (code == AbsoluteArcCentre) {
            inAbsoluteIJKMode = true;
        } else if (code == RelativeArcCentre) {
            inAbsoluteIJKMode = false;
        }
    }
    // A line moves by its own motion code, or by the one in force with axis words no other code takes; once a
    // motion was given, a line of no G code repeats it too (a row of the table for each), moving nothing. The motion
    // in force before the program's first is the machine's, not known here.
    const bool moves = block.moves && (block.ownMotion || motionGiven);
    const bool repeats = motionGiven && codes.isEmpty() && block.motion != MachineModes::kMotionCancel;
    motionGiven = motionGiven || block.ownMotion;
    if (!moves && !repeats) {
        return nullptr;
    }
    followCurrentPoint();
    const std::array<double, 3> xyz = GCodePreprocessorUtils::xyzOf(words);
    std::array<double, 3> exactNext = exactPoint;
    for (std::size_t k = 0; k < exactNext.size(); ++k) {
        if (!std::isnan(xyz[k])) {
            exactNext[k] = block.relative ? exactNext[k] + xyz[k] : xyz[k];
        }
    }
    const QVector3D next(static_cast<float>(exactNext[0]), static_cast<float>(exactNext[1]),
                         static_cast<float>(exactNext[2]));
    PointSegment* result = nullptr;
    if (block.motion == MachineModes::kRapid) {
        result = addLinearPointSegment(next, true, block);
    } else if (block.motion == MachineModes::kClockwise || block.motion == MachineModes::kCounterClockwise) {
        result = addArcWords(next, block.motion == MachineModes::kClockwise, words, block);
    } else {
        // A feed move, or a probe to its target, which is the most it goes.
        result = addLinearPointSegment(next, false, block);
    }
    exactPoint = exactNext;
    return result;
}

PointSegment* GCodeParser::addLinearPointSegment(const QVector3D& nextPoint, bool fastTraverse,
                                                 const MachineModes::Block& block)
{
    PointSegment* ps = appendPoint(inUnits(nextPoint, block.unit), commandNumber++);
    // NaN in x or y (not yet known) is no Z move; a NaN z is a change.
    const bool zOnly =
        nextPoint.x() == currentPoint.x() && nextPoint.y() == currentPoint.y() && !(nextPoint.z() == currentPoint.z());
    const double rate = block.rateOver((nextPoint - currentPoint).length());
    ps->setIsMetric(block.unit == 1.0);
    ps->setIsZMovement(zOnly);
    ps->setIsFastTraverse(fastTraverse);
    ps->setIsAbsolute(!block.relative);
    ps->setSpeed(fastTraverse ? traverseSpeed : (std::isfinite(rate) ? rate : 0.0));
    ps->setSpindleSpeed(lastSpindleSpeed);
    currentPoint = nextPoint;
    return ps;
}

PointSegment* GCodeParser::addArcWords(const QVector3D& nextPoint, bool clockwise, const Words& args,
                                       const MachineModes::Block& block)
{
    PointSegment* ps = appendPoint(inUnits(nextPoint, block.unit), commandNumber++);
    const PointSegment::Planes plane = planeOf(modes.plane());
    const QVector3D centre =
        GCodePreprocessorUtils::centreOf(args, currentPoint, nextPoint, inAbsoluteIJKMode, clockwise);
    double radius = GCodePreprocessorUtils::coordOf(args, 'R');
    if (std::isnan(radius)) {
        // The radius is measured in the arc's own plane.
        const QMatrix4x4 m = ArcPlane::into(plane);
        const QVector3D start = m.map(currentPoint);
        const QVector3D middle = m.map(centre);
        const double dx = start.x() - middle.x();
        const double dy = start.y() - middle.y();
        radius = std::sqrt(dx * dx + dy * dy);
    }
    const double rate = block.rateOver((nextPoint - currentPoint).length());
    ps->setIsMetric(block.unit == 1.0);
    ps->setArcCenter(inUnits(centre, block.unit));
    ps->setIsArc(true);
    ps->setRadius(radius / block.unit);
    ps->setIsClockwise(clockwise);
    ps->setIsAbsolute(!block.relative);
    ps->setSpeed(std::isfinite(rate) ? rate : 0.0);
    ps->setSpindleSpeed(lastSpindleSpeed);
    ps->setPlane(plane);
    currentPoint = nextPoint;
    return ps;
}
