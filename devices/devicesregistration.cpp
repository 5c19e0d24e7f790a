// What the devices folder registers with the main window.
#include "devicesregistration.h"

#include <memory>

#include "controller.h"
#include "dlgconnectdevice.h"
#include "dlgconsole.h"
#include "laserdevice.h"
#include "mainwindowhost.h"
#include "workflowpagebase.h"

namespace {
// One host for the life of the process: controllers keep a pointer to it, whichever window it serves.
MainWindowHost& windowHost()
{
    static MainWindowHost host;
    return host;
}
} // namespace

void DevicesRegistration::registerMakers()
{
    // Shared owners decide a device's life: it has no QObject parent.
    LaserDeviceBase::setFactory([] { return std::make_shared<LaserDevice>(); });
    MainWindow::setConnectDeviceHandler([] { DlgConnectDevice::runFor(windowHost().getWindow()); });
    WorkflowPageBase::setConsoleFactory([](QWidget* parent) -> QDialog* { return new DlgConsole(parent); });
}

void DevicesRegistration::attachMainWindow(MainWindow* window)
{
    windowHost().setWindow(window);
    Controller::setDefaultHost(window ? &windowHost() : nullptr);
}

MainWindow* DevicesRegistration::mainWindow() { return windowHost().getWindow(); }
