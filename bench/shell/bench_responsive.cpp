// How soon the window answers a person on a slow machine, measured from outside the program: a job page entered for
// the first time (when the screen shows it, whether any frame shows the window black, and the longest the window did
// not answer after it showed, while it prepared the page), and a streaming job's
// Start and Pause (from the click to what crosses the serial port). The real main window runs on an X server with
// Mesa's software renderer; the clicks go through the X server (xdotool), the scripted GRBL machine answers over a
// socat pseudo-terminal pair, and the screen is read back with the X server's GetImage. The hand, the screen reader
// and the machine run on the cores named by TK_ROAD_HAND_CORES, apart from the program's. A click's time is the X
// server's stamp on the press (the monotonic clock's milliseconds), the port's the machine's reading of the bytes.
// Each case is meant to run in a fresh process: bench/responsive_road.sh runs them pinned to two cores and gives
// the medians of several runs.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QMouseEvent>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <pthread.h>
#include <sched.h>
#include <time.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../devices/grblpeer.h"
#include "appdirs.h"
#include "flupushbutton.h"
#include "fluwindowbutton.h"
#include "jobcontrolview.h"
#include "jobpageprepare.h"
#include "lc_filefilters.h"
#include "mainlaserworkflow.h"
#include "mainwindow.h"
#include "modalcloser.h"
#include "previewwidget.h"
#include "qc_applicationwindow.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_polyline.h"
#include "rs_text.h"

namespace {
constexpr int kRoadWaitMs = 30000;
// After the click the screen is read this long; the last picture is the page as it settled.
constexpr int kSettleMs = 2500;
constexpr int kGrabEveryMs = 15;
// A frame in which this share of the window's pixels is black shows the window black.
constexpr double kBlackShare = 0.3;
// A frame shows the settled page when at most this share of its sampled pixels differ from the last frame.
constexpr double kSettledDifference = 0.01;
constexpr int kSampleStep = 4;
// The machine answers one line every this many ms while a job streams, and the person pauses this long after Start.
constexpr int kLineEveryMs = 3;
constexpr int kPauseAfterStartMs = 600;
constexpr int kJobs = 4;
const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

double monotonicMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// An X server time (milliseconds of the monotonic clock, 32 bits) on the monotonic clock.
double fromServerTime(unsigned long stamp)
{
    const double now = monotonicMs();
    const auto low = static_cast<std::uint32_t>(static_cast<std::uint64_t>(now));
    return now - static_cast<double>(static_cast<std::uint32_t>(low - static_cast<std::uint32_t>(stamp)));
}

// The calling thread onto the hand's cores, when they are given; processes it starts inherit them.
void moveToHandCores()
{
    const QByteArray cores = qgetenv("TK_ROAD_HAND_CORES");
    if (cores.isEmpty())
        return;
    cpu_set_t set;
    CPU_ZERO(&set);
    for (const QByteArray& core : cores.split(','))
        CPU_SET(core.toInt(), &set);
    pthread_setaffinity_np(pthread_self(), sizeof(set), &set);
}

double median(std::vector<double> values)
{
    if (values.empty())
        return -1.0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// The press times the X server gave the watched widget's clicks. A press soon after the last one comes as a double
// click (Resume after Pause does).
class PressWatch : public QObject {
public:
    PressWatch() { qApp->installEventFilter(this); }
    ~PressWatch() override { qApp->removeEventFilter(this); }
    QWidget* watched = nullptr;
    std::vector<double> presses;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (object == watched
            && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick))
            presses.push_back(fromServerTime(static_cast<QMouseEvent*>(event)->timestamp()));
        return false;
    }
};

// The person's hand puts the pointer over the widget: xdotool from the hand's cores.
void moveHandTo(QWidget* widget)
{
    const QPoint at = widget->mapToGlobal(widget->rect().center());
    const std::string command =
        "xdotool mousemove " + std::to_string(at.x()) + " " + std::to_string(at.y()) + " >/dev/null 2>&1";
    std::thread hand([command] {
        moveToHandCores();
        (void)std::system(command.c_str());
    });
    hand.join();
    QTest::qWait(200);
}

// A click where the pointer is. When the last click's xdotool was started, on the monotonic clock.
std::atomic<double> handStarted{-1.0};

void clickHand()
{
    std::thread hand([] {
        moveToHandCores();
        handStarted = monotonicMs();
        (void)std::system("xdotool click 1 >/dev/null 2>&1");
    });
    hand.detach();
}

