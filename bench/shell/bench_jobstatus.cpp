// A running job's status on the whole main window as the program builds it: the scripted GRBL machine of the
// tests, over a socat pseudo-terminal pair, takes the job's lines at a machine's pace and reports where the head
// is when the controller asks; the window shows the laser job page, the design page, or nothing (hidden, as when
// minimised). The cost of the repaints is what a shown page adds to a hidden window. Counters per second of the job: the
// process's CPU time as a share of one core, the paint events and the megapixels they covered. Run it on an X
// server with Mesa, as the job page's preview draws with OpenGL:
//   tests/tools/xvfb_run_free.sh -s "-screen 0 1600x1200x24" env QT_QPA_PLATFORM=xcb build/bench/bench_shell \
//       --benchmark_filter=JobStatus
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPaintEvent>
#include <QTest>
#include <QTimer>
#include <time.h>

#include <memory>

#include "../devices/grblpeer.h"
#include "../devices/ptypair.h"
#include "flupushbutton.h"
#include "mainlaserworkflow.h"
#include "lc_filefilters.h"
#include "mainwindow.h"
#include "modalcloser.h"
#include "qc_applicationwindow.h"
#include "rs_circle.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_line.h"

namespace {

// The machine takes one line every this many ms (500 lines a second, a raster job's pace) and its controller
// asks for a status report every 300 ms, as on a real machine.
constexpr int kLineEveryMs = 2;
constexpr int kMeasureMs = 3000;
constexpr int kWaitMs = 30000;

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// Counts every paint event of the process and the area it covers.
class PaintMeter : public QObject {
public:
    PaintMeter() { qApp->installEventFilter(this); }
    ~PaintMeter() override { qApp->removeEventFilter(this); }
    long paints = 0;
    double pixels = 0.0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
                pixels += static_cast<double>(r.width()) * r.height();
        }
        return false;
    }
};

// A drawing of a few thousand cuts spread over the work area, on one cut layer.
void drawJob(RS_Graphic& drawing)
{
    auto* layer = new RS_EngraveConfig(2);
    layer->name = "C01";
    drawing.getEngraveLayerList()->add(layer);
    for (int i = 0; i < 1500; ++i) {
        const double x = 10 + (i % 50) * 7.0;
        const double y = 10 + (i / 50) * 9.0;
        RS_Entity* e = i % 3 == 0 ? static_cast<RS_Entity*>(new RS_Circle(&drawing, RS_CircleData(RS_Vector(x, y), 3)))
                                  : new RS_Line(&drawing, RS_Vector(x, y), RS_Vector(x + 5, y + 6));
        e->setEngraveConfig(layer);
        e->calculateBorders();
        drawing.addEntity(e);
    }
}

enum Shown { Hidden, DesignPage, LaserPage };

FluPushButton* startButton(MainWindow& window)
{
    for (FluPushButton* b : window.findChild<MainLaserWorkflow*>()->findChildren<FluPushButton*>()) {
        if (b->getButtonType() == FluPushButtonType::ProduceStart)
            return b;
    }
    return nullptr;
}

void BM_JobStatusRepaint(benchmark::State& state)
{
    const auto shown = static_cast<Shown>(state.range(0));
    static bool registered = false;
    if (!registered) {
        LC_FileFilters::registerAll();
        registered = true;
    }
    PtyPair pty;
    if (!pty.isReady()) {
        state.SkipWithError("socat made no pseudo-terminal pair");
        return;
    }
    GrblPeer peer(pty.machineEnd());
    // The power scale of a new device, in laser mode: connecting and the laser job's start ask nothing.
    peer.setSetting(30, QStringLiteral("12000"));
    peer.setSetting(32, QStringLiteral("1"));
    auto window = std::make_unique<MainWindow>();
    window->onProjectTabAddClicked();
    window->resize(1600, 1000);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) {
        state.SkipWithError("the window was never shown");
        return;
    }
    drawJob(*QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument());
    window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Bench laser"), 400,
                                  300, LaserDef::FRONT_LEFT);
    const ModalCloser closer(10);
    window->connectUSBDevice(0, pty.programEnd());
    if (!QTest::qWaitFor([&] { return peer.statusQueries > 0; }, kWaitMs)) {
        state.SkipWithError("the machine was never asked for its status");
        return;
    }
    if (shown == LaserPage)
        window->onMainLaserWorkflow();
    QTest::qWait(500);

    double cpuShare = 0.0;
    double paintsPerSecond = 0.0;
    double megapixelsPerSecond = 0.0;
    for (auto _ : state) {
        peer.setAutoAnswer(false);
        // On the job page the user presses its Start button, which shows the job's progress there.
        if (shown == LaserPage)
            QTest::mouseClick(startButton(*window), Qt::LeftButton);
        else
            window->onDeviceProduceStartClicked(QString());
        if (!QTest::qWaitFor([&] { return peer.heldLines() > 0; }, kWaitMs)) {
            state.SkipWithError("the job did not start");
            break;
        }
        if (shown == Hidden) {
            window->hide();
            QTest::qWait(200);
        }
        // The machine's pace: one line answered per tick, the head where that line sends it.
        QTimer pace;
        pace.setTimerType(Qt::PreciseTimer);
        int step = 0;
        QObject::connect(&pace, &QTimer::timeout, [&] {
            ++step;
            peer.setPosition(step % 400 * 0.5, step / 400 * 0.5, 0, 0);
            peer.release(std::min(1, peer.heldLines()));
        });
        pace.start(kLineEveryMs);
        PaintMeter meter;
        QEventLoop loop;
        QTimer::singleShot(kMeasureMs, &loop, &QEventLoop::quit);
        const double cpu0 = cpuSeconds();
        QElapsedTimer wall;
        wall.start();
        loop.exec();
        const double seconds = wall.nsecsElapsed() / 1e9;
        cpuShare = (cpuSeconds() - cpu0) / seconds;
        paintsPerSecond = meter.paints / seconds;
        megapixelsPerSecond = meter.pixels / 1e6 / seconds;
        pace.stop();
        window->onDeviceProduceStopClicked();
        peer.setAutoAnswer(true);
        peer.release(peer.heldLines());
        QTest::qWait(500);
        if (shown == Hidden)
            window->show();
    }
    state.counters["cpu_core_pct"] = cpuShare * 100.0;
    state.counters["paints_per_s"] = paintsPerSecond;
    state.counters["painted_MP_per_s"] = megapixelsPerSecond;
    window->disconnectUSBDevice();
}
BENCHMARK(BM_JobStatusRepaint)
    ->ArgName("shown")
    ->Arg(Hidden)
    ->Arg(DesignPage)
    ->Arg(LaserPage)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace
