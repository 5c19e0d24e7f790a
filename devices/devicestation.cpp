// The program's machines: device list, presets, connection, serial bytes, the job start and the settings hand-over.
#include "devicestation.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSerialPortInfo>
#include <QTimer>
#include <QTransform>
#include <cmath>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "controller.h"
#include "devicestationdrawing.h"
#include "devicestationwindow.h"
#include "gcodefilereader.h"
#include "gcodeviewparse.h"
#include "laserdevice.h"
#include "laserdevicemode.h"
#include "laserdevicesettings.h"
#include "laserdevicejson.h"
#include "lc_device.h"
#include "lc_deviceslog.h"
#include "lc_exportcontent.h"
#include "lc_filefailure.h"
#include "lc_jobplacement.h"
#include "lc_machinesettings.h"
#include "lc_veltrajob.h"
#include "lc_veltrarecording.h"
#include "machinemodalstate.h"
#include "machinerules.h"
#include "machinemodel.h"
#include "porttransfer.h"
#include "qc_exportrunner.h"
#include "rs_graphic.h"
#include "rs_matrix.h"
#include "rs_vector.h"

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

bool isCncMode(const LaserDeviceMode& mode) { return mode.name() == QLatin1String("CNC"); }

// The speed override every frame is traced at.
constexpr double kFramePercent = 100.0;

// The device's work area in mm, as the laser page shows it.
QRectF workAreaOf(const LaserDevice& device) { return QRectF(0, 0, device.getXAxisStroke(), device.getYAxisStroke()); }

// The machine's settings by number: $22 homing, $30 the S value of full power (or top spindle speed), $32 the
// laser mode.
constexpr int kHomingSetting = 22;
constexpr int kMaxSSetting = 30;
constexpr int kLaserModeSetting = 32;
// The A axis's steps per unit: only a machine with a rotary axis has it.
constexpr int kRotaryStepsSetting = 103;

// A switch setting's value: unknown when it is no number.
template <class Switch> Switch switchOf(const QString& value)
{
    bool parsed = false;
    const int number = value.toInt(&parsed);
    if (!parsed)
        return Switch::Unknown;
    return number != 0 ? Switch::On : Switch::Off;
}

// The highest S a machine's $30 lets through; 0 when it is no positive number.
int sScaleOf(const QString& value)
{
    bool parsed = false;
    const int number = qRound(value.toDouble(&parsed));
    return parsed && number > 0 ? number : 0;
}

// A program file's box and highest S, as the pages measure the programs they load; a file that cannot be read
// moves nothing.
MachineRules::Program measuredProgram(const QString& path)
{
    GCodeFileReader reader(path);
    if (!reader.open())
        return MachineRules::Program{path, std::nullopt, std::nullopt};
    QList<QString> lines;
    QString line;
    while (reader.readLine(line))
        lines.append(line);
    GCodeViewParse parse;
    parse.toObjRedux(lines, 0.0, false);
    return MachineRules::programOf(path, parse);
}

RS_Matrix machineMatrixOf(const QTransform& m) { return RS_Matrix(m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()); }

// The drawing's number of the device's job-origin anchor.
int drawingJobOrigin(const LaserDeviceSettings& settings)
{
    return settings.getAlignV() * 3 + settings.getAlignH() + 1;
}
} // namespace

DeviceStation::DeviceStation(DeviceStationWindow& window, DeviceStationDrawing& drawing, ControllerHost* host,
                             QSerialPort& port)
    : window(window), drawing(drawing), host(host), port(port)
{}

DeviceStation::~DeviceStation() = default;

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

// --- Settings hand-over ---

void DeviceStation::putMode(LC_Device::Settings& settings, const LaserDevice& device, const LaserDeviceMode& mode)
{
    // The machine's S scale, once the user took it, holds for every mode: it is one firmware setting.
    settings.powerValueMax =
        MachineRules::acceptedScale(device.getDeviceSettings().sScaleOf(mode), settings.machineSScale);
    settings.enableZAxis = mode.enableZ();
    settings.startGCode = mode.startGCode().toUtf8().toStdString();
    settings.endGCode = mode.endGCode().toUtf8().toStdString();
    settings.enableFinish = mode.enableUserFinish();
    settings.finishPosition = RS_Vector(mode.userFinishPosition().first, mode.userFinishPosition().second, 0.0);
    settings.enablePWM = mode.enablePWM();
    settings.enableMachineCoordinates = MachineModel::of(device).isMill;
    settings.motionLimits = device.getMotionLimits();
}

void DeviceStation::putRotary(LC_Device::Settings& settings, const LaserDevice& device)
{
    const LaserDeviceSettings own = device.getDeviceSettings();
    settings.mirrorRotaryOutput = own.getMirrorRotaryOutput();
    settings.rotaryAxis = own.getRotaryAxis();
    settings.rotaryDiameter = own.getRotaryDiameter();
    settings.rotaryIsChuck = own.getRotaryIsChuck();
    settings.rotaryMode = own.getRotaryMode();
    settings.rotaryObjDiameter = own.getRotaryObjDiameter();
    settings.rotarySteps = own.getRotarySteps();
}

void DeviceStation::putJobDevice(LC_Device::Settings& settings, const LaserDevice& device)
{
    const QString name = device.getDisplayName().isEmpty() ? device.getDeviceType() : device.getDisplayName();
    settings.deviceName = name.toUtf8().toStdString();
    settings.veltraJobs = device.getControlType() == LaserDef::VELTRA;
}

void DeviceStation::handOverSettings(const LaserDevice& device, const LaserDeviceMode* mode, bool withDevice)
{
    LC_Device::Settings settings = LC_Device::snapshot();
    if (mode)
        putMode(settings, device, *mode);
    if (withDevice) {
        putRotary(settings, device);
        putJobDevice(settings, device);
    }
    LC_Device::restore(settings, {});
    window.updateMachineSettingsInfo();
    if (!mode)
        return;
    // The origins and the process go through the drawing's tools, so that the canvas's origin mark follows.
    if (window.isLaserMode()) {
        const LaserDeviceSettings own = device.getDeviceSettings();
        drawing.setProcessType(RS2::ProcessLaser);
        drawing.setCutOrigin(own.getCutOrigin());
        drawing.setJobOrigin(drawingJobOrigin(own));
    } else {
        drawing.setProcessType(RS2::ProcessCNC);
        drawing.setCutOrigin(RS2::CutOriginUser);
        drawing.setJobOrigin(RS2::JobOriginCenter);
    }
}

void DeviceStation::placeWorkOnStock()
{
    stockPageMatrix = QTransform();
    handOverPageMatrix();
}

