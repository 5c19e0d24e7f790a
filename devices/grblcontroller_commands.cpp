// The GRBL controller's machine commands: open, reset, home, unlock, hold, jog, stop, frame, moves, zeroing,
// probing, touch-off, spindle, tool change and console lines, each as fixed GRBL text.
#include <optional>

#include "controllerhost.h"
#include "grblcontroller.h"
#include "lc_device.h"
#include "machinerules.h"

namespace {
// Jog and probe distances: single precision, at most four significant digits, no trailing zeros.
QString shortNumber(double value) { return QString::number(static_cast<double>(static_cast<float>(value)), 'g', 4); }

// The axis words of one step in a direction ("X+", "Y-", "Z+", "A-"): X and Y together, Z or A alone; empty for
// any other text.
QString stepWords(const QString& direction, double step, bool withA)
{
    if (direction.size() != 2 || (direction.at(1) != u'+' && direction.at(1) != u'-'))
        return QString();
    const double value = direction.at(1) == u'-' ? -step : step;
    switch (direction.at(0).unicode()) {
    case 'X':
        return QStringLiteral("X%1Y%2").arg(shortNumber(value), shortNumber(0));
    case 'Y':
        return QStringLiteral("X%1Y%2").arg(shortNumber(0), shortNumber(value));
    case 'Z':
        return QStringLiteral("Z%1").arg(shortNumber(value));
    case 'A':
        return withA ? QStringLiteral("A%1").arg(shortNumber(value)) : QString();
    default:
        return QString();
    }
}

// The touch-off sequence: probe down, back off, probe slowly, call the surface zero.
constexpr const char* kTouchSequence = "G21G91G38.2Z-30F100; G0Z1; G38.2Z-2F10; G92Z0";
} // namespace

void GRBLController::onCmdOpenClicked(bool reset)
{
    open = true;
    homeAfterReset = false;
    // The machine's S range is read once it is back from the reset.
    readSettingsAfterReset = reset;
    if (reset)
        grblReset();
}

void GRBLController::onCmdCloseClicked()
{
    abandonJob(tr("The connection to the machine was closed: the job was ended."));
    tellRefusedLines();
    open = false;
    // The port may carry another machine's link next: a closed controller asks it nothing.
    statusTimer.stop();
    settingsWaitTicks = -1;
    unlockWaitTicks = -1;
    laserOffPending = false;
    laserOffChecking = false;
    restWait = RestWait::None;
    afterRest = nullptr;
}

void GRBLController::onCmdResetClicked()
{
    // The reset empties the machine's planner: a job it held or ran is over, and the pages say so.
    abandonJob(QString());
    grblReset();
}

void GRBLController::grblReset()
{
    tellRefusedLines();
    writeRealtime(kSoftReset);
    senderState = LaserDef::READY;
    setMachineState(LaserDef::UNKNOWN);
    nextLine = 0;
    awaitingReset = true;
    ready = false;
    statusReceived = true;
    sentQueue.clear();
    pendingQueue.clear();
    sentQueue.append({kResetRecordLength, -1, kPlainLine, QLatin1String(kResetRecord)});
    takenState.reset();
    freshFromReset = false;
    unlockAfterStop = false;
    unlockWaitTicks = -1;
    // A reset ends whatever waited for the machine to come to rest.
    restWait = RestWait::None;
    afterRest = nullptr;
    resetWaitTicks = 0;
    // The poll's ticks also end a wait for a banner that never comes.
    if (!statusTimer.isActive())
        statusTimer.start(timerInterval);
}

void GRBLController::onCmdHomeClicked(const MachinePass&)
{
    sendCommand(QStringLiteral("$H"), kPlainLine, false, false);
}

void GRBLController::writeLaserMode(bool on, const QString& why)
{
    sendOwn(QLatin1String(on ? kLaserModeOnLine : kLaserModeOffLine), kPlainLine, why);
}

void GRBLController::onCmdActiveLaserClicked(bool on, const MachinePass&)
{
    // GRBL switches between laser and spindle use with its laser mode setting.
    sendCommand(QLatin1String(on ? kLaserModeOnLine : kLaserModeOffLine), kLaserSwitchLine, true, false);
}

bool GRBLController::laserSwitchTurnsOn(const QString& line) const { return line == QLatin1String(kLaserModeOnLine); }

void GRBLController::onCmdUnlockClicked() { sendCommand(QStringLiteral("$X"), kPlainLine, false, false); }

