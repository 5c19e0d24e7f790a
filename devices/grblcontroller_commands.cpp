// The GRBL controller's machine commands: home, unlock, hold, jog, stop, frame, moves, zeroing, probing, touch-off,
// spindle, tool change and console lines, each as fixed GRBL text; a page button's lines are told in the console with
// the button's name.
#include <algorithm>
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

QString GRBLController::buttonReason(const QString& why) const
{
    // A command the program gives on its own says why the program gave it, not which button it is.
    return ownReason.isEmpty() ? why : ownReason;
}

void GRBLController::sendButtonLine(const QString& line, int tableIndex, const QString& why)
{
    sendOwn(line, tableIndex, buttonReason(why));
}

QString GRBLController::modalRestoreLine() const
{
    const MachineModalState planned = plannedState();
    return QLatin1String(planned.relative() ? "G91" : "G90") + QLatin1String(planned.inches() ? "G20" : "G21");
}

void GRBLController::restoreModes(const QString& line)
{
    owedModes = line;
    ++modesRestoreTries;
    sendButtonLine(line, kModalRestoreLine, tr("the distance mode and units as they were"));
}

void GRBLController::checkModalRestore(bool refused)
{
    if (!refused || modesRestoreTries >= kModalRestoreAttempts) {
        owedModes.clear();
        modesRestoreTries = 0;
    }
}

void GRBLController::onCmdHomeClicked(const MachinePass&)
{
    sendButtonLine(QStringLiteral("$H"), kPlainLine, tr("Home"));
}

void GRBLController::writeLaserMode(bool on, const QString& why)
{
    sendOwn(QLatin1String(on ? kLaserModeOnLine : kLaserModeOffLine), kPlainLine, why);
}

void GRBLController::onCmdActiveLaserClicked(bool on, const MachinePass&)
{
    // GRBL switches between laser and spindle use with its laser mode setting.
    sendLaserSwitch(QLatin1String(on ? kLaserModeOnLine : kLaserModeOffLine), on);
}

void GRBLController::sendLaserSwitch(const QString& line, bool on)
{
    sendOwn(line, kLaserSwitchLine, on ? tr("Active Laser switched on") : tr("Active Laser switched off"));
}

bool GRBLController::laserSwitchTurnsOn(const QString& line) const { return line == QLatin1String(kLaserModeOnLine); }

void GRBLController::onCmdUnlockClicked() { sendButtonLine(QStringLiteral("$X"), kPlainLine, tr("Unlock")); }

void GRBLController::onCmdHoldClicked(bool hold)
{
    if (hold)
        writeHold();
    else
        writeResume();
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
    // A real-time character typed alone acts at once, as the buttons' do: as a line it would wait behind a full
    // receive buffer, and a held machine answers nothing to make room.
    if (const std::optional<char> byte = MachineLine::realtimeAlone(line)) {
        if (isOpen()) {
            writeTypedRealtime(*byte);
            transcript.addTyped(line);
        }
        return;
    }
    // A closed or resetting link takes nothing, and a refused line was not sent: neither is in the transcript.
    const bool linkUp = takesLines(link);
    if (sendCommand(line, kPlainLine, true, false) != Rejected && linkUp)
        transcript.addTyped(line);
}

void GRBLController::writeTypedRealtime(char byte)
{
    switch (byte) {
    case kStatusQuery:
        // Counted, so that its report answers it and no later query.
        askStatus();
        return;
    case kFeedHold:
        writeHold();
        return;
    case kSoftReset:
        onCmdResetClicked();
        return;
    case kJogCancel:
        writeRealtime(kJogCancel);
        // A cancelled jog stops short of where its line said.
        takenState.forgetPosition();
        return;
    default:
        writeRealtime(byte);
        return;
    }
}

void GRBLController::sendZeroing(const QString& offsetLine)
{
    sendButtonLine(offsetLine, kPlainLine, tr("setting the work zero"));
    // The new work offset is read back at once.
    sendOwn(QStringLiteral("$#"), kOffsetQuery, tr("reading the work offsets back"));
}

