// The device station's front: the rooms made and wired, the window's calls handed to them, and the commands that
// move the machine or power it, each built here and passed through the gate.
#include "devicestation.h"

#include <QSerialPortInfo>

#include "controller.h"
#include "drumlincontroller.h"
#include "laserdevice.h"
#include "lc_device.h"
#include "lc_machinesettings.h"
#include "machinepass.h"
#include "rs_vector.h"
#include "stationdevicelist.h"
#include "stationdevices.h"
#include "stationgate.h"
#include "stationjob.h"
#include "stationlasermode.h"
#include "stationmachine.h"
#include "stationport.h"

namespace {
// The speed override every frame is traced at.
constexpr double kFramePercent = 100.0;
} // namespace

DeviceStation::DeviceStation(DeviceStationWindow& window, DeviceStationDrawing& drawing, ControllerHost* host)
    : rooms{window, drawing, host},
      deviceList(std::make_unique<StationDeviceList>()),
      port(std::make_unique<StationPort>(rooms)),
      deviceRoom(std::make_unique<StationDevices>(rooms)),
      machine(std::make_unique<StationMachine>(rooms)),
      laserMode(std::make_unique<StationLaserMode>(rooms)),
      gate(std::make_unique<StationGate>(rooms)),
      job(std::make_unique<StationJob>(rooms))
{
    rooms.list = deviceList.get();
    rooms.port = port.get();
    rooms.devices = deviceRoom.get();
    rooms.machine = machine.get();
    rooms.laserMode = laserMode.get();
    rooms.gate = gate.get();
    rooms.job = job.get();
    // A lower room tells a higher one only through these, so that no room includes one above it.
    StationDevices* devicesRoom = deviceRoom.get();
    port->setOnBroken([devicesRoom](int error, const QString& text) { devicesRoom->portBroken(error, text); });
    StationLaserMode* laserModeRoom = laserMode.get();
    machine->setLaserModeNews({[laserModeRoom] { laserModeRoom->show(); },
                               [laserModeRoom](const DevicePtr& device, bool asking) {
                                   laserModeRoom->meetInTurn(device,
                                                             asking ? StationLaserMode::Asking::MayAsk
                                                                    : StationLaserMode::Asking::KeptOnly);
                               },
                               [laserModeRoom](const DevicePtr& device) { laserModeRoom->settingAccepted(device); }});
    StationGate* gateRoom = gate.get();
    laserMode->setGateCalls({[gateRoom](const StationGate::Command& command) { return gateRoom->decide(command); },
                             [gateRoom](MachineRules::Path path) { gateRoom->undo(path); },
                             [gateRoom](const QString& reason) { gateRoom->tellProblem(reason); }});
}

// A device someone else still holds must not reach this station's port or host once it is gone; nor the port's
// last word a device room already gone.
DeviceStation::~DeviceStation()
{
    deviceRoom->releaseAll();
    port->setOnBroken(nullptr);
}

int DeviceStation::probeFeedOf(int speed)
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

bool DeviceStation::stockPlacesWork() const { return machine->stockPlacesWork(); }

// --- Device list ---

QList<DeviceStation::DevicePtr> DeviceStation::getDeviceList() const { return deviceList->list(); }
QList<DeviceStation::DevicePtr>& DeviceStation::devices() { return deviceList->devices(); }
DeviceStation::DevicePtr DeviceStation::getCurrentDevice() const { return deviceList->current(); }
bool DeviceStation::isDeviceOpen() const { return deviceList->isOpen(); }
QList<DeviceStation::DevicePtr> DeviceStation::getPresetDeviceList() { return deviceRoom->presets(); }
void DeviceStation::addDeviceFromPresetList(int index) { deviceRoom->addFromPreset(index); }

void DeviceStation::addDeviceToDeviceList(const QString& controlType, const QString& deviceType,
                                          const QString& displayName, double width, double height,
                                          LaserDef::LaserOrigin origin)
{
    deviceRoom->add(controlType, deviceType, displayName, width, height, origin);
}

void DeviceStation::modifyDeviceFromDeviceList(int index, const QString& controlType, const QString& deviceType,
                                               const QString& displayName, double width, double height,
                                               LaserDef::LaserOrigin origin)
{
    deviceRoom->modify(index, controlType, deviceType, displayName, width, height, origin);
}

