// The CNC job page with a large program: a million-line milling program from its file to the 3D view's first
// frame (wall time and the process's peak memory; loading grows as O(N) in the lines), and the page following a
// job of that program streamed at the serial link's full rate with a machine that answers at once: every line's
// reply, the line counts every 50 ms and a status report every 300 ms, as the main window posts them. Reported:
// the GUI thread's processor time as a share of one core (and the whole process's, the renderer's threads with it),
// and how late a 10 ms timer ran.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <ctime>
#include <algorithm>
#include <memory>
#include <vector>

#include "bench_jobcost.h"
#include "fake_machine_roles.h"
#include "fake_view_window.h"
#include "flueventbus.h"
#include "flutabbar.h"
#include "glgcodewidget.h"
#include "linesegment.h"
#include "maincncworkflow.h"
#include "maincncworkflowprivate.h"
#include "widget_bench_main.h"

namespace {
constexpr int kProgramLines = 1000000;
// 115200 baud, ten bits a byte.
constexpr double kLinkBytesPerSecond = 11520.0;
constexpr int kStreamSeconds = 5;
constexpr int kProbeMs = 10;
constexpr int kLineCountMs = 50;
constexpr int kStatusMs = 300;

double cpuSeconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

double threadSeconds() { return cpuSeconds(CLOCK_THREAD_CPUTIME_ID); }

// With the renderer's threads: a software renderer draws each frame on every core it has.
double processSeconds() { return cpuSeconds(CLOCK_PROCESS_CPUTIME_ID); }

// A pocket cleared in rows 0.1 mm apart, 1000 moves a row: a million lines.
QString millingProgram()
{
    const QString path = QDir::temp().filePath(QStringLiteral("tk_bench_cnc_pocket_1m.nc"));
    if (QFile::exists(path))
        return path;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    QByteArray text("G21 G90\nG0 Z5\nG0 X0 Y0\nG1 Z-1 F300\n");
    const int rows = kProgramLines / 1000;
    for (int row = 0; row < rows; ++row) {
        const QByteArray y = QByteArray::number(row * 0.1, 'f', 1);
        for (int step = 1; step <= 1000 - (row == 0 ? 4 : 0); ++step) {
            const double x = (row % 2 == 0 ? step : 1000 - step) * 0.1;
            text += "G1 X" + QByteArray::number(x, 'f', 1) + " Y" + y + " F1200\n";
        }
        if (text.size() > (1 << 24)) {
            file.write(text);
            text.clear();
        }
    }
    file.write(text);
    return path;
}

struct PageHost {
    FakeMachineRoles machine;
    FakeViewWindow view;
};

void showThe3D(MainCNCWorkflow& page)
{
    page.resize(1400, 900);
    page.form()->previewTabs->setCurrentIndex(1);
    QMetaObject::invokeMethod(page.form()->previewTabs, "currentChanged", Q_ARG(int, 1));
}

bool firstFrame(MainCNCWorkflow& page)
{
    QEventLoop loop;
    QObject::connect(page.form()->view, &OffscreenGLWidget::frameSwapped, &loop, &QEventLoop::quit);
    QTimer::singleShot(kFrameTimeoutMs, &loop, [&loop] { loop.exit(1); });
    page.show();
    return loop.exec() == 0;
}

void BM_MillionLineProgramToFirstFrame(benchmark::State& state)
{
    const QString path = millingProgram();
    if (path.isEmpty()) {
        state.SkipWithError("cannot write the program");
        return;
    }
    PageHost host;
    double seconds = 0.0;
    double peak = -1.0;
    double before = 0.0;
    double loadSeconds = 0.0;
    double loadCpu = 0.0;
    int rows = 0;
    for (auto _ : state) {
        const bool measured = jobcost::resetPeak();
        before = jobcost::residentMegabytes("VmRSS");
        QElapsedTimer clock;
        clock.start();
        auto page = std::make_unique<MainCNCWorkflow>();
        showThe3D(*page);
        const double cpuStart = threadSeconds();
        page->loadFile(path);
        loadSeconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        loadCpu = threadSeconds() - cpuStart;
        if (!firstFrame(*page)) {
            state.SkipWithError("no first frame");
            return;
        }
        seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        peak = measured ? jobcost::residentMegabytes("VmHWM") : -1.0;
        rows = page->tableModel().rowCount() - 1;
        state.SetIterationTime(seconds);
    }
    state.SetComplexityN(rows);
    state.counters["lines"] = rows;
    state.counters["to_first_frame_s"] = seconds;
    state.counters["load_s"] = loadSeconds;
    state.counters["load_gui_cpu_s"] = loadCpu;
    state.counters["process_peak_MB"] = peak;
    state.counters["peak_MB_beyond_start"] = peak - before;
}
BENCHMARK(BM_MillionLineProgramToFirstFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_StreamingAtTheLinksFullRate(benchmark::State& state)
{
    const QString path = millingProgram();
    PageHost host;
    MainCNCWorkflow page;
    showThe3D(page);
    page.loadFile(path);
    if (!firstFrame(page)) {
        state.SkipWithError("no first frame");
        return;
    }
    // The first frame's work is finished by the renderer's threads after it shows: let them end first.
    QEventLoop settle;
    QTimer::singleShot(1000, &settle, &QEventLoop::quit);
    settle.exec();
    page.metaObject()->invokeMethod(&page, "onBtnProduceStartClicked");
    const QList<LineSegment*>& segments = page.viewParser().getLines();
    const int rows = page.tableModel().rowCount() - 1;
    // The lines' mean length with its line end.
    const double bytesPerLine = static_cast<double>(QFile(path).size()) / rows;
    const double linesPerSecond = kLinkBytesPerSecond / bytesPerLine;
    double share = 0.0;
    double processShare = 0.0;
    double worstLateMs = 0.0;
    // On a machine shared with other work the worst case also holds the scheduler's delays: the 99th percentile
    // stands beside it.
    std::vector<double> lateness;
    int answered = 0;
    for (auto _ : state) {
        FluEventBus* bus = FluEventBus::getInstance();
        QElapsedTimer wall;
        wall.start();
        const double cpuStart = threadSeconds();
        const double processStart = processSeconds();
        // The replies the link's rate allows by now, each posted as the main window posts it.
        QTimer replies;
        replies.setTimerType(Qt::PreciseTimer);
        QObject::connect(&replies, &QTimer::timeout, [&] {
            const int due = std::min(rows - 1, static_cast<int>(wall.elapsed() * linesPerSecond / 1000.0));
            for (; answered < due; ++answered) {
                bus->post(
                    QStringLiteral("TableDataInfo"),
                    {{QStringLiteral("TableIndex"), answered}, {QStringLiteral("Response"), QStringLiteral("ok")}});
            }
        });
        replies.start(1);
        QTimer counts;
        QObject::connect(&counts, &QTimer::timeout, [&] {
            host.machine.lineCounts = {rows, answered + 15, answered};
            bus->post(QStringLiteral("FileLineCountInfo"), {});
        });
        counts.start(kLineCountMs);
        QTimer status;
        QObject::connect(&status, &QTimer::timeout, [&] {
            // The head on the segment of the line last answered.
            const LineSegment* at = segments.value(std::min<int>(answered, static_cast<int>(segments.size()) - 1));
            const QVector3D p = at ? at->getEnd() : QVector3D();
            host.machine.machineCoord = {p.x(), p.y(), p.z(), 0};
            bus->post(QStringLiteral("DeviceCoordInfo"), {});
            bus->post(QStringLiteral("MachineStateInfo"), {});
        });
        status.start(kStatusMs);
        QElapsedTimer since;
        since.start();
        QTimer probe;
        probe.setTimerType(Qt::PreciseTimer);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            const double late = static_cast<double>(since.elapsed() - kProbeMs);
            worstLateMs = std::max(worstLateMs, late);
            lateness.push_back(late);
            since.restart();
        });
        probe.start(kProbeMs);
        QEventLoop loop;
        QTimer::singleShot(kStreamSeconds * 1000, &loop, &QEventLoop::quit);
        loop.exec();
        const double wallSeconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
        share = (threadSeconds() - cpuStart) / wallSeconds;
        processShare = (processSeconds() - processStart) / wallSeconds;
        state.SetIterationTime(static_cast<double>(wall.nsecsElapsed()) / 1e9);
    }
    state.counters["lines_per_s"] = linesPerSecond;
    state.counters["lines_answered"] = answered;
    state.counters["gui_thread_core_share"] = share;
    state.counters["process_core_share"] = processShare;
    state.counters["worst_loop_late_ms"] = worstLateMs;
    std::sort(lateness.begin(), lateness.end());
    state.counters["p99_loop_late_ms"] = lateness.empty() ? 0.0 : lateness.at(lateness.size() * 99 / 100);
}
BENCHMARK(BM_StreamingAtTheLinksFullRate)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace
