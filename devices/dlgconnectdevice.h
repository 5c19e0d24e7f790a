// The modal dialog in which the user picks a device of the device list and a serial port before connecting.
#pragma once

#include <QList>
#include <QSerialPortInfo>
#include <memory>

#include "fludialog.h"

class ConnectUSB;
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
    QString getDeviceName() const;
    ConnectUSB* getUsbPage() const;
    QList<QSerialPortInfo> getPortList() const { return portList; }

public slots:
    void onTabConnectCurrentChanged(int index);
    void onPortRefreshClicked();
    void onDeviceRefreshClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The port list read again and handed to the serial page; true keeps the shown port selected.
    void refreshPorts(bool keepSelection);

    std::unique_ptr<DlgConnectDevicePrivate> d;
    QList<QSerialPortInfo> portList;
};