void GRBLController::onCmdHoldClicked(bool hold)
{
    holding = hold;
    writeRealtime(hold ? kFeedHold : kCycleStart);
}

void GRBLController::onCmdStopClicked()
{
    pendingQueue.clear();
    writeRealtime(kJogCancel);
    // A cancelled jog stops short of where its line said.
    takenState.forgetPosition();
}

void GRBLController::onCmdSendMessageClicked(const QString& line, const MachinePass&)
{
    // A closed or resetting link takes nothing, and a refused line was not sent: neither is in the transcript.
    const bool linkUp = open && serialPortOpen && ready;
    if (sendCommand(line, kPlainLine, true, false) != Rejected && linkUp)
        transcript.addTyped(line);
}

void GRBLController::sendZeroing(const QString& offsetLine)
{
    sendCommand(offsetLine, kPlainLine, false, false);
    // The new work offset is read back at once.
    sendOwn(QStringLiteral("$#"), kOffsetQuery, tr("reading the work offsets back"));
}

void GRBLController::onCmdZeroXYClicked() { sendZeroing(QStringLiteral("G92X0Y0")); }

void GRBLController::onCmdZeroXClicked(double x) { sendZeroing(QString::asprintf("G92X%f", machineCoord.at(0) - x)); }

void GRBLController::onCmdZeroYClicked(double y) { sendZeroing(QString::asprintf("G92Y%f", machineCoord.at(1) - y)); }

void GRBLController::onCmdZeroZClicked() { sendZeroing(QStringLiteral("G92Z0")); }

void GRBLController::onCmdZeroZClicked(double z) { sendZeroing(QString::asprintf("G92Z%f", machineCoord.at(2) - z)); }

void GRBLController::onCmdChangeToolClicked(int tool, const MachinePass&)
{
    sendCommand(QString::asprintf("T%dM6", tool), kPlainLine, false, false);
}

void GRBLController::onCmdSpindleOn(const MachinePass&) { switchSpindle(true); }

void GRBLController::onCmdSpindleOff() { switchSpindle(false); }

void GRBLController::switchSpindle(bool on)
{
    spindleOn = on;
    if (laserOnDuringMove)
        sendCommand(QStringLiteral("M4 S0"), kPlainLine, true, false);
    sendCommand(on ? QString::asprintf("M3 S%d", spindleSpeed) : QStringLiteral("M5"), kPlainLine, true, false);
}

void GRBLController::onCmdSpindleSpeedChanged(int speed, const MachinePass&)
{
    spindleSpeed = speed;
    if (spindleOn)
        sendCommand(QString::asprintf("S%d", spindleSpeed), kPlainLine, true, false);
}

void GRBLController::onCmdXPlusReleased() { jogStep(QStringLiteral("X+")); }
void GRBLController::onCmdXMinusReleased() { jogStep(QStringLiteral("X-")); }
void GRBLController::onCmdYPlusReleased() { jogStep(QStringLiteral("Y+")); }
void GRBLController::onCmdYMinusReleased() { jogStep(QStringLiteral("Y-")); }
void GRBLController::onCmdZPlusReleased() { jogStep(QStringLiteral("Z+")); }
void GRBLController::onCmdZMinusReleased() { jogStep(QStringLiteral("Z-")); }
void GRBLController::onCmdAPlusReleased() { jogStep(QStringLiteral("A+")); }
void GRBLController::onCmdAMinusReleased() { jogStep(QStringLiteral("A-")); }

void GRBLController::jogStep(const QString& direction)
{
    const double step = direction.startsWith(u'Z') ? jogZStep : jogXYStep;
    const QString words = stepWords(direction, step, true);
    if (!words.isEmpty())
        sendCommand(QStringLiteral("$J=G21G91%1F%2").arg(words).arg(static_cast<int>(jogSpeed)), kMotionLine, false,
                    false);
}

void GRBLController::onCmdMoveOriginClicked(const MachinePass&)
{
    const int feed = static_cast<int>(jogSpeed);
    sendCommand(QString::asprintf("G21G53G1Z%fF%dS0", 0.0, feed), kPlainLine, false, false);
    sendCommand(QString::asprintf("G21G54G90G1X%fY%fF%dS0", 0.0, 0.0, feed), kPlainLine, false, false);
}

void GRBLController::onCmdMoveOriginXClicked(const MachinePass&)
{
    const int feed = static_cast<int>(jogSpeed);
    sendCommand(QString::asprintf("G21G53G1Z%fF%dS0", 0.0, feed), kPlainLine, false, false);
    sendCommand(QString::asprintf("G21G54G90G1X%dF%dS0", 0, feed), kPlainLine, false, false);
}

