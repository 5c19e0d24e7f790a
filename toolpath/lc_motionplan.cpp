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
constexpr int kAxes = LC_MotionLimits::Axes;

// The limit of an axis-wise quantity along a unit direction: the tightest axis decides. An axis whose limit is not
// known holds nothing back.
double alongDirection(const double perAxis[kAxes], const double unit[kAxes])
{
    double limit = std::numeric_limits<double>::infinity();
    for (int axis = 0; axis < kAxes; ++axis) {
        const double part = std::fabs(unit[axis]);
        if (part > 0.0 && perAxis[axis] > 0.0) {
            limit = std::min(limit, perAxis[axis] / part);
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
    return moveBy(to.x - from.x, to.y - from.y, to.z - from.z, feed, rapid);
}

double LC_MotionPlan::moveBy(double dx, double dy, double dz, double feed, bool rapid)
{
    const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (!(length > kMinLength) || !std::isfinite(length)) {
        return 0.0;
    }
    const double unit[kAxes] = {dx / length, dy / length, dz / length};
    return add(length, unit, feed, rapid);
}

double LC_MotionPlan::add(double length, const double unit[kAxes], double feed, bool rapid)
{
    if (!known) {
        return feed > 0.0 ? length / RS_Units::perMinuteToPerSecond(feed) : 0.0;
    }
    if (!(length > kMinLength) || !std::isfinite(length)) {
        return 0.0;
    }
    double rates[kAxes];
    for (int axis = 0; axis < kAxes; ++axis) {
        rates[axis] = RS_Units::perMinuteToPerSecond(limits.maxRate[axis]);
    }
    double top = alongDirection(rates, unit);
    if (!rapid && feed > 0.0) {
        top = std::min(top, RS_Units::perMinuteToPerSecond(feed));
    }
    Block block;
    block.length = length;
    block.top = top;
    block.acceleration = alongDirection(limits.acceleration, unit);
    block.maxEntry = 0.0;
    // A move after the plan ran empty starts from rest.
    if (hasLast && !planned.empty()) {
        // The corner's speed: the path rounds it by at most the junction deviation, at the acceleration the axes
        // allow along the corner's own direction.
        double cosTheta = 0.0;
        double corner[kAxes];
        for (int axis = 0; axis < kAxes; ++axis) {
            cosTheta -= lastUnit[axis] * unit[axis];
            corner[axis] = unit[axis] - lastUnit[axis];
        }
        if (cosTheta < -kStraight) {
            block.maxEntry = std::numeric_limits<double>::infinity();
        } else if (cosTheta < kStraight) {
            const double norm = std::sqrt(corner[0] * corner[0] + corner[1] * corner[1] + corner[2] * corner[2]);
            for (double& part : corner) {
                part /= norm;
            }
            const double sinHalf = std::sqrt(0.5 * (1.0 - cosTheta));
            block.maxEntry = std::sqrt(alongDirection(limits.acceleration, corner) * limits.junctionDeviation * sinHalf
                                       / (1.0 - sinHalf));
        }
        block.maxEntry = std::min({block.maxEntry, block.top, planned.back().top});
    }
    for (int axis = 0; axis < kAxes; ++axis) {
        lastUnit[axis] = unit[axis];
    }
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
