// The main window's machines: the device list and its presets, the serial connection, the device commands and
// the job start.
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QSerialPortInfo>
#include <QTimer>

#include "dlgconnectdevice.h"
#include "dlgconsole.h"
#include "dlgdevicemove.h"
#include "dlgrotationaxissettings.h"
#include "laserdevice.h"
#include "lc_device.h"
#include "lc_gcodejob.h"
#include "lc_shelllog.h"
#include "lc_veltrajob.h"
#include "mainprojecttab.h"
#include "mainwindow.h"
#include "mainwindowhost.h"
#include "porttransfer.h"
#include "qc_applicationwindow.h"
#include "qc_exportrunner.h"


namespace {
// The link to every serial machine: 115200 baud, 8 data bits, no parity, 1 stop bit, no flow control.
constexpr qint32 kSerialBaudRate = 115200;
// A port that vanished (a machine restarting into its loader) is looked for again this often.
constexpr int kReconnectIntervalMs = 300;
constexpr int kConnectToastMs = 2000;
// The speed override every frame is traced at.
constexpr double kFramePercent = 100.0;

struct PresetModeRow {
    const char* name;
    int sScale;
    const char* startGCode;
    const char* endGCode;
    bool enableZ;
    bool enableUserFinish;
    double finishX;
    double finishY;
    bool enablePWM;
};

struct PresetRow {
    const char* deviceType;
    const char* displayName;
    LaserDef::ControlType control;
    LaserDef::LaserOrigin origin;
    double width;
    double height;
    bool mirrorX;
    bool mirrorY;
    bool cameraAndTouch;
    std::initializer_list<PresetModeRow> modes;
};

const PresetRow kPresets[] = {
    {"KivoMax",
     "KivoMax",
     LaserDef::VELTRA,
     LaserDef::REAR_RIGHT,
     1000,
     585,
     false,
     false,
     true,
     {{"Laser", 12000, "", "", false, false, 0, 0, true}}},
    {"Quenby",
     "Quenby",
     LaserDef::ORREL,
     LaserDef::FRONT_LEFT,
     500,
     300,
     false,
     false,
     true,
     {{"Laser", 12000, "[STREAM_START]", "M30\n[STREAM_END]", false, true, 472, 280, true},
      {"Knife", 12000, "[STREAM_START]", "M30\n[STREAM_END]", true, true, 472, 280, true},
      {"Pen", 12000, "G0Z0\n[STREAM_START]", "G90G0Z8\nM30\n[STREAM_END]", true, true, 472, 280, false}}},
    {"Kivo",
     "KivoT3",
     LaserDef::LASER,
     LaserDef::REAR_RIGHT,
     580,
     375,
     true,
     true,
     true,
     {{"Laser", 1000, "", "", false, true, 0, 0, true}}},
    {"Drumlin",
     "Drumlin T2/T2S",
     LaserDef::DRUMLIN,
     LaserDef::REAR_LEFT,
     280,
     200,
     false,
     false,
     false,
     {{"CNC", 13000, "[STREAM_START]", "[STREAM_END]", true, false, 0, 0, true},
      {"Laser", 13000, "[STREAM_START]", "[STREAM_END]", true, false, 0, 0, true}}},
};

// The control-type text of the device dialogs and files, in any letter case; false for an unknown text.
bool controlTypeOf(const QString& text, LaserDef::ControlType& type)
{
    static const struct {
        const char* name;
        LaserDef::ControlType type;
    } kNames[] = {{"GRBL", LaserDef::GRBL},
                  {"VELTRA", LaserDef::VELTRA},
                  {"LASER", LaserDef::LASER},
                  {"ORREL", LaserDef::ORREL},
                  {"NONE", LaserDef::NONE}};
    const QString upper = text.toUpper();
    for (const auto& entry : kNames) {
        if (upper == QLatin1String(entry.name)) {
            type = entry.type;
            return true;
        }
    }
    return false;
}

// The axes that run away from the origin corner are mirrored on the drawing.
void setMirrorFromOrigin(LaserDevice& device, int origin)
{
    static const struct {
        bool x;
        bool y;
    } kMirrors[] = {{false, true}, {true, true}, {false, false}, {true, false}};
    if (origin < 0 || origin > 3)
        return;
    device.setReverseXAxis(kMirrors[origin].x);
    device.setReverseYAxis(kMirrors[origin].y);
}

void describeDevice(LaserDevice& device, const QString& controlType, const QString& deviceType,
                    const QString& displayName, double width, double height, LaserDef::LaserOrigin origin)
{
    device.setDisplayName(displayName);
    device.setDeviceType(deviceType);
    device.setXAxisStroke(width);
    device.setYAxisStroke(height);
    LaserDef::ControlType type = LaserDef::NONE;
    if (controlTypeOf(controlType, type))
        device.setControlType(type);
    device.setLaserOrigin(origin);
    setMirrorFromOrigin(device, origin);
}

} // namespace

