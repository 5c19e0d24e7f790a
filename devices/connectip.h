// The IP page of the connect dialog: the device's IP address.
#pragma once

#include <QWidget>
#include <memory>

class ConnectIPPrivate;

class ConnectIP : public QWidget {
    Q_OBJECT
public:
    explicit ConnectIP(QWidget* parent = nullptr);
    ~ConnectIP() override;

    QString getAddress() const;

private:
    std::unique_ptr<ConnectIPPrivate> d;
};
