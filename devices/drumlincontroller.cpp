// The desktop mill's controller: the block upload and the firmware flash share one stop-and-wait sender that
// reads each packet from the file when it goes out, waits for its acknowledgement, resends what the mill
// refused a bounded number of times and gives up after a silence; the mill's own commands follow.
#include "drumlincontroller.h"

#include <QFileInfo>

#include "controllerhost.h"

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

DrumlinController::DrumlinController(QObject* parent) : GRBLController(parent)
{
    // Frames and moves to a position are in machine coordinates on the mill.
    useMachineCoord = true;
    ackTimer.setSingleShot(true);
    requestTimer.setSingleShot(true);
    requestTimer.setInterval(kRequestWaitMs);
    connect(&requestTimer, &QTimer::timeout, this, [this] {
        awaitingRequest = false;
        sendPacket(nextIndex);
    });
    connect(&ackTimer, &QTimer::timeout, this, [this] {
        if (finalBlockInFlight()) {
            finish(true, tr("The file was stored on the mill."));
            return;
        }
        finish(false,
               tr("The mill did not answer for %1 seconds: the %2 was stopped.")
                   .arg(ackTimeoutMs / 1000.0)
                   .arg(transferName()));
    });
}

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

void DrumlinController::handleByteArray(const QByteArray& bytes)
{
    if (bytes.isEmpty() || kind == Kind::None)
        return;
    const char first = bytes.at(0);
    if (awaitingRequest) {
        if (first == kWantCrc) {
            awaitingRequest = false;
            requestTimer.stop();
            sendPacket(nextIndex);
        }
        return;
    }
    // Nothing in flight: a stray byte neither moves the sender back nor sends anything.
    if (!inFlight)
        return;
    // Only the first byte counts: a receiver may add its request for the next block behind an acknowledgement.
    if (kind == Kind::Flash) {
        if (first == kFlashAck)
            acknowledged(bytes);
        else if (first == kFlashAnswer)
            bytes.back() == kFlashRefused ? refused() : acknowledged(bytes);
        return;
    }
    if (first == kAck) {
        acknowledged(bytes);
    } else if (first == kNak) {
        refused();
    } else if (first == kWantCrc) {
        // A receiver that asks for block 0 while one is in flight has not got it (a receiver that clears its
        // input before reading drops what came too early): it goes again.
        const int sent = nextIndex - 1;
        if (sent == 0 || sent == count - 1)
            refused();
    }
}

// --- The transfer ---

void DrumlinController::onCmdSendFileClicked(const QString& path, const QString& target)
{
    Q_UNUSED(target)
    if (kind != Kind::None) {
        if (host)
            host->reportProblem(tr("A transfer to the mill is still running; wait for it to end."));
        return;
    }
    statusTimer.stop();
    // The first poll after the transfer asks at once.
    statusReceived = true;
    const QString file = path.isEmpty() ? (host ? host->getCacheDir() : QString()) + QStringLiteral("/temp.nc") : path;
    QString reason;
    if (!prepare(Kind::Upload, file, reason)) {
        finish(false, reason);
        return;
    }
    sendPacket(0);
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

void DrumlinController::onCmdFlashClicked(const QString& path)
{
    if (kind != Kind::None) {
        if (host)
            host->reportProblem(tr("A transfer to the mill is still running; wait for it to end."));
        return;
    }
    // A status query in the middle of the packets would be taken for part of them.
    statusTimer.stop();
    QString reason;
    if (!prepare(Kind::Flash, path, reason)) {
        finish(false, reason);
        return;
    }
    sendPacket(0);
}

bool DrumlinController::prepare(Kind what, const QString& path, QString& reason)
{
    kind = what;
    file.close();
    nextIndex = 0;
    inFlight = false;
    awaitingRequest = false;
    resends = 0;
    count = 0;
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        reason = tr("The file to send was not found: %1").arg(path);
        return false;
    }
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = tr("The file %1 cannot be read: %2").arg(path, file.errorString());
        return false;
    }
    fileSize = file.size();
    const int blockBytes = what == Kind::Upload ? kDataBytes : kFlashBytes;
    dataPackets = static_cast<int>((fileSize + blockBytes - 1) / blockBytes);
    // Upload: header, data, end of transmission, final block. Flash: start packet, data.
    count = what == Kind::Upload ? dataPackets + 3 : dataPackets + 1;
    return true;
}

