// The GRBL controller's machine commands, each as fixed GRBL text built in one place and written as built; a page
// button's lines are told in the console with the button's name.
#include "grblcommands.h"

#include <utility>

#include "controller.h"
#include "controllerhost.h"
#include "grbllinewriter.h"
#include "grblqueries.h"
#include "grblrestwait.h"
#include "lc_device.h"
#include "machineline.h"
#include "machinemodalstate.h"

namespace {
// Jog and probe distances: single precision, at most four significant digits, no trailing zeros.
QString shortNumber(double value) { return QString::number(static_cast<double>(static_cast<float>(value)), 'g', 4); }

// The axis words of one step towards an axis's plus or minus end: X and Y together, Z or A alone; empty for any
// other axis.
QString stepWords(char axis, bool plus, double step, bool withA)
{
    const double value = plus ? step : -step;
    switch (axis) {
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

// The touch-off: probe down, back off, probe slowly, call the surface zero.
constexpr const char* kTouchSequence = "G21G91G38.2Z-30F100; G0Z1; G38.2Z-2F10; G92Z0";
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

QStringList GrblCommands::buttonLines(const MachineButton& button) const
{
    using Kind = MachineButton::Kind;
    const Controller::CommandSettings& chosen = needs.self.commandSettings();
    switch (button.kind) {
    case Kind::Home:
        return {QStringLiteral("$H")};
    case Kind::Unlock:
        return {QStringLiteral("$X")};
    case Kind::Zero: {
        // G92 calls where the head stands the value given: the head's machine position less the zero's puts the zero
        // there.
        const QList<double> head = needs.self.getMachineCoord();
        QString line = QStringLiteral("G92");
        const QString axes = button.axis == 0 ? QStringLiteral("XY") : QString(QLatin1Char(button.axis));
        for (const QChar letter : axes) {
            const qsizetype index = QStringLiteral("XYZ").indexOf(letter);
            if (index < 0)
                return {};
            line += button.at ? QString::asprintf("%c%f", letter.toLatin1(), head.value(index) - *button.at)
                              : QString(letter) + QLatin1Char('0');
        }
        return {line};
    }
    case Kind::Focus:
        return sequenceLines(QLatin1String(kTouchSequence));
    case Kind::Probe:
        return probeLines(button.axis, button.plus);
    case Kind::MoveOrigin:
        return originLines(button.axis, chosen.jogFeed);
    case Kind::GoTo:
        return pointLines(button.point.x(), button.point.y(), chosen.jogFeed);
    case Kind::Jog:
        return jogLines(button.axis, button.plus);
    case Kind::SpindleOn: {
        // With the low beam for moves, M4 S0 first.
        QStringList lines;
        if (chosen.frameLowBeam)
            lines.append(QStringLiteral("M4 S0"));
        lines.append(QString::asprintf("M3 S%d", needs.self.getSpindleSpeed()));
        return lines;
    }
    case Kind::SpindleOff: {
        QStringList lines;
        if (chosen.frameLowBeam)
            lines.append(QStringLiteral("M4 S0"));
        lines.append(QStringLiteral("M5"));
        return lines;
    }
    case Kind::SpindleSpeed:
        // Only a spindle switched on is sent the speed; one that is off keeps it for when it is switched on.
        if (!needs.self.getSpindleOn())
            return {};
        return {QString::asprintf("S%d", button.number)};
    case Kind::ChangeTool:
        // The user changes the tool by hand, with the spindle stopped (the rules see to it): the machine is told the
        // tool's number only. A plain GRBL refuses M6 (error:20).
        return {QString::asprintf("T%d", button.number)};
    case Kind::LaserSwitch:
    case Kind::LaserMode:
        // GRBL switches between laser and spindle use with its laser mode setting.
        return {QLatin1String(button.on ? kLaserModeOnLine : kLaserModeOffLine)};
    }
    return {};
}

QStringList GrblCommands::sequenceLines(const QString& text) const
{
    QStringList lines;
    for (const QString& part : text.split(u';'))
        lines.append(part.trimmed());
    // The machine's distance mode and units as the lines before leave them: a probe's or touch-off's words change
    // both, and are set again after the sequence, however it ends.
    lines.append(modalRestoreLine());
    return lines;
}

QStringList GrblCommands::jogLines(char axis, bool plus) const
{
    const Controller::CommandSettings& chosen = needs.self.commandSettings();
    const QString words = stepWords(axis, plus, axis == 'Z' ? chosen.jogZStep : chosen.jogXYStep, true);
    if (words.isEmpty())
        return {};
    return {QStringLiteral("$J=G21G91%1F%2").arg(words).arg(static_cast<int>(chosen.jogFeed))};
}

QString GrblCommands::riseLine(double feed) const
{
    // A mill's tool may stand in the stock: up to the job's travel height above it, as the go-tos rise. A laser head
    // rises to the machine's Z0 where its mode has a Z axis; where it has none, no Z move is made.
    if (const std::optional<double> height = needs.travelHeight())
        return QString::asprintf("G21G54G90G0Z%.3f", *height);
    if (!LC_Device::getEnableZAxis())
        return QString();
    return QString::asprintf("G21G53G1Z%fF%dS0", 0.0, static_cast<int>(feed));
}

QStringList GrblCommands::originLines(char axis, double feed) const
{
    const int f = static_cast<int>(feed);
    switch (axis) {
    case 'Z':
        return {QString::asprintf("G21G54G90G1Z%dF%dS0", 0, f)};
    case 'X':
    case 'Y':
    case 0: {
        QStringList lines;
        if (const QString rise = riseLine(feed); !rise.isEmpty())
            lines.append(rise);
        if (axis == 'X')
            lines.append(QString::asprintf("G21G54G90G1X%dF%dS0", 0, f));
        else if (axis == 'Y')
            lines.append(QString::asprintf("G21G54G90G1Y%dF%dS0", 0, f));
        else
            lines.append(QString::asprintf("G21G54G90G1X%fY%fF%dS0", 0.0, 0.0, f));
        return lines;
    }
    default:
        return {};
    }
}

QStringList GrblCommands::pointLines(double x, double y, double feed) const
{
    QStringList lines;
    // A mill's tool may stand in the material (a stopped job): up to the job's travel height in work coordinates
    // first.
    if (needs.travelHeight())
        lines.append(riseLine(feed));
    // The point is the machine's (the bed as drawn): reached wherever a work offset puts the work zero.
    lines.append(QString::asprintf("G21G53G90G1X%fY%fF%dS0", x, y, static_cast<int>(feed)));
    return lines;
}

QStringList GrblCommands::probeLines(char axis, bool plus) const
{
    const Controller::CommandSettings& chosen = needs.self.commandSettings();
    const QList<double> from = needs.self.getMachineCoord();
    const double x = static_cast<float>(from.value(0));
    const double y = static_cast<float>(from.value(1));
    const double z = static_cast<float>(from.value(2));
    const QString words = stepWords(axis, plus, chosen.probeStep, false);
    if (words.isEmpty())
        return {};
    // The probe moves by its step (G91), then back to where it started, each once the one before is answered: a probe
    // that finds nothing stops there. The machine's own distance mode and units are set again after it.
    const int f = static_cast<int>(chosen.jogFeed);
    return {QStringLiteral("G21G91G38.2%1F%2").arg(words).arg(chosen.probeFeed),
            QString::asprintf("G21G53G1X%.3fY%.3fF%dS0", x, y, f), QString::asprintf("G21G53G1Z%.3fF%dS0", z, f),
            modalRestoreLine()};
}

void GrblCommands::writeButton(const QStringList& lines, const QString& why, int tableIndex)
{
    for (const QString& line : lines)
        needs.writer.sendButton(line, tableIndex, why);
}

void GrblCommands::writeLaserMode(const QStringList& lines, const QString& why)
{
    for (const QString& line : lines)
        needs.writer.sendOwn(line, kPlainLine, why);
}

void GrblCommands::laserSwitch(const QStringList& lines, bool on)
{
    for (const QString& line : lines)
        needs.writer.sendOwn(line, kLaserSwitchLine,
                             on ? tr("Active Laser switched on") : tr("Active Laser switched off"));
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
        // As the Hold button's resume: the stream knows a resume waits (a Stop then holds again before it resets),
        // and nothing resumes a machine a stop is holding.
        needs.resume();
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

void GrblCommands::zero(const QStringList& lines)
{
    writeButton(lines, tr("setting the work zero"));
    // The new work offset is read back at once.
    needs.queries.askOffsets(tr("reading the work offsets back"));
}

void GrblCommands::switchSpindleOn(const QStringList& lines) { writeButton(lines, tr("spindle switched on")); }

void GrblCommands::switchSpindleOff(const QStringList& lines)
{
    auto send = [this, lines] { writeButton(lines, tr("spindle switched off")); };
    // The firmware refuses G-code while it jogs (error:9) and the spindle would keep turning: the jog is cancelled
    // and the spindle stopped once the machine is at rest. A job or frame that already waits for rest has the
    // cancel on its way: the stop goes first when it comes.
    const bool jogInMachine = needs.self.getMachineState() == LaserDef::JOG || needs.writer.holdsJog();
    if (jogInMachine) {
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

void GrblCommands::toOrigin(const QStringList& lines, char axis)
{
    const QString why = axis == 'Z' ? tr("to the work origin in Z")
        : axis == 'X'               ? tr("to the work origin in X")
        : axis == 'Y'               ? tr("to the work origin in Y")
                                    : tr("to the work origin");
    writeButton(lines, why);
}

void GrblCommands::writeSequence(const QStringList& lines, const QString& why)
{
    if (lines.isEmpty())
        return;
    const QString reason = needs.writer.buttonReason(why);
    bool first = true;
    // The last line sets the modes back; every one before it is a part.
    for (const QString& part : lines.mid(0, lines.size() - 1)) {
        // Each part after the first waits in line until every line before it is answered "ok": a probe that finds
        // nothing leaves the rest unsent.
        if (needs.writer.sendOwn(part, kSequenceLine, reason, !first) == Queued && !first)
            needs.writer.holdLastForAnswers();
        first = false;
    }
    modesRestoreTries = 0;
    restoreModes(lines.last());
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
