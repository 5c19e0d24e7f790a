// The main window's machines: its slots into the device station (device list, presets, connection, serial port,
// job start), the device commands, and the page record it lays out for the chosen device.
#include <QApplication>
#include <QList>
#include <QPointF>
#include <QSerialPortInfo>
#include <QTimer>
#include <QTransform>

#include "connectusb.h"
#include "controller.h"
#include "devicestation.h"
#include "dlgconnectdevice.h"
#include "dlgconsole.h"
#include "dlgdevicemove.h"
#include "dlgrotationaxissettings.h"
#include "laserdevice.h"
#include "machineboxes.h"
#include "lc_device.h"
#include "machineprogrammeasure.h"
#include "mainprojecttab.h"
#include "mainwindow.h"
#include "msgtype.h"
#include "qc_applicationwindow.h"
#include "rs_matrix.h"
#include "rs_vector.h"

// --- Device list ---

QList<MainWindow::DevicePtr> MainWindow::getDeviceList() const { return station->getDeviceList(); }
MainWindow::DevicePtr MainWindow::getCurrentDevice() const { return station->getCurrentDevice(); }
QList<MainWindow::DevicePtr> MainWindow::getPresetDeviceList() { return station->getPresetDeviceList(); }
// The device card and the views that name the current device follow every change of the list.
void MainWindow::addDeviceFromPresetList(int index)
{
    station->addDeviceFromPresetList(index);
    updateDeviceListInfo();
}

void MainWindow::addDeviceToDeviceList(const QString& controlType, const QString& deviceType,
                                       const QString& displayName, double width, double height,
                                       LaserDef::LaserOrigin origin)
{
    station->addDeviceToDeviceList(controlType, deviceType, displayName, width, height, origin);
    updateDeviceListInfo();
}

bool MainWindow::modifyDeviceFromDeviceList(int index, const QString& controlType, const QString& deviceType,
                                            const QString& displayName, double width, double height,
                                            LaserDef::LaserOrigin origin)
{
    const bool done =
        station->modifyDeviceFromDeviceList(index, controlType, deviceType, displayName, width, height, origin);
    updateDeviceListInfo();
    return done;
}

bool MainWindow::removeDeviceFromDeviceList(int index)
{
    const bool done = station->removeDeviceFromDeviceList(index);
    updateDeviceListInfo();
    return done;
}

void MainWindow::appendDeviceToDeviceList(const DevicePtr& device)
{
    station->appendDeviceToDeviceList(device);
    updateDeviceListInfo();
}

void MainWindow::modifyDeviceCutOrigin(int index, int cutOrigin) { station->modifyDeviceCutOrigin(index, cutOrigin); }

void MainWindow::modifyDeviceJobOrigin(int index, int alignH, int alignV)
{
    station->modifyDeviceJobOrigin(index, alignH, alignV);
}

void MainWindow::forgetLaserModeAnswers(int index) { station->forgetLaserModeAnswers(index); }

void MainWindow::setDeviceRect(double x, double y, double w, double h)
{
    (laserMode ? laserPageRect : cncPageRect) = QRectF(x, y, w, h);
    QC_ApplicationWindow* facade = QC_ApplicationWindow::getAppWindow();
    facade->setPageRect(x, y, w, h);
    facade->slotZoomPage();
}

QTransform MainWindow::getDeviceMatrix() const
{
    const RS_Matrix m = LC_Device::getMatrix();
    return QTransform(m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy());
}

void MainWindow::setDeviceSwitchLaser(bool laser)
{
    laserMode = laser;
    showDeviceModesOnTabs();
}

void MainWindow::setModeSelectorVisible(bool visible)
{
    modeSelectorVisible = visible;
    showDeviceModesOnTabs();
}

void MainWindow::setCurrentModeIndex(int index)
{
    currentModeIndex = index;
    showDeviceModesOnTabs();
}

void MainWindow::applyActivePageRecord(bool zoom)
{
    applyDeviceRect();
    if (zoom)
        QC_ApplicationWindow::getAppWindow()->slotZoomPage();
}

void MainWindow::showDeviceModes(const LaserDeviceSettings& settings)
{
    const QList<LaserDeviceMode> modes = settings.getDeviceModes();
    if (modes.size() >= 2)
        modeSelectorVisible = true;
    // Always this device's own names: a selector shown for a single mode must not list another device's.
    modeNames.clear();
    for (const LaserDeviceMode& mode : modes)
        modeNames.append(mode.name());
    cameraButtonsVisible = settings.getUseCamera();
    touchButtonVisible = settings.getUseTouch();
    showDeviceModesOnTabs();
}

