// The GRBL controller's job: its lines read and checked, the machine brought to rest, lines released as replies
// complete, pause and resume, tool change, program end, errors that hold the job, and its end; each step a phase of
// the job entered in one place.

#include <algorithm>

#include "controllerhost.h"
#include "gcodefilereader.h"
#include "gcodepreprocessorutils.h"
#include "grblcontroller.h"
#include "lc_device.h"

using JobPhase = LaserDef::JobPhase;

namespace {
bool isHeldPhase(JobPhase phase) { return phase == JobPhase::Held || phase == JobPhase::Refused; }

// The job has begun on the machine: its running or held look, not its start's.
bool isOnMachine(JobPhase phase)
{
    return phase != JobPhase::Idle && phase != JobPhase::Starting && phase != JobPhase::Resting;
}
} // namespace

bool GRBLController::isJobRunning() const
{
    switch (jobPhase()) {
    case JobPhase::Idle:
    case JobPhase::Starting:
    case JobPhase::Closing:
        return false;
    default:
        return true;
    }
}

LaserDef::JobPhase GRBLController::shownJobPhase() const
{
    // A job held before its first line has not started on the machine: the pages still say it is starting.
    const JobPhase phase = jobPhase();
    if (isHeldPhase(phase) && (resumeTo == JobPhase::Resting || resumeTo == JobPhase::Starting))
        return JobPhase::Starting;
    return phase;
}

void GRBLController::noteJobStarting()
{
    tellRefusedLines();
    Controller::noteJobStarting();
}

void GRBLController::enterJob(JobPhase next)
{
    const JobPhase before = jobPhase();
    const JobPhase shownBefore = shownJobPhase();
    job = next;
    switch (next) {
    case JobPhase::Streaming:
        // The pages show a running job from its first line on, not while questions, the write or the rest wait
        // held it back.
        if (before == JobPhase::Resting || resumeTo == JobPhase::Starting) {
            resumeTo = JobPhase::Streaming;
            produceState = ProduceState{1, 0, 0};
            if (host)
                host->updateProduceStateInfo();
            return;
        }
        break;
    case JobPhase::Held:
    case JobPhase::Refused:
        if (!isHeldPhase(before)) {
            // A tool change the user carries on from, or a pause in it, lets the stream go on once it is answered.
            resumeTo = before == JobPhase::ToolChange ? JobPhase::Streaming : before;
            heldReport = HeldReport::Awaited;
        }
        break;
    case JobPhase::Idle:
        resumeTo = JobPhase::Streaming;
        break;
    default:
        break;
    }
    // A job on the machine held or running again: the pages offer Resume or Pause. Its start and end are told with
    // their records.
    const JobPhase shown = shownJobPhase();
    if (host && isOnMachine(shownBefore) && isOnMachine(shown) && isHeldPhase(shownBefore) != isHeldPhase(shown))
        host->updateProduceStateInfo();
}

void GRBLController::resumeHeldJob()
{
    const JobPhase next = resumeTo;
    switch (next) {
    case JobPhase::Resting:
        // Still waiting for the machine to come to rest: only a report asked for after the resume says so.
        enterJob(JobPhase::Resting);
        restQuery = std::max(restQuery, queriesSent + 1);
        return;
    case JobPhase::Starting:
        enterJob(JobPhase::Resting);
        beginStreaming();
        return;
    default:
        enterJob(next);
        // Nothing may be outstanding to release the next lines, so they go now.
        if (next == JobPhase::Streaming)
            sendNextFileCommands();
        return;
    }
}

