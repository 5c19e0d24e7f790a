// What waits for the GRBL machine to be at rest: the answers, the jog cancel, and the report after it.
#include "grblrestwait.h"

#include <algorithm>
#include <utility>

#include "grbllinewriter.h"
#include "grblqueries.h"

GrblRestWait::GrblRestWait(Needs needs) : needs(std::move(needs)) {}

void GrblRestWait::wait(Until what, Then next, Refused refusal)
{
    // Moves of a jog or frame not yet written would start again after the cancel.
    needs.writer.dropWaiting(kMotionLine);
    // A button's sequence still under way goes no further: what waits for rest comes first.
    needs.endSequence();
    enter(Step::Answers);
    until = what;
    then = std::move(next);
    refused = std::move(refusal);
    // Reports decide when the machine is at rest: the poll runs while anything waits for one.
    needs.queries.startPoll();
    advance();
}

void GrblRestWait::runFirst(Then first)
{
    then = [first = std::move(first), after = std::move(then)] {
        first();
        after();
    };
}

void GrblRestWait::cancel() { enter(Step::None); }

void GrblRestWait::enter(Step next)
{
    step.enter(next, {});
    switch (next) {
    case Step::None:
        then = nullptr;
        refused = nullptr;
        return;
    case Step::Answers:
        ticks = 0;
        return;
    case Step::Report:
        // Every line is answered, so no jog waits in the machine's buffer behind the cancel.
        needs.writer.writeRealtime(kJogCancel);
        needs.queries.forgetPosition();
        query = needs.queries.nextQuery();
        needs.queries.askStatusUnlessAsked();
        return;
    }
}

void GrblRestWait::advance()
{
    if (step != Step::Answers || !needs.writer.sent().isEmpty())
        return;
    enter(Step::Report);
}

void GrblRestWait::reportsFrom(int from) { query = std::max(query, from); }

void GrblRestWait::takeReport(LaserDef::MachineState state)
{
    if (step != Step::Report)
        return;
    // The report of an older query: the poll's next tick asks the one that decides.
    if (!needs.queries.answered(query))
        return;
    if (until == Until::JogEnded) {
        if (state != LaserDef::JOG && state != LaserDef::UNKNOWN)
            reach();
        return;
    }
    // The job's own pause: the machine stands still and takes lines, so the job starts, paused.
    const bool ownHold = needs.ownHold();
    switch (state) {
    case LaserDef::IDLE:
    case LaserDef::CHECK:
        reach();
        return;
    case LaserDef::ALARM:
        refuse(tr("the machine is in alarm. Unlock it or home it first."));
        return;
    case LaserDef::HOLD0:
        if (ownHold) {
            reach();
            return;
        }
        refuse(tr("the machine is paused (feed hold). Resume or reset it first."));
        return;
    case LaserDef::HOLD1:
        // Still slowing down into the job's own pause: a later report decides.
        if (ownHold)
            return;
        refuse(tr("the machine is paused (feed hold). Resume or reset it first."));
        return;
    case LaserDef::DOOR0:
    case LaserDef::DOOR1:
    case LaserDef::DOOR2:
    case LaserDef::DOOR3:
        refuse(tr("the machine's door is open."));
        return;
    case LaserDef::SLEEP:
        refuse(tr("the machine is asleep. Reset it first."));
        return;
    default:
        // Still jogging, slowing down, running or homing: a later report decides.
        return;
    }
}

void GrblRestWait::tick()
{
    if (waiting() && ++ticks > kRestWaitTicks)
        refuse(tr("the machine did not come to rest."));
}

void GrblRestWait::reach()
{
    const Then next = std::move(then);
    cancel();
    next();
}

void GrblRestWait::refuse(const QString& reason)
{
    const Refused refusal = std::move(refused);
    cancel();
    if (refusal)
        refusal(reason);
}
