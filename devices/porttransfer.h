// A mill transfer that writes to and waits on the serial port from a thread of its own: one blocking wait per
// answer instead of an event-loop turn per packet. Progress and the result reach the object's thread as queued
// signals. While it runs, the port belongs to the transfer: its owner neither reads nor writes it.
#pragma once

#include <QObject>
#include <atomic>
#include <memory>
#include <thread>

#include "millblocksender.h"

class QSerialPort;

class PortTransfer : public QObject {
    Q_OBJECT
public:
    // Progress goes out at most this often, and once more at the end.
    static constexpr int kProgressIntervalMs = 100;
    // A cancel finishes the packet on its way and writes the receiver's abort within this; a serial line at 115200
    // baud takes a block in a tenth of it, and only a link that takes nothing holds the cancel this long.
    static constexpr int kCancelFlushMs = 1000;

    // Stops the port's own reading, drops what it had read and gives a descriptor of the port for a transfer
    // (the transfer closes it); -1 when the port is not open or cannot be lent.
    static int lendPort(QSerialPort& port);
    // The port reads again what comes in.
    static void returnPort(QSerialPort& port);

    // Takes the descriptor and the opened sender; nothing moves before start().
    PortTransfer(int descriptor, std::unique_ptr<MillBlockSender> sender, QObject* parent = nullptr);
    // Cancels a running transfer.
    ~PortTransfer() override;

    void start();
    // Stops the transfer and waits for its thread, which leaves the receiver told to drop what it got; the port is no
    // longer touched when this returns. A result the thread reported before is still delivered: receivers of a
    // cancelled transfer ignore it.
    void cancel();

signals:
    void progress(qint64 maximum, qint64 value);
    // The thread has finished with the port.
    void ended(bool ok, const QString& message);

private:
    void run();
    // False with the reason when the link failed or the transfer was cancelled (empty reason); done counts what
    // went.
    bool writeAll(const QByteArray& bytes, qsizetype& done, QString& reason);
    // After a cancel: the rest of the packet on its way, so that the receiver reads the abort at a packet's start,
    // then the abort, within kCancelFlushMs.
    void abandon(const QByteArray& rest);
    // Waits for the port (or the cancel) until timeoutMs; -1 on a failure.
    int waitFor(short events, qint64 timeoutMs);

    int descriptor;
    int wakeDescriptor = -1;
    std::unique_ptr<MillBlockSender> sender;
    std::thread thread;
    std::atomic<bool> cancelled{false};
};
