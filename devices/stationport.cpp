// The machine's serial port: opening, writing, reading lines, and lending it to a transfer.
#include "stationport.h"

#include <memory>

#include "laserdevice.h"
#include "porttransfer.h"
#include "stationdevicelist.h"
#include "stationrooms.h"

StationPort::StationPort(StationRooms& rooms) : rooms(rooms)
{
    port.setParity(QSerialPort::NoParity);
    port.setDataBits(QSerialPort::Data8);
    port.setFlowControl(QSerialPort::NoFlowControl);
    port.setStopBits(QSerialPort::OneStop);
    connect(&port, &QSerialPort::readyRead, this, [this] { onReadyRead(); });
    connect(&port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
        if (error != QSerialPort::NoError && onBroken)
            onBroken(error, port.errorString());
    });
}

StationPort::~StationPort()
{
    if (port.isOpen())
        port.close();
}

bool StationPort::open(const QString& path)
{
    if (port.isOpen())
        port.close();
    port.setPortName(path);
    port.setBaudRate(kSerialBaudRate, QSerialPort::AllDirections);
    if (!port.open(QIODevice::ReadWrite))
        return false;
    // A port opened anew reads on its own, whatever was lent before.
    lent = false;
    return true;
}

void StationPort::close()
{
    if (port.isOpen())
        port.close();
}

void StationPort::write(const QByteArray& bytes)
{
    if (!port.isOpen() || lent)
        return;
    port.write(bytes);
    // Out now, not on the next turn of the event loop: a packet answered at once would otherwise wait a turn.
    port.flush();
}

int StationPort::lend()
{
    if (lent)
        return -1;
    const int descriptor = PortTransfer::lendPort(port);
    lent = descriptor >= 0;
    return descriptor;
}

void StationPort::takeBack()
{
    if (!lent)
        return;
    lent = false;
    PortTransfer::returnPort(port);
}

void StationPort::onReadyRead()
{
    // An upload reads its port on its own thread; before that the mill is asked whether it stores files, in lines.
    // A line may change the connection (a reply that closes it): each goes to the device connected when it is read.
    while (port.canReadLine()) {
        const QString line = QString::fromUtf8(port.readLine().trimmed());
        if (const StationDeviceList::DevicePtr device = rooms.list->current())
            device->handleMessage(line);
    }
}
