// The "基础设置" page of the device settings: work size, start position, work and job origin, Z axis, laser
// offset, end position, the scan offset list and the device's kept answers about the machine's laser mode.
#pragma once

#include <QWidget>
#include <memory>

class DeviceSettingsBasePrivate;
class LaserModeAnswers;

class DeviceSettingsBase : public QWidget {
    Q_OBJECT
public:
    explicit DeviceSettingsBase(QWidget* parent = nullptr);
    ~DeviceSettingsBase() override;

    // Shows a machine's work area in the width and height boxes.
    void showWorkArea(double width, double height);
    double getWorkWidth() const;
    double getWorkHeight() const;
    LaserModeAnswers* getLaserModeAnswers() const;

private:
    std::unique_ptr<DeviceSettingsBasePrivate> d;
};
