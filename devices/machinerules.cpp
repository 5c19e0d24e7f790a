// The machine rules and the one check every command passes before it is sent.
#include "machinerules.h"

#include <QList>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>

#include "controller.h"
#include "laserdef.h"
#include "machineline.h"
#include "machinemodalstate.h"
#include "lc_device.h"
#include "lc_stock.h"
#include "rs_vector.h"

namespace {
// The spindle's M codes, and the G codes (ten times their number) that set what later moves count from: G10,
// G43.1, G49 and G92 to G92.3.
constexpr int kSpindleClockwise = 3;
constexpr int kSpindleCounter = 4;
constexpr int kSetSystemCode = 100;
constexpr int kToolLengthSetCode = 431;
constexpr int kToolLengthCancelCode = 490;
constexpr int kSetOffsetCode = 920;
constexpr int kSetOffsetLastCode = 923;
// The machine's settings that change what its power or its reports mean: the S of full power, the least spindle
// speed, the laser mode, and the reports in inches.
constexpr int kReportInchesSetting = 13;
constexpr int kMaxSSetting = 30;
constexpr int kMinSSetting = 31;
constexpr int kLaserModeSetting = 32;

// One step of that length from the head along X or Y. The device exchanges plus and minus on a reversed axis: the
// step goes the way the machine is told.
MachineRules::Box stepBox(const LaserDevice& device, char axis, bool plus, double length)
{
    const bool reversed = axis == 'X' ? device.getReverseXAxis() : device.getReverseYAxis();
    const double step = (plus != reversed ? 1.0 : -1.0) * length;
    const QPointF by = axis == 'X' ? QPointF(step, 0.0) : QPointF(0.0, step);
    return MachineRules::Box{LaserDevice::Placement::FromHead, QPointF(std::min(0.0, by.x()), std::min(0.0, by.y())),
                             QPointF(std::max(0.0, by.x()), std::max(0.0, by.y()))};
}

// A spindle speed kept for when the spindle is next switched on: it sends nothing.
bool sendsNothing(const MachineRules::Command& command)
{
    return command.path == MachineRules::Path::Spindle && !command.powers && !command.switchesOff && !command.highestS;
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
    case Path::Focus:
        return "focus";
    case Path::Probe:
        return "probe";
    case Path::ToolChange:
        return "tool change";
    case Path::LaserToggle:
        return "laser toggle";
    case Path::FileUpload:
        return "file upload";
    case Path::Zero:
        return "zero";
    case Path::Unlock:
        return "unlock";
    case Path::Link:
        return "link";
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
    case Path::Focus:
    case Path::Probe:
    case Path::ToolChange:
    case Path::LaserToggle:
    case Path::FileUpload:
    case Path::Zero:
    case Path::Unlock:
    case Path::Link:
        return false;
    }
    return false;
}

bool MachineRules::needsPowerOff(Path path)
{
    switch (path) {
    case Path::Focus:
    case Path::Probe:
    case Path::ToolChange:
    case Path::LaserToggle:
    case Path::Frame:
    case Path::WorkBoxFrame:
        return true;
    case Path::DesignJob:
    case Path::ProgramFile:
    case Path::VisualizerProgram:
    case Path::AlignmentJob:
    case Path::VendorJob:
    case Path::GoTo:
    case Path::MoveOrigin:
    case Path::Jog:
    case Path::Home:
    case Path::Spindle:
    case Path::ConsoleLine:
    case Path::FileUpload:
    case Path::Zero:
    case Path::Unlock:
    case Path::Link:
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
    case Path::Focus:
        return tr("The focus was not started: %1.").arg(why);
    case Path::Probe:
        return tr("The probe was not started: %1.").arg(why);
    case Path::ToolChange:
        return tr("The tool was not changed: %1.").arg(why);
    case Path::LaserToggle:
        return tr("The laser mode was not switched: %1.").arg(why);
    case Path::FileUpload:
        return tr("The file was not sent to the machine: %1.").arg(why);
    case Path::Zero:
        return tr("The work zero was not set: %1.").arg(why);
    case Path::Unlock:
        return tr("The machine was not unlocked: %1.").arg(why);
    case Path::Link:
        return tr("The connection was not changed: %1.").arg(why);
    }
    return why;
}

