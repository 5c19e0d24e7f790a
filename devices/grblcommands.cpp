// The GRBL controller's machine commands, each as fixed GRBL text; a page button's lines are told in the console with
// the button's name.
#include "grblcommands.h"

#include <utility>

#include "controller.h"
#include "controllerhost.h"
#include "grbllinewriter.h"
#include "grblqueries.h"
#include "grblrestwait.h"
#include "machineline.h"
#include "machinemodalstate.h"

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
} // namespace

GrblCommands::GrblCommands(Needs needs) : needs(std::move(needs)) {}

QString GrblCommands::modalRestoreLine() const
{
    const MachineModalState planned = needs.queries.plannedState();
    return QLatin1String(planned.relative() ? "G91" : "G90") + QLatin1String(planned.inches() ? "G20" : "G21");
}

void GrblCommands::restoreModes(const QString& line)
{
    owedModes = line;
    ++modesRestoreTries;
    needs.writer.sendButton(line, kModalRestoreLine, tr("the distance mode and units as they were"));
}

void GrblCommands::takeAnswer(int tableIndex, bool refused)
{
    // A button's sequence ends at a refused part: the parts after it never go.
    if (tableIndex == kSequenceLine && refused)
        endSequence();
    if (tableIndex == kModalRestoreLine && (!refused || modesRestoreTries >= kModalRestoreAttempts)) {
        owedModes.clear();
        modesRestoreTries = 0;
    }
}

void GrblCommands::takeReport(LaserDef::MachineState state)
{
    // A failed probe left the machine in alarm, which refused the modes set back: once it is at rest again (unlocked)
    // they are set back now.
    if (!owedModes.isEmpty() && state == LaserDef::IDLE && needs.writer.idle())
        restoreModes(owedModes);
}

void GrblCommands::home() { needs.writer.sendButton(QStringLiteral("$H"), kPlainLine, tr("Home")); }

void GrblCommands::unlock() { needs.writer.sendButton(QStringLiteral("$X"), kPlainLine, tr("Unlock")); }

void GrblCommands::writeLaserMode(bool on, const QString& why)
{
    needs.writer.sendOwn(QLatin1String(on ? kLaserModeOnLine : kLaserModeOffLine), kPlainLine, why);
}

void GrblCommands::laserSwitch(const QString& line, bool on)
{
    needs.writer.sendOwn(line, kLaserSwitchLine, on ? tr("Active Laser switched on") : tr("Active Laser switched off"));
}

void GrblCommands::stop()
{
    // The lines waiting beside a job are the job's own: no jog runs while it does.
    if (needs.jobRunning())
        return;
    needs.writer.clearWaiting();
    needs.writer.writeRealtime(kJogCancel);
    // A cancelled jog stops short of where its line said.
    needs.queries.forgetPosition();
}

void GrblCommands::sendTyped(const QString& line)
{
    // A real-time character typed alone acts at once, as the buttons' do: as a line it would wait behind a full
    // receive buffer, and a held machine answers nothing to make room.
    if (const std::optional<char> byte = MachineLine::realtimeAlone(line)) {
        if (needs.self.isOpen()) {
            writeTypedRealtime(*byte);
            needs.writer.noteTyped(line);
        }
        return;
    }
    // A closed or resetting link takes nothing, and a refused line was not sent: neither is in the transcript.
    const bool linkUp = needs.takesLines();
    if (needs.writer.send(line, kPlainLine, true, false) != Rejected && linkUp)
        needs.writer.noteTyped(line);
}

void GrblCommands::writeTypedRealtime(char byte)
{
    switch (byte) {
    case kStatusQuery:
        // Counted, so that its report answers it and no later query.
        needs.queries.askStatus();
        return;
    case kFeedHold:
        needs.hold();
        return;
    case kSoftReset:
        needs.reset();
        return;
    case kCycleStart:
        if (!needs.stopping())
            needs.writer.writeRealtime(byte);
        return;
    case kJogCancel:
        needs.writer.writeRealtime(kJogCancel);
        // A cancelled jog stops short of where its line said.
        needs.queries.forgetPosition();
        return;
    default:
        needs.writer.writeRealtime(byte);
        return;
    }
}

void GrblCommands::zero(const QString& offsetLine)
{
    needs.writer.sendButton(offsetLine, kPlainLine, tr("setting the work zero"));
    // The new work offset is read back at once.
    needs.queries.askOffsets(tr("reading the work offsets back"));
}

void GrblCommands::changeTool(int tool)
{
    // The user changes the tool by hand, with the spindle stopped (the rules see to it): the machine is told the
    // tool's number only. A plain GRBL refuses M6 (error:20).
    needs.writer.sendButton(QString::asprintf("T%d", tool), kPlainLine, tr("Change tool"));
}

void GrblCommands::switchSpindle(bool on, int speed, bool lowBeam)
{
    const QString why = on ? tr("spindle switched on") : tr("spindle switched off");
    const QString line = on ? QString::asprintf("M3 S%d", speed) : QStringLiteral("M5");
    auto send = [this, line, why, lowBeam] {
        if (lowBeam)
            needs.writer.sendButton(QStringLiteral("M4 S0"), kPlainLine, why);
        needs.writer.sendButton(line, kPlainLine, why);
    };
    // The firmware refuses G-code while it jogs (error:9) and the spindle would keep turning: the jog is cancelled
    // and the spindle stopped once the machine is at rest. A job or frame that already waits for rest has the
    // cancel on its way: the stop goes first when it comes.
    const bool jogInMachine = needs.self.getMachineState() == LaserDef::JOG || needs.writer.holdsJog();
    if (!on && jogInMachine) {
        if (!needs.rest.waiting()) {
            needs.rest.wait(GrblRestWait::Until::JogEnded, send, [this](const QString& reason) {
                if (ControllerHost* host = needs.self.getHost())
                    host->reportProblem(tr("The spindle was not switched off: %1").arg(reason));
            });
        } else {
            needs.rest.runFirst(send);
        }
        return;
    }
    send();
}