// The drawing-to-machine matrix of a device: its known models by type, the others by their mirror flags.
// The device-list selection also knows the two models whose selector or mirroring the type decides.
QTransform MainWindow::deviceMatrixOf(const LaserDevice& device, bool byModel, bool* selectorShown)
{
    const double xs = device.getXAxisStroke();
    const double ys = device.getYAxisStroke();
    const QString type = device.getDeviceType().toLower();
    if (selectorShown)
        *selectorShown = false;
    if (type.contains(QLatin1String("kivomax")))
        return QTransform(-1, 0, 0, -1, xs, ys);
    if (byModel && type.contains(QLatin1String("quenby"))) {
        if (selectorShown)
            *selectorShown = true;
        return QTransform();
    }
    if (byModel && type.contains(QLatin1String("kivo")))
        return QTransform(-1, 0, 0, -1, xs, ys);
    if (type.contains(QLatin1String("drumlin"))) {
        if (selectorShown)
            *selectorShown = byModel;
        return QTransform(1, 0, 0, 1, 0, -ys);
    }
    const bool mx = device.getReverseXAxis();
    const bool my = device.getReverseYAxis();
    return QTransform(mx ? -1 : 1, 0, 0, my ? -1 : 1, mx ? xs : 0, my ? ys : 0);
}
// --- Device list ---

QList<MainWindow::DevicePtr> MainWindow::getPresetDeviceList()
{
    if (!presetList.isEmpty())
        return presetList;
    for (const PresetRow& row : kPresets) {
        DevicePtr device = std::make_shared<LaserDevice>();
        device->setDeviceType(QLatin1String(row.deviceType));
        device->setDisplayName(QLatin1String(row.displayName));
        device->setControlType(row.control);
        device->setLaserOrigin(row.origin);
        device->setXAxisStroke(row.width);
        device->setYAxisStroke(row.height);
        device->setReverseXAxis(row.mirrorX);
        device->setReverseYAxis(row.mirrorY);
        device->setReverseZAxis(true);
        LaserDeviceSettings settings;
        settings.setUseCamera(row.cameraAndTouch);
        settings.setUseTouch(row.cameraAndTouch);
        QList<LaserDeviceMode> modes;
        for (const PresetModeRow& m : row.modes) {
            LaserDeviceMode mode;
            mode.setName(QLatin1String(m.name));
            mode.setSScale(m.sScale);
            mode.setStartGCode(QLatin1String(m.startGCode));
            mode.setEndGCode(QLatin1String(m.endGCode));
            mode.setEnableZ(m.enableZ);
            mode.setEnableUserFinish(m.enableUserFinish);
            mode.setUserFinishPosition(m.finishX, m.finishY);
            mode.setEnablePWM(m.enablePWM);
            modes.append(mode);
        }
        settings.setDeviceModes(modes);
        device->setDeviceSettings(settings);
        presetList.append(device);
    }
    return presetList;
}

void MainWindow::addDeviceFromPresetList(int index)
{
    const QList<DevicePtr> presets = getPresetDeviceList();
    if (index < 0 || index >= presets.size())
        return;
    // A copy with its own identifier: two entries made from one preset are two machines.
    const DevicePtr& preset = presets.at(index);
    DevicePtr device = std::make_shared<LaserDevice>();
    device->setDisplayName(preset->getDisplayName());
    device->setDeviceType(preset->getDeviceType());
    device->setControlType(preset->getControlType());
    device->setLaserOrigin(preset->getLaserOrigin());
    device->setReverseXAxis(preset->getReverseXAxis());
    device->setReverseYAxis(preset->getReverseYAxis());
    device->setReverseZAxis(preset->getReverseZAxis());
    device->setXAxisStroke(preset->getXAxisStroke());
    device->setYAxisStroke(preset->getYAxisStroke());
    device->setZAxisStroke(preset->getZAxisStroke());
    device->setDeviceSettings(preset->getDeviceSettings());
    deviceList.append(device);
}

void MainWindow::addDeviceToDeviceList(const QString& controlType, const QString& deviceType,
                                       const QString& displayName, double width, double height,
                                       LaserDef::LaserOrigin origin)
{
    DevicePtr device = std::make_shared<LaserDevice>();
    describeDevice(*device, controlType, deviceType, displayName, width, height, origin);
    deviceList.append(device);
}

void MainWindow::modifyDeviceFromDeviceList(int index, const QString& controlType, const QString& deviceType,
                                            const QString& displayName, double width, double height,
                                            LaserDef::LaserOrigin origin)
{
    if (index < 0 || index >= deviceList.size())
        return;
    describeDevice(*deviceList.at(index), controlType, deviceType, displayName, width, height, origin);
}

void MainWindow::removeDeviceFromDeviceList(int index)
{
    if (index < 0 || index >= deviceList.size())
        return;
    if (deviceList.at(index) == currentDevice && !currentDevice->isOpen())
        currentDevice.reset();
    deviceList.removeAt(index);
}

void MainWindow::appendDeviceToDeviceList(const DevicePtr& device)
{
    if (device)
        deviceList.append(device);
}

void MainWindow::modifyDeviceCutOrigin(int index, int cutOrigin)
{
    if (index < 0 || index >= deviceList.size())
        return;
    LaserDeviceSettings settings = deviceList.at(index)->getDeviceSettings();
    settings.setCutOrigin(static_cast<LaserDef::CutOrigin>(cutOrigin));
    deviceList.at(index)->setDeviceSettings(settings);
    // Through the facade's tool, so that the canvas's origin mark follows.
    QC_ApplicationWindow::getAppWindow()->slotDeviceModifyCutOrigin(cutOrigin);
}

void MainWindow::modifyDeviceJobOrigin(int index, int alignH, int alignV)
{
    if (index < 0 || index >= deviceList.size())
        return;
    LaserDeviceSettings settings = deviceList.at(index)->getDeviceSettings();
    settings.setAlignH(alignH);
    settings.setAlignV(alignV);
    deviceList.at(index)->setDeviceSettings(settings);
    QC_ApplicationWindow::getAppWindow()->slotDeviceModifyJobOrigin(alignV * 3 + alignH + 1);
}

