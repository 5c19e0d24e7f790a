// The main window's camera: one capture context, the chosen camera and format, at most one open stream and its
// frame buffer; the pictures it takes, corrected for the lens and laid onto the machine bed, go under the
// drawing as the canvas overlay or to the image trace. Everything runs on the GUI thread.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "cameracommands.h"
#include "cameracorrection.h"
#include "camerastationwindow.h"
#include "capcontext.h"

class CameraStation : public CameraCommands {
public:
    using ContextFactory = std::function<std::unique_ptr<CapContext>()>;

    // The folder under "files" whose pictures are offered as cameras, for a user without one.
    static constexpr const char* PictureCameraFolder = "camera";

    // The system's cameras through V4L2, followed by the pictures of a folder.
    static std::unique_ptr<CapContext> systemContext(const QString& pictureFolder);
    // The rule that chooses a camera's format: among the formats that qualify, the last whose width or height
    // beats the best so far. current is kept when none qualifies.
    static int chooseFormat(const std::vector<CapFormatInfo>& formats, int current);

    // An empty factory makes the system context with the pictures of the window's "files/camera" folder.
    CameraStation(CameraStationWindow& window, ContextFactory makeContext = {});
    ~CameraStation() override;
    CameraStation(const CameraStation&) = delete;
    CameraStation& operator=(const CameraStation&) = delete;

    // --- Choosing and opening a camera ---
    // One name per camera of the context, in its order (empty when a camera gives none).
    QList<QString> availableCameraNames() const override;
    // Chooses the format of the chosen camera (chooseFormat).
    void availableCameraFormats() override;
    void setCameraDeviceID(int index) override { cameraId = index; }
    void setCameraFormatID(int index) { formatId = index; }
    // Closes an open stream, opens the chosen camera and format and sizes the frame buffer.
    void openCamera() override;
    // Closes an open stream; the context stays, so a camera can be opened again at once.
    void closeCamera() override;
    // A new context, so that the camera list is current. Streams end with their context: an open stream is
    // opened again on the new one, with the same camera and format numbers.
    void renewContext() override;

    // --- Pictures ---
    // True when a stream is open and no capture runs; otherwise false, after the matching alert when alert is set.
    bool checkCameraValid(bool alert) override;
    // Takes one picture into "capture.jpg"; its path, or empty when none was taken.
    QString onDeviceCaptureClicked() override;
    // Corrects "capture.jpg" for the lens into "capture_undistorted.jpg" with the calibration of
    // calibrationDevice() (the default one without any device); its path, or empty.
    QString onDeviceUndistortedClicked() override;
    // The perspective from four picture points (pixels of the corrected picture) to the same four points on the
    // bed (mm), stored as the inverse perspective of the current device and of the first listed device of its
    // type. Needs an open device.
    void onDeviceCalculatePerspectiveClicked(const QList<QPointF>& srcPoints, const QList<QPointF>& disPoints) override;
    // Takes a picture and lays its bed picture under the drawing.
    void onDeviceOverlayClicked() override;
    // Takes a picture and runs the image trace on its bed picture.
    void onDeviceTraceClicked() override;
    void takeImage();
    // Lens correction, bed picture, then the trace or the overlay. id carries nothing.
    void imageSaved(int id, const QString& fileName);

    // The device whose camera calibration applies: the current one, else the selected (first listed) one; null
    // when there is no device at all.
    CameraStationWindow::DevicePtr calibrationDevice() const;

    // --- Read-outs ---
    int getCameraDeviceID() const { return cameraId; }
    int getCameraFormatID() const { return formatId; }
    int getCameraStreamID() const { return streamId; }
    CapFormatInfo getCurrentFormat() const { return currentFormat; }
    bool isCapturing() const { return capturing; }
    bool isTraceRequested() const { return traceRequest; }

private:
    QString cachePath(const char* file) const;
    // Grabs the newest frame and saves it as "capture.jpg": its path, or empty. A camera that gives no frame is
    // taken as gone: the stream is closed and the camera-invalid alert shown.
    QString grabToFile();

    CameraStationWindow& window;
    ContextFactory makeContext;
    std::unique_ptr<CapContext> context;
    CameraCorrection correction;
    int cameraId = -1;
    int formatId = -1;
    int streamId = -1;
    CapFormatInfo currentFormat;
    QByteArray frame;
    bool capturing = false;
    bool traceRequest = false;
};
