// The station's devices: the list, the layout for a device and the connection.
#include "stationdevices.h"

#include <QLoggingCategory>
#include <QRectF>
#include <QSerialPortInfo>
#include <QTimer>
#include <optional>

#include "controller.h"
#include "devicestationdrawing.h"
#include "devicestationwindow.h"
#include "drumlincontroller.h"
#include "laserdevice.h"
#include "laserdevicejson.h"
#include "laserdevicemode.h"
#include "laserdevicesettings.h"
#include "lc_deviceslog.h"
#include "machinemodel.h"
#include "machinepass.h"
#include "stationdevicelist.h"
#include "stationgate.h"
#include "stationlasermode.h"
#include "stationmachine.h"
#include "stationport.h"
#include "stationrooms.h"

namespace {
void stationDescribeDevice(LaserDevice& device, const QString& controlType, const QString& deviceType,
                           const QString& displayName, double width, double height, LaserDef::LaserOrigin origin)
{
    device.setDisplayName(displayName);
    device.setDeviceType(deviceType);
    device.setXAxisStroke(width);
    device.setYAxisStroke(height);
    // The device dialog sends no text when the user left the controller as the dialog showed it: an empty text,
    // like one that names no control type, leaves the device's (NONE for a new one).
    if (const std::optional<LaserDef::ControlType> type = LaserDeviceJson::controlTypeFromText(controlType))
        device.setControlType(*type);
    device.setLaserOrigin(origin);
    device.settleAxes();
}

// The device's work area in mm, as the laser page shows it.
QRectF workAreaOf(const LaserDevice& device) { return QRectF(0, 0, device.getXAxisStroke(), device.getYAxisStroke()); }
} // namespace

StationDevices::StationDevices(StationRooms& rooms) : rooms(rooms) {}

// --- The list ---

QList<StationDevices::DevicePtr> StationDevices::presets()
{
    if (presetList.isEmpty()) {
        for (const MachineModel* model : MachineModel::presetModels())
            presetList.append(model->makePresetDevice());
    }
    return presetList;
}

void StationDevices::addFromPreset(int index)
{
    const QList<DevicePtr> all = presets();
    if (index < 0 || index >= all.size())
        return;
    // A copy with its own identifier: two entries made from one preset are two machines.
    rooms.list->devices().append(all.at(index)->clone());
}

void StationDevices::add(const QString& controlType, const QString& deviceType, const QString& displayName,
                         double width, double height, LaserDef::LaserOrigin origin)
{
    DevicePtr device = std::make_shared<LaserDevice>();
    stationDescribeDevice(*device, controlType, deviceType, displayName, width, height, origin);
    rooms.list->devices().append(device);
}

bool StationDevices::modify(int index, const QString& controlType, const QString& deviceType,
                            const QString& displayName, double width, double height, LaserDef::LaserOrigin origin)
{
    const QList<DevicePtr> deviceList = rooms.list->list();
    if (index < 0 || index >= deviceList.size())
        return false;
    const DevicePtr& device = deviceList.at(index);
    const auto describe = [&] {
        stationDescribeDevice(*device, controlType, deviceType, displayName, width, height, origin);
    };
    // The connected machine's type and work area are the link's: rewritten, they pass the rules as the link does.
    if (!connected(device)) {
        describe();
        return true;
    }
    return rooms.gate->passLink(*device, [&describe](const MachinePass&) { describe(); });
}

bool StationDevices::remove(int index)
{
    const QList<DevicePtr> deviceList = rooms.list->list();
    if (index < 0 || index >= deviceList.size())
        return false;
    if (connected(deviceList.at(index)))
        return rooms.gate->passLink(*deviceList.at(index), [this, index](const MachinePass&) {
            closeDevice();
            rooms.window.showConnected(false);
            rooms.list->remove(index);
        });
    rooms.list->remove(index);
    return true;
}

bool StationDevices::connected(const DevicePtr& device) const
{
    return device && device == rooms.list->current() && device->isOpen();
}

void StationDevices::append(const DevicePtr& device)
{
    if (device)
        rooms.list->devices().append(device);
}

