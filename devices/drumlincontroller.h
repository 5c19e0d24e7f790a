// The desktop mill: GRBL over the serial port, plus a file upload in YMODEM-style blocks that stores a job on
// the mill, a firmware flash over the same link, and the mill's bracketed commands.
#pragma once

#include <QByteArray>
#include <QList>
#include <memory>
#include <optional>

#include "grblcontroller.h"
#include "laserdevicemode.h"
#include "millblocksender.h"

class PortTransfer;

class DrumlinController : public GRBLController {
    Q_OBJECT
public:
    // --- Upload blocks ---
    static constexpr char kSoh = 0x01; // a 128-byte block
    static constexpr char kStx = 0x02; // a 1024-byte block
    static constexpr char kEot = 0x04;
    static constexpr char kAck = 0x06;
    static constexpr char kNak = 0x15;
    static constexpr char kCan = 0x18;
    static constexpr char kWantCrc = 'C'; // the receiver asks for block 0
    static constexpr char kFiller = 0x1A; // pads the last data block
    static constexpr int kHeaderBytes = 128;
    static constexpr int kDataBytes = 1024;
    // The mill stores every upload under this name, whatever the caller calls it.
    static inline const char* kStoredName = "temp.nc";

    // --- Flash packets ---
    static constexpr char kFlashStart = 'Q';
    static constexpr char kFlashData = 'R';
    static constexpr char kFlashLast = 'S'; // a data packet shorter than a full one
    static constexpr char kFlashAck = static_cast<char>(0xA1);
    static constexpr char kFlashAnswer = static_cast<char>(0xA2); // an acknowledgement, or a refusal when it ends 0x10
    static constexpr char kFlashRefused = 0x10;
    static constexpr int kFlashBytes = 1024;
    // The mill's own laser switch.
    static constexpr const char* kLaserModeOnCommand = "[LASER_MODE:1]";
    static constexpr const char* kLaserModeOffCommand = "[LASER_MODE:0]";

    // Refusals of one packet before the transfer gives up: a link that garbles it this often will not heal.
    static constexpr int kMaxResends = 10;
    // Silence after a packet before the transfer gives up, the end of transmission and the final block included:
    // the file is stored only once the mill acknowledges the end. A receiver that dropped a block asks for it
    // again after a time-out of its own (about 10 s), which must fit well within this one.
    static constexpr int kAckTimeoutMs = 30000;
    // After block 0 and after the end of transmission a receiver asks for the next packet ('C'), and may drop
    // what came before its request; one that never asks gets it after this wait.
    static constexpr int kRequestWaitMs = 3000;
    // The status poll comes back this long after a transfer, when the mill has left its transfer mode.
    static constexpr int kPollRestartMs = 1000;

    explicit DrumlinController(QObject* parent = nullptr);
    ~DrumlinController() override;

    // The device's modes: a first mode named "CNC" gives the job its start and end G-code.
    void useModes(const QList<LaserDeviceMode>& modes);

    // CRC-16/XMODEM (polynomial 0x1021, start 0, no reflection): "123456789" gives 0x31C3.
    static quint16 crc16Grblhal(const QByteArray& bytes);
    // The 8-bit sum of the bytes.
    static quint8 checksum(const QByteArray& bytes);
    static QByteArray fileHeaderPacket(const QString& name, qint64 size);
    // data: exactly 1024 bytes; only the low 8 bits of block are sent.
    static QByteArray fileDataPacket(long block, const QByteArray& data);
    static QByteArray fileEotPacket();
    static QByteArray fileFinalPacket();
    static QByteArray flashStartPacket();
    // The low 16 bits of index are sent, low byte first; last marks a short packet.
    static QByteArray flashDataPacket(long index, const QByteArray& data, bool last);

    void handleMessage(const QString& line) override;
    void onCmdSendFileClicked(const QString& path, const QString& target) override;
    void onCmdBootClicked() override;
    void onCmdFlashClicked(const QString& path) override;
    using GRBLController::onCmdZeroZClicked;
    void onCmdZeroZClicked() override;
    void onCmdActiveLaserClicked(bool on, const MachinePass& pass) override;
    void onCmdProduceStopClicked() override;
    void onCmdCloseClicked() override;

    // A transfer runs on a thread of its own with the port the host lent it, until its result comes back.
    bool isTransferring() const { return kind.has_value(); }
    // Packets of the running (or last) transfer, and the next one to send, as last reported.
    int packetCount() const { return count; }
    int nextPacketIndex() const { return nextIndex; }
    // Tests shorten the silence a transfer waits through.
    void setAckTimeout(int ms) { ackTimeoutMs = ms; }
    void setRequestWait(int ms) { requestWaitMs = ms; }

private:
    // Opens the file, takes the port from the host and starts the transfer, or ends it with the reason.
    void startTransfer(MillBlockSender::Kind what, const QString& path);
    // Ends the transfer either way: line mode, poll back, the user told.
    void finish(bool ok, const QString& message);
    QString transferName() const;
    bool laserSwitchTurnsOn(const QString& line) const override;

    // The running transfer's kind; none between transfers.
    std::optional<MillBlockSender::Kind> kind;
    std::unique_ptr<PortTransfer> transfer;
    // Tells a result of the running transfer from one a cancelled transfer left queued.
    int transferSerial = 0;
    int count = 0;
    int nextIndex = 0;
    bool stripNextLine = true;
    int ackTimeoutMs = kAckTimeoutMs;
    int requestWaitMs = kRequestWaitMs;
};