void GRBLController::onCmdMoveOriginYClicked(const MachinePass&)
{
    const int feed = static_cast<int>(jogSpeed);
    sendCommand(QString::asprintf("G21G53G1Z%fF%dS0", 0.0, feed), kPlainLine, false, false);
    sendCommand(QString::asprintf("G21G54G90G1Y%dF%dS0", 0, feed), kPlainLine, false, false);
}

void GRBLController::onCmdMoveOriginZClicked(const MachinePass&)
{
    sendCommand(QString::asprintf("G21G54G90G1Z%dF%dS0", 0, static_cast<int>(jogSpeed)), kPlainLine, false, false);
}

void GRBLController::onCmdMovePositionClicked(double x, double y, const MachinePass&)
{
    // A mill's tool may stand in the material (a stopped job): up to the job's travel height in work coordinates
    // first.
    if (const std::optional<double> height = travelHeight())
        sendCommand(QString::asprintf("G21G54G90G0Z%.3f", *height), kPlainLine, false, false);
    // The point is the machine's (the bed as drawn): reached wherever a work offset puts the work zero.
    sendCommand(QString::asprintf("G21G53G90G1X%fY%fF%dS0", x, y, static_cast<int>(jogSpeed)), kPlainLine, false,
                false);
}

void GRBLController::onCmdTouchClicked(const MachinePass&) { sendCommandParts(QLatin1String(kTouchSequence)); }

void GRBLController::onCmdProbeXMinusClilcked(const MachinePass&) { probeStepTo(QStringLiteral("X-")); }
void GRBLController::onCmdProbeXPlusClilcked(const MachinePass&) { probeStepTo(QStringLiteral("X+")); }
void GRBLController::onCmdProbeYMinusClilcked(const MachinePass&) { probeStepTo(QStringLiteral("Y-")); }
void GRBLController::onCmdProbeYPlusClilcked(const MachinePass&) { probeStepTo(QStringLiteral("Y+")); }
void GRBLController::onCmdProbeZMinusClilcked(const MachinePass&) { probeStepTo(QStringLiteral("Z-")); }
void GRBLController::onCmdProbeZPlusClilcked(const MachinePass&) { probeStepTo(QStringLiteral("Z+")); }

void GRBLController::probeStepTo(const QString& direction)
{
    const double x = static_cast<float>(machineCoord.at(0));
    const double y = static_cast<float>(machineCoord.at(1));
    const double z = static_cast<float>(machineCoord.at(2));
    const QString words = stepWords(direction, probeStep, false);
    if (!words.isEmpty())
        sendCommand(QStringLiteral("G21G91G38.2%1F%2").arg(words).arg(probeFeed), kMotionLine, false, false);
    const int feed = static_cast<int>(jogSpeed);
    sendCommand(QString::asprintf("G21G53G1X%.3fY%.3fF%dS0", x, y, feed), kMotionLine, false, false);
    sendCommand(QString::asprintf("G21G53G1Z%.3fF%dS0", z, feed), kMotionLine, false, false);
}

bool GRBLController::frameAtRest(std::function<void()> again)
{
    if (atRest)
        return true;
    if (isJobRunning()) {
        if (host)
            host->reportProblem(tr("The frame was not traced: a job is running."));
        return false;
    }
    // A frame's jogs and laser line are refused while the machine still jogs: it is traced once at rest.
    waitForRest(RestWait::Frame, std::move(again));
    return false;
}

void GRBLController::onCmdFrameClicked(LC_JobPlacement::From from, double startX, double startY, double minX,
                                       double minY, double maxX, double maxY, const MachinePass&)
{
    traceFrame(from, startX, startY, minX, minY, maxX, maxY);
}