void StationDevices::modifyCutOrigin(int index, int cutOrigin)
{
    const QList<DevicePtr> deviceList = rooms.list->list();
    if (index < 0 || index >= deviceList.size())
        return;
    LaserDeviceSettings settings = deviceList.at(index)->getDeviceSettings();
    settings.setCutOrigin(static_cast<LaserDef::CutOrigin>(cutOrigin));
    deviceList.at(index)->setDeviceSettings(settings);
    // Through the drawing's tool, so that the canvas's origin mark follows.
    rooms.drawing.setCutOrigin(cutOrigin);
}

void StationDevices::modifyJobOrigin(int index, int alignH, int alignV)
{
    const QList<DevicePtr> deviceList = rooms.list->list();
    if (index < 0 || index >= deviceList.size())
        return;
    LaserDeviceSettings settings = deviceList.at(index)->getDeviceSettings();
    settings.setAlignH(alignH);
    settings.setAlignV(alignV);
    deviceList.at(index)->setDeviceSettings(settings);
    rooms.drawing.setJobOrigin(StationMachine::jobOriginOf(settings));
}

void StationDevices::layOut(LaserDevice& device, int modeIndex, bool zoom)
{
    rooms.window.setLaserPageRect(workAreaOf(device));
    rooms.machine->takeDevicePage(device);
    LaserDeviceSettings settings = device.getDeviceSettings();
    const QList<LaserDeviceMode> modes = settings.getDeviceModes();
    // An index this device has no mode for (a file's) starts it in its first: the selector shows the mode the pages
    // and jobs work in, never one entry while another mode is on. The device keeps the mode laid out, so that the
    // next connection or start does not change it.
    if (modeIndex < 0 || modeIndex >= modes.size())
        modeIndex = 0;
    if (!modes.isEmpty() && settings.getCurrentMode() != modeIndex) {
        settings.setCurrentMode(modeIndex);
        device.setDeviceSettings(settings);
    }
    const LaserDeviceMode* mode = modes.isEmpty() ? nullptr : &modes.at(modeIndex);
    rooms.window.setCurrentModeIndex(modeIndex);
    rooms.window.showDeviceModes(settings);
    if (mode) {
        const bool mills = MachineModel::modeMills(*mode);
        if (mills)
            rooms.window.setLaserPageRect(QRectF(0, 0, 0, 0));
        rooms.window.setDeviceSwitchLaser(!mills);
    }
    // Only now that the mode has chosen the laser or the CNC record: the record the previous device left active
    // would place this device's jobs by another origin.
    rooms.machine->handOverPageMatrix();
    rooms.window.applyActivePageRecord(zoom);
    rooms.machine->handOverSettings(device, mode);
    // Another device laid out is another machine: its laser mode is not known.
    rooms.laserMode->show();
    if (const DevicePtr current = rooms.list->current(); current.get() == &device)
        rooms.laserMode->meetInTurn(current);
}

void StationDevices::select(int index)
{
    QList<DevicePtr>& deviceList = rooms.list->devices();
    if (index < 0 || index >= deviceList.size())
        return;
    // Another device chosen while one is connected is the link's to judge: the pages would be laid out anew.
    if (rooms.list->isOpen()) {
        rooms.gate->passLink(*rooms.list->current(), [this, index](const MachinePass&) { bringForward(index); });
        return;
    }
    bringForward(index);
}

void StationDevices::bringForward(int index)
{
    QList<DevicePtr>& deviceList = rooms.list->devices();
    DevicePtr device = deviceList.takeAt(index);
    deviceList.prepend(device);
    // The canvas shows the machine jobs go to: another one chosen while one is connected is laid out on connecting.
    if (rooms.list->isOpen() && rooms.list->current() != device)
        return;
    rooms.window.setModeSelectorVisible(MachineModel::of(*device).showsModeSelector);
    layOut(*device, 0, true);
}

void StationDevices::layOutStartDevice()
{
    const QList<DevicePtr> deviceList = rooms.list->list();
    if (deviceList.isEmpty())
        return;
    const DevicePtr& device = deviceList.first();
    rooms.window.setModeSelectorVisible(MachineModel::of(*device).showsModeSelector);
    layOut(*device, device->getDeviceSettings().getCurrentMode(), false);
}

