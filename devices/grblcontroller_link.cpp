// The GRBL controller's link in named steps: the port opened and what waited in it read, the soft reset and its
// greeting, the unlock, the machine's settings ("$$"), its modes and offsets ("$G", "$#"), each step with its bound
// and what happens when the bound runs out; and what a reset and a stop leave.
#include <QMap>

#include "controllerhost.h"
#include "grblcontroller.h"
#include "lc_device.h"
#include "lc_machinesettings.h"

bool GRBLController::takesLines(LinkPhase phase)
{
    switch (phase) {
    case LinkPhase::Unlocking:
    case LinkPhase::ReadingSettings:
    case LinkPhase::ReadingModes:
    case LinkPhase::Ready:
        return true;
    default:
        return false;
    }
}

int GRBLController::linkBound(LinkPhase phase)
{
    switch (phase) {
    case LinkPhase::Settling:
        return kSettleWaitTicks;
    case LinkPhase::Resetting:
        return kResetWaitTicks;
    case LinkPhase::Unlocking:
        return kUnlockWaitTicks;
    case LinkPhase::ReadingSettings:
        return kSettingsWaitTicks;
    case LinkPhase::ReadingModes:
        return kModesWaitTicks;
    default:
        return 0;
    }
}

bool GRBLController::readsSettingsOnOpen() const
{
    switch (link) {
    case LinkPhase::Settling:
    case LinkPhase::Resetting:
    case LinkPhase::Unlocking:
    case LinkPhase::ReadingSettings:
        return !settingsKnown();
    default:
        return false;
    }
}

void GRBLController::enterLink(LinkPhase next)
{
    link = next;
    linkTicks = 0;
    switch (next) {
    case LinkPhase::Closed:
        // The port may carry another machine's link next: a closed controller asks it nothing.
        statusTimer.stop();
        return;
    case LinkPhase::Opening:
        return;
    case LinkPhase::Settling:
        // Its report comes after whatever waited in the port; the poll asks again while none comes.
        statusTimer.start(timerInterval);
        askStatus();
        return;
    case LinkPhase::Resetting:
        writeRealtime(kSoftReset);
        setMachineState(LaserDef::UNKNOWN);
        nextLine = 0;
        // The reset answers no query asked before it.
        queryAnswered = queriesSent;
        sentQueue.clear();
        pendingQueue.clear();
        sentQueue.append({kResetRecordLength, -1, kPlainLine, QLatin1String(kResetRecord)});
        takenState.reset();
        resume = ResumeWait::None;
        // The reset brings the firmware's own modes back.
        owedModes.clear();
        // The poll's ticks also end a wait for a greeting that never comes.
        if (!statusTimer.isActive())
            statusTimer.start(timerInterval);
        return;
    case LinkPhase::Unlocking:
        sendOwn(QStringLiteral("$X"), kPlainLine, tr("unlocking the machine after the reset"));
        unlockQuery = queriesSent + 1;
        return;
    case LinkPhase::ReadingSettings:
        ++settingsAttempts;
        sendOwn(QStringLiteral("$$"), kSettingsQuery, tr("reading the machine's settings"));
        return;
    case LinkPhase::ReadingModes:
        // The modes and the work offsets and stored positions: a console line is measured by them.
        sendOwn(QStringLiteral("$G"), kModesQuery, tr("reading the machine's modes"));
        sendOwn(QStringLiteral("$#"), kOffsetQuery, tr("reading the machine's work offsets"));
        return;
    case LinkPhase::Ready:
        return;
    }
}

void GRBLController::onCmdOpenClicked(bool reset)
{
    // Whatever was known belongs to the machine of the link before.
    machineSettings.reset();
    settingsAttempts = 0;
    // The machine is reset, and read, once what waited in the port from before is read; without a reset the link
    // is used as the machine stands (a mill's firmware flash), its settings unknown.
    resetCause = ResetCause::Connect;
    enterLink(reset ? LinkPhase::Settling : LinkPhase::Ready);
}

void GRBLController::onCmdCloseClicked()
{
    abandonJob(tr("The connection to the machine was closed: the job was ended."));
    tellRefusedLines();
    beamOff = BeamOff::None;
    resume = ResumeWait::None;
    restWait = RestWait::None;
    afterRest = nullptr;
    enterLink(LinkPhase::Closed);
}

void GRBLController::onCmdResetClicked()
{
    // The reset empties the machine's planner: a job it held or ran is over, and the pages say so.
    abandonJob(QString());
    resetMachine(ResetCause::Reset);
}

void GRBLController::grblReset() { resetMachine(ResetCause::Reset); }

void GRBLController::resetMachine(ResetCause cause)
{
    abandonJob(QString());
    tellRefusedLines();
    resetCause = cause;
    // A reset ends whatever waited for the machine to come to rest.
    restWait = RestWait::None;
    afterRest = nullptr;
    enterLink(LinkPhase::Resetting);
}

void GRBLController::onCmdProduceStopClicked()
{
    // Only a machine stopped in motion may have lost steps; read before the reset forgets the state.
    const int s = machineState;
    const bool inMotion = isJobRunning() || s == LaserDef::RUN || s == LaserDef::JOG || s == LaserDef::HOME
        || s == LaserDef::HOLD0 || s == LaserDef::HOLD1;
    abandonJob(QString());
    resetMachine(inMotion ? ResetCause::StopInMotion : ResetCause::StopAtRest);
}

void GRBLController::afterGreeting()
{
    if (unlocksAfter(resetCause)) {
        enterLink(LinkPhase::Unlocking);
        return;
    }
    afterUnlock();
}