void GRBLController::traceFrame(LC_JobPlacement::From from, double startX, double startY, double minX, double minY,
                                double maxX, double maxY)
{
    if (!frameAtRest([this, from, startX, startY, minX, minY, maxX, maxY] {
            traceFrame(from, startX, startY, minX, minY, maxX, maxY);
        }))
        return;
    const int feed = static_cast<int>(jogSpeed);
    // The corners in the coordinates the job's words move in: machine points (G53), work points, or from the head.
    if (from == LC_JobPlacement::From::Machine) {
        traceCorners("G53G90", minX, minY, maxX, maxY);
    } else if (from == LC_JobPlacement::From::FromWorkZero) {
        traceCorners("G90", minX, minY, maxX, maxY);
    } else {
        riseForFrame();
        const bool laserOn = startFrameBeam();
        const QPointF path[] = {{startX, startY}, {minX, minY}, {maxX, minY},    {maxX, maxY},
                                {minX, maxY},     {minX, minY}, {startX, startY}};
        for (int i = 1; i < 7; ++i) {
            const QPointF begin = path[i - 1];
            const QPointF to = path[i];
            const double dx = to.x() - begin.x();
            const double dy = to.y() - begin.y();
            if (geometry.rotary) {
                sendCommand(rotaryFrameJog("G91", to - begin, begin, to), kMotionLine, false, false);
            } else {
                sendCommand(QString::asprintf("$J=G21G91X%.3fY%.3fF%d", dx, dy, feed), kMotionLine, false, false);
            }
        }
        endFrameBeam(laserOn);
    }
}

void GRBLController::onCmdFrameWorkBoxClicked(double minX, double minY, double maxX, double maxY, const MachinePass&)
{
    traceWorkBox(minX, minY, maxX, maxY);
}

void GRBLController::traceWorkBox(double minX, double minY, double maxX, double maxY)
{
    if (!frameAtRest([this, minX, minY, maxX, maxY] { traceWorkBox(minX, minY, maxX, maxY); }))
        return;
    traceCorners("G90", minX, minY, maxX, maxY);
}

void GRBLController::riseForFrame()
{
    // A mill's tool may stand in the material (a stopped job): up to the job's travel height in work coordinates
    // before the first move in X or Y.
    if (const std::optional<double> height = travelHeight())
        sendCommand(QString::asprintf("$J=G21G90Z%.3fF%d", *height, static_cast<int>(jogSpeed)), kMotionLine, false,
                    false);
}

bool GRBLController::startFrameBeam()
{
    // The same share of full power on every machine, never above the scale it takes.
    if (laserOnDuringMove) {
        const int s = MachineRules::frameBeamS(LC_Device::machine().powerValueMax);
        sendCommand(QString::asprintf("M4 S%d", s), kMotionLine, false, false);
    }
    return laserOnDuringMove;
}

void GRBLController::endFrameBeam(bool laserOn)
{
    if (laserOn) {
        // The beam stays on (M4 is modal) until switched off; that waits for the jogs to finish.
        laserOffPending = true;
        laserOffTries = 0;
    }
}

void GRBLController::traceCorners(const char* modes, double minX, double minY, double maxX, double maxY)
{
    riseForFrame();
    const bool laserOn = startFrameBeam();
    const int feed = static_cast<int>(jogSpeed);
    const QPointF corners[] = {{minX, minY}, {maxX, minY}, {maxX, maxY}, {minX, maxY}, {minX, minY}};
    // Where the head comes from to the first corner is not known: that jog has no length to convert by.
    QPointF from = corners[0];
    for (const QPointF& corner : corners) {
        if (geometry.rotary)
            sendCommand(rotaryFrameJog(modes, corner, from, corner), kMotionLine, false, false);
        else
            sendCommand(QString::asprintf("$J=G21%sX%.3fY%.3fF%d", modes, corner.x(), corner.y(), feed), kMotionLine,
                        false, false);
        from = corner;
    }
    endFrameBeam(laserOn);
}

QString GRBLController::rotaryFrameJog(const char* modes, QPointF target, QPointF from, QPointF to) const
{
    return QString::asprintf("$J=G21%sX%.3fA%.3fF%.3f", modes, target.x(), lengthToDegree(target.y()),
                             speedToDegree(from, to, jogSpeed));
}

void GRBLController::sendLaserOff()
{
    laserOffPending = false;
    laserOffChecking = true;
    ++laserOffTries;
    sendOwn(QStringLiteral("M5"), kLaserOffLine, tr("switching the frame's beam off"));
    sendOwn(QStringLiteral("$G"), kLaserOffLine, tr("checking that the beam is off"));
}

void GRBLController::checkLaserOffReply(const QString& reply)
{
    static const QRegularExpression laserOffWord(QStringLiteral("\\[GC:[^\\]]*\\bM5\\b"));
    laserOffChecking = false;
    if (laserOffWord.match(reply).hasMatch()) {
        laserOffTries = 0;
        return;
    }
    if (laserOffTries < kLaserOffAttempts) {
        laserOffPending = true;
        return;
    }
    if (host) {
        host->reportProblem(tr("The machine did not confirm that the laser is off after framing. Switch the laser "
                               "off at the machine."));
    }
}
