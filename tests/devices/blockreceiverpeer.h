// The mill's firmware on the mill's end of a pair, for the tests that upload to it: it reads commands as lines, says
// in its build info ("$I") whether it stores files, and takes a file in blocks that begin at the start of a line.
#pragma once

#include <QSerialPort>
#include <QStringList>
#include <utility>

#include "drumlincontroller.h"

// Commands are answered "ok", each read alone from its line. A block at the start of a line begins a file: each whole
// packet is acknowledged (asking for the next block 0 after the file's name block and after the end of transmission,
// as a real receiver does), or none while silent; the final block ends the file. Two cancel bytes at a packet's start
// drop the file; outside one a cancel byte is the firmware's reset, which empties its line and prints its banner.
// Status queries are kept but not answered.
class BlockReceiverPeer : public QObject {
public:
    static constexpr const char* kBanner = "Grbl 1.1f ['$' or '$HELP' for help]";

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
    bool isReceiving() const { return receiving; }

    // Its build info names the upload option; otherwise it answers as a firmware that stores nothing.
    bool storesFiles = true;
    bool silent = false;
    // Answers this many packets, then no more (negative: all).
    int answeredPackets = -1;
    // The answer held back from the last packet goes now, and every later packet is answered.
    void answerHeld()
    {
        answeredPackets = -1;
        if (!held.isEmpty())
            say(std::exchange(held, QByteArray()));
    }
    // Said once, as soon as the first packet came in.
    QByteArray afterFirstPacket;
    int packets = 0;
    QByteArray raw;
    // Every command line, as the firmware read it.
    QStringList lines;
    // Files dropped at the sender's cancel, and resets.
    int aborts = 0;
    int resets = 0;

private:
    void take()
    {
        const QByteArray bytes = port.readAll();
        raw += bytes;
        input += bytes;
        while (!input.isEmpty()) {
            if (receiving ? !takePacket() : !takeCommandByte())
                return;
        }
    }

    bool takeCommandByte()
    {
        const char byte = input.at(0);
        if ((byte == DrumlinController::kSoh || byte == DrumlinController::kStx) && line.isEmpty()) {
            receiving = true;
            return true;
        }
        input.remove(0, 1);
        if (byte == DrumlinController::kCan) {
            ++resets;
            line.clear();
            say(QByteArray("\r\n") + kBanner + "\r\n");
        } else if (byte == '\r' || byte == '\n') {
            if (!line.isEmpty())
                answer(QString::fromLatin1(std::exchange(line, QByteArray())));
        } else if (byte != '?') {
            line += byte;
        }
        return true;
    }

    void answer(const QString& command)
    {
        lines.append(command);
        if (command == QLatin1String("$I")) {
            say(storesFiles ? "[VER:1.1f.20230502:]\r\n[OPT:VNMSL,35,1024,3,0]\r\n[NEWOPT:ENUMS,RT+,HOME,SD,YM]\r\n"
                            : "[VER:1.1h.20190825:]\r\n[OPT:V,15,128]\r\n");
        }
        say("ok\r\n");
    }

    // False while the packet at the front is not whole yet.
    bool takePacket()
    {
        const char kind = input.at(0);
        if (kind == DrumlinController::kCan) {
            if (input.size() < 2)
                return false;
            const bool abort = input.at(1) == DrumlinController::kCan;
            input.remove(0, abort ? 2 : 1);
            if (abort) {
                ++aborts;
                receiving = false;
            }
            return true;
        }
        const int size = kind == DrumlinController::kSoh ? 133 : kind == DrumlinController::kStx ? 1029 : 1;
        if (input.size() < size)
            return false;
        const bool isPacket =
            kind == DrumlinController::kSoh || kind == DrumlinController::kStx || kind == DrumlinController::kEot;
        const bool blockZero = kind == DrumlinController::kSoh && input.at(1) == 0;
        // Block 0 with no file name is the final block.
        const bool final = blockZero && input.at(3) == 0;
        const bool asksNext = kind == DrumlinController::kEot || (blockZero && !final);
        input.remove(0, size);
        if (!isPacket)
            return true;
        if (++packets == 1 && !afterFirstPacket.isEmpty())
            say(afterFirstPacket);
        const QByteArray answer = asksNext ? QByteArray("\x06"
                                                        "C")
                                           : QByteArray(1, DrumlinController::kAck);
        if (silent)
            return true;
        if (answeredPackets >= 0 && packets > answeredPackets) {
            held = answer;
            return true;
        }
        say(answer);
        if (final)
            receiving = false;
        return true;
    }

    QSerialPort port;
    QByteArray input;
    QByteArray line;
    QByteArray held;
    bool receiving = false;
};
