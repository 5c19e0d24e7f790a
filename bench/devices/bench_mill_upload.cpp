// Uploading a 5 MB job to the mill over a socat pseudo-terminal pair, to a receiver that acknowledges every
// packet the moment it is whole. Beside the time: the share of what plain stop-and-wait reaches on the same link
// (a tight loop that writes each packet and blocks for its acknowledgement), which the upload should keep at
// 0.8 or more, and the packets sent. The sender reads one block at a time, so its memory does not grow with
// the file.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QDeadlineTimer>
#include <QThread>
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "controllerport.h"
#include "drumlincontroller.h"
#include "machinepasstestdoor.h"
#include "quiethost.h"
#include "porttransfer.h"

namespace {
constexpr qint64 kJobBytes = 5 * 1024 * 1024;

// Both ends of a socat pair, as a serial cable.
struct Pair {
    Pair()
    {
        socat.start(QStringLiteral("socat"),
                    {QStringLiteral("pty,raw,echo=0,link=") + dir.filePath("machine"),
                     QStringLiteral("pty,raw,echo=0,link=") + dir.filePath("program")});
        // socat makes the links once both terminals exist.
        QDeadlineTimer deadline(10000);
        ready = socat.waitForStarted();
        while (ready && !(QFileInfo::exists(dir.filePath("machine")) && QFileInfo::exists(dir.filePath("program")))) {
            ready = !deadline.hasExpired();
            QThread::yieldCurrentThread();
        }
    }
    ~Pair()
    {
        socat.terminate();
        socat.waitForFinished();
    }
    QString machine() const { return QFileInfo(dir.filePath("machine")).symLinkTarget(); }
    QString program() const { return QFileInfo(dir.filePath("program")).symLinkTarget(); }

    QTemporaryDir dir;
    QProcess socat;
    bool ready = false;
};

// Acknowledges each whole packet at once, and asks for block 0 where a receiver asks for it; stops after the
// final block.
class InstantReceiver {
public:
    explicit InstantReceiver(const QString& path) : fd(::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY))
    {
        thread = std::thread([this] { run(); });
    }
    ~InstantReceiver()
    {
        stopping = true;
        thread.join();
        ::close(fd);
    }
    std::atomic<int> packets{0};

private:
    void run()
    {
        QByteArray input;
        while (!stopping) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            char buffer[4096];
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0)
                continue;
            input.append(buffer, static_cast<int>(n));
            for (;;) {
                if (input.isEmpty())
                    break;
                const char kind = input.at(0);
                const int size = kind == DrumlinController::kSoh ? 133 : kind == DrumlinController::kStx ? 1029 : 1;
                if (input.size() < size)
                    break;
                // As a real receiver does: after the file's name block and after the end of the file it asks
                // for the next block 0 at once, so the sender never waits out its request time.
                const bool asksNext =
                    kind == DrumlinController::kEot || (kind == DrumlinController::kSoh && input.at(1) == 0);
                input.remove(0, size);
                ++packets;
                const char answer[2] = {DrumlinController::kAck, DrumlinController::kWantCrc};
                const int answerBytes = asksNext ? 2 : 1;
                if (::write(fd, answer, answerBytes) != answerBytes)
                    return;
            }
        }
    }

    int fd;
    std::thread thread;
    std::atomic<bool> stopping{false};
};

// The station's part: its port, lent to the transfer and taken back at the end (what the mill is written between
// transfers is not measured here).
class PortHost : public QuietHost, public ControllerPort {
public:
    explicit PortHost(const QString& path)
    {
        port.setPortName(path);
        port.open(QIODevice::ReadWrite);
    }
    void write(const QByteArray&) override {}
    int lend() override { return PortTransfer::lendPort(port); }
    void takeBack() override { PortTransfer::returnPort(port); }
    void transferEnded(TransferKind, bool succeeded, const QString&) override
    {
        ended = true;
        ok = succeeded;
    }

    QSerialPort port;
    bool ended = false;
    bool ok = false;
};

// Stop-and-wait at its simplest: write a packet, block until its whole answer, go on. The answer to a block 0
// and to the end of transmission carries the receiver's request behind the acknowledgement: a byte of it left
// unread would acknowledge the next packet before that packet went out, and two packets would be on the way.
double stopAndWaitSeconds(const QString& program, const QList<QByteArray>& packets)
{
    const int fd = ::open(program.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    QElapsedTimer clock;
    clock.start();
    for (const QByteArray& packet : packets) {
        if (::write(fd, packet.constData(), packet.size()) != packet.size())
            break;
        const bool asksNext =
            packet.at(0) == DrumlinController::kEot || (packet.at(0) == DrumlinController::kSoh && packet.at(1) == 0);
        char answer[2];
        ssize_t due = asksNext ? 2 : 1;
        while (due > 0) {
            pollfd p{fd, POLLIN, 0};
            const ssize_t n = ::poll(&p, 1, 10000) > 0 ? ::read(fd, answer, static_cast<size_t>(due)) : -1;
            if (n <= 0)
                break;
            due -= n;
        }
        if (due > 0)
            break;
    }
    const double seconds = clock.nsecsElapsed() / 1e9;
    ::close(fd);
    return seconds;
}

void BM_MillUpload5MB(benchmark::State& state)
{
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("job.nc"));
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        QByteArray line("G1X12.345Y67.890F1500\n");
        for (qint64 written = 0; written < kJobBytes; written += line.size())
            file.write(line);
    }
    QList<QByteArray> packets;
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        packets.append(DrumlinController::fileHeaderPacket(QStringLiteral("temp.nc"), file.size()));
        for (long block = 1; !file.atEnd(); ++block)
            packets.append(DrumlinController::fileDataPacket(block, file.read(DrumlinController::kDataBytes)));
        packets.append(DrumlinController::fileEotPacket());
        packets.append(DrumlinController::fileFinalPacket());
    }
    double uploadSeconds = 0.0;
    double baselineSeconds = 0.0;
    int sent = 0;
    for (auto _ : state) {
        {
            Pair pair;
            InstantReceiver receiver(pair.machine());
            baselineSeconds += stopAndWaitSeconds(pair.program(), packets);
        }
        Pair pair;
        InstantReceiver receiver(pair.machine());
        DrumlinController mill;
        PortHost host(pair.program());
        mill.setHost(&host);
        mill.setMachinePort(&host);
        // A connected mill whose firmware has said that it stores files (its build info): the upload goes at once.
        mill.onCmdOpenClicked(false);
        mill.onCmdSendMessageClicked(QLatin1String(DrumlinController::kBuildInfoQuery), testPass());
        for (const char* line : {"[VER:1.1f.20230502:]", "[NEWOPT:ENUMS,SD,YM]", "ok"})
            mill.handleMessage(QLatin1String(line));
        QElapsedTimer clock;
        clock.start();
        mill.onCmdSendFileClicked(path, QString(), testPass());
        while (!host.ended)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        uploadSeconds += clock.nsecsElapsed() / 1e9;
        sent = receiver.packets;
        if (!host.ok)
            state.SkipWithError("the upload failed");
    }
    state.counters["of_stop_and_wait"] = baselineSeconds / uploadSeconds;
    state.counters["packets"] = sent;
    state.counters["MB_per_s"] = kJobBytes / 1e6 * state.iterations() / uploadSeconds;
}
BENCHMARK(BM_MillUpload5MB)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
} // namespace

// The port, the timers and the controller's thread need an application; these benchmarks need no widgets.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
