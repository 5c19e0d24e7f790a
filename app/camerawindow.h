// What the camera pages ask of the main window: its cache folder and shipped files, whether the current device's link
// is open and how it is driven, the device's commands, the overlay's opacity, the facade, the alerts, the camera
// dialogs and the camera's commands. The main window implements it and installs itself; tests install a fake.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>

#include "installedwindow.h"
#include "laserdef.h"

class CameraCommands;
class QC_ApplicationWindow;

class CameraWindow : public InstalledWindow<CameraWindow> {
public:
    virtual ~CameraWindow();

    // --- Folders: the data "cache" directory, without a trailing separator ---
    virtual QString getCacheDir() const = 0;
    // A file the program ships (below "files"), where the build or an install put it; empty when there is none.
    virtual QString findDataFile(const QString& relativePath) const = 0;

    // --- The machine ---
    // Whether the current device's link is open (false without a current device).
    virtual bool isDeviceOpen() const = 0;
    // How the current device is driven; NONE without a current device.
    virtual LaserDef::ControlType getCurrentControlType() const = 0;
    virtual QTransform getDeviceMatrix() const = 0;
    virtual QRectF getDeviceRect() const = 0;
    // Each needs an open device and otherwise shows the device-connection alert.
    virtual void onDeviceHomeClicked() = 0;
    virtual void onDeviceFocusClicked() = 0;
    // Frames the alignment target's box (machine points) where its job runs.
    virtual void onDeviceFrameClicked(QPointF low, QPointF high) = 0;
    // Starts the alignment target's job as the wizard last wrote it (its file at path, or the vendor controller's
    // calls the facade keeps) on the current device: no job of the drawing is written or sent beside it. Its moves
    // go over the box (machine points) where its frame goes, which the machine rules check before any of it is sent.
    virtual void onDeviceProduceFileClicked(const QString& path, QPointF low, QPointF high) = 0;
    virtual void onDeviceProduceStopClicked() = 0;

    // --- The canvas: the camera picture under the drawing of the current project ---
    // The overlay's opacity in percent, 0 to 100.
    virtual void setCameraOverlayOpacity(int percent) = 0;
    // The drawing's facade, which keeps the camera-alignment target makers.
    virtual QC_ApplicationWindow& getAppWindow() = 0;

    // --- Alerts; each returns the dialog's result ---
    virtual int dialogConnectDevice() = 0;
    // A camera command that was refused or went wrong, with its reason.
    virtual int dialogDeviceProblem(const QString& text) = 0;

    // --- The camera and its dialogs ---
    virtual CameraCommands& getCamera() = 0;
    // Renews the camera list and runs the camera settings.
    virtual void onDeviceCameraSetingClicked() = 0;
    // Runs the camera alignment wizard after the camera checks.
    virtual void onDeviceCameraAlignClicked() = 0;
    // Loads another program's camera calibration into the current device.
    virtual void onDeviceCameraImportClicked() = 0;
};
