// The machine role of the main window.
#include "machinewindow.h"

MachineWindow::~MachineWindow() { uninstall(this); }
