// The time of a G-code program, line by line.
#include "lc_gcodetimer.h"

#include <cmath>

#include "machineline.h"
#include "rs_constants.h"
#include "rs_units.h"

namespace {
// Turns closer to none than this are whole turns, as the firmware takes them.
constexpr double kArcTurnEpsilon = 5e-7;

int axisOf(char letter)
{
    switch (letter) {
    case 'X':
        return 0;
    case 'Y':
        return 1;
    case 'Z':
        return 2;
    default:
        return -1;
    }
}

int offsetAxisOf(char letter)
{
    switch (letter) {
    case 'I':
        return 0;
    case 'J':
        return 1;
    case 'K':
        return 2;
    default:
        return -1;
    }
}
} // namespace

LC_GCodeTimer::LC_GCodeTimer(const LC_MotionLimits& limits, double traverseFallback)
    : plan(limits), traverse(traverseFallback)
{}

void LC_GCodeTimer::line(std::string_view text)
{
    // A user's script is one line of the job holding many.
    const std::size_t lineEnd = text.find_first_of("\r\n");
    if (lineEnd != std::string_view::npos) {
        line(text.substr(0, lineEnd));
        line(text.substr(lineEnd + 1));
        return;
    }
    // Read as the firmware reads it: a line it would refuse moves nothing and takes no time.
    const MachineLine::Words words = MachineLine::wordsOf(text);
    if (!words.readable) {
        return;
    }
    double target[3] = {0.0, 0.0, 0.0};
    bool hasAxis[3] = {false, false, false};
    double offset[3] = {0.0, 0.0, 0.0};
    double radius = 0.0;
    bool hasRadius = false;
    bool machineFrame = false;
    bool dwell = false;
    bool waits = false;
    double dwellSeconds = 0.0;
    bool lineInches = inches;
    Motion lineMotion = motion;
    for (const MachineLine::Word& word : words.list) {
        const double v = word.value;
        const int code = static_cast<int>(std::lround(v * 10.0));
        if (word.letter == 'G') {
            switch (code) {
            case 0:
                lineMotion = Motion::Rapid;
                break;
            case 10:
                lineMotion = Motion::Feed;
                break;
            case 20:
                lineMotion = Motion::ClockwiseArc;
                break;
            case 30:
                lineMotion = Motion::CounterClockwiseArc;
                break;
            case 40:
                dwell = true;
                break;
            case 170:
                plane[0] = 0, plane[1] = 1, plane[2] = 2;
                break;
            case 180:
                plane[0] = 2, plane[1] = 0, plane[2] = 1;
                break;
            case 190:
                plane[0] = 1, plane[1] = 2, plane[2] = 0;
                break;
            case 200:
                lineInches = true;
                break;
            case 210:
                lineInches = false;
                break;
            case 530:
                machineFrame = true;
                break;
            case 800:
                lineMotion = Motion::None;
                break;
            case 900:
                relative = false;
                break;
            case 910:
                relative = true;
                break;
            default:
                break;
            }
        } else if (word.letter == 'M') {
            // Spindle, coolant, pauses and the program's end: the firmware lets the moves before them end first.
            waits = waits || (code >= 0 && code <= 90 && code % 10 == 0 && code != 60) || code == 300;
        } else if (word.letter == 'F') {
            feed = v;
        } else if (word.letter == 'P') {
            dwellSeconds = v;
        } else if (word.letter == 'R') {
            radius = v;
            hasRadius = true;
        } else if (const int axis = axisOf(word.letter); axis >= 0) {
            target[axis] = v;
            hasAxis[axis] = true;
        } else if (const int axis = offsetAxisOf(word.letter); axis >= 0) {
            offset[axis] = v;
        }
    }
    const double unit = lineInches ? RS_Units::MillimetresPerInch : 1.0;
    inches = lineInches;
    if (waits || dwell) {
        settled += plan.finish();
    }
    if (dwell) {
        settled += std::max(0.0, dwellSeconds);
        return;
    }
    motion = lineMotion;
    if (!hasAxis[0] && !hasAxis[1] && !hasAxis[2]) {
        return;
    }
    double to[3];
    for (int axis = 0; axis < 3; ++axis) {
        if (!hasAxis[axis]) {
            to[axis] = position[axis];
        } else if (relative && !machineFrame) {
            to[axis] = position[axis] + target[axis] * unit;
        } else {
            to[axis] = target[axis] * unit;
        }
        offset[axis] *= unit;
    }
    switch (motion) {
    case Motion::Rapid:
        moveTo(to, true);
        break;
    case Motion::Feed:
        moveTo(to, false);
        break;
    case Motion::ClockwiseArc:
    case Motion::CounterClockwiseArc:
        arcTo(to, offset, radius * unit, hasRadius, motion == Motion::ClockwiseArc);
        break;
    case Motion::None:
        break;
    }
}