void GRBLController::afterUnlock()
{
    // What the program knows of the machine is read as the link opens; a later reset keeps it (the machine stores
    // its settings).
    if (resetCause == ResetCause::Connect && !settingsKnown() && settingsAttempts < kSettingsAttempts)
        enterLink(LinkPhase::ReadingSettings);
    else
        enterLink(LinkPhase::Ready);
}

void GRBLController::linkTimedOut()
{
    switch (link) {
    case LinkPhase::Settling:
        // No report came (a board restarting as its port opened, a machine that never reports): reset anyway.
        enterLink(LinkPhase::Resetting);
        return;
    case LinkPhase::Resetting:
        // A machine that never prints its greeting must not leave every later command dropped.
        if (!sentQueue.isEmpty() && sentQueue.first().command == QLatin1String(kResetRecord))
            sentQueue.removeFirst();
        if (host)
            host->reportProblem(tr("The machine did not confirm the reset; commands are sent to it again."));
        afterGreeting();
        return;
    case LinkPhase::Unlocking:
        endUnlock(false);
        return;
    case LinkPhase::ReadingSettings:
        retrySettings();
        return;
    case LinkPhase::ReadingModes:
        // Used without them: a move to a place an offset decides is measured as not known.
        dropQuery(kModesQuery);
        dropQuery(kOffsetQuery);
        enterLink(LinkPhase::Ready);
        return;
    default:
        return;
    }
}

void GRBLController::dropQuery(int tableIndex)
{
    for (int i = 0; i < sentQueue.size(); ++i) {
        if (sentQueue.at(i).tableIndex == tableIndex) {
            sentQueue.removeAt(i);
            return;
        }
    }
}

void GRBLController::takeLinkReply(const SentCommand& done, const QString& completed)
{
    switch (link) {
    case LinkPhase::Resetting:
        if (done.command == QLatin1String(kResetRecord))
            afterGreeting();
        return;
    case LinkPhase::Unlocking:
        // GRBL answers "$X" with "ok" once the alarm is cleared, and with an error when it stays locked.
        if (completed == QLatin1String("$X"))
            endUnlock(!responseText.contains(QLatin1String("error"), Qt::CaseInsensitive));
        return;
    case LinkPhase::ReadingSettings:
        if (done.tableIndex != kSettingsQuery)
            return;
        // Refused, or answered without a setting (a line lost on the way): asked again.
        if (responseText.contains(QLatin1String("error"), Qt::CaseInsensitive) || !readMachineSettings(responseText)) {
            retrySettings();
            return;
        }
        enterLink(LinkPhase::ReadingModes);
        return;
    case LinkPhase::ReadingModes:
        // The offsets are asked last: their answer ends the opening.
        if (done.tableIndex == kOffsetQuery)
            enterLink(LinkPhase::Ready);
        return;
    default:
        return;
    }
}

void GRBLController::retrySettings()
{
    dropQuery(kSettingsQuery);
    if (settingsAttempts < kSettingsAttempts) {
        enterLink(LinkPhase::ReadingSettings);
        return;
    }
    enterLink(LinkPhase::Ready);
    if (host) {
        host->reportProblem(tr("The machine did not answer the settings query ($$), asked %1 times: its settings "
                               "(power scale, homing, speed limits, laser mode) are not known, so nothing that "
                               "moves it or switches on its power is sent. Check its cable and connect again.")
                                .arg(kSettingsAttempts));
    }
    emit settingsRead({});
}

void GRBLController::endUnlock(bool unlocked)
{
    const ResetCause cause = resetCause;
    afterUnlock();
    if (!host || !isStop(cause))
        return;
    // The alarm a stop in motion raises says that steps may be lost; the unlock clears it, so the user hears it
    // here instead. A machine stopped at rest lost nothing: its unlock says nothing.
    if (unlocked) {
        // What the machine reports wins: one whose homing is off is not told to home.
        if (cause == ResetCause::StopInMotion && LC_Device::machine().homing == LC_MachineSettings::Homing::Off)
            host->reportProblem(tr("The machine was stopped and unlocked: stopped while moving, it may have "
                                   "lost its position. Homing is off in the machine's settings ($22=0): set its "
                                   "position again before the next job."));
        else if (cause == ResetCause::StopInMotion)
            host->reportProblem(tr("The machine was stopped and unlocked: stopped while moving, it may have "
                                   "lost its position. Home it before the next job."));
    } else {
        host->reportProblem(tr("The machine was stopped, but it did not confirm the unlock: it is still locked "
                               "(alarm). Home it or unlock it before the next job; if it does not answer, switch "
                               "it off and on and connect again."));
    }
}

bool GRBLController::readMachineSettings(const QString& reply)
{
    static const QRegularExpression setting(QStringLiteral("\\$(\\d+)=([^;\\s]*)"));
    QMap<int, QString> settings;
    QRegularExpressionMatchIterator it = setting.globalMatch(reply);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        settings.insert(m.captured(1).toInt(), m.captured(2));
    }
    if (settings.isEmpty())
        return false;
    // The device station hands them to the job writers with the rest of the machine's settings.
    limits = motionLimitsOf(settings, limits);
    machineSettings = settings;
    emit settingsRead(settings);
    return true;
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
    if (machineSettings)
        machineSettings->insert(written.firstKey(), written.first());
    emit settingsAccepted(written);
}

bool GRBLController::takesLaserModeSetting() const
{
    return machineSettings && machineSettings->contains(kLaserModeSetting);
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
