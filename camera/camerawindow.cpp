// The one installed camera window.
#include "camerawindow.h"

#include <atomic>

namespace {
std::atomic<CameraWindow*> installedCameraWindow{nullptr};
}

CameraWindow::~CameraWindow() { uninstall(this); }

CameraWindow* CameraWindow::get() { return installedCameraWindow.load(); }

void CameraWindow::install(CameraWindow* window) { installedCameraWindow.store(window); }

void CameraWindow::uninstall(CameraWindow* window)
{
    CameraWindow* expected = window;
    // A window clears the pointer only while it is still the installed one, so destroying an old
    // window after its successor was installed leaves the successor in place.
    installedCameraWindow.compare_exchange_strong(expected, nullptr);
}
