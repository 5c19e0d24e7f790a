// Reads a G-code program line by line into the path it describes: one point for the start and one per motion.
#include "gcodeparser.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "arcplane.h"
#include "gcodepreprocessorutils.h"
#include "rs_units.h"

namespace {

// G codes, ten times their number as the firmware compares them ("G38.2" is 382, "G90.1" is 901).
constexpr int Rapid = 0;
constexpr int Feed = 10;
constexpr int ClockwiseArc = 20;
constexpr int CounterClockwiseArc = 30;
constexpr int FirstProbe = 382;
constexpr int LastProbe = 385;
constexpr int MotionCancel = 800;
constexpr int PlaneXY = 170;
constexpr int PlaneZX = 180;
constexpr int PlaneYZ = 190;
constexpr int Inches = 200;
constexpr int Millimetres = 210;
constexpr int Absolute = 900;
constexpr int AbsoluteArcCentre = 901;
constexpr int Relative = 910;
constexpr int RelativeArcCentre = 911;

bool isProbe(int code) { return code >= FirstProbe && code <= LastProbe; }

bool isMotion(int code)
{
    return code == Rapid || code == Feed || code == ClockwiseArc || code == CounterClockwiseArc || isProbe(code);
}

// Codes whose axis words are theirs, not a move's: G10, G28, G28.1, G30, G30.1, G43.1, G92.
bool takesAxisWords(int code)
{
    return code == 100 || code == 280 || code == 281 || code == 300 || code == 301 || code == 431 || code == 920;
}

} // namespace

GCodeParser::GCodeParser()
{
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
    currentPlane = PointSegment::XY;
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
    const Words& args = line.list;
    // F is read in the units in force before this line's own G20 or G21.
    const double feed = GCodePreprocessorUtils::coordOf(args, 'F');
    if (!std::isnan(feed)) {
        lastSpeed = isMetric ? feed : feed * RS_Units::MillimetresPerInch;
    }
    const double spindle = GCodePreprocessorUtils::coordOf(args, 'S');
    if (!std::isnan(spindle)) {
        lastSpindleSpeed = spindle;
    }
    // A dwell belongs to the move before it.
    const double dwell = GCodePreprocessorUtils::coordOf(args, 'P');
    if (!std::isnan(dwell)) {
        points.back().setDwell(dwell);
    }

    // The motion in force moves a line without a motion code of its own, after its other codes (units, distance
    // mode) took effect, unless one of them takes the axis words for itself.
    QVarLengthArray<int, 8> codes = line.tenths('G');
    const bool ownMotion = std::any_of(codes.cbegin(), codes.cend(), isMotion);
    const bool axesTaken = std::any_of(codes.cbegin(), codes.cend(), takesAxisWords);
    const bool axisWords = line.value('X') || line.value('Y') || line.value('Z');
    if (lastMotion != kNoMotion && !ownMotion && (codes.isEmpty() || (axisWords && !axesTaken))) {
        codes.append(lastMotion);
    }
    PointSegment* result = nullptr;
    for (const int code : codes) {
        result = handleGCodeWords(code, args);
    }
    // The program's end puts the modes back as the firmware does: G1, the XY plane, absolute distances.
    if (MachineLine::endsProgram(line)) {
        lastMotion = Feed;
        currentPlane = PointSegment::XY;
        inAbsoluteMode = true;
    }
    return result;
}

PointSegment* GCodeParser::handleGCodeWords(int code, const Words& args)
{
    followCurrentPoint();
    const std::array<double, 3> words = GCodePreprocessorUtils::xyzOf(args);
    std::array<double, 3> exactNext = exactPoint;
    for (std::size_t k = 0; k < exactNext.size(); ++k) {
        if (!std::isnan(words[k])) {
            exactNext[k] = inAbsoluteMode ? words[k] : exactNext[k] + words[k];
        }
    }
    const QVector3D next(static_cast<float>(exactNext[0]), static_cast<float>(exactNext[1]),
                         static_cast<float>(exactNext[2]));
    PointSegment* result = nullptr;
    if (code == Rapid) {
        result = addLinearPointSegment(next, true);
    } else if (code == Feed || isProbe(code)) {
        result = addLinearPointSegment(next, false);
    } else if (code == ClockwiseArc) {
        result = addArcWords(next, true, args);
    } else if (code == CounterClockwiseArc) {
        result = addArcWords(next, false, args);
    } else if (code == MotionCancel) {
        // Axis words without a motion code are refused by the machine from now on.
        lastMotion = kNoMotion;
    } else if (code == PlaneXY) {
        currentPlane = PointSegment::XY;
    } else if (code == PlaneZX) {
        currentPlane = PointSegment::ZX;
    } else if (code == PlaneYZ) {
        currentPlane = PointSegment::YZ;
    } else if (code == Inches) {
        isMetric = false;
    } else if (code == Millimetres) {
        isMetric = true;
    } else if (code == Absolute) {
        inAbsoluteMode = true;
    } else if (code == AbsoluteArcCentre) {
        inAbsoluteIJKMode = true;
    } else if (code == Relative) {
        inAbsoluteMode = false;
    } else if (code == RelativeArcCentre) {
        inAbsoluteIJKMode = false;
    }
    if (isMotion(code)) {
        lastMotion = code;
        exactPoint = exactNext;
    }
    return result;
}

PointSegment* GCodeParser::addLinearPointSegment(const QVector3D& nextPoint, bool fastTraverse)
{
    PointSegment* ps = appendPoint(nextPoint, commandNumber++);
    // NaN in x or y (not yet known) is no Z move; a NaN z is a change.
    const bool zOnly =
        nextPoint.x() == currentPoint.x() && nextPoint.y() == currentPoint.y() && !(nextPoint.z() == currentPoint.z());
    ps->setIsMetric(isMetric);
    ps->setIsZMovement(zOnly);
    ps->setIsFastTraverse(fastTraverse);
    ps->setIsAbsolute(inAbsoluteMode);
    ps->setSpeed(fastTraverse ? traverseSpeed : lastSpeed);
    ps->setSpindleSpeed(lastSpindleSpeed);
    currentPoint = nextPoint;
    return ps;
}

PointSegment* GCodeParser::addArcWords(const QVector3D& nextPoint, bool clockwise, const Words& args)
{
    PointSegment* ps = appendPoint(nextPoint, commandNumber++);
    const QVector3D centre =
        GCodePreprocessorUtils::centreOf(args, currentPoint, nextPoint, inAbsoluteIJKMode, clockwise);
    double radius = GCodePreprocessorUtils::coordOf(args, 'R');
    if (std::isnan(radius)) {
        // The radius is measured in the arc's own plane.
        const QMatrix4x4 m = ArcPlane::into(currentPlane);
        const QVector3D start = m.map(currentPoint);
        const QVector3D middle = m.map(centre);
        const double dx = start.x() - middle.x();
        const double dy = start.y() - middle.y();
        radius = std::sqrt(dx * dx + dy * dy);
    }
    ps->setIsMetric(isMetric);
    ps->setArcCenter(centre);
    ps->setIsArc(true);
    ps->setRadius(radius);
    ps->setIsClockwise(clockwise);
    ps->setIsAbsolute(inAbsoluteMode);
    ps->setSpeed(lastSpeed);
    ps->setSpindleSpeed(lastSpindleSpeed);
    ps->setPlane(currentPlane);
    currentPoint = nextPoint;
    return ps;
}
