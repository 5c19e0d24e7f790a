// The time of a G-code program, line by line.
#include "lc_gcodetimer.h"

#include <cmath>

#include "machineline.h"
#include "rs_constants.h"

namespace {
// Turns closer to none than this are whole turns, as the firmware takes them.
constexpr double kArcTurnEpsilon = 5e-7;
// G4, G53 and G92, ten times their number.
constexpr int kDwellCode = 40;
constexpr int kMachineFrameCode = 530;
constexpr int kSetOffsetCode = 920;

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
{
    // The machine may hold a feed rate from before the program.
    modes.forgetFeed();
}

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
    const MachineModes::Block block = modes.take(words);
    if (block.missingFeed != MachineModes::MissingFeed::None) {
        return;
    }
    double target[3] = {0.0, 0.0, 0.0};
    bool hasAxis[3] = {false, false, false};
    double offset[3] = {0.0, 0.0, 0.0};
    double radius = 0.0;
    bool hasRadius = false;
    bool machineFrame = false;
    bool setsOffset = false;
    bool dwell = false;
    bool waits = false;
    double dwellSeconds = 0.0;
    for (const MachineLine::Word& word : words.list) {
        const double v = word.value;
        const int code = static_cast<int>(std::lround(v * 10.0));
        if (word.letter == 'G') {
            dwell = dwell || code == kDwellCode;
            machineFrame = machineFrame || code == kMachineFrameCode;
            setsOffset = setsOffset || code == kSetOffsetCode;
        } else if (word.letter == 'M') {
            // Spindle, coolant, pauses and the program's end: the firmware lets the moves before them end first.
            waits = waits || (code >= 0 && code <= 90 && code % 10 == 0 && code != 60) || code == 300;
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
    if (waits || dwell) {
        settled += plan.finish();
    }
    if (dwell) {
        settled += std::max(0.0, dwellSeconds);
        return;
    }
    const double unit = block.unit;
    // G92 names where the head stands: the moves after it count from there, and it moves nothing.
    if (setsOffset) {
        for (int axis = 0; axis < 3; ++axis) {
            if (hasAxis[axis]) {
                position[axis] = target[axis] * unit;
            }
        }
        return;
    }
    if (!block.moves || (!hasAxis[0] && !hasAxis[1] && !hasAxis[2])) {
        return;
    }
    double to[3];
    for (int axis = 0; axis < 3; ++axis) {
        if (!hasAxis[axis]) {
            to[axis] = position[axis];
        } else if (block.relative && !machineFrame) {
            to[axis] = position[axis] + target[axis] * unit;
        } else {
            to[axis] = target[axis] * unit;
        }
        offset[axis] *= unit;
    }
    switch (block.motion) {
    case MachineModes::kRapid:
        // Without known limits a rapid runs at the fallback rate, or at the feed in force.
        moveTo(to, true, block.inverseTime ? 0.0 : block.feed);
        break;
    case MachineModes::kClockwise:
    case MachineModes::kCounterClockwise:
        arcTo(to, offset, radius * unit, hasRadius, block.motion == MachineModes::kClockwise, block);
        break;
    case MachineModes::kMotionCancel:
        break;
    default:
        // A feed move, or a probe to its target, which is the most it goes.
        moveTo(to, false, block.rateOver(std::hypot(to[0] - position[0], to[1] - position[1], to[2] - position[2])));
        break;
    }
}

void LC_GCodeTimer::moveTo(const double target[3], bool rapid, double rate)
{
    // Without known limits a rapid is timed at the fallback rate, or at the feed in force; a rate not known runs
    // at the axes' rates.
    const bool fallback = rapid && !plan.limitsKnown() && traverse > 0.0;
    const double known = std::isfinite(rate) && rate > 0.0 ? rate : 0.0;
    settled += plan.moveBy(target[0] - position[0], target[1] - position[1], target[2] - position[2],
                           fallback ? traverse : known, rapid);
    for (int axis = 0; axis < 3; ++axis) {
        position[axis] = target[axis];
    }
}

void LC_GCodeTimer::arcTo(const double target[3], const double offset[3], double radius, bool hasRadius, bool clockwise,
                          const MachineModes::Block& block)
{
    // The arc plane's two axes and the linear one (G17: X, Y, Z; G18: Z, X, Y; G19: Y, Z, X).
    const int first = modes.plane() == MachineModes::kPlaneZX ? 2 : (modes.plane() == MachineModes::kPlaneYZ ? 1 : 0);
    const int a0 = first;
    const int a1 = (first + 1) % 3;
    const int linear = (first + 2) % 3;
    double i = offset[a0];
    double j = offset[a1];
    if (hasRadius) {
        // The centre on the side the radius's sign and the turn's sense give.
        const double x = target[a0] - position[a0];
        const double y = target[a1] - position[a1];
        const double chord = std::hypot(x, y);
        double h = 4.0 * radius * radius - x * x - y * y;
        if (h < 0.0 || !(chord > 0.0)) {
            moveTo(target, false, block.rateOver(std::hypot(x, y, target[linear] - position[linear])));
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
    // In inverse time the whole arc takes a minute over F.
    const double rate = block.rateOver(std::hypot(turn * r, target[linear] - start[linear]));
    for (int k = 1; k < count; ++k) {
        const double angle = startAngle + turn * k / count;
        double point[3];
        point[a0] = centre0 + r * std::cos(angle);
        point[a1] = centre1 + r * std::sin(angle);
        point[linear] = start[linear] + (target[linear] - start[linear]) * k / count;
        moveTo(point, false, rate);
    }
    moveTo(target, false, rate);
}

double LC_GCodeTimer::seconds()
{
    settled += plan.finish();
    return settled;
}
