// The camera commands the pages drive: choosing and opening a camera, taking and correcting pictures, laying them
// under the drawing or tracing them, and aligning the camera to the bed. The main window's camera carries them out.
#pragma once

#include <QList>
#include <QPointF>
#include <QString>

class CameraCommands {
public:
    // Files in the cache directory, each overwritten by its step.
    static constexpr const char* CaptureFile = "capture.jpg";
    static constexpr const char* UndistortedFile = "capture_undistorted.jpg";
    static constexpr const char* BedFile = "capture_dst.jpg";

    virtual ~CameraCommands();

    // --- Choosing and opening a camera ---
    // One name per camera, in the order of the camera list (empty when a camera gives none).
    virtual QList<QString> availableCameraNames() const = 0;
    // Chooses the format of the chosen camera.
    virtual void availableCameraFormats() = 0;
    virtual void setCameraDeviceID(int index) = 0;
    // Closes an open stream, opens the chosen camera and format and sizes the frame buffer.
    virtual void openCamera() = 0;
    // Closes an open stream; the camera can be opened again at once.
    virtual void closeCamera() = 0;
    // Reads the camera list again, so that a camera plugged in since is listed. An open stream is opened again
    // with the same camera and format numbers.
    virtual void renewContext() = 0;

    // --- Pictures ---
    // True when a stream is open and no capture runs; otherwise false, after the matching alert when alert is set.
    virtual bool checkCameraValid(bool alert) = 0;
    // Takes one picture into "capture.jpg"; its path, or empty when none was taken.
    virtual QString onDeviceCaptureClicked() = 0;
    // Corrects "capture.jpg" for the lens into "capture_undistorted.jpg"; its path, or empty.
    virtual QString onDeviceUndistortedClicked() = 0;
    // The perspective from four picture points (pixels of the corrected picture) to the same four points on the
    // bed (mm), stored with the current device's camera calibration. Needs an open device.
    virtual void onDeviceCalculatePerspectiveClicked(const QList<QPointF>& srcPoints,
                                                     const QList<QPointF>& disPoints) = 0;
    // Takes a picture and lays its bed picture under the drawing.
    virtual void onDeviceOverlayClicked() = 0;
    // Takes a picture and runs the image trace on its bed picture.
    virtual void onDeviceTraceClicked() = 0;
};
