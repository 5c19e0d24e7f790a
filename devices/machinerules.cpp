// The machine rules and the one check every command passes before it is sent.
#include "machinerules.h"

#include <QList>
#include <QVector3D>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "controller.h"
#include "gcodepreprocessorutils.h"
#include "gcodeviewparse.h"
#include "laserdef.h"
#include "linesegment.h"
#include "rs_vector.h"

namespace {
// A number after an address letter, as GRBL reads it.
const QString kNumber = QStringLiteral("\\s*([-+]?(?:\\d+\\.?\\d*|\\.\\d+))");

std::optional<double> wordValue(const QString& line, QChar letter)
{
    const QRegularExpression word(QString(letter) + kNumber);
    const QRegularExpressionMatch m = word.match(line);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toDouble();
}

bool hasCode(const QString& line, const char* pattern)
{
    return QRegularExpression(QLatin1String(pattern)).match(line).hasMatch();
}

MachineRules::Verdict refusal(const QString& reason)
{
    MachineRules::Verdict verdict;
    verdict.kind = MachineRules::Verdict::Kind::Refuse;
    verdict.reason = reason;
    return verdict;
}
} // namespace

const char* MachineRules::nameOf(Path path)
{
    switch (path) {
    case Path::DesignJob:
        return "design job";
    case Path::ProgramFile:
        return "CNC page program";
    case Path::VisualizerProgram:
        return "visualizer program";
    case Path::AlignmentJob:
        return "camera-alignment job";
    case Path::VendorJob:
        return "vendor job";
    case Path::Frame:
        return "frame";
    case Path::WorkBoxFrame:
        return "CNC page frame";
    case Path::GoTo:
        return "go-to";
    case Path::MoveOrigin:
        return "move to origin";
    case Path::Jog:
        return "jog";
    case Path::Home:
        return "home";
    case Path::Spindle:
        return "spindle";
    case Path::ConsoleLine:
        return "console line";
    }
    return "";
}

bool MachineRules::isJob(Path path)
{
    switch (path) {
    case Path::DesignJob:
    case Path::ProgramFile:
    case Path::VisualizerProgram:
    case Path::AlignmentJob:
    case Path::VendorJob:
        return true;
    case Path::Frame:
    case Path::WorkBoxFrame:
    case Path::GoTo:
    case Path::MoveOrigin:
    case Path::Jog:
    case Path::Home:
    case Path::Spindle:
    case Path::ConsoleLine:
        return false;
    }
    return false;
}

QString MachineRules::refusalOf(Path path, const QString& why)
{
    switch (path) {
    case Path::DesignJob:
    case Path::ProgramFile:
    case Path::VisualizerProgram:
    case Path::AlignmentJob:
    case Path::VendorJob:
        return tr("The job was not started: %1.").arg(why);
    case Path::Frame:
    case Path::WorkBoxFrame:
        return tr("The frame was not traced: %1.").arg(why);
    case Path::GoTo:
    case Path::MoveOrigin:
    case Path::Jog:
        return tr("The head was not moved: %1.").arg(why);
    case Path::Home:
        return tr("The machine was not homed: %1.").arg(why);
    case Path::Spindle:
        return tr("The spindle was not started: %1.").arg(why);
    case Path::ConsoleLine:
        return tr("The line was not sent: %1.").arg(why);
    }
    return why;
}

MachineRules::Verdict MachineRules::check(const Command& command, const Machine& machine)
{
    // Work that must meet the machine's laser mode: the jobs always, the spindle and the console only when they
    // switch the power on.
    const bool work =
        isJob(command.path) || ((command.path == Path::Spindle || command.path == Path::ConsoleLine) && command.powers);
    // What the machine reports wins: a machine that does not home is never sent $H.
    if ((command.homes || command.path == Path::Home) && machine.homing == LC_MachineSettings::Homing::Off)
        return refusal(refusalOf(command.path, tr("homing is off in the machine's settings ($22=0)")));
    if (command.highestS && machine.sScale > 0 && *command.highestS > machine.sScale) {
        return refusal(refusalOf(
            command.path,
            tr("S%1 is above the highest S the machine takes, S%2 ($30)").arg(*command.highestS).arg(machine.sScale)));
    }
    if (command.box && machine.device) {
        const QString overrun = workAreaOverrun(*machine.device, *command.box);
        if (!overrun.isEmpty())
            return refusal(refusalOf(command.path, tr("it would leave the work area %1").arg(overrun)));
    }
    if (work) {
        const LaserModeStep step = laserModeStep(machine);
        if (step != LaserModeStep::None) {
            Verdict verdict;
            verdict.kind = Verdict::Kind::LaserMode;
            verdict.step = step;
            return verdict;
        }
    }
    return {};
}

