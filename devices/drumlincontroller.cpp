// The desktop mill's controller: the block packets, the firmware's answer whether it stores files, the start and
// end of a transfer (which runs on a thread of its own with the port lent by the host) and the mill's own commands.
#include "drumlincontroller.h"

#include <utility>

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

DrumlinController::DrumlinController(QObject* parent) : GRBLController(parent)
{
    buildInfoWait.setSingleShot(true);
    buildInfoWait.setInterval(kBuildInfoWaitMs);
    connect(&buildInfoWait, &QTimer::timeout, this, [this] { firmwareAnswered(); });
}

// A transfer still running stops with its thread; the host is not told, it may be gone.
DrumlinController::~DrumlinController() = default;

void DrumlinController::useMillingMode(const LaserDeviceMode& mode)
{
    stream.useScripts({mode.startGCode(), mode.endGCode()});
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

QByteArray DrumlinController::fileCancelPacket() { return QByteArray(kCancelBytes, kCan); }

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
    QString reply = line;
    if (stripNextLine) {
        // The last acknowledgement of a transfer, or a receiver's request, may run into the first reply.
        stripNextLine = false;
        int start = 0;
        while (start < reply.size() && isProtocolByte(reply.at(start)))
            ++start;
        reply = reply.mid(start);
    }
    // The query's answer is read before the line completes it; the user's own "$I" counts as much as the program's.
    const bool buildInfo = writer.oldestIs(kBuildInfoQuery);
    const bool answered = buildInfo && (reply == QLatin1String("ok") || reply.startsWith(QLatin1String("error")));
    GRBLController::handleMessage(reply);
    if (answered && phase == TransferPhase::AskingFirmware)
        firmwareAnswered();
}

void DrumlinController::readBuildInfo(const QString& line)
{
    GRBLController::readBuildInfo(line);
    static const QString kVersion = QStringLiteral("[VER:");
    static const QString kOptions = QStringLiteral("[NEWOPT:");
    if (line.startsWith(kVersion)) {
        firmwareVersion = line.mid(kVersion.size()).section(u':', 0, 0);
        uploadOptionNamed = false;
    } else if (line.startsWith(kOptions) && line.endsWith(u']')) {
        const QStringList options = line.mid(kOptions.size(), line.size() - kOptions.size() - 1).split(u',');
        uploadOptionNamed = uploadOptionNamed || options.contains(QLatin1String(kUploadOption));
    } else if (line == QLatin1String("ok")) {
        storage = uploadOptionNamed ? FileStorage::Takes : FileStorage::TakesNone;
        uploadOptionNamed = false;
    } else if (line.startsWith(QLatin1String("error"))) {
        // A firmware that has no build info to give has no upload to name.
        storage = FileStorage::TakesNone;
    }
}

// --- The transfer ---

void DrumlinController::onCmdSendFileClicked(const QString& path, const QString& target, const MachinePass&)
{
    Q_UNUSED(target)
    if (phase != TransferPhase::Idle) {
        if (host)
            host->reportProblem(tr("A transfer to the mill is still running; wait for it to end."));
        return;
    }
    const QString file = path.isEmpty() ? (host ? host->getCacheDir() : QString()) + QStringLiteral("/temp.nc") : path;
    std::unique_ptr<MillBlockSender> sender = openSender(MillBlockSender::Kind::Upload, file);
    if (!sender)
        return;
    if (storage != FileStorage::Unknown) {
        waitingSender = std::move(sender);
        firmwareAnswered();
        return;
    }
    // The firmware's G-code parser would read the blocks as lines: only one that says it stores files gets them.
    enterTransfer(TransferPhase::AskingFirmware);
    waitingSender = std::move(sender);
    writer.sendOwn(QLatin1String(kBuildInfoQuery), kPlainLine, tr("asking the mill whether its firmware stores files"));
    buildInfoWait.start();
}

void DrumlinController::firmwareAnswered()
{
    buildInfoWait.stop();
    std::unique_ptr<MillBlockSender> sender = std::move(waitingSender);
    if (!sender)
        return;
    switch (storage) {
    case FileStorage::Takes:
        startTransfer(MillBlockSender::Kind::Upload, std::move(sender));
        return;
    case FileStorage::TakesNone:
        finish(false,
               firmwareVersion.isEmpty()
                   ? tr("The machine's firmware does not store files: the file was not sent to it. Start the "
                        "program from the CNC page instead.")
                   : tr("The machine's firmware (%1) does not store files: the file was not sent to it. Start "
                        "the program from the CNC page instead.")
                         .arg(firmwareVersion));
        return;
    case FileStorage::Unknown:
        break;
    }
    finish(false,
           tr("The machine did not say within %1 seconds whether its firmware stores files ($I): the file was "
              "not sent to it.")
               .arg(buildInfoWait.interval() / 1000.0));
}

