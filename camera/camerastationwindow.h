// What the main window's camera asks of the main window beyond the camera role: the data "files" folder, the devices
// whose calibration it reads and writes, the overlay and the image trace its pictures go to, and the camera alerts.
// The main window implements it; tests use a fake.
#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "camerawindow.h"

class LaserDevice;

class CameraStationWindow : public CameraWindow {
public:
    using DevicePtr = std::shared_ptr<LaserDevice>;

    // The data "files" directory, without a trailing separator.
    virtual QString getFilesDir() const = 0;
    virtual DevicePtr getCurrentDevice() const = 0;
    // The device list; the selected device stands first.
    virtual QList<DevicePtr> getDeviceList() const = 0;
    // Lays the picture file (the bed picture) under the drawing of the current project.
    virtual void showCameraOverlay(const QString& path) = 0;
    // Runs the image trace on a picture file (the camera's bed picture).
    virtual void onImageTrace(const QString& path) = 0;
    virtual int dialogChangeCamera() = 0;
    virtual int dialogCapturingImage() = 0;
    virtual int dialogCameraAlignFinished() = 0;
};