MachineRules::LaserModeStep MachineRules::laserModeStep(bool laserWork, LC_MachineSettings::LaserMode known,
                                                        LaserDeviceSettings::LaserModeChoice onChoice,
                                                        LaserDeviceSettings::LaserModeOffChoice offChoice)
{
    using Known = LC_MachineSettings::LaserMode;
    // Only GRBL machines report $32; one that matches the work needs nothing.
    if (known == Known::Unknown || (known == Known::On) == laserWork)
        return LaserModeStep::None;
    if (laserWork) {
        if (onChoice == LaserDeviceSettings::LaserModeChoice::KeepOff)
            return LaserModeStep::None;
        return onChoice == LaserDeviceSettings::LaserModeChoice::TurnOn ? LaserModeStep::TurnOn : LaserModeStep::Ask;
    }
    // A mill never works with laser mode on: it stops the spindle on every rapid and plunges while spinning up.
    return offChoice == LaserDeviceSettings::LaserModeOffChoice::TurnOff ? LaserModeStep::TurnOff : LaserModeStep::Ask;
}

MachineRules::LaserModeStep MachineRules::laserModeStep(const Machine& machine)
{
    return laserModeStep(machine.laserWork, machine.laserMode, machine.laserModeChoice, machine.laserModeOffChoice);
}

int MachineRules::acceptedScale(int deviceScale, int machineScale)
{
    return machineScale > 0 ? std::min(deviceScale, machineScale) : deviceScale;
}

int MachineRules::frameBeamS(int scale)
{
    if (scale <= 0)
        return 0;
    return std::clamp(static_cast<int>(std::lround(scale * (kFrameBeamPerMille / 1000.0))), 0, scale);
}

QString MachineRules::workAreaOverrun(const LaserDevice& device, const Box& box)
{
    return device.workAreaOverrun(box.placement, box.low, box.high);
}

MachineRules::Box MachineRules::frameBox(const LC_JobPlacement& placement, QPointF low, QPointF high)
{
    // The corners may come in any order (a mirrored machine).
    const RS_Vector min = placement.jobPoint(RS_Vector(std::min(low.x(), high.x()), std::min(low.y(), high.y())));
    const RS_Vector max = placement.jobPoint(RS_Vector(std::max(low.x(), high.x()), std::max(low.y(), high.y())));
    return Box{placement.from(), QPointF(min.x, min.y), QPointF(max.x, max.y)};
}

std::optional<MachineRules::Box> MachineRules::jogBox(const LaserDevice& device, char axis, bool plus)
{
    const Controller* controller = device.getController();
    if (!controller || (axis != 'X' && axis != 'Y'))
        return std::nullopt;
    // The device exchanges plus and minus on a reversed axis: the step goes the way the machine is told.
    const bool reversed = axis == 'X' ? device.getReverseXAxis() : device.getReverseYAxis();
    const double step = (plus != reversed ? 1.0 : -1.0) * controller->getJogXYStep();
    const QPointF by = axis == 'X' ? QPointF(step, 0.0) : QPointF(0.0, step);
    return Box{LaserDevice::Placement::FromHead, QPointF(std::min(0.0, by.x()), std::min(0.0, by.y())),
               QPointF(std::max(0.0, by.x()), std::max(0.0, by.y()))};
}