void MainWindow::setDeviceRect(double x, double y, double w, double h)
{
    (laserMode ? laserPageRect : cncPageRect) = QRectF(x, y, w, h);
    QC_ApplicationWindow* facade = QC_ApplicationWindow::getAppWindow();
    facade->setPageRect(x, y, w, h);
    facade->slotZoomPage();
}

void MainWindow::setDeviceMatrix(double m11, double m12, double m21, double m22, double dx, double dy)
{
    (laserMode ? laserPageMatrix : cncPageMatrix) = QTransform(m11, m12, m21, m22, dx, dy);
    QC_ApplicationWindow::getAppWindow()->setDeviceMatrix(m11, m12, m21, m22, dx, dy);
}

void MainWindow::setDeviceSwitchLaser(bool laser)
{
    laserMode = laser;
    if (MainProjectTab* tab = getCurrentMainProjectTab()) {
        if (laser)
            tab->switchLaserMode();
        else
            tab->switchCNCMode();
    }
}

void MainWindow::applyActivePageRecord(bool zoom)
{
    QC_ApplicationWindow* facade = QC_ApplicationWindow::getAppWindow();
    applyDeviceRect();
    const QTransform& m = laserMode ? laserPageMatrix : cncPageMatrix;
    facade->setDeviceMatrix(m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy());
    if (zoom)
        facade->slotZoomPage();
}

void MainWindow::showDeviceModes(const LaserDeviceSettings& settings)
{
    const QList<LaserDeviceMode> modes = settings.getDeviceModes();
    MainProjectTab* tab = getCurrentMainProjectTab();
    if (modes.size() >= 2) {
        modeSelectorVisible = true;
        modeNames.clear();
        for (const LaserDeviceMode& mode : modes)
            modeNames.append(mode.name());
        if (tab)
            tab->setModeNames(modeNames);
    }
    cameraButtonsVisible = settings.getUseCamera();
    touchButtonVisible = settings.getUseTouch();
    if (tab) {
        tab->setModeVisible(modeSelectorVisible);
        tab->setCameraButtonsVisible(cameraButtonsVisible);
        tab->setTouchButtonVisible(touchButtonVisible);
    }
}

void MainWindow::applyDeviceMode(const LaserDevice& device, const LaserDeviceMode& mode)
{
    QC_ApplicationWindow* facade = QC_ApplicationWindow::getAppWindow();
    facade->setDevicePowerValueMax(mode.sScale());
    facade->setDeviceEnableZAxis(mode.enableZ());
    facade->setDeviceStartGCode(mode.startGCode().toUtf8().toStdString());
    facade->setDeviceEndGCode(mode.endGCode().toUtf8().toStdString());
    facade->setDeviceEnableFinish(mode.enableUserFinish());
    facade->setDeviceFinishPosition(mode.userFinishPosition().first, mode.userFinishPosition().second);
    facade->setDeviceEnablePWM(mode.enablePWM());
    facade->setDeviceEnableMachineCoordinates(device.isDrumlin());
    LC_Device::setMotionLimits(device.getMotionLimits());
    const LaserDeviceSettings settings = device.getDeviceSettings();
    // Through the facade's tools, so that the canvas's origin mark follows the mode.
    if (laserMode) {
        facade->slotDeviceModifyProcessType(RS2::ProcessLaser);
        facade->slotDeviceModifyCutOrigin(settings.getCutOrigin());
        facade->slotDeviceModifyJobOrigin(settings.getAlignV() * 3 + settings.getAlignH() + 1);
    } else {
        facade->slotDeviceModifyProcessType(RS2::ProcessCNC);
        facade->slotDeviceModifyCutOrigin(RS2::CutOriginUser);
        facade->slotDeviceModifyJobOrigin(RS2::JobOriginCenter);
    }
}

void MainWindow::onRotationAxisSettings()
{
    if (deviceList.isEmpty()) {
        dialogDeviceListEmpty();
        return;
    }
    const DevicePtr first = deviceList.first();
    if (!rotationAxisDialog) {
        rotationAxisDialog = new DlgRotationAxisSettings(this);
        rotationAxisDialog->fill(first->getDeviceSettings());
    }
    rotationAxisDialog->moveToCenter();
    if (rotationAxisDialog->exec() != QDialog::Accepted)
        return;
    LaserDeviceSettings settings = first->getDeviceSettings();
    rotationAxisDialog->writeChanges(settings);
    first->setDeviceSettings(settings);
    QC_ApplicationWindow* facade = QC_ApplicationWindow::getAppWindow();
    facade->setDeviceRotaryMode(settings.getRotaryMode());
    facade->setDeviceRotaryIsChuck(settings.getRotaryIsChuck());
    facade->setDeviceRotaryObjDiameter(settings.getRotaryObjDiameter());
}

