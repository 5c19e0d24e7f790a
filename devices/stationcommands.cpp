// The device station's commands that move the machine or power it, each measured by what it writes and passed through
// the gate, and those that end what they started.
#include "machinelinemeasure.h"
#include "machineprogrammeasure.h"
#include "machineroadmeasure.h"
#include "stationcommands.h"

#include "controller.h"
#include "laserdef.h"
#include "laserdevice.h"
#include "lc_device.h"
#include "machinepass.h"
#include "machinerules.h"
#include "rs_vector.h"
#include "stationcommand.h"
#include "stationdevicelist.h"
#include "stationgate.h"
#include "stationlasermode.h"
#include "stationrooms.h"

namespace {
// The speed override every frame is traced at.
constexpr double kFramePercent = 100.0;

// A button measured when its turn comes, by the lines it writes then: the send that follows at once writes the same.
StationCommand::Measure buttonMeasure(StationRooms& rooms, const MachineButton& button)
{
    return [&rooms, button] {
        const StationDeviceList::DevicePtr device = rooms.list->current();
        return device ? MachineRoadMeasure::buttonCommand(*device, button)
                      : MachineRules::Command::of(MachineRoadMeasure::roadOf(button.kind));
    };
}
} // namespace

StationCommands::StationCommands(StationRooms& rooms) : rooms(rooms) {}

int StationCommands::probeFeedOf(int speed)
{
    // Probe feeds in mm/min of the three speed choices; anything else probes slowly.
    switch (speed) {
    case LaserDef::PROBE_FAST:
        return 360;
    case LaserDef::PROBE_MEDIUM:
        return 240;
    default:
        return 120;
    }
}

bool StationCommands::press(const MachineButton& button, const StationCommand::Send& send)
{
    if (!rooms.list->isOpen())
        return false;
    return rooms.gate->pass(MachineRoadMeasure::roadOf(button.kind), buttonMeasure(rooms, button), send);
}

bool StationCommands::home()
{
    return press(MachineButton::of(MachineButton::Kind::Home),
                 [](LaserDevice& d, const MachinePass& p) { d.relay(&Controller::onCmdHomeClicked, p); });
}

bool StationCommands::unlock()
{
    return press(MachineButton::of(MachineButton::Kind::Unlock),
                 [](LaserDevice& d, const MachinePass& p) { d.relay(&Controller::onCmdUnlockClicked, p); });
}

bool StationCommands::frame(const LC_JobPlacement& placement, QPointF low, QPointF high)
{
    if (!rooms.list->isOpen())
        return false;
    // Traced where the job runs, and checked there.
    const LC_JobPlacement traced = placement.framed();
    const RS_Vector start = traced.zero();
    MachineRules::Command command =
        MachineRules::Command::of(MachineRules::Path::Frame, MachineRoadMeasure::frameBox(traced, low, high));
    const Controller* controller = rooms.list->current()->getController();
    if (controller && controller->commandSettings().frameLowBeam)
        command.highestS = MachineRules::frameBeamS(LC_Device::machine().powerValueMax);
    return rooms.gate->pass(command, [=](LaserDevice& d, const MachinePass& p) {
        framedDevice = rooms.list->current();
        d.relay(&Controller::onCmdModifySpeed, kFramePercent);
        d.relay(&Controller::onCmdFrameClicked, traced.from(), start.x, start.y, low.x(), low.y(), high.x(), high.y(),
                p);
    });
}

void StationCommands::frameNothing()
{
    rooms.gate->refuse(MachineRules::Path::Frame,
                       MachineRules::refusalOf(MachineRules::Path::Frame, tr("the job has no moves, nothing to cut")));
}

bool StationCommands::frameProgram(const MachineProgramMeasure::Program& program)
{
    if (!rooms.list->isOpen())
        return false;
    constexpr MachineRules::Path road = MachineRules::Path::WorkBoxFrame;
    StationRooms& here = rooms;
    const StationCommand::Measure measure = [&here, program] {
        const StationDeviceList::DevicePtr device = here.list->current();
        return device ? MachineProgramMeasure::programCommand(road, *device, program) : MachineRules::Command::of(road);
    };
    return rooms.gate->pass(road, measure, [this, measure](LaserDevice& d, const MachinePass& p) {
        // Traced round the machine points the check measured.
        const MachineRules::Command measured = measure();
        if (!measured.box) {
            rooms.gate->refuse(road, MachineRules::refusalOf(road, tr("the program moves nowhere in X or Y")));
            return;
        }
        const QPointF low = measured.box->low;
        const QPointF high = measured.box->high;
        d.relay(&Controller::onCmdModifySpeed, kFramePercent);
        d.relay(&Controller::onCmdFrameClicked, LC_JobPlacement::From::Machine, low.x(), low.y(), low.x(), low.y(),
                high.x(), high.y(), p);
    });
}

bool StationCommands::goTo(QPointF point)
{
    return press(MachineButton::goTo(point), [point](LaserDevice& d, const MachinePass& p) {
        d.relay(&Controller::onCmdMovePositionClicked, point.x(), point.y(), p);
    });
}

bool StationCommands::moveOrigin(char axis)
{
    return press(MachineButton::origin(axis), [axis](LaserDevice& d, const MachinePass& p) {
        d.relay(&Controller::onCmdMoveOriginClicked, axis, p);
    });
}