void GRBLController::followMachineHold(LaserDef::MachineState state)
{
    // Our resume not yet taken: the hold its reports still show is the one it ends.
    if (resume == ResumeWait::UntilHeld)
        return;
    switch (shownJobPhase()) {
    case JobPhase::Streaming:
    case JobPhase::ToolChange:
    case JobPhase::Ending:
        // Held from elsewhere (the console's "!", the door, a program pause): no line goes until it runs again.
        if (Controller::isHoldState(state)) {
            enterJob(JobPhase::Held);
            heldReport = HeldReport::Reported;
        }
        return;
    case JobPhase::Held:
    case JobPhase::Refused:
        if (Controller::isHoldState(state)) {
            if (heldReport == HeldReport::Awaited)
                heldReport = HeldReport::Reported;
        } else if (state == LaserDef::ALARM) {
            // The alarm's own path ends or holds the job; what it held no longer moves on its own.
            heldReport = HeldReport::GivenUp;
        } else if (state == LaserDef::RUN && heldReport == HeldReport::Reported) {
            // Resumed from elsewhere: the job goes on with the machine.
            resumeHeldJob();
        }
        return;
    default:
        // Not begun on the machine (held before its first line too): the rest wait reads the reports.
        return;
    }
}

bool GRBLController::linesHaveMoves(const QStringList& lines)
{
    static const QRegularExpression motionWord(QStringLiteral("G0*([0-3])(?!\\d)"));
    static const QRegularExpression axisWord(QStringLiteral("[XYZA]\\s*[-+.0-9]"));
    // Words that take axis values without moving along them (G53 moves, in machine coordinates).
    static const QRegularExpression nonMotion(QStringLiteral("G(10|28|30|38\\.\\d|92)(?!\\d)|^\\$"));
    int motion = 0;
    for (const QString& raw : lines) {
        const QString line = GCodePreprocessorUtils::removeComment(raw).toUpper();
        if (nonMotion.match(line).hasMatch())
            continue;
        QRegularExpressionMatchIterator it = motionWord.globalMatch(line);
        while (it.hasNext())
            motion = it.next().captured(1).toInt();
        if (motion != 0 && axisWord.match(line).hasMatch())
            return true;
    }
    return false;
}

bool GRBLController::isStreamMarker(const QString& line)
{
    static const QRegularExpression marker(QStringLiteral("^\\[STREAM_(START|END)\\]$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return marker.match(line.trimmed()).hasMatch();
}

bool GRBLController::linesHold(const QStringList& lines, const QString& text)
{
    for (const QString& part : text.split(u'\n')) {
        const QString wanted = part.trimmed();
        if (wanted.isEmpty())
            continue;
        const bool held = std::any_of(lines.cbegin(), lines.cend(), [&wanted](const QString& line) {
            return line.trimmed().compare(wanted, Qt::CaseInsensitive) == 0;
        });
        if (!held)
            return false;
    }
    return true;
}

void GRBLController::refuseJob(const QString& why)
{
    // A refused job ends at once, so the pages leave their running look and say it never started.
    if (!isJobRunning()) {
        noteJobNotStarted();
        if (host)
            host->updateProduceStateInfo();
    }
    if (host)
        host->reportProblem(why);
}

void GRBLController::onCmdProduceStartClicked(const QString& path, const MachinePass&)
{
    // Without a named file there is no telling which job an old cache file holds.
    if (path.isEmpty()) {
        refuseJob(tr("No job file was given: the job was not started."));
        return;
    }
    GCodeFileReader reader(path);
    if (!reader.open()) {
        refuseJob(tr("The job file %1 cannot be read: the job was not started.").arg(path));
        return;
    }
    QStringList lines;
    QString line;
    while (reader.readLine(line))
        lines.append(line);
    startJob(std::move(lines));
}

void GRBLController::onCmdProduceProgramClicked(const QStringList& lines, const MachinePass&) { startJob(lines); }

void GRBLController::startJob(QStringList lines)
{
    if (!takesLines(link)) {
        refuseJob(tr("The machine is not connected or still resetting: the job was not started."));
        return;
    }
    if (isJobRunning()) {
        refuseJob(tr("A job is already running: the new job was not started."));
        return;
    }
    // Blank lines are no lines of the job; the others go as they are, trimmed.
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](QString& text) {
                                   text = text.trimmed();
                                   return text.isEmpty();
                               }),
                lines.end());
    if (lines.isEmpty()) {
        refuseJob(tr("The job file is empty: the job was not started."));
        return;
    }
    for (int i = 0; i < lines.size(); ++i) {
        if (lines.at(i).length() > kMaxLineLength) {
            refuseJob(tr("Line %1 of the job has %2 characters; the machine takes at most %3. The job was not "
                         "started.")
                          .arg(i + 1)
                          .arg(lines.at(i).length())
                          .arg(kMaxLineLength));
            return;
        }
    }
    if (!linesHaveMoves(lines)) {
        refuseJob(tr("The job has no moves: there is nothing to cut."));
        return;
    }

    // The job before still waiting for its end lines' answers is told now, before its count is cleared.
    tellRefusedLines();
    fileLines = std::move(lines);
    nextLine = 0;
    ackedLine = 0;
    fileLineCount = {static_cast<int>(fileLines.size()), 0, 0};
    produceState = ProduceState{};
    jobErrors = 0;
    jobSpindle.reset(LC_Device::getProcessType() == RS2::ProcessCNC);
    // One start and one end per stream: a job written for this mode holds them already. Only the lines up to the
    // program end are streamed.
    QStringList streamed;
    for (const QString& fileLine : fileLines) {
        streamed.append(fileLine);
        if (programEndPattern().match(GCodePreprocessorUtils::removeComment(fileLine).toUpper()).hasMatch())
            break;
    }
    jobStartGCode = linesHold(streamed, startGCode) ? QString() : startGCode;
    jobEndGCode = linesHold(streamed, endGCode) ? QString() : endGCode;
    // GRBL answers every line with error:9 while it still jogs (a frame, the jog pad): the job waits.
    enterJob(JobPhase::Resting);
    waitForRest(RestWait::Job, [this] { beginStreaming(); });
}