void DeviceStation::handOverPageMatrix()
{
    LC_MachineSettings machine = LC_Device::machine();
    machine.layPage(
        machineMatrixOf(window.isLaserMode() ? devicePageMatrix : stockPageMatrix.value_or(devicePageMatrix)),
        RS_Vector(devicePageSize.width(), devicePageSize.height()));
    LC_Device::setMachine(machine, {});
}

// --- Device list ---

bool DeviceStation::isDeviceOpen() const { return currentDevice && currentDevice->isOpen(); }

QList<DeviceStation::DevicePtr> DeviceStation::getPresetDeviceList()
{
    if (presetList.isEmpty()) {
        for (const MachineModel* model : MachineModel::presetModels())
            presetList.append(model->makePresetDevice());
    }
    return presetList;
}

void DeviceStation::addDeviceFromPresetList(int index)
{
    const QList<DevicePtr> presets = getPresetDeviceList();
    if (index < 0 || index >= presets.size())
        return;
    // A copy with its own identifier: two entries made from one preset are two machines.
    deviceList.append(presets.at(index)->clone());
}

void DeviceStation::addDeviceToDeviceList(const QString& controlType, const QString& deviceType,
                                          const QString& displayName, double width, double height,
                                          LaserDef::LaserOrigin origin)
{
    DevicePtr device = std::make_shared<LaserDevice>();
    stationDescribeDevice(*device, controlType, deviceType, displayName, width, height, origin);
    deviceList.append(device);
}

void DeviceStation::modifyDeviceFromDeviceList(int index, const QString& controlType, const QString& deviceType,
                                               const QString& displayName, double width, double height,
                                               LaserDef::LaserOrigin origin)
{
    if (index < 0 || index >= deviceList.size())
        return;
    stationDescribeDevice(*deviceList.at(index), controlType, deviceType, displayName, width, height, origin);
}

void DeviceStation::removeDeviceFromDeviceList(int index)
{
    if (index < 0 || index >= deviceList.size())
        return;
    if (deviceList.at(index) == currentDevice && !currentDevice->isOpen())
        currentDevice.reset();
    deviceList.removeAt(index);
}

void DeviceStation::appendDeviceToDeviceList(const DevicePtr& device)
{
    if (device)
        deviceList.append(device);
}

void DeviceStation::modifyDeviceCutOrigin(int index, int cutOrigin)
{
    if (index < 0 || index >= deviceList.size())
        return;
    LaserDeviceSettings settings = deviceList.at(index)->getDeviceSettings();
    settings.setCutOrigin(static_cast<LaserDef::CutOrigin>(cutOrigin));
    deviceList.at(index)->setDeviceSettings(settings);
    // Through the drawing's tool, so that the canvas's origin mark follows.
    drawing.setCutOrigin(cutOrigin);
}

void DeviceStation::modifyDeviceJobOrigin(int index, int alignH, int alignV)
{
    if (index < 0 || index >= deviceList.size())
        return;
    LaserDeviceSettings settings = deviceList.at(index)->getDeviceSettings();
    settings.setAlignH(alignH);
    settings.setAlignV(alignV);
    deviceList.at(index)->setDeviceSettings(settings);
    drawing.setJobOrigin(drawingJobOrigin(settings));
}

void DeviceStation::forgetLaserModeAnswers(int index)
{
    if (index < 0 || index >= deviceList.size())
        return;
    LaserDeviceSettings settings = deviceList.at(index)->getDeviceSettings();
    settings.forgetLaserModeAnswers();
    deviceList.at(index)->setDeviceSettings(settings);
}

void DeviceStation::layOut(LaserDevice& device, int modeIndex, bool zoom)
{
    window.setLaserPageRect(workAreaOf(device));
    devicePageMatrix = MachineModel::of(device).pageMatrix(device);
    devicePageSize = workAreaOf(device).size();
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
    window.setCurrentModeIndex(modeIndex);
    window.showDeviceModes(settings);
    if (mode) {
        if (isCncMode(*mode))
            window.setLaserPageRect(QRectF(0, 0, 0, 0));
        window.setDeviceSwitchLaser(!isCncMode(*mode));
    }
    // Only now that the mode has chosen the laser or the CNC record: the record the previous device left active
    // would place this device's jobs by another origin.
    handOverPageMatrix();
    window.applyActivePageRecord(zoom);
    handOverSettings(device, mode);
    // Another device laid out is another machine: its laser mode is not known.
    showLaserMode();
    if (currentDevice.get() == &device)
        meetLaserModeInTurn(currentDevice);
}

void DeviceStation::selectDeviceFromDeviceList(int index)
{
    if (index < 0 || index >= deviceList.size())
        return;
    DevicePtr device = deviceList.takeAt(index);
    deviceList.prepend(device);
    // The canvas shows the machine jobs go to: another one chosen while one is connected is laid out on connecting.
    if (isDeviceOpen() && currentDevice != device)
        return;
    window.setModeSelectorVisible(MachineModel::of(*device).showsModeSelector);
    layOut(*device, 0, true);
}

void DeviceStation::layOutStartDevice()
{
    if (deviceList.isEmpty())
        return;
    const DevicePtr& device = deviceList.first();
    window.setModeSelectorVisible(MachineModel::of(*device).showsModeSelector);
    layOut(*device, device->getDeviceSettings().getCurrentMode(), false);
}

DeviceStation::DevicePtr DeviceStation::laidOutDevice() const
{
    // A device chosen while another is connected is laid out only once it is connected itself.
    if (isDeviceOpen())
        return currentDevice;
    return deviceList.isEmpty() ? nullptr : deviceList.first();
}

void DeviceStation::onDeviceModeIndexChanged(int index)
{
    // The selector lists the modes of the device the pages are laid out for: a pick is one of its modes.
    const DevicePtr device = laidOutDevice();
    if (!device)
        return;
    LaserDeviceSettings settings = device->getDeviceSettings();
    settings.setCurrentMode(index);
    device->setDeviceSettings(settings);
    const QList<LaserDeviceMode> modes = settings.getDeviceModes();
    if (index < 0 || index >= modes.size())
        return;
    window.setCurrentModeIndex(index);
    const LaserDeviceMode& mode = modes.at(index);
    if (!isCncMode(mode)) {
        window.setDeviceSwitchLaser(true);
        window.setLaserPageRect(workAreaOf(*device));
    } else {
        window.setDeviceSwitchLaser(false);
    }
    handOverPageMatrix();
    window.applyActivePageRecord(false);
    handOverSettings(*device, &mode);
    // A start waiting for the laser mode was a job of the mode before.
    dropStartAfterLaserMode(tr("The mode was changed: the job was not started."));
    meetLaserModeInTurn(device);
}

