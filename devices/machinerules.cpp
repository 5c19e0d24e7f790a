// The machine rules and the one check every command passes before it is sent.
#include "machinerules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "machineline.h"

namespace {
// The machine's settings that change what its power or its reports mean: the S of full power, the least spindle
// speed and the reports in inches; the laser mode's is the class's own.
constexpr int kReportInchesSetting = 13;
constexpr int kMaxSSetting = 30;
constexpr int kMinSSetting = 31;

// A spindle speed kept for when the spindle is next switched on: it sends nothing.
bool sendsNothing(const MachineRules::Command& command)
{
    return command.path == MachineRules::Path::SpindleSpeed && !command.powers && !command.highestS;
}

// The machine's laser mode switched: by the laser switch, the program's own line for the work, or a typed $32.
bool switchesLaserMode(const MachineRules::Command& command)
{
    return command.path == MachineRules::Path::LaserToggle
        || (command.setting && command.setting->number == MachineRules::kLaserModeSetting);
}

MachineRules::Verdict refusal(const QString& reason)
{
    MachineRules::Verdict verdict;
    verdict.kind = MachineRules::Verdict::Kind::Refuse;
    verdict.reason = reason;
    return verdict;
}

// Why, naming the program's line it stands at, where there is one.
QString atLine(const std::optional<MachineRules::Command::ProgramLine>& line, const QString& why)
{
    return line ? MachineRules::refusalOfLine(*line, why) : why;
}

// The first side of the work area (X-, X+, Y-, Y+) the box passes; none when it passes none. A side is passed when
// the box with that side drawn in to the opposite one passes the work area otherwise.
std::optional<std::size_t> sidePassed(const LaserDevice& device, const MachineRules::Box& box, const QString& overrun)
{
    for (std::size_t side = 0; side < 4; ++side) {
        MachineRules::Box inside = box;
        switch (side) {
        case 0:
            inside.low.setX(box.high.x());
            break;
        case 1:
            inside.high.setX(box.low.x());
            break;
        case 2:
            inside.low.setY(box.high.y());
            break;
        default:
            inside.high.setY(box.low.y());
            break;
        }
        if (MachineRules::workAreaOverrun(device, inside) != overrun)
            return side;
    }
    return std::nullopt;
}

// The program's line at the side of a box the work area's overrun names first.
std::optional<MachineRules::Command::ProgramLine> lineAtSide(
    const LaserDevice& device, const MachineRules::Box& box, const QString& overrun,
    const std::array<std::optional<MachineRules::Command::ProgramLine>, 4>& sides)
{
    const std::optional<std::size_t> side = sidePassed(device, box, overrun);
    return side ? sides[*side] : std::nullopt;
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
    case Path::SpindleSpeed:
        return "spindle speed";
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
    case Path::WorkMode:
        return "work mode";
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
    case Path::SpindleSpeed:
    case Path::ConsoleLine:
    case Path::Focus:
    case Path::Probe:
    case Path::ToolChange:
    case Path::LaserToggle:
    case Path::FileUpload:
    case Path::Zero:
    case Path::Unlock:
    case Path::Link:
    case Path::WorkMode:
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
    case Path::SpindleSpeed:
    case Path::ConsoleLine:
    case Path::FileUpload:
    case Path::Zero:
    case Path::Unlock:
    case Path::Link:
    case Path::WorkMode:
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
    case Path::SpindleSpeed:
        return tr("The spindle speed was not changed: %1.").arg(why);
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
    case Path::WorkMode:
        return tr("The work mode was not changed: %1.").arg(why);
    }
    return why;
}

QString MachineRules::refusalOfLine(const Command::ProgramLine& line, const QString& why)
{
    // Shown as the machine is sent it.
    const QString text = MachineLine::of(line.text);
    switch (line.part) {
    case Command::ProgramLine::Part::StartLines:
        return tr("line %1 of the mode's start lines (%2): %3").arg(line.number).arg(text, why);
    case Command::ProgramLine::Part::EndLines:
        return tr("line %1 of the mode's end lines (%2): %3").arg(line.number).arg(text, why);
    case Command::ProgramLine::Part::Button:
        return why;
    case Command::ProgramLine::Part::Job:
        break;
    }
    return tr("line %1 of the job (%2): %3").arg(line.number).arg(text, why);
}

QString MachineRules::refusalOf(const Command& command, const Machine& machine, const QString& why)
{
    if (command.path != Path::Spindle)
        return refusalOf(command.path, why);
    // The switch clicked while the lines given leave the spindle turning (a job's or a typed line's spindle, which the
    // switch never showed) is the user's switch-off: a refusal that told of a start would name what the user never
    // asked for. Turning only until a queued M5 runs, it is off to the user.
    if (command.switchesOff || (command.powers && machine.powered))
        return tr("The spindle was not switched off: %1.").arg(why);
    return refusalOf(command.path, why);
}