void GRBLController::beginStreaming()
{
    // Paused before its first line: nothing goes to the machine until the user resumes.
    if (isHeldPhase(jobPhase())) {
        resumeTo = JobPhase::Starting;
        return;
    }
    enterJob(JobPhase::Streaming);
    if (!jobStartGCode.isEmpty())
        sendOwnLines(jobStartGCode, kPlainLine, tr("the mode's start lines, before the job"));
    sendNextFileCommands();
}

void GRBLController::sendNextFileCommands()
{
    if (!pendingQueue.isEmpty())
        return;
    // Lines written to a closed link would be counted as sent and never answered.
    if (!takesLines(link))
        return;
    if (nextLine < fileLines.size()) {
        // The cutter goes on only behind a spindle at the job's speed; the dwell waits behind its start.
        bool queued = false;
        for (const QString& line : jobSpindle.takeRestart()) {
            queued = sendOwn(line, kSpindleRestartLine, tr("starting the spindle again at the job's speed"), queued)
                    == Queued
                || queued;
        }
        if (!pendingQueue.isEmpty())
            return;
    }
    while (nextLine < fileLines.size()) {
        const QString& line = fileLines.at(nextLine);
        if (line.length() + bufferLength() >= bufferSize)
            break;
        if (!sentQueue.isEmpty()
            && holdPointPattern()
                   .match(GCodePreprocessorUtils::removeComment(sentQueue.last().command).toUpper())
                   .hasMatch())
            break;
        sendCommand(line, nextLine, true, false);
        jobSpindle.take(line);
        ++nextLine;
        fileLineCount[1] = nextLine;
        if (host)
            host->updateFileLineCountInfo();
    }
}

void GRBLController::runJobSteps(int tableIndex, const QString& command)
{
    const JobPhase phase = jobPhase();
    if (!isJobRunning() || phase == JobPhase::Resting)
        return;
    bool linesDone = false;
    if (tableIndex >= 0) {
        ackedLine = tableIndex;
        fileLineCount[2] = tableIndex;
        if (host)
            host->updateTableDataInfo(tableIndex, responseText);
        // Only job lines end the job: a start line's reply must not end a one-line job.
        linesDone = ackedLine == fileLines.size() - 1 || programEndPattern().match(command).hasMatch();
    }
    if (linesDone) {
        // The machine answers a line once it is planned, long before the move ends: the job ends on the first idle
        // report asked for from now on. A held job ends once it is resumed.
        if (isHeldPhase(phase))
            resumeTo = JobPhase::Ending;
        else
            enterJob(JobPhase::Ending);
        finishQuery = queriesSent + 1;
        askStatusUnlessAsked();
        return;
    }
    if (phase == JobPhase::ToolChange) {
        // The tool change is answered and nothing else is outstanding: the rest goes once the user carries on.
        if (sentQueue.isEmpty()) {
            responseText.clear();
            enterJob(JobPhase::Streaming);
        }
        return;
    }
    if (phase == JobPhase::Streaming && nextLine < fileLines.size())
        sendNextFileCommands();
}

