// The desktop mill: GRBL over the serial port, plus a file upload in YMODEM-style blocks that stores a job on
// the mill (only on a firmware that says it stores files), a firmware flash over the same link, and the mill's
// bracketed commands.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTimer>
#include <memory>

#include "enteronly.h"
#include "grblcontroller.h"
#include "laserdevicemode.h"
#include "machinepass.h"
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
    // Two of these in a row make a block receiver drop its file (a firmware reading commands takes each as its reset,
    // which empties its line buffer): either way the next line is read alone.
    static constexpr int kCancelBytes = 2;

    // --- What the firmware stores ---
    // The firmware's build info: its version and options, and a firmware that stores uploaded files names that
    // among its extended options ("[NEWOPT:...,YM]").
    static constexpr const char* kUploadOption = "YM";
    // The build info's answer is due within this; a firmware that says nothing is not sent a file.
    static constexpr int kBuildInfoWaitMs = 3000;

    // --- Flash packets ---
    static constexpr char kFlashStart = 'Q';
    static constexpr char kFlashData = 'R';
    static constexpr char kFlashLast = 'S'; // a data packet shorter than a full one
    static constexpr char kFlashAck = static_cast<char>(0xA1);
    static constexpr char kFlashAnswer = static_cast<char>(0xA2); // an acknowledgement, or a refusal when it ends 0x10
    static constexpr char kFlashRefused = 0x10;
    static constexpr int kFlashBytes = 1024;
    // The mill's own Z zero, and a plain GRBL's words for the same.
    static constexpr const char* kSetOffsetCommand = "[SET_OFFSET]";
    static constexpr const char* kPlainZeroZLine = "G10L20P1Z0";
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

    // The mode the mill mills in gives the job its start and end G-code.
    void useMillingMode(const LaserDeviceMode& mode);

    // CRC-16/XMODEM (polynomial 0x1021, start 0, no reflection): "123456789" gives 0x31C3.
    static quint16 crc16Grblhal(const QByteArray& bytes);
    // The 8-bit sum of the bytes.
    static quint8 checksum(const QByteArray& bytes);
    static QByteArray fileHeaderPacket(const QString& name, qint64 size);
    // data: exactly 1024 bytes; only the low 8 bits of block are sent.
    static QByteArray fileDataPacket(long block, const QByteArray& data);
    static QByteArray fileEotPacket();
    static QByteArray fileFinalPacket();
    static QByteArray fileCancelPacket();
    static QByteArray flashStartPacket();
    // The low 16 bits of index are sent, low byte first; last marks a short packet.
    static QByteArray flashDataPacket(long index, const QByteArray& data, bool last);

    // What the machine's firmware said of storing files.
    enum class FileStorage {
        Unknown,   // not asked, or not answered
        Takes,     // its build info names the upload option
        TakesNone, // its build info, or a refusal of the query, says it stores nothing
    };
    // Where an upload or a flash stands; each phase begins in one place.
    enum class TransferPhase {
        Idle,
        AskingFirmware, // an upload waits for the firmware to say whether it stores files
        Sending,        // the packets go on the transfer's own thread, over the port the host lent
    };

    void handleMessage(const QString& line) override;
    // Only to a firmware that stores files: asked first when it has not said so since the link opened.
    void onCmdSendFileClicked(const QString& path, const QString& target, const MachinePass&) override;
    void onCmdSendFileCancelClicked() override;
    // The file is read only by the flash.
    void onCmdFirmwareClicked(FirmwareStep step, const QString& path) override;
    // Its Z zero where the head stands and its laser switch in the words its firmware takes.
    std::optional<QStringList> buttonLines(const MachineButton& button) const override;
    void onCmdZeroClicked(char axis, std::optional<double> at, const MachinePass& pass) override;
    void onCmdCloseClicked() override;

    // A transfer runs on a thread of its own with the port the host lent it, until its result comes back; an upload
    // may wait for the firmware's answer first.
    bool isTransferring() const { return phase != TransferPhase::Idle; }
    TransferPhase transferPhase() const { return phase; }
    // The running (or last) transfer's kind.
    MillBlockSender::Kind transferKind() const { return kind; }
    FileStorage fileStorage() const { return storage; }
    // Packets of the running (or last) transfer, and the next one to send, as last reported.
    int packetCount() const { return count; }
    int nextPacketIndex() const { return nextIndex; }
    // Tests shorten the silence a transfer waits through.
    void setAckTimeout(int ms) { ackTimeoutMs = ms; }
    void setRequestWait(int ms) { requestWaitMs = ms; }
    void setBuildInfoWait(int ms) { buildInfoWait.setInterval(ms); }

signals:
    // The transfer is over, done or failed (its port taken back already), before the host tells the user; the
    // station that connected the mill ends its flash road here.
    void transferFinished(MillBlockSender::Kind kind, bool ok);

protected:
private:
    // The sender for the file, opened, or null when the transfer ended with the reason.
    std::unique_ptr<MillBlockSender> openSender(MillBlockSender::Kind what, const QString& path);
    // Takes the port from the host and starts the transfer, or ends it with the reason.
    void startTransfer(MillBlockSender::Kind what, std::unique_ptr<MillBlockSender> sender);
    // A line of the build info's answer: the upload option named, or the answer's end.
    void readBuildInfo(const QString& line) override;
    // The firmware said whether it stores files, or did not answer in time: the waiting upload goes or is refused.
    void firmwareAnswered();
    // Ends the transfer either way: line mode, poll back, the user told (nothing when the user cancelled it).
    void finish(bool ok, const QString& message);
    QString transferName() const;
    // The one place where the transfer's phase changes.
    void enterTransfer(TransferPhase next);
    bool laserSwitchTurnsOn(const QString& line) const override;

    struct TransferKey {
    private:
        TransferKey() {}
        friend void DrumlinController::enterTransfer(TransferPhase);
    };
    EnterOnly<TransferPhase, TransferKey> phase{TransferPhase::Idle};
    // The running (or last) transfer's kind.
    MillBlockSender::Kind kind = MillBlockSender::Kind::Upload;
    FileStorage storage = FileStorage::Unknown;
    // The build info's answer names the upload option so far; its version, for the refusal's words.
    bool uploadOptionNamed = false;
    QString firmwareVersion;
    QTimer buildInfoWait;
    // The upload's sender while the firmware is asked.
    std::unique_ptr<MillBlockSender> waitingSender;
    std::unique_ptr<PortTransfer> transfer;
    // Tells a result of the running transfer from one a cancelled transfer left queued.
    int transferSerial = 0;
    int count = 0;
    int nextIndex = 0;
    bool stripNextLine = true;
    int ackTimeoutMs = kAckTimeoutMs;
    int requestWaitMs = kRequestWaitMs;
};
