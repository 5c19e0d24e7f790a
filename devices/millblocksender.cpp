// The stop-and-wait sender shared by the block upload and the firmware flash: it waits for each packet's
// acknowledgement, resends what the mill refused a bounded number of times and gives up after a silence.
#include "millblocksender.h"

#include <QFileInfo>
#include <algorithm>

#include "drumlincontroller.h"

MillBlockSender::MillBlockSender(Kind kind)
    : what(kind), ackTimeoutMs(DrumlinController::kAckTimeoutMs), requestWaitMs(DrumlinController::kRequestWaitMs)
{}

QString MillBlockSender::transferName(Kind what)
{
    return what == Kind::Flash ? tr("firmware update") : tr("file transfer");
}

bool MillBlockSender::open(const QString& path, QString& reason)
{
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
    const int blockBytes = what == Kind::Upload ? DrumlinController::kDataBytes : DrumlinController::kFlashBytes;
    dataPackets = static_cast<int>((fileSize + blockBytes - 1) / blockBytes);
    // Upload: header, data, end of transmission, final block. Flash: start packet, data.
    count = what == Kind::Upload ? dataPackets + 3 : dataPackets + 1;
    return true;
}

QByteArray MillBlockSender::packet(int index)
{
    if (index == 0) {
        return what == Kind::Upload
            ? DrumlinController::fileHeaderPacket(QLatin1String(DrumlinController::kStoredName), fileSize)
            : DrumlinController::flashStartPacket();
    }
    if (index > dataPackets)
        return index == dataPackets + 1 ? DrumlinController::fileEotPacket() : DrumlinController::fileFinalPacket();
    const int blockBytes = what == Kind::Upload ? DrumlinController::kDataBytes : DrumlinController::kFlashBytes;
    if (!file.seek(static_cast<qint64>(index - 1) * blockBytes))
        return QByteArray();
    const QByteArray data = file.read(blockBytes);
    if (data.isEmpty())
        return QByteArray();
    if (what == Kind::Upload)
        return DrumlinController::fileDataPacket(index, data);
    return DrumlinController::flashDataPacket(index - 1, data, data.size() < blockBytes);
}

MillBlockSender::Step MillBlockSender::begin() { return send(0); }

void MillBlockSender::enter(Phase next)
{
    phase.enter(next, {});
    // An ended transfer reads no more of its file.
    if (next == Phase::Over)
        file.close();
}

void MillBlockSender::prepareNext()
{
    if (phase == Phase::Over || nextIndex >= count || preparedIndex == nextIndex)
        return;
    prepared = packet(nextIndex);
    preparedIndex = prepared.isEmpty() ? -1 : nextIndex;
}

MillBlockSender::Step MillBlockSender::send(int index)
{
    Step step;
    if (index == preparedIndex) {
        step.bytes = std::move(prepared);
        prepared = QByteArray();
        preparedIndex = -1;
    } else {
        step.bytes = packet(index);
    }
    if (step.bytes.isEmpty()) {
        return end(
            false,
            tr("The file %1 could no longer be read: the %2 was stopped.").arg(file.fileName(), transferName(what)));
    }
    nextIndex = index + 1;
    enter(Phase::AwaitingAnswer);
    step.waitMs = ackTimeoutMs;
    return step;
}

