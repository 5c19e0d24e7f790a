// The desktop mill's controller: the block packets, the start and end of a transfer (which runs on a thread of
// its own with the port lent by the host) and the mill's own commands.
#include "drumlincontroller.h"

#include "controllerhost.h"
#include "controllerport.h"
#include "porttransfer.h"

namespace {
// Bytes a receiver may leave in front of the first text line after a transfer.
bool isProtocolByte(QChar c)
{
    switch (c.unicode()) {
    case DrumlinController::kSoh:
    case DrumlinController::kStx:
    case DrumlinController::kEot:
    case DrumlinController::kAck:
    case DrumlinController::kNak:
    case DrumlinController::kCan:
    case DrumlinController::kWantCrc:
        return true;
    default:
        return false;
    }
}

// A block's number, its complement, the payload and the payload's CRC, high byte first.
QByteArray crcBlock(char start, int number, const QByteArray& payload)
{
    QByteArray block;
    block.reserve(payload.size() + 5);
    block.append(start);
    block.append(static_cast<char>(number & 0xFF));
    block.append(static_cast<char>(~number & 0xFF));
    block.append(payload);
    const quint16 crc = DrumlinController::crc16Grblhal(payload);
    block.append(static_cast<char>(crc >> 8));
    block.append(static_cast<char>(crc & 0xFF));
    return block;
}
} // namespace

DrumlinController::DrumlinController(QObject* parent) : GRBLController(parent) {}

// A transfer still running stops with its thread; the host is not told, it may be gone.
DrumlinController::~DrumlinController() = default;

void DrumlinController::useModes(const QList<LaserDeviceMode>& modes)
{
    if (modes.isEmpty() || modes.first().name() != QLatin1String("CNC"))
        return;
    startGCode = modes.first().startGCode();
    endGCode = modes.first().endGCode();
}

// --- Packets ---

quint16 DrumlinController::crc16Grblhal(const QByteArray& bytes)
{
    quint16 crc = 0;
    for (const char byte : bytes) {
        quint16 x = static_cast<quint8>(byte) ^ (crc >> 8);
        x ^= x >> 4;
        crc = static_cast<quint16>((crc << 8) ^ (x << 12) ^ (x << 5) ^ x);
    }
    return crc;
}

quint8 DrumlinController::checksum(const QByteArray& bytes)
{
    quint8 sum = 0;
    for (const char byte : bytes)
        sum = static_cast<quint8>(sum + static_cast<quint8>(byte));
    return sum;
}

QByteArray DrumlinController::fileHeaderPacket(const QString& name, qint64 size)
{
    QByteArray field = name.toLatin1();
    field.append('\0');
    field.append(QByteArray::number(size));
    field.append('\0');
    field = field.left(kHeaderBytes);
    field.append(QByteArray(kHeaderBytes - field.size(), '\0'));
    return crcBlock(kSoh, 0, field);
}

QByteArray DrumlinController::fileDataPacket(long block, const QByteArray& data)
{
    QByteArray payload = data.left(kDataBytes);
    payload.append(QByteArray(kDataBytes - payload.size(), kFiller));
    return crcBlock(kStx, static_cast<int>(block & 0xFF), payload);
}

QByteArray DrumlinController::fileEotPacket() { return QByteArray(1, kEot); }

QByteArray DrumlinController::fileFinalPacket() { return crcBlock(kSoh, 0, QByteArray(kHeaderBytes, '\0')); }

QByteArray DrumlinController::flashStartPacket() { return QByteArray("Q\x05\x0A", 3); }

QByteArray DrumlinController::flashDataPacket(long index, const QByteArray& data, bool last)
{
    QByteArray packet;
    packet.reserve(data.size() + 6);
    packet.append(last ? kFlashLast : kFlashData);
    packet.append(static_cast<char>(index & 0xFF));
    packet.append(static_cast<char>((index >> 8) & 0xFF));
    packet.append(static_cast<char>(data.size() & 0xFF));
    packet.append(static_cast<char>((data.size() >> 8) & 0xFF));
    packet.append(data);
    packet.append(static_cast<char>(checksum(data)));
    return packet;
}

// --- Replies ---

void DrumlinController::handleMessage(const QString& line)
{
    if (!stripNextLine) {
        GRBLController::handleMessage(line);
        return;
    }
    // The last acknowledgement of a transfer, or a receiver's request, may run into the first reply.
    stripNextLine = false;
    int start = 0;
    while (start < line.size() && isProtocolByte(line.at(start)))
        ++start;
    GRBLController::handleMessage(line.mid(start));
}

