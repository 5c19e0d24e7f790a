// The GRBL controller's write and read sides: lines counted against the machine's receive buffer, pending
// lines released one per completed reply, status reports, reset banners, probe results and machine reports.
#include "grblcontroller.h"

#include <QStringView>
#include <algorithm>
#include <cmath>
#include <utility>

#include "controllerhost.h"
#include "controllerport.h"
#include "gcodepreprocessorutils.h"
#include "lc_device.h"
#include "lc_machinesettings.h"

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

const QRegularExpression& GRBLController::holdPointPattern()
{
    static const QRegularExpression pattern(QStringLiteral("(M0*2|M30|M0*6)(?!\\d)"));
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
    senderState = LaserDef::READY;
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
    // A closed link or a reset waiting for its banner: the machine would never answer, so nothing is counted.
    if (!open || !serialPortOpen || !ready)
        return Written;
    command = command.toUpper();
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
    if (queueOnly || command.length() + bufferLength() >= bufferSize) {
        pendingQueue.append({command, tableIndex, echo});
        return Queued;
    }
    sentQueue.append({static_cast<int>(command.length()) + 1, echo ? 1 : -1, tableIndex, command});
    if (senderState == LaserDef::SENDING
        && toolChangePattern().match(GCodePreprocessorUtils::removeComment(command)).hasMatch())
        senderState = LaserDef::HOLDING;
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
    const QString before = std::exchange(ownReason, why);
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

void GRBLController::sendCommandParts(const QString& text)
{
    for (const QString& part : text.split(u';'))
        sendCommand(part.trimmed(), kPlainLine, false, false);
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
    if (awaitingReset) {
        if (!dataIsReset(line))
            return;
        awaitingReset = false;
        resetWaitTicks = 0;
        statusTimer.stop();
        statusTimer.start(timerInterval);
    } else if (line.startsWith(u'<')) {
        handleStatusReport(line);
        return;
    }
    if (line.isEmpty())
        return;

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
        if (senderState == LaserDef::SENDING)
            sendOwn(QStringLiteral("$G"), kMotionLine, tr("reading the machine's modes after the probe"));
    }

    const QRegularExpressionMatch report = machineReportPattern().match(line.toLower());
    if (report.hasMatch()) {
        const QString kind = report.captured(1);
        bool fits = false;
        int code = report.captured(2).toInt(&fits);
        if (!fits)
            code = 0;
        const bool stopsJob = kind == QLatin1String("error") || kind == QLatin1String("alarm");
        // An alarm stops the head wherever it was.
        if (kind == QLatin1String("alarm"))
            takenState.forgetPosition();
        const bool laserSwitchRefused =
            kind == QLatin1String("error") && !sentQueue.isEmpty() && sentQueue.first().tableIndex == kLaserSwitchLine;
        const bool laserOffRefused =
            kind == QLatin1String("error") && !sentQueue.isEmpty() && sentQueue.first().tableIndex == kLaserOffLine;
        const bool endLineRefused =
            kind == QLatin1String("error") && !sentQueue.isEmpty() && sentQueue.first().tableIndex == kJobEndLine;
        // A marker the machine does not know moves nothing: holding for it would stop the head mid-cut with the
        // beam on. It is told with the job's other refused lines.
        const bool jobMarkerRefused = kind == QLatin1String("error") && !sentQueue.isEmpty()
            && isStreamMarker(sentQueue.first().command) && (isJobRunning() || endLineRefused);
        if (jobMarkerRefused)
            ++jobErrors;
        else if (stopsJob && isJobRunning())
            holdJobFor(kind, code);
        else if (endLineRefused)
            ++jobErrors;
        else if (laserSwitchRefused && host)
            host->reportProblem(tr("The machine did not switch between laser and spindle use: it does not take "
                                   "\"%1\" (error:%2).")
                                    .arg(sentQueue.first().command)
                                    .arg(code));
        else if (!laserOffRefused && host)
            host->dialogDeviceError(kind, code);
    }
    completeReply(line);
}