MillBlockSender::Step MillBlockSender::take(const QByteArray& chunk)
{
    if (chunk.isEmpty())
        return Step();
    const char first = chunk.at(0);
    switch (phase) {
    case Phase::AwaitingRequest:
        return first == DrumlinController::kWantCrc ? send(nextIndex) : Step();
    case Phase::AwaitingAnswer:
        break;
    // Nothing in flight: a stray byte neither moves the sender back nor sends anything.
    case Phase::Unsent:
    case Phase::Over:
        return Step();
    }
    // Only the first byte counts: a receiver may add its request for the next block behind an acknowledgement.
    if (what == Kind::Flash) {
        if (first == DrumlinController::kFlashAck)
            return acknowledged(chunk);
        if (first == DrumlinController::kFlashAnswer)
            return chunk.back() == DrumlinController::kFlashRefused ? refused() : acknowledged(chunk);
        return Step();
    }
    if (first == DrumlinController::kAck)
        return acknowledged(chunk);
    if (first == DrumlinController::kNak)
        return refused();
    if (isRequestOnly(chunk)) {
        // A receiver asks with 'C' until it has block 0, the first data block or the final block; asked again while
        // one of these is in flight, it has not got it (a receiver that clears its input after asking drops what
        // came too early): it goes again. A request with anything behind it is no such answer: ignored.
        const int sent = nextIndex - 1;
        if (sent == 0 || sent == 1 || sent == count - 1)
            return refused();
    }
    return Step();
}

bool MillBlockSender::isRequestOnly(const QByteArray& chunk)
{
    return !chunk.isEmpty()
        && std::all_of(chunk.cbegin(), chunk.cend(), [](char byte) { return byte == DrumlinController::kWantCrc; });
}

MillBlockSender::Step MillBlockSender::timedOut()
{
    if (phase == Phase::Over)
        return Step();
    if (phase == Phase::AwaitingRequest)
        return send(nextIndex);
    // Every file byte was acknowledged, but without the end's acknowledgement the mill may not have kept them.
    if (endInFlight()) {
        return end(false,
                   tr("The mill did not confirm the end of the file transfer within %1 seconds: the file may not "
                      "be stored on it. Send it again.")
                       .arg(ackTimeoutMs / 1000.0));
    }
    return end(false,
               tr("The mill did not answer for %1 seconds: the %2 was stopped.")
                   .arg(ackTimeoutMs / 1000.0)
                   .arg(transferName(what)));
}

MillBlockSender::Step MillBlockSender::linkFailed(const QString& why)
{
    Step step = end(false, tr("The link to the mill failed (%1): the %2 was stopped.").arg(why, transferName(what)));
    // Nothing reaches the receiver over a link that failed.
    step.bytes.clear();
    return step;
}

MillBlockSender::Step MillBlockSender::cancel()
{
    if (phase == Phase::Over)
        return Step();
    return end(false, QString());
}

bool MillBlockSender::waitsForRequest(const QByteArray& chunk) const
{
    const int sent = nextIndex - 1;
    const bool blockZeroOrEnd = sent == 0 || sent == dataPackets + 1;
    return what == Kind::Upload && blockZeroOrEnd && !chunk.contains(DrumlinController::kWantCrc);
}

MillBlockSender::Step MillBlockSender::acknowledged(const QByteArray& chunk)
{
    resends = 0;
    if (nextIndex >= count) {
        return end(true,
                   what == Kind::Upload ? tr("The file was stored on the mill.")
                                        : tr("The new firmware was written to the mill."));
    }
    if (waitsForRequest(chunk)) {
        enter(Phase::AwaitingRequest);
        Step step;
        step.waitMs = requestWaitMs;
        return step;
    }
    return send(nextIndex);
}

MillBlockSender::Step MillBlockSender::refused()
{
    if (++resends > DrumlinController::kMaxResends) {
        return end(false,
                   tr("The mill refused packet %1 of %2 %3 times: the %4 was stopped.")
                       .arg(nextIndex)
                       .arg(count)
                       .arg(DrumlinController::kMaxResends + 1)
                       .arg(transferName(what)));
    }
    return send(std::max(nextIndex - 1, 0));
}

MillBlockSender::Step MillBlockSender::end(bool ok, const QString& message)
{
    enter(Phase::Over);
    Step step;
    step.ended = true;
    step.ok = ok;
    step.message = message;
    // A boot loader has no abort: a flash that stopped is flashed again.
    if (!ok && what == Kind::Upload)
        step.bytes = DrumlinController::fileCancelPacket();
    return step;
}