QByteArray DrumlinController::packet(int index)
{
    if (index == 0)
        return kind == Kind::Upload ? fileHeaderPacket(QLatin1String(kStoredName), fileSize) : flashStartPacket();
    if (index > dataPackets)
        return index == dataPackets + 1 ? fileEotPacket() : fileFinalPacket();
    const int blockBytes = kind == Kind::Upload ? kDataBytes : kFlashBytes;
    if (!file.seek(static_cast<qint64>(index - 1) * blockBytes))
        return QByteArray();
    const QByteArray data = file.read(blockBytes);
    if (data.isEmpty())
        return QByteArray();
    if (kind == Kind::Upload)
        return fileDataPacket(index, data);
    return flashDataPacket(index - 1, data, data.size() < blockBytes);
}

void DrumlinController::sendPacket(int index)
{
    const QByteArray bytes = packet(index);
    if (bytes.isEmpty()) {
        finish(false,
               tr("The file %1 could no longer be read: the %2 was stopped.").arg(file.fileName(), transferName()));
        return;
    }
    writeRaw(bytes);
    nextIndex = index + 1;
    inFlight = true;
    ackTimer.start(finalBlockInFlight() ? kSessionEndWaitMs : ackTimeoutMs);
    if (host)
        host->updateSendFileCountInfo(count, nextIndex);
}

bool DrumlinController::waitsForRequest(const QByteArray& chunk) const
{
    const int sent = nextIndex - 1;
    const bool blockZeroOrEnd = sent == 0 || sent == dataPackets + 1;
    return kind == Kind::Upload && blockZeroOrEnd && !chunk.contains(kWantCrc);
}

void DrumlinController::acknowledged(const QByteArray& chunk)
{
    inFlight = false;
    resends = 0;
    ackTimer.stop();
    if (nextIndex >= count) {
        finish(true,
               kind == Kind::Upload ? tr("The file was stored on the mill.")
                                    : tr("The new firmware was written to the mill."));
        return;
    }
    if (waitsForRequest(chunk)) {
        awaitingRequest = true;
        requestTimer.start();
        return;
    }
    sendPacket(nextIndex);
}

void DrumlinController::refused()
{
    if (++resends > kMaxResends) {
        finish(false,
               tr("The mill refused packet %1 of %2 %3 times: the %4 was stopped.")
                   .arg(nextIndex)
                   .arg(count)
                   .arg(kMaxResends + 1)
                   .arg(transferName()));
        return;
    }
    sendPacket(std::max(nextIndex - 1, 0));
}

QString DrumlinController::transferName() const
{
    return kind == Kind::Flash ? tr("firmware update") : tr("file transfer");
}

void DrumlinController::finish(bool ok, const QString& message)
{
    const QString text = message;
    ackTimer.stop();
    requestTimer.stop();
    file.close();
    kind = Kind::None;
    inFlight = false;
    awaitingRequest = false;
    stripNextLine = true;
    if (host)
        host->transferEnded(ok, text);
    // The mill leaves its transfer mode before it answers status queries again.
    QTimer::singleShot(kPollRestartMs, this, [this] {
        if (kind == Kind::None && open && !statusTimer.isActive())
            statusTimer.start(timerInterval);
    });
}

// --- Mill commands ---

void DrumlinController::onCmdZeroZClicked() { sendCommand(QStringLiteral("[SET_OFFSET]"), kPlainLine, false, false); }

void DrumlinController::onCmdActiveLaserClicked(bool on)
{
    sendCommand(on ? QStringLiteral("[LASER_MODE:1]") : QStringLiteral("[LASER_MODE:0]"), kPlainLine, false, false);
}

void DrumlinController::onCmdProduceStopClicked()
{
    // The stop ends in a soft reset, which leaves the mill locked.
    unlockAfterReset = true;
    GRBLController::onCmdProduceStopClicked();
}

void DrumlinController::onCmdCloseClicked()
{
    if (kind != Kind::None)
        finish(false, tr("The connection to the mill was closed: the %1 was stopped.").arg(transferName()));
    GRBLController::onCmdCloseClicked();
}