// A click the watched widget must get: the hand clicks and the press is awaited. Where it never comes, the error
// names the widget and the window that held the pointer then, if one did (a popup takes the press to close itself).
bool clickLands(benchmark::State& state, const PressWatch& watch, std::size_t presses, const char* widget)
{
    const QWidget* holder = QApplication::activePopupWidget();
    const std::string holderName = holder ? holder->metaObject()->className() : "";
    clickHand();
    if (QTest::qWaitFor([&] { return watch.presses.size() >= presses; }, kRoadWaitMs))
        return true;
    std::string message = std::string("the click never reached ") + widget;
    if (!holderName.empty())
        message += " (a " + holderName + " held the pointer)";
    state.SkipWithError(message.c_str());
    return false;
}

// The X server stamps events with the monotonic clock: a press stamped before the hand moved, or long after, says
// that this server keeps another clock and the figures would mean nothing.
bool pressOnOurClock(double press)
{
    const double sinceHand = press - handStarted;
    return sinceHand > -5.0 && sinceHand < 5000.0;
}

// Reads the screen inside a rectangle as fast as the X server gives it, from the hand's cores.
class ScreenReader {
public:
    struct Frame {
        double at = 0.0;
        double blackShare = 0.0;
        std::vector<std::uint32_t> sample;
    };

    explicit ScreenReader(QRect area) : area(area)
    {
        worker = std::thread([this] { run(); });
    }
    ~ScreenReader() { stop(); }
    void stop()
    {
        running = false;
        if (worker.joinable())
            worker.join();
    }
    std::vector<Frame> frames;

    // The pixels inside the rectangle as the screen shows them now.
    static std::vector<std::uint32_t> once(QRect area)
    {
        std::vector<std::uint32_t> pixels;
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        if (!xcb_connection_has_error(connection)) {
            const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
            if (xcb_get_image_reply_t* reply =
                    xcb_get_image_reply(connection, imageOf(connection, root, area), nullptr)) {
                const auto* data = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(reply));
                for (int i = 0; i < xcb_get_image_data_length(reply) / 4; ++i)
                    pixels.push_back(data[i] & 0xFFFFFFu);
                free(reply);
            }
        }
        xcb_disconnect(connection);
        return pixels;
    }

private:
    static xcb_get_image_cookie_t imageOf(xcb_connection_t* connection, xcb_window_t root, QRect area)
    {
        return xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, static_cast<int16_t>(area.x()),
                             static_cast<int16_t>(area.y()), static_cast<uint16_t>(area.width()),
                             static_cast<uint16_t>(area.height()), ~0u);
    }

    void run()
    {
        moveToHandCores();
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection)) {
            xcb_disconnect(connection);
            return;
        }
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        while (running) {
            const double asked = monotonicMs();
            xcb_get_image_reply_t* reply = xcb_get_image_reply(connection, imageOf(connection, root, area), nullptr);
            if (!reply)
                break;
            const auto* pixels = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(reply));
            const int count = xcb_get_image_data_length(reply) / 4;
            Frame frame;
            frame.at = asked;
            long black = 0;
            for (int i = 0; i < count; ++i) {
                if ((pixels[i] & 0xFFFFFFu) == 0)
                    ++black;
            }
            frame.blackShare = count > 0 ? static_cast<double>(black) / count : 0.0;
            for (int y = 0; y < area.height(); y += kSampleStep) {
                for (int x = 0; x < area.width(); x += kSampleStep)
                    frame.sample.push_back(pixels[y * area.width() + x] & 0xFFFFFFu);
            }
            free(reply);
            frames.push_back(std::move(frame));
            std::this_thread::sleep_for(std::chrono::milliseconds(kGrabEveryMs));
        }
        xcb_disconnect(connection);
    }

    QRect area;
    std::atomic<bool> running{true};
    std::thread worker;
};

// The scripted machine on a thread of the hand's cores, with the socat pair it speaks over: it answers at a
// machine's pace while a job streams and notes when the bytes the test waits for arrive.
class MachineThread : public QThread {
public:
    ~MachineThread() override
    {
        quit();
        wait();
    }
    // Runs f on the machine's thread and waits for it.
    template <typename F> void onMachine(F f) { QMetaObject::invokeMethod(context, f, Qt::BlockingQueuedConnection); }
    void startAndWait()
    {
        start();
        while (!ready)
            QThread::msleep(5);
    }
    QString programEnd;
    GrblPeer* peer = nullptr;
    // The arrival of the first line and of the first feed hold after arm().
    std::atomic<double> firstLineAt{-1.0};
    std::atomic<double> holdAt{-1.0};
    std::atomic<double> resumeAt{-1.0};
    std::atomic<int> linesSeen{0};