void GRBLController::onCmdZeroXYClicked(const MachinePass&) { sendZeroing(QStringLiteral("G92X0Y0")); }

void GRBLController::onCmdZeroXClicked(double x, const MachinePass&)
{
    sendZeroing(QString::asprintf("G92X%f", machineCoord.at(0) - x));
}

void GRBLController::onCmdZeroYClicked(double y, const MachinePass&)
{
    sendZeroing(QString::asprintf("G92Y%f", machineCoord.at(1) - y));
}

void GRBLController::onCmdZeroZClicked(const MachinePass&) { sendZeroing(QStringLiteral("G92Z0")); }

void GRBLController::onCmdZeroZClicked(double z, const MachinePass&)
{
    sendZeroing(QString::asprintf("G92Z%f", machineCoord.at(2) - z));
}

void GRBLController::onCmdChangeToolClicked(int tool, const MachinePass&)
{
    // The user changes the tool by hand, with the spindle stopped (the rules see to it): the machine is told the
    // tool's number only. A plain GRBL refuses M6 (error:20).
    sendButtonLine(QString::asprintf("T%d", tool), kPlainLine, tr("Change tool"));
    toolIn = tool;
}

void GRBLController::onCmdSpindleOn(const MachinePass&) { switchSpindle(true); }

void GRBLController::onCmdSpindleOff() { switchSpindle(false); }

void GRBLController::switchSpindle(bool on)
{
    spindleOn = on;
    const QString why = on ? tr("spindle switched on") : tr("spindle switched off");
    const QString line = on ? QString::asprintf("M3 S%d", spindleSpeed) : QStringLiteral("M5");
    auto send = [this, line, why] {
        if (laserOnDuringMove)
            sendButtonLine(QStringLiteral("M4 S0"), kPlainLine, why);
        sendButtonLine(line, kPlainLine, why);
    };
    // The firmware refuses G-code while it jogs (error:9) and the spindle would keep turning: the jog is cancelled
    // and the spindle stopped once the machine is at rest. A job or frame that already waits for rest has the
    // cancel on its way: the stop goes first when it comes.
    if (!on && jogInMachine()) {
        if (restWait == RestWait::None) {
            waitForRest(RestWait::SpindleOff, send);
        } else {
            afterRest = [send, then = std::move(afterRest)] {
                send();
                then();
            };
        }
        return;
    }
    send();
}

void GRBLController::onCmdSpindleSpeedChanged(int speed, const MachinePass&)
{
    spindleSpeed = speed;
    if (spindleOn)
        sendButtonLine(QString::asprintf("S%d", spindleSpeed), kPlainLine, tr("spindle speed"));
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
        sendButtonLine(QStringLiteral("$J=G21G91%1F%2").arg(words).arg(static_cast<int>(jogSpeed)), kMotionLine,
                       tr("jog %1").arg(direction));
}

void GRBLController::riseBeforeTravel(const QString& why)
{
    // A mill's tool may stand in the stock: up to the job's travel height above it, as the go-tos rise. A laser head
    // rises to the machine's Z0.
    if (const std::optional<double> height = travelHeight())
        sendButtonLine(QString::asprintf("G21G54G90G0Z%.3f", *height), kPlainLine, why);
    else
        sendButtonLine(QString::asprintf("G21G53G1Z%fF%dS0", 0.0, static_cast<int>(jogSpeed)), kPlainLine, why);
}

void GRBLController::onCmdMoveOriginClicked(const MachinePass&)
{
    const QString why = tr("to the work origin");
    riseBeforeTravel(why);
    sendButtonLine(QString::asprintf("G21G54G90G1X%fY%fF%dS0", 0.0, 0.0, static_cast<int>(jogSpeed)), kPlainLine, why);
}

void GRBLController::onCmdMoveOriginXClicked(const MachinePass&)
{
    const QString why = tr("to the work origin in X");
    riseBeforeTravel(why);
    sendButtonLine(QString::asprintf("G21G54G90G1X%dF%dS0", 0, static_cast<int>(jogSpeed)), kPlainLine, why);
}