void GrblCommands::spindleSpeed(int speed)
{
    needs.writer.sendButton(QString::asprintf("S%d", speed), kPlainLine, tr("spindle speed"));
}

void GrblCommands::jogStep(const QString& direction, double step, double feed)
{
    const QString words = stepWords(direction, step, true);
    if (!words.isEmpty())
        needs.writer.sendButton(QStringLiteral("$J=G21G91%1F%2").arg(words).arg(static_cast<int>(feed)), kMotionLine,
                                tr("jog %1").arg(direction));
}

void GrblCommands::riseBeforeTravel(const QString& why, double feed)
{
    // A mill's tool may stand in the stock: up to the job's travel height above it, as the go-tos rise. A laser head
    // rises to the machine's Z0.
    if (const std::optional<double> height = needs.travelHeight())
        needs.writer.sendButton(QString::asprintf("G21G54G90G0Z%.3f", *height), kPlainLine, why);
    else
        needs.writer.sendButton(QString::asprintf("G21G53G1Z%fF%dS0", 0.0, static_cast<int>(feed)), kPlainLine, why);
}

void GrblCommands::toOrigin(const QString& axes, double feed)
{
    const int f = static_cast<int>(feed);
    if (axes == QLatin1String("Z")) {
        needs.writer.sendButton(QString::asprintf("G21G54G90G1Z%dF%dS0", 0, f), kPlainLine,
                                tr("to the work origin in Z"));
        return;
    }
    const QString why = axes == QLatin1String("X") ? tr("to the work origin in X")
        : axes == QLatin1String("Y")               ? tr("to the work origin in Y")
                                                   : tr("to the work origin");
    riseBeforeTravel(why, feed);
    if (axes == QLatin1String("X"))
        needs.writer.sendButton(QString::asprintf("G21G54G90G1X%dF%dS0", 0, f), kPlainLine, why);
    else if (axes == QLatin1String("Y"))
        needs.writer.sendButton(QString::asprintf("G21G54G90G1Y%dF%dS0", 0, f), kPlainLine, why);
    else
        needs.writer.sendButton(QString::asprintf("G21G54G90G1X%fY%fF%dS0", 0.0, 0.0, f), kPlainLine, why);
}

void GrblCommands::toPoint(double x, double y, double feed)
{
    const QString why = tr("go to the point");
    // A mill's tool may stand in the material (a stopped job): up to the job's travel height in work coordinates
    // first.
    if (needs.travelHeight())
        riseBeforeTravel(why, feed);
    // The point is the machine's (the bed as drawn): reached wherever a work offset puts the work zero.
    needs.writer.sendButton(QString::asprintf("G21G53G90G1X%fY%fF%dS0", x, y, static_cast<int>(feed)), kPlainLine, why);
}

void GrblCommands::sendParts(const QString& text, const QString& why)
{
    QStringList parts;
    for (const QString& part : text.split(u';'))
        parts.append(part.trimmed());
    sendSequence(parts, why);
}

void GrblCommands::sendSequence(const QStringList& parts, const QString& why)
{
    // The machine's distance mode and units as the lines before leave them: a probe's or touch-off's words change
    // both, and are set again after the sequence, however it ends.
    const QString restore = modalRestoreLine();
    const QString reason = needs.writer.buttonReason(why);
    bool first = true;
    for (const QString& part : parts) {
        // Each part after the first waits in line until every line before it is answered "ok": a probe that finds
        // nothing leaves the rest unsent.
        if (needs.writer.sendOwn(part, kSequenceLine, reason, !first) == Queued && !first)
            needs.writer.holdLastForAnswers();
        first = false;
    }
    modesRestoreTries = 0;
    restoreModes(restore);
}

void GrblCommands::endSequence()
{
    // The parts not yet written go no further; the line that sets the modes back stays in its place.
    needs.writer.dropWaiting(kSequenceLine);
    if (needs.writer.sent().isEmpty())
        needs.writer.releasePending();
}

void GrblCommands::alarmed()
{
    needs.writer.dropWaiting(kSequenceLine);
    if (!owedModes.isEmpty())
        needs.writer.dropWaiting(kModalRestoreLine);
}

void GrblCommands::probe(const QString& direction, const QList<double>& from, double step, int probeFeed, double feed)
{
    const double x = static_cast<float>(from.at(0));
    const double y = static_cast<float>(from.at(1));
    const double z = static_cast<float>(from.at(2));
    const QString words = stepWords(direction, step, false);
    if (words.isEmpty())
        return;
    // The probe moves by its step (G91), then back to where it started, each once the one before is answered: a probe
    // that finds nothing stops there. The machine's own distance mode and units are set again after it.
    const int f = static_cast<int>(feed);
    sendSequence({QStringLiteral("G21G91G38.2%1F%2").arg(words).arg(probeFeed),
                  QString::asprintf("G21G53G1X%.3fY%.3fF%dS0", x, y, f), QString::asprintf("G21G53G1Z%.3fF%dS0", z, f)},
                 tr("probe %1").arg(direction));
}
