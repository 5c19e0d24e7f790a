// The material role of the main window.
#include "materialwindow.h"

MaterialWindow::~MaterialWindow() { uninstall(this); }