void GRBLController::completeTransfer()
{
    produceState = ProduceState{0, ProduceState::kJobCompleted, 1};
    ackedLine = 0;
    // The end lines belong to the job: a machine that refuses one of them (a marker it does not know) is told of in
    // the same message as the job's own refused lines.
    enterJob(JobPhase::Closing);
    if (host)
        host->updateProduceStateInfo();
    if (!jobEndGCode.isEmpty())
        sendOwnLines(jobEndGCode, kJobEndLine, tr("the mode's end lines, after the job"));
    if (!jobEndLinesOutstanding())
        tellRefusedLines();
}

bool GRBLController::jobEndLinesOutstanding() const
{
    for (const SentCommand& sent : sentQueue) {
        if (sent.tableIndex == kJobEndLine)
            return true;
    }
    for (const PendingCommand& pending : pendingQueue) {
        if (pending.tableIndex == kJobEndLine)
            return true;
    }
    return false;
}

void GRBLController::tellRefusedLines()
{
    if (jobPhase() != JobPhase::Closing)
        return;
    enterJob(JobPhase::Idle);
    if (jobErrors > 0 && host)
        host->reportProblem(tr("The job ended, but the machine refused lines of it: %1.").arg(jobErrors));
}

void GRBLController::abandonJob(const QString& reason)
{
    const JobPhase phase = jobPhase();
    // A job the station has not handed over yet (a question open, being written) ends before it started.
    if (phase == JobPhase::Starting) {
        noteJobNotStarted();
        if (host)
            host->updateProduceStateInfo();
        return;
    }
    if (!isJobRunning())
        return;
    // Nothing of a job still waiting for the machine to rest, or held before its first line, reached the machine.
    const bool started = shownJobPhase() != JobPhase::Starting && phase != JobPhase::Resting;
    if (restWait == RestWait::Job) {
        restWait = RestWait::None;
        afterRest = nullptr;
    }
    ackedLine = 0;
    enterJob(JobPhase::Idle);
    if (started)
        produceState = ProduceState{0, 0, 1};
    else
        produceState = ProduceState{0, ProduceState::kJobNotStarted, 1};
    if (host) {
        host->updateProduceStateInfo();
        if (!reason.isEmpty())
            host->reportProblem(reason);
    }
}

void GRBLController::holdJobFor(const QString& kind, int code)
{
    if (kind == QLatin1String("error"))
        ++jobErrors;
    // Lines already in the machine answer with further errors: the user is asked once.
    if (jobPhase() == JobPhase::Refused)
        return;
    enterJob(JobPhase::Refused);
    writeHold();
    if (host)
        host->dialogJobHeld(this, kind, code);
}

void GRBLController::onCmdProducePauseClicked()
{
    writeHold();
    const JobPhase phase = jobPhase();
    if (!isJobRunning() || isHeldPhase(phase))
        return;
    // Not streaming yet: the job starts paused once the machine is at rest, and the hold it reports from now on is
    // this pause's own.
    enterJob(JobPhase::Held);
}

void GRBLController::onCmdProduceResumeClicked()
{
    writeResume();
    const JobPhase phase = jobPhase();
    if (phase == JobPhase::ToolChange) {
        // The user carries on before the tool change's line is answered: its answer releases the lines after it.
        enterJob(JobPhase::Streaming);
        return;
    }
    if (!isHeldPhase(phase)) {
        // A tool change answered: the user carries on.
        if (phase == JobPhase::Streaming)
            sendNextFileCommands();
        return;
    }
    resumeHeldJob();
}

// --- Waiting for the machine to be at rest ---

