// The GRBL controller's job stream: its lines read and checked, the machine brought to rest, lines released as
// replies complete, pause and resume, tool change, program end and errors that hold the job.
#include "grblstream.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "controllerhost.h"
#include "grbljobend.h"
#include "grbllink.h"
#include "grbllinewriter.h"
#include "grblqueries.h"
#include "grblrestwait.h"
#include "lc_device.h"
#include "machineline.h"

using JobPhase = LaserDef::JobPhase;

namespace {
bool isHeldPhase(JobPhase phase) { return phase == JobPhase::Held || phase == JobPhase::Refused; }

// The job has begun on the machine: its running or held look, not its start's.
bool isOnMachine(JobPhase phase)
{
    return phase != JobPhase::Idle && phase != JobPhase::Starting && phase != JobPhase::Resting;
}
} // namespace

GrblStream::GrblStream(Needs needs) : needs(std::move(needs)) {}

bool GrblStream::isRunning() const
{
    switch (phase()) {
    case JobPhase::Idle:
    case JobPhase::Starting:
    case JobPhase::Closing:
        return false;
    default:
        return true;
    }
}

bool GrblStream::waitsForRest() const
{
    const JobPhase now = phase();
    return now == JobPhase::Resting || (isHeldPhase(now) && resumeTo == JobPhase::Resting);
}

bool GrblStream::heldWhileResting() const { return phase() == JobPhase::Held && resumeTo == JobPhase::Resting; }

bool GrblStream::reachedMachine() const { return shownPhase() != JobPhase::Starting && phase() != JobPhase::Resting; }

JobPhase GrblStream::shownPhase() const
{
    // A job held before its first line has not started on the machine: the pages still say it is starting.
    const JobPhase now = phase();
    if (isHeldPhase(now) && (resumeTo == JobPhase::Resting || resumeTo == JobPhase::Starting))
        return JobPhase::Starting;
    return now;
}

void GrblStream::enter(JobPhase next)
{
    const JobPhase before = job.enter(next, {});
    switch (next) {
    case JobPhase::Streaming:
        // Streaming from its first line on: a hold from now on resumes into the stream.
        if (before == JobPhase::Resting || resumeTo == JobPhase::Starting)
            enterResume(JobPhase::Streaming);
        break;
    case JobPhase::Held:
    case JobPhase::Refused:
        if (!isHeldPhase(before)) {
            enterResume(before);
            enterHeldReport(HeldReport::Awaited);
        }
        break;
    case JobPhase::Idle:
        enterResume(JobPhase::Streaming);
        break;
    default:
        break;
    }
    needs.questions.settle();
}

void GrblStream::tellHoldChange(JobPhase shownBefore)
{
    // A job on the machine held or running again: the pages offer Resume or Pause. Its start and end are told with
    // their records.
    const JobPhase shown = shownPhase();
    if (host() && isOnMachine(shownBefore) && isOnMachine(shown) && isHeldPhase(shownBefore) != isHeldPhase(shown))
        host()->updateProduceStateInfo();
}

void GrblStream::enterResume(JobPhase next)
{
    resumeTo.enter(next, {});
    needs.questions.settle();
}

void GrblStream::enterHeldReport(HeldReport next) { heldReport.enter(next, {}); }

void GrblStream::enterResumeWait(std::optional<ResumeWait> next) { resumeFrom.enter(next, {}); }

bool GrblStream::questionStands(GrblJobQuestions::Kind kind) const
{
    switch (kind) {
    case GrblJobQuestions::Kind::Held:
        return phase() == JobPhase::Refused;
    case GrblJobQuestions::Kind::Tool:
        return toolStep == ToolStep::Asking
            && (phase() == JobPhase::ToolChange || (phase() == JobPhase::Held && resumeTo == JobPhase::ToolChange));
    }
    return false;
}

void GrblStream::goOn()
{
    const std::optional<GrblJobQuestions::Kind> kind = needs.questions.asked();
    if (!kind)
        return;
    if (isHeldPhase(phase()))
        resume();
    // Held at its tool change, it stands there again now: the user's Go on carries the change out.
    if (*kind == GrblJobQuestions::Kind::Tool && phase() == JobPhase::ToolChange)
        resume();
}

