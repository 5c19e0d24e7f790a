// The end of a GRBL job: its record, its refused lines, its end lines and its end told once.
#include "grbljobend.h"

#include <utility>

#include "controller.h"
#include "grbllinewriter.h"
#include "grblqueries.h"
#include "grblrestwait.h"

GrblJobEnd::GrblJobEnd(Needs needs) : needs(std::move(needs)) {}

ControllerHost* GrblJobEnd::host() const { return needs.self.getHost(); }

void GrblJobEnd::noteStarting()
{
    if (needs.phase() != JobPhase::Idle)
        return;
    // A new job's record: the one before it has ended and was told then, not again at this start.
    produce = ProduceState{};
    needs.enterJob(JobPhase::Starting);
}

void GrblJobEnd::noteNotStarted()
{
    const JobPhase now = needs.phase();
    if (now != JobPhase::Idle && now != JobPhase::Starting)
        return;
    produce = ProduceState{0, ProduceState::kJobNotStarted, 1};
    needs.enterJob(JobPhase::Idle);
}

void GrblJobEnd::refuse(const QString& why)
{
    // A refused job ends at once, so the pages leave their running look and say it never started.
    if (!needs.running()) {
        noteNotStarted();
        if (host())
            host()->updateProduceStateInfo();
    }
    if (host())
        host()->reportProblem(why);
}

void GrblJobEnd::begin(const QString& endLines)
{
    // The job before still waiting for its end lines' answers is told now, before its count is cleared.
    tellFinished();
    produce = ProduceState{};
    refused.clear();
    jobEndGCode = endLines;
}

void GrblJobEnd::streaming()
{
    // The pages show a running job from its first line on, not while questions, the write or the rest wait held it
    // back.
    produce = ProduceState{1, 0, 0};
    if (host())
        host()->updateProduceStateInfo();
}

void GrblJobEnd::awaitEnd()
{
    finishQuery = needs.queries.nextQuery();
    needs.queries.askStatusUnlessAsked();
}

void GrblJobEnd::takeReport(LaserDef::MachineState state)
{
    // A job ends once its last line is answered and the machine has stopped (or checked the program). Only a
    // report asked for after that answer counts: one asked before may still show the machine idle.
    if (needs.phase() == JobPhase::Ending && needs.queries.answered(finishQuery)
        && (state == LaserDef::CHECK || state == LaserDef::IDLE))
        complete();
}

void GrblJobEnd::complete()
{
    produce = ProduceState{0, ProduceState::kJobCompleted, 1};
    // The end lines belong to the job: a machine that refuses one of them (a marker it does not know) is told of in
    // the same message as the job's own refused lines.
    needs.enterJob(JobPhase::Closing);
    if (host())
        host()->updateProduceStateInfo();
    if (!jobEndGCode.isEmpty())
        needs.writer.sendOwnLines(jobEndGCode, kJobEndLine, tr("the mode's end lines, after the job"));
    takeEndLineAnswer();
}

void GrblJobEnd::takeEndLineAnswer()
{
    if (!needs.writer.holds(kJobEndLine))
        tellFinished();
}

void GrblJobEnd::tellFinished()
{
    if (needs.phase() != JobPhase::Closing)
        return;
    needs.enterJob(JobPhase::Idle);
    if (host())
        host()->jobEnded(LaserDef::JobEnding::Finished, refused);
}

void GrblJobEnd::abandon(const QString& reason)
{
    // A job the station has not handed over yet (a question open, being written) ends before it started.
    if (needs.phase() == JobPhase::Starting) {
        noteNotStarted();
        if (host())
            host()->updateProduceStateInfo();
        return;
    }
    if (!needs.running())
        return;
    endEarly(LaserDef::JobEnding::Stopped, reason);
}

void GrblJobEnd::endWithAlarm()
{
    const bool closing = needs.phase() == JobPhase::Closing;
    if (!needs.running() && !closing)
        return;
    // The firmware takes no line while locked: the job's own lines still waiting (the mode's start and end lines, the
    // spindle's start the job's next line waited behind) go with it.
    for (const int own : {kSpindleRestartLine, kToolSpindleLine, kJobStartLine, kJobEndLine})
        needs.writer.dropWaiting(own);
    // Among the end lines the job's own lines are all run: it ends as it ends, with the end lines refused told.
    if (closing) {
        takeEndLineAnswer();
        return;
    }
    endEarly(LaserDef::JobEnding::Alarm, QString());
}

void GrblJobEnd::endEarly(LaserDef::JobEnding ending, const QString& reason)
{
    // Nothing of a job still waiting for the machine to rest, or held before its first line, reached the machine.
    const bool started = needs.reachedMachine();
    if (needs.waitsForRest())
        needs.rest.cancel();
    needs.enterJob(JobPhase::Idle);
    if (started)
        produce = ProduceState{0, 0, 1};
    else
        produce = ProduceState{0, ProduceState::kJobNotStarted, 1};
    if (host()) {
        host()->updateProduceStateInfo();
        // Stopped by the user or an alarm, or cut off for a reason, which says how it ended; one that never reached
        // the machine is shown as not started.
        if (!reason.isEmpty())
            host()->reportProblem(reason);
        else if (started)
            host()->jobEnded(ending, ending == LaserDef::JobEnding::Alarm ? refused : QList<RefusedJobLine>{});
    }
}

void GrblJobEnd::endUnstarted(const QString& why)
{
    // A job paused while it waited never started either.
    needs.enterJob(JobPhase::Idle);
    noteNotStarted();
    if (!host())
        return;
    host()->updateProduceStateInfo();
    host()->reportProblem(why);
}