// --- The transfer ---

void DrumlinController::onCmdSendFileClicked(const QString& path, const QString& target)
{
    Q_UNUSED(target)
    const QString file = path.isEmpty() ? (host ? host->getCacheDir() : QString()) + QStringLiteral("/temp.nc") : path;
    startTransfer(MillBlockSender::Kind::Upload, file);
}

void DrumlinController::onCmdBootClicked()
{
    statusTimer.stop();
    statusReceived = true;
    if (host)
        host->requestReconnect();
    // Outside the command queue: the mill restarts into its boot loader and never answers it.
    writeRaw(QByteArray("[BOOT]\n"));
}

void DrumlinController::onCmdFlashClicked(const QString& path) { startTransfer(MillBlockSender::Kind::Flash, path); }

void DrumlinController::startTransfer(MillBlockSender::Kind what, const QString& path)
{
    if (kind) {
        if (host)
            host->reportProblem(tr("A transfer to the mill is still running; wait for it to end."));
        return;
    }
    // A status query in the middle of the packets would be taken for part of them.
    statusTimer.stop();
    // The first poll after the transfer asks at once.
    statusReceived = true;
    kind = what;
    nextIndex = 0;
    auto sender = std::make_unique<MillBlockSender>(what);
    sender->setAckTimeout(ackTimeoutMs);
    sender->setRequestWait(requestWaitMs);
    QString reason;
    const bool opened = sender->open(path, reason);
    count = sender->packetCount();
    if (!opened) {
        finish(false, reason);
        return;
    }
    const int port = machinePort ? machinePort->lend() : -1;
    if (port < 0) {
        finish(false, tr("The port to the mill is not open: the %1 was not started.").arg(transferName()));
        return;
    }
    transfer = std::make_unique<PortTransfer>(port, std::move(sender));
    const int serial = ++transferSerial;
    connect(
        transfer.get(), &PortTransfer::progress, this,
        [this, serial](qint64 maximum, qint64 value) {
            if (serial != transferSerial)
                return;
            nextIndex = static_cast<int>(value);
            if (host)
                host->updateSendFileCountInfo(maximum, value);
        },
        Qt::QueuedConnection);
    connect(
        transfer.get(), &PortTransfer::ended, this,
        [this, serial](bool ok, const QString& message) {
            if (serial == transferSerial)
                finish(ok, message);
        },
        Qt::QueuedConnection);
    transfer->start();
}

QString DrumlinController::transferName() const
{
    return MillBlockSender::transferName(kind.value_or(MillBlockSender::Kind::Upload));
}

void DrumlinController::finish(bool ok, const QString& message)
{
    const QString text = message;
    // The thread lets go of the port before the host reads it again.
    transfer.reset();
    ++transferSerial;
    kind.reset();
    stripNextLine = true;
    if (machinePort)
        machinePort->takeBack();
    if (host)
        host->transferEnded(ok, text);
    // The mill leaves its transfer mode before it answers status queries again.
    QTimer::singleShot(kPollRestartMs, this, [this] {
        if (!kind && open && !statusTimer.isActive())
            statusTimer.start(timerInterval);
    });
}

// --- Mill commands ---

void DrumlinController::onCmdZeroZClicked() { sendCommand(QStringLiteral("[SET_OFFSET]"), kPlainLine, false, false); }

void DrumlinController::onCmdActiveLaserClicked(bool on, const MachinePass& pass)
{
    // A mill whose firmware reports GRBL's laser mode takes that setting; the mill's own firmware its command.
    if (takesLaserModeSetting) {
        GRBLController::onCmdActiveLaserClicked(on, pass);
        return;
    }
    sendCommand(QLatin1String(on ? kLaserModeOnCommand : kLaserModeOffCommand), kLaserSwitchLine, false, false);
}

bool DrumlinController::laserSwitchTurnsOn(const QString& line) const
{
    return line == QLatin1String(kLaserModeOnCommand) || GRBLController::laserSwitchTurnsOn(line);
}

void DrumlinController::onCmdProduceStopClicked()
{
    // The stop ends in a soft reset, which leaves the mill locked.
    unlockAfterReset = true;
    GRBLController::onCmdProduceStopClicked();
}

void DrumlinController::onCmdCloseClicked()
{
    if (kind)
        finish(false, tr("The connection to the mill was closed: the %1 was stopped.").arg(transferName()));
    GRBLController::onCmdCloseClicked();
}
