// The time a job takes on a machine with rate and acceleration limits.
#include "lc_motionplan.h"
#include "rs_units.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Shorter moves are no motion.
constexpr double kMinLength = 1e-9;
// Directions closer than this to straight on or straight back are taken as those.
constexpr double kStraight = 0.999999;

// The limit of an axis-wise quantity along a unit direction: the tightest axis decides.
double alongDirection(const double perAxis[2], double ux, double uy)
{
    double limit = std::numeric_limits<double>::infinity();
    const double parts[2] = {std::fabs(ux), std::fabs(uy)};
    for (int axis = 0; axis < 2; ++axis) {
        if (parts[axis] > 0.0) {
            limit = std::min(limit, perAxis[axis] / parts[axis]);
        }
    }
    return limit;
}
} // namespace

LC_MotionPlan::LC_MotionPlan(const LC_MotionLimits& l) : limits(l), known(l.known()) {}

double LC_MotionPlan::move(const RS_Vector& from, const RS_Vector& to, double feed, bool rapid)
{
    if (!from.valid || !to.valid) {
        return 0.0;
    }
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    return moveAlong(std::sqrt(dx * dx + dy * dy), dx, dy, feed, rapid);
}

double LC_MotionPlan::moveAlong(double length, double dx, double dy, double feed, bool rapid)
{
    if (!known) {
        return feed > 0.0 ? length / RS_Units::perMinuteToPerSecond(feed) : 0.0;
    }
    if (!(length > kMinLength) || !std::isfinite(length)) {
        return 0.0;
    }
    const double chord = std::hypot(dx, dy);
    const double ux = chord > kMinLength ? dx / chord : 1.0;
    const double uy = chord > kMinLength ? dy / chord : 0.0;
    const double rates[2] = {RS_Units::perMinuteToPerSecond(limits.maxRate[0]),
                             RS_Units::perMinuteToPerSecond(limits.maxRate[1])};
    double top = alongDirection(rates, ux, uy);
    if (!rapid && feed > 0.0) {
        top = std::min(top, RS_Units::perMinuteToPerSecond(feed));
    }
    Block block;
    block.length = length;
    block.top = top;
    block.acceleration = alongDirection(limits.acceleration, ux, uy);
    block.maxEntry = 0.0;
    if (hasLast) {
        // The corner's speed: the path rounds it by at most the junction deviation at the acceleration.
        const double cosTheta = -(lastUnit[0] * ux + lastUnit[1] * uy);
        if (cosTheta < -kStraight) {
            block.maxEntry = std::numeric_limits<double>::infinity();
        } else if (cosTheta < kStraight) {
            const double sinHalf = std::sqrt(0.5 * (1.0 - cosTheta));
            block.maxEntry = std::sqrt(block.acceleration * limits.junctionDeviation * sinHalf / (1.0 - sinHalf));
        }
        block.maxEntry = std::min({block.maxEntry, block.top, planned.empty() ? block.top : planned.back().top});
    }
    lastUnit[0] = ux;
    lastUnit[1] = uy;
    hasLast = true;
    planned.push_back(block);
    return static_cast<int>(planned.size()) > LookAhead ? runOldest() : 0.0;
}

double LC_MotionPlan::runOldest()
{
    // Backwards from rest after the last planned move: how fast each move may be entered.
    double exit = 0.0;
    for (std::size_t i = planned.size(); i-- > 1;) {
        const Block& b = planned[i];
        exit = std::min(b.maxEntry, std::sqrt(exit * exit + 2.0 * b.acceleration * b.length));
    }
    const Block& first = planned.front();
    const double reachable = std::sqrt(entrySpeed * entrySpeed + 2.0 * first.acceleration * first.length);
    const double exitSpeed = std::min({exit, reachable, first.top});
    const double seconds = trapezoidSeconds(first.length, entrySpeed, exitSpeed, first.top, first.acceleration);
    entrySpeed = exitSpeed;
    planned.pop_front();
    return seconds;
}

double LC_MotionPlan::finish()
{
    double seconds = 0.0;
    while (!planned.empty()) {
        seconds += runOldest();
    }
    hasLast = false;
    entrySpeed = 0.0;
    return seconds;
}

double LC_MotionPlan::trapezoidSeconds(double length, double entry, double exit, double top, double acceleration)
{
    if (length <= 0.0) {
        return 0.0;
    }
    top = std::max(top, std::max(entry, exit));
    if (!(acceleration > 0.0) || !std::isfinite(acceleration)) {
        return top > 0.0 ? length / top : 0.0;
    }
    const double up = (top * top - entry * entry) / (2.0 * acceleration);
    const double down = (top * top - exit * exit) / (2.0 * acceleration);
    if (up + down <= length) {
        return (top - entry) / acceleration + (top - exit) / acceleration + (length - up - down) / top;
    }
    // No cruise: the peak where speeding up meets slowing down.
    const double peak = std::sqrt(std::max(0.0, acceleration * length + 0.5 * (entry * entry + exit * exit)));
    return std::max(0.0, (peak - entry) / acceleration) + std::max(0.0, (peak - exit) / acceleration);
}
