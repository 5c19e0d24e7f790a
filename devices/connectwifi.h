// The Wi-Fi page of the connect dialog: a local network card and a device of the device list.
#pragma once

#include <QWidget>
#include <memory>

class ConnectWiFiPrivate;

class ConnectWiFi : public QWidget {
    Q_OBJECT
public:
    explicit ConnectWiFi(QWidget* parent = nullptr);
    ~ConnectWiFi() override;

    // Fills the network list and selects its first item.
    void setNetworkNames(const QList<QString>& names);
    // Fills the device list in device-list order and selects the first device.
    void setDeviceNames(const QList<QString>& names);
    QString getNetworkName() const;
    QString getDeviceName() const;
    int getNetworkIndex() const;
    int getDeviceIndex() const;
    bool isNetworkEnabled() const;
    bool isNetworkRefreshEnabled() const;

signals:
    void refreshNetwork();
    void refreshDevice();

private slots:
    void onDeviceIndexChanged(int index);

private:
    friend class ConnectWiFiPrivate;
    std::unique_ptr<ConnectWiFiPrivate> d;
    QList<QString> networkNames;
};