void GRBLController::handleStatusReport(const QString& line)
{
    statusReceived = true;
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
    // A job ends once its last line is answered and the machine has stopped (or checked the program). Only a
    // report asked for after that answer counts: one asked before may still show the machine idle.
    if (senderState == LaserDef::FINISHING && queryAnswered >= finishQuery
        && (state == LaserDef::CHECK || state == LaserDef::IDLE))
        completeTransfer();
    const QRegularExpressionMatch offset = workOffsetPattern().match(line);
    if (offset.hasMatch()) {
        readAxes(offset.captured(1), storedCoord);
        workOffsetKnown = true;
    }
    // At rest with nothing left to do, the head is where the machine says, and so is its work offset.
    if (state == LaserDef::IDLE && sentQueue.isEmpty() && pendingQueue.isEmpty()
        && queryAnswered > queriesAtLastAnswer) {
        const MachineModalState::Axes head{machineCoord.value(0), machineCoord.value(1), machineCoord.value(2)};
        const MachineModalState::Axes reported{storedCoord.value(0), storedCoord.value(1), storedCoord.value(2)};
        takenState.takeRest(head, offset.hasMatch() ? &reported : nullptr);
    }
    setMachineState(state);
    // A report asked for after the unlock that shows the machine out of alarm confirms it as well.
    if (unlockWaitTicks >= 0 && queryAnswered >= unlockQuery && state != LaserDef::ALARM && state != LaserDef::UNKNOWN)
        endUnlockWait(true);

    if (laserOffPending && state == LaserDef::IDLE) {
        bool framing = false;
        for (const SentCommand& sent : sentQueue)
            framing = framing || sent.tableIndex == kMotionLine;
        for (const PendingCommand& pending : pendingQueue)
            framing = framing || pending.tableIndex == kMotionLine;
        // The machine refuses M5 while a jog runs, so the laser goes off once every frame move is done.
        if (!framing)
            sendLaserOff();
    }
    // After the frame's laser-off lines: a job waiting for rest must not start with the beam switched off later.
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
        // The lines sent after the first banner (the settings query last) reached the machine after its reset:
        // they are still answered. Anything sent since makes it a new reset.
        if (freshFromReset && sentQueue.last().tableIndex == kSettingsQuery && pendingQueue.isEmpty()) {
            freshFromReset = false;
            responseText.clear();
            return;
        }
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
    // The machine took the line; one it refused changed nothing.
    if (!responseText.contains(QLatin1String("error"), Qt::CaseInsensitive))
        takenState.apply(done.command);

    freshFromReset = false;
    if (done.command == QLatin1String(kResetRecord)) {
        freshFromReset = true;
        resetConfirmed();
    }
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
    if (!pendingQueue.isEmpty() && !releasingPending) {
        releasingPending = true;
        const PendingCommand next = pendingQueue.takeFirst();
        if (sendCommand(next.command, next.tableIndex, next.echo, false) == Queued)
            pendingQueue.prepend(pendingQueue.takeLast());
        releasingPending = false;
    }
    if (done.tableIndex == kJobEndLine && !jobEndLinesOutstanding())
        tellRefusedLines();
    if (done.tableIndex == kLaserOffLine && completed == QLatin1String("$G"))
        checkLaserOffReply(responseText);
    if (done.tableIndex == kSettingsQuery) {
        settingsWaitTicks = -1;
        // The work offsets and stored positions next: a console line is measured by them.
        sendOwn(QStringLiteral("$#"), kOffsetQuery, tr("reading the machine's work offsets"));
        readMachineSettings(responseText);
    }
    // Only a "$" line writes a setting: the job's moves pass here without being read again.
    if (QStringView(done.command).trimmed().startsWith(u'$'))
        checkSettingWrite(GCodePreprocessorUtils::removeComment(done.command).trimmed(), responseText);
    // After the setting it wrote is taken in, the switch shows what the machine now does; so for a refused line.
    if (done.tableIndex == kLaserSwitchLine)
        emit laserSwitchAnswered(laserSwitchTurnsOn(done.command),
                                 !responseText.contains(QLatin1String("error"), Qt::CaseInsensitive));
    // GRBL answers "$X" with "ok" once the alarm is cleared, and with an error when it stays locked.
    if (unlockWaitTicks >= 0 && completed == QLatin1String("$X"))
        endUnlockWait(!responseText.contains(QLatin1String("error"), Qt::CaseInsensitive));
    runJobSteps(done.tableIndex, completed);
    responseText.clear();
    advanceRestWait();
}

void GRBLController::endUnlockWait(bool unlocked)
{
    unlockWaitTicks = -1;
    if (!host)
        return;
    // The alarm a stop in motion raises says that steps may be lost; the unlock clears it, so the user hears it
    // here instead. A machine stopped at rest lost nothing: its unlock says nothing.
    if (unlocked) {
        // What the machine reports wins: one whose homing is off is not told to home.
        if (stoppedInMotion && LC_Device::machine().homing == LC_MachineSettings::Homing::Off)
            host->reportProblem(tr("The machine was stopped and unlocked: stopped while moving, it may have "
                                   "lost its position. Homing is off in the machine's settings ($22=0): set its "
                                   "position again before the next job."));
        else if (stoppedInMotion)
            host->reportProblem(tr("The machine was stopped and unlocked: stopped while moving, it may have "
                                   "lost its position. Home it before the next job."));
    } else {
        host->reportProblem(tr("The machine was stopped, but it did not confirm the unlock: it is still locked "
                               "(alarm). Home it or unlock it before the next job; if it does not answer, switch "
                               "it off and on and connect again."));
    }
}