void DeviceStation::closeDevice()
{
    dropStartAfterLaserMode(tr("The machine was disconnected: the job was not started."));
    if (currentDevice)
        currentDevice->onCmdCloseClicked();
    if (port.isOpen())
        port.close();
}

void DeviceStation::releaseAll()
{
    // A device someone else still holds keeps its controller, which must not report to this window once it is gone.
    for (const DevicePtr& device : deviceList) {
        if (Controller* controller = device->getController())
            controller->setHost(nullptr);
    }
    deviceList.clear();
    presetList.clear();
    currentDevice.reset();
}

// --- Connection ---

void DeviceStation::connectDevicePort(int deviceIndex, const QSerialPortInfo& info, const QString& portPath)
{
    if (deviceIndex < 0 || deviceIndex >= deviceList.size())
        return;
    rememberedPortName = info.isNull() ? QFileInfo(portPath).fileName() : info.portName();
    DevicePtr device = deviceList.at(deviceIndex);
    const LaserDef::ControlType type = device->getControlType();
    if (currentDevice && currentDevice != device && currentDevice->isOpen())
        closeDevice();
    currentDevice = device;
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
    dropStartAfterLaserMode(QString());
    device->initController(type, info, host);
    // Nothing is known of this machine's settings until it reports them.
    LC_MachineSettings machine = LC_Device::machine();
    machine.laserMode = LC_MachineSettings::LaserMode::Unknown;
    machine.homing = LC_MachineSettings::Homing::Unknown;
    machine.machineSScale = 0;
    machine.reportsRotaryAxis = false;
    LC_Device::setMachine(machine, {});
    laserSwitchTaken = false;
    showLaserMode();
    // The machine's settings come back to the station, from the controller of this connection only.
    if (Controller* controller = device->getController()) {
        std::weak_ptr<LaserDevice> connected = device;
        connect(controller, &Controller::settingsRead, this, [this, connected](const QMap<int, QString>& settings) {
            takeMachineSettings(connected.lock(), settings);
        });
        connect(controller, &Controller::settingsAccepted, this, [this, connected](const QMap<int, QString>& settings) {
            takeAcceptedSettings(connected.lock(), settings);
        });
        // A link that opens later asks then; one that never opens asks nothing.
        connect(controller, &Controller::linkOpened, this, [this, connected] { askHomeIfOpen(connected.lock()); });
        connect(controller, &Controller::settingsRefused, this, [this, connected](const QMap<int, QString>& settings) {
            takeRefusedSettings(connected.lock(), settings);
        });
        // Taken or refused, the switch shows the machine as it now stands; a $32 line is known from its setting.
        connect(controller, &Controller::laserSwitchAnswered, this, [this, connected](bool on, bool taken) {
            if (connected.lock() != currentDevice)
                return;
            if (taken)
                laserSwitchTaken = on;
            showLaserMode();
        });
    }
    window.setModeSelectorVisible(selectorShown);

    if (type == LaserDef::VELTRA) {
        device->setLinkAddress(portPath);
        device->onCmdOpenClicked(!deviceFlash);
    } else if (openPort) {
        if (port.isOpen())
            port.close();
        port.setPortName(portPath);
        port.setBaudRate(kSerialBaudRate, QSerialPort::AllDirections);
        if (!port.open(QIODevice::ReadWrite)) {
            device->setSerialPortOpen(false);
            qCWarning(lcDevices) << "cannot open" << info.portName() << port.errorString();
            window.showConnectToast(false, tr("Connection failed"));
            return;
        }
        // A port opened anew reads on its own, whatever was lent before.
        serialPortLent = false;
        device->setSerialPortOpen(true);
        device->onCmdOpenClicked(!deviceFlash);
        window.showConnected(true);
        window.showConnectToast(true, tr("Connection successful"));
        // The flash road has found its machine again: later port errors are errors again.
        deviceReconnect = false;
    }

    deviceList.removeAt(deviceIndex);
    deviceList.prepend(device);
    // The mode the user left the device in, which the settings file keeps across a restart.
    layOut(*device, device->getDeviceSettings().getCurrentMode(), true);
    if (deviceFlash)
        device->onCmdFlashClicked(firmwarePath);
    else
        askHomeIfOpen(device);
}

void DeviceStation::askHomeIfOpen(const DevicePtr& device)
{
    // Only a machine that is connected can be homed: a link that failed or has not opened yet is not asked. One
    // that reads its settings is asked once they say whether it homes at all.
    if (!device || device != currentDevice || !device->isOpen() || deviceFlash)
        return;
    const Controller* controller = device->getController();
    if (controller && controller->readsSettingsOnOpen())
        return;
    if (LC_Device::machine().homing != LC_MachineSettings::Homing::Off)
        window.askHomeInTurn();
}

void DeviceStation::reconnectUSBDevice()
{
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        if (info.portName() == rememberedPortName) {
            connectDevicePort(0, info, info.systemLocation());
            return;
        }
    }
    if (deviceReconnect)
        QTimer::singleShot(kReconnectIntervalMs, this, [this] { reconnectUSBDevice(); });
}

void DeviceStation::disconnectUSBDevice()
{
    if (!isDeviceOpen())
        return;
    closeDevice();
    window.showConnected(false);
}

void DeviceStation::serialPortWrite(const QByteArray& bytes)
{
    if (port.isOpen() && !serialPortLent) {
        port.write(bytes);
        // Out now, not on the next turn of the event loop: a packet answered at once would otherwise wait a turn.
        port.flush();
    }
}

int DeviceStation::lendSerialPort()
{
    if (serialPortLent)
        return -1;
    const int descriptor = PortTransfer::lendPort(port);
    serialPortLent = descriptor >= 0;
    return descriptor;
}

void DeviceStation::returnSerialPort()
{
    if (!serialPortLent)
        return;
    serialPortLent = false;
    PortTransfer::returnPort(port);
}

void DeviceStation::onSerialPortReadyRead()
{
    if (deviceSendFile || deviceFlash) {
        const QByteArray bytes = port.readAll();
        if (currentDevice)
            currentDevice->handleByteArray(bytes);
        return;
    }
    while (port.canReadLine()) {
        const QString line = QString::fromUtf8(port.readLine().trimmed());
        if (currentDevice)
            currentDevice->handleMessage(line);
    }
}

void DeviceStation::onSerialPortError(QSerialPort::SerialPortError error)
{
    if (error == QSerialPort::NoError)
        return;
    // Emitted while the port is being opened too: the connect reports that failure itself.
    if (isDeviceOpen()) {
        closeDevice();
        window.showConnected(false);
    }
    if (deviceReconnect) {
        QTimer::singleShot(kReconnectIntervalMs, this, [this] { reconnectUSBDevice(); });
        return;
    }
    const QString text = port.errorString();
    QTimer::singleShot(0, this, [this, error, text] { window.connectionBroken(error, text); });
}

