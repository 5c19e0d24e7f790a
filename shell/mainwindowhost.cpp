// The main window as the host of the controllers. What a controller tells opens on its own, not in answer to a click:
// it stands beside the window without a loop of its own (a modal one, opened inside a reply, would read the next
// replies into a half-handled one) and without taking the click or key meant for the page.
#include "mainwindowhost.h"

#include <QDialog>
#include <QTimer>
#include <functional>
#include <utility>

#include "controller.h"
#include "devicestation.h"
#include "dlgalertdialog.h"
#include "laserdevicesettings.h"
#include "machineboxes.h"
#include "msgtype.h"
#include "qc_applicationwindow.h"

void MainWindowHost::updateCoordInfo()
{
    if (window)
        window->updateCoordInfo();
}

void MainWindowHost::updateMachineStateInfo()
{
    if (window)
        window->updateMachineStateInfo();
}

void MainWindowHost::updateProduceStateInfo()
{
    if (window)
        window->updateProduceStateInfo();
}

void MainWindowHost::updateFileLineCountInfo()
{
    if (window)
        window->updateFileLineCountInfo();
}

void MainWindowHost::updateProbeCoordInfo(double x, double y, double z)
{
    if (window)
        window->updateProbeCoordInfo(x, y, z);
}

void MainWindowHost::updateMessageResponseInfo(const QString& request, const QString& response)
{
    if (window)
        window->updateMessageResponseInfo(request, response);
}

void MainWindowHost::updateTableDataInfo(int index, const QString& response)
{
    if (window)
        window->updateTableDataInfo(index, response);
}

void MainWindowHost::dialogDeviceError(const QString& kind, int code)
{
    if (window)
        window->getMachineBoxes().tellReport(kind, code);
}

void MainWindowHost::dialogJobHeld(Controller* controller, int question, const QString& kind, int code)
{
    if (window)
        window->getMachineBoxes().askJobHeld(controller, question, kind, code);
}

void MainWindowHost::dialogToolChange(Controller* controller, int question, int tool)
{
    if (window)
        window->getMachineBoxes().askToolChange(controller, question, tool);
}

void MainWindowHost::questionPassed(Controller* controller, int question)
{
    if (window)
        window->getMachineBoxes().questionPassed(controller, question);
}

void MainWindowHost::dialogMachineLocked(Controller* controller, const MachineLock& lock)
{
    if (window)
        window->getMachineBoxes().tellLock(controller, lock);
}

void MainWindowHost::reportProblem(const QString& text)
{
    if (window)
        window->getMachineBoxes().tellProblem(text);
}

void MainWindowHost::jobEnded(LaserDef::JobEnding ending, const QList<RefusedJobLine>& refusedLines)
{
    if (window)
        window->getMachineBoxes().tellJobEnded(ending, refusedLines);
}

QString MainWindowHost::getCacheDir() const { return window ? window->getCacheDir() : QString(); }

void MainWindowHost::noteOwnLine(const QString& line, const QString& why)
{
    if (window)
        window->updateOwnLineInfo(line, why);
}

void MainWindowHost::updateSendFileCountInfo(qint64 maximum, qint64 value)
{
    if (window)
        window->updateSendFileCountInfo(maximum, value);
}

void MainWindowHost::transferEnded(TransferKind /*kind*/, bool ok, const QString& message)
{
    if (!window)
        return;
    // The station has told the pages of an upload's end (no road starts a flash): only the user is told here.
    QTimer::singleShot(0, window, [w = window, ok, message] {
        if (!w)
            return;
        if (!ok) {
            // A transfer the user cancelled is told by nothing: its notice closed when it was cancelled. Any other
            // end answers the user's Send File: told as its refusal is, in a notice that takes the keyboard.
            if (!message.isEmpty())
                w->askInTurn([w, message] {
                    if (w)
                        w->dialogDeviceProblem(message);
                });
        } else {
            w->makeToastText(MsgAgree, message, MsgLengthShort);
        }
    });
}

void MainWindowHost::updateConnectStateInfo(bool connected)
{
    if (window)
        window->updateConnectStateInfo(connected ? LaserDef::CONNECTED : LaserDef::DISCONNECTED);
}

void MainWindowHost::showToast(bool ok, const QString& text)
{
    if (window)
        window->makeToastText(ok ? MsgAgree : MsgWarningYellow, text, MsgLengthShort);
}

// --- The device station's window ---

bool MainWindowHost::isLaserMode() const { return !window || window->laserMode; }

void MainWindowHost::setDeviceSwitchLaser(bool laser)
{
    if (window)
        window->setDeviceSwitchLaser(laser);
}

