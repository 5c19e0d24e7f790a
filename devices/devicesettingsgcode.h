// The "GCode" page of the device settings: the script added before and after every job.
#pragma once

#include <QWidget>
#include <memory>

class DeviceSettingsGCodePrivate;

class DeviceSettingsGCode : public QWidget {
    Q_OBJECT
public:
    explicit DeviceSettingsGCode(QWidget* parent = nullptr);
    ~DeviceSettingsGCode() override;

    void showGCode(const QString& start, const QString& end);
    QString getStartGCode() const;
    QString getEndGCode() const;

private:
    std::unique_ptr<DeviceSettingsGCodePrivate> d;
};