void MainWindow::applyRotarySettings(const LaserDevice& device)
{
    QC_ApplicationWindow* facade = QC_ApplicationWindow::getAppWindow();
    const LaserDeviceSettings settings = device.getDeviceSettings();
    facade->setDeviceMirrorRotaryOutput(settings.getMirrorRotaryOutput());
    facade->setDeviceRotaryAxis(settings.getRotaryAxis());
    facade->setDeviceRotaryDiameter(settings.getRotaryDiameter());
    facade->setDeviceRotaryIsChuck(settings.getRotaryIsChuck());
    facade->setDeviceRotaryMode(settings.getRotaryMode());
    facade->setDeviceRotaryObjDiameter(settings.getRotaryObjDiameter());
    facade->setDeviceRotarySteps(settings.getRotarySteps());
    facade->setDeviceUsePositiveX(true);
    facade->setDeviceUsePositiveY(!device.isDrumlin());
}

void MainWindow::applyJobDevice(const LaserDevice& device)
{
    const QString name = device.getDisplayName().isEmpty() ? device.getDeviceType() : device.getDisplayName();
    LC_Device::setDeviceName(name.toUtf8().toStdString());
    LC_Device::setVeltraJobs(device.getControlType() == LaserDef::VELTRA);
}

void MainWindow::selectDeviceFromDeviceList(int index)
{
    if (index < 0 || index >= deviceList.size())
        return;
    DevicePtr device = deviceList.takeAt(index);
    deviceList.prepend(device);
    // The canvas shows the machine jobs go to: another one chosen while one is connected is laid out on connecting.
    if (isDeviceOpen() && currentDevice != device)
        return;

    laserPageRect = QRectF(0, 0, device->getXAxisStroke(), device->getYAxisStroke());
    bool selectorShown = false;
    laserPageMatrix = deviceMatrixOf(*device, true, &selectorShown);
    modeSelectorVisible = selectorShown;
    const LaserDeviceSettings settings = device->getDeviceSettings();
    showDeviceModes(settings);
    applyActivePageRecord(true);

    const QList<LaserDeviceMode> modes = settings.getDeviceModes();
    if (modes.isEmpty())
        return;
    const LaserDeviceMode& mode = modes.first();
    if (mode.name() == QLatin1String("CNC")) {
        laserPageRect = QRectF(0, 0, 0, 0);
        applyDeviceRect();
    }
    setDeviceSwitchLaser(mode.name() != QLatin1String("CNC"));
    applyDeviceMode(*device, mode);
    applyRotarySettings(*device);
    applyJobDevice(*device);
}

// --- Connection ---

void MainWindow::connectUSBDevice(int deviceIndex, const QSerialPortInfo& port)
{
    connectDevicePort(deviceIndex, port, port.systemLocation());
}

void MainWindow::connectUSBDevice(int deviceIndex, const QString& portPath)
{
    connectDevicePort(deviceIndex, QSerialPortInfo(portPath), portPath);
}

void MainWindow::connectDevicePort(int deviceIndex, const QSerialPortInfo& port, const QString& portPath)
{
    if (deviceIndex < 0 || deviceIndex >= deviceList.size())
        return;
    rememberedPortName = port.isNull() ? QFileInfo(portPath).fileName() : port.portName();
    DevicePtr device = deviceList.at(deviceIndex);
    const LaserDef::ControlType type = device->getControlType();
    if (currentDevice && currentDevice != device && currentDevice->isOpen()) {
        currentDevice->onCmdCloseClicked();
        if (serialPort && serialPort->isOpen())
            serialPort->close();
    }
    currentDevice = device;
    bool openPort = true;
    bool selectorShown = false;
    switch (type) {
    case LaserDef::VELTRA:
        device->setReverseXAxis(false);
        device->setReverseYAxis(false);
        device->setReverseZAxis(true);
        openPort = false;
        break;
    case LaserDef::LASER:
        device->setReverseXAxis(true);
        device->setReverseYAxis(true);
        device->setReverseZAxis(true);
        break;
    case LaserDef::ORREL:
        device->setReverseZAxis(true);
        selectorShown = true;
        break;
    case LaserDef::DRUMLIN:
        device->setReverseXAxis(false);
        device->setReverseYAxis(false);
        device->setReverseZAxis(true);
        break;
    case LaserDef::GRBL:
        break;
    default:
        openPort = false;
        break;
    }
    device->initController(type, port, controllerHost.get());
    modeSelectorVisible = selectorShown;

    if (type == LaserDef::VELTRA) {
        device->setLinkAddress(portPath);
        device->onCmdOpenClicked(!deviceFlash);
    } else if (openPort) {
        if (!serialPort) {
            makeToastText(MsgWarningYellow, tr("Connection failed"), kConnectToastMs);
            return;
        }
        if (serialPort->isOpen())
            serialPort->close();
        serialPort->setPortName(portPath);
        serialPort->setBaudRate(kSerialBaudRate, QSerialPort::AllDirections);
        if (!serialPort->open(QIODevice::ReadWrite)) {
            device->setSerialPortOpen(false);
            qCWarning(lcShell) << "cannot open" << port.portName() << serialPort->errorString();
            makeToastText(MsgWarningYellow, tr("Connection failed"), kConnectToastMs);
            return;
        }
        // A port opened anew reads on its own, whatever was lent before.
        serialPortLent = false;
        device->setSerialPortOpen(true);
        device->onCmdOpenClicked(!deviceFlash);
        updateConnectStateInfo(LaserDef::CONNECTED);
        makeToastText(MsgAgree, tr("Connection successful"), kConnectToastMs);
        // The flash road has found its machine again: later port errors are errors again.
        deviceReconnect = false;
    }

    laserPageRect = QRectF(0, 0, device->getXAxisStroke(), device->getYAxisStroke());
    laserPageMatrix = deviceMatrixOf(*device, false, nullptr);
    applyActivePageRecord(true);
    deviceList.removeAt(deviceIndex);
    deviceList.prepend(device);
    if (!device->getDeviceType().toLower().contains(QLatin1String("quenby")))
        currentModeIndex = 0;
    const LaserDeviceSettings settings = device->getDeviceSettings();
    showDeviceModes(settings);
    const QList<LaserDeviceMode> modes = settings.getDeviceModes();
    if (currentModeIndex >= 0 && currentModeIndex < modes.size()) {
        const LaserDeviceMode& mode = modes.at(currentModeIndex);
        setDeviceSwitchLaser(mode.name() != QLatin1String("CNC"));
        if (mode.name() == QLatin1String("CNC")) {
            laserPageRect = QRectF(0, 0, 0, 0);
            applyDeviceRect();
        }
        applyDeviceMode(*device, mode);
    }
    applyRotarySettings(*device);
    applyJobDevice(*device);
    if (deviceFlash)
        device->onCmdFlashClicked(firmwarePath);
    else
        askInTurn([this] { dialogDeviceHome(); });
}