    void arm()
    {
        onMachine([this] {
            linesMark = peer->lines.size();
            realtimeMark = peer->realtime.size();
            firstLineAt = -1.0;
            holdAt = -1.0;
            resumeAt = -1.0;
        });
    }
    void setPacing(bool on)
    {
        onMachine([this, on] {
            peer->setAutoAnswer(!on);
            if (on) {
                pace->start(kLineEveryMs);
            } else {
                pace->stop();
                peer->release(peer->heldLines());
            }
        });
    }

protected:
    void run() override
    {
        moveToHandCores();
        QObject holder;
        context = &holder;
        QTemporaryDir dir;
        const QString machineLink = dir.path() + QStringLiteral("/machine");
        const QString programLink = dir.path() + QStringLiteral("/program");
        QProcess socat;
        socat.start(QStringLiteral("socat"),
                    {QStringLiteral("pty,raw,echo=0,link=") + machineLink,
                     QStringLiteral("pty,raw,echo=0,link=") + programLink});
        socat.waitForStarted();
        for (int i = 0; i < 1000 && !(QFileInfo::exists(machineLink) && QFileInfo::exists(programLink)); ++i)
            QThread::msleep(5);
        programEnd = QFileInfo(programLink).symLinkTarget();
        GrblPeer machine(QFileInfo(machineLink).symLinkTarget());
        // The power scale of a new device, in laser mode: connecting and the laser job's start ask nothing.
        machine.setSetting(30, QStringLiteral("12000"));
        machine.setSetting(32, QStringLiteral("1"));
        peer = &machine;
        QTimer stamp;
        stamp.setTimerType(Qt::PreciseTimer);
        connect(&stamp, &QTimer::timeout, &holder, [this] {
            linesSeen = static_cast<int>(peer->lines.size());
            if (firstLineAt < 0 && peer->lines.size() > linesMark) {
                firstLineAt = monotonicMs();
            }
            const QByteArray since = peer->realtime.mid(realtimeMark);
            if (holdAt < 0 && since.contains('!'))
                holdAt = monotonicMs();
            if (resumeAt < 0 && since.contains('~'))
                resumeAt = monotonicMs();
        });
        stamp.start(1);
        QTimer paceTimer;
        pace = &paceTimer;
        pace->setTimerType(Qt::PreciseTimer);
        int step = 0;
        connect(pace, &QTimer::timeout, &holder, [this, &step] {
            ++step;
            peer->setPosition(step % 400 * 0.25, step / 400 * 0.25, 0, 0);
            peer->release(std::min(1, peer->heldLines()));
        });
        ready = true;
        exec();
        pace->stop();
        stamp.stop();
        peer = nullptr;
        socat.terminate();
        socat.waitForFinished(5000);
    }

private:
    QObject* context = nullptr;
    std::atomic<bool> ready{false};
    qsizetype linesMark = 0;
    qsizetype realtimeMark = 0;
    QTimer* pace = nullptr;
};

// The main window as a new user has it: a project, no notice in the way, shown on the X server. The longest the
// window did not answer from its show until the person's hand moves (the job page prepared meanwhile) goes to stall.
std::unique_ptr<MainWindow> shownWindow(QTemporaryDir& root, double* stall = nullptr)
{
    static bool registered = false;
    if (!registered) {
        LC_FileFilters::registerAll();
        registered = true;
    }
    QDir(root.path()).mkpath(QStringLiteral("bin"));
    QDir(root.path()).mkpath(QStringLiteral("Resources/data/files"));
    AppDirs::setProgramDir(root.filePath(QStringLiteral("bin")));
    QDir().mkpath(AppDirs::configDir());
    QFile settings(AppDirs::configDir() + QStringLiteral("/settings.json"));
    if (settings.open(QIODevice::WriteOnly))
        settings.write(QStringLiteral("{\"UserNoticeStart\": %1}").arg(QDateTime::currentSecsSinceEpoch()).toLatin1());
    settings.close();
    auto window = std::make_unique<MainWindow>();
    window->onProjectTabAddClicked();
    // As the program's main has it.
    prepareJobPageWhenShown(window.get());
    window->resize(1400, 1000);
    // A timer due every few ms: how late it comes is how long the window did not answer.
    constexpr int kProbeMs = 5;
    double longest = 0.0;
    double due = monotonicMs() + kProbeMs;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const double now = monotonicMs();
        longest = std::max(longest, now - due);
        due = now + kProbeMs;
    });
    probe.start(kProbeMs);
    window->show();
    (void)QTest::qWaitForWindowExposed(window.get());
    QTest::qWait(1500);
    probe.stop();
    if (stall)
        *stall = longest;
    return window;
}

