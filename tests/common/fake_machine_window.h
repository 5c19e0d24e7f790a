// A stand-in main window in its machine role for page tests: records every command and answers the read-outs
// from fields the test sets. Installed while it lives.
#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "laserdevice.h"
#include "machinewindow.h"
#include "recorded_calls.h"

// Keeps a machine's state in public fields and turns a page's commands into log lines, so a test
// sets the fields, drives the page and then compares the log. Read-outs answer straight from the
// fields and leave no line. Commands write theirs through log, which comes with the constructors
// from RecordingFake; of them, just the device list operations go on to change a field here. A job
// start also runs onStart before it returns, which lets a test change produce while the page is
// still inside its own call. The current device and the device list are separate fields, so a test
// that needs them to agree sets both.
class FakeMachineWindow : public RecordingFake<MachineWindow> {
public:
    using RecordingFake::RecordingFake;

    // Null until a test sets it, so a page can be shown having no current device. The list
    // operations below leave it alone, selectDeviceFromDeviceList included.
    std::shared_ptr<LaserDevice> device;
    QList<std::shared_ptr<LaserDevice>> devices;
    QString thumbnail = LaserDevice::unknownThumbnailPath();
    ProduceState produce;
    // Three entries from the start, and four in each coordinate list below, so a page that reads
    // by index finds a number before the test has set one. A test that puts in a shorter list
    // takes that away.
    QList<int> lineCounts{0, 0, 0};
    QList<double> machineCoord{0, 0, 0, 0};
    QList<double> storedCoord{0, 0, 0, 0};
    int machineState = -1;
    // What checkDeviceValid answers; with alert set a refusal is recorded as the alert.
    bool deviceOpen = true;
    bool modeVisible = false;
    QList<QString> modeNames;
    int currentMode = 0;
    bool switchLaser = true;
    bool cameraButtonsVisible = false;
    // What the machine does when a job is started, such as refusing it at once.
    std::function<void()> onStart;
    QList<std::shared_ptr<LaserDevice>> presets;
    // What saveSettings answers: false stands for a settings file that could not be written.
    bool settingsWritten = true;
    QString settingsPath;
    QString lastFolder;

    QList<std::shared_ptr<LaserDevice>> getDeviceList() const override { return devices; }
    std::shared_ptr<LaserDevice> getCurrentDevice() const override { return device; }
    QString getDeviceThumbnailPath() const override { return thumbnail; }
    // An open device answers true and leaves no line, whatever alert says. A closed one answers
    // false and is logged just when alert is true, so a log without the alert line does not prove
    // that the device was open.
    bool checkDeviceValid(bool alert) override
    {
        if (!deviceOpen && alert)
            log.record("alertNotConnected");
        return deviceOpen;
    }
    void onDlgConnectDevice() override { log.record("onDlgConnectDevice"); }
    void disconnectUSBDevice() override { log.record("disconnectUSBDevice"); }