bool MachineRules::meetsLaserMode(const Command& command) { return isJob(command.path) || command.powers; }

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
        return refusal(refusalOf(command, machine, tr("no machine is connected")));
    for (const auto& rule : {linkUnderJob, modeUnderJob}) {
        const QString why = rule(command, machine);
        if (!why.isEmpty())
            return refusal(refusalOf(command, machine, why));
    }
    const QString betweenLines = betweenJobLines(command, machine);
    if (!betweenLines.isEmpty())
        return refusal(refusalOf(command, machine, betweenLines));
    const QString betweenMoves = betweenFrameMoves(command, machine);
    if (!betweenMoves.isEmpty())
        return refusal(refusalOf(command, machine, betweenMoves));
    const QString lock = lockedOut(command, machine);
    if (!lock.isEmpty()) {
        Verdict verdict = refusal(refusalOf(command, machine, lock));
        verdict.locked = true;
        return verdict;
    }
    const bool work = meetsLaserMode(command);
    // Every other rule reads the machine's settings: while they are not known, nothing moves or powers.
    if (!machine.settingsKnown && movesOrPowers(command)) {
        return refusal(refusalOf(command, machine,
                                 tr("the machine has not reported its settings ($$) yet; wait until it "
                                    "has, or connect it again")));
    }
    // Only the line judged reaches the machine: nothing inside it may act as a command of its own. A program's
    // refusal names its line.
    const Command::FoundAt& found = command.foundAt;
    if (command.strayCharacter) {
        return refusal(
            refusalOf(command, machine,
                      atLine(found.strayCharacter,
                             tr("the character %1 in it would reach the machine as a command of its own, or be "
                                "dropped by it")
                                 .arg(MachineLine::nameOf(*command.strayCharacter)))));
    }
    // What cannot be read cannot be measured.
    if (!command.unreadWord.isEmpty()) {
        return refusal(refusalOf(command, machine,
                                 atLine(found.unreadWord,
                                        tr("%1 is a word this program cannot measure, so it cannot "
                                           "check where it would take the machine")
                                            .arg(command.unreadWord))));
    }
    // The firmware would refuse it: a program stops there, and a typed line does nothing.
    const QString feed = feedMissing(command);
    if (!feed.isEmpty())
        return refusal(refusalOf(command, machine, atLine(found.missingFeed, feed)));
    if (command.storesMotion) {
        return refusal(refusalOf(
            command, machine,
            atLine(found.storesMotion,
                   tr("a startup line ($N) that moves the machine or switches on its power runs again at every reset, "
                      "from wherever the head then stands; keep only modes there (such as G21 G90 G54)"))));
    }
    const QString missing = missingAxis(command, machine);
    if (!missing.isEmpty()) {
        const bool noZ = command.movesZ && !machine.zAxis;
        return refusal(refusalOf(command, machine, atLine(noZ ? found.movesZ : found.usesA, missing)));
    }
    if (command.highestS && machine.sScale > 0 && *command.highestS > machine.sScale) {
        // Name the bound that holds: the machine's $30, or the device mode's own lower scale.
        const QString bound = machine.sScale == machine.machineSScale
            ? tr("S%1 is above the highest S the machine takes, S%2 ($30)")
            : tr("S%1 is above the highest S this device's mode works with, S%2");
        return refusal(
            refusalOf(command, machine, atLine(found.highestS, bound.arg(*command.highestS).arg(machine.sScale))));
    }
    // The start and end lines first: a written job's box holds their moves too, and they are what to change.
    if (command.scriptsBox && machine.device) {
        const QString overrun = workAreaOverrun(*machine.device, *command.scriptsBox);
        if (!overrun.isEmpty()) {
            const auto line = lineAtSide(*machine.device, *command.scriptsBox, overrun, found.scriptsBoxSides);
            return refusal(
                refusalOf(command, machine,
                          line ? refusalOfLine(*line, tr("it would leave the work area %1").arg(overrun))
                               : tr("the mode's start or end lines would leave the work area %1").arg(overrun)));
        }
    }
    if (command.box && machine.device) {
        const QString overrun = workAreaOverrun(*machine.device, *command.box);
        if (!overrun.isEmpty()) {
            const auto line = lineAtSide(*machine.device, *command.box, overrun, found.boxSides);
            return refusal(
                refusalOf(command, machine, atLine(line, tr("it would leave the work area %1").arg(overrun))));
        }
    }
    // A program's line is judged as the same line typed, in the state the program's lines before it leave: before
    // what its homing leaves unknown.
    for (const Command& kept : command.lines) {
        Machine before = machine;
        before.powered = kept.programLine->powered;
        before.tipWorkZ = kept.programLine->tipWorkZ;
        const QString why = lineRefusal(kept, before);
        if (!why.isEmpty())
            return refusal(refusalOf(command, machine, refusalOfLine(*kept.programLine, why)));
    }
    // What is not known cannot be shown to stay inside.
    if (command.placeUnknown) {
        return refusal(refusalOf(
            command, machine,
            atLine(found.placeUnknown,
                   command.placeOfHeadUnknown
                       ? tr("where it would take the head is not known: where the head stands before it is not known "
                            "(the machine has not reported it, or a line before it homes the machine)")
                       : tr("where it would take the head is not known: the machine has not reported its offsets "
                            "($#)"))));
    }
    const QString beam = beamAlong(command, machine);
    if (!beam.isEmpty())
        return refusal(refusalOf(command, machine, beam));
    const QString line = lineRefusal(command, machine);
    if (!line.isEmpty())
        return refusal(refusalOf(command, machine, line));
    const QString drag = stockDrag(command, machine);
    if (!drag.isEmpty())
        return refusal(refusalOf(command, machine, drag));
    // A focus with the spindle turning, a tool changed under it, a frame that would burn or cut its outline, or the
    // beam left on while its laser mode changes what it does in rapids.
    if (needsPowerOff(command.path) && machine.powered)
        return refusal(refusalOf(command, machine, tr("the spindle or laser is switched on; switch it off first")));
    // A mill never works with laser mode on: the switch does not turn it on for work that mills.
    if (command.path == Path::LaserToggle && command.laserModeOn && !machine.laserWork) {
        return refusal(refusalOf(command, machine,
                                 tr("the work mode laid out mills, and milling never goes with laser mode on; choose a "
                                    "laser mode first")));
    }
    if (work) {
        // Kept off by the device's answer, a laser job would burn along every rapid and wherever it pauses: it does
        // not start. Lighter work (the beam switched on where it stands) goes as the machine is.
        if (isJob(command.path) && laserModeKeptOff(machine)) {
            return refusal(refusalOf(command, machine,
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
    case Path::WorkMode:
        return false;
    case Path::Spindle:
    case Path::SpindleSpeed:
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
    // A laser head has no stock to drag through. A program's move is named by its line.
    if (machine.laserWork)
        return QString();
    constexpr double kBelowTop = 1e-6;
    for (const Command::Travel& travel : command.travels) {
        const double tip = travel.lowestWorkZ
            ? *travel.lowestWorkZ
            : machine.tipWorkZ.value_or(std::numeric_limits<double>::quiet_NaN()) - travel.descent;
        if (!std::isfinite(tip)) {
            return atLine(
                travel.line,
                travel.alongXY
                    ? tr("how deep the tool's tip stands is not known (the machine has not reported its position and "
                         "work offsets), and a move in X or Y could drag it through the stock")
                    : tr("how deep the tool's tip stands is not known (the machine has not reported its position and "
                         "work offsets), and a move down could take it into the stock"));
        }
        if (tip >= -kBelowTop)
            continue;
        // A rapid cuts nothing it passes through, whatever the spindle does.
        if (travel.rapid) {
            return atLine(
                travel.line,
                travel.alongXY
                    ? tr("a rapid move in X or Y would drag the tool through the stock: its tip goes down to Z%1, "
                         "below the stock's top (Z0); raise it first")
                          .arg(tip, 0, 'f', 2)
                    : tr("a rapid move down would drive the tool into the stock: its tip goes down to Z%1, below the "
                         "stock's top (Z0)")
                          .arg(tip, 0, 'f', 2));
        }
        if (!travel.spindleOn.value_or(machine.powered)) {
            return atLine(
                travel.line,
                travel.alongXY
                    ? tr("the spindle is stopped, and a move in X or Y would drag the tool through the stock: its tip "
                         "stands at Z%1, below the stock's top (Z0); raise it first")
                          .arg(tip, 0, 'f', 2)
                    : tr("the spindle is stopped, and the move would take the tool into the stock: its tip would go "
                         "down to Z%1, below the stock's top (Z0); start the spindle first")
                          .arg(tip, 0, 'f', 2));
        }
    }
    return QString();
}

QString MachineRules::feedMissing(const Command& command)
{
    switch (command.missingFeed) {
    case MachineModes::MissingFeed::InForce:
        return tr("it feeds, and no feed rate is in force (after a reset the machine holds none until a line gives "
                  "one): the machine would refuse it (error:22); give it an F word, or give one on a line before it");
    case MachineModes::MissingFeed::OnInverseTime:
        return tr("it feeds in inverse time (G93) without an F word of its own, which every such move needs: the "
                  "machine would refuse it (error:22)");
    case MachineModes::MissingFeed::OnJog:
        return tr("a jog needs a feed rate of its own (an F word): the machine would refuse it (error:22)");
    case MachineModes::MissingFeed::None:
        break;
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
        if (travel.jog)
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

QString MachineRules::modeUnderJob(const Command& command, const Machine& machine)
{
    if (command.path != Path::WorkMode || !(machine.jobOnMachine || machine.frameOnMachine))
        return QString();
    if (!machine.jobOnMachine)
        return tr("a frame is being traced for the work mode laid out; wait until the frame is done, or stop it");
    return tr("a job is on the machine, and its lines were made for the work mode laid out; wait until the job has "
              "ended, or stop it");
}

QString MachineRules::lockedOut(const Command& command, const Machine& machine)
{
    if (!machine.locked)
        return QString();
    // A line written now would wait unread in the firmware and be dropped by the reset; the link, the work mode and a
    // speed kept for the spindle's next start write no line.
    const bool writesLine =
        !command.realtime && command.path != Path::Link && command.path != Path::WorkMode && !sendsNothing(command);
    if (machine.resetFirst && writesLine)
        return tr("the machine stopped at a limit and takes nothing until it is reset; reset it (Reset), then "
                  "unlock or home it");
    // Homing is the lock's own way out; what moves nothing (a query, another setting, Unlock) goes as it is.
    if (command.homes)
        return QString();
    if (movesOrPowers(command) || command.path == Path::ToolChange || switchesLaserMode(command))
        return tr("the machine is locked (alarm) and takes no motion until it is unlocked; unlock it (Unlock), or "
                  "home it, first");
    // The firmware refuses every G-code line while it is locked (error:9), an M5 or a G92 too (its alarm stopped the
    // spindle already): only its own "$" commands go.
    if (command.gcodeLine)
        return tr("the machine is locked (alarm) and reads no G-code line until it is unlocked; unlock it (Unlock), "
                  "or home it, first");
    return QString();
}

QString MachineRules::homesTurning(const Command& command, const Machine& machine)
{
    if (!command.homes || !(machine.powered || machine.spindleTurning))
        return QString();
    return tr("the spindle or laser is switched on; switch it off first");
}

QString MachineRules::spindleInStock(const Command& command, const Machine& machine)
{
    // A spindle the lines given leave turning only changes its speed; one the machine reports turning may be stopped
    // by a line given before this one, which waits for the moves before it. A laser head has no stock. Whatever
    // writes the line (the switch, the speed, the console) it is the same line.
    if (machine.laserWork || !command.powers || machine.powered)
        return QString();
    constexpr double kBelowTop = 1e-6;
    if (!machine.tipWorkZ || *machine.tipWorkZ >= -kBelowTop)
        return QString();
    return tr("the tool's tip stands at Z%1, below the stock's top (Z0), and a cutter started in the stock breaks "
              "or throws the work; lift it first")
        .arg(*machine.tipWorkZ, 0, 'f', 2);
}

QString MachineRules::lineRefusal(const Command& line, const Machine& machine)
{
    // What the machine reports wins: a machine that does not home is never sent $H.
    if (line.homes && machine.homing == LC_MachineSettings::Homing::Off)
        return tr("homing is off in the machine's settings ($22=0)");
    for (const auto& rule : {homesTurning, spindleInStock, settingChange}) {
        const QString why = rule(line, machine);
        if (!why.isEmpty())
            return why;
    }
    // A probe touches the stock: never with the spindle turning.
    if (line.probes && machine.powered)
        return tr("the spindle or laser is switched on; switch it off first");
    return QString();
}

QString MachineRules::settingChange(const Command& command, const Machine& machine)
{
    // The laser switch writes the laser mode as a typed line does.
    const bool powerSetting = switchesLaserMode(command)
        || (command.setting && (command.setting->number == kMaxSSetting || command.setting->number == kMinSSetting));
    if (powerSetting && (machine.powered || machine.spindleTurning))
        return tr("the spindle or laser is switched on; switch it off first");
    if (!command.setting)
        return QString();
    const int number = command.setting->number;
    if (number == kReportInchesSetting && command.setting->value >= 1.0) {
        return tr("the program reads the machine's positions in millimetres ($13=0), and reported in inches every "
                  "position would be read wrong");
    }
    return QString();
}