void DeviceStation::removeDeviceFromDeviceList(int index) { deviceRoom->remove(index); }
void DeviceStation::appendDeviceToDeviceList(const DevicePtr& device) { deviceRoom->append(device); }
void DeviceStation::modifyDeviceCutOrigin(int index, int cutOrigin) { deviceRoom->modifyCutOrigin(index, cutOrigin); }

void DeviceStation::modifyDeviceJobOrigin(int index, int alignH, int alignV)
{
    deviceRoom->modifyJobOrigin(index, alignH, alignV);
}

void DeviceStation::forgetLaserModeAnswers(int index) { laserMode->forgetAnswers(index); }
void DeviceStation::selectDeviceFromDeviceList(int index) { deviceRoom->select(index); }
void DeviceStation::layOutStartDevice() { deviceRoom->layOutStartDevice(); }
void DeviceStation::onDeviceModeIndexChanged(int index) { deviceRoom->chooseMode(index); }
void DeviceStation::closeDevice() { deviceRoom->closeDevice(); }
void DeviceStation::releaseAll() { deviceRoom->releaseAll(); }

// --- Connection ---

void DeviceStation::connectDevicePort(int deviceIndex, const QSerialPortInfo& info, const QString& portPath)
{
    deviceRoom->connectPort(deviceIndex, info, portPath);
}

void DeviceStation::disconnectUSBDevice() { deviceRoom->disconnectDevice(); }
bool DeviceStation::isPortOpen() const { return port->isOpen(); }

bool DeviceStation::isUploading() const
{
    const DevicePtr device = deviceList->current();
    const auto* mill = device ? qobject_cast<const DrumlinController*>(device->getController()) : nullptr;
    return mill && mill->isTransferring() && mill->transferKind() == MillBlockSender::Kind::Upload;
}

bool DeviceStation::sendFile(const MachineRules::Program& program, const QString& target)
{
    return job->storeProgram(program, target);
}

void DeviceStation::cancelSendFile()
{
    if (const DevicePtr device = deviceList->current())
        device->relay(&Controller::onCmdSendFileCancelClicked);
}
void DeviceStation::flashFirmware(const QString& filename) { port->flashFirmware(filename); }

// --- Commands that move the machine or turn on its power ---

bool DeviceStation::home()
{
    return gate->pass(MachineRules::Command::of(MachineRules::Path::Home),
                      [](LaserDevice& d, const MachinePass& p) { d.relay(&Controller::onCmdHomeClicked, p); });
}

bool DeviceStation::unlock()
{
    return gate->pass(MachineRules::Command::of(MachineRules::Path::Unlock),
                      [](LaserDevice& d, const MachinePass& p) { d.relay(&Controller::onCmdUnlockClicked, p); });
}

bool DeviceStation::frame(const LC_JobPlacement& placement, QPointF low, QPointF high)
{
    if (!isDeviceOpen())
        return false;
    // Traced where the job runs, and checked there.
    const LC_JobPlacement traced = placement.framed();
    const RS_Vector start = traced.zero();
    MachineRules::Command command =
        MachineRules::Command::of(MachineRules::Path::Frame, MachineRules::frameBox(traced, low, high));
    const Controller* controller = getCurrentDevice()->getController();
    if (controller && controller->getLaserOnDuringMove())
        command.highestS = MachineRules::frameBeamS(LC_Device::machine().powerValueMax);
    return gate->pass(command, [=](LaserDevice& d, const MachinePass& p) {
        framedDevice = getCurrentDevice();
        d.relay(&Controller::onCmdModifySpeed, kFramePercent);
        d.relay(&Controller::onCmdFrameClicked, traced.from(), start.x, start.y, low.x(), low.y(), high.x(), high.y(),
                p);
    });
}