    // The list operations record their call and change the devices list as the window would.
    QList<std::shared_ptr<LaserDevice>> getPresetDeviceList() override { return presets; }
    void addDeviceFromPresetList(int index) override
    {
        // Logged before the range check, so an index out of range still shows in the log while the
        // list stays as it was. With two presets, index 1 appends a clone of the second and index
        // 2 appends nothing.
        log.record("addDeviceFromPresetList", index);
        if (index >= 0 && index < presets.size())
            devices.append(presets.at(index)->clone());
    }
    void addDeviceToDeviceList(const QString& controlType, const QString& deviceType, const QString& displayName,
                               double width, double height, LaserDef::LaserOrigin origin) override
    {
        // The line holds the three texts in this order, without the size or the origin. Those are
        // checked on the new last entry of devices, while the control type is found in the log
        // alone.
        log.recordText("addDeviceToDeviceList",
                       QStringList{controlType, deviceType, displayName}.join(QLatin1Char(',')));
        // A new device on each call: the same arguments twice give two entries, as no duplicate is
        // looked for.
        auto added = std::make_shared<LaserDevice>();
        added->setDisplayName(displayName);
        added->setDeviceType(deviceType);
        added->setXAxisStroke(width);
        added->setYAxisStroke(height);
        added->setLaserOrigin(origin);
        devices.append(added);
    }
    void modifyDeviceFromDeviceList(int index, const QString& controlType, const QString& deviceType,
                                    const QString& displayName, double width, double height,
                                    LaserDef::LaserOrigin origin) override
    {
        // The reverse of adding: the numbers are in the line, with the origin cast to its enum
        // number, and the texts are checked on the device. The line is written for an index out of
        // range too.
        log.record("modifyDeviceFromDeviceList", index, width, height, static_cast<int>(origin));
        if (index < 0 || index >= devices.size())
            return;
        // Changed in place through the shared pointer, so whoever holds this same device, such as
        // the device field, sees the new name and type at once.
        devices.at(index)->setDisplayName(displayName);
        devices.at(index)->setDeviceType(deviceType);
        Q_UNUSED(controlType);
    }
    void removeDeviceFromDeviceList(int index) override
    {
        log.record("removeDeviceFromDeviceList", index);
        // Later entries move down by one: removing index 1 from A, B, C leaves A, C, and C is then
        // index 1. If the device field points to the removed entry, it keeps that device alive.
        if (index >= 0 && index < devices.size())
            devices.removeAt(index);
    }
    void appendDeviceToDeviceList(const std::shared_ptr<LaserDevice>& added) override
    {
        log.record("appendDeviceToDeviceList");
        // A null pointer is logged but not added. The pointer itself is stored, not a clone as
        // with a preset, so the caller and the list share one device.
        if (added)
            devices.append(added);
    }
    void selectDeviceFromDeviceList(int index) override
    {
        log.record("selectDeviceFromDeviceList", index);
        // takeAt removes the entry before prepend puts it first: index 2 of A, B, C gives C, A, B.
        // Indexes a page kept from before the call may then mean other devices, so it has to read
        // the list again.
        if (index >= 0 && index < devices.size())
            devices.prepend(devices.takeAt(index));
    }
    bool saveSettings() override
    {
        // Written whatever the answer, so a save that fails is still seen to have been tried. No
        // file is touched here.
        log.record("saveSettings");
        return settingsWritten;
    }
    QString getSettingsFilePath() const override { return settingsPath; }
    QString getLastFolderName() const override { return lastFolder; }
    int dialogDeviceListEmpty() override
    {
        // No dialog opens, so the test is not held up waiting for a user; the answer is the same
        // on each call.
        log.record("dialogDeviceListEmpty");
        return 0;
    }

    // Returned by value, like the read-outs after it: a page sees a field the test has changed
    // only when it asks again.
    ProduceState getDeviceProduceState() const override { return produce; }
    QList<int> getDeviceFileLineCount() const override { return lineCounts; }
    QList<double> getDeviceMachineCoord() const override { return machineCoord; }
    QList<double> getDeviceStoredCoord() const override { return storedCoord; }
    int getDeviceMachineState() const override { return machineState; }

    bool getDeviceModeVisible() const override { return modeVisible; }
    QList<QString> getDeviceModeNames() const override { return modeNames; }
    int getDeviceCurrentMode() const override { return currentMode; }
    bool getDeviceSwitchLaser() const override { return switchLaser; }
    bool getDeviceCameraButtonsVisible() const override { return cameraButtonsVisible; }
    // currentMode is not changed, so getDeviceCurrentMode keeps its old answer until the test sets
    // the field.
    void onDeviceModeIndexChanged(int index) override { log.record("onDeviceModeIndexChanged", index); }

    void applyDeviceRect() override { log.record("applyDeviceRect"); }
    void applyDeviceMatrix() override { log.record("applyDeviceMatrix"); }
    void setPageRectInitedSize(double w, double h) override { log.record("setPageRectInitedSize", w, h); }
    void setDeviceRect(double x, double y, double w, double h) override { log.record("setDeviceRect", x, y, w, h); }
    void setDeviceMatrix(double a, double b, double c, double d, double e, double f) override
    {
        log.record("setDeviceMatrix", a, b, c, d, e, f);
    }