void LC_GCodeTimer::moveTo(const double target[3], bool rapid)
{
    const double rate = (inches ? RS_Units::MillimetresPerInch : 1.0) * feed;
    // Without known limits a rapid is timed at the fallback rate, or at the feed in force.
    const bool fallback = rapid && !plan.limitsKnown() && traverse > 0.0;
    settled += plan.moveBy(target[0] - position[0], target[1] - position[1], target[2] - position[2],
                           fallback ? traverse : rate, rapid);
    for (int axis = 0; axis < 3; ++axis) {
        position[axis] = target[axis];
    }
}

void LC_GCodeTimer::arcTo(const double target[3], const double offset[3], double radius, bool hasRadius, bool clockwise)
{
    const int a0 = plane[0];
    const int a1 = plane[1];
    const int linear = plane[2];
    double i = offset[a0];
    double j = offset[a1];
    if (hasRadius) {
        // The centre on the side the radius's sign and the turn's sense give.
        const double x = target[a0] - position[a0];
        const double y = target[a1] - position[a1];
        const double chord = std::hypot(x, y);
        double h = 4.0 * radius * radius - x * x - y * y;
        if (h < 0.0 || !(chord > 0.0)) {
            moveTo(target, false);
            return;
        }
        h = -std::sqrt(h) / chord;
        if (!clockwise) {
            h = -h;
        }
        if (radius < 0.0) {
            h = -h;
        }
        i = 0.5 * (x - y * h);
        j = 0.5 * (y + x * h);
    }
    const double r = std::hypot(i, j);
    const double centre0 = position[a0] + i;
    const double centre1 = position[a1] + j;
    const double r0 = -i;
    const double r1 = -j;
    const double rt0 = target[a0] - centre0;
    const double rt1 = target[a1] - centre1;
    double turn = std::atan2(r0 * rt1 - r1 * rt0, r0 * rt0 + r1 * rt1);
    if (clockwise) {
        if (turn >= -kArcTurnEpsilon) {
            turn -= RS_Const::TwoPi;
        }
    } else if (turn <= kArcTurnEpsilon) {
        turn += RS_Const::TwoPi;
    }
    const double tolerance = plan.motionLimits().arcTolerance;
    const double chordRoom =
        tolerance > 0.0 && 2.0 * r > tolerance ? std::sqrt(tolerance * (2.0 * r - tolerance)) : 0.0;
    const double segments = chordRoom > 0.0 ? std::floor(std::fabs(0.5 * turn * r) / chordRoom) : 0.0;
    const double start[3] = {position[0], position[1], position[2]};
    const double startAngle = std::atan2(r1, r0);
    const int count = segments > 1.0 && std::isfinite(segments) ? static_cast<int>(std::min(segments, 1e7)) : 1;
    for (int k = 1; k < count; ++k) {
        const double angle = startAngle + turn * k / count;
        double point[3];
        point[a0] = centre0 + r * std::cos(angle);
        point[a1] = centre1 + r * std::sin(angle);
        point[linear] = start[linear] + (target[linear] - start[linear]) * k / count;
        moveTo(point, false);
    }
    moveTo(target, false);
}

double LC_GCodeTimer::seconds()
{
    settled += plan.finish();
    return settled;
}
