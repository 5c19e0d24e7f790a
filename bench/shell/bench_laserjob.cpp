// The laser job page: a 1,000,000-line program (and one of half the lines) read into its G-code table (time, the
// table's peak memory and the growth from half to full size), and a job's
// progress posted 1000 times a second (the share of a core it costs, and how many repaints it makes).
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include "appdirs.h"
#include "bench_growth.h"
#include "bench_jobcost.h"
#include "flueventbus.h"
#include "fluprogressbar.h"
#include "jobcontrolview.h"
#include "mainlaserworkflow.h"
#include "mainwindow.h"
#include "widget_bench_main.h"

namespace {
// A raster-like program of this many lines: moves with power along scan rows, a comment now and then.
QString programPath(int lineCount)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("program_%1.nc").arg(lineCount));
    if (!QFile::exists(path)) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        QByteArray chunk;
        for (int i = 0; i < lineCount; ++i) {
            if (i % 500 == 0)
                chunk += "; row " + QByteArray::number(i / 500) + "\n";
            else
                chunk += "G1 X" + QByteArray::number((i % 500) * 0.1, 'f', 3) + " Y"
                    + QByteArray::number((i / 500) * 0.1, 'f', 3) + " S" + QByteArray::number(i % 1000) + "\n";
            if (chunk.size() > (1 << 20)) {
                file.write(chunk);
                chunk.clear();
            }
        }
        file.write(chunk);
    }
    return path;
}

double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// A main window in a scratch data folder, installed in the roles the pages reach it in.
class ScratchWindow {
public:
    ScratchWindow()
    {
        QDir(root.path()).mkpath(QStringLiteral("bin"));
        QDir(root.path()).mkpath(QStringLiteral("Resources/data/files"));
        AppDirs::setProgramDir(root.filePath(QStringLiteral("bin")));
        window = std::make_unique<MainWindow>();
    }
    ~ScratchWindow()
    {
        window.reset();
        AppDirs::setProgramDir(QString());
    }
    QTemporaryDir root;
    std::unique_ptr<MainWindow> window;
};

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// From the file on disk to the rows in the table, the progress dialog included.
void BM_GCodeTableLoad(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    const QString path = programPath(lines);
    ScratchWindow scratch;
    MainLaserWorkflow page;
    page.show();
    double tablePeak = -1.0;
    double seconds = 0.0;
    for (auto _ : state) {
        // A new page each time would add its own widgets: the table is emptied first instead, so that the peak
        // is what loading the program takes.
        page.loadFile(QList<QString>());
        const bool measured = jobcost::resetPeak();
        const double before = jobcost::residentMegabytes("VmRSS");
        QElapsedTimer clock;
        clock.start();
        page.loadFile(path);
        seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        tablePeak = measured ? jobcost::residentMegabytes("VmHWM") - before : -1.0;
        benchmark::DoNotOptimize(page.tableModel().rowCount());
    }
    state.counters["rows"] = page.tableModel().rowCount() - 1;
    // What the load took at its peak beyond what the process held before: the program as read and the table.
    state.counters["table_peak_MB"] = tablePeak;
    state.counters["table_held_MB"] = static_cast<double>(page.tableModel().heldBytes()) / (1024.0 * 1024.0);
    // The whole process at its peak: Qt, the page and the table. The full size runs last, so its peak is its own.
    state.counters["process_peak_MB"] = peakMegabytes();
    growth::report(state, "table_load", lines, seconds);
    growth::report(state, "table_peak", lines, tablePeak, "peak_growth_half_to_full");
}
BENCHMARK(BM_GCodeTableLoad)->Arg(500000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// Counts the paints of one widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// One second of a job reporting a line every millisecond: through the main window's progress post (as the
// controllers report), or straight onto the bus. Counters: posts made, the process's CPU time as a share of
// one core over that second, and the paints of the page's progress bar.
void runProgressSecond(benchmark::State& state, bool throughWindow)
{
    ScratchWindow scratch;
    MainLaserWorkflow page;
    page.resize(1280, 800);
    page.show();
    // No device is connected here: the progress box is shown as a running job shows it.
    page.body()->findChild<FluProgressBar*>()->parentWidget()->show();
    PaintCounter counter(page.body()->findChild<FluProgressBar*>());
    QCoreApplication::processEvents();
    double cpuShare = 0.0;
    int posts = 0;
    for (auto _ : state) {
        counter.paints = 0;
        posts = 0;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        tick.setInterval(1);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            ++posts;
            if (throughWindow)
                scratch.window->updateFileLineCountInfo();
            else
                FluEventBus::getInstance()->post(QStringLiteral("FileLineCountInfo"), {});
        });
        QEventLoop loop;
        QTimer::singleShot(1000, &loop, &QEventLoop::quit);
        const double cpu0 = processCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        tick.start();
        loop.exec();
        tick.stop();
        cpuShare = (processCpuSeconds() - cpu0) / (wall.nsecsElapsed() / 1e9);
    }
    state.counters["posts_per_s"] = posts;
    state.counters["cpu_core_pct"] = cpuShare * 100.0;
    state.counters["bar_paints"] = counter.paints;
}

void BM_ProgressPostsThroughWindow(benchmark::State& state) { runProgressSecond(state, true); }
void BM_ProgressPostsOnTheBus(benchmark::State& state) { runProgressSecond(state, false); }
BENCHMARK(BM_ProgressPostsThroughWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_ProgressPostsOnTheBus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
} // namespace