    // A press and its release are separate lines in the order they came, so a test can find a
    // release that is missing or sent twice. machineCoord stays as the test set it.
    void onJogXPlusPressed() override { log.record("onJogXPlusPressed"); }
    void onJogXPlusReleased() override { log.record("onJogXPlusReleased"); }
    void onJogXMinusPressed() override { log.record("onJogXMinusPressed"); }
    void onJogXMinusReleased() override { log.record("onJogXMinusReleased"); }
    void onJogYPlusPressed() override { log.record("onJogYPlusPressed"); }
    void onJogYPlusReleased() override { log.record("onJogYPlusReleased"); }
    void onJogYMinusPressed() override { log.record("onJogYMinusPressed"); }
    void onJogYMinusReleased() override { log.record("onJogYMinusReleased"); }
    void onJogZPlusPressed() override { log.record("onJogZPlusPressed"); }
    void onJogZPlusReleased() override { log.record("onJogZPlusReleased"); }
    void onJogZMinusPressed() override { log.record("onJogZMinusPressed"); }
    void onJogZMinusReleased() override { log.record("onJogZMinusReleased"); }
    void onJogAPlusPressed() override { log.record("onJogAPlusPressed"); }
    void onJogAPlusReleased() override { log.record("onJogAPlusReleased"); }
    void onJogAMinusPressed() override { log.record("onJogAMinusPressed"); }
    void onJogAMinusReleased() override { log.record("onJogAMinusReleased"); }
    void onJogStopClicked() override { log.record("onJogStopClicked"); }
    void onJogXYStepValueChanged(double step) override { log.record("onJogXYStepValueChanged", step); }
    void onJogZStepValueChanged(double step) override { log.record("onJogZStepValueChanged", step); }
    void onJogSpeedValueChanged(double feed) override { log.record("onJogSpeedValueChanged", feed); }

    void onDeviceMove() override { log.record("onDeviceMove"); }
    void onDeviceHomeClicked() override { log.record("onDeviceHomeClicked"); }
    void onDeviceFocusClicked() override { log.record("onDeviceFocusClicked"); }
    void onDeviceFrameClicked() override { log.record("onDeviceFrameClicked"); }
    void onDeviceAxisMoveLaserOnClicked(bool on) override { log.record("onDeviceAxisMoveLaserOnClicked", on); }
    void onDeviceSpindleStateChanged(bool on) override { log.record("onDeviceSpindleStateChanged", on); }
    void onDeviceActiveLaserClicked(bool on) override { log.record("onDeviceActiveLaserClicked", on); }
    void onDeviceSendMessageClicked(const QString& message) override
    {
        log.recordText("onDeviceSendMessageClicked", message);
    }

    void onDeviceZeroXYClicked() override { log.record("onDeviceZeroXYClicked"); }
    void onDeviceZeroZClicked() override { log.record("onDeviceZeroZClicked"); }
    void onDeviceChangeToolClicked(int index) override { log.record("onDeviceChangeToolClicked", index); }
    void onDeviceMovePositionClicked(double x, double y) override { log.record("onDeviceMovePositionClicked", x, y); }
    void onDeviceMoveOriginClicked() override { log.record("onDeviceMoveOriginClicked"); }
    // Goes by the same name in the log as the overload without arguments; the six numbers, start,
    // minimum and maximum, tell the two apart.
    void onDeviceFrameClicked(double startX, double startY, double minX, double minY, double maxX, double maxY) override
    {
        log.record("onDeviceFrameClicked", startX, startY, minX, minY, maxX, maxY);
    }
    void onDeviceSpindleSpeedChanged(int speed) override { log.record("onDeviceSpindleSpeedChanged", speed); }

    void onDeviceProduceStartClicked(const QString& path) override
    {
        // The line comes before onStart, so whatever onStart logs stands after the start that
        // caused it. Without an onStart the start is logged and produce stays as it was.
        log.recordText("onDeviceProduceStartClicked", path);
        if (onStart)
            onStart();
    }
    // Pause, resume and stop do not touch produce; a test that wants the page to see the job held
    // or ended sets that field itself.
    void onDeviceProducePauseClicked() override { log.record("onDeviceProducePauseClicked"); }
    void onDeviceProduceResumeClicked() override { log.record("onDeviceProduceResumeClicked"); }
    void onDeviceProduceStopClicked() override { log.record("onDeviceProduceStopClicked"); }
    // This and the job origin below reach the log alone: the index is not checked against devices
    // and no device is changed.
    void modifyDeviceCutOrigin(int deviceIndex, int cutOrigin) override
    {
        log.record("modifyDeviceCutOrigin", deviceIndex, cutOrigin);
    }
    void modifyDeviceJobOrigin(int deviceIndex, int alignH, int alignV) override
    {
        log.record("modifyDeviceJobOrigin", deviceIndex, alignH, alignV);
    }
};