void MainWindow::onDlgConnectDevice()
{
    if (!connectDialog)
        connectDialog = new DlgConnectDevice(this);
    connectDialog->moveToCenter();
    if (connectDialog->exec() != QDialog::Accepted)
        return;
    const bool wasOpen = getDeviceConnectType() == LaserDef::CONNECTED;
    closeDevice();
    if (wasOpen)
        updateConnectStateInfo(LaserDef::DISCONNECTED);
    const QString path = connectDialog->getSerialPortPath();
    if (!path.isEmpty())
        connectUSBDevice(connectDialog->getDeviceIndex(), path);
    else if (connectDialog->getSerialIndex() != 0)
        connectUSBDevice(connectDialog->getDeviceIndex(), connectDialog->getSerialPortInfo());
}

void MainWindow::reconnectUSBDevice()
{
    for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts()) {
        if (port.portName() == rememberedPortName) {
            connectUSBDevice(0, port);
            return;
        }
    }
    if (deviceReconnect)
        QTimer::singleShot(kReconnectIntervalMs, this, [this] { reconnectUSBDevice(); });
}

void MainWindow::disconnectUSBDevice()
{
    if (!currentDevice || !currentDevice->isOpen())
        return;
    currentDevice->onCmdCloseClicked();
    if (serialPort && serialPort->isOpen())
        serialPort->close();
    updateConnectStateInfo(LaserDef::DISCONNECTED);
}

void MainWindow::serialPortWrite(const QByteArray& bytes)
{
    if (serialPort && serialPort->isOpen() && !serialPortLent) {
        serialPort->write(bytes);
        // Out now, not on the next turn of the event loop: a packet answered at once would otherwise wait a turn.
        serialPort->flush();
    }
}

int MainWindow::lendSerialPort()
{
    if (!serialPort || serialPortLent)
        return -1;
    const int descriptor = PortTransfer::lendPort(*serialPort);
    serialPortLent = descriptor >= 0;
    return descriptor;
}

void MainWindow::returnSerialPort()
{
    if (!serialPortLent)
        return;
    serialPortLent = false;
    PortTransfer::returnPort(*serialPort);
}

void MainWindow::onSerialPortReadyRead()
{
    if (!serialPort)
        return;
    if (deviceSendFile || deviceFlash) {
        const QByteArray bytes = serialPort->readAll();
        if (currentDevice)
            currentDevice->handleByteArray(bytes);
        return;
    }
    while (serialPort->canReadLine()) {
        const QString line = QString::fromUtf8(serialPort->readLine().trimmed());
        if (currentDevice)
            currentDevice->handleMessage(line);
    }
}

void MainWindow::onSerialPortError(QSerialPort::SerialPortError error)
{
    if (error == QSerialPort::NoError)
        return;
    // Emitted while the port is being opened too: the connect reports that failure itself.
    const bool wasConnected = currentDevice && currentDevice->isOpen();
    if (wasConnected) {
        currentDevice->onCmdCloseClicked();
        if (serialPort && serialPort->isOpen())
            serialPort->close();
        updateConnectStateInfo(LaserDef::DISCONNECTED);
    }
    if (deviceReconnect) {
        QTimer::singleShot(kReconnectIntervalMs, this, [this] { reconnectUSBDevice(); });
        return;
    }
    const QString text = serialPort ? serialPort->errorString() : QString();
    QTimer::singleShot(0, this, [this, error, text] { dialogDeviceBreakConnect(error, text); });
}

// --- Device commands ---

bool MainWindow::withOpenDevice(const std::function<void(LaserDevice&)>& command)
{
    if (!checkDeviceValid(true))
        return false;
    command(*currentDevice);
    return true;
}

