// Streaming a job of a million short lines to a machine that answers "ok" at once. Reported beside the time:
// how full the sender keeps the machine's 128-byte receive buffer against the character-counting ideal (the
// longest run of waiting lines that fits), how often it ran dry while lines remained, and how many progress
// posts the main window made. The cost per line should stay flat as the job grows (the buffer sum runs over
// the few lines in flight only).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <deque>

#include "widget_bench_main.h"
#include "appdirs.h"
#include "controllerport.h"
#include "fluevent.h"
#include "lasercontroller.h"
#include "machinepasstestdoor.h"
#include "mainwindow.h"
#include "mainwindowhost.h"

namespace {
constexpr int kJobLines = 1000000;
constexpr int kReceiveBuffer = 128;
// Events are let through this often, as a running program's loop would between serial reads.
constexpr int kLinesPerEventTurn = 256;

// The machine: lines land in its receive buffer; the bench answers the oldest one at a time, and a status
// query at once (realtime bytes never enter the buffer). The controller writes to it as to the station's port.
class InstantMachineHost : public MainWindowHost, public ControllerPort {
public:
    using MainWindowHost::MainWindowHost;
    int lend() override { return -1; }
    void takeBack() override {}
    void write(const QByteArray& bytes) override
    {
        for (char byte : bytes) {
            if (byte == '?') {
                statusAsked = true;
                continue;
            }
            if (byte == char(0x85))
                continue;
            partial += byte;
            if (byte == '\r') {
                waiting.push_back(static_cast<int>(partial.size()));
                bytesWaiting += static_cast<int>(partial.size());
                partial.clear();
            }
        }
        overflowed = overflowed || bytesWaiting > kReceiveBuffer;
    }
    std::deque<int> waiting;
    int bytesWaiting = 0;
    QByteArray partial;
    bool overflowed = false;
    bool statusAsked = false;
};

// The machine at rest, as the job's start and end wait to hear.
const QString kIdleReport = QStringLiteral("<Idle|MPos:0.000,0.000,0.000|FS:0,0>");

class PostCounter : public QObject {
    Q_OBJECT
public:
    PostCounter() : event(QStringLiteral("FileLineCountInfo"), QStringLiteral("onPost"), this)
    {
        event.registerAndInit();
    }
    Q_INVOKABLE void onPost(QVariantMap) { ++posts; }
    int posts = 0;

private:
    FluEvent event;
};

void BM_StreamMillionLines(benchmark::State& state)
{
    QTemporaryDir root;
    QDir(root.path()).mkpath(QStringLiteral("bin"));
    QDir(root.path()).mkpath(QStringLiteral("Resources/data/files"));
    AppDirs::setProgramDir(root.filePath(QStringLiteral("bin")));
    auto window = std::make_unique<MainWindow>();

    const QString path = root.filePath(QStringLiteral("job.nc"));
    std::vector<int> lengths;
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        for (int i = 0; i < kJobLines; ++i) {
            const QByteArray line = "G1X" + QByteArray::number(i % 400) + "." + QByteArray::number(i % 1000) + "Y"
                + QByteArray::number(i % 300) + "S" + QByteArray::number(i % 1000);
            lengths.push_back(static_cast<int>(line.size()) + 1);
            file.write(line + "\n");
        }
    }

    double fillSum = 0;
    double idealSum = 0;
    long dryTurns = 0;
    int posts = 0;
    double startMs = 0;
    bool overflowed = false;
    for (auto _ : state) {
        InstantMachineHost host(window.get());
        PostCounter counter;
        LaserController controller;
        controller.setHost(&host);
        controller.setMachinePort(&host);
        controller.onCmdOpenClicked(false);
        QElapsedTimer clock;
        clock.start();
        controller.onCmdProduceStartClicked(path, testPass());
        startMs = clock.nsecsElapsed() / 1e6;

        int oldest = 0;
        long turns = 0;
        while (controller.getProduceState().finished == 0) {
            if (host.statusAsked) {
                host.statusAsked = false;
                controller.handleMessage(kIdleReport);
                continue;
            }
            if (host.waiting.empty()) {
                ++dryTurns;
                break;
            }
            // The ideal: every waiting line from the oldest on that fits, as one sender could have written.
            int ideal = 0;
            for (int i = oldest; i < kJobLines && ideal + lengths[i] < kReceiveBuffer; ++i)
                ideal += lengths[i];
            fillSum += host.bytesWaiting;
            idealSum += ideal;
            host.bytesWaiting -= host.waiting.front();
            host.waiting.pop_front();
            ++oldest;
            controller.handleMessage(QStringLiteral("ok"));
            if (++turns % kLinesPerEventTurn == 0)
                QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        posts = counter.posts;
        overflowed = host.overflowed;
    }
    state.counters["lines"] = kJobLines;
    state.counters["seconds_per_line"] =
        benchmark::Counter(kJobLines, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["fill_of_ideal"] = idealSum > 0 ? fillSum / idealSum : 0;
    state.counters["dry_turns"] = static_cast<double>(dryTurns);
    state.counters["progress_posts"] = posts;
    state.counters["start_ms"] = startMs;
    state.counters["overflowed"] = overflowed ? 1 : 0;
    window.reset();
    AppDirs::setProgramDir(QString());
}
BENCHMARK(BM_StreamMillionLines)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace

#include "bench_grbl_stream.moc"
