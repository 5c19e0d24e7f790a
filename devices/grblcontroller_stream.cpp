// The GRBL controller's job streaming: the job file read, lines released as replies complete, pause, resume,
// tool change, program end, errors that hold the job, and completion.

#include <algorithm>

#include "controllerhost.h"
#include "gcodefilereader.h"
#include "gcodepreprocessorutils.h"
#include "grblcontroller.h"
#include "lc_device.h"

bool GRBLController::isJobRunning() const
{
    if (restWait == RestWait::Job)
        return true;
    switch (senderState) {
    case LaserDef::SENDING:
    case LaserDef::HOLDING:
    case LaserDef::HELD:
    case LaserDef::FINISHING:
    case LaserDef::TOOL_CHANGED:
        return true;
    default:
        return false;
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

void GRBLController::onCmdProduceStartClicked(const QString& path, const MachinePass&)
{
    // A refused job ends at once, so the pages leave their running look and say it never started.
    auto refuse = [this](const QString& why) {
        if (!isJobRunning()) {
            noteJobNotStarted();
            if (host)
                host->updateProduceStateInfo();
        }
        if (host)
            host->reportProblem(why);
    };
    // Without a named file there is no telling which job an old cache file holds.
    if (path.isEmpty()) {
        refuse(tr("No job file was given: the job was not started."));
        return;
    }
    if (!open || !serialPortOpen || !ready) {
        refuse(tr("The machine is not connected or still resetting: the job was not started."));
        return;
    }
    if (isJobRunning()) {
        refuse(tr("A job is already running: the new job was not started."));
        return;
    }
    GCodeFileReader reader(path);
    if (!reader.open()) {
        refuse(tr("The job file %1 cannot be read: the job was not started.").arg(path));
        return;
    }
    QStringList lines;
    QString line;
    while (reader.readLine(line)) {
        line = line.trimmed();
        if (!line.isEmpty())
            lines.append(line);
    }
    if (lines.isEmpty()) {
        refuse(tr("The job file is empty: the job was not started."));
        return;
    }
    for (int i = 0; i < lines.size(); ++i) {
        if (lines.at(i).length() > kMaxLineLength) {
            refuse(tr("Line %1 of the job has %2 characters; the machine takes at most %3. The job was not "
                      "started.")
                       .arg(i + 1)
                       .arg(lines.at(i).length())
                       .arg(kMaxLineLength));
            return;
        }
    }
    if (!linesHaveMoves(lines)) {
        refuse(tr("The job has no moves: there is nothing to cut."));
        return;
    }

    // The job before still waiting for its end lines' answers is told now, before its count is cleared.
    tellRefusedLines();
    fileLines = lines;
    nextLine = 0;
    ackedLine = 0;
    fileLineCount = {static_cast<int>(fileLines.size()), 0, 0};
    produceState = ProduceState{};
    jobErrors = 0;
    jobHeldByReport = false;
    streamOnResume = false;
    restHoldIsOurs = false;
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
    waitForRest(RestWait::Job, [this] { beginStreaming(); });
}

void GRBLController::beginStreaming()
{
    // Paused before its first line: nothing goes to the machine until the user resumes.
    if (senderState == LaserDef::HOLDING || senderState == LaserDef::HELD) {
        senderState = LaserDef::HELD;
        pausedSenderState = LaserDef::SENDING;
        streamOnResume = true;
        return;
    }
    streamOnResume = false;
    senderState = LaserDef::SENDING;
    // The pages show a running job from here on, not while questions, the write or the rest wait held it back.
    produceState = ProduceState{1, 0, 0};
    if (host)
        host->updateProduceStateInfo();
    if (!jobStartGCode.isEmpty())
        sendOwnLines(jobStartGCode, kPlainLine, tr("the mode's start lines, before the job"));
    sendNextFileCommands();
}

void GRBLController::sendNextFileCommands()
{
    if (!pendingQueue.isEmpty())
        return;
    // Lines written to a closed link would be counted as sent and never answered.
    if (!open || !serialPortOpen || !ready)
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
    if (senderState != LaserDef::READY) {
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
            // The machine answers a line once it is planned, long before the move ends: the job ends on the
            // first idle report asked for from now on. A paused job finishes once it is resumed.
            if (senderState == LaserDef::HOLDING || senderState == LaserDef::HELD)
                pausedSenderState = LaserDef::FINISHING;
            else
                senderState = LaserDef::FINISHING;
            finishQuery = queriesSent + 1;
            askStatusUnlessAsked();
        } else if (nextLine < fileLines.size() && senderState == LaserDef::SENDING) {
            sendNextFileCommands();
        }
    }
    if (senderState == LaserDef::HOLDING && toolChangePattern().match(command).hasMatch()) {
        responseText.clear();
        senderState = LaserDef::TOOL_CHANGED;
    }
    if (senderState == LaserDef::TOOL_CHANGED && sentQueue.isEmpty())
        senderState = LaserDef::SENDING;
    else if (senderState == LaserDef::HOLDING && sentQueue.isEmpty())
        senderState = LaserDef::HELD;
}

void GRBLController::completeTransfer()
{
    produceState = ProduceState{0, ProduceState::kJobCompleted, 1};
    if (host)
        host->updateProduceStateInfo();
    senderState = LaserDef::READY;
    ackedLine = 0;
    // The end lines belong to the job: a machine that refuses one of them (a marker it does not know) is told of
    // in the same message as the job's own refused lines.
    refusalsUntold = true;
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
    if (!refusalsUntold)
        return;
    refusalsUntold = false;
    if (jobErrors > 0 && host)
        host->reportProblem(tr("The job ended, but the machine refused lines of it: %1.").arg(jobErrors));
}

void GRBLController::abandonJob(const QString& reason)
{
    if (!isJobRunning())
        return;
    // Nothing of a job still waiting for the machine to rest, or held before its first line, reached the machine.
    const bool started = restWait != RestWait::Job && !streamOnResume;
    if (restWait == RestWait::Job) {
        restWait = RestWait::None;
        afterRest = nullptr;
    }
    senderState = LaserDef::READY;
    streamOnResume = false;
    ackedLine = 0;
    if (started)
        produceState = ProduceState{0, 0, 1};
    else
        noteJobNotStarted();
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
    if (jobHeldByReport)
        return;
    jobHeldByReport = true;
    if (senderState != LaserDef::HOLDING && senderState != LaserDef::HELD) {
        pausedSenderState = senderState == LaserDef::FINISHING ? LaserDef::FINISHING : LaserDef::SENDING;
        senderState = LaserDef::HOLDING;
    }
    writeRealtime(kFeedHold);
    if (host)
        host->dialogJobHeld(this, kind, code);
}

void GRBLController::onCmdProducePauseClicked()
{
    writeRealtime(kFeedHold);
    if (!isJobRunning() || senderState == LaserDef::HOLDING || senderState == LaserDef::HELD)
        return;
    if (restWait == RestWait::Job) {
        // Not streaming yet: the job starts paused once the machine is at rest, and the hold it reports from now
        // on is this pause's own.
        pausedSenderState = LaserDef::SENDING;
        restHoldIsOurs = true;
    } else {
        pausedSenderState = senderState;
    }
    senderState = sentQueue.isEmpty() ? LaserDef::HELD : LaserDef::HOLDING;
}

void GRBLController::onCmdProduceResumeClicked()
{
    writeRealtime(kCycleStart);
    if (!isJobRunning())
        return;
    jobHeldByReport = false;
    if (restWait == RestWait::Job) {
        // Still waiting for the machine to come to rest: the job starts as if it had never been paused.
        senderState = LaserDef::READY;
        return;
    }
    if (streamOnResume) {
        senderState = LaserDef::READY;
        beginStreaming();
        return;
    }
    senderState = senderState == LaserDef::TOOL_CHANGED ? LaserDef::SENDING : pausedSenderState;
    // Nothing may be outstanding to release the next lines, so they go now.
    if (senderState == LaserDef::SENDING)
        sendNextFileCommands();
}

void GRBLController::onCmdProduceStopClicked()
{
    // Only a machine stopped in motion may have lost steps; read before the reset forgets the state.
    const int s = machineState;
    stoppedInMotion = isJobRunning() || s == LaserDef::RUN || s == LaserDef::JOG || s == LaserDef::HOME
        || s == LaserDef::HOLD0 || s == LaserDef::HOLD1;
    abandonJob(QString());
    grblReset();
    // Set by the machines that unlock after a stop's reset.
    unlockAfterStop = unlockAfterReset;
}