void MainWindowHost::setLaserPageRect(const QRectF& rect)
{
    if (!window)
        return;
    window->laserPageRect = rect;
    // A device's work area is the CNC record's too, as its matrix is, until the stock set-up places the work: what
    // a mill places lands on its bed. The empty rectangle a CNC mode gives the laser record leaves it.
    if (!window->station->stockPlacesWork() && rect.width() > 0 && rect.height() > 0)
        window->cncPageRect = rect;
}

void MainWindowHost::applyActivePageRecord(bool zoom)
{
    if (window)
        window->applyActivePageRecord(zoom);
}

void MainWindowHost::setModeSelectorVisible(bool visible)
{
    if (window)
        window->setModeSelectorVisible(visible);
}

void MainWindowHost::showDeviceModes(const LaserDeviceSettings& settings)
{
    if (window)
        window->showDeviceModes(settings);
}

int MainWindowHost::currentModeIndex() const { return window ? window->currentModeIndex : 0; }

void MainWindowHost::setCurrentModeIndex(int index)
{
    if (window)
        window->setCurrentModeIndex(index);
}

void MainWindowHost::showConnected(bool connected) { updateConnectStateInfo(connected); }

void MainWindowHost::showNote(bool ok, const QString& text) { showToast(ok, text); }

void MainWindowHost::updateJobWriteInfo(double share)
{
    if (window)
        window->updateJobWriteInfo(share);
}

void MainWindowHost::updateProduceEstimatedInfo(long estimatedMs)
{
    if (window)
        window->updateProduceEstimatedInfo(estimatedMs);
}

void MainWindowHost::updateSpindleStateInfo(bool on)
{
    if (window)
        window->updateSpindleStateInfo(on);
}

void MainWindowHost::updateSpindleSpeedInfo(int speed)
{
    if (window)
        window->updateSpindleSpeedInfo(speed);
}

void MainWindowHost::updateLaserModeInfo(bool on)
{
    if (window)
        window->updateLaserModeInfo(on);
}

void MainWindowHost::updateMachineSettingsInfo()
{
    if (window)
        window->updateMachineSettingsInfo();
}

void MainWindowHost::updateSendFileEndInfo(bool stored)
{
    if (window)
        window->updateSendFileEndInfo(stored);
}

void MainWindowHost::noteConsoleLineRefused(const QString& reason)
{
    if (window)
        window->updateConsoleRefusalInfo(reason);
}

void MainWindowHost::askInTurn(std::function<void()> ask)
{
    if (window)
        window->askInTurn(std::move(ask));
}

void MainWindowHost::askHomeInTurn()
{
    if (window)
        window->getMachineBoxes().askHome();
}

void MainWindowHost::connectionBroken(int error, const QString& text)
{
    if (window)
        window->dialogDeviceBreakConnect(error, text);
}

void MainWindowHost::dialogDeviceProblem(const QString& text)
{
    if (window)
        window->dialogDeviceProblem(text);
}

void MainWindowHost::tellRefusalOfClick(const QString& text)
{
    if (window)
        window->tellRefusalOfClick(text);
}

void MainWindowHost::dialogMachineLockRefusal(const QString& text)
{
    if (window)
        window->getMachineBoxes().offerUnlock(text);
}

bool MainWindowHost::acceptMachinePowerScale(int machineScale, int deviceScale, bool spindle)
{
    return window && window->dialogPowerScale(machineScale, deviceScale, spindle) == QDialog::Accepted;
}

LaserDeviceSettings::LaserModeChoice MainWindowHost::askMachineLaserMode()
{
    return window ? window->dialogLaserMode() : LaserDeviceSettings::LaserModeChoice::Ask;
}

bool MainWindowHost::askMachineLaserModeOff() { return window && window->dialogLaserModeOff(); }

QString MainWindowHost::fileFailureText(LC_FileFailure failure, const std::string& detail) const
{
    return MainWindow::fileFailureText(failure, detail);
}

// --- The device station's drawing ---

void MainWindowHost::setProcessType(RS2::ProcessType type)
{
    QC_ApplicationWindow::getAppWindow()->slotDeviceModifyProcessType(type);
}

void MainWindowHost::setCutOrigin(int origin)
{
    QC_ApplicationWindow::getAppWindow()->slotDeviceModifyCutOrigin(origin);
}

void MainWindowHost::setJobOrigin(int origin)
{
    QC_ApplicationWindow::getAppWindow()->slotDeviceModifyJobOrigin(origin);
}

RS_Graphic* MainWindowHost::currentDrawing() const
{
    return QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument();
}

bool MainWindowHost::isWriting() const { return QC_ApplicationWindow::getAppWindow()->getExportRunner().isRunning(); }

bool MainWindowHost::startWriting(const QC_ExportRunner::Taker& take)
{
    return QC_ApplicationWindow::getAppWindow()->getExportRunner().start(take);
}
