// A stand-in main window in its device-list role for page and dialog tests: the list operations record their call
// and change the devices as the window would. Installed while it lives.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "laserdevice.h"
#include "devicelistwindow.h"
#include "recorded_calls.h"

// Keeps a plain in-memory device list behind the window's interface, so that pages and dialogs can
// be driven without real settings or hardware. Operations log their call first and only then check
// the index or pointer, so a refused call still shows in the log while the list stays as it was.
// Later reads through the getters see what earlier operations did to the list. Tests fill the
// public fields beforehand to set the starting state and the answers.
class FakeDeviceListWindow : public RecordingFake<DeviceListWindow> {
public:
    using RecordingFake::RecordingFake;

    // Held apart from the list: no list operation here changes it, so a test that needs a current
    // device sets it itself.
    std::shared_ptr<LaserDevice> device;
    QList<std::shared_ptr<LaserDevice>> devices;
    QString thumbnail = LaserDevice::unknownThumbnailPath();
    QList<std::shared_ptr<LaserDevice>> presets;
    // What saveSettings answers: false stands for a settings file that could not be written.
    bool settingsWritten = true;
    QString settingsPath;

    QList<std::shared_ptr<LaserDevice>> getDeviceList() const override { return devices; }
    std::shared_ptr<LaserDevice> getCurrentDevice() const override { return device; }
    QString getDeviceThumbnailPath() const override { return thumbnail; }
    void onDlgConnectDevice() override { log.record("onDlgConnectDevice"); }
    void disconnectUSBDevice() override { log.record("disconnectUSBDevice"); }

    QList<std::shared_ptr<LaserDevice>> getPresetDeviceList() override { return presets; }
    void addDeviceFromPresetList(int index) override
    {
        log.record("addDeviceFromPresetList", index);
        // A clone goes into the list, so the entry is an object apart from the preset. With two
        // presets, index 2 is logged but adds nothing.
        if (index >= 0 && index < presets.size())
            devices.append(presets.at(index)->clone());
    }
    void addDeviceToDeviceList(const QString& controlType, const QString& deviceType, const QString& displayName,
                               double width, double height, LaserDef::LaserOrigin origin) override
    {
        // The three texts become one comma-joined entry; the size and origin are not in it and are
        // read from the appended device instead.
        log.recordText("addDeviceToDeviceList",
                       QStringList{controlType, deviceType, displayName}.join(QLatin1Char(',')));
        auto added = std::make_shared<LaserDevice>();
        added->setDisplayName(displayName);
        added->setDeviceType(deviceType);
        added->setXAxisStroke(width);
        added->setYAxisStroke(height);
        added->setLaserOrigin(origin);
        devices.append(added);
    }
    bool modifyDeviceFromDeviceList(int index, const QString& controlType, const QString& deviceType,
                                    const QString& displayName, double width, double height,
                                    LaserDef::LaserOrigin origin) override
    {
        // The size and origin can be checked through this entry; the device itself takes over only
        // the name and type below.
        log.record("modifyDeviceFromDeviceList", index, width, height, static_cast<int>(origin));
        if (index < 0 || index >= devices.size())
            return false;
        devices.at(index)->setDisplayName(displayName);
        devices.at(index)->setDeviceType(deviceType);
        Q_UNUSED(controlType);
        return true;
    }
    bool removeDeviceFromDeviceList(int index) override
    {
        log.record("removeDeviceFromDeviceList", index);
        if (index < 0 || index >= devices.size())
            return false;
        devices.removeAt(index);
        return true;
    }
    void appendDeviceToDeviceList(const std::shared_ptr<LaserDevice>& added) override
    {
        log.record("appendDeviceToDeviceList");
        // The list shares the caller's object rather than a copy, so later changes to it show in
        // both places. A null pointer is logged but not added.
        if (added)
            devices.append(added);
    }
    void selectDeviceFromDeviceList(int index) override
    {
        log.record("selectDeviceFromDeviceList", index);
        // Selecting moves the device to the front and shifts those before it back by one: index 2
        // of A, B, C gives C, A, B. Indexes a caller kept from before may then name other devices.
        if (index >= 0 && index < devices.size())
            devices.prepend(devices.takeAt(index));
    }
    bool saveSettings() override
    {
        log.record("saveSettings");
        return settingsWritten;
    }
    QString getSettingsFilePath() const override { return settingsPath; }
    int dialogDeviceListEmpty() override
    {
        log.record("dialogDeviceListEmpty");
        return 0;
    }

    void modifyDeviceCutOrigin(int deviceIndex, int cutOrigin) override
    {
        // Log only: the index is not checked and the device keeps its origin.
        log.record("modifyDeviceCutOrigin", deviceIndex, cutOrigin);
    }
    void modifyDeviceJobOrigin(int deviceIndex, int alignH, int alignV) override
    {
        log.record("modifyDeviceJobOrigin", deviceIndex, alignH, alignV);
    }
    void forgetLaserModeAnswers(int deviceIndex) override
    {
        log.record("forgetLaserModeAnswers", deviceIndex);
        if (deviceIndex < 0 || deviceIndex >= devices.size())
            return;
        // The settings are changed in a local object, so they must be set back on the device for
        // the change to reach it.
        LaserDeviceSettings settings = devices.at(deviceIndex)->getDeviceSettings();
        settings.forgetLaserModeAnswers();
        devices.at(deviceIndex)->setDeviceSettings(settings);
    }
};