void DeviceStation::sendFile(const QString& filename, const QString& target)
{
    if (!currentDevice)
        return;
    // What the mill said before the first block cannot acknowledge it.
    if (port.isOpen())
        port.clear(QSerialPort::Input);
    deviceSendFile = true;
    currentDevice->onCmdSendFileClicked(filename, target);
}

void DeviceStation::flashFirmware(const QString& filename)
{
    if (!currentDevice)
        return;
    deviceFlash = true;
    firmwarePath = filename;
    currentDevice->onCmdBootClicked();
}

// --- Commands that move the machine or turn on its power ---

bool DeviceStation::pass(const MachineRules::Command& command, const Send& send)
{
    return pass(
        command.path, [command] { return command; }, send);
}

bool DeviceStation::pass(MachineRules::Path path, const Measure& measure, const Send& send)
{
    if (!isDeviceOpen())
        return false;
    // The machine still answers a laser-mode line sent for earlier work: this command waits its turn behind it.
    if (!afterLaserMode.empty()) {
        afterLaserMode.push_back(AfterLaserMode{path, measure, send});
        return true;
    }
    return decide(path, measure, send);
}

bool DeviceStation::decide(MachineRules::Path path, const Measure& measure, const Send& send)
{
    if (!isDeviceOpen())
        return false;
    MachineRules::Verdict verdict = MachineRules::check(measure(), machineNow());
    switch (verdict.kind) {
    case MachineRules::Verdict::Kind::Go:
        send(*currentDevice, *verdict.pass);
        return true;
    case MachineRules::Verdict::Kind::Refuse:
        refuse(path, verdict.reason);
        return false;
    case MachineRules::Verdict::Kind::LaserMode:
        break;
    }
    const DevicePtr device = currentDevice;
    switch (meetLaserMode(device)) {
    case LaserModeGate::Go:
        // Answered so that the work goes as the machine stands: asked again, it passes.
        verdict = MachineRules::check(measure(), machineNow());
        if (verdict.kind == MachineRules::Verdict::Kind::Go && device == currentDevice) {
            send(*device, *verdict.pass);
            return true;
        }
        if (verdict.kind == MachineRules::Verdict::Kind::Refuse) {
            refuse(path, verdict.reason);
            return false;
        }
        break;
    case LaserModeGate::Wait:
        afterLaserMode.push_back(AfterLaserMode{path, measure, send});
        return true;
    case LaserModeGate::Refused:
        break;
    }
    refuse(path, laserModeRefusal(path));
    return false;
}

void DeviceStation::releaseAfterLaserMode()
{
    std::deque<AfterLaserMode> waiting;
    waiting.swap(afterLaserMode);
    while (!waiting.empty()) {
        AfterLaserMode next = std::move(waiting.front());
        waiting.pop_front();
        // One went back to waiting for the laser mode: the rest keep their turn behind it.
        if (!afterLaserMode.empty()) {
            afterLaserMode.push_back(std::move(next));
            continue;
        }
        decide(next.path, next.measure, next.send);
    }
}

QString DeviceStation::laserModeRefusal(MachineRules::Path path) const
{
    const bool laserWork = machineNow().laserWork;
    QString what;
    if (MachineRules::isJob(path))
        what = laserWork ? tr("the laser job was not started.") : tr("the CNC job was not started.");
    else if (path == MachineRules::Path::Spindle)
        what = tr("the spindle was not started.");
    else
        what = tr("the line was not sent.");
    return laserWork ? tr("The machine's laser mode is off ($32=0) and was not turned on: %1").arg(what)
                     : tr("The machine's laser mode is on ($32=1) and was not turned off: %1").arg(what);
}

void DeviceStation::refuse(MachineRules::Path path, const QString& reason)
{
    undo(path);
    tellProblem(reason);
}

void DeviceStation::undo(MachineRules::Path path)
{
    // A job that never reaches the machine has ended before it started: the pages leave their running look and
    // say so.
    if (MachineRules::isJob(path)) {
        if (currentDevice)
            currentDevice->noteJobNotStarted();
        window.updateProduceStateInfo();
        return;
    }
    // A refused frame must not leave the low beam armed for the next move.
    if ((path == MachineRules::Path::Frame || path == MachineRules::Path::WorkBoxFrame) && currentDevice)
        currentDevice->onCmdAxisMoveLaserOnClicked(false);
    // A switch that was clicked on must not show a spindle turning that never started.
    if (path == MachineRules::Path::Spindle) {
        const Controller* controller = currentDevice ? currentDevice->getController() : nullptr;
        window.updateSpindleStateInfo(controller && controller->getSpindleOn());
    }
    // Nor a laser switch a laser mode the machine was never told.
    if (path == MachineRules::Path::LaserToggle)
        showLaserMode();
}

void DeviceStation::tellProblem(const QString& reason)
{
    // After the reply or click being handled: a modal alert inside it would read the next replies into it.
    QPointer<DeviceStation> station(this);
    window.askInTurn([station, reason] {
        if (station)
            station->window.dialogDeviceProblem(reason);
    });
}

bool DeviceStation::home()
{
    return pass({MachineRules::Path::Home}, [](LaserDevice& d, const MachinePass& p) { d.onCmdHomeClicked(p); });
}

bool DeviceStation::frame(const LC_JobPlacement& placement, QPointF low, QPointF high)
{
    if (!isDeviceOpen())
        return false;
    // Traced where the job runs, and checked there.
    const LC_JobPlacement traced = placement.framed();
    const RS_Vector start = traced.zero();
    MachineRules::Command command{MachineRules::Path::Frame, MachineRules::frameBox(traced, low, high)};
    const Controller* controller = currentDevice->getController();
    if (controller && controller->getLaserOnDuringMove())
        command.highestS = MachineRules::frameBeamS(LC_Device::machine().powerValueMax);
    return pass(command, [=](LaserDevice& d, const MachinePass& p) {
        framedDevice = currentDevice;
        d.onCmdModifySpeed(kFramePercent);
        d.onCmdFrameClicked(traced.from(), start.x, start.y, low.x(), low.y(), high.x(), high.y(), p);
    });
}

bool DeviceStation::frameWorkBox(QPointF low, QPointF high)
{
    const MachineRules::Command command{MachineRules::Path::WorkBoxFrame,
                                        MachineRules::Box{LaserDevice::Placement::FromWorkZero, low, high}};
    return pass(command, [=](LaserDevice& d, const MachinePass& p) {
        d.onCmdModifySpeed(kFramePercent);
        d.onCmdFrameWorkBoxClicked(low.x(), low.y(), high.x(), high.y(), p);
    });
}