QString MachineRules::refusalOf(const Command& command, const QString& why)
{
    if (command.path != Path::Spindle || command.powers)
        return refusalOf(command.path, why);
    return command.switchesOff ? tr("The spindle was not switched off: %1.").arg(why)
                               : tr("The spindle speed was not changed: %1.").arg(why);
}

bool MachineRules::meetsLaserMode(const Command& command)
{
    return isJob(command.path)
        || ((command.path == Path::Spindle || command.path == Path::ConsoleLine) && command.powers);
}

MachineRules::Verdict MachineRules::check(const Command& command, const Machine& machine, const Send& send)
{
    return check(command, machine, send, MachinePass::Judge());
}

MachineRules::Verdict MachineRules::check(const Command& command, const Machine& machine, const Send& send,
                                          const MachinePass::Judge& judge)
{
    const Verdict verdict = check(command, machine);
    if (verdict.kind == Verdict::Kind::Go) {
        const MachinePass pass(judge ? &judge : nullptr);
        send(pass);
    }
    return verdict;
}

MachineRules::Verdict MachineRules::check(const Command& command, const Machine& machine)
{
    // Nothing is known of a machine that is not there: no box, no position, no settings to judge by.
    if (!machine.device)
        return refusal(refusalOf(command, tr("no machine is connected")));
    const QString link = linkUnderJob(command, machine);
    if (!link.isEmpty())
        return refusal(refusalOf(command, link));
    const QString betweenLines = betweenJobLines(command, machine);
    if (!betweenLines.isEmpty())
        return refusal(refusalOf(command, betweenLines));
    const QString betweenMoves = betweenFrameMoves(command, machine);
    if (!betweenMoves.isEmpty())
        return refusal(refusalOf(command, betweenMoves));
    const QString lock = lockedOut(command, machine);
    if (!lock.isEmpty()) {
        Verdict verdict = refusal(refusalOf(command, lock));
        verdict.locked = true;
        return verdict;
    }
    const bool work = meetsLaserMode(command);
    // Every other rule reads the machine's settings: while they are not known, nothing moves or powers.
    if (!machine.settingsKnown && movesOrPowers(command)) {
        return refusal(refusalOf(command,
                                 tr("the machine has not reported its settings ($$) yet; wait until it "
                                    "has, or connect it again")));
    }
    // What the machine reports wins: a machine that does not home is never sent $H.
    if ((command.homes || command.path == Path::Home) && machine.homing == LC_MachineSettings::Homing::Off)
        return refusal(refusalOf(command, tr("homing is off in the machine's settings ($22=0)")));
    // Only the line judged reaches the machine: nothing inside it may act as a command of its own.
    if (command.strayCharacter) {
        return refusal(refusalOf(command,
                                 tr("the character %1 in it would reach the machine as a command of its own, or be "
                                    "dropped by it")
                                     .arg(MachineLine::nameOf(*command.strayCharacter))));
    }
    // What cannot be read cannot be measured.
    if (!command.unreadWord.isEmpty()) {
        return refusal(refusalOf(command,
                                 tr("%1 is a word this program cannot measure, so it cannot check where "
                                    "it would take the machine")
                                     .arg(command.unreadWord)));
    }
    if (command.storesMotion) {
        return refusal(refusalOf(command,
                                 tr("a startup line ($N) that moves the machine or switches on its power runs again at "
                                    "every reset, from wherever the head then stands; keep only modes there (such as "
                                    "G21 G90 G54)")));
    }
    const QString missing = missingAxis(command, machine);
    if (!missing.isEmpty())
        return refusal(refusalOf(command, missing));
    if (command.highestS && machine.sScale > 0 && *command.highestS > machine.sScale) {
        // Name the bound that holds: the machine's $30, or the device mode's own lower scale.
        const QString bound = machine.sScale == machine.machineSScale
            ? tr("S%1 is above the highest S the machine takes, S%2 ($30)")
            : tr("S%1 is above the highest S this device's mode works with, S%2");
        return refusal(refusalOf(command, bound.arg(*command.highestS).arg(machine.sScale)));
    }
    // The start and end lines first: a written job's box holds their moves too, and they are what to change.
    if (command.scriptsBox && machine.device) {
        const QString overrun = workAreaOverrun(*machine.device, *command.scriptsBox);
        if (!overrun.isEmpty()) {
            return refusal(
                refusalOf(command, tr("the mode's start or end lines would leave the work area %1").arg(overrun)));
        }
    }
    if (command.box && machine.device) {
        const QString overrun = workAreaOverrun(*machine.device, *command.box);
        if (!overrun.isEmpty())
            return refusal(refusalOf(command, tr("it would leave the work area %1").arg(overrun)));
    }
    // What is not known cannot be shown to stay inside.
    if (command.placeUnknown) {
        return refusal(refusalOf(
            command,
            command.placeOfHeadUnknown
                ? tr("where it would take the head is not known: where the head stands before it is not known (the "
                     "machine has not reported it, or a line before it homes the machine)")
                : tr("where it would take the head is not known: the machine has not reported its offsets ($#)")));
    }
    // A job counts every move from the frame it started in.
    if ((command.setsOffset || command.path == Path::Zero) && machine.jobOnMachine) {
        return refusal(refusalOf(command,
                                 tr("a job is on the machine, and a new offset would move every cut after it; wait "
                                    "until the job has ended, or stop it")));
    }
    const QString beam = beamAlong(command, machine);
    if (!beam.isEmpty())
        return refusal(refusalOf(command, beam));
    for (const auto& rule : {homesTurning, spindleInStock, settingChange}) {
        const QString why = rule(command, machine);
        if (!why.isEmpty())
            return refusal(refusalOf(command, why));
    }
    const QString drag = stockDrag(command, machine);
    if (!drag.isEmpty())
        return refusal(refusalOf(command, drag));
    // A probe or focus with the spindle turning, a tool changed under it, a frame that would burn or cut its outline,
    // or the beam left on while its laser mode changes what it does in rapids.
    if ((needsPowerOff(command.path) || command.probes) && machine.powered)
        return refusal(refusalOf(command, tr("the spindle or laser is switched on; switch it off first")));
    // A mill never works with laser mode on: the switch does not turn it on for work that mills.
    if (command.path == Path::LaserToggle && command.laserModeOn && !machine.laserWork) {
        return refusal(refusalOf(command,
                                 tr("the work mode laid out mills, and milling never goes with laser mode on; choose a "
                                    "laser mode first")));
    }
    if (work) {
        // Kept off by the device's answer, a laser job would burn along every rapid and wherever it pauses: it does
        // not start. Lighter work (the beam switched on where it stands) goes as the machine is.
        if (isJob(command.path) && laserModeKeptOff(machine)) {
            return refusal(refusalOf(command,
                                     tr("the machine's laser mode is off ($32=0), as chosen for this device, and a "
                                        "laser job would burn along its rapid moves and wherever it pauses; turn "
                                        "laser mode on with \"Active Laser\", or choose \"Ask again\" in the "
                                        "device's settings")));
        }
        const LaserModeStep step = laserModeStep(machine);
        if (step != LaserModeStep::None) {
            Verdict verdict;
            verdict.kind = Verdict::Kind::LaserMode;
            verdict.step = step;
            return verdict;
        }
    }
    return Verdict();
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

bool MachineRules::laserModeKeptOff(const Machine& machine)
{
    return machine.laserWork && machine.laserMode == LC_MachineSettings::LaserMode::Off
        && machine.laserModeChoice == LaserDeviceSettings::LaserModeChoice::KeepOff;
}

MachineRules::LaserModeStep MachineRules::laserModeStep(const Machine& machine)
{
    return laserModeStep(machine.laserWork, machine.laserMode, machine.laserModeChoice, machine.laserModeOffChoice);
}

int MachineRules::acceptedScale(int deviceScale, int machineScale)
{
    return machineScale > 0 ? std::min(deviceScale, machineScale) : deviceScale;
}

QString MachineRules::workAreaOverrun(const LaserDevice& device, const Box& box)
{
    return device.workAreaOverrun(box.placement, box.low, box.high);
}

bool MachineRules::movesOrPowers(const Command& command)
{
    const bool sendsS = command.highestS.value_or(0) > 0;
    switch (command.path) {
    case Path::LaserToggle:
    case Path::ToolChange:
    case Path::Zero:
    case Path::Unlock:
    case Path::Link:
        return false;
    case Path::Spindle:
        return command.powers || sendsS;
    case Path::ConsoleLine:
        return command.box || command.placeUnknown || !command.travels.empty() || command.moves || command.usesA
            || command.powers || command.homes || sendsS || command.storesMotion;
    default:
        return true;
    }
}

QString MachineRules::stockDrag(const Command& command, const Machine& machine)
{
    // A laser head has no stock to drag through.
    if (machine.laserWork)
        return QString();
    constexpr double kBelowTop = 1e-6;
    for (const Command::Travel& travel : command.travels) {
        const double tip = travel.lowestWorkZ
            ? *travel.lowestWorkZ
            : machine.tipWorkZ.value_or(std::numeric_limits<double>::quiet_NaN()) - travel.descent;
        if (!std::isfinite(tip)) {
            return travel.alongXY
                ? tr("how deep the tool's tip stands is not known (the machine has not reported its position and "
                     "work offsets), and a move in X or Y could drag it through the stock")
                : tr("how deep the tool's tip stands is not known (the machine has not reported its position and "
                     "work offsets), and a move down could take it into the stock");
        }
        if (tip >= -kBelowTop)
            continue;
        // A rapid cuts nothing it passes through, whatever the spindle does.
        if (travel.rapid) {
            return travel.alongXY
                ? tr("a rapid move in X or Y would drag the tool through the stock: its tip goes down to Z%1, below "
                     "the stock's top (Z0); raise it first")
                      .arg(tip, 0, 'f', 2)
                : tr("a rapid move down would drive the tool into the stock: its tip goes down to Z%1, below the "
                     "stock's top (Z0)")
                      .arg(tip, 0, 'f', 2);
        }
        if (!travel.spindleOn.value_or(machine.powered)) {
            return travel.alongXY
                ? tr("the spindle is stopped, and a move in X or Y would drag the tool through the stock: its tip "
                     "stands at Z%1, below the stock's top (Z0); raise it first")
                      .arg(tip, 0, 'f', 2)
                : tr("the spindle is stopped, and the move would take the tool into the stock: its tip would go "
                     "down to Z%1, below the stock's top (Z0); start the spindle first")
                      .arg(tip, 0, 'f', 2);
        }
    }
    return QString();
}

QString MachineRules::missingAxis(const Command& command, const Machine& machine)
{
    if (command.movesZ && !machine.zAxis)
        return tr("the work mode laid out has no Z axis (its device settings say so)");
    if (command.usesA && !machine.rotaryAxis) {
        return tr("the machine has no rotary axis (A): the rotary is off in the device's settings and the machine "
                  "reports no A axis");
    }
    return QString();
}

QString MachineRules::beamAlong(const Command& command, const Machine& machine)
{
    // A mill's spindle turning is a cut the user makes; a job meets the machine's laser mode on its own.
    if (!machine.laserWork || isJob(command.path))
        return QString();
    for (const Command::Travel& travel : command.travels) {
        if (!travel.alongXY || !travel.spindleOn.value_or(machine.powered))
            continue;
        // A jog moves at its own rate with whatever power is on: a laser switched on burns a line along it.
        if (command.path == Path::Jog || travel.jog)
            return tr("the laser is switched on, and the head would burn a line along the way; switch it off first");
        // Only laser mode switches the beam off in rapids.
        if (travel.rapid && machine.laserMode != LC_MachineSettings::LaserMode::On) {
            return tr("the laser is switched on and the machine's laser mode is not on ($32=1), so the beam stays on "
                      "in a rapid move and would burn a line along the way; switch the laser off first");
        }
    }
    return QString();
}

QString MachineRules::betweenJobLines(const Command& command, const Machine& machine)
{
    // A job's own road is judged by its start; a second job is refused by the controller that runs the first. A
    // spindle speed kept for when the spindle is next switched on sends nothing.
    if (!machine.jobOnMachine || isJob(command.path) || command.realtime || sendsNothing(command))
        return QString();
    return tr("a job is on the machine, and this would run between its lines; until the job has ended only Hold, "
              "Resume, Stop and the speed overrides reach the machine");
}

QString MachineRules::betweenFrameMoves(const Command& command, const Machine& machine)
{
    // The frame's own moves were judged when it passed; a second frame would run between them.
    if (!machine.frameOnMachine || command.realtime || sendsNothing(command))
        return QString();
    return tr("a frame is being traced, and this would run between its moves; until the frame is done only Hold, "
              "Resume and Stop reach the machine");
}

QString MachineRules::linkUnderJob(const Command& command, const Machine& machine)
{
    if (command.path != Path::Link || !(machine.jobOnMachine || machine.frameOnMachine))
        return QString();
    if (!machine.jobOnMachine)
        return tr("a frame is being traced, and a new connection resets the machine (a closed one leaves the frame "
                  "half traced); wait until the frame is done, or stop it");
    return tr("a job is on the machine, and a new connection resets the machine (a closed one leaves the job half "
              "sent); wait until the job has ended, or stop it");
}

QString MachineRules::lockedOut(const Command& command, const Machine& machine)
{
    // Homing is the lock's own way out; what moves nothing (a query, a setting, Unlock) goes as it is.
    if (!machine.locked || command.homes || command.path == Path::Home)
        return QString();
    if (!movesOrPowers(command) && command.path != Path::ToolChange)
        return QString();
    return tr("the machine is locked (alarm) and takes no motion until it is unlocked; unlock it (Unlock), or home "
              "it, first");
}

QString MachineRules::homesTurning(const Command& command, const Machine& machine)
{
    if (!(command.homes || command.path == Path::Home) || !(machine.powered || machine.spindleTurning))
        return QString();
    return tr("the spindle or laser is switched on; switch it off first");
}

QString MachineRules::spindleInStock(const Command& command, const Machine& machine)
{
    // A spindle already turning only changes its speed; a laser head has no stock.
    if (machine.laserWork || !command.powers || machine.powered || machine.spindleTurning)
        return QString();
    if (command.path != Path::Spindle && command.path != Path::ConsoleLine)
        return QString();
    constexpr double kBelowTop = 1e-6;
    if (!machine.tipWorkZ || *machine.tipWorkZ >= -kBelowTop)
        return QString();
    return tr("the tool's tip stands at Z%1, below the stock's top (Z0), and a cutter started in the stock breaks "
              "or throws the work; lift it first")
        .arg(*machine.tipWorkZ, 0, 'f', 2);
}

QString MachineRules::settingChange(const Command& command, const Machine& machine)
{
    if (!command.setting)
        return QString();
    const int number = command.setting->number;
    if ((number == kMaxSSetting || number == kMinSSetting || number == kLaserModeSetting)
        && (machine.powered || machine.spindleTurning))
        return tr("the spindle or laser is switched on; switch it off first");
    if (number == kReportInchesSetting && command.setting->value >= 1.0) {
        return tr("the program reads the machine's positions in millimetres ($13=0), and reported in inches every "
                  "position would be read wrong");
    }
    return QString();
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
    return stepBox(device, axis, plus, controller->commandSettings().jogXYStep);
}

MachineRules::Command MachineRules::jogCommand(const LaserDevice& device, char axis, bool plus)
{
    Command command = Command::of(Path::Jog, jogBox(device, axis, plus));
    command.movesZ = axis == 'Z';
    command.usesA = axis == 'A';
    // At the jog's feed, from the tip's depth, the spindle as it stands.
    Command::Travel travel;
    travel.jog = true;
    if (axis == 'X' || axis == 'Y') {
        command.travels.push_back(travel);
    } else if (const Controller* controller = device.getController(); axis == 'Z' && controller) {
        // The machine's Z runs up from the stock: a step toward its minus end takes the tip down by the step.
        if (plus == device.reversed('Z')) {
            travel.alongXY = false;
            travel.descent = controller->commandSettings().jogZStep;
            command.travels.push_back(travel);
        }
    }
    return command;
}

MachineRules::Box MachineRules::goToBox(QPointF point) { return Box{LaserDevice::Placement::Machine, point, point}; }

MachineRules::Command MachineRules::goToCommand(QPointF point)
{
    Command command = Command::of(Path::GoTo, goToBox(point));
    // A mill's head rises to the travel height first; its move's S0 stops a turning spindle.
    Command::Travel travel;
    travel.lowestWorkZ = LC_Stock::travelHeight(LC_Device::snapshot(), LC_Stock::snapshot());
    travel.spindleOn = false;
    command.travels.push_back(travel);
    return command;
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

MachineRules::Command MachineRules::originCommand(const LaserDevice& device, char axis)
{
    Command command = Command::of(Path::MoveOrigin, originBox(device, axis));
    if (axis == 'Z')
        return command;
    // The head rises first, as the go-to does: to the travel height above the stock on a mill, to the machine's Z0
    // otherwise; the S0 of its lines stops a turning spindle.
    Command::Travel travel;
    const std::optional<double> height = LC_Stock::travelHeight(LC_Device::snapshot(), LC_Stock::snapshot());
    travel.lowestWorkZ = height ? *height : plannedState(device).workZOf(0.0);
    travel.spindleOn = false;
    command.travels.push_back(travel);
    return command;
}

std::optional<MachineRules::Box> MachineRules::probeBox(const LaserDevice& device, char axis, bool plus)
{
    const Controller* controller = device.getController();
    if (!controller || (axis != 'X' && axis != 'Y' && axis != 'Z'))
        return std::nullopt;
    if (axis == 'Z')
        return headBox();
    // The probe comes back to where it started: its box is its step's.
    return stepBox(device, axis, plus, controller->commandSettings().probeStep);
}

MachineRules::Box MachineRules::headBox() { return Box{LaserDevice::Placement::FromHead, QPointF(), QPointF()}; }

MachineRules::Program MachineRules::programOf(const QString& path, const QStringList& lines)
{
    return Program{path, lines};
}

MachineRules::Command MachineRules::programCommand(Path path, const LaserDevice& device, const Program& program)
{
    qsizetype at = 0;
    return programCommand(path, plannedState(device), [&program, &at](QString& line) {
        if (at >= program.lines.size())
            return false;
        line = program.lines.at(at++);
        return true;
    });
}

MachineRules::Command MachineRules::programCommand(Path path, MachineModalState state, const NextLine& next)
{
    Command command = Command::of(path);
    std::optional<Box> box;
    // What the stock judges of a program's moves does not change from one cut to the next: one of each kind is
    // kept, not a record per line.
    const auto keep = [&command](const Command::Travel& travel) {
        const auto sameKind = [&travel](const Command::Travel& kept) {
            return kept.alongXY == travel.alongXY && kept.rapid == travel.rapid && kept.spindleOn == travel.spindleOn
                && std::isfinite(*kept.lowestWorkZ) == std::isfinite(*travel.lowestWorkZ);
        };
        if (std::none_of(command.travels.cbegin(), command.travels.cend(), sameKind))
            command.travels.push_back(travel);
    };
    // A frame goes round the program, not round the head's way to its first place.
    const bool fromFirstPlace = path == Path::WorkBoxFrame;
    QString given;
    while (next(given)) {
        if (MachineLine::isTapeMark(given))
            continue;
        // The stream sends a tool change without its M6, which the firmware does not take.
        const QString line =
            MachineLine::changesTool(given) ? MachineLine::withoutToolChange(MachineLine::of(given)) : given;
        Command measured = lineCommand(state, line);
        if (!command.strayCharacter)
            command.strayCharacter = measured.strayCharacter;
        if (measured.highestS)
            command.highestS = std::max(command.highestS.value_or(*measured.highestS), *measured.highestS);
        // The first place not known says why.
        if (!command.placeUnknown)
            command.placeOfHeadUnknown = measured.placeOfHeadUnknown;
        command.placeUnknown = command.placeUnknown || measured.placeUnknown;
        command.usesA = command.usesA || measured.usesA;
        command.setsOffset = command.setsOffset || measured.setsOffset;
        if (measured.box && !box && fromFirstPlace) {
            const QPointF place(state.position()[0], state.position()[1]);
            measured.box = Box{measured.box->placement, place, place};
        }
        if (measured.box) {
            box = box ? Box{box->placement,
                            QPointF(std::min(box->low.x(), measured.box->low.x()),
                                    std::min(box->low.y(), measured.box->low.y())),
                            QPointF(std::max(box->high.x(), measured.box->high.x()),
                                    std::max(box->high.y(), measured.box->high.y()))}
                      : measured.box;
        }
        // The frame's own moves are not the program's: it rises to the travel height before it moves.
        for (const Command::Travel& travel : measured.travels) {
            // Only a tip below the stock's top, or at a depth not known, is judged by the stock.
            if (!(*travel.lowestWorkZ >= 0.0) && !fromFirstPlace)
                keep(travel);
        }
    }
    command.box = box;
    return command;
}

MachineModalState MachineRules::plannedState(const LaserDevice& device)
{
    const Controller* controller = device.getController();
    MachineModalState state = controller ? controller->plannedState() : MachineModalState();
    const QList<double> head = device.getMachineCoord();
    state.seedPosition({head.value(0), head.value(1), head.value(2)});
    return state;
}

MachineRules::Command MachineRules::consoleCommand(const LaserDevice& device, const QString& line)
{
    // Read in the modes the lines given before it leave the machine in, from where they leave the head (where it
    // stands, when no line says).
    // A real-time character typed alone goes out as its byte: it holds, resumes, asks or resets, and measures nothing.
    if (MachineLine::realtimeAlone(line)) {
        Command command = Command::of(Path::ConsoleLine);
        command.realtime = true;
        return command;
    }
    MachineModalState state = plannedState(device);
    return lineCommand(state, line);
}

MachineRules::Command MachineRules::lineCommand(MachineModalState& state, const QString& line)
{
    Command command;
    command.path = Path::ConsoleLine;
    command.strayCharacter = MachineLine::strayCharacter(MachineLine::of(line));
    // Read as the firmware reads it: "$ j = g91 x5" is a jog, "m 3" switches the spindle on.
    const QString text = MachineLine::firmwareText(line);
    // A bracketed command is the mill's own (a stream marker), no G-code.
    if (text.startsWith(u'['))
        return command;
    // The restore of the machine's stored values: what every later move counts from.
    command.setsOffset = MachineModalState::restoresStored(text);
    QStringView body(text);
    if (text.startsWith(u'$')) {
        // The firmware runs a startup line's block as it stores it, and again at every reset.
        if (const std::optional<QString> block = MachineModalState::startupBlock(text)) {
            Command stored = lineCommand(state, *block);
            stored.storesMotion = stored.moves || stored.powers || stored.usesA;
            return stored;
        }
        command.homes = text.startsWith(QLatin1String("$H"));
        // Homing leaves the head where the switches are: the lines after it count from a place not known.
        if (command.homes)
            state.apply(line);
        command.setting = MachineLine::settingOf(text);
        if (command.setting && command.setting->number == kLaserModeSetting)
            command.laserModeOn = command.setting->value >= 1.0;
        // Settings, queries and the other system commands move nothing; a jog is G-code after its "$J=".
        if (!text.startsWith(QLatin1String("$J=")))
            return command;
        body = body.mid(3);
    }
    const MachineLine::Words words = MachineLine::wordsOf(body);
    bool zWord = false;
    for (const MachineLine::Word& word : words.list) {
        switch (word.letter) {
        case 'S': {
            const int s = static_cast<int>(std::ceil(word.value));
            command.highestS = std::max(command.highestS.value_or(s), s);
            break;
        }
        case 'M':
            command.powers = command.powers || words.has('M', kSpindleClockwise) || words.has('M', kSpindleCounter);
            break;
        case 'G': {
            // Offsets and the tool length: what every later move counts from.
            const int code = static_cast<int>(std::lround(word.value * 10.0));
            command.setsOffset = command.setsOffset || code == kSetSystemCode || code == kToolLengthSetCode
                || code == kToolLengthCancelCode || (code >= kSetOffsetCode && code <= kSetOffsetLastCode);
            break;
        }
        case 'A':
            command.usesA = true;
            break;
        case 'Z':
            zWord = true;
            break;
        default:
            break;
        }
    }
    command.unreadWord = MachineModalState::unreadWord(body.toString());
    const MachineModalState::Travel travel = state.apply(line);
    command.moves = travel.moves || command.usesA;
    // A Z word on a line that moves takes Z along, as a Z jog does (G92 or G10 with Z move nothing).
    command.movesZ = travel.moves && zWord;
    command.probes = travel.probe;
    Command::Travel along;
    along.lowestWorkZ = travel.lowestWorkZ;
    along.rapid = travel.rapid;
    along.jog = travel.jog;
    along.spindleOn = state.powered();
    switch (travel.kind) {
    case MachineModalState::Travel::Kind::Stays:
        // Down along Z alone, or to a place not known: judged as a Z jog is. A probe stops where it touches, as the
        // probe buttons' do.
        if (travel.moves && zWord && !travel.probe && !(travel.toWorkZ >= travel.fromWorkZ)) {
            along.alongXY = false;
            command.travels.push_back(along);
        }
        break;
    case MachineModalState::Travel::Kind::Measured:
        command.box = Box{LaserDevice::Placement::Machine, travel.low, travel.high};
        // A probe along X or Y touches the stock's side where it stands, as the probe buttons' do.
        if (!travel.probe)
            command.travels.push_back(along);
        break;
    case MachineModalState::Travel::Kind::Unknown:
        command.placeUnknown = true;
        command.placeOfHeadUnknown = travel.fromUnknownPlace;
        break;
    }
    return command;
}

MachineRules::Command MachineRules::withScripts(Command job, const LaserDevice& device, const QString& startLines,
                                                const QString& endLines)
{
    const auto take = [&job](const Command& line) {
        if (line.box) {
            Box box = *line.box;
            if (job.scriptsBox) {
                box.low = QPointF(std::min(box.low.x(), job.scriptsBox->low.x()),
                                  std::min(box.low.y(), job.scriptsBox->low.y()));
                box.high = QPointF(std::max(box.high.x(), job.scriptsBox->high.x()),
                                   std::max(box.high.y(), job.scriptsBox->high.y()));
            }
            job.scriptsBox = box;
        }
        if (line.highestS)
            job.highestS = std::max(job.highestS.value_or(*line.highestS), *line.highestS);
        if (!job.placeUnknown)
            job.placeOfHeadUnknown = line.placeOfHeadUnknown;
        job.placeUnknown = job.placeUnknown || line.placeUnknown;
        job.usesA = job.usesA || line.usesA;
        job.storesMotion = job.storesMotion || line.storesMotion;
        if (job.unreadWord.isEmpty())
            job.unreadWord = line.unreadWord;
        if (!job.strayCharacter)
            job.strayCharacter = line.strayCharacter;
        job.travels.insert(job.travels.end(), line.travels.begin(), line.travels.end());
    };
    MachineModalState state = plannedState(device);
    for (const QString& line : startLines.split(u'\n'))
        take(lineCommand(state, line));
    if (endLines.trimmed().isEmpty())
        return job;
    const QStringList ends = endLines.split(u'\n');
    // The job leaves the head somewhere in its box, in millimetres and the first work system, in either distance
    // mode: the end lines are measured from both its corners both ways. How deep a mill's tool stands there is the
    // job's (its writer ends at the travel height): their travel is not judged here.
    QList<QPointF> corners;
    if (!job.box) {
        corners << QPointF(state.position()[0], state.position()[1]);
    } else if (const std::optional<QPointF> offset = device.placementOffset(job.box->placement)) {
        corners << job.box->low + *offset << job.box->high + *offset;
    } else {
        corners << QPointF(std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN());
    }
    for (const QPointF& corner : corners) {
        for (const char* distance : {"G21 G54 G90", "G21 G54 G91"}) {
            MachineModalState after = state;
            after.apply(QLatin1String(distance));
            after.forgetPosition();
            after.seedPosition({corner.x(), corner.y(), std::numeric_limits<double>::quiet_NaN()});
            for (const QString& line : ends) {
                Command measured = lineCommand(after, line);
                measured.travels.clear();
                take(measured);
            }
        }
    }
    return job;
}