void GrblStream::enterToolStep(ToolStep next)
{
    toolStep.enter(next, {});
    needs.questions.settle();
    // The machine answers a line once it is planned: only an idle report asked for after the last answer says every
    // move before the tool change is done.
    if (next == ToolStep::Draining)
        toolQuery = needs.queries.nextQuery();
}

void GrblStream::takeToolStep()
{
    switch (toolStep) {
    case ToolStep::Draining:
        needs.queries.askStatusUnlessAsked();
        return;
    case ToolStep::StoppingSpindle:
        needs.writer.sendOwn(QStringLiteral("M5"), kToolSpindleLine, tr("stopping the spindle for the tool change"));
        return;
    case ToolStep::Asking:
        // One question per tool-change stop: a job held at it and resumed is not asked again.
        if (needs.questions.asked())
            return;
        needs.questions.ask(GrblJobQuestions::Kind::Tool, [this](int number) {
            if (host())
                host()->dialogToolChange(&needs.self, number, toolNamed());
        });
        return;
    }
}

ProduceState GrblStream::produceState() const
{
    ProduceState state = needs.end.record();
    state.phase = shownPhase();
    state.linesAll = lineCount.value(0);
    state.linesSent = lineCount.value(1);
    state.linesAnswered = lineCount.value(2);
    return state;
}

void GrblStream::resumeHeld()
{
    const JobPhase next = resumeTo;
    const JobPhase shownBefore = shownPhase();
    switch (next) {
    case JobPhase::Resting:
        // Still waiting for the machine to come to rest: only a report asked for after the resume says so.
        enter(JobPhase::Resting);
        needs.rest.reportsFrom(needs.queries.nextQuery());
        return;
    case JobPhase::Starting:
        enter(JobPhase::Resting);
        beginStreaming();
        return;
    case JobPhase::ToolChange:
        enter(JobPhase::ToolChange);
        // The step it was held in is taken again.
        enterToolStep(toolStep);
        tellHoldChange(shownBefore);
        takeToolStep();
        return;
    default:
        enter(next);
        tellHoldChange(shownBefore);
        // Nothing may be outstanding to release the next lines, so they go now.
        if (next == JobPhase::Streaming)
            sendNext();
        return;
    }
}

void GrblStream::followMachineHold(LaserDef::MachineState state)
{
    // Our resume not yet taken: the hold its reports still show is the one it ends.
    if (resumeWaiting())
        return;
    switch (shownPhase()) {
    case JobPhase::Streaming:
    case JobPhase::ToolChange:
    case JobPhase::Ending:
        // Held from elsewhere (the console's "!", the door, a program pause): no line goes until it runs again.
        if (Controller::isHoldState(state)) {
            const JobPhase shownBefore = shownPhase();
            enter(JobPhase::Held);
            enterHeldReport(HeldReport::Reported);
            tellHoldChange(shownBefore);
        }
        return;
    case JobPhase::Held:
    case JobPhase::Refused:
        if (Controller::isHoldState(state)) {
            if (heldReport == HeldReport::Awaited)
                enterHeldReport(HeldReport::Reported);
        } else if (state == LaserDef::ALARM) {
            // The alarm's own path ends or holds the job; what it held no longer moves on its own.
            enterHeldReport(HeldReport::GivenUp);
        } else if (state == LaserDef::RUN && heldReport == HeldReport::Reported) {
            // Resumed from elsewhere: the job goes on with the machine.
            resumeHeld();
        }
        return;
    default:
        // Not begun on the machine (held before its first line too): the rest wait reads the reports.
        return;
    }
}

