// The modal dialog in which the user picks a device of the device list and a serial port before connecting.
#pragma once

#include <QList>
#include <QSerialPortInfo>
#include <memory>

#include "fludialog.h"

class ConnectIP;
class ConnectUSB;
class ConnectWiFi;
class DlgConnectDevicePrivate;

class DlgConnectDevice : public FluDialog {
    Q_OBJECT
public:
    explicit DlgConnectDevice(QWidget* parent = nullptr);
    ~DlgConnectDevice() override;

    // The serial position chosen on the serial page (0 is "(Choose)").
    int getSerialIndex() const;
    int getDeviceIndex() const;
    // The chosen port from the list of the last refresh; empty for the model reached without one, or when no
    // port is chosen.
    QSerialPortInfo getSerialPortInfo() const;
    // The path to open when it is not one of the system's listed ports: the path the user typed, or a serial
    // device found by its name. Empty otherwise (then getSerialPortInfo names the port).
    QString getSerialPortPath() const;
    QString getDeviceName() const;
    ConnectUSB* getUsbPage() const;
    ConnectWiFi* getWiFiPage() const;
    ConnectIP* getIPPage() const;
    QList<QSerialPortInfo> getPortList() const { return portList; }
    // Serial devices in folder whose names a user knows from the machine's cable (USB serial adapters,
    // boards that speak over USB, Bluetooth serial links), sorted by path.
    static QStringList serialDevicePaths(const QString& folder = QStringLiteral("/dev"));

    // Hands the serial page "(Choose)" and the port names; true keeps the shown port chosen where it now is.
    void showPortNames(const QList<QString>& names, bool keepSelection);
    // The folder serial devices are looked for in by name (the system's "/dev").
    void setDeviceFolder(const QString& folder) { deviceFolder = folder; }

public slots:
    void onTabConnectCurrentChanged(int index);
    void onPortRefreshClicked();
    void onDeviceRefreshClicked();
    // Creates a device by hand; an accepted one is listed and the settings file written.
    void onCreateDeviceClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The port list read again and handed to the serial page; true keeps the shown port selected.
    void refreshPorts(bool keepSelection);
    // The path of the port chosen on the serial page; empty when none is.
    QString chosenPortPath() const;

    std::unique_ptr<DlgConnectDevicePrivate> d;
    QList<QSerialPortInfo> portList;
    // Serial devices the system's list left out, listed after it.
    QStringList foundPaths;
    QString deviceFolder = QStringLiteral("/dev");
};