bool DeviceStation::goTo(QPointF point)
{
    if (!isDeviceOpen())
        return false;
    return pass(MachineRules::goToCommand(point),
                [point](LaserDevice& d, const MachinePass& p) { d.onCmdMovePositionClicked(point.x(), point.y(), p); });
}

bool DeviceStation::moveOrigin(char axis)
{
    if (!isDeviceOpen())
        return false;
    return pass(MachineRules::originCommand(*currentDevice, axis), [axis](LaserDevice& d, const MachinePass& p) {
        switch (axis) {
        case 'X':
            d.onCmdMoveOriginXClicked(p);
            break;
        case 'Y':
            d.onCmdMoveOriginYClicked(p);
            break;
        case 'Z':
            d.onCmdMoveOriginZClicked(p);
            break;
        default:
            d.onCmdMoveOriginClicked(p);
            break;
        }
    });
}

bool DeviceStation::jog(char axis, bool plus, bool released)
{
    if (!isDeviceOpen())
        return false;
    const Controller* controller = currentDevice->getController();
    // The event that stops a held key is never held back.
    if (!controller || controller->jogsOnRelease() != released) {
        currentDevice->onCmdJogStop(axis, plus);
        return true;
    }
    return pass(MachineRules::jogCommand(*currentDevice, axis, plus),
                [axis, plus](LaserDevice& d, const MachinePass& p) { d.onCmdJogMove(axis, plus, p); });
}

bool DeviceStation::spindle(bool on)
{
    if (!isDeviceOpen())
        return false;
    if (!on) {
        // Switching power off is never refused nor kept waiting; a switch-on still waiting its turn is followed by
        // this switch-off in its turn.
        currentDevice->onCmdSpindleOff();
        if (!afterLaserMode.empty())
            pass({MachineRules::Path::Spindle}, [](LaserDevice& d, const MachinePass&) { d.onCmdSpindleOff(); });
        return true;
    }
    MachineRules::Command command{MachineRules::Path::Spindle};
    command.powers = true;
    if (const Controller* controller = currentDevice->getController())
        command.highestS = controller->getSpindleSpeed();
    return pass(command, [](LaserDevice& d, const MachinePass& p) { d.onCmdSpindleOn(p); });
}

bool DeviceStation::spindleSpeed(int speed)
{
    if (!isDeviceOpen())
        return false;
    // Only a spindle turning is sent the speed; one that is off keeps it for when it is switched on.
    MachineRules::Command command{MachineRules::Path::Spindle};
    const Controller* controller = currentDevice->getController();
    if (controller && controller->getSpindleOn())
        command.highestS = speed;
    return pass(command, [speed](LaserDevice& d, const MachinePass& p) { d.onCmdSpindleSpeedChanged(speed, p); });
}

void DeviceStation::frameDone()
{
    // Switching power off is never refused; a frame cut short by a change of machine leaves the next one alone.
    const bool framedHere = !framedDevice.expired() && framedDevice.lock() == currentDevice;
    framedDevice.reset();
    if (framedHere && isDeviceOpen()) {
        currentDevice->onOwn(tr("switching the beam off after the frame"), [](LaserDevice& d) {
            d.onCmdSpindleOff();
            d.onCmdAxisMoveLaserOnClicked(false);
        });
    }
}

bool DeviceStation::consoleLine(const QString& line)
{
    if (!isDeviceOpen())
        return false;
    // Measured once the lines before it are given: a G91 typed before it counts.
    return pass(
        MachineRules::Path::ConsoleLine,
        [this, line] {
            return currentDevice ? MachineRules::consoleCommand(*currentDevice, line)
                                 : MachineRules::Command{MachineRules::Path::ConsoleLine};
        },
        [line](LaserDevice& d, const MachinePass& p) { d.onCmdSendMessageClicked(line, p); });
}

bool DeviceStation::focus()
{
    const MachineRules::Command command{MachineRules::Path::Focus, MachineRules::headBox()};
    return pass(command, [](LaserDevice& d, const MachinePass& p) { d.onCmdTouchClicked(p); });
}

bool DeviceStation::probe(char axis, bool plus)
{
    if (!isDeviceOpen())
        return false;
    const MachineRules::Command command{MachineRules::Path::Probe, MachineRules::probeBox(*currentDevice, axis, plus)};
    return pass(command, [axis, plus](LaserDevice& d, const MachinePass& p) {
        switch (axis) {
        case 'X':
            plus ? d.onCmdProbeXPlusClicked(p) : d.onCmdProbeXMinusClicked(p);
            break;
        case 'Y':
            plus ? d.onCmdProbeYPlusClicked(p) : d.onCmdProbeYMinusClicked(p);
            break;
        case 'Z':
            plus ? d.onCmdProbeZPlusClicked(p) : d.onCmdProbeZMinusClicked(p);
            break;
        default:
            break;
        }
    });
}

bool DeviceStation::changeTool(int tool)
{
    return pass({MachineRules::Path::ToolChange},
                [tool](LaserDevice& d, const MachinePass& p) { d.onCmdChangeToolClicked(tool, p); });
}

bool DeviceStation::activeLaser(bool on)
{
    if (!isDeviceOpen()) {
        showLaserMode();
        return false;
    }
    MachineRules::Command command{MachineRules::Path::LaserToggle};
    command.laserModeOn = on;
    return pass(command, [on](LaserDevice& d, const MachinePass& p) { d.onCmdActiveLaserClicked(on, p); });
}

bool DeviceStation::machineLaserModeOn() const
{
    if (!currentDevice || laidOutDevice() != currentDevice)
        return false;
    switch (LC_Device::machine().laserMode) {
    case LC_MachineSettings::LaserMode::On:
        return true;
    case LC_MachineSettings::LaserMode::Off:
        return false;
    case LC_MachineSettings::LaserMode::Unknown:
        break;
    }
    return laserSwitchTaken;
}

void DeviceStation::showLaserMode() { window.updateLaserModeInfo(machineLaserModeOn()); }

// --- The job ---

void DeviceStation::produceStart(const QString& filename)
{
    if (filename.isEmpty())
        startDesignJob();
    else
        startProgram(MachineRules::Path::ProgramFile, measuredProgram(filename));
}

