// The main window's machine roles: each leaves its installed place when the window that holds it goes.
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
MillCommandWindow::~MillCommandWindow() { uninstall(this); }