bool StationCommands::jog(char axis, bool plus, bool released)
{
    if (!rooms.list->isOpen())
        return false;
    const StationDeviceList::DevicePtr device = rooms.list->current();
    const Controller* controller = device->getController();
    // The event that stops a held key is never held back.
    if (!controller || controller->jogsOnRelease() != released) {
        device->jogStop(axis, plus);
        return true;
    }
    return press(MachineButton::step(MachineButton::Kind::Jog, axis, plus),
                 [axis, plus](LaserDevice& d, const MachinePass& p) { d.jogMove(axis, plus, p); });
}

bool StationCommands::spindle(bool on)
{
    if (!rooms.list->isOpen())
        return false;
    if (!on) {
        // Switching power off is never kept waiting, and judged by the lines it writes as the same lines typed: it is
        // refused where they would run between a job's lines (the job's spindle is the job's) or into a locked
        // machine, which reads no G-code line; a switch-on still waiting its turn is followed by this switch-off in
        // its turn.
        const MachineButton button = MachineButton::of(MachineButton::Kind::SpindleOff);
        const StationCommand off{MachineRoadMeasure::roadOf(button.kind), buttonMeasure(rooms, button),
                                 [](LaserDevice& d, const MachinePass&) { d.relay(&Controller::onCmdSpindleOff); }};
        if (!rooms.gate->decide(off))
            return false;
        if (rooms.laserMode->isWaiting())
            rooms.gate->pass(off.path, off.measure, off.send);
        return true;
    }
    return press(MachineButton::of(MachineButton::Kind::SpindleOn),
                 [](LaserDevice& d, const MachinePass& p) { d.relay(&Controller::onCmdSpindleOn, p); });
}

bool StationCommands::spindleSpeed(int speed)
{
    // A spindle switched on is sent the speed, judged as the same S word typed (after S0 it starts the spindle
    // again); one that is off keeps it for when it is switched on, and writes nothing.
    return press(
        MachineButton::numbered(MachineButton::Kind::SpindleSpeed, speed),
        [speed](LaserDevice& d, const MachinePass& p) { d.relay(&Controller::onCmdSpindleSpeedChanged, speed, p); });
}

void StationCommands::frameDone()
{
    // Switching power off is never refused; a frame cut short by a change of machine leaves the next one alone.
    const StationDeviceList::DevicePtr device = rooms.list->current();
    const bool framedHere = !framedDevice.expired() && framedDevice.lock() == device;
    framedDevice.reset();
    if (framedHere && rooms.list->isOpen()) {
        device->onOwn(tr("switching the beam off after the frame"), [](LaserDevice& d) {
            d.relay(&Controller::onCmdSpindleOff);
            d.changeCommandSettings([](Controller::CommandSettings& values) { values.frameLowBeam = false; });
        });
    }
}

bool StationCommands::consoleLine(const QString& line)
{
    if (!rooms.list->isOpen())
        return false;
    // Measured once the lines before it are given: a G91 typed before it counts.
    return rooms.gate->pass(
        MachineRules::Path::ConsoleLine,
        [this, line] {
            const StationDeviceList::DevicePtr device = rooms.list->current();
            return device ? MachineLineMeasure::consoleCommand(*device, line)
                          : MachineRules::Command::of(MachineRules::Path::ConsoleLine);
        },
        [line](LaserDevice& d, const MachinePass& p) { d.relay(&Controller::onCmdSendMessageClicked, line, p); });
}

bool StationCommands::zero(char axis, std::optional<double> at)
{
    return press(MachineButton::zero(axis, at), [axis, at](LaserDevice& d, const MachinePass& p) {
        d.relay(&Controller::onCmdZeroClicked, axis, at, p);
    });
}

bool StationCommands::focus()
{
    return press(MachineButton::of(MachineButton::Kind::Focus),
                 [](LaserDevice& d, const MachinePass& p) { d.relay(&Controller::onCmdTouchClicked, p); });
}

bool StationCommands::probe(char axis, bool plus)
{
    return press(MachineButton::step(MachineButton::Kind::Probe, axis, plus),
                 [axis, plus](LaserDevice& d, const MachinePass& p) { d.onCmdProbeClicked(axis, plus, p); });
}

bool StationCommands::changeTool(int tool)
{
    return press(
        MachineButton::numbered(MachineButton::Kind::ChangeTool, tool),
        [tool](LaserDevice& d, const MachinePass& p) { d.relay(&Controller::onCmdChangeToolClicked, tool, p); });
}

bool StationCommands::activeLaser(bool on)
{
    if (!rooms.list->isOpen()) {
        rooms.laserMode->show();
        return false;
    }
    return press(MachineButton::laser(MachineButton::Kind::LaserSwitch, on),
                 [this, on](LaserDevice& d, const MachinePass& p) {
                     // The click is the user's answer: the kept one must not switch the machine back once it answers.
                     rooms.laserMode->answerBySwitch(d, on);
                     d.relay(&Controller::onCmdActiveLaserClicked, on, p);
                 });
}


void StationCommands::reset()
{
    if (!rooms.list->isOpen())
        return;
    // Its answer will never come: what waited for it would hold every later command back.
    rooms.laserMode->drop(QString());
    rooms.list->current()->relay(&Controller::onCmdResetClicked);
    // A switch line the reset dropped is never answered.
    rooms.laserMode->show();
}