FluWindowButton* workflowButton(MainWindow& window)
{
    for (FluWindowButton* button : window.findChildren<FluWindowButton*>()) {
        if (button->isVisible() && button->text() == QStringLiteral("Workflow"))
            return button;
    }
    return nullptr;
}

// The first entry of a job page: the Workflow button clicked, the screen read until the page settled.
void BM_EnterJobPage(benchmark::State& state)
{
    const bool laser = state.range(0) == 0;
    QTemporaryDir root;
    double stallMs = -1.0;
    std::unique_ptr<MainWindow> window = shownWindow(root, &stallMs);
    if (!laser)
        window->setDeviceSwitchLaser(false);
    FluWindowButton* button = workflowButton(*window);
    if (!button) {
        state.SkipWithError("no Workflow button");
        return;
    }
    double shownMs = -1.0;
    double blackFrames = 0.0;
    double blackest = 0.0;
    double frames = 0.0;
    for (auto _ : state) {
        moveHandTo(button);
        PressWatch watch;
        watch.watched = button;
        const QRect area(window->mapToGlobal(QPoint(0, 0)), window->size());
        ScreenReader reader(area);
        QTest::qWait(100);
        if (!clickLands(state, watch, 1, "the Workflow button"))
            return;
        QTest::qWait(kSettleMs);
        reader.stop();
        const double clicked = watch.presses.front();
        if (!pressOnOurClock(clicked)) {
            state.SkipWithError("the X server's clock is not the monotonic clock");
            return;
        }
        const std::vector<ScreenReader::Frame>& seen = reader.frames;
        if (seen.empty()) {
            state.SkipWithError("the screen could not be read");
            return;
        }
        const std::vector<std::uint32_t>& last = seen.back().sample;
        // The page shows from the first frame after which every frame is the settled page.
        std::size_t settledFrom = seen.size() - 1;
        for (std::size_t i = seen.size(); i-- > 0;) {
            const std::vector<std::uint32_t>& s = seen[i].sample;
            std::size_t differ = 0;
            for (std::size_t k = 0; k < s.size() && k < last.size(); ++k)
                differ += s[k] != last[k];
            if (static_cast<double>(differ) > kSettledDifference * static_cast<double>(s.size()))
                break;
            settledFrom = i;
        }
        shownMs = seen[settledFrom].at - clicked;
        for (const ScreenReader::Frame& frame : seen) {
            if (frame.at < clicked)
                continue;
            ++frames;
            blackest = std::max(blackest, frame.blackShare);
            if (frame.blackShare >= kBlackShare)
                ++blackFrames;
        }
    }
    state.counters["shown_ms"] = shownMs;
    state.counters["stall_before_click_ms"] = stallMs;
    state.counters["black_frames"] = blackFrames;
    state.counters["blackest_share"] = blackest;
    state.counters["frames"] = frames;
    window.reset();
    AppDirs::setProgramDir(QString());
}
BENCHMARK(BM_EnterJobPage)->ArgName("cnc")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// A job of about 1,400 lines: a text on a line layer and a filled square on a fill layer.
void drawTextAndFill(RS_Graphic& drawing)
{
    auto* lines = new RS_EngraveConfig(2);
    lines->name = "C01";
    lines->mode = RS2::EngraveLine;
    lines->speed = 6000;
    drawing.getEngraveLayerList()->add(lines);
    const RS_TextData text(RS_Vector(20, 120), RS_Vector(0, 0), 1.0, 1.0, RS_TextData::VAlignBaseline,
                           RS_TextData::HAlignLeft, RS_TextData::None, "TavrinKep road", kFont, 0.0, 24.0, false, false,
                           RS2::NoUpdate);
    auto* words = new RS_Text(&drawing, text);
    words->update();
    words->setEngraveConfig(lines);
    words->calculateBorders();
    drawing.addEntity(words);

    auto* fill = new RS_EngraveConfig(4);
    fill->name = "F01";
    fill->mode = RS2::EngraveFill;
    fill->speed = 6000;
    drawing.getEngraveLayerList()->add(fill);
    auto* square = new RS_Polyline(&drawing);
    for (const RS_Vector& c : {RS_Vector(20, 20), RS_Vector(60, 20), RS_Vector(60, 30), RS_Vector(20, 30)})
        square->addVertex(c);
    square->setClosed(true, 0.0);
    square->setEngraveConfig(fill);
    square->calculateBorders();
    drawing.addEntity(square);
}

