// The GRBL controller's link in named steps: the port opened and what waited in it read, the soft reset and its
// greeting, the machine's settings ("$$"), its modes and offsets ("$G", "$#") and, once per connection, its build
// info ("$I"), each step with its bound and what happens when the bound runs out. Every reset, asked for or not, goes
// back through reading the settings and modes: the firmware runs its startup lines again, and "$RST" restores others.
#include <QMap>

#include "controllerhost.h"
#include "grblcontroller.h"

bool GRBLController::takesLines(LinkPhase phase)
{
    switch (phase) {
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
    case LinkPhase::ReadingSettings:
        return !machineSettings.has_value();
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
        forgetWhatResetDropped();
        sentQueue.append({kResetRecordLength, -1, kPlainLine, QLatin1String(kResetRecord)});
        // The poll's ticks also end a wait for a greeting that never comes.
        if (!statusTimer.isActive())
            statusTimer.start(timerInterval);
        return;
    case LinkPhase::ReadingSettings:
        ++settingsAttempts;
        sendOwn(QStringLiteral("$$"), kSettingsQuery, tr("reading the machine's settings"));
        return;
    case LinkPhase::ReadingModes:
        // The modes and the work offsets and stored positions: a console line is measured by them. The firmware's
        // build info says which words of its own it takes; it does not change with a reset.
        if (firmware == Firmware::Unknown)
            sendOwn(QLatin1String(kBuildInfoQuery), kBuildInfoLine, tr("reading the machine's firmware"));
        sendOwn(QStringLiteral("$G"), kModesQuery, tr("reading the machine's modes"));
        sendOwn(QStringLiteral("$#"), kOffsetQuery, tr("reading the machine's work offsets"));
        return;
    case LinkPhase::Ready:
        enterReady();
        return;
    }
}

void GRBLController::forgetWhatResetDropped()
{
    // The firmware runs its startup lines again and may have restored settings: nothing it had is assumed.
    machineSettings.reset();
    settingsAttempts = 0;
    lockTold = LockTold::NotLocked;
    reportedState = LaserDef::UNKNOWN;
    setMachineState(LaserDef::UNKNOWN);
    nextLine = 0;
    // The reset answers no query asked before it, and drops every line it has not answered.
    queryAnswered = queriesSent;
    sentQueue.clear();
    pendingQueue.clear();
    takenState.reset();
    resume = ResumeWait::None;
    // The reset brings the firmware's own modes back.
    owedModes.clear();
}

void GRBLController::onCmdOpenClicked(bool reset)
{
    // Whatever was known belongs to the machine of the link before.
    machineSettings.reset();
    settingsAttempts = 0;
    firmware = Firmware::Unknown;
    announced = false;
    toolIn = -1;
    // The machine is reset, and read, once what waited in the port from before is read; without a reset the link
    // is used as the machine stands (a mill's firmware flash), its settings unknown.
    enterLink(reset ? LinkPhase::Settling : LinkPhase::Ready);
}

void GRBLController::enterReady()
{
    // The pages hear the machine's state from now on, as its last report gave it; what its settings raise (questions
    // in turn) knows whether it is locked.
    setMachineState(reportedState);
    if (!machineSettings)
        return;
    emit settingsRead(*machineSettings);
    // Said once the machine has answered and been read, not when the port opened.
    if (!announced) {
        announced = true;
        if (host)
            host->showToast(true, tr("Connection successful"));
    }
    tellLockIfLocked();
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
    resetMachine();
}

void GRBLController::grblReset() { resetMachine(); }

void GRBLController::resetMachine()
{
    abandonJob(QString());
    tellRefusedLines();
    // A reset ends whatever waited for the machine to come to rest.
    restWait = RestWait::None;
    afterRest = nullptr;
    enterLink(LinkPhase::Resetting);
}

void GRBLController::onCmdProduceStopClicked() { resetMachine(); }

void GRBLController::afterGreeting()
{
    // Whatever the reset's cause, the machine is read again before anything moves: its settings, then its modes.
    // It is never unlocked on the program's own: a machine left in alarm is shown to the user, who chooses.
    enterLink(LinkPhase::ReadingSettings);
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
        // The offsets are asked last: their answer ends the opening, once a report has said the machine's state
        // since the reset (a locked machine is told, not asked to home).
        if (done.tableIndex == kOffsetQuery) {
            if (reportedState != LaserDef::UNKNOWN)
                enterLink(LinkPhase::Ready);
            else
                askStatusUnlessAsked();
        }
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
    // The device station hands them to the job writers with the rest of the machine's settings once the machine is
    // read whole (its modes too).
    limits = motionLimitsOf(settings, limits);
    machineSettings = settings;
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