void MainWindow::onDeviceHomeClicked()
{
    withOpenDevice([](LaserDevice& d) { d.onCmdHomeClicked(); });
}
void MainWindow::onDeviceHoldClicked(bool hold)
{
    withOpenDevice([hold](LaserDevice& d) { d.onCmdHoldClicked(hold); });
}
void MainWindow::onDeviceResetClicked()
{
    withOpenDevice([](LaserDevice& d) { d.onCmdResetClicked(); });
}
void MainWindow::onDeviceUnlockClicked()
{
    withOpenDevice([](LaserDevice& d) { d.onCmdUnlockClicked(); });
}
void MainWindow::onDeviceZeroXYClicked()
{
    withOpenDevice([](LaserDevice& d) { d.onCmdZeroXYClicked(); });
}
void MainWindow::onDeviceZeroXClicked(double x)
{
    withOpenDevice([x](LaserDevice& d) { d.onCmdZeroXClicked(x); });
}
void MainWindow::onDeviceZeroYClicked(double y)
{
    withOpenDevice([y](LaserDevice& d) { d.onCmdZeroYClicked(y); });
}
void MainWindow::onDeviceZeroZClicked()
{
    withOpenDevice([](LaserDevice& d) { d.onCmdZeroZClicked(); });
}
void MainWindow::onDeviceZeroZClicked(double z)
{
    withOpenDevice([z](LaserDevice& d) { d.onCmdZeroZClicked(z); });
}

void MainWindow::onDeviceChangeToolClicked(int index)
{
    withOpenDevice([index](LaserDevice& d) { d.onCmdChangeToolClicked(index); });
}

void MainWindow::onDeviceFocusClicked()
{
    withOpenDevice([](LaserDevice& d) { d.onCmdTouchClicked(); });
}

void MainWindow::onDeviceMovePositionClicked(double x, double y)
{
    withOpenDevice([x, y](LaserDevice& d) { d.onCmdMovePositionClicked(x, y); });
}

void MainWindow::onDeviceFrameClicked(double startX, double startY, double minX, double minY, double maxX, double maxY)
{
    withOpenDevice([=](LaserDevice& d) {
        d.onCmdModifySpeed(kFramePercent);
        d.onCmdFrameClicked(startX, startY, minX, minY, maxX, maxY);
    });
}

void MainWindow::onDeviceFrameClicked()
{
    if (!checkDeviceValid(true))
        return;
    QC_ApplicationWindow* facade = QC_ApplicationWindow::getAppWindow();
    facade->slotEditKillAllActions();
    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;
    // The box of what will burn; a drawing that burns nothing shows its own box. Without a drawing there is no
    // box, and an undefined one must never move the machine.
    if (!facade->getJobBorder(minX, minY, maxX, maxY) && !facade->getGraphicBorder(minX, minY, maxX, maxY)) {
        makeToastText(MsgWarningYellow, tr("There is nothing to frame: the drawing is empty."), kConnectToastMs);
        return;
    }
    currentDevice->onCmdModifySpeed(kFramePercent);
    currentDevice->onCmdFrameClicked(minX, minY, minX, minY, maxX, maxY);
}

void MainWindow::onDeviceMoveOriginClicked()
{
    withOpenDevice([](LaserDevice& d) { d.onCmdMoveOriginClicked(); });
}
void MainWindow::onDeviceMoveOriginXClicked()
{
    withOpenDevice([](LaserDevice& d) { d.onCmdMoveOriginXClicked(); });
}
void MainWindow::onDeviceMoveOriginYClicked()
{
    withOpenDevice([](LaserDevice& d) { d.onCmdMoveOriginYClicked(); });
}
void MainWindow::onDeviceMoveOriginZClicked()
{
    withOpenDevice([](LaserDevice& d) { d.onCmdMoveOriginZClicked(); });
}

void MainWindow::onDeviceActiveLaserClicked(bool on)
{
    withOpenDevice([on](LaserDevice& d) { d.onCmdActiveLaserClicked(on); });
}

void MainWindow::onDeviceAxisMoveLaserOnClicked(bool on)
{
    withOpenDevice([on](LaserDevice& d) { d.onCmdAxisMoveLaserOnClicked(on); });
}

void MainWindow::onDeviceSendFileClicked(const QString& filename, const QString& target)
{
    withOpenDevice([this, filename, target](LaserDevice& d) {
        // What the mill said before the first block cannot acknowledge it.
        if (serialPort && serialPort->isOpen())
            serialPort->clear(QSerialPort::Input);
        deviceSendFile = true;
        d.onCmdSendFileClicked(filename, target);
    });
}

void MainWindow::onDeviceFlashClicked(const QString& filename)
{
    withOpenDevice([this, filename](LaserDevice& d) {
        deviceFlash = true;
        firmwarePath = filename;
        d.onCmdBootClicked();
    });
}

void MainWindow::onDeviceProbeStepChanged(double step)
{
    withOpenDevice([step](LaserDevice& d) { d.onCmdProbeStepChanged(step); });
}

void MainWindow::onDeviceProbeSafeHeightChanged(double height)
{
    withOpenDevice([height](LaserDevice& d) { d.onCmdProbeSafeHeightChanged(height); });
}

int MainWindow::probeFeedOf(int speed)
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

void MainWindow::onDeviceProbeSpeedChanged(LaserDef::ProbeSpeed speed)
{
    const int feed = probeFeedOf(speed);
    withOpenDevice([feed](LaserDevice& d) { d.onCmdProbeSpeedChanged(feed); });
}

void MainWindow::onDeviceProbeXMinusClicked()
{
    withOpenDevice([](LaserDevice& d) { d.onCmdProbeXMinusClicked(); });
}
void MainWindow::onDeviceProbeXPlusClicked()
{
    withOpenDevice([](LaserDevice& d) { d.onCmdProbeXPlusClicked(); });
}
void MainWindow::onDeviceProbeYMinusClicked()
{
    withOpenDevice([](LaserDevice& d) { d.onCmdProbeYMinusClicked(); });
}
void MainWindow::onDeviceProbeYPlusClicked()
{
    withOpenDevice([](LaserDevice& d) { d.onCmdProbeYPlusClicked(); });
}
void MainWindow::onDeviceProbeZMinusClicked()
{
    withOpenDevice([](LaserDevice& d) { d.onCmdProbeZMinusClicked(); });
}
void MainWindow::onDeviceProbeZPlusClicked()
{
    withOpenDevice([](LaserDevice& d) { d.onCmdProbeZPlusClicked(); });
}

