// The main window's device-list role: the devices it keeps and the current one, as the device dialogs, the connect
// dialog, the device card and the job views read and change them.
#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "installedwindow.h"
#include "laserdef.h"

class LaserDevice;

class DeviceListWindow : public InstalledWindow<DeviceListWindow> {
public:
    virtual ~DeviceListWindow();

    // The configured devices; the first is the selected one.
    virtual QList<std::shared_ptr<LaserDevice>> getDeviceList() const = 0;
    virtual std::shared_ptr<LaserDevice> getCurrentDevice() const = 0;
    virtual QString getDeviceThumbnailPath() const = 0;
    virtual void onDlgConnectDevice() = 0;
    virtual void disconnectUSBDevice() = 0;

    // --- The list as the device dialogs change it; indexes outside the list are ignored ---
    // The built-in machines, made on the first call and kept.
    virtual QList<std::shared_ptr<LaserDevice>> getPresetDeviceList() = 0;
    // Appends a copy of the preset with its own identifier.
    virtual void addDeviceFromPresetList(int index) = 0;
    virtual void addDeviceToDeviceList(const QString& controlType, const QString& deviceType,
                                       const QString& displayName, double width, double height,
                                       LaserDef::LaserOrigin origin) = 0;
    // The connected device is rewritten or removed only when its link may change (never under a job): false when
    // refused, and told.
    virtual bool modifyDeviceFromDeviceList(int index, const QString& controlType, const QString& deviceType,
                                            const QString& displayName, double width, double height,
                                            LaserDef::LaserOrigin origin) = 0;
    virtual bool removeDeviceFromDeviceList(int index) = 0;
    // A device made elsewhere (read from a profile) joins the end of the list.
    virtual void appendDeviceToDeviceList(const std::shared_ptr<LaserDevice>& device) = 0;
    // The device becomes the first, selected one.
    virtual void selectDeviceFromDeviceList(int index) = 0;
    virtual void modifyDeviceCutOrigin(int deviceIndex, int cutOrigin) = 0;
    virtual void modifyDeviceJobOrigin(int deviceIndex, int alignH, int alignV) = 0;
    // The device's kept answers about the machine's laser mode ($32) are forgotten: it is asked again.
    virtual void forgetLaserModeAnswers(int deviceIndex) = 0;
    // Writes the settings file whole or not at all (the old file stays on a failure); false when not written.
    virtual bool saveSettings() = 0;
    virtual QString getSettingsFilePath() const = 0;
    // Tells the user there is no device to work on.
    virtual int dialogDeviceListEmpty() = 0;
};
