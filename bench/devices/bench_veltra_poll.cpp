// The GUI thread while the vendor controller polls one that has gone silent: every library call then waits for
// its reply time-out, on the controller's own thread. Reported: the longest gap between two ticks of a 10 ms
// timer on the GUI thread (should stay below 50 ms), and the polls that failed meanwhile.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <benchmark/benchmark.h>

#include "quiethost.h"
#include "veltracontroller.h"
#include "veltralink.h"
#include "vtcontroller.h"

namespace {
constexpr int kTickMs = 10;

// Counts what the controller reports; nothing else.
class CountingHost : public QuietHost {
public:
    void updateCoordInfo() override { ++coordPosts; }
    void updateConnectStateInfo(bool connected) override { lost = lost || !connected; }

    int coordPosts = 0;
    bool lost = false;
};

void BM_GuiWhileTheControllerIsSilent(benchmark::State& state)
{
    PortLock lock;
    VtUdpController emulator;
    CountingHost host;
    auto* controller = new VeltraController();
    controller->setHost(&host);
    controller->moveBackThread();
    controller->setLinkAddress(QStringLiteral("127.0.0.1"));
    controller->onCmdOpenClicked(false);
    while (host.coordPosts == 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    emulator.setSilent(true);

    qint64 longestGapMs = 0;
    for (auto _ : state) {
        // Until the silence has cost the poll a read time-out and been reported.
        QElapsedTimer sinceTick;
        sinceTick.start();
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout,
                         [&] { longestGapMs = std::max(longestGapMs, sinceTick.restart()); });
        ticker.start(kTickMs);
        while (!host.lost)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        host.lost = false;
    }
    state.counters["longest_gui_gap_ms"] = static_cast<double>(longestGapMs);
    delete controller;
    VT_Close();
}
BENCHMARK(BM_GuiWhileTheControllerIsSilent)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
} // namespace