bool DeviceStation::frameWorkBox(QPointF low, QPointF high)
{
    const MachineRules::Command command = MachineRules::Command::of(
        MachineRules::Path::WorkBoxFrame, MachineRules::Box{LaserDevice::Placement::FromWorkZero, low, high});
    return gate->pass(command, [=](LaserDevice& d, const MachinePass& p) {
        d.relay(&Controller::onCmdModifySpeed, kFramePercent);
        d.relay(&Controller::onCmdFrameWorkBoxClicked, low.x(), low.y(), high.x(), high.y(), p);
    });
}

bool DeviceStation::goTo(QPointF point)
{
    if (!isDeviceOpen())
        return false;
    return gate->pass(MachineRules::goToCommand(point), [point](LaserDevice& d, const MachinePass& p) {
        d.relay(&Controller::onCmdMovePositionClicked, point.x(), point.y(), p);
    });
}

bool DeviceStation::moveOrigin(char axis)
{
    if (!isDeviceOpen())
        return false;
    const MachineRules::Command command = MachineRules::originCommand(*getCurrentDevice(), axis);
    return gate->pass(command, [axis](LaserDevice& d, const MachinePass& p) {
        switch (axis) {
        case 'X':
            d.relay(&Controller::onCmdMoveOriginXClicked, p);
            break;
        case 'Y':
            d.relay(&Controller::onCmdMoveOriginYClicked, p);
            break;
        case 'Z':
            d.relay(&Controller::onCmdMoveOriginZClicked, p);
            break;
        default:
            d.relay(&Controller::onCmdMoveOriginClicked, p);
            break;
        }
    });
}

bool DeviceStation::jog(char axis, bool plus, bool released)
{
    if (!isDeviceOpen())
        return false;
    const DevicePtr device = getCurrentDevice();
    const Controller* controller = device->getController();
    // The event that stops a held key is never held back.
    if (!controller || controller->jogsOnRelease() != released) {
        device->onCmdJogStop(axis, plus);
        return true;
    }
    return gate->pass(MachineRules::jogCommand(*device, axis, plus),
                      [axis, plus](LaserDevice& d, const MachinePass& p) { d.onCmdJogMove(axis, plus, p); });
}

bool DeviceStation::spindle(bool on)
{
    if (!isDeviceOpen())
        return false;
    const DevicePtr device = getCurrentDevice();
    if (!on) {
        // Switching power off is never kept waiting, and refused only where it would run between a job's lines (the
        // job's spindle is the job's); a switch-on still waiting its turn is followed by this switch-off in its turn.
        const StationCommand off{MachineRules::Path::Spindle,
                                 [] {
                                     MachineRules::Command command =
                                         MachineRules::Command::of(MachineRules::Path::Spindle);
                                     command.switchesOff = true;
                                     return command;
                                 },
                                 [](LaserDevice& d, const MachinePass&) { d.relay(&Controller::onCmdSpindleOff); }};
        if (!gate->decide(off))
            return false;
        if (laserMode->isWaiting())
            gate->pass(off.path, off.measure, off.send);
        return true;
    }
    MachineRules::Command command = MachineRules::Command::of(MachineRules::Path::Spindle);
    command.powers = true;
    if (const Controller* controller = device->getController())
        command.highestS = controller->getSpindleSpeed();
    return gate->pass(command, [](LaserDevice& d, const MachinePass& p) { d.relay(&Controller::onCmdSpindleOn, p); });
}

bool DeviceStation::spindleSpeed(int speed)
{
    if (!isDeviceOpen())
        return false;
    // Only a spindle turning is sent the speed; one that is off keeps it for when it is switched on.
    MachineRules::Command command = MachineRules::Command::of(MachineRules::Path::Spindle);
    const Controller* controller = getCurrentDevice()->getController();
    if (controller && controller->getSpindleOn())
        command.highestS = speed;
    return gate->pass(command, [speed](LaserDevice& d, const MachinePass& p) {
        d.relay(&Controller::onCmdSpindleSpeedChanged, speed, p);
    });
}

void DeviceStation::frameDone()
{
    // Switching power off is never refused; a frame cut short by a change of machine leaves the next one alone.
    const DevicePtr device = getCurrentDevice();
    const bool framedHere = !framedDevice.expired() && framedDevice.lock() == device;
    framedDevice.reset();
    if (framedHere && isDeviceOpen()) {
        device->onOwn(tr("switching the beam off after the frame"), [](LaserDevice& d) {
            d.relay(&Controller::onCmdSpindleOff);
            d.relay(&Controller::onCmdAxisMoveLaserOnClicked, false);
        });
    }
}