void StationDevices::chooseMode(int index)
{
    // The selector lists the modes of the device the pages are laid out for: a pick is one of its modes. The rules
    // judge every command by the mode laid out: never another one under a job or a frame.
    const DevicePtr device = rooms.list->laidOut();
    if (!device)
        return;
    rooms.gate->passWorkMode(*device, [this, device, index](const MachinePass&) { layOutMode(device, index); });
}

void StationDevices::layOutMode(const DevicePtr& device, int index)
{
    LaserDeviceSettings settings = device->getDeviceSettings();
    settings.setCurrentMode(index);
    device->setDeviceSettings(settings);
    const QList<LaserDeviceMode> modes = settings.getDeviceModes();
    if (index < 0 || index >= modes.size())
        return;
    rooms.window.setCurrentModeIndex(index);
    const LaserDeviceMode& mode = modes.at(index);
    if (!MachineModel::modeMills(mode)) {
        rooms.window.setDeviceSwitchLaser(true);
        rooms.window.setLaserPageRect(workAreaOf(*device));
    } else {
        rooms.window.setDeviceSwitchLaser(false);
    }
    rooms.machine->handOverPageMatrix();
    rooms.window.applyActivePageRecord(false);
    rooms.machine->handOverSettings(*device, &mode);
    // A start waiting for the laser mode was a job of the mode before.
    rooms.laserMode->drop(tr("The mode was changed: the job was not started."));
    rooms.laserMode->meetInTurn(device);
}

// --- The connection ---

void StationDevices::closeDevice()
{
    rooms.laserMode->drop(tr("The machine was disconnected: the job was not started."));
    if (const DevicePtr current = rooms.list->current())
        current->onCmdCloseClicked();
    rooms.port->close();
}

void StationDevices::releaseAll()
{
    // A device someone else still holds keeps its controller, which must not report to this window once it is gone.
    for (const DevicePtr& device : rooms.list->list()) {
        if (Controller* controller = device->getController()) {
            controller->setHost(nullptr);
            controller->setMachinePort(nullptr);
        }
    }
    rooms.list->clear();
    presetList.clear();
}

void StationDevices::connectPort(int deviceIndex, const QSerialPortInfo& info, const QString& portPath)
{
    const QList<DevicePtr>& deviceList = rooms.list->devices();
    if (deviceIndex < 0 || deviceIndex >= deviceList.size())
        return;
    // Opening a link resets the machine: the rules judge it before the port is touched.
    rooms.gate->passLink(*deviceList.at(deviceIndex), [&](const MachinePass&) { linkTo(deviceIndex, info, portPath); });
}

void StationDevices::linkTo(int deviceIndex, const QSerialPortInfo& info, const QString& portPath)
{
    QList<DevicePtr>& deviceList = rooms.list->devices();
    DevicePtr device = deviceList.at(deviceIndex);
    const LaserDef::ControlType type = device->getControlType();
    if (const DevicePtr before = rooms.list->current(); before && before != device && before->isOpen())
        closeDevice();
    rooms.list->setCurrent(device);
    // Each control type's axes, and whether it talks over the serial port (the vendor controller owns its link).
    device->settleAxes();
    bool openPort = true;
    bool selectorShown = false;
    switch (type) {
    case LaserDef::VELTRA:
        openPort = false;
        break;
    case LaserDef::ORREL:
        selectorShown = true;
        break;
    case LaserDef::LASER:
    case LaserDef::DRUMLIN:
    case LaserDef::GRBL:
        break;
    default:
        openPort = false;
        break;
    }
    rooms.laserMode->drop(QString());
    device->initController(type, info, rooms.host, rooms.port);
    // Nothing is known of this machine's settings until it reports them.
    rooms.machine->forgetMachine();
    rooms.laserMode->newConnection();
    rooms.laserMode->show();
    hearController(device);
    rooms.window.setModeSelectorVisible(selectorShown);

    if (type == LaserDef::VELTRA) {
        device->relay(&Controller::setLinkAddress, portPath);
        device->relay(&Controller::onCmdOpenClicked, true);
    } else if (openPort) {
        // The link stays closed with the port: nothing is written to it.
        if (!rooms.port->open(portPath)) {
            qCWarning(lcDevices) << "cannot open" << info.portName() << rooms.port->errorString();
            rooms.window.showNote(false, tr("Connection failed"));
            return;
        }
        // The open port starts the link's sequence; the controller says the connection succeeded once the machine
        // has answered.
        device->relay(&Controller::onCmdOpenClicked, true);
        rooms.window.showConnected(true);
    }

    deviceList.removeAt(deviceIndex);
    deviceList.prepend(device);
    // The mode the user left the device in, which the settings file keeps across a restart.
    layOut(*device, device->getDeviceSettings().getCurrentMode(), true);
    askHomeIfOpen(device);
}