void GRBLController::onCmdMoveOriginYClicked(const MachinePass&)
{
    const QString why = tr("to the work origin in Y");
    riseBeforeTravel(why);
    sendButtonLine(QString::asprintf("G21G54G90G1Y%dF%dS0", 0, static_cast<int>(jogSpeed)), kPlainLine, why);
}

void GRBLController::onCmdMoveOriginZClicked(const MachinePass&)
{
    sendButtonLine(QString::asprintf("G21G54G90G1Z%dF%dS0", 0, static_cast<int>(jogSpeed)), kPlainLine,
                   tr("to the work origin in Z"));
}

void GRBLController::onCmdMovePositionClicked(double x, double y, const MachinePass&)
{
    const QString why = tr("go to the point");
    // A mill's tool may stand in the material (a stopped job): up to the job's travel height in work coordinates
    // first.
    if (travelHeight())
        riseBeforeTravel(why);
    // The point is the machine's (the bed as drawn): reached wherever a work offset puts the work zero.
    sendButtonLine(QString::asprintf("G21G53G90G1X%fY%fF%dS0", x, y, static_cast<int>(jogSpeed)), kPlainLine, why);
}

void GRBLController::sendCommandParts(const QString& text, const QString& why)
{
    QStringList parts;
    for (const QString& part : text.split(u';'))
        parts.append(part.trimmed());
    sendSequence(parts, why);
}

void GRBLController::sendSequence(const QStringList& parts, const QString& why)
{
    // The machine's distance mode and units as the lines before leave them: a probe's or touch-off's words change
    // both, and are set again after the sequence, however it ends.
    const QString restore = modalRestoreLine();
    const QString reason = buttonReason(why);
    bool first = true;
    for (const QString& part : parts) {
        // Each part after the first waits in line until every line before it is answered "ok": a probe that finds
        // nothing leaves the rest unsent.
        if (sendOwn(part, kSequenceLine, reason, !first) == Queued && !first)
            pendingQueue.last().afterAnswers = true;
        first = false;
    }
    modesRestoreTries = 0;
    restoreModes(restore);
}

void GRBLController::endSequence()
{
    // The parts not yet written go no further; the line that sets the modes back stays in its place.
    pendingQueue.erase(std::remove_if(pendingQueue.begin(), pendingQueue.end(),
                                      [](const PendingCommand& p) { return p.tableIndex == kSequenceLine; }),
                       pendingQueue.end());
    if (sentQueue.isEmpty())
        releasePending();
}

void GRBLController::onCmdTouchClicked(const MachinePass&)
{
    sendCommandParts(QLatin1String(kTouchSequence), tr("Focus"));
}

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
    if (words.isEmpty())
        return;
    // The probe moves by its step (G91), then back to where it started, each once the one before is answered: a probe
    // that finds nothing stops there. The machine's own distance mode and units are set again after it.
    const int feed = static_cast<int>(jogSpeed);
    sendSequence({QStringLiteral("G21G91G38.2%1F%2").arg(words).arg(probeFeed),
                  QString::asprintf("G21G53G1X%.3fY%.3fF%dS0", x, y, feed),
                  QString::asprintf("G21G53G1Z%.3fF%dS0", z, feed)},
                 tr("probe %1").arg(direction));
}

void GRBLController::whenAtRestForFrame(const MachinePass::Judge& again, std::function<void()> trace)
{
    if (isJobRunning()) {
        if (host)
            host->reportProblem(tr("The frame was not traced: a job is running."));
        return;
    }
    // A frame's jogs and laser line are refused while the machine still jogs: it is traced once at rest, and judged
    // again then (a line typed meanwhile may have switched the beam on).
    waitForRest(RestWait::Frame, [this, again, trace = std::move(trace)] {
        const QString refusal = again();
        if (refusal.isEmpty()) {
            trace();
            return;
        }
        laserOnDuringMove = false;
        if (host)
            host->reportProblem(refusal);
    });
}

void GRBLController::onCmdFrameClicked(LC_JobPlacement::From from, double startX, double startY, double minX,
                                       double minY, double maxX, double maxY, const MachinePass& pass)
{
    whenAtRestForFrame(pass.judgeAgain(), [this, from, startX, startY, minX, minY, maxX, maxY] {
        traceFrame(from, startX, startY, minX, minY, maxX, maxY);
    });
}

