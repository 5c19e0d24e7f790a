// The device station's front: the rooms made and wired, and the window's calls handed to them.
#include "devicestation.h"

#include <QSerialPortInfo>

#include "controller.h"
#include "drumlincontroller.h"
#include "laserdevice.h"
#include "lc_machinesettings.h"
#include "machineprogrammeasure.h"
#include "stationcommands.h"
#include "stationdevicelist.h"
#include "stationdevices.h"
#include "stationgate.h"
#include "stationjob.h"
#include "stationlasermode.h"
#include "stationmachine.h"
#include "stationport.h"

// Builds the station's rooms, joins them and passes each call of the window to the room that
// handles it; it works out an answer itself only where that takes the current device's state or
// two rooms together. The rooms are handed one shared record, whose pointers are filled only after
// all of them are made, so no room may reach for another in its own constructor. Calls that would
// run from a lower room to a higher one go through callbacks set here. Many answers start from the
// device list's current device, which may be null.
DeviceStation::DeviceStation(DeviceStationWindow& window, DeviceStationDrawing& drawing, ControllerHost* host)
    : rooms{window, drawing, host},
      deviceList(std::make_unique<StationDeviceList>()),
      port(std::make_unique<StationPort>(rooms)),
      deviceRoom(std::make_unique<StationDevices>(rooms)),
      machine(std::make_unique<StationMachine>(rooms)),
      laserMode(std::make_unique<StationLaserMode>(rooms)),
      gate(std::make_unique<StationGate>(rooms)),
      job(std::make_unique<StationJob>(rooms)),
      commandRoom(std::make_unique<StationCommands>(rooms))
{
    // These pointers only borrow; the unique_ptr members own the rooms. The record is declared
    // before them, so it is made first and destroyed last.
    rooms.list = deviceList.get();
    rooms.port = port.get();
    rooms.devices = deviceRoom.get();
    rooms.machine = machine.get();
    rooms.laserMode = laserMode.get();
    rooms.gate = gate.get();
    rooms.job = job.get();
    // A lower room tells a higher one only through these, so that no room includes one above it.
    StationDevices* devicesRoom = deviceRoom.get();
    // The captured pointer does not keep the room alive. deviceRoom is declared after port and
    // therefore destroyed before it, which is why the destructor takes this callback back.
    port->setOnBroken([devicesRoom](int error, const QString& text) { devicesRoom->portBroken(error, text); });
    StationLaserMode* laserModeRoom = laserMode.get();
    machine->setLaserModeNews({[laserModeRoom] { laserModeRoom->show(); },
                               [laserModeRoom](const DevicePtr& device, bool asking) {
                                   // The flag becomes a named choice: true passes MayAsk, false
                                   // KeptOnly.
                                   laserModeRoom->meetInTurn(device,
                                                             asking ? StationLaserMode::Asking::MayAsk
                                                                    : StationLaserMode::Asking::KeptOnly);
                               },
                               [laserModeRoom](const DevicePtr& device) { laserModeRoom->settingAccepted(device); }});
    StationGate* gateRoom = gate.get();
    // The gate is made after the laser mode room, so its calls can be handed over only now that
    // both exist. decide, judge and sendOwn return the gate's answer to the caller.
    laserMode->setGateCalls(
        {[gateRoom](const StationGate::Command& command) { return gateRoom->decide(command); },
         [gateRoom](MachineRules::Path path) { gateRoom->undo(path); },
         [gateRoom](const QString& reason) { gateRoom->tellProblem(reason); },
         [gateRoom](const MachineRules::Command& command, bool forJob) { return gateRoom->judge(command, forJob); },
         [gateRoom](const StationGate::Command& command, bool forJob) { return gateRoom->sendOwn(command, forJob); }});
}

// A device someone else still holds must not reach this station's port or host once it is gone; nor the port's
// last word a device room already gone.
DeviceStation::~DeviceStation()
{
    // Runs while every room still stands: the members are destroyed after this body, in reverse
    // order of declaration, from commandRoom to the shared record.
    deviceRoom->releaseAll();
    port->setOnBroken(nullptr);
}

bool DeviceStation::stockPlacesWork() const { return machine->stockPlacesWork(); }

// --- Device list ---

QList<DeviceStation::DevicePtr> DeviceStation::getDeviceList() const { return deviceList->list(); }
// Gives the list itself, so a change made through it bypasses deviceRoom's methods. getDeviceList
// returns a separate list, though its entries point to the same devices.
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

