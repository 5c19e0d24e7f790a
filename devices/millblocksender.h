// The mill's stop-and-wait sender for the block upload and the firmware flash, without any link: each answer
// and each silence gives the next step (bytes to write, how long to wait, or the end with its reason). It
// reads each packet from the file when the packet goes out, so memory does not grow with the file.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QString>

#include "enteronly.h"
#include "transferkind.h"

class MillBlockSender {
    // Its messages are the mill controller's.
    Q_DECLARE_TR_FUNCTIONS(DrumlinController)
public:
    using Kind = TransferKind;

    struct Step {
        QByteArray bytes; // written now
        // The next answer is due within this; -1 leaves the running wait as it is (an ignored answer).
        int waitMs = -1;
        bool ended = false;
        bool ok = false;
        QString message; // at the end: what was sent, or why the transfer failed
    };

    explicit MillBlockSender(Kind what);

    static QString transferName(Kind what);

    // Opens the file and counts the packets; false with the reason when it cannot be read.
    bool open(const QString& path, QString& reason);
    void setAckTimeout(int ms) { ackTimeoutMs = ms; }
    void setRequestWait(int ms) { requestWaitMs = ms; }

    int packetCount() const { return count; }
    // The next packet to send; the one before it is in flight until acknowledged.
    int nextPacketIndex() const { return nextIndex; }

    // The first packet.
    Step begin();
    // Bytes the receiver sent, as one read gave them.
    Step take(const QByteArray& chunk);
    // The wait of the last step ran out.
    Step timedOut();
    // The link itself failed (why: the system's reason): the transfer ends.
    Step linkFailed(const QString& why);
    // The user stopped the transfer: it ends with nothing to tell, and an upload's receiver is told to drop it.
    Step cancel();
    // Reads and frames the packet that goes after the one in flight, so that the time it takes overlaps the
    // wait for the answer instead of following it.
    void prepareNext();

private:
    // Where the transfer stands; it changes only in enter.
    enum class Phase {
        Unsent,
        AwaitingAnswer,  // the packet sent last waits for its acknowledgement
        AwaitingRequest, // acknowledged; the next packet goes once the receiver asks for it
        Over,            // ended, done or failed: nothing more goes or is read
    };

    // The one place where the phase changes.
    void enter(Phase next);
    // Packet i, read from the file when it carries file bytes.
    QByteArray packet(int index);
    Step send(int index);
    Step acknowledged(const QByteArray& chunk);
    // The next packet goes once the receiver asks for it (block 0 and the end of transmission were taken).
    bool waitsForRequest(const QByteArray& chunk) const;
    Step refused();
    // A failed upload ends with the receiver's abort: it drops the file and reads commands again.
    Step end(bool ok, const QString& message);
    // The end of transmission or the final block awaits its acknowledgement.
    bool endInFlight() const
    {
        return what == Kind::Upload && phase == Phase::AwaitingAnswer && nextIndex >= count - 1;
    }
    // A chunk of nothing but requests for a block.
    static bool isRequestOnly(const QByteArray& chunk);

    Kind what;
    QFile file;
    qint64 fileSize = 0;
    int dataPackets = 0;
    int count = 0;
    int nextIndex = 0;
    struct PhaseKey {
    private:
        PhaseKey() {}
        friend void MillBlockSender::enter(Phase);
    };
    EnterOnly<Phase, PhaseKey> phase{Phase::Unsent};
    int resends = 0;
    QByteArray prepared;
    int preparedIndex = -1;
    int ackTimeoutMs;
    int requestWaitMs;
};
