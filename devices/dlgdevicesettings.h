// The device settings form: a basic page and a G-code page, shown for the selected device, whose kept laser-mode
// answers the basic page can forget.
#pragma once

#include <memory>

#include "fludialog.h"

class DeviceSettingsBase;
class DeviceSettingsGCode;
class DlgDeviceSettingsPrivate;

class DlgDeviceSettings : public FluDialog {
    Q_OBJECT
public:
    explicit DlgDeviceSettings(QWidget* parent = nullptr);
    ~DlgDeviceSettings() override;

    // The empty-device-list alert when the window keeps no device; otherwise the form, modal and centred.
    static void runFor(QWidget* parent);

    DeviceSettingsBase* getBasePage() const;
    DeviceSettingsGCode* getGCodePage() const;
    // Fills the pages from the selected device (the first of the window's list) and its current mode.
    void showSelectedDevice();

private:
    std::unique_ptr<DlgDeviceSettingsPrivate> d;
};