void GRBLController::traceFrame(LC_JobPlacement::From from, double startX, double startY, double minX, double minY,
                                double maxX, double maxY)
{
    // The corners in the coordinates the job's words move in: machine points (G53), work points, or from the head.
    if (from == LC_JobPlacement::From::Machine) {
        traceCorners("G53G90", minX, minY, maxX, maxY);
        return;
    }
    if (from == LC_JobPlacement::From::FromWorkZero) {
        traceCorners("G90", minX, minY, maxX, maxY);
        return;
    }
    riseForFrame();
    const bool laserOn = startFrameBeam();
    const int feed = static_cast<int>(jogSpeed);
    const QPointF path[] = {{startX, startY}, {minX, minY}, {maxX, minY},    {maxX, maxY},
                            {minX, maxY},     {minX, minY}, {startX, startY}};
    for (int i = 1; i < 7; ++i) {
        const QPointF begin = path[i - 1];
        const QPointF to = path[i];
        if (geometry.rotary)
            sendButtonLine(rotaryFrameJog("G91", to - begin, begin, to), kMotionLine, tr("Frame"));
        else
            sendButtonLine(QString::asprintf("$J=G21G91X%.3fY%.3fF%d", to.x() - begin.x(), to.y() - begin.y(), feed),
                           kMotionLine, tr("Frame"));
    }
    endFrameBeam(laserOn);
}

void GRBLController::onCmdFrameWorkBoxClicked(double minX, double minY, double maxX, double maxY,
                                              const MachinePass& pass)
{
    whenAtRestForFrame(pass.judgeAgain(),
                       [this, minX, minY, maxX, maxY] { traceCorners("G90", minX, minY, maxX, maxY); });
}

void GRBLController::riseForFrame()
{
    // A mill's tool may stand in the material (a stopped job): up to the job's travel height in work coordinates
    // before the first move in X or Y.
    if (const std::optional<double> height = travelHeight())
        sendButtonLine(QString::asprintf("$J=G21G90Z%.3fF%d", *height, static_cast<int>(jogSpeed)), kMotionLine,
                       tr("Frame"));
}

bool GRBLController::startFrameBeam()
{
    // The same share of full power on every machine, never above the scale it takes.
    if (laserOnDuringMove) {
        const int s = MachineRules::frameBeamS(LC_Device::machine().powerValueMax);
        sendButtonLine(QString::asprintf("M4 S%d", s), kMotionLine, tr("Frame"));
    }
    return laserOnDuringMove;
}

void GRBLController::endFrameBeam(bool laserOn)
{
    if (laserOn) {
        // The beam stays on (M4 is modal) until switched off; that waits for the jogs to finish.
        beamOff = BeamOff::AfterMoves;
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
            sendButtonLine(rotaryFrameJog(modes, corner, from, corner), kMotionLine, tr("Frame"));
        else
            sendButtonLine(QString::asprintf("$J=G21%sX%.3fY%.3fF%d", modes, corner.x(), corner.y(), feed), kMotionLine,
                           tr("Frame"));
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
    beamOff = BeamOff::Checking;
    ++laserOffTries;
    sendOwn(QStringLiteral("M5"), kLaserOffLine, tr("switching the frame's beam off"));
    sendOwn(QStringLiteral("$G"), kLaserOffLine, tr("checking that the beam is off"));
}

void GRBLController::checkLaserOffReply(const QString& reply)
{
    static const QRegularExpression laserOffWord(QStringLiteral("\\[GC:[^\\]]*\\bM5\\b"));
    if (laserOffWord.match(reply).hasMatch()) {
        beamOff = BeamOff::None;
        laserOffTries = 0;
        return;
    }
    if (laserOffTries < kLaserOffAttempts) {
        beamOff = BeamOff::AfterMoves;
        return;
    }
    beamOff = BeamOff::None;
    if (host) {
        host->reportProblem(tr("The machine did not confirm that the laser is off after framing. Switch the laser "
                               "off at the machine."));
    }
}