void DeviceStation::startProgram(MachineRules::Path from, const MachineRules::Program& program)
{
    if (!isDeviceOpen())
        return;
    MachineRules::Command command{from};
    if (program.box) {
        command.box =
            MachineRules::Box{LaserDevice::Placement::FromWorkZero, program.box->topLeft(), program.box->bottomRight()};
    }
    command.highestS = program.highestS;
    // The controller streams the mode's lines around a program that holds none of them.
    if (const Controller* controller = currentDevice->getController())
        command =
            MachineRules::withScripts(command, *currentDevice, controller->getStartGCode(), controller->getEndGCode());
    const QString path = program.path;
    pass(command, [path](LaserDevice& d, const MachinePass& p) { d.onCmdProduceStartClicked(path, p); });
}

void DeviceStation::startAlignment(const QString& path, const std::shared_ptr<const LC_VeltraRecording>& vendorJob,
                                   const LC_JobPlacement& placement, QPointF low, QPointF high)
{
    if (!isDeviceOpen())
        return;
    const MachineRules::Command command{MachineRules::Path::AlignmentJob, MachineRules::frameBox(placement, low, high)};
    if (currentDevice->getControlType() != LaserDef::VELTRA) {
        pass(command, [path](LaserDevice& d, const MachinePass& p) { d.onCmdProduceStartClicked(path, p); });
        return;
    }
    if (!vendorJob) {
        refuse(MachineRules::Path::AlignmentJob, tr("The camera alignment job was not written: it was not started."));
        return;
    }
    // The vendor controller takes the job's calls where its link calls run, as the drawing's job: only with the pass.
    pass(command, [vendorJob](LaserDevice& d, const MachinePass& p) {
        d.onCmdWriteJob(
            [vendorJob](QString& error) {
                std::string why;
                const bool streamed = vendorJob->stream(why);
                error = QString::fromStdString(why);
                return streamed;
            },
            p);
        d.onCmdProduceStartClicked(QString(), p);
    });
}

void DeviceStation::startDesignJob()
{
    if (!isDeviceOpen())
        return;
    const LaserDef::ControlType type = currentDevice->getControlType();
    if (type == LaserDef::VELTRA) {
        startVeltraJob();
        return;
    }
    // The rules that hold before the job is written; its box is asked about once it is.
    pass({MachineRules::Path::DesignJob}, [this, type](LaserDevice& d, const MachinePass& p) {
        const bool exportsGCode =
            type == LaserDef::GRBL || type == LaserDef::ORREL || type == LaserDef::LASER || type == LaserDef::DRUMLIN;
        if (!exportsGCode) {
            d.onCmdProduceStartClicked(QString(), p);
            return;
        }
        // Only the GUI thread starts writes, so a free worker stays free until the start below.
        if (drawing.isWriting()) {
            refuseJob(tr("Another file is still being written. Please try again when it is done."));
            return;
        }
        const QString path = window.getCacheDir() + QStringLiteral("/temp.nc");
        // Whatever an earlier job left there must never be streamed in place of this drawing.
        QFile::remove(path);
        RS_Graphic* current = drawing.currentDrawing();
        if (!current) {
            refuseJob(tr("There is no drawing to send: the job was not started."));
            return;
        }
        writeJobThenStart(*current, path);
    });
}

void DeviceStation::startVeltraJob()
{
    RS_Graphic* current = drawing.currentDrawing();
    if (!current) {
        refuseJob(tr("There is no drawing to send: the job was not started."));
        return;
    }
    // Copied here, written by the controller where its link calls run; its box is known before any record goes.
    auto job = std::make_shared<LC_VeltraJob>(*current);
    // By the rule a G-code job file keeps: a drawing that cuts nothing hands the controller nothing.
    if (job->content().holdsNothing()) {
        refuseJob(nothingToCutReason());
        return;
    }
    MachineRules::Command command{MachineRules::Path::VendorJob};
    RS_Vector low;
    RS_Vector high;
    LC_JobPlacement placement;
    if (job->processBox(low, high, placement))
        command.box = MachineRules::Box{placement.from(), QPointF(low.x, low.y), QPointF(high.x, high.y)};
    QPointer<DeviceStation> station(this);
    pass(command, [job, station](LaserDevice& d, const MachinePass& p) {
        d.onCmdWriteJob(
            [job, station](QString& error) {
                const LC_VeltraJob::Result result = job->stream();
                error = QString::fromStdString(result.error);
                const long estimatedMs = static_cast<long>(result.estimatedTime * 1000.0);
                if (result.written && station) {
                    QMetaObject::invokeMethod(
                        station,
                        [station, estimatedMs] {
                            if (station)
                                station->window.updateProduceEstimatedInfo(estimatedMs);
                        },
                        Qt::QueuedConnection);
                }
                return result.written;
            },
            p);
        d.onCmdProduceStartClicked(QString(), p);
    });
}

void DeviceStation::refuseJob(const QString& reason) { refuse(MachineRules::Path::DesignJob, reason); }

QString DeviceStation::nothingToCutReason() { return tr("The job has no moves: there is nothing to cut."); }

void DeviceStation::writeJobThenStart(RS_Graphic& graphic, const QString& path)
{
    // A large raster takes seconds to write: the drawing is copied here and written on the export worker, so
    // the window goes on answering; the machine gets the job once the file is whole.
    const quint64 ticket = jobWriteTicket + 1;
    const std::string target = path.toLocal8Bit().toStdString();
    // The mode's start and end lines the job is written with, measured with it once it is whole.
    const LC_Device::Settings written = LC_Device::snapshot();
    const QString startLines = QString::fromStdString(written.startGCode);
    const QString endLines = QString::fromStdString(written.endGCode);
    const bool started = drawing.startWriting([&] {
        auto job = std::make_shared<LC_GCodeJob>(graphic);
        return QC_ExportRunner::Writer([this, job, target, path, ticket, startLines, endLines] {
            QElapsedTimer sinceLastPost;
            sinceLastPost.start();
            const LC_GCodeJob::Result result = job->save(target, [this, ticket, &sinceLastPost](double share) {
                if (sinceLastPost.elapsed() < kJobWritePostIntervalMs)
                    return;
                sinceLastPost.start();
                QMetaObject::invokeMethod(
                    this, [this, ticket, share] { onJobWriteProgress(ticket, share); }, Qt::QueuedConnection);
            });
            QMetaObject::invokeMethod(
                this,
                [this, ticket, result, path, startLines, endLines] {
                    onJobWritten(ticket, result, path, startLines, endLines);
                },
                Qt::QueuedConnection);
        });
    });
    if (!started) {
        refuseJob(tr("Another file is still being written. Please try again when it is done."));
        return;
    }
    jobWriteTicket = ticket;
    jobWriting = true;
    jobPausedWhileWriting = false;
    window.updateJobWriteInfo(0.0);
}

