// Static helpers on a line's words and arc geometry: coordinates, arc centres and the points along an arc.
#include "gcodepreprocessorutils.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "arcplane.h"
#include "lc_toolpathlog.h"
#include "rs_constants.h"
#include "rs_math.h"

namespace {

// Picks coordinates out of a line's words, finds an arc's centre from them and cuts the arc into
// chord ends. GCodeParser uses the word readers and centreOf() as it reads a line; GCodeViewParse
// later gives the finished points to the longer generatePointsAlongArcOstrum(), which takes angles
// and sweep from getAngle() and calculateSweep(), settles the chord count and hands over to the
// shorter overload. NaN means "not given" or "not known" throughout, from a missing word to a
// centre that yields no points. No state is kept between calls.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Leaves z out, so the height of a helix does not add to its radius.
double planarDistance(const QVector3D& a, const QVector3D& b)
{
    const double dx = a.x() - b.x();
    const double dy = a.y() - b.y();
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace

double GCodePreprocessorUtils::coordOf(const Words& words, char c)
{
    for (const Word& word : words) {
        if (word.letter == c) {
            return word.value;
        }
    }
    // NaN and not 0, since S0 or P0 is a real value that callers must tell from a missing word.
    return NaN;
}

QVector3D GCodePreprocessorUtils::updatePointWithCommand(const QVector3D& initial, double x, double y, double z,
                                                         bool absoluteMode)
{
    auto coordinate = [absoluteMode](float current, double value) {
        if (std::isnan(value)) {
            return current;
        }
        // The sum is made in double and rounded to float once.
        return static_cast<float>(absoluteMode ? value : current + value);
    };
    return {coordinate(initial.x(), x), coordinate(initial.y(), y), coordinate(initial.z(), z)};
}

std::array<double, 3> GCodePreprocessorUtils::xyzOf(const Words& words)
{
    std::array<double, 3> xyz{NaN, NaN, NaN};
    for (const Word& word : words) {
        if (word.letter >= 'X' && word.letter <= 'Z') {
            // The letters X, Y and Z are consecutive, so Y lands at index 1.
            xyz[word.letter - 'X'] = word.value;
        }
    }
    return xyz;
}

QVector3D GCodePreprocessorUtils::convertRToCenter(const QVector3D& start, const QVector3D& end, double radius,
                                                   bool absoluteIJK, bool clockwise)
{
    // The R centre is a position whatever the I/J/K distance mode, which only says how I, J and K read.
    Q_UNUSED(absoluteIJK)
    const double x = end.x() - start.x();
    const double y = end.y() - start.y();
    const double h = 4.0 * radius * radius - x * x - y * y;
    // Too short an R is only logged: the root of a negative h is NaN and makes the centre NaN, as
    // do a missing R and an end equal to the start.
    if (h < 0) {
        qCDebug(lcToolpath) << "GCodePreprocessorUtils::convertRToCenter";
        qCDebug(lcToolpath) << "Error computing arc radius.";
    }
    // The centre lies off the chord's middle, on the side that direction and sign of R choose.
    // From (0,0) to (10,0) clockwise with R10, h is 300 and d is -1.732, giving the centre (5,
    // -8.66); R-10 flips it to (5, 8.66), the longer arc.
    double d = -std::sqrt(h) / std::hypot(x, y);
    if (!clockwise) {
        d = -d;
    }
    if (radius < 0) {
        d = -d;
    }
    const double ox = 0.5 * (x - y * d);
    const double oy = 0.5 * (y + x * d);
    return {static_cast<float>(start.x() + ox), static_cast<float>(start.y() + oy), 0.0f};
}

QVector3D GCodePreprocessorUtils::centreOf(const Words& words, const QVector3D& start, const QVector3D& end,
                                           bool absoluteIJKMode, bool clockwise)
{
    double i = NaN;
    double j = NaN;
    double k = NaN;
    double r = NaN;
    for (const Word& word : words) {
        switch (word.letter) {
        case 'I':
            i = word.value;
            break;
        case 'J':
            j = word.value;
            break;
        case 'K':
            k = word.value;
            break;
        case 'R':
            r = word.value;
            break;
        default:
            break;
        }
    }
    // A single I, J or K is enough to set R aside; the ones not given keep the start's coordinate.
    if (std::isnan(i) && std::isnan(j) && std::isnan(k)) {
        return convertRToCenter(start, end, r, absoluteIJKMode, clockwise);
    }
    return updatePointWithCommand(start, i, j, k, absoluteIJKMode);
}

double GCodePreprocessorUtils::getAngle(const QVector3D& start, const QVector3D& end)
{
    const double dx = end.x() - start.x();
    const double dy = end.y() - start.y();
    if (dx == 0.0) {
        // Coinciding points also end here, with 3 pi / 2.
        return dy > 0.0 ? RS_Const::Pi / 2.0 : 3.0 * RS_Const::Pi / 2.0;
    }
    if (dx > 0.0 && dy >= 0.0) {
        return std::atan(dy / dx);
    }
    if (dx < 0.0 && dy >= 0.0) {
        return RS_Const::Pi - std::fabs(std::atan(dy / dx));
    }
    if (dx < 0.0 && dy < 0.0) {
        return RS_Const::Pi + std::fabs(std::atan(dy / dx));
    }
    if (dx > 0.0 && dy < 0.0) {
        return 2.0 * RS_Const::Pi - std::fabs(std::atan(dy / dx));
    }
    // Reached only when a difference is NaN.
    return 0.0;
}

double GCodePreprocessorUtils::calculateSweep(double startAngle, double endAngle, bool isCw)
{
    // Must come before an end of 0 becomes 2 pi: a clockwise circle from 0 to 0 would otherwise
    // sweep 2 pi - 2 pi + 0 = 0.
    if (startAngle == endAngle) {
        return 2.0 * RS_Const::Pi;
    }
    if (endAngle == 0.0) {
        endAngle = 2.0 * RS_Const::Pi;
    }
    if (!isCw && startAngle > endAngle) {
        return 2.0 * RS_Const::Pi - startAngle + endAngle;
    }
    if (isCw && startAngle < endAngle) {
        return 2.0 * RS_Const::Pi - endAngle + startAngle;
    }
    return std::fabs(endAngle - startAngle);
}

QList<QVector3D> GCodePreprocessorUtils::generatePointsAlongArcOstrum(PointSegment::Planes plane,
                                                                      const QVector3D& start, const QVector3D& end,
                                                                      const QVector3D& center, bool clockwise,
                                                                      double radius, double minArcLength,
                                                                      double precision, bool arcDegreeMode)
{
    const QMatrix4x4 m = ArcPlane::into(plane);
    const QVector3D s = m.map(start);
    const QVector3D e = m.map(end);
    const QVector3D c = m.map(center);
    // One NaN coordinate makes the length NaN; the caller draws nothing for an empty list.
    if (std::isnan(c.length())) {
        return {};
    }
    // A negative R picks the longer arc through the centre; the circle itself has the positive radius.
    radius = std::fabs(radius);
    if (radius == 0.0) {
        radius = planarDistance(c, s);
    }
    const double startAngle = getAngle(c, s);
    const double endAngle = getAngle(c, e);
    const double sweep = calculateSweep(startAngle, endAngle, clockwise);

    double n = 0.0;
    if (arcDegreeMode && precision > 0.0) {
        // The fraction is dropped by the cast below: 100 degrees at 30 give 3 chords.
        n = std::max(sweep / RS_Math::deg2rad(precision), 1.0);
    } else {
        const double divisor = (precision <= 0.0 && minArcLength > 0.0) ? minArcLength : precision;
        // Rounded up, so that no chord spans more arc than asked: radius 10 over a quarter circle
        // is 15.708 mm, at 0.1 mm 158 chords.
        n = std::ceil(radius * sweep / divisor);
    }
    // NaN and nonsense counts give the end point alone; huge ones are held to the limit.
    int count = 1;
    // Compared as double before the cast, because converting an infinite or too large value to int
    // is undefined.
    if (n >= MaxArcPoints) {
        count = MaxArcPoints;
    } else if (n > 1.0) {
        count = static_cast<int>(n);
    }
    return generatePointsAlongArcOstrum(plane, s, e, c, clockwise, radius, startAngle, sweep, count);
}

// Expects p1, p2 and center already turned into the arc's plane, and turns each result back. With
// a start angle of 0, a clockwise sweep of pi / 2 and 3 points, the angles are -pi / 6 and -pi /
// 3, then p2 follows.
QList<QVector3D> GCodePreprocessorUtils::generatePointsAlongArcOstrum(PointSegment::Planes plane, const QVector3D& p1,
                                                                      const QVector3D& p2, const QVector3D& center,
                                                                      bool isCw, double radius, double startAngle,
                                                                      double sweep, int numPoints)
{
    const QMatrix4x4 m = ArcPlane::outOf(plane);
    if (radius == 0.0) {
        radius = planarDistance(center, p1);
    }
    QList<QVector3D> points;
    points.reserve(std::max(numPoints, 1));
    float z = p1.z();
    const float zIncrement = numPoints > 0 ? (p2.z() - p1.z()) / static_cast<float>(numPoints) : 0.0f;
    for (int i = 1; i < numPoints; ++i) {
        const double t = i * sweep / numPoints;
        double angle = isCw ? startAngle - t : startAngle + t;
        if (angle >= 2.0 * RS_Const::Pi) {
            angle -= 2.0 * RS_Const::Pi;
        }
        const double x = std::cos(angle) * radius + center.x();
        const double y = std::sin(angle) * radius + center.y();
        // Height grows by equal steps, which makes a helix when the ends differ in z.
        z += zIncrement;
        points.append(m.map(QVector3D(static_cast<float>(x), static_cast<float>(y), z)));
    }
    // The end is taken as given, not computed from the angle, so rounding leaves no gap before the
    // next move.
    points.append(m.map(p2));
    return points;
}