void GRBLController::waitForRest(RestWait what, std::function<void()> then)
{
    // Moves of a jog or frame not yet written would start again after the cancel.
    pendingQueue.erase(std::remove_if(pendingQueue.begin(), pendingQueue.end(),
                                      [](const PendingCommand& p) { return p.tableIndex == kMotionLine; }),
                       pendingQueue.end());
    restWait = what;
    restStep = RestStep::Answers;
    afterRest = std::move(then);
    restWaitTicks = 0;
    // Reports decide when the machine is at rest: the poll runs while anything waits for one.
    if (!statusTimer.isActive())
        statusTimer.start(timerInterval);
    advanceRestWait();
}

void GRBLController::advanceRestWait()
{
    if (restWait == RestWait::None || restStep != RestStep::Answers || !sentQueue.isEmpty())
        return;
    // Every line is answered, so no jog waits in the machine's buffer behind the cancel.
    writeRealtime(kJogCancel);
    takenState.forgetPosition();
    restStep = RestStep::Report;
    restQuery = queriesSent + 1;
    askStatusUnlessAsked();
}

void GRBLController::checkRestReport(LaserDef::MachineState state)
{
    if (restWait == RestWait::None || restStep != RestStep::Report)
        return;
    if (queryAnswered < restQuery) {
        // The report of an older query: ask again at once.
        askStatus();
        return;
    }
    // The spindle's stop waits only for the jog to end: the firmware takes M5 in every other state, and in alarm its
    // spindle is already off.
    if (restWait == RestWait::SpindleOff) {
        if (state != LaserDef::JOG && state != LaserDef::UNKNOWN)
            reachRest();
        return;
    }
    // The job's own pause: the machine stands still and takes lines, so the job starts, paused.
    const bool ownHold = restWait == RestWait::Job && jobPhase() == JobPhase::Held;
    switch (state) {
    case LaserDef::IDLE:
    case LaserDef::CHECK:
        reachRest();
        return;
    case LaserDef::ALARM:
        refuseRestWait(tr("the machine is in alarm. Unlock it or home it first."));
        return;
    case LaserDef::HOLD0:
        if (ownHold) {
            reachRest();
            return;
        }
        refuseRestWait(tr("the machine is paused (feed hold). Resume or reset it first."));
        return;
    case LaserDef::HOLD1:
        // Still slowing down into the job's own pause: a later report decides.
        if (ownHold)
            return;
        refuseRestWait(tr("the machine is paused (feed hold). Resume or reset it first."));
        return;
    case LaserDef::DOOR0:
    case LaserDef::DOOR1:
    case LaserDef::DOOR2:
    case LaserDef::DOOR3:
        refuseRestWait(tr("the machine's door is open."));
        return;
    case LaserDef::SLEEP:
        refuseRestWait(tr("the machine is asleep. Reset it first."));
        return;
    default:
        // Still jogging, slowing down, running or homing: a later report decides.
        return;
    }
}

void GRBLController::reachRest()
{
    const std::function<void()> then = std::move(afterRest);
    restWait = RestWait::None;
    afterRest = nullptr;
    then();
}

void GRBLController::refuseRestWait(const QString& reason)
{
    const RestWait what = restWait;
    restWait = RestWait::None;
    afterRest = nullptr;
    if (what == RestWait::Job) {
        // A job paused while it waited never started either.
        enterJob(JobPhase::Idle);
        noteJobNotStarted();
        if (host)
            host->updateProduceStateInfo();
    }
    if (!host)
        return;
    switch (what) {
    case RestWait::Job:
        host->reportProblem(tr("The job was not started: %1").arg(reason));
        return;
    case RestWait::Frame:
        host->reportProblem(tr("The frame was not traced: %1").arg(reason));
        return;
    case RestWait::SpindleOff:
        host->reportProblem(tr("The spindle was not switched off: %1").arg(reason));
        return;
    case RestWait::None:
        return;
    }
}

bool GRBLController::jogInMachine() const
{
    if (machineState == LaserDef::JOG)
        return true;
    auto isJog = [](const QString& line) { return line.startsWith(QLatin1String("$J=")); };
    for (const SentCommand& sent : sentQueue) {
        if (isJog(sent.command))
            return true;
    }
    for (const PendingCommand& pending : pendingQueue) {
        if (isJog(pending.command))
            return true;
    }
    return false;
}