void DeviceStation::onJobWriteProgress(quint64 ticket, double share)
{
    if (jobWriting && ticket == jobWriteTicket)
        window.updateJobWriteInfo(share);
}

void DeviceStation::onJobWritten(quint64 ticket, const LC_GCodeJob::Result& result, const QString& path,
                                 const QString& startLines, const QString& endLines)
{
    // A job stopped while it was written is dropped (its file may already be the next job's: left alone).
    if (!jobWriting || ticket != jobWriteTicket)
        return;
    jobWriting = false;
    window.updateJobWriteInfo(-1.0);
    if (!result.saved) {
        // A drawing that cuts nothing makes no job file: nothing failed, there is just no job.
        refuseJob(
            result.failure == LC_FileFailure::NothingToWrite
                ? nothingToCutReason()
                : tr("The job could not be written: %1").arg(window.fileFailureText(result.failure, result.error)));
        return;
    }
    // The machine may have gone while the job was written.
    if (!isDeviceOpen()) {
        QFile::remove(path);
        refuseJob(tr("The machine was disconnected while the job was written: the job was not started."));
        return;
    }
    // The written job's box, and the machine as it stands now (its laser mode may have been changed in the console
    // while the job was written): no question is asked of a job already written.
    MachineRules::Command command{MachineRules::Path::DesignJob};
    if (result.movesKnown) {
        command.box = MachineRules::Box{result.placement.from(), QPointF(result.movesMin.x, result.movesMin.y),
                                        QPointF(result.movesMax.x, result.movesMax.y)};
    }
    command = MachineRules::withScripts(command, *currentDevice, startLines, endLines);
    const MachineRules::Verdict verdict = MachineRules::check(command, machineNow());
    if (verdict.kind != MachineRules::Verdict::Kind::Go) {
        refuseJob(verdict.kind == MachineRules::Verdict::Kind::Refuse ? verdict.reason
                                                                      : laserModeRefusal(command.path));
        return;
    }
    window.updateProduceEstimatedInfo(static_cast<long>(result.estimatedTime * 1000.0));
    currentDevice->onCmdProduceStartClicked(path, *verdict.pass);
    if (jobPausedWhileWriting) {
        jobPausedWhileWriting = false;
        currentDevice->onCmdProducePauseClicked();
    }
}

void DeviceStation::producePause()
{
    if (!isDeviceOpen())
        return;
    // Nothing of the job has reached the machine yet: it is paused once it does.
    if (jobWriting) {
        jobPausedWhileWriting = true;
        return;
    }
    currentDevice->onCmdProducePauseClicked();
}

void DeviceStation::produceResume()
{
    if (!isDeviceOpen())
        return;
    if (jobWriting) {
        jobPausedWhileWriting = false;
        return;
    }
    currentDevice->onCmdProduceResumeClicked();
}

void DeviceStation::reset()
{
    if (!isDeviceOpen())
        return;
    // Its answer will never come: what waited for it would hold every later command back.
    dropStartAfterLaserMode(QString());
    currentDevice->onCmdResetClicked();
    // A switch line the reset dropped is never answered.
    showLaserMode();
}

void DeviceStation::cancelJobWrite()
{
    // Stopped by the user, who needs no reason.
    dropStartAfterLaserMode(QString());
    if (!jobWriting)
        return;
    // The job being written never reaches the machine.
    jobWriting = false;
    window.updateJobWriteInfo(-1.0);
}

// --- The machine's own settings ---

void DeviceStation::knowMachine(const LaserDevice& device, const QMap<int, QString>& settings)
{
    LC_MachineSettings machine = LC_Device::machine();
    // The job's time is estimated at this machine's limits from now on.
    machine.motionLimits = device.getMotionLimits();
    if (settings.contains(kLaserModeSetting))
        machine.laserMode = switchOf<LC_MachineSettings::LaserMode>(settings.value(kLaserModeSetting));
    if (settings.contains(kHomingSetting))
        machine.homing = switchOf<LC_MachineSettings::Homing>(settings.value(kHomingSetting));
    if (settings.contains(kRotaryStepsSetting))
        machine.reportsRotaryAxis = true;
    if (settings.contains(kMaxSSetting)) {
        machine.machineSScale = sScaleOf(settings.value(kMaxSSetting));
        // What the machine reports wins: full power is never above its $30.
        if (const std::optional<LaserDeviceMode> mode = laidOutMode(device))
            machine.powerValueMax =
                MachineRules::acceptedScale(device.getDeviceSettings().sScaleOf(*mode), machine.machineSScale);
    }
    LC_Device::setMachine(machine, {});
    window.updateMachineSettingsInfo();
    showLaserMode();
}

std::optional<LaserDeviceMode> DeviceStation::laidOutMode(const LaserDevice& device) const
{
    const QList<LaserDeviceMode> modes = device.getDeviceSettings().getDeviceModes();
    const int index = window.currentModeIndex();
    if (index < 0 || index >= modes.size())
        return std::nullopt;
    return modes.at(index);
}

void DeviceStation::takeMachineSettings(const DevicePtr& device, const QMap<int, QString>& settings)
{
    if (!device || device != currentDevice)
        return;
    knowMachine(*device, settings);
    // The questions open after the reply that brought the settings, once the questions open now are answered;
    // homing first, unless the machine does not home.
    if (device->isOpen() && !deviceFlash && LC_Device::machine().homing != LC_MachineSettings::Homing::Off)
        window.askHomeInTurn();
    QPointer<DeviceStation> station(this);
    std::weak_ptr<LaserDevice> asked = device;
    window.askInTurn([station, asked, settings] {
        if (station)
            station->offerMachinePowerScale(asked.lock(), settings);
    });
    meetLaserModeInTurn(device);
}

void DeviceStation::takeAcceptedSettings(const DevicePtr& device, const QMap<int, QString>& settings)
{
    if (!device || device != currentDevice)
        return;
    knowMachine(*device, settings);
    if (settings.contains(kLaserModeSetting)) {
        if (!afterLaserMode.empty() && MachineRules::laserModeStep(machineNow()) == MachineRules::LaserModeStep::None) {
            // Each asks the rules again as it goes.
            releaseAfterLaserMode();
        } else {
            meetLaserModeInTurn(device);
        }
    }
    if (!settings.contains(kMaxSSetting))
        return;
    QPointer<DeviceStation> station(this);
    std::weak_ptr<LaserDevice> asked = device;
    window.askInTurn([station, asked, settings] {
        if (station)
            station->offerMachinePowerScale(asked.lock(), settings);
    });
}