// Start, and Pause 0.6 s later, clicked on the laser job page while the job streams, several jobs in a row.
void BM_JobStartAndPause(benchmark::State& state)
{
    MachineThread machine;
    machine.startAndWait();
    if (machine.programEnd.isEmpty()) {
        state.SkipWithError("socat made no pseudo-terminal pair");
        return;
    }
    QTemporaryDir root;
    std::unique_ptr<MainWindow> window = shownWindow(root);
    drawTextAndFill(*QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument());
    window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Bench laser"), 400,
                                  300, LaserDef::FRONT_LEFT);
    const ModalCloser closer(20);
    window->connectUSBDevice(0, machine.programEnd);
    window->onMainLaserWorkflow();
    auto* page = window->findChild<MainLaserWorkflow*>();
    JobControlView* view = page ? page->body() : nullptr;
    FluPushButton* start = nullptr;
    for (FluPushButton* b : view ? view->findChildren<FluPushButton*>() : QList<FluPushButton*>()) {
        if (b->getButtonType() == FluPushButtonType::ProduceStart)
            start = b;
    }
    if (!start
        || !QTest::qWaitFor([&] { return start->isEnabled() && window->getDeviceMachineState() == 1; }, kRoadWaitMs)) {
        state.SkipWithError("the machine never became ready");
        return;
    }
    QTest::qWait(1000);
    moveHandTo(start);
    PressWatch watch;
    watch.watched = start;

    std::vector<double> startToLine;
    std::vector<double> pauseToHold;
    double jobLines = 0.0;
    double blankPreviews = 0.0;
    for (auto _ : state) {
        for (int job = 0; job < kJobs; ++job) {
            machine.setPacing(true);
            machine.arm();
            watch.presses.clear();
            const int linesBefore = machine.linesSeen;
            if (!clickLands(state, watch, 1, "Start"))
                return;
            if (!QTest::qWaitFor([&] { return machine.firstLineAt >= 0; }, kRoadWaitMs)) {
                state.SkipWithError("the job did not start");
                return;
            }
            const double started = watch.presses.front();
            if (!pressOnOurClock(started)) {
                state.SkipWithError("the X server's clock is not the monotonic clock");
                return;
            }
            startToLine.push_back(machine.firstLineAt - started);
            QTest::qWait(static_cast<int>(std::max(0.0, started + kPauseAfterStartMs - monotonicMs())));
            if (!clickLands(state, watch, 2, "Pause"))
                return;
            if (!QTest::qWaitFor([&] { return machine.holdAt >= 0; }, kRoadWaitMs)) {
                state.SkipWithError("the pause never reached the machine");
                return;
            }
            pauseToHold.push_back(machine.holdAt - watch.presses.at(1));
            QTest::qWait(300);
            if (!clickLands(state, watch, 3, "Resume"))
                return;
            if (!QTest::qWaitFor([&] { return machine.resumeAt >= 0; }, kRoadWaitMs)
                || !QTest::qWaitFor([&] { return view->jobState() == JobControlView::Idle; }, kRoadWaitMs)) {
                state.SkipWithError("the job did not end");
                return;
            }
            machine.setPacing(false);
            jobLines = machine.linesSeen - linesBefore;
            QTest::qWait(500);
            // The preview on the screen still shows the job: some of its pixels are not the white ground.
            PreviewWidget* preview = view->findChild<PreviewWidget*>();
            const std::vector<std::uint32_t> shown =
                ScreenReader::once(QRect(preview->mapToGlobal(QPoint(0, 0)), preview->size()));
            long ink = 0;
            for (std::uint32_t pixel : shown)
                ink += pixel != 0xFFFFFFu;
            blankPreviews += ink == 0;
        }
    }
    state.counters["start_to_first_line_ms"] = median(startToLine);
    state.counters["start_worst_ms"] = *std::max_element(startToLine.begin(), startToLine.end());
    state.counters["pause_to_hold_ms"] = median(pauseToHold);
    state.counters["pause_worst_ms"] = *std::max_element(pauseToHold.begin(), pauseToHold.end());
    state.counters["job_lines"] = jobLines;
    state.counters["blank_previews"] = blankPreviews;
    window->disconnectUSBDevice();
    window.reset();
    AppDirs::setProgramDir(QString());
}
BENCHMARK(BM_JobStartAndPause)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