void GRBLController::readMachineSettings(const QString& reply)
{
    static const QRegularExpression setting(QStringLiteral("\\$(\\d+)=([^;\\s]*)"));
    QMap<int, QString> settings;
    QRegularExpressionMatchIterator it = setting.globalMatch(reply);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        settings.insert(m.captured(1).toInt(), m.captured(2));
    }
    // The device station hands them to the job writers with the rest of the machine's settings; none read is
    // news too: nothing of the machine is known.
    limits = motionLimitsOf(settings, limits);
    takesLaserModeSetting = settings.contains(kLaserModeSetting);
    settingsTaken = settingsTaken || !settings.isEmpty();
    emit settingsRead(settings);
}

void GRBLController::checkSettingWrite(const QString& line, const QString& reply)
{
    static const QRegularExpression write(QStringLiteral("^\\$(\\d+)\\s*=\\s*(\\S+)$"));
    const QRegularExpressionMatch m = write.match(line);
    if (!m.hasMatch())
        return;
    const QMap<int, QString> written{{m.captured(1).toInt(), m.captured(2)}};
    // The firmware answers a setting it refuses with an error and keeps the old value.
    if (!reply.contains(QLatin1String("ok"), Qt::CaseInsensitive)
        || reply.contains(QLatin1String("error"), Qt::CaseInsensitive)) {
        emit settingsRefused(written);
        return;
    }
    limits = motionLimitsOf(written, limits);
    emit settingsAccepted(written);
}

LC_MotionLimits GRBLController::stockMotionLimits()
{
    LC_MotionLimits stock;
    for (int axis = 0; axis < LC_MotionLimits::Axes; ++axis) {
        stock.maxRate[axis] = kStockMaxRate;
        stock.acceleration[axis] = kStockAcceleration;
    }
    stock.junctionDeviation = kStockJunctionDeviation;
    return stock;
}

LC_MotionLimits GRBLController::motionLimitsOf(const QMap<int, QString>& settings, LC_MotionLimits base)
{
    auto take = [&settings](int number, double& into, bool zeroAllowed) {
        bool parsed = false;
        const double value = settings.value(number).toDouble(&parsed);
        if (parsed && std::isfinite(value) && (value > 0.0 || (zeroAllowed && value == 0.0)))
            into = value;
    };
    take(110, base.maxRate[0], false);
    take(111, base.maxRate[1], false);
    take(120, base.acceleration[0], false);
    take(121, base.acceleration[1], false);
    take(112, base.maxRate[2], false);
    take(122, base.acceleration[2], false);
    take(12, base.arcTolerance, false);
    take(11, base.junctionDeviation, true);
    return base;
}

void GRBLController::giveUpSettings()
{
    settingsWaitTicks = -1;
    for (int i = 0; i < sentQueue.size(); ++i) {
        if (sentQueue.at(i).tableIndex == kSettingsQuery) {
            sentQueue.removeAt(i);
            break;
        }
    }
    if (host) {
        host->reportProblem(tr("The machine did not answer the settings query ($$): its power scale ($30) and "
                               "speed limits are not known, so layers may burn at another power than the one "
                               "set. Check the device's S scale against the machine's $30."));
    }
    emit settingsRead({});
}

void GRBLController::resetConfirmed()
{
    ready = true;
    if (homeAfterReset) {
        homeAfterReset = false;
        sendOwn(QStringLiteral("$H"), kPlainLine, tr("homing after the reset"));
    }
    if (unlockAfterReset) {
        unlockAfterReset = false;
        sendOwn(QStringLiteral("$X"), kPlainLine, tr("unlocking the machine after the reset"));
        // The user hears about a stop's unlock once the machine has confirmed it, or has not.
        if (unlockAfterStop) {
            unlockWaitTicks = 0;
            unlockQuery = queriesSent + 1;
        }
    }
    unlockAfterStop = false;
    if (readSettingsAfterReset) {
        readSettingsAfterReset = false;
        settingsWaitTicks = 0;
        sendOwn(QStringLiteral("$$"), kSettingsQuery, tr("reading the machine's settings"));
    }
}

