// The "基础设置" page of the device settings: work size, start position, work and job origin, Z axis, laser
// offset, end position and the scan offset list.
#pragma once

#include <QWidget>
#include <memory>

class DeviceSettingsBasePrivate;

class DeviceSettingsBase : public QWidget {
    Q_OBJECT
public:
    explicit DeviceSettingsBase(QWidget* parent = nullptr);
    ~DeviceSettingsBase() override;

    // Shows a machine's work area in the width and height boxes.
    void showWorkArea(double width, double height);
    double getWorkWidth() const;
    double getWorkHeight() const;

private:
    std::unique_ptr<DeviceSettingsBasePrivate> d;
};