void GrblStream::start(QStringList given, const MachinePass::Judge& again)
{
    // Until the machine is read (after every reset) nothing of it is known to judge a job by.
    if (needs.linkPhase() != Controller::LinkPhase::Ready) {
        needs.end.refuse(tr("The machine is not connected, or still being reset and read: the job was not started."));
        return;
    }
    if (isRunning()) {
        needs.end.refuse(tr("A job is already running: the new job was not started."));
        return;
    }
    // Each line as the machine will read it, its comments gone: what is sent is what was checked. Blank lines and
    // comments alone are no lines of the job, nor a stream marker where the firmware takes none; each line sent
    // keeps its row, which its answer is told for.
    QStringList streamed;
    QList<int> rows;
    for (int i = 0; i < given.size(); ++i) {
        QString read = MachineLine::of(given.at(i));
        // A tape mark only marks where the program's file starts and ends; the firmware would refuse it.
        if ((isStreamMarker(read) && !needs.queries.takesOwnWords()) || MachineLine::isTapeMark(read))
            read.clear();
        if (!read.isEmpty()) {
            streamed.append(read);
            rows.append(i);
        }
        if (read.length() > kMaxLineLength) {
            needs.end.refuse(tr("Line %1 of the job has %2 characters; the machine takes at most %3. The job was not "
                                "started.")
                                 .arg(i + 1)
                                 .arg(read.length())
                                 .arg(kMaxLineLength));
            return;
        }
        if (const std::optional<QChar> stray = MachineLine::strayCharacter(read)) {
            needs.end.refuse(
                tr("Line %1 of the job holds the character %2 outside a comment: the machine would take it as "
                   "a command of its own, or drop it. The job was not started.")
                    .arg(i + 1)
                    .arg(MachineLine::nameOf(*stray)));
            return;
        }
    }
    if (streamed.isEmpty()) {
        needs.end.refuse(tr("The job file is empty: the job was not started."));
        return;
    }
    if (!linesHaveMoves(streamed)) {
        needs.end.refuse(tr("The job has no moves: there is nothing to cut."));
        return;
    }

    fileLines = std::move(streamed);
    fileRows = std::move(rows);
    nextLine = 0;
    lineCount = {static_cast<int>(fileLines.size()), 0, 0};
    toolChangedAt = -1;
    jobSpindle.reset(LC_Device::getProcessType() == RS2::ProcessCNC);
    // One start and one end per stream: a job written for this mode holds them already. Only the lines up to the
    // program end are streamed.
    QStringList upToEnd;
    for (const QString& fileLine : fileLines) {
        upToEnd.append(fileLine);
        if (MachineLine::endsProgram(fileLine))
            break;
    }
    jobStartGCode = linesHold(upToEnd, scripts.start) ? QString() : scripts.start;
    // The job before still waiting for its end lines' answers is told first.
    needs.end.begin(linesHold(upToEnd, scripts.end) ? QString() : scripts.end);
    // GRBL answers every line with error:9 while it still jogs (a frame, the jog pad): the job waits, and is judged
    // again once the machine is at rest, as it stands then.
    enter(JobPhase::Resting);
    needs.rest.wait(
        GrblRestWait::Until::Rest,
        [this, again] {
            const QString refusal = again();
            if (refusal.isEmpty())
                beginStreaming();
            else
                needs.end.endUnstarted(refusal);
        },
        [this](const QString& reason) { needs.end.endUnstarted(tr("The job was not started: %1").arg(reason)); });
}

void GrblStream::beginStreaming()
{
    // Paused before its first line: nothing goes to the machine until the user resumes.
    if (isHeldPhase(phase())) {
        enterResume(JobPhase::Starting);
        return;
    }
    enter(JobPhase::Streaming);
    needs.end.streaming();
    if (!jobStartGCode.isEmpty())
        needs.writer.sendOwnLines(jobStartGCode, kJobStartLine, tr("the mode's start lines, before the job"));
    sendNext();
}

