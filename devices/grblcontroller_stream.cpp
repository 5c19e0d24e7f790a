// The GRBL controller's job: its lines read and checked, the machine brought to rest, lines released as replies
// complete, pause and resume, tool change, program end, errors that hold the job, and its end; each step a phase of
// the job entered in one place.

#include <algorithm>

#include "controllerhost.h"
#include "gcodefilereader.h"
#include "grblcontroller.h"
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
            resumeTo = before;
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
    case JobPhase::ToolChange:
        enterJob(JobPhase::ToolChange);
        continueToolChange();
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
        const QString line = MachineLine::of(raw);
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

void GRBLController::onCmdProduceStartClicked(const QString& path, const MachinePass& pass)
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
    startJob(std::move(lines), pass.judgeAgain());
}

void GRBLController::onCmdProduceProgramClicked(const QStringList& lines, const MachinePass& pass)
{
    startJob(lines, pass.judgeAgain());
}

void GRBLController::startJob(QStringList lines, const MachinePass::Judge& again)
{
    // Until the machine is read (after every reset) nothing of it is known to judge a job by.
    if (link != LinkPhase::Ready) {
        refuseJob(tr("The machine is not connected, or still being reset and read: the job was not started."));
        return;
    }
    if (isJobRunning()) {
        refuseJob(tr("A job is already running: the new job was not started."));
        return;
    }
    // Each line as the machine will read it, its comments gone: what is sent is what was checked. Blank lines and
    // comments alone are no lines of the job, nor a stream marker where the firmware takes none; each line sent
    // keeps its row, which its answer is told for.
    QStringList streamed;
    QList<int> rows;
    for (int i = 0; i < lines.size(); ++i) {
        QString read = MachineLine::of(lines.at(i));
        if (isStreamMarker(read) && !takesOwnWords())
            read.clear();
        if (!read.isEmpty()) {
            streamed.append(read);
            rows.append(i);
        }
        if (read.length() > kMaxLineLength) {
            refuseJob(tr("Line %1 of the job has %2 characters; the machine takes at most %3. The job was not "
                         "started.")
                          .arg(i + 1)
                          .arg(read.length())
                          .arg(kMaxLineLength));
            return;
        }
        if (const std::optional<QChar> stray = MachineLine::strayCharacter(read)) {
            refuseJob(tr("Line %1 of the job holds the character %2 outside a comment: the machine would take it as "
                         "a command of its own, or drop it. The job was not started.")
                          .arg(i + 1)
                          .arg(MachineLine::nameOf(*stray)));
            return;
        }
    }
    if (streamed.isEmpty()) {
        refuseJob(tr("The job file is empty: the job was not started."));
        return;
    }
    if (!linesHaveMoves(streamed)) {
        refuseJob(tr("The job has no moves: there is nothing to cut."));
        return;
    }

    // The job before still waiting for its end lines' answers is told now, before its count is cleared.
    tellRefusedLines();
    fileLines = std::move(streamed);
    fileRows = std::move(rows);
    nextLine = 0;
    ackedLine = 0;
    fileLineCount = {static_cast<int>(fileLines.size()), 0, 0};
    produceState = ProduceState{};
    jobErrors = 0;
    toolChangedAt = -1;
    jobSpindle.reset(LC_Device::getProcessType() == RS2::ProcessCNC);
    // One start and one end per stream: a job written for this mode holds them already. Only the lines up to the
    // program end are streamed.
    QStringList upToEnd;
    for (const QString& fileLine : fileLines) {
        upToEnd.append(fileLine);
        if (programEndPattern().match(fileLine).hasMatch())
            break;
    }
    jobStartGCode = linesHold(upToEnd, startGCode) ? QString() : startGCode;
    jobEndGCode = linesHold(upToEnd, endGCode) ? QString() : endGCode;
    // GRBL answers every line with error:9 while it still jogs (a frame, the jog pad): the job waits, and is judged
    // again once the machine is at rest, as it stands then.
    enterJob(JobPhase::Resting);
    waitForRest(RestWait::Job, [this, again] {
        const QString refusal = again();
        if (refusal.isEmpty())
            beginStreaming();
        else
            endJobUnstarted(refusal);
    });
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
    while (nextLine < fileLines.size()) {
        QString line = fileLines.at(nextLine);
        // A tool change is a point the job stops at, once every line before it is done.
        const bool toolChange = toolChangePattern().match(line).hasMatch();
        if (toolChange) {
            if (toolChangedAt != nextLine) {
                if (sentQueue.isEmpty())
                    beginToolChange();
                break;
            }
            line = toolChangedLine();
        } else if (sendSpindleRestart()) {
            // The cutter goes on only behind a spindle at the job's speed; the dwell waits behind its start.
            break;
        }
        if (line.length() + bufferLength() >= bufferSize)
            break;
        // Nothing goes behind a program end until the machine answers it: it may end the job there.
        if (!sentQueue.isEmpty() && programEndPattern().match(sentQueue.last().command).hasMatch())
            break;
        sendCommand(line, nextLine, true, false);
        jobSpindle.take(line);
        ++nextLine;
        fileLineCount[1] = nextLine;
        if (host)
            host->updateFileLineCountInfo();
    }
}

