// The GRBL controller's stop: held first, reset once the machine stands still.
#include "grblstop.h"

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
    if (!underway() || ++ticks < kHeldStopTicks)
        return false;
    // The machine never said it stands (its reports lost, a hold that does not end): a stop must not be left
    // waiting, so it is reset all the same, and the alarm it may raise is told.
    resetNow();
    return true;
}