void StationDevices::hearController(const DevicePtr& device)
{
    // The machine's settings come back to the station, from the controller of this connection only.
    Controller* controller = device->getController();
    if (!controller)
        return;
    std::weak_ptr<LaserDevice> connected = device;
    StationMachine* machine = rooms.machine;
    StationLaserMode* laserMode = rooms.laserMode;
    QObject::connect(controller, &Controller::settingsRead, machine,
                     [machine, connected](const QMap<int, QString>& settings) {
                         machine->takeMachineSettings(connected.lock(), settings);
                     });
    QObject::connect(controller, &Controller::settingsAccepted, machine,
                     [machine, connected](const QMap<int, QString>& settings) {
                         machine->takeAcceptedSettings(connected.lock(), settings);
                     });
    // A link that opens later asks then; one that never opens asks nothing.
    QObject::connect(controller, &Controller::linkOpened, this, [this, connected] { askHomeIfOpen(connected.lock()); });
    QObject::connect(controller, &Controller::settingsRefused, laserMode,
                     [laserMode, connected](const QMap<int, QString>& settings) {
                         laserMode->settingRefused(connected.lock(), settings);
                     });
    // Taken or refused, the switch shows the machine as it now stands; a $32 line is known from its setting.
    QObject::connect(
        controller, &Controller::laserSwitchAnswered, laserMode,
        [laserMode, connected](bool on, bool taken) { laserMode->switchAnswered(connected.lock(), on, taken); });
    // The mill's transfers end here whether or not a window hears the controller.
    if (auto* mill = qobject_cast<DrumlinController*>(controller)) {
        QObject::connect(mill, &DrumlinController::transferFinished, this,
                         [this](TransferKind kind, bool ok) { transferEnded(kind, ok); });
    }
}

void StationDevices::transferEnded(TransferKind kind, bool ok)
{
    // No road of the station starts a flash: only an upload's page waits for its end.
    if (kind == TransferKind::Upload)
        rooms.window.updateSendFileEndInfo(ok);
}

void StationDevices::askHomeIfOpen(const DevicePtr& device)
{
    // Only a machine that is connected can be homed: a link that failed or has not opened yet is not asked. One
    // that reads its settings is asked once they say whether it homes at all.
    if (!device || device != rooms.list->current() || !device->isOpen())
        return;
    const Controller* controller = device->getController();
    if (controller && controller->machineSettingsRead().readingOnOpen)
        return;
    // A locked machine is told with its lock, which offers homing where it is on.
    if (controller && controller->getMachineState() == LaserDef::ALARM)
        return;
    if (LC_Device::machine().homing != LC_MachineSettings::Homing::Off)
        rooms.window.askHomeInTurn();
}

bool StationDevices::disconnectDevice()
{
    if (!rooms.list->isOpen())
        return true;
    return rooms.gate->passLink(*rooms.list->current(), [this](const MachinePass&) {
        closeDevice();
        rooms.window.showConnected(false);
    });
}

void StationDevices::portBroken(int error, const QString& text)
{
    // Emitted while the port is being opened too: the connect reports that failure itself.
    if (rooms.list->isOpen()) {
        closeDevice();
        rooms.window.showConnected(false);
    }
    QTimer::singleShot(0, this, [this, error, text] { rooms.window.connectionBroken(error, text); });
}
