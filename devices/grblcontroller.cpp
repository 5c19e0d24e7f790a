// The GRBL controller's write side and its reading of replies: lines counted against the machine's receive buffer,
// pending lines released one per completed reply, status reports, greetings, probe results and machine reports.
#include "grblcontroller.h"

#include <QStringView>
#include <algorithm>
#include <cmath>
#include <utility>

#include "controllerhost.h"
#include "controllerport.h"
#include "gcodepreprocessorutils.h"
#include "machineline.h"

namespace {
const QRegularExpression& resetBannerPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^GRBL|TELMARK\\s\\d\\.\\d."));
    return pattern;
}

// The position fields up to the next field or the end of the report: three or four axes.
const QRegularExpression& machinePositionPattern()
{
    static const QRegularExpression pattern(QStringLiteral("MPos:([^|>]*)"));
    return pattern;
}

const QRegularExpression& workOffsetPattern()
{
    static const QRegularExpression pattern(QStringLiteral("WCO:([^|>]*)"));
    return pattern;
}

const QRegularExpression& stateWordPattern()
{
    static const QRegularExpression pattern(QStringLiteral("<([^,^>^|]*)"));
    return pattern;
}

const QRegularExpression& probeResultPattern()
{
    static const QRegularExpression pattern(QStringLiteral("\\[PRB:([^,]+),([^,]+),([^,]+)"));
    return pattern;
}

const QRegularExpression& machineReportPattern()
{
    static const QRegularExpression pattern(QStringLiteral("(error|alarm|hold|door):([0-9]+)"));
    return pattern;
}

