// The camera role of the main window.
#include "camerawindow.h"

CameraWindow::~CameraWindow() { uninstall(this); }
