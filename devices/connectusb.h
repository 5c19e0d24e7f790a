// The serial page of the connect dialog: a serial port and a device of the device list to connect.
#pragma once

#include <QWidget>
#include <memory>

class ConnectUSBPrivate;

class ConnectUSB : public QWidget {
    Q_OBJECT
public:
    explicit ConnectUSB(QWidget* parent = nullptr);
    ~ConnectUSB() override;

    // Fills the serial list (position 0 is "(Choose)") and selects position 0.
    void setSerialNames(const QList<QString>& names);
    QString getSerialName() const;
    int getSerialIndex() const;
    void setSerialIndex(int index);
    // The port path the user typed, trimmed; empty when none was typed.
    QString getTypedPath() const;
    void setTypedPath(const QString& path);
    // Fills the device list in device-list order and selects the first device.
    void setDeviceNames(const QList<QString>& names);
    QString getDeviceName() const;
    int getDeviceIndex() const;
    // Selects a device without the choice's side effects (no indexChanged, the serial list stays as it is); an
    // index outside the list is stored as given and leaves the shown name as it was.
    void setDeviceIndex(int index);

signals:
    void refreshDevice();
    void refreshSerial();

public slots:
    // Shows the device's ports and the port typed for it last time.
    void onDeviceIndexChanged(int index);
    // A port picked from the list replaces a typed one; "(Choose)" disconnects, unless a job on the machine keeps the
    // link (told).
    void onSerialIndexChanged(int index);

private:
    friend class ConnectUSBPrivate;
    void setSerialRefreshEnabled(bool enabled);

    std::unique_ptr<ConnectUSBPrivate> d;
    QList<QString> serialNames;
    // The chosen device is reached without a serial port: its list offers the automatic choice.
    bool vendorDevice = false;
    // The serial position shown before the user's last choice, restored when a disconnect is refused.
    int shownSerialIndex = 0;
};