void GrblStream::sendNext()
{
    GrblLineWriter& writer = needs.writer;
    if (!writer.pending().isEmpty())
        return;
    // Lines written to a closed link would be counted as sent and never answered.
    if (!GrblLink::takesLines(needs.linkPhase()))
        return;
    while (nextLine < fileLines.size()) {
        QString line = fileLines.at(nextLine);
        // A tool change is a point the job stops at, once every line before it is done.
        const bool toolChange = MachineLine::changesTool(line);
        if (toolChange) {
            if (toolChangedAt != nextLine) {
                if (writer.sent().isEmpty())
                    beginToolChange();
                break;
            }
            line = toolChangedLine();
        } else if (sendSpindleRestart()) {
            // The cutter goes on only behind a spindle at the job's speed; the dwell waits behind its start.
            break;
        }
        if (!writer.hasRoomFor(static_cast<int>(line.length())))
            break;
        // Nothing goes behind a program end until the machine answers it: it may end the job there.
        if (!writer.sent().isEmpty() && MachineLine::endsProgram(writer.sent().last().command))
            break;
        writer.send(line, nextLine, true, false);
        jobSpindle.take(line);
        ++nextLine;
        lineCount[1] = nextLine;
        if (host())
            host()->updateFileLineCountInfo();
    }
}

bool GrblStream::sendSpindleRestart()
{
    bool queued = false;
    for (const QString& line : jobSpindle.takeRestart()) {
        queued =
            needs.writer.sendOwn(line, kSpindleRestartLine, tr("starting the spindle again at the job's speed"), queued)
                == Queued
            || queued;
    }
    return !needs.writer.pending().isEmpty();
}

void GrblStream::takeOutside(const QString& line)
{
    if (isRunning())
        jobSpindle.takeOutside(line);
}

void GrblStream::takeAnswer(int tableIndex, const QString& command, const QString& response)
{
    const JobPhase now = phase();
    if (!isRunning() || now == JobPhase::Resting)
        return;
    bool linesDone = false;
    if (tableIndex >= 0) {
        lineCount[2] = tableIndex;
        if (host())
            host()->updateTableDataInfo(fileRows.value(tableIndex, tableIndex), response);
        // Only job lines end the job: a start line's reply must not end a one-line job.
        linesDone = tableIndex == fileLines.size() - 1 || MachineLine::endsProgram(command);
    }
    if (linesDone) {
        // The machine answers a line once it is planned, long before the move ends: the job ends on the first idle
        // report asked for from now on. A held job ends once it is resumed.
        if (isHeldPhase(now))
            enterResume(JobPhase::Ending);
        else
            enter(JobPhase::Ending);
        needs.end.awaitEnd();
        return;
    }
    if (now == JobPhase::ToolChange) {
        // The spindle has stopped for the tool change: the user is asked now.
        if (tableIndex == kToolSpindleLine && toolStep == ToolStep::StoppingSpindle) {
            enterToolStep(ToolStep::Asking);
            takeToolStep();
        }
        return;
    }
    if (now == JobPhase::Streaming && nextLine < fileLines.size())
        sendNext();
}

void GrblStream::takeHoldReport(LaserDef::MachineState state)
{
    checkResumeReport(state);
    followMachineHold(state);
}

void GrblStream::forgetReset()
{
    nextLine = 0;
    enterResumeWait(std::nullopt);
}

QString GrblStream::toolChangedLine() const
{
    // Its other words go; a line of M6 alone tells the machine the tool now in, which it takes.
    const QString rest = MachineLine::withoutToolChange(fileLines.value(nextLine));
    if (!rest.isEmpty())
        return rest;
    return QStringLiteral("T%1").arg(std::max(toolNamed(), 0));
}

int GrblStream::toolNamed() const
{
    // The line's own T word, or the tool the job selected on a line before it.
    const std::optional<double> tool = MachineLine::wordsOf(fileLines.value(nextLine)).value('T');
    return tool ? static_cast<int>(std::lround(*tool)) : needs.queries.plannedState().tool();
}

void GrblStream::beginToolChange()
{
    // The tool already in (changed by the user since the connection opened) needs no change.
    const int named = toolNamed();
    if (named > 0 && named == toolIn) {
        toolChangedAt = nextLine;
        sendNext();
        return;
    }
    enter(JobPhase::ToolChange);
    enterToolStep(ToolStep::Draining);
    takeToolStep();
}