void MainWindow::onDeviceSpindleStateChanged(bool check)
{
    withOpenDevice([check](LaserDevice& d) { d.onCmdSpindleStateChanged(check); });
}

void MainWindow::onDeviceSpindleSpeedChanged(int speed)
{
    withOpenDevice([speed](LaserDevice& d) { d.onCmdSpindleSpeedChanged(speed); });
}

void MainWindow::onDeviceProduceStartClicked(const QString& filename)
{
    if (!checkDeviceValid(true))
        return;
    const LaserDef::ControlType type = currentDevice->getControlType();
    const bool exportsGCode =
        type == LaserDef::GRBL || type == LaserDef::ORREL || type == LaserDef::LASER || type == LaserDef::DRUMLIN;
    if (!filename.isEmpty()) {
        currentDevice->onCmdProduceStartClicked(filename);
        return;
    }
    if (type == LaserDef::VELTRA) {
        startVeltraJob();
        return;
    }
    if (!exportsGCode) {
        currentDevice->onCmdProduceStartClicked(filename);
        return;
    }
    // Only the GUI thread starts writes, so a free worker stays free until the start below.
    if (QC_ApplicationWindow::getAppWindow()->getExportRunner().isRunning()) {
        refuseJob(tr("Another file is still being written. Please try again when it is done."));
        return;
    }
    const QString path = getCacheDir() + QStringLiteral("/temp.nc");
    // Whatever an earlier job left there must never be streamed in place of this drawing.
    QFile::remove(path);
    RS_Graphic* drawing = QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument();
    if (!drawing) {
        refuseJob(tr("There is no drawing to send: the job was not started."));
        return;
    }
    writeJobThenStart(*drawing, path);
}

void MainWindow::startVeltraJob()
{
    RS_Graphic* drawing = QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument();
    if (!drawing) {
        refuseJob(tr("There is no drawing to send: the job was not started."));
        return;
    }
    // Copied here, written by the controller where its link calls run.
    auto job = std::make_shared<LC_VeltraJob>(*drawing);
    QPointer<MainWindow> window(this);
    currentDevice->onCmdWriteJob([job, window](QString& error) {
        const LC_VeltraJob::Result result = job->stream();
        error = QString::fromStdString(result.error);
        const long estimatedMs = static_cast<long>(result.estimatedTime * 1000.0);
        if (result.written && window) {
            QMetaObject::invokeMethod(
                window,
                [window, estimatedMs] {
                    if (window)
                        window->updateProduceEstimatedInfo(estimatedMs);
                },
                Qt::QueuedConnection);
        }
        return result.written;
    });
    currentDevice->onCmdProduceStartClicked(QString());
}

void MainWindow::refuseJob(const QString& reason)
{
    // A job that never reaches the machine has ended: the pages leave their running look.
    updateProduceStateInfo();
    dialogDeviceProblem(reason);
}

void MainWindow::writeJobThenStart(RS_Graphic& drawing, const QString& path)
{
    // A large raster takes seconds to write: the drawing is copied here and written on the export worker, so
    // the window goes on answering; the machine gets the job once the file is whole.
    const quint64 ticket = jobWriteTicket + 1;
    const std::string target = path.toLocal8Bit().toStdString();
    const bool started = QC_ApplicationWindow::getAppWindow()->getExportRunner().start([&] {
        auto job = std::make_shared<LC_GCodeJob>(drawing);
        return QC_ExportRunner::Writer([this, job, target, path, ticket] {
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
                this, [this, ticket, result, path] { onJobWritten(ticket, result, path); }, Qt::QueuedConnection);
        });
    });
    if (!started) {
        refuseJob(tr("Another file is still being written. Please try again when it is done."));
        return;
    }
    jobWriteTicket = ticket;
    jobWriting = true;
    updateJobWriteInfo(0.0);
}

void MainWindow::onJobWriteProgress(quint64 ticket, double share)
{
    if (jobWriting && ticket == jobWriteTicket)
        updateJobWriteInfo(share);
}

void MainWindow::onJobWritten(quint64 ticket, const LC_GCodeJob::Result& result, const QString& path)
{
    // A job stopped while it was written is dropped (its file may already be the next job's: left alone).
    if (!jobWriting || ticket != jobWriteTicket)
        return;
    jobWriting = false;
    updateJobWriteInfo(-1.0);
    if (!result.saved) {
        refuseJob(tr("The job could not be written: %1").arg(fileFailureText(result.failure, result.error)));
        return;
    }
    // The machine may have gone while the job was written.
    if (!currentDevice || !currentDevice->isOpen()) {
        QFile::remove(path);
        refuseJob(tr("The machine was disconnected while the job was written: the job was not started."));
        return;
    }
    updateProduceEstimatedInfo(static_cast<long>(result.estimatedTime * 1000.0));
    currentDevice->onCmdProduceStartClicked(path);
}

void MainWindow::onDeviceProducePauseClicked()
{
    withOpenDevice([](LaserDevice& d) { d.onCmdProducePauseClicked(); });
}

