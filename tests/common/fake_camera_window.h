// A stand-in main window for the camera tests: folders of the test's own, a device the test sets, every command
// and alert recorded in order, and a camera station on a capture context the test chooses. Installed while it
// lives.
#pragma once

#include <QDir>
#include <QFileInfo>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTransform>
#include <functional>
#include <memory>

#include "camerastation.h"
#include "camerastationwindow.h"
#include "filecapcontext.h"
#include "laserdevice.h"
#include "qc_applicationwindow.h"

class FakeCameraWindow : public CameraStationWindow {
public:
    // dataDir holds "files" and "cache"; the camera's context comes from makeContext (the pictures of
    // "files/camera" and no V4L2 camera when it is empty).
    explicit FakeCameraWindow(const QString& dataDir, CameraStation::ContextFactory makeContext = {})
        : filesDir(dataDir + QStringLiteral("/files")), cacheDir(dataDir + QStringLiteral("/cache"))
    {
        QDir().mkpath(filesDir);
        QDir().mkpath(cacheDir);
        if (!makeContext) {
            const QString pictures = filesDir + QLatin1Char('/') + QLatin1String(CameraStation::PictureCameraFolder);
            makeContext = [pictures] { return std::make_unique<FileCapContext>(FileCapContext::picturesIn(pictures)); };
        }
        camera = std::make_unique<CameraStation>(*this, std::move(makeContext));
        install(this);
    }
    ~FakeCameraWindow() override
    {
        uninstall(this);
        camera.reset();
    }

    QString filesDir;
    QString cacheDir;
    DevicePtr current;
    // Whether the current device's link is open.
    bool deviceOpen = true;
    QList<DevicePtr> devices;
    QTransform matrix;
    QRectF rect;
    QStringList calls;
    QC_ApplicationWindow facade;
    std::unique_ptr<CameraStation> camera;
    // What the image trace and the alignment command do besides being recorded.
    std::function<void(const QString&)> traceHook;
    std::function<void()> alignHook;

    QString getFilesDir() const override { return filesDir; }
    QString getCacheDir() const override { return cacheDir; }
    // The shipped files lie in the test's own "files".
    QString findDataFile(const QString& relativePath) const override
    {
        const QString path = filesDir + QLatin1Char('/') + relativePath;
        return QFileInfo::exists(path) ? path : QString();
    }
    DevicePtr getCurrentDevice() const override { return current; }
    bool isDeviceOpen() const override { return current && deviceOpen; }
    LaserDef::ControlType getCurrentControlType() const override
    {
        return current ? current->getControlType() : LaserDef::NONE;
    }
    QList<DevicePtr> getDeviceList() const override { return devices; }
    QTransform getDeviceMatrix() const override { return matrix; }
    QRectF getDeviceRect() const override { return rect; }
    void onDeviceHomeClicked() override { withDevice(QStringLiteral("home")); }
    void onDeviceFocusClicked() override { withDevice(QStringLiteral("focus")); }
    void onDeviceFrameClicked(QPointF low, QPointF high) override
    {
        withDevice(QStringLiteral("frame %1 %2 %3 %4").arg(low.x()).arg(low.y()).arg(high.x()).arg(high.y()));
    }
    void onDeviceProduceFileClicked(const QString& path, QPointF, QPointF) override
    {
        withDevice(QStringLiteral("start ") + path);
    }
    void onDeviceProduceStopClicked() override { withDevice(QStringLiteral("stop")); }
    void showCameraOverlay(const QString& path) override { calls << QStringLiteral("overlay ") + path; }
    void setCameraOverlayOpacity(int percent) override { calls << QStringLiteral("opacity %1").arg(percent); }
    QC_ApplicationWindow& getAppWindow() override { return facade; }
    int dialogConnectDevice() override { return alert(QStringLiteral("alert connect")); }
    int dialogChangeCamera() override { return alert(QStringLiteral("alert change camera")); }
    int dialogCapturingImage() override { return alert(QStringLiteral("alert camera busy")); }
    int dialogCameraAlignFinished() override { return alert(QStringLiteral("alert align finished")); }
    int dialogDeviceProblem(const QString& text) override { return alert(QStringLiteral("problem ") + text); }
    CameraStation& getCamera() override { return *camera; }
    void onDeviceCameraAlignClicked() override
    {
        calls << QStringLiteral("camera align");
        if (alignHook) {
            alignHook();
        }
    }
    void onDeviceCameraSetingClicked() override { calls << QStringLiteral("camera settings"); }
    void onDeviceCameraImportClicked() override { calls << QStringLiteral("camera import"); }
    void onImageTrace(const QString& path) override
    {
        calls << QStringLiteral("trace ") + path;
        if (traceHook) {
            traceHook(path);
        }
    }

    // The calls that start with prefix.
    QStringList callsOf(const QString& prefix) const
    {
        return calls.filter(QRegularExpression("^" + QRegularExpression::escape(prefix)));
    }

private:
    int alert(const QString& what)
    {
        calls << what;
        return 0;
    }
    // Records the command; without an open device the connection alert instead.
    bool withDevice(const QString& command)
    {
        if (!current || !deviceOpen) {
            alert(QStringLiteral("alert connect"));
            return false;
        }
        calls << command;
        return true;
    }
};