// A line that completes nothing: a banner there means the machine reset without being asked.
void GRBLController::checkResetBanner(const QString& line)
{
    if (!dataIsReset(line))
        return;
    abandonJob(tr("The machine reset itself: the job was abandoned."));
    // End lines lost to the reset are answered by nothing: what was counted is told now.
    tellRefusedLines();
    restWait = RestWait::None;
    afterRest = nullptr;
    senderState = LaserDef::READY;
    setMachineState(LaserDef::UNKNOWN);
    nextLine = 0;
    awaitingReset = false;
    statusReceived = true;
    sentQueue.clear();
    pendingQueue.clear();
    takenState.reset();
}

void GRBLController::askStatus()
{
    writeRealtime(kStatusQuery);
    statusReceived = false;
    silentTicks = 0;
    ++queriesSent;
}

void GRBLController::askStatusUnlessAsked()
{
    // One query at a time; before any poll nothing is outstanding.
    if (statusReceived || queriesSent == queryAnswered)
        askStatus();
}

void GRBLController::onTimerStateQuery()
{
    if (!serialPortOpen)
        return;
    if (awaitingReset) {
        // A machine that never prints its banner must not leave every later command dropped.
        if (++resetWaitTicks >= kResetWaitTicks) {
            resetWaitTicks = 0;
            awaitingReset = false;
            if (!sentQueue.isEmpty() && sentQueue.first().command == QLatin1String(kResetRecord))
                sentQueue.removeFirst();
            if (host)
                host->reportProblem(tr("The machine did not confirm the reset; commands are sent to it again."));
            resetConfirmed();
        }
        return;
    }
    if (!ready)
        return;
    if (settingsWaitTicks >= 0 && ++settingsWaitTicks >= kSettingsWaitTicks)
        giveUpSettings();
    if (unlockWaitTicks >= 0 && ++unlockWaitTicks >= kUnlockWaitTicks)
        endUnlockWait(false);
    if (restWait != RestWait::None && ++restWaitTicks > kRestWaitTicks)
        refuseRestWait(tr("the machine did not come to rest."));
    // The next query goes once the last one is answered, or after a few ticks when its report was lost.
    if (statusReceived || ++silentTicks >= kSilentPollTicks)
        askStatus();
}

// --- Waiting for the machine to be at rest ---

void GRBLController::waitForRest(RestWait what, std::function<void()> then)
{
    // Moves of a jog or frame not yet written would start again after the cancel.
    pendingQueue.erase(std::remove_if(pendingQueue.begin(), pendingQueue.end(),
                                      [](const PendingCommand& p) { return p.tableIndex == kMotionLine; }),
                       pendingQueue.end());
    restWait = what;
    afterRest = std::move(then);
    restCancelSent = false;
    restWaitTicks = 0;
    // Reports decide when the machine is at rest: the poll runs while anything waits for one.
    if (!statusTimer.isActive())
        statusTimer.start(timerInterval);
    advanceRestWait();
}

void GRBLController::advanceRestWait()
{
    if (restWait == RestWait::None || restCancelSent || !sentQueue.isEmpty())
        return;
    // Every line is answered, so no jog waits in the machine's buffer behind the cancel.
    writeRealtime(kJogCancel);
    takenState.forgetPosition();
    restCancelSent = true;
    restQuery = queriesSent + 1;
    askStatusUnlessAsked();
}

void GRBLController::checkRestReport(LaserDef::MachineState state)
{
    if (restWait == RestWait::None || !restCancelSent)
        return;
    if (queryAnswered < restQuery) {
        // The report of an older query: ask again at once.
        askStatus();
        return;
    }
    switch (state) {
    case LaserDef::IDLE:
    case LaserDef::CHECK:
        reachRest();
        return;
    case LaserDef::ALARM:
        refuseRestWait(tr("the machine is in alarm. Unlock it or home it first."));
        return;
    case LaserDef::HOLD0:
        // The job's own pause: the machine stands still and takes lines, so the job starts, paused.
        if (restWait == RestWait::Job && restHoldIsOurs) {
            reachRest();
            return;
        }
        refuseRestWait(tr("the machine is paused (feed hold). Resume or reset it first."));
        return;
    case LaserDef::HOLD1:
        // Still slowing down into the job's own pause: a later report decides.
        if (restWait == RestWait::Job && restHoldIsOurs)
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
    atRest = true;
    then();
    atRest = false;
}

void GRBLController::refuseRestWait(const QString& reason)
{
    const RestWait what = restWait;
    restWait = RestWait::None;
    afterRest = nullptr;
    if (what == RestWait::Job) {
        // A job paused while it waited never started either.
        senderState = LaserDef::READY;
        noteJobNotStarted();
        if (host)
            host->updateProduceStateInfo();
    }
    if (host) {
        host->reportProblem(what == RestWait::Job ? tr("The job was not started: %1").arg(reason)
                                                  : tr("The frame was not traced: %1").arg(reason));
    }
}