bool DeviceStation::consoleLine(const QString& line)
{
    if (!isDeviceOpen())
        return false;
    // Measured once the lines before it are given: a G91 typed before it counts.
    return gate->pass(
        MachineRules::Path::ConsoleLine,
        [this, line] {
            const DevicePtr device = getCurrentDevice();
            return device ? MachineRules::consoleCommand(*device, line)
                          : MachineRules::Command::of(MachineRules::Path::ConsoleLine);
        },
        [line](LaserDevice& d, const MachinePass& p) { d.relay(&Controller::onCmdSendMessageClicked, line, p); });
}

bool DeviceStation::zero(const StationCommand::Send& send)
{
    return gate->pass(MachineRules::Command::of(MachineRules::Path::Zero), send);
}

bool DeviceStation::focus()
{
    // A probe down along Z: only where the mode has a Z axis.
    MachineRules::Command command = MachineRules::Command::of(MachineRules::Path::Focus, MachineRules::headBox());
    command.movesZ = true;
    return gate->pass(command,
                      [](LaserDevice& d, const MachinePass& p) { d.relay(&Controller::onCmdTouchClicked, p); });
}

bool DeviceStation::probe(char axis, bool plus)
{
    if (!isDeviceOpen())
        return false;
    MachineRules::Command command =
        MachineRules::Command::of(MachineRules::Path::Probe, MachineRules::probeBox(*getCurrentDevice(), axis, plus));
    command.movesZ = axis == 'Z';
    return gate->pass(command,
                      [axis, plus](LaserDevice& d, const MachinePass& p) { d.onCmdProbeClicked(axis, plus, p); });
}

bool DeviceStation::changeTool(int tool)
{
    return gate->pass(
        MachineRules::Command::of(MachineRules::Path::ToolChange),
        [tool](LaserDevice& d, const MachinePass& p) { d.relay(&Controller::onCmdChangeToolClicked, tool, p); });
}

bool DeviceStation::activeLaser(bool on)
{
    if (!isDeviceOpen()) {
        showLaserMode();
        return false;
    }
    MachineRules::Command command = MachineRules::Command::of(MachineRules::Path::LaserToggle);
    command.laserModeOn = on;
    return gate->pass(command, [this, on](LaserDevice& d, const MachinePass& p) {
        // The click is the user's answer: the kept one must not switch the machine back once it answers.
        laserMode->answerBySwitch(d, on);
        d.relay(&Controller::onCmdActiveLaserClicked, on, p);
    });
}

bool DeviceStation::machineLaserModeOn() const { return laserMode->machineLaserModeOn(); }
void DeviceStation::showLaserMode() { laserMode->show(); }

void DeviceStation::reset()
{
    if (!isDeviceOpen())
        return;
    // Its answer will never come: what waited for it would hold every later command back.
    laserMode->drop(QString());
    getCurrentDevice()->relay(&Controller::onCmdResetClicked);
    // A switch line the reset dropped is never answered.
    showLaserMode();
}

// --- The job ---

void DeviceStation::produceStart(const QString& filename) { job->produceStart(filename); }

void DeviceStation::startProgram(MachineRules::Path from, const MachineRules::Program& program)
{
    job->startProgram(from, program);
}

void DeviceStation::startAlignment(const QString& path, const std::shared_ptr<const LC_VeltraRecording>& vendorJob,
                                   const LC_JobPlacement& placement, QPointF low, QPointF high)
{
    job->startAlignment(path, vendorJob, placement, low, high);
}

void DeviceStation::producePause() { job->producePause(); }
void DeviceStation::produceResume() { job->produceResume(); }
void DeviceStation::cancelJobWrite() { job->cancelJobWrite(); }
bool DeviceStation::isJobWriting() const { return job->isJobWriting(); }

// --- The machine's laser mode ---

bool DeviceStation::isJobWaitingForLaserMode() const { return laserMode->isWaiting(); }
int DeviceStation::commandsWaitingForLaserMode() const { return laserMode->waitingCount(); }
