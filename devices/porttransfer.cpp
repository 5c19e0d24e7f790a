// The transfer thread: write a packet, block on the port until the answer or the wait's end, feed the answer to
// the sender, repeat. An eventfd beside the port wakes the wait at once on a cancel, after which the thread leaves
// the receiver told to drop the transfer.
#include "porttransfer.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QSerialPort>
#include <QSocketNotifier>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include "drumlincontroller.h"

namespace {
QList<QSocketNotifier*> readNotifiers(QSerialPort& port)
{
    QList<QSocketNotifier*> found;
    for (QSocketNotifier* notifier : port.findChildren<QSocketNotifier*>()) {
        if (notifier->type() == QSocketNotifier::Read)
            found.append(notifier);
    }
    return found;
}

QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }
} // namespace

int PortTransfer::lendPort(QSerialPort& port)
{
    if (!port.isOpen())
        return -1;
    // The port reads on its own whenever bytes arrive; they would be taken from under the transfer.
    const QList<QSocketNotifier*> notifiers = readNotifiers(port);
    if (notifiers.isEmpty())
        return -1;
    const int descriptor = ::fcntl(port.handle(), F_DUPFD_CLOEXEC, 0);
    if (descriptor < 0)
        return -1;
    // What the port read before the first packet answers nothing. Reading the port turns its own reading back
    // on, so this comes first.
    port.readAll();
    for (QSocketNotifier* notifier : notifiers)
        notifier->setEnabled(false);
    return descriptor;
}

void PortTransfer::returnPort(QSerialPort& port)
{
    if (!port.isOpen())
        return;
    for (QSocketNotifier* notifier : readNotifiers(port))
        notifier->setEnabled(true);
}

PortTransfer::PortTransfer(int port, std::unique_ptr<MillBlockSender> blockSender, QObject* parent)
    : QObject(parent), descriptor(port), sender(std::move(blockSender))
{}

PortTransfer::~PortTransfer()
{
    cancel();
    if (descriptor >= 0)
        ::close(descriptor);
    if (wakeDescriptor >= 0)
        ::close(wakeDescriptor);
}

void PortTransfer::start()
{
    wakeDescriptor = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    thread = std::thread([this] { run(); });
}

void PortTransfer::cancel()
{
    cancelled = true;
    if (wakeDescriptor >= 0) {
        const quint64 one = 1;
        [[maybe_unused]] const ssize_t written = ::write(wakeDescriptor, &one, sizeof one);
    }
    if (thread.joinable())
        thread.join();
}

int PortTransfer::waitFor(short events, qint64 timeoutMs)
{
    QDeadlineTimer deadline(std::max<qint64>(timeoutMs, 0));
    for (;;) {
        pollfd fds[2] = {{descriptor, events, 0}, {wakeDescriptor, POLLIN, 0}};
        const int ready = ::poll(fds, wakeDescriptor >= 0 ? 2 : 1, static_cast<int>(deadline.remainingTime()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0 || cancelled || fds[1].revents != 0)
            return -1;
        if (ready == 0)
            return 0;
        if (fds[0].revents & events)
            return 1;
        // Hung up or failed without anything to read or room to write.
        return -1;
    }
}

bool PortTransfer::writeAll(const QByteArray& bytes, qsizetype& done, QString& reason)
{
    done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(descriptor, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN) {
            reason = systemReason(errno);
            return false;
        }
        // The port's output is full: a link that takes nothing for as long as a silence allows is gone.
        const int ready = waitFor(POLLOUT, DrumlinController::kAckTimeoutMs);
        if (ready <= 0) {
            reason = ready == 0 ? systemReason(ETIMEDOUT) : systemReason(errno ? errno : EIO);
            return false;
        }
    }
    return true;
}

void PortTransfer::abandon(const QByteArray& rest)
{
    const QByteArray bytes = rest + sender->cancel().bytes;
    QDeadlineTimer deadline(kCancelFlushMs);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(descriptor, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return;
        // The cancel's own wake-up stays raised: only the port is waited on now.
        pollfd out{descriptor, POLLOUT, 0};
        const int ready = ::poll(&out, 1, static_cast<int>(deadline.remainingTime()));
        if (ready == 0 || (ready < 0 && errno != EINTR) || (ready > 0 && !(out.revents & POLLOUT)))
            return;
    }
}

void PortTransfer::run()
{
    MillBlockSender::Step step = sender->begin();
    QDeadlineTimer answerDue;
    QElapsedTimer sinceProgress;
    char buffer[4096];
    for (;;) {
        QString reason;
        qsizetype done = 0;
        if (!step.bytes.isEmpty() && !writeAll(step.bytes, done, reason)) {
            if (cancelled) {
                abandon(step.bytes.mid(done));
                return;
            }
            // An end that could not tell the receiver keeps its own reason.
            if (!step.ended)
                step = sender->linkFailed(reason);
        }
        if (step.waitMs >= 0)
            answerDue.setRemainingTime(step.waitMs);
        if (step.ended || !sinceProgress.isValid() || sinceProgress.elapsed() >= kProgressIntervalMs) {
            emit progress(sender->packetCount(), sender->nextPacketIndex());
            sinceProgress.start();
        }
        if (step.ended) {
            emit ended(step.ok, step.message);
            return;
        }
        sender->prepareNext();
        errno = 0;
        const int ready = waitFor(POLLIN, answerDue.remainingTime());
        if (cancelled) {
            abandon(QByteArray());
            return;
        }
        if (ready == 0) {
            step = sender->timedOut();
            continue;
        }
        const ssize_t n = ready > 0 ? ::read(descriptor, buffer, sizeof buffer) : -1;
        if (n > 0)
            step = sender->take(QByteArray(buffer, static_cast<int>(n)));
        else if (n < 0 && (errno == EAGAIN || errno == EINTR))
            step = MillBlockSender::Step();
        else
            step = sender->linkFailed(systemReason(n == 0 ? EIO : (errno ? errno : EIO)));
    }
}