bool DeviceStation::modifyDeviceFromDeviceList(int index, const QString& controlType, const QString& deviceType,
                                               const QString& displayName, double width, double height,
                                               LaserDef::LaserOrigin origin)
{
    return deviceRoom->modify(index, controlType, deviceType, displayName, width, height, origin);
}

bool DeviceStation::removeDeviceFromDeviceList(int index) { return deviceRoom->remove(index); }
void DeviceStation::appendDeviceToDeviceList(const DevicePtr& device) { deviceRoom->append(device); }
void DeviceStation::modifyDeviceCutOrigin(int index, int cutOrigin) { deviceRoom->modifyCutOrigin(index, cutOrigin); }

void DeviceStation::modifyDeviceJobOrigin(int index, int alignH, int alignV)
{
    deviceRoom->modifyJobOrigin(index, alignH, alignV);
}

// The answers belong to the laser mode room, so this call does not go through deviceRoom as its
// neighbours do.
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

bool DeviceStation::disconnectUSBDevice() { return deviceRoom->disconnectDevice(); }
bool DeviceStation::isPortOpen() const { return port->isOpen(); }

bool DeviceStation::isUploading() const
{
    const DevicePtr device = deviceList->current();
    // The cast gives null for a controller of another type, and also for a null controller, so
    // both end as false below, as does a missing device.
    const auto* mill = device ? qobject_cast<const DrumlinController*>(device->getController()) : nullptr;
    // Transferring alone is not enough: the kind must be Upload, so any other transfer by the mill
    // counts as false.
    return mill && mill->isTransferring() && mill->transferKind() == MillBlockSender::Kind::Upload;
}

bool DeviceStation::sendFile(const MachineProgramMeasure::Program& program, const QString& target)
{
    return job->storeProgram(program, target);
}

bool DeviceStation::sendDrawingJob(const QString& target) { return job->storeDesignJob(target); }

void DeviceStation::cancelSendFile()
{
    // The upload can be at either stage, its file still being written or its transfer under way,
    // so both are called off. The write is cancelled even when there is no current device.
    job->cancelUploadWrite();
    if (const DevicePtr device = deviceList->current())
        device->relay(&Controller::onCmdSendFileCancelClicked);
}

// --- The machine's laser mode, as the switch shows it ---

bool DeviceStation::machineLaserModeOn() const { return laserMode->machineLaserModeOn(); }
void DeviceStation::showLaserMode() { laserMode->show(); }

// --- The job ---

void DeviceStation::produceStart(const QString& filename) { job->produceStart(filename); }

// Goes straight to the gate, and takes back the drawing's job only: starts from other paths are
// left alone.
void DeviceStation::dropJobStart() { gate->undo(MachineRules::Path::DesignJob); }

void DeviceStation::startProgram(MachineRules::Path from, const MachineProgramMeasure::Program& program)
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

QString DeviceStation::designJobFile() const { return job->designJobFile(); }

// --- The window's end ---

DeviceStation::Work DeviceStation::workOnMachine() const
{
    // Read once, so that the job and frame tests below judge the same state.
    const MachineRules::Machine now = machine->machineNow();
    // A job outranks a frame: if one is being written while a frame is on the machine, the answer
    // is Job.
    if (now.jobOnMachine || job->isJobWriting())
        return Work::Job;
    return now.frameOnMachine ? Work::Frame : Work::None;
}

void DeviceStation::stopHeld()
{
    // Comes first, and without asking for a device, so that a job still being written cannot
    // follow the stop to the machine.
    job->cancelJobWrite();
    if (const DevicePtr device = deviceList->current(); device && device->isOpen())
        device->onCmdStopHeldClicked();
}

// Does not ask whether the link is open, unlike stopHeld and machineLock: a current device with a
// controller is enough, and without either the answer is false.
bool DeviceStation::stoppingAfterHold() const
{
    const DevicePtr device = deviceList->current();
    return device && device->getController() && device->getController()->stoppingAfterHold();
}

// --- The machine's lock ---

std::optional<MachineLock> DeviceStation::machineLock() const
{
    const DevicePtr device = deviceList->current();
    // No device, a closed link and a missing controller all give an empty answer, the same as an
    // unlocked machine does. A caller that must tell these apart has to ask isDeviceOpen as well.
    if (!device || !device->isOpen() || !device->getController())
        return std::nullopt;
    return device->getController()->machineLock();
}

// --- The machine's laser mode ---

bool DeviceStation::isJobWaitingForLaserMode() const { return laserMode->isWaiting(); }
int DeviceStation::commandsWaitingForLaserMode() const { return laserMode->waitingCount(); }