const QRegularExpression& alarmLinePattern()
{
    static const QRegularExpression pattern(QStringLiteral("^ALARM:(\\d+)"), QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// Messages the machine prints on its own; never part of a reply.
constexpr const char* kFloatingMessages[] = {"Reset to continue", "'$H'|'$X' to unlock", "ALARM: Soft limit",
                                             "ALARM: Hard limit", "Check Door"};

// Up to four axis values of a report field; text that is no number, and a missing axis, read as 0.
void readAxes(const QString& field, QList<double>& into)
{
    const QStringList parts = field.split(u',');
    for (int axis = 0; axis < 4; ++axis)
        into[axis] = axis < parts.size() ? parts.at(axis).trimmed().toDouble() : 0.0;
}
} // namespace

const QRegularExpression& GRBLController::programEndPattern()
{
    static const QRegularExpression pattern(QStringLiteral("(M0*2|M30)(?!\\d)"));
    return pattern;
}

const QRegularExpression& GRBLController::toolChangePattern()
{
    static const QRegularExpression pattern(QStringLiteral("(M0*6)(?!\\d)"));
    return pattern;
}

GRBLController::GRBLController(QObject* parent) : Controller(parent)
{
    statusWords = {{LaserDef::UNKNOWN, QStringLiteral("Unknown")}, {LaserDef::IDLE, QStringLiteral("Idle")},
                   {LaserDef::ALARM, QStringLiteral("Alarm")},     {LaserDef::RUN, QStringLiteral("Run")},
                   {LaserDef::HOME, QStringLiteral("Home")},       {LaserDef::HOLD0, QStringLiteral("Hold:0")},
                   {LaserDef::HOLD1, QStringLiteral("Hold:1")},    {LaserDef::QUEUE, QStringLiteral("Queue")},
                   {LaserDef::CHECK, QStringLiteral("Check")},     {LaserDef::DOOR0, QStringLiteral("Door:0")},
                   {LaserDef::DOOR1, QStringLiteral("Door:1")},    {LaserDef::DOOR2, QStringLiteral("Door:2")},
                   {LaserDef::DOOR3, QStringLiteral("Door:3")},    {LaserDef::JOG, QStringLiteral("Jog")},
                   {LaserDef::SLEEP, QStringLiteral("Sleep")}};
    timerInterval = kPollIntervalMs;
    // No job runs: a page asking after a start that never reached the machine sees it ended.
    produceState = ProduceState{0, 0, 1};
}

GRBLController::~GRBLController() = default;

// --- Sending ---

void GRBLController::writeRaw(const QByteArray& bytes)
{
    if (machinePort)
        machinePort->write(bytes);
}

void GRBLController::writeRealtime(char byte) { writeRaw(QByteArray(1, byte)); }

int GRBLController::bufferLength() const
{
    int total = 0;
    for (const SentCommand& sent : sentQueue)
        total += sent.length;
    return total;
}

int GRBLController::sendCommand(QString command, int tableIndex, bool echo, bool queueOnly)
{
    // A closed link, or one whose reset waits for its greeting: the machine would never answer (its reset drops
    // what comes before the greeting), so nothing is counted.
    if (!takesLines(link))
        return Written;
    // Only what the firmware reads goes: a comment's "!" would hold the machine and its 0xA0 switch the coolant.
    command = MachineLine::of(command);
    if (const std::optional<QChar> stray = MachineLine::strayCharacter(command)) {
        if (host) {
            host->reportProblem(tr("The line was not sent: the character %1 in it would reach the machine as a "
                                   "command of its own, or be dropped by it: %2")
                                    .arg(MachineLine::nameOf(*stray), command.left(40)));
        }
        return Rejected;
    }
    // The presets' bracketed words go only to a firmware that takes them: a plain GRBL refuses them (error:1). A
    // stream marker only frames the stream, so it goes as an empty line there, keeping the job's lines counted.
    if (command.startsWith(u'[') && !takesOwnWords()) {
        if (!isStreamMarker(command)) {
            if (host) {
                host->reportProblem(tr("The machine's firmware does not take \"%1\": it was not sent.").arg(command));
            }
            return Rejected;
        }
        command.clear();
    }
    // Nothing to read: a comment alone, or a marker this firmware does not take, goes nowhere and waits for no answer.
    if (command.isEmpty())
        return Skipped;
    if (!ownReason.isEmpty()) {
        echo = true;
        transcript.addOwn(command, ownReason);
        if (host)
            host->noteOwnLine(command, ownReason);
    }
    if (command.length() > kMaxLineLength) {
        // It could never fit the receive buffer and would block every line behind it.
        if (host) {
            host->reportProblem(tr("The machine takes lines of at most %1 characters; this line has %2 and was "
                                   "not sent: %3")
                                    .arg(kMaxLineLength)
                                    .arg(command.length())
                                    .arg(command.left(40) + QStringLiteral("…")));
        }
        return Rejected;
    }
    if (tableIndex < 0 && tableIndex != kSpindleRestartLine && isJobRunning())
        jobSpindle.takeOutside(command);
    // Lines go in the order given: none overtakes one still waiting for room.
    if (queueOnly || (!releasingPending && !pendingQueue.isEmpty())
        || command.length() + bufferLength() >= bufferSize) {
        pendingQueue.append({command, tableIndex, echo});
        return Queued;
    }
    sentQueue.append({static_cast<int>(command.length()) + 1, echo ? 1 : -1, tableIndex, command});
    writeRaw((command + QLatin1Char('\r')).toLatin1());
    return Written;
}

int GRBLController::sendCommands(const QString& text, int tableIndex)
{
    const QStringList parts = text.split(u'\n');
    int result = Written;
    for (int i = 0; i < parts.size(); ++i)
        result = sendCommand(parts.at(i).trimmed(), tableIndex, false, i > 0);
    return result;
}

int GRBLController::sendOwn(const QString& line, int tableIndex, const QString& why, bool queueOnly)
{
    // Copied first: why may be the reason in force itself.
    QString reason = why;
    const QString before = std::exchange(ownReason, std::move(reason));
    const int result = sendCommand(line, tableIndex, true, queueOnly);
    ownReason = before;
    return result;
}

void GRBLController::sendOwnLines(const QString& text, int tableIndex, const QString& why)
{
    // The first goes at once, the rest wait their turn behind it, as sendCommands sends them.
    bool first = true;
    for (const QString& part : text.split(u'\n')) {
        if (part.trimmed().isEmpty())
            continue;
        sendOwn(part.trimmed(), tableIndex, why, !first);
        first = false;
    }
}

// --- Replies ---

bool GRBLController::dataIsReset(const QString& line) { return resetBannerPattern().match(line.toUpper()).hasMatch(); }

bool GRBLController::dataIsFloating(const QString& line)
{
    for (const char* message : kFloatingMessages) {
        if (line.contains(QLatin1String(message)))
            return true;
    }
    return false;
}

bool GRBLController::dataIsEnd(const QString& line)
{
    return line.contains(QLatin1String("ok"), Qt::CaseInsensitive)
        || line.contains(QLatin1String("error"), Qt::CaseInsensitive);
}

bool GRBLController::dataIsMessage(const QString& line) { return line.startsWith(QLatin1String("[MSG")); }

bool GRBLController::dataIsConnect(const QString& line) { return line.startsWith(QLatin1String("[GC")); }

void GRBLController::handleMessage(const QString& line)
{
    switch (link) {
    case LinkPhase::Settling:
        // Whatever waited in the port from before (a greeting printed at power-up, answers to another program) is
        // no answer to this link: only the report of its first query counts, which shows that all of it is read.
        if (line.startsWith(u'<'))
            handleStatusReport(line);
        return;
    case LinkPhase::Resetting:
        // The reset drops everything until its greeting, which answers the reset record; an alarm it raises (a reset
        // in motion) is told with the lock it leaves.
        if (const QRegularExpressionMatch alarm = alarmLinePattern().match(line); alarm.hasMatch())
            lastAlarm = alarm.captured(1).toInt();
        if (!dataIsReset(line))
            return;
        break;
    default:
        if (line.startsWith(u'<')) {
            handleStatusReport(line);
            return;
        }
        break;
    }
    if (line.isEmpty())
        return;
    // The vendor's firmware says who it is in its greeting, and takes the presets' own words.
    if (dataIsReset(line) && line.contains(QLatin1String("TELMARK"), Qt::CaseInsensitive))
        firmware = Firmware::OwnWords;
    // The report of a startup line ($N) the firmware ran after its reset: no answer to any line of ours.
    if (line.startsWith(u'>')) {
        takeStartupReport(line);
        return;
    }

    // The firmware's build info, asked by the link or typed: which of the presets' words it takes.
    if (!sentQueue.isEmpty() && sentQueue.first().command == QLatin1String(kBuildInfoQuery))
        readBuildInfo(line);

    // The machine's modes and offsets as it answers "$G" and "$#".
    if (line.startsWith(QLatin1String("[GC:")))
        takenState.takeParserState(line);
    else if (line.startsWith(u'['))
        takenState.takeOffsetReport(line);

    const QRegularExpressionMatch probe = probeResultPattern().match(line);
    // The last probe point a "$#" answer prints again is no new probe.
    const bool offsetsAnswer = !sentQueue.isEmpty() && sentQueue.first().command == QLatin1String("$#");
    if (probe.hasMatch() && !offsetsAnswer) {
        if (host) {
            host->updateProbeCoordInfo(probe.captured(1).toDouble(), probe.captured(2).toDouble(),
                                       probe.captured(3).toDouble());
        }
        if (jobPhase() == LaserDef::JobPhase::Streaming)
            sendOwn(QStringLiteral("$G"), kMotionLine, tr("reading the machine's modes after the probe"));
    }

    const QRegularExpressionMatch report = machineReportPattern().match(line.toLower());
    if (report.hasMatch()) {
        const QString kind = report.captured(1);
        bool fits = false;
        int code = report.captured(2).toInt(&fits);
        if (!fits)
            code = 0;
        const bool isError = kind == QLatin1String("error");
        const bool stopsJob = isError || kind == QLatin1String("alarm");
        // An alarm stops the head wherever it was, and locks the machine: the user is told once it reports itself
        // locked, with this alarm's meaning.
        if (kind == QLatin1String("alarm")) {
            takenState.forgetPosition();
            lastAlarm = code;
            // A sequence stops where the alarm caught it (a probe that found nothing).
            endSequence();
        }
        const int oldest = sentQueue.isEmpty() ? kPlainLine : sentQueue.first().tableIndex;
        const bool endLineRefused = isError && oldest == kJobEndLine;
        // A marker the machine does not know moves nothing: holding for it would stop the head mid-cut with the
        // beam on. It is said as it comes, in a note that takes no click.
        const bool jobMarkerRefused = isError && !sentQueue.isEmpty() && isStreamMarker(sentQueue.first().command)
            && (isJobRunning() || endLineRefused);
        // The link's own queries are asked again or given up on, not shown; a firmware without build info is plain.
        const bool linkQueryRefused = isError
            && (oldest == kSettingsQuery || oldest == kModesQuery || oldest == kOffsetQuery
                || oldest == kBuildInfoLine);
        if (jobMarkerRefused) {
            if (host) {
                host->showToast(false,
                                tr("The machine did not take the stream mark %1 (error:%2); it moves nothing, "
                                   "so the job goes on.")
                                    .arg(sentQueue.first().command)
                                    .arg(code));
            }
        } else if (stopsJob && isJobRunning())
            holdJobFor(kind, code);
        else if (endLineRefused)
            ++jobErrors;
        else if (isError && oldest == kLaserSwitchLine && host)
            host->reportProblem(tr("The machine did not switch between laser and spindle use: it does not take "
                                   "\"%1\" (error:%2).")
                                    .arg(sentQueue.first().command)
                                    .arg(code));
        else if (!(isError && (oldest == kLaserOffLine || oldest == kModalRestoreLine)) && !linkQueryRefused
                 && kind != QLatin1String("alarm") && host)
            host->dialogDeviceError(kind, code);
        // An alarm that answers no line of its own still shows in the console, after what the user sent.
        if (!isError && (sentQueue.isEmpty() || sentQueue.first().echo == -1)) {
            transcript.addReply(line);
            if (host)
                host->updateMessageResponseInfo(QString(), line);
        }
    }
    completeReply(line);
}

void GRBLController::handleStatusReport(const QString& line)
{
    silentTicks = 0;
    // At most one query is outstanding, so a report answers the newest one.
    queryAnswered = queriesSent;
    const QRegularExpressionMatch position = machinePositionPattern().match(line);
    if (position.hasMatch()) {
        readAxes(position.captured(1), machineCoord);
        if (host)
            host->updateCoordInfo();
    }
    LaserDef::MachineState state = LaserDef::UNKNOWN;
    const QRegularExpressionMatch word = stateWordPattern().match(line);
    if (word.hasMatch()) {
        const QString text = word.captured(1);
        for (auto it = statusWords.cbegin(); it != statusWords.cend(); ++it) {
            if (it.value() == text) {
                state = static_cast<LaserDef::MachineState>(it.key());
                break;
            }
        }
    }
    const QRegularExpressionMatch offset = workOffsetPattern().match(line);
    if (offset.hasMatch()) {
        readAxes(offset.captured(1), storedCoord);
        workOffsetKnown = true;
    }
    if (link == LinkPhase::Settling) {
        // Everything before this report has been read: the reset's greeting is the next one.
        enterLink(LinkPhase::Resetting);
        return;
    }
    // A job ends once its last line is answered and the machine has stopped (or checked the program). Only a
    // report asked for after that answer counts: one asked before may still show the machine idle.
    if (jobPhase() == LaserDef::JobPhase::Ending && queryAnswered >= finishQuery
        && (state == LaserDef::CHECK || state == LaserDef::IDLE))
        completeTransfer();
    // At rest with nothing left to do, the head is where the machine says, and so is its work offset.
    if (state == LaserDef::IDLE && sentQueue.isEmpty() && pendingQueue.isEmpty()
        && queryAnswered > queriesAtLastAnswer) {
        const MachineModalState::Axes head{machineCoord.value(0), machineCoord.value(1), machineCoord.value(2)};
        const MachineModalState::Axes reported{storedCoord.value(0), storedCoord.value(1), storedCoord.value(2)};
        takenState.takeRest(head, offset.hasMatch() ? &reported : nullptr);
    }
    // The pages hear the machine's state once the link is open: until then nothing may be started on it.
    reportedState = state;
    if (state != LaserDef::ALARM && state != LaserDef::UNKNOWN) {
        lockTold = LockTold::NotLocked;
        lastAlarm = 0;
    }
    if (link == LinkPhase::Ready) {
        setMachineState(state);
        tellLockIfLocked();
    } else if (link == LinkPhase::ReadingModes && state != LaserDef::UNKNOWN && !readingOutstanding()) {
        // The modes and offsets were answered before any report since the reset: this one ends the opening.
        enterLink(LinkPhase::Ready);
    }
    checkResumeReport(state);
    followMachineHold(state);

    if (beamOff == BeamOff::AfterMoves && state == LaserDef::IDLE) {
        bool framing = false;
        for (const SentCommand& sent : sentQueue)
            framing = framing || sent.tableIndex == kMotionLine;
        for (const PendingCommand& pending : pendingQueue)
            framing = framing || pending.tableIndex == kMotionLine;
        // The machine refuses M5 while a jog runs, so the laser goes off once every frame move is done.
        if (!framing)
            sendLaserOff();
    }
    // A failed probe left the machine in alarm, which refused the modes set back: once it is at rest again (unlocked)
    // they are set back now.
    if (!owedModes.isEmpty() && state == LaserDef::IDLE && sentQueue.isEmpty() && pendingQueue.isEmpty())
        restoreModes(owedModes);
    // After the frame's laser-off lines: a job waiting for rest must not start with the beam switched off later.
    checkToolReport(state);
    checkRestReport(state);
}

void GRBLController::completeReply(const QString& line)
{
    if (sentQueue.isEmpty() || dataIsFloating(line)) {
        checkResetBanner(line);
        return;
    }
    bool completes = false;
    if (sentQueue.first().command == QLatin1String(kResetRecord)) {
        completes = dataIsReset(line);
    } else if (dataIsReset(line)) {
        checkResetBanner(line);
        return;
    } else {
        completes = dataIsEnd(line);
    }
    if (!completes) {
        responseText += line + QStringLiteral("; ");
        return;
    }
    responseText += line;
    const SentCommand done = sentQueue.takeFirst();
    const QString completed = GCodePreprocessorUtils::removeComment(done.command).toUpper();
    queriesAtLastAnswer = queriesSent;
    const bool refused = responseText.contains(QLatin1String("error"), Qt::CaseInsensitive);
    // The machine took the line; one it refused changed nothing.
    if (!refused)
        takenState.apply(done.command);
    if (programEndPattern().match(completed).hasMatch() && responseText.contains(QLatin1String("ok"))
        && !responseText.contains(QLatin1String("Pgm End"))) {
        sentQueue.clear();
        pendingQueue.clear();
    }
    if (done.echo != -1) {
        transcript.addReply(responseText);
        if (host)
            host->updateMessageResponseInfo(done.command, responseText);
    }
    // A button's sequence ends at a refused part: the parts after it never go.
    if (done.tableIndex == kSequenceLine && refused)
        endSequence();
    releasePending();
    if (done.tableIndex == kJobEndLine && !jobEndLinesOutstanding())
        tellRefusedLines();
    if (done.tableIndex == kModalRestoreLine)
        checkModalRestore(refused);
    if (done.tableIndex == kLaserOffLine && completed == QLatin1String("$G"))
        checkLaserOffReply(responseText);
    // Only a "$" line writes a setting: the job's moves pass here without being read again.
    if (QStringView(done.command).trimmed().startsWith(u'$'))
        checkSettingWrite(GCodePreprocessorUtils::removeComment(done.command).trimmed(), responseText);
    // "$RST" restored what it names: the machine is read again before anything moves (a firmware that resets after
    // it reads it again at its greeting too).
    if (!refused && link == LinkPhase::Ready && done.command.startsWith(QLatin1String("$RST=")))
        afterGreeting();
    // After the setting it wrote is taken in, the switch shows what the machine now does; so for a refused line.
    if (done.tableIndex == kLaserSwitchLine)
        emit laserSwitchAnswered(laserSwitchTurnsOn(done.command), !refused);
    takeLinkReply(done, completed);
    runJobSteps(done.tableIndex, completed);
    responseText.clear();
    advanceRestWait();
}

bool GRBLController::readingOutstanding() const
{
    return std::any_of(sentQueue.cbegin(), sentQueue.cend(), [](const SentCommand& sent) {
        return sent.tableIndex == kModesQuery || sent.tableIndex == kOffsetQuery || sent.tableIndex == kBuildInfoLine;
    });
}

void GRBLController::releasePending()
{
    // A line that waits for every answer before it (a part of a button's sequence) goes only once there are none.
    if (pendingQueue.isEmpty() || releasingPending || (pendingQueue.first().afterAnswers && !sentQueue.isEmpty()))
        return;
    releasingPending = true;
    const PendingCommand next = pendingQueue.takeFirst();
    if (sendCommand(next.command, next.tableIndex, next.echo, false) == Queued)
        pendingQueue.prepend(pendingQueue.takeLast());
    releasingPending = false;
}

// A line that completes nothing: a greeting there means the machine reset without being asked.
void GRBLController::checkResetBanner(const QString& line)
{
    if (!dataIsReset(line))
        return;
    abandonJob(tr("The machine reset itself: the job was abandoned."));
    // End lines lost to the reset are answered by nothing: what was counted is told now.
    tellRefusedLines();
    restWait = RestWait::None;
    afterRest = nullptr;
    forgetWhatResetDropped();
    // The firmware ran its startup lines again, and a "$RST" restored what it names: it is read again before
    // anything moves, whatever the link was doing.
    if (takesLines(link))
        afterGreeting();
}

void GRBLController::readBuildInfo(const QString& line)
{
    // A firmware that greets as the vendor's says so already; its build info does not take that back.
    if (line.startsWith(QLatin1String("[NEWOPT:"))) {
        ownOptionsNamed = true;
    } else if (line.startsWith(QLatin1String("[VER:"))) {
        ownOptionsNamed = false;
    } else if (dataIsEnd(line)) {
        // Refused, it has no build info to name options in: plain GRBL.
        const bool own = ownOptionsNamed && !line.contains(QLatin1String("error"), Qt::CaseInsensitive);
        if (firmware != Firmware::OwnWords)
            firmware = own ? Firmware::OwnWords : Firmware::Plain;
        ownOptionsNamed = false;
    }
}

void GRBLController::takeStartupReport(const QString& line)
{
    transcript.addReply(line);
    if (host)
        host->updateMessageResponseInfo(QString(), line);
    // ">G21G90:ok", or ">block:error:N" when the firmware refused the block.
    const int separator = line.lastIndexOf(QLatin1String(":error:"));
    if (separator < 0 || !host)
        return;
    host->reportProblem(tr("The machine refused its own startup line %1 after its reset (error:%2): the modes it sets "
                           "are not in force. Check the machine's $N settings.")
                            .arg(line.mid(1, separator - 1), line.mid(separator + 7)));
}

void GRBLController::tellLockIfLocked()
{
    // A job's alarm is told with the job; a machine read again after a reset, or found locked at rest, once per lock.
    if (reportedState != LaserDef::ALARM || lockTold == LockTold::Told || isJobRunning() || !host)
        return;
    lockTold = LockTold::Told;
    host->dialogMachineLocked(this, lastAlarm, homesOnUnlock());
}

bool GRBLController::homesOnUnlock() const
{
    return machineSettings && machineSettings->value(kHomingSetting).trimmed() == QLatin1String("1");
}

// --- The status poll ---

void GRBLController::askStatus()
{
    writeRealtime(kStatusQuery);
    silentTicks = 0;
    ++queriesSent;
}

void GRBLController::askStatusUnlessAsked()
{
    // One query at a time; before any poll nothing is outstanding.
    if (!queryOutstanding())
        askStatus();
}

void GRBLController::pausePoll()
{
    statusTimer.stop();
    // The first tick after asks at once: a query asked before would never be answered.
    queryAnswered = queriesSent;
}

void GRBLController::onTimerStateQuery()
{
    if (link == LinkPhase::Closed)
        return;
    if (link != LinkPhase::Ready && ++linkTicks >= linkBound(link)) {
        linkTimedOut();
        if (!takesLines(link))
            return;
    }
    if (link == LinkPhase::Resetting)
        return;
    if (restWait != RestWait::None && ++restWaitTicks > kRestWaitTicks)
        refuseRestWait(tr("the machine did not come to rest."));
    // The next query goes once the last one is answered, or after a few ticks when its report was lost.
    if (!queryOutstanding() || ++silentTicks >= kSilentPollTicks)
        askStatus();
}

// --- The feed hold ---

void GRBLController::writeHold()
{
    writeRealtime(kFeedHold);
    // A resume still waiting for the hold to complete is overtaken by this hold.
    resume = ResumeWait::None;
}

void GRBLController::writeResume()
{
    writeRealtime(kCycleStart);
    // The firmware takes "~" only once its hold is complete; while it still slows down it drops it, and the
    // reports asked from now on say whether it was taken.
    resume = ResumeWait::UntilHeld;
    resumeQuery = queriesSent + 1;
}

void GRBLController::checkResumeReport(LaserDef::MachineState state)
{
    if (resume != ResumeWait::UntilHeld || queryAnswered < resumeQuery)
        return;
    switch (state) {
    case LaserDef::HOLD1:
        // Still slowing down: the next report decides.
        askStatusUnlessAsked();
        return;
    case LaserDef::HOLD0:
        // The hold completed after the "~" came: written again, now the firmware takes it.
        writeResume();
        return;
    default:
        // Running again, or in a state no resume leaves (a door opened, an alarm): nothing more to do.
        resume = ResumeWait::None;
        return;
    }
}
