// The CNC job page's machine controls: the spindle, the Frame and Change Tool buttons and the moves to the material
// and the tool, and the machine's position, state and spindle as it reports them.
#include "cncpagemachine.h"

#include <QSignalBlocker>
#include <memory>

#include "cncpageprogram.h"
#include "cncwindowcommands.h"
#include "devicelistwindow.h"
#include "dlgchangetool.h"
#include "flulineedit.h"
#include "fluslider.h"
#include "flutext.h"
#include "flutoolbutton.h"
#include "laserdef.h"
#include "laserdevice.h"
#include "machinecommandwindow.h"
#include "machinemodel.h"
#include "machinemodewindow.h"
#include "machinereadoutfeed.h"
#include "millcommandwindow.h"
#include "spindlescale.h"
#include "viewwindow.h"

namespace {
// The mill goes straight to its spindle: it asks nothing.
constexpr int kPageMillTool = 1;
} // namespace

// The controls are copied here and their pointers are used later without a null check, so the
// caller fills them in first. The program is held by reference and must outlive this object, and
// page is not made its QObject parent.
CncPageMachine::CncPageMachine(QWidget* page, const Controls& controls, const CncPageProgram& program)
    : page(page), controls(controls), program(program)
{}

void CncPageMachine::showPosition(const MachinePosition& position)
{
    // The rotary axis turns in degrees: no length unit applies to it.
    const double mmPerUnit = ViewWindow::installedMmPerUnit();
    for (int axis = 0; axis < 4; ++axis)
        controls.machine[axis]->setText(QString::asprintf("%.3f", position.shownMachine(axis, mmPerUnit)));
    for (int axis = 0; axis < 4; ++axis)
        controls.work[axis]->setText(QString::asprintf("%.3f", position.shownWork(axis, mmPerUnit)));
    // The signal carries the raw millimetre values of X, Y and Z, not the ones converted for the
    // labels; the fourth axis is left out.
    const auto& m = position.machine;
    const auto& o = position.offset;
    emit headMoved(QVector3D(static_cast<float>(m[0]), static_cast<float>(m[1]), static_cast<float>(m[2])),
                   QVector3D(static_cast<float>(o[0]), static_cast<float>(o[1]), static_cast<float>(o[2])));
}

void CncPageMachine::showStatus(const MachineStatus& status)
{
    // 0 and states outside the list keep the last word.
    if (!status.connected || MachineStatus::isKnownState(status.state))
        controls.status->setText(status.text());
}

void CncPageMachine::showSpindleSwitch(bool on)
{
    // Without the blocker, a state reported by the machine would go out as a toggle and could come
    // back to it as a command.
    const QSignalBlocker block(controls.spindleToggle);
    controls.spindleToggle->setChecked(on);
    // The button stores its state only: it looks switched on once its sheet is made again.
    controls.spindleToggle->applyStyleSheet();
}

void CncPageMachine::showHoldReleased() { CncWindowCommands::showHoldReleased(controls.hold); }

void CncPageMachine::setMachineState(int state)
{
    // A copy of the feed's last status with only the state replaced, so the connected flag still
    // decides what showStatus writes and the feed's own record stays untouched.
    MachineStatus status = MachineReadoutFeed::status();
    status.state = state;
    showStatus(status);
    // Only a report of idle ends framing; other states leave the flag set.
    if (state == LaserDef::IDLE && framing)
        framing = false;
}

int CncPageMachine::spindleScale() const
{
    const DeviceListWindow* list = DeviceListWindow::get();
    const MachineModeWindow* modeWindow = MachineModeWindow::get();
    const std::shared_ptr<LaserDevice> device = list ? list->getCurrentDevice() : nullptr;
    // Callers take a negative scale as unknown: they then send no speed and leave the read-outs
    // alone.
    if (!device || !modeWindow)
        return -1;
    return SpindleScale::of(device->getDeviceSettings(), modeWindow->getDeviceCurrentMode());
}