MachineRules::Box MachineRules::goToBox(const LaserDevice& device, QPointF point)
{
    const Controller* controller = device.getController();
    const bool machinePoints = controller && controller->getUseMachineCoord();
    return Box{machinePoints ? LaserDevice::Placement::Machine : LaserDevice::Placement::FromWorkZero, point, point};
}

std::optional<MachineRules::Box> MachineRules::originBox(const LaserDevice& device, char axis)
{
    if (axis != 0 && axis != 'X' && axis != 'Y')
        return std::nullopt;
    // The axis not moved keeps its place, as a work point.
    const QList<double> head = device.getMachineCoord();
    const QList<double> offset = device.getStoredCoord();
    QPointF target(head.value(0) - offset.value(0), head.value(1) - offset.value(1));
    if (axis == 'X' || axis == 0)
        target.setX(0.0);
    if (axis == 'Y' || axis == 0)
        target.setY(0.0);
    return Box{LaserDevice::Placement::FromWorkZero, target, target};
}

MachineRules::Program MachineRules::programOf(const QString& path, GCodeViewParse& parse)
{
    Program program;
    program.path = path;
    const QVector3D low = parse.getMinimumExtremes();
    const QVector3D high = parse.getMaximumExtremes();
    // A program that moves nowhere in X and Y has no box.
    if (std::isfinite(low.x()) && std::isfinite(low.y()) && std::isfinite(high.x()) && std::isfinite(high.y()))
        program.box = QRectF(QPointF(low.x(), low.y()), QPointF(high.x(), high.y()));
    for (const LineSegment* piece : parse.getLineSegmentList()) {
        if (piece->getSpindleSpeed() > 0.0) {
            const int s = static_cast<int>(std::ceil(piece->getSpindleSpeed()));
            program.highestS = std::max(program.highestS.value_or(s), s);
        }
    }
    return program;
}

MachineRules::Command MachineRules::consoleCommand(const LaserDevice& device, const QString& line)
{
    Command command;
    command.path = Path::ConsoleLine;
    QString text = GCodePreprocessorUtils::removeComment(line).trimmed().toUpper();
    if (text.startsWith(u'$')) {
        command.homes = text.startsWith(QLatin1String("$H"));
        // Settings, queries and the other system commands move nothing; a jog is G-code after its "$J=".
        if (!text.startsWith(QLatin1String("$J=")))
            return command;
        text = text.mid(3);
    }
    static const QRegularExpression sWord(QStringLiteral("S") + kNumber);
    for (QRegularExpressionMatchIterator it = sWord.globalMatch(text); it.hasNext();) {
        const int s = static_cast<int>(std::ceil(it.next().captured(1).toDouble()));
        command.highestS = std::max(command.highestS.value_or(s), s);
    }
    command.powers = hasCode(text, "M0*[34](?!\\d)");
    // Words that take axis values without moving to them, or move by a way the line does not give.
    if (hasCode(text, "G0*(4|10|28|30|38\\.\\d|43\\.1|92)(?![\\d.])"))
        return command;
    const std::optional<double> x = wordValue(text, u'X');
    const std::optional<double> y = wordValue(text, u'Y');
    if (!x && !y)
        return command;
    const double unit = hasCode(text, "G20(?!\\d)") ? 25.4 : 1.0;
    const QList<double> head = device.getMachineCoord();
    const QList<double> offset = device.getStoredCoord();
    const QPointF at(head.value(0), head.value(1));
    QPointF target = at;
    LaserDevice::Placement placement = LaserDevice::Placement::Machine;
    if (hasCode(text, "G53(?!\\d)")) {
        target = QPointF(x ? *x * unit : at.x(), y ? *y * unit : at.y());
    } else if (hasCode(text, "G91(?![\\d.])")) {
        target = at + QPointF(x.value_or(0.0) * unit, y.value_or(0.0) * unit);
    } else {
        // Absolute in the work coordinates; the axis not given keeps its place.
        placement = LaserDevice::Placement::FromWorkZero;
        target = QPointF(x ? *x * unit : at.x() - offset.value(0), y ? *y * unit : at.y() - offset.value(1));
    }
    command.box = Box{placement, target, target};
    return command;
}
