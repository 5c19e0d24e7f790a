// The main window in its camera role: the camera it owns, the camera dialogs it opens, and the picture under the
// drawing.
#include "camerastation.h"
#include "dlgcameraalign.h"
#include "devicestation.h"
#include "dlgcamerasettings.h"
#include "laserdevice.h"
#include "lc_veltrarecording.h"
#include "mainwindow.h"
#include "qc_applicationwindow.h"

bool MainWindow::isDeviceOpen() const { return station->isDeviceOpen(); }

LaserDef::ControlType MainWindow::getCurrentControlType() const
{
    const DevicePtr device = getCurrentDevice();
    return device ? device->getControlType() : LaserDef::NONE;
}

// The job goes to the machine as the wizard wrote it: no job of the drawing is written beside it. It is the
// alignment target's job, which runs at the target's own place.
void MainWindow::onDeviceProduceFileClicked(const QString& path, QPointF low, QPointF high)
{
    if (!path.isEmpty() && checkDeviceValid(true)) {
        const bool vendor = getCurrentControlType() == LaserDef::VELTRA;
        station->startAlignment(path, vendor ? facade()->cameraAlignVendorJob() : nullptr,
                                facade()->cameraAlignPlacement(!vendor), low, high);
    }
}

void MainWindow::showCameraOverlay(const QString& path)
{
    facade()->slotDeviceUpdateOverlay(path.toLocal8Bit().toStdString());
}

void MainWindow::setCameraOverlayOpacity(int percent) { facade()->slotDeviceUpdateTransparent(percent); }

void MainWindow::onDeviceCameraSetingClicked()
{
    if (!cameraSettings) {
        cameraSettings = new DlgCameraSettings(this);
        cameraSettings->moveToCenter();
    }
    camera->renewContext();
    cameraSettings->exec();
}

void MainWindow::onDeviceCameraAlignClicked()
{
    if (!checkCameraValid(true))
        return;
    DlgCameraAlign wizard(this);
    wizard.moveToCenter();
    wizard.exec();
}

// The bed picture covers the page, as the bed does.
void MainWindow::onImageTrace(const QString& path) { runImageTrace(path, false); }