void MainWindow::onRotationAxisSettings()
{
    const QList<DevicePtr> devices = station->getDeviceList();
    if (devices.isEmpty()) {
        dialogDeviceListEmpty();
        return;
    }
    const DevicePtr first = devices.first();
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

void MainWindow::selectDeviceFromDeviceList(int index)
{
    // The connected device chosen again changes nothing: its link and its pages stay as they are, and nothing is
    // refused under its job.
    const QList<DevicePtr> devices = station->getDeviceList();
    if (index >= 0 && index < devices.size() && station->isDeviceOpen()
        && devices.at(index) == station->getCurrentDevice())
        return;
    station->selectDeviceFromDeviceList(index);
    updateDeviceListInfo();
}

// --- Connection ---

void MainWindow::connectUSBDevice(int deviceIndex, const QSerialPortInfo& port)
{
    station->connectDevicePort(deviceIndex, port, port.systemLocation());
}

void MainWindow::connectUSBDevice(int deviceIndex, const QString& portPath)
{
    station->connectDevicePort(deviceIndex, QSerialPortInfo(portPath), portPath);
}

void MainWindow::onDlgConnectDevice()
{
    if (!connectDialog)
        connectDialog = new DlgConnectDevice(this);
    connectDialog->moveToCenter();
    if (connectDialog->exec() != QDialog::Accepted)
        return;
    // The link before goes first, as the rules let it: never under a job or a frame (told, and nothing changed).
    if (!station->disconnectUSBDevice())
        return;
    // The port typed (or its field left empty) is the device's until it is typed again, across restarts.
    const QList<DevicePtr> devices = getDeviceList();
    const int deviceIndex = connectDialog->getDeviceIndex();
    const QString typed = connectDialog->getUsbPage()->getTypedPath();
    if (deviceIndex >= 0 && deviceIndex < devices.size() && devices.at(deviceIndex)->getTypedPort() != typed) {
        devices.at(deviceIndex)->setTypedPort(typed);
        saveSettings();
    }
    const QString path = connectDialog->getSerialPortPath();
    if (!path.isEmpty())
        connectUSBDevice(connectDialog->getDeviceIndex(), path);
    else if (connectDialog->getSerialIndex() != 0)
        connectUSBDevice(connectDialog->getDeviceIndex(), connectDialog->getSerialPortInfo());
}

void MainWindow::disconnectUSBDevice() { station->disconnectUSBDevice(); }

// --- Device commands ---

bool MainWindow::withOpenDevice(const std::function<void(LaserDevice&)>& command)
{
    if (!checkDeviceValid(true))
        return false;
    command(*station->getCurrentDevice());
    return true;
}

bool MainWindow::changeCommandSettings(const std::function<void(Controller::CommandSettings&)>& change)
{
    return withOpenDevice([&change](LaserDevice& d) { d.changeCommandSettings(change); });
}

// Every command that moves the machine or turns on its power goes through the station, which asks the machine
// rules first: only the check's pass reaches such a command of the device. The rest never move nor power.
void MainWindow::onDeviceHomeClicked()
{
    if (checkDeviceValid(true))
        station->commands().home();
}
void MainWindow::onDeviceHoldClicked(bool hold)
{
    withOpenDevice([hold](LaserDevice& d) { d.relay(&Controller::onCmdHoldClicked, hold); });
}
void MainWindow::onDeviceResetClicked()
{
    if (checkDeviceValid(true))
        station->commands().reset();
}
void MainWindow::onDeviceUnlockClicked()
{
    // The same caution as the lock's box: a locked machine that homes, or whose lock lost its position, does not
    // know where its head stands.
    if (checkDeviceValid(true))
        machineBoxes->unlockAsked();
}
void MainWindow::unlockDevice()
{
    if (checkDeviceValid(true))
        station->commands().unlock();
}
void MainWindow::onDeviceZeroXYClicked()
{
    if (checkDeviceValid(true))
        station->commands().zero(0);
}
void MainWindow::onDeviceZeroXClicked(double x)
{
    if (checkDeviceValid(true))
        station->commands().zero('X', x);
}
void MainWindow::onDeviceZeroYClicked(double y)
{
    if (checkDeviceValid(true))
        station->commands().zero('Y', y);
}
void MainWindow::onDeviceZeroZClicked()
{
    if (checkDeviceValid(true))
        station->commands().zero('Z');
}
void MainWindow::onDeviceZeroZClicked(double z)
{
    if (checkDeviceValid(true))
        station->commands().zero('Z', z);
}

void MainWindow::onDeviceChangeToolClicked(int index)
{
    if (checkDeviceValid(true))
        station->commands().changeTool(index);
}

void MainWindow::onDeviceFocusClicked()
{
    if (checkDeviceValid(true))
        station->commands().focus();
}

void MainWindow::onDeviceMovePositionClicked(double x, double y)
{
    if (checkDeviceValid(true))
        station->commands().goTo(QPointF(x, y));
}

void MainWindow::onDeviceFrameClicked(QPointF low, QPointF high)
{
    // The alignment wizard's frame: the target's box, where the target job runs.
    if (checkDeviceValid(true))
        station->commands().frame(facade()->cameraAlignPlacement(getCurrentControlType() != LaserDef::VELTRA), low,
                                  high);
}

void MainWindow::onDeviceFrameProgramClicked(const MachineProgramMeasure::Program& program)
{
    if (checkDeviceValid(true))
        station->commands().frameProgram(program);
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
    // The box of what will burn, as Start would burn it. Without a drawing there is no box, and an undefined one
    // must never move the machine; a drawing that burns nothing (every layer hidden) is refused as its Start is.
    if (!facade->getJobBorder(minX, minY, maxX, maxY)) {
        if (!facade->getGraphicBorder(minX, minY, maxX, maxY))
            makeToastText(MsgWarningYellow, tr("There is nothing to frame: the drawing is empty."), MsgLengthShort);
        else
            station->commands().frameNothing();
        return;
    }
    // Where the job runs: from the head, the frame starts where the job does.
    station->commands().frame(facade->getJobPlacement(), QPointF(minX, minY), QPointF(maxX, maxY));
}

void MainWindow::onDeviceMoveOriginClicked()
{
    if (checkDeviceValid(true))
        station->commands().moveOrigin(0);
}
void MainWindow::onDeviceMoveOriginXClicked()
{
    if (checkDeviceValid(true))
        station->commands().moveOrigin('X');
}
void MainWindow::onDeviceMoveOriginYClicked()
{
    if (checkDeviceValid(true))
        station->commands().moveOrigin('Y');
}
void MainWindow::onDeviceMoveOriginZClicked()
{
    if (checkDeviceValid(true))
        station->commands().moveOrigin('Z');
}

void MainWindow::onDeviceActiveLaserClicked(bool on)
{
    if (checkDeviceValid(true)) {
        station->commands().activeLaser(on);
        return;
    }
    // Nothing was sent: the switch shows the machine as it stands.
    station->showLaserMode();
}

void MainWindow::onDeviceAxisMoveLaserOnClicked(bool on)
{
    changeCommandSettings([on](Controller::CommandSettings& values) { values.frameLowBeam = on; });
}

void MainWindow::onDeviceFrameDone() { station->commands().frameDone(); }

void MainWindow::onDeviceSendFileClicked(const MachineProgramMeasure::Program& program, const QString& target)
{
    // Without a machine the page's notice has nothing to wait for.
    if (!withOpenDevice([this, program, target](LaserDevice&) { station->sendFile(program, target); }))
        updateSendFileEndInfo(false);
}

void MainWindow::onDeviceSendDrawingJobClicked(const QString& target)
{
    // Stored as Start runs it: the tools its toolpaths keep are named first, and the answer stores it only on a
    // machine still open. Without one, or on Cancel, nothing goes and the page's notice closes.
    if (!checkDeviceValid(true) || !toolsCheckedBeforeStart(DrawingJobRoad::SendFile) || !checkDeviceValid(true)) {
        updateSendFileEndInfo(false);
        return;
    }
    station->sendDrawingJob(target);
}

void MainWindow::onDeviceSendFileCancelClicked() { station->cancelSendFile(); }

void MainWindow::onDeviceProbeStepChanged(double step)
{
    changeCommandSettings([step](Controller::CommandSettings& values) { values.probeStep = step; });
}

void MainWindow::onDeviceProbeSafeHeightChanged(double height)
{
    changeCommandSettings([height](Controller::CommandSettings& values) { values.probeSafeHeight = height; });
}

int MainWindow::probeFeedOf(int speed) { return StationCommands::probeFeedOf(speed); }

void MainWindow::onDeviceProbeSpeedChanged(LaserDef::ProbeSpeed speed)
{
    const int feed = probeFeedOf(speed);
    changeCommandSettings([feed](Controller::CommandSettings& values) { values.probeFeed = feed; });
}

void MainWindow::onDeviceProbeXMinusClicked()
{
    if (checkDeviceValid(true))
        station->commands().probe('X', false);
}
void MainWindow::onDeviceProbeXPlusClicked()
{
    if (checkDeviceValid(true))
        station->commands().probe('X', true);
}
void MainWindow::onDeviceProbeYMinusClicked()
{
    if (checkDeviceValid(true))
        station->commands().probe('Y', false);
}
void MainWindow::onDeviceProbeYPlusClicked()
{
    if (checkDeviceValid(true))
        station->commands().probe('Y', true);
}
void MainWindow::onDeviceProbeZMinusClicked()
{
    if (checkDeviceValid(true))
        station->commands().probe('Z', false);
}
void MainWindow::onDeviceProbeZPlusClicked()
{
    if (checkDeviceValid(true))
        station->commands().probe('Z', true);
}

void MainWindow::onDeviceSpindleStateChanged(bool check)
{
    if (checkDeviceValid(true))
        station->commands().spindle(check);
}

void MainWindow::onDeviceSpindleSpeedChanged(int speed)
{
    if (checkDeviceValid(true))
        station->commands().spindleSpeed(speed);
}

void MainWindow::onDeviceProduceStartClicked(const QString& filename)
{
    if (!checkDeviceValid(true))
        return;
    // The drawing's toolpaths cut with the tools they keep: one changed in the library since is said first. The
    // answer starts the job only as the machine stands once it is given.
    if (filename.isEmpty() && !(toolsCheckedBeforeStart(DrawingJobRoad::Start) && checkDeviceValid(true))) {
        station->dropJobStart();
        return;
    }
    station->produceStart(filename);
}

void MainWindow::onDeviceProduceProgramClicked(MachineRules::Path from, const MachineProgramMeasure::Program& program)
{
    if (checkDeviceValid(true))
        station->startProgram(from, program);
}

void MainWindow::onDeviceProducePauseClicked()
{
    withOpenDevice([this](LaserDevice&) { station->producePause(); });
}

void MainWindow::onDeviceProduceResumeClicked()
{
    withOpenDevice([this](LaserDevice&) { station->produceResume(); });
}

void MainWindow::onDeviceProduceStopClicked()
{
    station->cancelJobWrite();
    withOpenDevice([](LaserDevice& d) { d.onCmdProduceStopClicked(); });
}

void MainWindow::onDeviceSendMessageClicked(const QString& message)
{
    if (checkDeviceValid(true))
        station->commands().consoleLine(message);
}

void MainWindow::onJogXYStepValueChanged(double value)
{
    changeCommandSettings([value](Controller::CommandSettings& values) { values.jogXYStep = value; });
}

void MainWindow::onJogZStepValueChanged(double value)
{
    changeCommandSettings([value](Controller::CommandSettings& values) { values.jogZStep = value; });
}

void MainWindow::onJogSpeedValueChanged(double value)
{
    changeCommandSettings([value](Controller::CommandSettings& values) { values.jogFeed = value; });
}

// A key's step is asked of the machine rules, on the machine's own axis, before it goes.
#define TK_JOG_SLOTS(Axis)                                                                                             \
    void MainWindow::onJog##Axis##MinusPressed()                                                                       \
    {                                                                                                                  \
        if (checkDeviceValid(true))                                                                                    \
            station->commands().jog(#Axis[0], false, false);                                                           \
    }                                                                                                                  \
    void MainWindow::onJog##Axis##MinusReleased()                                                                      \
    {                                                                                                                  \
        if (checkDeviceValid(true))                                                                                    \
            station->commands().jog(#Axis[0], false, true);                                                            \
    }                                                                                                                  \
    void MainWindow::onJog##Axis##PlusPressed()                                                                        \
    {                                                                                                                  \
        if (checkDeviceValid(true))                                                                                    \
            station->commands().jog(#Axis[0], true, false);                                                            \
    }                                                                                                                  \
    void MainWindow::onJog##Axis##PlusReleased()                                                                       \
    {                                                                                                                  \
        if (checkDeviceValid(true))                                                                                    \
            station->commands().jog(#Axis[0], true, true);                                                             \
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

void MainWindow::onDeviceModeIndexChanged(int index) { station->onDeviceModeIndexChanged(index); }

void MainWindow::tellRefusalOfClick(const QString& text)
{
    // Not once the dialog the click was made in has closed: the click would go unanswered while it stays open. Nor
    // while a mouse button is held: the release would go to the box.
    constexpr int kRetryMs = 50;
    const auto held = [] { return QApplication::mouseButtons() != Qt::NoButton; };
    QTimer::singleShot(held() ? kRetryMs : 0, this, [this, held, text] {
        if (held())
            tellRefusalOfClick(text);
        else
            dialogDeviceProblem(text);
    });
}

void MainWindow::onDeviceProduceMoveClicked()
{
    const QList<DevicePtr> devices = station->getDeviceList();
    if (devices.isEmpty()) {
        dialogDeviceListEmpty();
        return;
    }
    if (!deviceControlPanel) {
        const LaserDeviceSettings settings = devices.first()->getDeviceSettings();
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