void GrblStream::takeToolReport(LaserDef::MachineState state)
{
    if (phase() != JobPhase::ToolChange || toolStep != ToolStep::Draining || !needs.queries.answered(toolQuery)
        || state != LaserDef::IDLE || !needs.writer.idle())
        return;
    // Never changed under a turning spindle; a spindle already stopped needs no line.
    enterToolStep(needs.queries.plannedState().powered() || jobSpindle.turning() ? ToolStep::StoppingSpindle
                                                                                 : ToolStep::Asking);
    takeToolStep();
}

void GrblStream::finishToolChange()
{
    // Its line goes next without M6, after the spindle's start at the job's speed and its dwell where the job
    // had it turning.
    toolChangedAt = nextLine;
    toolIn = toolNamed();
    enter(JobPhase::Streaming);
    sendNext();
}

void GrblStream::holdFor(const QString& kind, int code, int tableIndex, const QString& line)
{
    if (kind == QLatin1String("error"))
        needs.end.refuseLine({tableIndex >= 0 ? fileRows.value(tableIndex, tableIndex) + 1 : 0, line, code});
    // Lines already in the machine answer with further errors: the user is asked once.
    if (phase() == JobPhase::Refused)
        return;
    const JobPhase shownBefore = shownPhase();
    enter(JobPhase::Refused);
    tellHoldChange(shownBefore);
    writeHold();
    needs.questions.ask(GrblJobQuestions::Kind::Held, [this, kind, code](int number) {
        if (host())
            host()->dialogJobHeld(&needs.self, number, kind, code);
    });
}

void GrblStream::pause()
{
    writeHold();
    const JobPhase now = phase();
    if (!isRunning() || isHeldPhase(now))
        return;
    // Not streaming yet: the job starts paused once the machine is at rest, and the hold it reports from now on is
    // this pause's own.
    const JobPhase shownBefore = shownPhase();
    enter(JobPhase::Held);
    tellHoldChange(shownBefore);
}

void GrblStream::resume()
{
    if (needs.stopping())
        return;
    const JobPhase now = phase();
    if (now == JobPhase::ToolChange) {
        // Only the user's answer to the tool change carries the job on; the machine stands idle, not held.
        if (toolStep == ToolStep::Asking)
            finishToolChange();
        return;
    }
    writeResume();
    if (!isHeldPhase(now)) {
        if (now == JobPhase::Streaming)
            sendNext();
        return;
    }
    resumeHeld();
}

// --- The feed hold ---

void GrblStream::writeHold()
{
    needs.writer.writeRealtime(kFeedHold);
    holdAskedAfter = needs.queries.nextQuery();
    // A resume still waiting for the hold to complete is overtaken by this hold.
    enterResumeWait(std::nullopt);
}

void GrblStream::writeResume()
{
    if (needs.stopping())
        return;
    // The firmware takes "~" only once its hold is complete; while it still slows down it drops it, and the
    // reports asked from now on say whether it was taken. A complete hold reported before our last "!" was another.
    needs.writer.writeRealtime(kCycleStart);
    const bool holdComplete = needs.self.getMachineState() == LaserDef::HOLD0 && needs.queries.answered(holdAskedAfter);
    enterResumeWait(ResumeWait{needs.queries.nextQuery(), holdComplete});
}

void GrblStream::checkResumeReport(LaserDef::MachineState state)
{
    const std::optional<ResumeWait> wait = resumeFrom.now();
    if (!wait || !needs.queries.answered(wait->askedAfter))
        return;
    switch (state) {
    case LaserDef::HOLD1:
        // Still slowing down: the poll's next report decides. Asked at once instead, the machine would be asked
        // back to back for as long as it slows down.
        return;
    case LaserDef::HOLD0:
        // A complete hold takes "~": a report read with it may still show the hold, and one after that shows a hold
        // of its own (the program's next pause, M0), which a second "~" would carry the job past.
        if (wait->holdComplete) {
            if (needs.queries.answered(wait->askedAfter + 1))
                enterResumeWait(std::nullopt);
            return;
        }
        // The hold completed after the "~" came: written again, now the firmware takes it.
        writeResume();
        return;
    default:
        // Running again, or in a state no resume leaves (a door opened, an alarm): nothing more to do.
        enterResumeWait(std::nullopt);
        return;
    }
}
