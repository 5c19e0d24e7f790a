// The main window's machine roles: each leaves its installed place when the window that holds it goes; Start's meaning
// on a job page.
#include "devicelistwindow.h"
#include "jogwindow.h"
#include "machinecommandwindow.h"
#include "machinemodewindow.h"
#include "machinereadoutwindow.h"
#include "millcommandwindow.h"

DeviceListWindow::~DeviceListWindow() { uninstall(this); }
MachineReadoutWindow::~MachineReadoutWindow() { uninstall(this); }
MachineModeWindow::~MachineModeWindow() { uninstall(this); }
JogWindow::~JogWindow() { uninstall(this); }
MachineCommandWindow::~MachineCommandWindow() { uninstall(this); }

MachineCommandWindow* MachineCommandWindow::startClicked(MachineStatus::Job job)
{
    MachineCommandWindow* w = get();
    if (!w || !w->checkDeviceValid(true))
        return nullptr;
    // Pause and Resume are the controller's: Start's caption follows its job phase.
    if (job == MachineStatus::Job::Running)
        w->onDeviceProducePauseClicked();
    else if (job == MachineStatus::Job::Paused)
        w->onDeviceProduceResumeClicked();
    return job == MachineStatus::Job::Idle ? w : nullptr;
}
MillCommandWindow::~MillCommandWindow() { uninstall(this); }