bool GRBLController::sendSpindleRestart()
{
    bool queued = false;
    for (const QString& line : jobSpindle.takeRestart()) {
        queued =
            sendOwn(line, kSpindleRestartLine, tr("starting the spindle again at the job's speed"), queued) == Queued
            || queued;
    }
    return !pendingQueue.isEmpty();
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
            host->updateTableDataInfo(fileRows.value(tableIndex, tableIndex), responseText);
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
        // The spindle has stopped for the tool change: the user is asked now.
        if (tableIndex == kToolSpindleLine && toolStep == ToolStep::StoppingSpindle)
            askForTool();
        return;
    }
    if (phase == JobPhase::Streaming && nextLine < fileLines.size())
        sendNextFileCommands();
}

QString GRBLController::toolChangedLine() const
{
    // Its other words go; a line of M6 alone tells the machine the tool now in, which it takes.
    const QString rest = QString(fileLines.value(nextLine)).remove(toolChangePattern()).simplified();
    if (!rest.isEmpty())
        return rest;
    return QStringLiteral("T%1").arg(std::max(toolNamed(), 0));
}

int GRBLController::toolNamed() const
{
    // The line's own T word, or the tool the job selected on a line before it.
    static const QRegularExpression toolWord(QStringLiteral("T\\s*(\\d+)"));
    const QRegularExpressionMatch tool = toolWord.match(fileLines.value(nextLine));
    return tool.hasMatch() ? tool.captured(1).toInt() : plannedState().tool();
}

void GRBLController::beginToolChange()
{
    // The tool already in (changed by the user since the connection opened) needs no change.
    const int named = toolNamed();
    if (named > 0 && named == toolIn) {
        toolChangedAt = nextLine;
        sendNextFileCommands();
        return;
    }
    enterJob(JobPhase::ToolChange);
    toolStep = ToolStep::Draining;
    continueToolChange();
}

void GRBLController::continueToolChange()
{
    switch (toolStep) {
    case ToolStep::Draining:
        // The machine answers a line once it is planned: only an idle report asked for after the last answer says
        // every move before the tool change is done.
        toolQuery = queriesSent + 1;
        askStatusUnlessAsked();
        return;
    case ToolStep::StoppingSpindle:
        sendOwn(QStringLiteral("M5"), kToolSpindleLine, tr("stopping the spindle for the tool change"));
        return;
    case ToolStep::Asking:
        askForTool();
        return;
    }
}

void GRBLController::checkToolReport(LaserDef::MachineState state)
{
    if (jobPhase() != JobPhase::ToolChange || toolStep != ToolStep::Draining || queryAnswered < toolQuery
        || state != LaserDef::IDLE || !sentQueue.isEmpty() || !pendingQueue.isEmpty())
        return;
    // Never changed under a turning spindle; a spindle already stopped needs no line.
    if (plannedState().powered() || jobSpindle.turning()) {
        toolStep = ToolStep::StoppingSpindle;
        continueToolChange();
        return;
    }
    askForTool();
}

void GRBLController::askForTool()
{
    toolStep = ToolStep::Asking;
    if (host)
        host->dialogToolChange(this, toolNamed());
}

void GRBLController::finishToolChange()
{
    // Its line goes next without M6, after the spindle's start at the job's speed and its dwell where the job
    // had it turning.
    toolChangedAt = nextLine;
    toolIn = toolNamed();
    enterJob(JobPhase::Streaming);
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
    const JobPhase phase = jobPhase();
    if (phase == JobPhase::ToolChange) {
        // Only the user's answer to the tool change carries the job on; the machine stands idle, not held.
        if (toolStep == ToolStep::Asking)
            finishToolChange();
        return;
    }
    writeResume();
    if (!isHeldPhase(phase)) {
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
    // A button's sequence still under way goes no further: what waits for rest comes first.
    endSequence();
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

void GRBLController::endJobUnstarted(const QString& why)
{
    // A job paused while it waited never started either.
    enterJob(JobPhase::Idle);
    noteJobNotStarted();
    if (!host)
        return;
    host->updateProduceStateInfo();
    host->reportProblem(why);
}

void GRBLController::refuseRestWait(const QString& reason)
{
    const RestWait what = restWait;
    restWait = RestWait::None;
    afterRest = nullptr;
    if (!host && what != RestWait::Job)
        return;
    switch (what) {
    case RestWait::Job:
        endJobUnstarted(tr("The job was not started: %1").arg(reason));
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