void MainWindow::onDeviceProduceResumeClicked()
{
    withOpenDevice([](LaserDevice& d) { d.onCmdProduceResumeClicked(); });
}

void MainWindow::onDeviceProduceStopClicked()
{
    if (jobWriting) {
        // The job being written never reaches the machine.
        jobWriting = false;
        updateJobWriteInfo(-1.0);
    }
    withOpenDevice([](LaserDevice& d) { d.onCmdProduceStopClicked(); });
}

void MainWindow::onDeviceSendMessageClicked(const QString& message)
{
    withOpenDevice([message](LaserDevice& d) { d.onCmdSendMessageClicked(message); });
}

void MainWindow::onDeviceSettingsRead(const QMap<int, QString>& settings)
{
    // $30: the S value the machine takes as full power (or top spindle speed).
    constexpr int kMaxSSetting = 30;
    if (!currentDevice || !settings.contains(kMaxSSetting))
        return;
    bool parsed = false;
    const int machineScale = qRound(settings.value(kMaxSSetting).toDouble(&parsed));
    LaserDeviceSettings deviceSettings = currentDevice->getDeviceSettings();
    QList<LaserDeviceMode> modes = deviceSettings.getDeviceModes();
    if (!parsed || machineScale <= 0 || currentModeIndex < 0 || currentModeIndex >= modes.size())
        return;
    const int deviceScale = modes.at(currentModeIndex).sScale();
    if (machineScale == deviceScale || dialogPowerScale(machineScale, deviceScale) != QDialog::Accepted)
        return;
    // The device may have gone while the question was open.
    if (!currentDevice)
        return;
    modes[currentModeIndex].setSScale(machineScale);
    deviceSettings.setDeviceModes(modes);
    currentDevice->setDeviceSettings(deviceSettings);
    applyDeviceMode(*currentDevice, modes.at(currentModeIndex));
}

void MainWindow::onJogXYStepValueChanged(double value)
{
    withOpenDevice([value](LaserDevice& d) { d.onCmdJogXYStepValueChanged(value); });
}

void MainWindow::onJogZStepValueChanged(double value)
{
    withOpenDevice([value](LaserDevice& d) { d.onCmdJogZStepValueChanged(value); });
}

void MainWindow::onJogSpeedValueChanged(double value)
{
    withOpenDevice([value](LaserDevice& d) { d.onCmdJogSpeedValueChanged(value); });
}

#define TK_JOG_SLOTS(Axis)                                                                                             \
    void MainWindow::onJog##Axis##MinusPressed()                                                                       \
    {                                                                                                                  \
        withOpenDevice([](LaserDevice& d) { d.onCmd##Axis##MinusPressed(); });                                         \
    }                                                                                                                  \
    void MainWindow::onJog##Axis##MinusReleased()                                                                      \
    {                                                                                                                  \
        withOpenDevice([](LaserDevice& d) { d.onCmd##Axis##MinusReleased(); });                                        \
    }                                                                                                                  \
    void MainWindow::onJog##Axis##PlusPressed()                                                                        \
    {                                                                                                                  \
        withOpenDevice([](LaserDevice& d) { d.onCmd##Axis##PlusPressed(); });                                          \
    }                                                                                                                  \
    void MainWindow::onJog##Axis##PlusReleased()                                                                       \
    {                                                                                                                  \
        withOpenDevice([](LaserDevice& d) { d.onCmd##Axis##PlusReleased(); });                                         \
    }
TK_JOG_SLOTS(X)
TK_JOG_SLOTS(Y)
TK_JOG_SLOTS(Z)
TK_JOG_SLOTS(A)
#undef TK_JOG_SLOTS

void MainWindow::onJogStopClicked()
{
    withOpenDevice([](LaserDevice& d) { d.onCmdStopClicked(); });
}

void MainWindow::onDeviceModeIndexChanged(int index)
{
    if (deviceList.isEmpty())
        return;
    const DevicePtr& device = deviceList.first();
    LaserDeviceSettings settings = device->getDeviceSettings();
    settings.setCurrentMode(index);
    device->setDeviceSettings(settings);
    const QList<LaserDeviceMode> modes = settings.getDeviceModes();
    if (index < 0 || index >= modes.size())
        return;
    currentModeIndex = index;
    const LaserDeviceMode& mode = modes.at(index);
    if (mode.name() != QLatin1String("CNC")) {
        setDeviceSwitchLaser(true);
        laserPageRect = QRectF(0, 0, device->getXAxisStroke(), device->getYAxisStroke());
    } else {
        setDeviceSwitchLaser(false);
    }
    applyActivePageRecord(false);
    applyDeviceMode(*device, mode);
    applyRotarySettings(*device);
    applyJobDevice(*device);
}

void MainWindow::onDeviceProduceMoveClicked()
{
    if (deviceList.isEmpty()) {
        dialogDeviceListEmpty();
        return;
    }
    if (!deviceControlPanel) {
        const LaserDeviceSettings settings = deviceList.first()->getDeviceSettings();
        deviceControlPanel = new DlgDeviceMove(this);
        deviceControlPanel->setCutOrigin(settings.getCutOrigin());
        deviceControlPanel->setJobOrigin(settings.getAlignH(), settings.getAlignV());
        deviceControlPanel->moveToCenter();
    }
    deviceControlPanel->show();
}

void MainWindow::onViewConsoleClicked()
{
    if (!console)
        console = new DlgConsole(this);
    console->show();
}