void DrumlinController::onCmdSendFileCancelClicked()
{
    // A flash stopped halfway leaves the mill in its boot loader: only an upload is stopped.
    if (phase == TransferPhase::Idle || kind != MillBlockSender::Kind::Upload)
        return;
    // The thread writes the receiver's abort before it lets go of the port.
    if (transfer)
        transfer->cancel();
    finish(false, QString());
}

void DrumlinController::onCmdFirmwareClicked(FirmwareStep step, const QString& path)
{
    if (step == FirmwareStep::Boot) {
        queries.pausePoll();
        // Outside the command queue: the mill restarts into its boot loader and never answers it.
        writer.writeRaw(QByteArray("[BOOT]\n"));
        return;
    }
    if (phase != TransferPhase::Idle) {
        if (host)
            host->reportProblem(tr("A transfer to the mill is still running; wait for it to end."));
        return;
    }
    if (std::unique_ptr<MillBlockSender> sender = openSender(MillBlockSender::Kind::Flash, path))
        startTransfer(MillBlockSender::Kind::Flash, std::move(sender));
}

std::unique_ptr<MillBlockSender> DrumlinController::openSender(MillBlockSender::Kind what, const QString& path)
{
    kind = what;
    nextIndex = 0;
    auto sender = std::make_unique<MillBlockSender>(what);
    sender->setAckTimeout(ackTimeoutMs);
    sender->setRequestWait(requestWaitMs);
    QString reason;
    const bool opened = sender->open(path, reason);
    count = sender->packetCount();
    if (opened)
        return sender;
    finish(false, reason);
    return nullptr;
}

void DrumlinController::startTransfer(MillBlockSender::Kind what, std::unique_ptr<MillBlockSender> sender)
{
    kind = what;
    // A status query in the middle of the packets would be taken for part of them; the first poll after the
    // transfer asks at once.
    queries.pausePoll();
    const int port = machinePort ? machinePort->lend() : -1;
    if (port < 0) {
        finish(false, tr("The port to the mill is not open: the %1 was not started.").arg(transferName()));
        return;
    }
    enterTransfer(TransferPhase::Sending);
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

void DrumlinController::enterTransfer(TransferPhase next) { phase.enter(next, {}); }

QString DrumlinController::transferName() const { return MillBlockSender::transferName(kind); }

void DrumlinController::finish(bool ok, const QString& message)
{
    const QString text = message;
    // The thread lets go of the port before the host reads it again.
    transfer.reset();
    ++transferSerial;
    waitingSender.reset();
    buildInfoWait.stop();
    enterTransfer(TransferPhase::Idle);
    // The receiver's last bytes may run into the first reply.
    stripNextLine = true;
    if (machinePort)
        machinePort->takeBack();
    emit transferFinished(kind, ok);
    if (host)
        host->transferEnded(kind, ok, text);
    // The mill leaves its transfer mode before it answers status queries again.
    QTimer::singleShot(kPollRestartMs, this, [this] {
        if (phase == TransferPhase::Idle && isOpen())
            queries.startPoll();
    });
}

// --- Mill commands ---

std::optional<QStringList> DrumlinController::buttonLines(const MachineButton& button) const
{
    using Kind = MachineButton::Kind;
    // The mill's own firmware sets its Z zero where the head stands with its own word; a plain GRBL with its own
    // G-code, the stock's top as work Z0 of the first work system.
    if (button.kind == Kind::Zero && button.axis == 'Z' && !button.at)
        return QStringList{QLatin1String(queries.takesOwnWords() ? kSetOffsetCommand : kPlainZeroZLine)};
    // A mill whose firmware reports GRBL's laser mode takes that setting; the mill's own firmware its command.
    if (button.kind == Kind::LaserSwitch && !queries.takesLaserModeSetting())
        return QStringList{QLatin1String(button.on ? kLaserModeOnCommand : kLaserModeOffCommand)};
    return GRBLController::buttonLines(button);
}

void DrumlinController::onCmdZeroClicked(char axis, std::optional<double> at, const MachinePass& pass)
{
    // Its own word sets the Z zero and is read back by nothing: the mill's firmware reports it at rest.
    if (axis == 'Z' && !at && queries.takesOwnWords()) {
        commands.writeButton(linesOf(MachineButton::zero(axis, at)), tr("setting the work zero"));
        return;
    }
    GRBLController::onCmdZeroClicked(axis, at, pass);
}

bool DrumlinController::laserSwitchTurnsOn(const QString& line) const
{
    return line == QLatin1String(kLaserModeOnCommand) || GRBLController::laserSwitchTurnsOn(line);
}

void DrumlinController::onCmdCloseClicked()
{
    if (phase != TransferPhase::Idle)
        finish(false, tr("The connection to the mill was closed: the %1 was stopped.").arg(transferName()));
    GRBLController::onCmdCloseClicked();
}