int CncPageMachine::spindleSpeedFor(int percent) const
{
    const int scale = spindleScale();
    return scale < 0 ? -1 : SpindleScale::speedOf(percent, scale);
}

void CncPageMachine::showSpindleSpeed(int speed)
{
    const int scale = spindleScale();
    if (scale < 0)
        return;
    const int percent = SpindleScale::percentOf(speed, scale);
    // Blocked so that a reported speed, rounded to a whole percent, is not sent back as a new one.
    // The field is therefore written here, not through the slider's signal.
    const QSignalBlocker block(controls.spindleSlider);
    controls.spindleSlider->setValue(percent);
    controls.spindleEdit->setText(QString::asprintf("%d%%", percent));
}

void CncPageMachine::spindleSpeedChanged(int value)
{
    // The field follows the slider even when no speed can be worked out or sent.
    controls.spindleEdit->setText(QString::asprintf("%d%%", value));
    const int speed = spindleSpeedFor(value);
    MillCommandWindow* w = MillCommandWindow::get();
    if (speed >= 0 && w)
        w->onDeviceSpindleSpeedChanged(speed);
}

void CncPageMachine::spindleSpeedEntered(const QString& entered)
{
    // "75%" and "75" both set the slider to 75. Text that is no whole number, such as "7.5" or an
    // empty entry, leaves the slider where it is.
    QString number = entered;
    if (number.endsWith(QLatin1Char('%')))
        number.chop(1);
    bool ok = false;
    const int value = number.toInt(&ok, 10);
    if (ok)
        controls.spindleSlider->setValue(value);
}

void CncPageMachine::spindleToggled(bool checked)
{
    MachineCommandWindow* w = MachineCommandWindow::get();
    if (!w)
        return;
    // The slider's speed goes out before the switch, so the spindle is not started on an older
    // one. With no known scale the switch is still sent, without a speed.
    if (checked) {
        const int speed = spindleSpeedFor(controls.spindleSlider->value());
        MillCommandWindow* mill = MillCommandWindow::get();
        if (speed >= 0 && mill)
            mill->onDeviceSpindleSpeedChanged(speed);
    }
    w->onDeviceSpindleStateChanged(checked);
}

void CncPageMachine::frameClicked()
{
    // Set before the request goes out and held until setMachineState hears of idle.
    framing = true;
    // Round what Start would take the head over: the loaded program, or without one the drawing's job.
    if (!program.loaded()) {
        if (MachineCommandWindow* w = MachineCommandWindow::get())
            w->onDeviceFrameClicked();
        return;
    }
    if (MillCommandWindow* w = MillCommandWindow::get())
        w->onDeviceFrameProgramClicked(program.measured());
}

void CncPageMachine::moveToMaterial()
{
    if (MillCommandWindow* w = MillCommandWindow::get())
        w->onDeviceMovePositionClicked(0, 0);
}

void CncPageMachine::moveToTool()
{
    const DeviceListWindow* list = DeviceListWindow::get();
    MillCommandWindow* w = MillCommandWindow::get();
    const std::shared_ptr<LaserDevice> device = list ? list->getCurrentDevice() : nullptr;
    // Half the X stroke with Y at 0: a stroke of 300 gives X 150.
    if (device && w)
        w->onDeviceMovePositionClicked(device->getXAxisStroke() * 0.5, 0);
}

void CncPageMachine::changeToolClicked()
{
    const DeviceListWindow* list = DeviceListWindow::get();
    const std::shared_ptr<LaserDevice> device = list ? list->getCurrentDevice() : nullptr;
    if (!device)
        return;
    if (MachineModel::of(*device).isMill) {
        if (MillCommandWindow* w = MillCommandWindow::get())
            w->onDeviceChangeToolClicked(kPageMillTool);
        return;
    }
    // Other machines get a modal dialog; exec returns once it is closed, and the dialog is
    // destroyed with this scope despite having a parent.
    DlgChangeTool dialog(page);
    dialog.exec();
}
