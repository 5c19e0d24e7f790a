// The machine's serial port and its bytes: opened for a connection, written by the controllers through the sink the
// station hands them, read as lines for the connected device, and lent to a transfer that runs on a thread of its own.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <functional>
#include <utility>

#include "controllerport.h"

struct StationRooms;

class StationPort : public QObject, public ControllerPort {
public:
    // The link to every serial machine: 115200 baud, 8 data bits, no parity, 1 stop bit, no flow control.
    static constexpr qint32 kSerialBaudRate = 115200;

    // What the port tells when it fails or vanishes: the error and the port's words for it.
    using Broken = std::function<void(int error, const QString& text)>;

    explicit StationPort(StationRooms& rooms);
    ~StationPort() override;
    StationPort(const StationPort&) = delete;
    StationPort& operator=(const StationPort&) = delete;

    // Opens the port at path for a new connection, closing the one before; false when it cannot be (errorString
    // says why).
    bool open(const QString& path);
    void close();
    bool isOpen() const { return port.isOpen(); }
    // The room that owns the connection hears the port break through this; the station wires it.
    void setOnBroken(Broken heard) { onBroken = std::move(heard); }
    QString errorString() const { return port.errorString(); }

    // --- What the controllers write through ---
    void write(const QByteArray& bytes) override;
    int lend() override;
    void takeBack() override;

private:
    void onReadyRead();

    StationRooms& rooms;
    QSerialPort port;
    Broken onBroken;
    // A transfer has the port: nothing is read or written here until it is taken back.
    bool lent = false;
};
