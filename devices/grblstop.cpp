// The GRBL controller's stop: held first, reset once the machine stands still.
#include "grblstop.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "controller.h"
#include "grblqueries.h"

GrblStop::GrblStop(Needs needs) : needs(std::move(needs)) {}

bool GrblStop::standsStill(LaserDef::MachineState state)
{
    switch (state) {
    case LaserDef::RUN:
    case LaserDef::HOLD1:
    case LaserDef::JOG:
    case LaserDef::HOME:
    case LaserDef::DOOR2:
    case LaserDef::DOOR3:
    case LaserDef::UNKNOWN:
        return false;
    default:
        return true;
    }
}

void GrblStop::stop()
{
    // A second Stop while the machine slows down waits with the first.
    if (underway())
        return;
    // Held to the end of its slowing down, or locked (a limit's alarm reports nothing more until it is reset): it
    // stands, unless a resume written since may have set it moving.
    const auto state = static_cast<LaserDef::MachineState>(needs.self.getMachineState());
    const bool standsHeld = state == LaserDef::HOLD0 || state == LaserDef::DOOR0 || state == LaserDef::DOOR1
        || state == LaserDef::ALARM || state == LaserDef::SLEEP;
    if (standsHeld && !needs.resumeWaiting()) {
        needs.reset();
        return;
    }
    needs.hold();
    enter(needs.queries.nextQuery());
    needs.queries.askStatusUnlessAsked();
}

void GrblStop::enter(std::optional<int> from)
{
    holdFrom.enter(from, {});
    ticks = 0;
}

void GrblStop::resetNow()
{
    enter(std::nullopt);
    needs.reset();
}

bool GrblStop::takeReport(LaserDef::MachineState state)
{
    // A report asked before the hold may show the machine before it took effect.
    if (!underway() || !needs.queries.answered(*holdFrom.now()) || !standsStill(state))
        return false;
    resetNow();
    return true;
}

void GrblStop::takeAlarm()
{
    if (underway())
        resetNow();
}

bool GrblStop::tick()
{
    if (!underway() || ++ticks < heldStopTicks(needs.queries.settings()))
        return false;
    // The machine never said it stands (its reports lost, a hold that does not end): a stop must not be left
    // waiting, so it is reset all the same, and the alarm it may raise is told.
    resetNow();
    return true;
}

int GrblStop::heldStopTicks(const std::optional<QMap<int, QString>>& settings)
{
    if (!settings)
        return kHeldStopTicks;
    // Read as every other reader of the machine's limits reads them; one not read stays 0 and counts for nothing.
    const LC_MotionLimits limits = GrblQueries::motionLimitsOf(*settings, LC_MotionLimits{});
    double fastest = 0.0;  // mm/s
    double gentlest = 0.0; // mm/s^2
    for (int axis = 0; axis < LC_MotionLimits::Axes; ++axis) {
        fastest = std::max(fastest, limits.maxRate[axis] / 60.0);
        if (limits.acceleration[axis] > 0.0)
            gentlest = gentlest > 0.0 ? std::min(gentlest, limits.acceleration[axis]) : limits.acceleration[axis];
    }
    if (fastest <= 0.0 || gentlest <= 0.0)
        return kHeldStopTicks;
    const double slowingTicks = std::ceil(fastest / gentlest * 1000.0 / kPollIntervalMs);
    return static_cast<int>(std::min<double>(kHeldStopTicks + slowingTicks, kHeldStopMostTicks));
}