void DeviceStation::offerMachinePowerScale(const DevicePtr& device, const QMap<int, QString>& settings)
{
    // The device may have gone, or another one come, since the settings were read: they were this one's.
    if (!device || device != currentDevice || !settings.contains(kMaxSSetting))
        return;
    bool parsed = false;
    const int machineScale = qRound(settings.value(kMaxSSetting).toDouble(&parsed));
    const std::optional<LaserDeviceMode> mode = laidOutMode(*device);
    if (!parsed || machineScale <= 0 || !mode)
        return;
    const LaserDeviceSettings known = device->getDeviceSettings();
    const int deviceScale = known.sScaleOf(*mode);
    // A machine value the user already answered by keeping the device's scale is not asked about again.
    if (machineScale == deviceScale || machineScale == known.getKeptAgainstSScale())
        return;
    const bool take = window.acceptMachinePowerScale(machineScale, deviceScale, isCncMode(*mode));
    // ... and while the question was open: the answer was about this one.
    if (currentDevice != device)
        return;
    LaserDeviceSettings deviceSettings = device->getDeviceSettings();
    if (!take) {
        deviceSettings.setKeptAgainstSScale(machineScale);
        device->setDeviceSettings(deviceSettings);
        return;
    }
    // $30 is one setting of the machine: the device writes every mode with it from now on.
    deviceSettings.setMachineSScale(machineScale);
    deviceSettings.setKeptAgainstSScale(0);
    device->setDeviceSettings(deviceSettings);
    if (const std::optional<LaserDeviceMode> now = laidOutMode(*device))
        handOverSettings(*device, &*now, false);
}

void DeviceStation::takeRefusedSettings(const DevicePtr& device, const QMap<int, QString>& settings)
{
    if (!device || device != currentDevice || !settings.contains(kLaserModeSetting) || afterLaserMode.empty())
        return;
    const bool on =
        switchOf<LC_MachineSettings::LaserMode>(settings.value(kLaserModeSetting)) == LC_MachineSettings::LaserMode::On;
    dropStartAfterLaserMode(on ? tr("The machine refused to turn its laser mode on ($32=1): the laser job was not "
                                    "started.")
                               : tr("The machine refused to turn its laser mode off ($32=0): nothing was sent to "
                                    "mill with it on."));
}

MachineRules::Machine DeviceStation::machineNow() const
{
    MachineRules::Machine machine;
    const LC_MachineSettings known = LC_Device::machine();
    machine.laserMode = known.laserMode;
    machine.homing = known.homing;
    machine.sScale = known.powerValueMax;
    machine.machineSScale = known.machineSScale;
    machine.laserWork = window.isLaserMode();
    if (!currentDevice)
        return machine;
    machine.device = currentDevice.get();
    const Controller* controller = currentDevice->getController();
    machine.settingsKnown = controller && controller->settingsKnown();
    const MachineModalState planned = MachineRules::plannedState(*currentDevice);
    machine.powered = planned.powered();
    if (const double tip = planned.workZOf(planned.position()[2]); std::isfinite(tip))
        machine.tipWorkZ = tip;
    if (const std::optional<LaserDeviceMode> mode = laidOutMode(*currentDevice)) {
        machine.laserWork = !isCncMode(*mode);
        machine.zAxis = mode->enableZ();
    }
    const LaserDeviceSettings settings = currentDevice->getDeviceSettings();
    machine.laserModeChoice = settings.getLaserModeChoice();
    machine.laserModeOffChoice = settings.getLaserModeOffChoice();
    machine.rotaryAxis = settings.getRotaryMode() || known.reportsRotaryAxis;
    return machine;
}

DeviceStation::LaserModeGate DeviceStation::meetLaserMode(const DevicePtr& device)
{
    using Step = MachineRules::LaserModeStep;
    using Choice = LaserDeviceSettings::LaserModeChoice;
    if (!device || device != currentDevice || !device->isOpen())
        return LaserModeGate::Go;
    const MachineRules::Machine now = machineNow();
    Step step = MachineRules::laserModeStep(now);
    if (step == Step::None)
        return LaserModeGate::Go;
    const bool answered = step == Step::Ask;
    if (step == Step::Ask) {
        // A meeting queued earlier may run while the question's own loop winds down: the open question decides.
        if (askingLaserMode)
            return LaserModeGate::Refused;
        askingLaserMode = true;
        LaserDeviceSettings deviceSettings = device->getDeviceSettings();
        if (now.laserWork) {
            const Choice choice = window.askMachineLaserMode();
            askingLaserMode = false;
            // The answer was about this machine; dismissed, nothing was chosen and the next laser job asks again.
            if (currentDevice != device || choice == Choice::Ask)
                return LaserModeGate::Refused;
            deviceSettings.setLaserModeChoice(choice);
            device->setDeviceSettings(deviceSettings);
            if (choice == Choice::KeepOff)
                return LaserModeGate::Go;
            step = Step::TurnOn;
        } else {
            const bool turnOff = window.askMachineLaserModeOff();
            askingLaserMode = false;
            // Kept on is no answer to keep: milling never goes so, and the next start asks again.
            if (currentDevice != device || !turnOff)
                return LaserModeGate::Refused;
            deviceSettings.setLaserModeOffChoice(LaserDeviceSettings::LaserModeOffChoice::TurnOff);
            device->setDeviceSettings(deviceSettings);
            step = Step::TurnOff;
        }
    }
    if (!device->isOpen())
        return LaserModeGate::Refused;
    if (step == Step::TurnOn) {
        device->onCmdWriteLaserMode(true,
                                    answered ? tr("laser mode turned on, as you chose for this device")
                                             : tr("laser mode kept on, as chosen for this device"));
    } else {
        device->onCmdWriteLaserMode(false,
                                    answered ? tr("laser mode turned off for milling, as you chose for this device")
                                             : tr("laser mode kept off for milling, as chosen for this device"));
    }
    return LaserModeGate::Wait;
}

void DeviceStation::meetLaserModeInTurn(const DevicePtr& device)
{
    QPointer<DeviceStation> station(this);
    std::weak_ptr<LaserDevice> met = device;
    window.askInTurn([station, met] {
        if (station)
            station->meetLaserMode(met.lock());
    });
}

void DeviceStation::dropStartAfterLaserMode(const QString& reason)
{
    if (afterLaserMode.empty())
        return;
    std::deque<AfterLaserMode> dropped;
    dropped.swap(afterLaserMode);
    for (const AfterLaserMode& waiting : dropped)
        undo(waiting.path);
    // Stopped by the user, who needs no reason; otherwise nothing is dropped without a word.
    if (reason.isEmpty())
        return;
    tellProblem(reason);
    if (dropped.size() > 1)
        tellProblem(tr("The commands given while the machine's laser mode was being set were not sent either."));
}
