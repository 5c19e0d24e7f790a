// The mill's side of a transfer, for the tests that run one over a pseudo-terminal pair.
#pragma once

#include <QSerialPort>

#include "drumlincontroller.h"

// A block receiver on the mill's end: acknowledges each whole packet (asking for the next block 0 after the
// file's name block and after the end of transmission, as a real receiver does), or stays silent. Other bytes,
// such as status queries, are kept but not answered.
class BlockReceiverPeer : public QObject {
public:
    explicit BlockReceiverPeer(const QString& ptyPath)
    {
        port.setPortName(ptyPath);
        port.setBaudRate(115200);
        if (port.open(QIODevice::ReadWrite))
            connect(&port, &QSerialPort::readyRead, this, [this] { take(); });
    }
    bool isOpen() const { return port.isOpen(); }
    void say(const QByteArray& bytes)
    {
        port.write(bytes);
        port.flush();
    }

    bool silent = false;
    // Said once, as soon as the first packet came in.
    QByteArray afterFirstPacket;
    int packets = 0;
    QByteArray raw;

private:
    void take()
    {
        const QByteArray bytes = port.readAll();
        raw += bytes;
        input += bytes;
        while (!input.isEmpty()) {
            const char kind = input.at(0);
            const int size = kind == DrumlinController::kSoh ? 133 : kind == DrumlinController::kStx ? 1029 : 1;
            if (input.size() < size)
                return;
            const bool isPacket =
                kind == DrumlinController::kSoh || kind == DrumlinController::kStx || kind == DrumlinController::kEot;
            const bool asksNext =
                kind == DrumlinController::kEot || (kind == DrumlinController::kSoh && input.at(1) == 0);
            input.remove(0, size);
            if (!isPacket)
                continue;
            if (++packets == 1 && !afterFirstPacket.isEmpty())
                say(afterFirstPacket);
            if (!silent)
                say(asksNext ? QByteArray("\x06"
                                          "C")
                             : QByteArray(1, DrumlinController::kAck));
        }
    }

    QSerialPort port;
    QByteArray input;
};
