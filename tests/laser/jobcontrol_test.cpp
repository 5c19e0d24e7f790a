// The laser job page and the device control panel (one body, two kinds) against a stand-in main window in the
// roles the body uses: the job states, the clocks, the coordinates, progress, the preview's refill, the frame's beam
// and the origins.
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

#include "dlgdevicemove.h"
#include "fake_windows.h"
#include "flubasepoint.h"
#include "flucombobox.h"
#include "flueventbus.h"
#include "flulocale.h"
#include "fluprogressbar.h"
#include "flupushbutton.h"
#include "fluslider.h"
#include "flutext.h"
#include "job_phase_looks.h"
#include "jobcontrolview.h"
#include "jogwidget.h"
#include "mainlaserworkflow.h"
#include "page_pictures.h"
#include "previewwidget.h"

namespace {
using Kind = JobControlView::Kind;

std::shared_ptr<LaserDevice> deviceOfType(const char* type)
{
    auto device = std::make_shared<LaserDevice>();
    device->setDeviceType(QLatin1String(type));
    return device;
}

void postTopic(const char* topic) { FluEventBus::getInstance()->post(QLatin1String(topic), {}); }

// The controller's record of a job streaming to the machine.
const ProduceState kStreaming{1, 0, 0, LaserDef::JobPhase::Streaming};

// A page or a panel, shown, with the stand-in window.
class JobControlTest : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override
    {
        if (GetParam() == Kind::Page) {
            auto* made = new MainLaserWorkflow();
            host.reset(made);
            view = made->body();
        } else {
            auto* made = new DlgDeviceMove();
            host.reset(made);
            view = made->body();
        }
        preview = view->findChild<PreviewWidget*>();
        view->setClock([this] { return now; });
        // An idle machine: Start is open.
        window.machine.machineState = 1;
    }
    void TearDown() override { host.reset(); }

    FluPushButton* buttonOfType(FluPushButtonType::ButtonMode type) const
    {
        for (FluPushButton* button : view->findChildren<FluPushButton*>()) {
            if (button->getButtonType() == type)
                return button;
        }
        return nullptr;
    }
    FluPushButton* start() const { return buttonOfType(FluPushButtonType::ProduceStart); }
    FluPushButton* stop() const { return buttonOfType(FluPushButtonType::ProduceStop); }
    FluPushButton* button(const char* text) const
    {
        for (FluPushButton* b : view->findChildren<FluPushButton*>()) {
            if (b->text() == QLatin1String(text))
                return b;
        }
        return nullptr;
    }
    // The progress box's texts in order: caption, percent, then caption and value of lines, elapsed, estimated.
    QList<FluText*> progressTexts() const
    {
        return view->findChild<FluProgressBar*>()->parentWidget()->findChildren<FluText*>(Qt::FindDirectChildrenOnly);
    }
    QWidget* progressBox() const { return view->findChild<FluProgressBar*>()->parentWidget(); }
    // Work value above, machine value below, of axis 0 (X) to 3 (A).
    std::pair<QString, QString> tile(int axis) const
    {
        const QList<QWidget*> tiles = view->findChildren<QWidget*>(QStringLiteral("CoordWidget"));
        const QList<FluText*> texts = tiles.at(axis)->findChildren<FluText*>();
        return {texts.at(1)->text(), texts.at(2)->text()};
    }
    void click(FluPushButton* b) const { QTest::mouseClick(b, Qt::LeftButton); }
    // The machine has started the job, as the controller reports it with its first line.
    void machineStarts()
    {
        window.machine.produce = kStreaming;
        postTopic("ProduceStateInfo");
    }
    // Start clicked, and the machine started the job.
    void startJob()
    {
        click(start());
        machineStarts();
    }
    QString elapsed()
    {
        QMetaObject::invokeMethod(view, "onTimerStartTimeOut");
        return progressTexts().at(5)->text();
    }
    bool jogShown() const { return view->findChild<JogWidget*>()->isVisibleTo(view); }
    // Pictures, in both themes and languages, of a fresh page or panel that drive has brought into a state.
    QStringList grabPictures(const QString& suffix, const std::function<void(JobControlView*)>& drive) const
    {
        if (GetParam() == Kind::Page) {
            return grabPagePictures(QStringLiteral("MainLaserWorkflow") + suffix, QSize(1280, 800), [&] {
                auto* page = new MainLaserWorkflow();
                drive(page->body());
                return page;
            });
        }
        return grabWindowPictures(QStringLiteral("DlgDeviceMove") + suffix, [&] {
            auto* panel = new DlgDeviceMove();
            drive(panel->body());
            return panel;
        });
    }
    // The page's title bar shows the machine state; the panel has no such box.
    QString shownState() const
    {
        const QList<FluText*> texts = view->findChildren<FluText*>(QStringLiteral("StatusText"));
        return texts.size() > 1 ? texts.at(1)->text() : QString();
    }
    FluText* textShowing(const QString& shown) const
    {
        for (FluText* text : view->findChildren<FluText*>()) {
            if (text->text() == shown)
                return text;
        }
        return nullptr;
    }
    FluText* finishText() const
    {
        for (FluText* text : view->findChildren<FluText*>()) {
            if (text->text().startsWith(QStringLiteral("Job finished")))
                return text;
        }
        return nullptr;
    }

    FakeWindows window;
    std::unique_ptr<QWidget> host;
    JobControlView* view = nullptr;
    PreviewWidget* preview = nullptr;
    qint64 now = 1'000'000;
};
} // namespace

TEST_P(JobControlTest, StartPausesResumesAndStopGoesBackToIdle)
{
    host->show();
    window.calls.clear();
    // Without an open device the window's alert is all that happens.
    window.machine.deviceOpen = false;
    click(start());
    EXPECT_EQ(window.calls, QStringList{QStringLiteral("alertNotConnected")});
    EXPECT_EQ(view->jobState(), JobControlView::Idle);
    EXPECT_EQ(stop()->isVisibleTo(view), GetParam() == Kind::Page);

    window.machine.deviceOpen = true;
    window.calls.clear();
    click(start());
    EXPECT_EQ(window.calls, QStringList{QStringLiteral("onDeviceProduceStartClicked()")});
    // Nothing says the job runs before the machine has started it; a second click starts nothing.
    EXPECT_EQ(view->jobState(), JobControlView::Starting);
    EXPECT_EQ(start()->text(), QStringLiteral("Start"));
    EXPECT_FALSE(start()->isEnabled());
    EXPECT_TRUE(jogShown());
    EXPECT_FALSE(progressBox()->isVisibleTo(view));
    EXPECT_TRUE(stop()->isVisibleTo(view));
    EXPECT_FALSE(view->elapsedTimer()->isActive());
    click(start());
    EXPECT_EQ(window.calls.size(), 1);

    machineStarts();
    EXPECT_EQ(view->jobState(), JobControlView::Running);
    EXPECT_EQ(start()->text(), QStringLiteral("Pause"));
    EXPECT_FALSE(jogShown());
    EXPECT_TRUE(progressBox()->isVisibleTo(view));
    EXPECT_TRUE(stop()->isVisibleTo(view));
    EXPECT_TRUE(view->elapsedTimer()->isActive());
    EXPECT_EQ(view->elapsedTimer()->interval(), 300);

    click(start());
    EXPECT_EQ(view->jobState(), JobControlView::Paused);
    EXPECT_EQ(start()->text(), QStringLiteral("Resume"));
    click(start());
    EXPECT_EQ(view->jobState(), JobControlView::Running);
    EXPECT_EQ(start()->text(), QStringLiteral("Pause"));
    EXPECT_EQ(
        window.calls.mid(1),
        (QStringList{QStringLiteral("onDeviceProducePauseClicked"), QStringLiteral("onDeviceProduceResumeClicked")}));

    // Stop needs no open device: the page goes back to idle whatever the window answers.
    window.machine.deviceOpen = false;
    window.calls.clear();
    click(stop());
    EXPECT_EQ(window.calls, QStringList{QStringLiteral("onDeviceProduceStopClicked")});
    EXPECT_EQ(view->jobState(), JobControlView::Idle);
    EXPECT_EQ(start()->text(), QStringLiteral("Start"));
    EXPECT_TRUE(jogShown());
    EXPECT_FALSE(progressBox()->isVisibleTo(view));
    EXPECT_FALSE(view->elapsedTimer()->isActive());
    EXPECT_EQ(stop()->isVisibleTo(view), GetParam() == Kind::Page);
}

TEST_P(JobControlTest, CompletionRecordFinishesTheJobFromAnyState)
{
    host->show();
    window.calls.clear();
    click(start());
    // A record that neither starts nor ends a job leaves the start waiting.
    window.machine.produce.finished = 0;
    postTopic("ProduceStateInfo");
    EXPECT_EQ(view->jobState(), JobControlView::Starting);
    machineStarts();
    EXPECT_EQ(view->jobState(), JobControlView::Running);
    // Reported again (the vendor controller's poll): still the same job.
    machineStarts();
    EXPECT_EQ(view->jobState(), JobControlView::Running);
    window.machine.produce = ProduceState{0, 0, 0, LaserDef::JobPhase::Streaming};
    postTopic("ProduceStateInfo");
    EXPECT_EQ(view->jobState(), JobControlView::Running);
    window.machine.produce.finished = 1;
    postTopic("ProduceStateInfo");
    EXPECT_EQ(view->jobState(), JobControlView::Idle);
    EXPECT_EQ(start()->text(), QStringLiteral("Start"));
    EXPECT_TRUE(jogShown());
    EXPECT_FALSE(view->elapsedTimer()->isActive());
    // Again while idle: stays idle; the machine state topic never changes the job state.
    postTopic("ProduceStateInfo");
    window.machine.machineState = 1;
    postTopic("MachineStateInfo");
    EXPECT_EQ(view->jobState(), JobControlView::Idle);
    EXPECT_EQ(window.calls, QStringList{QStringLiteral("onDeviceProduceStartClicked()")});
}

// Start names what its next click does as the controller's job phase says, and can be clicked once the job is on the
// machine; another body's job, in any phase, leaves this one idle.
TEST_P(JobControlTest, StartFollowsTheControllersJobPhase)
{
    host->show();
    startJob();
    for (const JobPhaseLook& look : jobPhaseLooks()) {
        SCOPED_TRACE(static_cast<int>(look.phase));
        window.machine.produce.phase = look.phase;
        postTopic("ProduceStateInfo");
        EXPECT_EQ(view->jobState(), look.state);
        EXPECT_EQ(start()->text(), QLatin1String(look.caption));
        EXPECT_EQ(start()->isEnabled(), look.state == JobControlView::Running || look.state == JobControlView::Paused);
    }
    click(stop());
    for (const JobPhaseLook& look : jobPhaseLooks()) {
        SCOPED_TRACE(static_cast<int>(look.phase));
        window.machine.produce.phase = look.phase;
        postTopic("ProduceStateInfo");
        EXPECT_EQ(view->jobState(), JobControlView::Idle);
        EXPECT_EQ(start()->text(), QStringLiteral("Start"));
    }
}

// The status shows the machine's state, and Start stays within reach whatever it is, as on the CNC page: a start the
// machine cannot take now (a frame on it, its alarm lock) is refused in words when clicked, never greyed without one;
// a job waits for the machine at rest, or is refused with the reason (hold, door, sleep).
TEST_P(JobControlTest, StartStaysWithinReachWhateverTheMachineDoesAndTheStatusShowsItsState)
{
    struct Case {
        int state;
        bool connected;
        const char* shown;
    };
    const Case cases[] = {
        {1, true, "Idle"},
        {13, true, "Jog"},
        {3, true, "Run"},
        {2, true, "Alarm"},
        {5, true, "Hold"},
        {10, true, "Door Open"},
        {4, true, "Homing"},
        {14, true, "Sleep"},
        {8, true, "Checking"},
        {-1, true, "Unknown"},
        // Without a machine Start asks to connect one.
        {13, false, "Offline"},
    };
    host->show();
    for (const Case& c : cases) {
        window.machine.machineState = c.state;
        window.machine.deviceOpen = c.connected;
        postTopic(c.connected ? "MachineStateInfo" : "WindowConnect");
        EXPECT_TRUE(start()->isEnabled()) << c.state;
        if (GetParam() == Kind::Page)
            EXPECT_EQ(shownState(), QLatin1String(c.shown)) << c.state;
    }
    // Clicked with the machine in alarm, the start goes to the window, whose rules refuse it in words.
    window.machine.deviceOpen = true;
    window.machine.machineState = 2;
    postTopic("MachineStateInfo");
    window.calls.clear();
    click(start());
    EXPECT_EQ(window.calls, QStringList{QStringLiteral("onDeviceProduceStartClicked()")});
    click(stop());
    // While a job runs, Start pauses and resumes whatever the machine reports.
    window.machine.deviceOpen = true;
    window.machine.machineState = 1;
    postTopic("MachineStateInfo");
    startJob();
    for (const int state : {3, 5, 13}) {
        window.machine.machineState = state;
        postTopic("MachineStateInfo");
        EXPECT_TRUE(start()->isEnabled()) << state;
    }
    click(start());
    EXPECT_EQ(view->jobState(), JobControlView::Paused);
    // Back at idle with the machine still moving, Start is within reach again.
    click(stop());
    EXPECT_TRUE(start()->isEnabled());
}

// A job that ran to its end says how long it took until the next start; one cut off or refused says nothing.
TEST_P(JobControlTest, AJobThatRanToItsEndShowsHowLongItTook)
{
    host->show();
    click(start());
    // The time a job takes counts from its start on the machine, not from the click.
    now += 30'000;
    machineStarts();
    now += 65'000;
    window.machine.produce = ProduceState{0, ProduceState::kJobCompleted, 1};
    postTopic("ProduceStateInfo");
    EXPECT_EQ(view->jobState(), JobControlView::Idle);
    ASSERT_NE(finishText(), nullptr);
    EXPECT_EQ(finishText()->text(), QStringLiteral("Job finished in 00:01:05"));
    EXPECT_TRUE(finishText()->isVisibleTo(view));
    // Another end record while idle changes nothing.
    now += 10'000;
    postTopic("ProduceStateInfo");
    EXPECT_EQ(finishText()->text(), QStringLiteral("Job finished in 00:01:05"));

    startJob();
    EXPECT_FALSE(finishText()->isVisibleTo(view));
    window.machine.produce = ProduceState{0, 0, 1};
    postTopic("ProduceStateInfo");
    EXPECT_EQ(view->jobState(), JobControlView::Idle);
    EXPECT_FALSE(finishText()->isVisibleTo(view));

    // Refused by the machine at once: the end record arrives inside the start, and the page is idle after it.
    window.machine.onStart = [this] {
        window.machine.produce.phase = LaserDef::JobPhase::Idle;
        postTopic("ProduceStateInfo");
    };
    click(start());
    EXPECT_EQ(view->jobState(), JobControlView::Idle);
    EXPECT_EQ(start()->text(), QStringLiteral("Start"));
    EXPECT_FALSE(view->elapsedTimer()->isActive());
    EXPECT_TRUE(jogShown());
    EXPECT_FALSE(finishText()->isVisibleTo(view));

    // Refused before anything of it reached the machine, right after a job that ran to its end: the page says that
    // it never started, never that a job finished in no time.
    window.machine.produce = ProduceState{0, ProduceState::kJobCompleted, 1};
    window.machine.onStart = [this] {
        window.machine.produce = ProduceState{0, ProduceState::kJobNotStarted, 1};
        postTopic("ProduceStateInfo");
    };
    click(start());
    EXPECT_EQ(view->jobState(), JobControlView::Idle);
    FluText* notStarted = nullptr;
    for (FluText* text : view->findChildren<FluText*>()) {
        if (text->text() == QStringLiteral("The job was not started."))
            notStarted = text;
    }
    ASSERT_NE(notStarted, nullptr);
    EXPECT_TRUE(notStarted->isVisibleTo(view));
    EXPECT_EQ(finishText(), nullptr);
    // The next job that runs says how long it took again.
    window.machine.onStart = nullptr;
    startJob();
    EXPECT_FALSE(notStarted->isVisibleTo(view));
    window.machine.produce = ProduceState{0, ProduceState::kJobCompleted, 1};
    postTopic("ProduceStateInfo");
    ASSERT_NE(finishText(), nullptr);
    EXPECT_TRUE(finishText()->isVisibleTo(view));
}

TEST_P(JobControlTest, ElapsedClockCountsWallTimeThroughAPause)
{
    host->show();
    startJob();
    now += 5'000;
    EXPECT_EQ(elapsed(), QStringLiteral("00:00:05"));
    click(start());
    now += 3'600'000;
    EXPECT_EQ(elapsed(), QStringLiteral("01:00:05"));
    click(start());
    now += 61'999;
    EXPECT_EQ(elapsed(), QStringLiteral("01:01:06"));
    view->setEstimatedTime(3725);
    EXPECT_EQ(progressTexts().at(7)->text(), QStringLiteral("01:02:05"));
}

TEST_P(JobControlTest, CoordinatesShowWorkAboveMachine)
{
    window.machine.machineCoord = {120.5, 10.0, -2.125, 7.0};
    window.machine.storedCoord = {20.25, 0.0, 0.0, 0.0};
    postTopic("DeviceCoordInfo");
    EXPECT_EQ(tile(0), std::make_pair(QStringLiteral("100.250"), QStringLiteral("120.500")));
    EXPECT_EQ(tile(2), std::make_pair(QStringLiteral("-2.125"), QStringLiteral("-2.125")));
    // The A tile is never updated.
    EXPECT_EQ(tile(3), std::make_pair(QStringLiteral("0.00"), QStringLiteral("0.00")));

    // In inches the page divides by 25.4; the panel always shows millimetres.
    window.view.mm = false;
    window.machine.machineCoord = {25.4, 0.0, 0.0, 0.0};
    window.machine.storedCoord = {0.0, 0.0, 0.0, 0.0};
    postTopic("DeviceCoordInfo");
    EXPECT_EQ(tile(0).second, GetParam() == Kind::Page ? QStringLiteral("1.000") : QStringLiteral("25.400"));
}

TEST_P(JobControlTest, LineCountsGiveTextsAndBarAndAZeroTotalIsSafe)
{
    struct Case {
        QList<int> counts;
        const char* lines;
        const char* percent;
    };
    const Case cases[] = {{{1200, 300, 290}, "300|1200", "25.00%"},
                          {{0, 0, 0}, "0|0", "0.00%"},
                          {{3, 3, 3}, "3|3", "100.00%"},
                          {{}, "0|0", "0.00%"}};
    for (const Case& c : cases) {
        window.machine.lineCounts = c.counts;
        postTopic("FileLineCountInfo");
        const QList<FluText*> texts = progressTexts();
        EXPECT_EQ(texts.at(3)->text(), QLatin1String(c.lines));
        EXPECT_EQ(texts.at(1)->text(), QLatin1String(c.percent));
    }
}

// The bar runs over the estimate until the job's first line count, then over its lines: showing the page again
// during the job leaves it counting lines.
TEST_P(JobControlTest, BarCountsLinesOnceTheyArrive)
{
    auto* bar = view->findChild<FluProgressBar*>();
    window.project.jobSeconds = 90;
    host->show();
    EXPECT_FLOAT_EQ(bar->maximum(), 90.0f);
    startJob();
    window.machine.lineCounts = {1200, 300, 290};
    postTopic("FileLineCountInfo");
    host->hide();
    host->show();
    EXPECT_FLOAT_EQ(bar->maximum(), 1200.0f);
    EXPECT_FLOAT_EQ(bar->value(), 300.0f);
    // The next job starts over the estimate again.
    click(stop());
    startJob();
    view->setEstimatedTime(60);
    EXPECT_FLOAT_EQ(bar->maximum(), 60.0f);
}

// The job is written before it is sent: the box says so with the share written, then goes back to the sending
// look over the job's estimate.
TEST_P(JobControlTest, AJobBeingWrittenShowsHowFarItHasCome)
{
    auto* bar = view->findChild<FluProgressBar*>();
    window.project.jobSeconds = 90;
    host->show();
    click(start());
    const auto postWrite = [](bool writing, double share) {
        FluEventBus::getInstance()->post(QStringLiteral("JobWriteInfo"),
                                         {{QStringLiteral("Writing"), writing}, {QStringLiteral("Share"), share}});
    };
    const std::pair<double, const char*> shares[] = {{0.0, "0.00%"}, {0.25, "25.00%"}, {1.5, "100.00%"}};
    for (const auto& [share, percent] : shares) {
        postWrite(true, share);
        EXPECT_EQ(progressTexts().at(0)->text(), QStringLiteral("Writing the job"));
        EXPECT_EQ(progressTexts().at(1)->text(), QLatin1String(percent));
        EXPECT_FLOAT_EQ(bar->maximum(), 100.0f);
    }
    EXPECT_FLOAT_EQ(bar->value(), 100.0f);
    // Written is not started: Start still waits.
    EXPECT_EQ(start()->text(), QStringLiteral("Start"));
    EXPECT_FALSE(start()->isEnabled());
    postWrite(false, -1.0);
    EXPECT_EQ(progressTexts().at(0)->text(), QStringLiteral("Send File"));
    EXPECT_EQ(progressTexts().at(1)->text(), QStringLiteral("0.00%"));
    EXPECT_FLOAT_EQ(bar->maximum(), 90.0f);
    EXPECT_FLOAT_EQ(bar->value(), 0.0f);
    EXPECT_EQ(view->jobState(), JobControlView::Starting);
    machineStarts();
    EXPECT_EQ(start()->text(), QStringLiteral("Pause"));
}

// Until the machine has started a job nothing says that it runs: not while a question about it is open, not the
// earlier job's progress. A start the machine never took, or one the user dropped, leaves the idle look.
TEST_P(JobControlTest, UntilTheMachineStartsTheJobNothingSaysItRuns)
{
    host->show();
    // An earlier job ran all of its 28 lines.
    startJob();
    window.machine.lineCounts = {28, 28, 27};
    postTopic("FileLineCountInfo");
    window.machine.produce = ProduceState{0, ProduceState::kJobCompleted, 1};
    postTopic("ProduceStateInfo");
    ASSERT_EQ(view->jobState(), JobControlView::Idle);
    ASSERT_EQ(progressTexts().at(1)->text(), QStringLiteral("100.00%"));

    const auto postNotStarted = [this] {
        window.machine.produce = ProduceState{0, ProduceState::kJobNotStarted, 1};
        postTopic("ProduceStateInfo");
    };
    const auto postWriting = [] {
        FluEventBus::getInstance()->post(QStringLiteral("JobWriteInfo"),
                                         {{QStringLiteral("Writing"), true}, {QStringLiteral("Share"), 0.5}});
    };
    const struct {
        const char* what;
        std::function<void()> meanwhile;
        std::function<void()> end;
        bool toldNotStarted;
    } cases[] = {
        {"the question closed without a choice", nullptr, postNotStarted, true},
        {"the laser mode refused after the answer", nullptr, postNotStarted, true},
        {"written, then refused for its box", postWriting, postNotStarted, true},
        {"dropped with Stop", nullptr, [this] { click(stop()); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool asked = false;
        // What the page shows while the window asks the question inside the click.
        window.machine.onStart = [&] {
            asked = true;
            EXPECT_EQ(view->jobState(), JobControlView::Starting);
            EXPECT_EQ(start()->text(), QStringLiteral("Start"));
            EXPECT_FALSE(progressBox()->isVisibleTo(view));
            EXPECT_TRUE(jogShown());
            EXPECT_EQ(progressTexts().at(1)->text(), QStringLiteral("0.00%"));
            EXPECT_EQ(progressTexts().at(3)->text(), QStringLiteral("0|0"));
        };
        click(start());
        ASSERT_TRUE(asked);
        window.machine.onStart = nullptr;
        if (c.meanwhile) {
            c.meanwhile();
            EXPECT_TRUE(progressBox()->isVisibleTo(view));
            EXPECT_EQ(start()->text(), QStringLiteral("Start"));
        }
        c.end();
        EXPECT_EQ(view->jobState(), JobControlView::Idle);
        EXPECT_EQ(start()->text(), QStringLiteral("Start"));
        EXPECT_TRUE(start()->isEnabled());
        EXPECT_TRUE(jogShown());
        EXPECT_FALSE(progressBox()->isVisibleTo(view));
        EXPECT_FALSE(view->elapsedTimer()->isActive());
        const FluText* notStarted = textShowing(QStringLiteral("The job was not started."));
        EXPECT_EQ(notStarted != nullptr && notStarted->isVisibleTo(view), c.toldNotStarted);
        FluEventBus::getInstance()->post(QStringLiteral("JobWriteInfo"),
                                         {{QStringLiteral("Writing"), false}, {QStringLiteral("Share"), -1.0}});
    }
}

// "The job was not started." tells of the last start alone: it goes once its cause may be gone, and stays while
// nothing changed (the same state reported again, the laser mode still off).
TEST_P(JobControlTest, ARefusedStartIsToldUntilItsCauseMayBeGone)
{
    host->show();
    const QString refused = QStringLiteral("The job was not started.");
    const auto postLaserMode = [](bool on) {
        FluEventBus::getInstance()->post(QStringLiteral("LaserModeInfo"), {{QStringLiteral("On"), on}});
    };
    const struct {
        const char* what;
        std::function<void()> change;
        bool goes;
    } cases[] = {
        {"the same state reported again", [] { postTopic("MachineStateInfo"); }, false},
        {"the laser mode reported off", [&] { postLaserMode(false); }, false},
        {"the link's state told again (a controller's poll)", [] { postTopic("WindowConnect"); }, false},
        {"the alarm cleared",
         [this] {
             window.machine.machineState = LaserDef::IDLE;
             postTopic("MachineStateInfo");
         },
         true},
        {"the laser mode turned on", [&] { postLaserMode(true); }, true},
        {"the link broken",
         [this] {
             window.machine.command.deviceOpen = false;
             postTopic("WindowConnect");
         },
         false},
        {"connected again after the link broke",
         [this] {
             window.machine.command.deviceOpen = false;
             postTopic("WindowConnect");
             window.machine.command.deviceOpen = true;
             postTopic("WindowConnect");
         },
         true},
        {"another device or its settings", [] { postTopic("DeviceListInfo"); }, true},
        {"a job started elsewhere runs on the machine", [this] { machineStarts(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Refused in alarm, before anything reached the machine.
        window.machine.command.deviceOpen = true;
        window.machine.machineState = LaserDef::ALARM;
        window.machine.produce = ProduceState{0, 0, 1};
        window.machine.onStart = [this] {
            window.machine.produce = ProduceState{0, ProduceState::kJobNotStarted, 1};
            postTopic("ProduceStateInfo");
        };
        // Start is greyed in alarm; a start from the keyboard or another page is refused the same way.
        QMetaObject::invokeMethod(view, "onButtonStartClicked");
        window.machine.onStart = nullptr;
        const FluText* note = textShowing(refused);
        ASSERT_NE(note, nullptr);
        ASSERT_TRUE(note->isVisibleTo(view));
        c.change();
        EXPECT_NE(note->isVisibleTo(view), c.goes);
        // What a running job left is ended: each case starts from an idle page.
        window.machine.produce = ProduceState{0, 0, 1};
        postTopic("ProduceStateInfo");
    }
}

TEST_P(JobControlTest, EveryShowingHoldsOneCopyOfTheJob)
{
    window.project.jobPositions = std::vector<float>(7 * 3, 1.0f);
    window.project.jobColours = std::vector<float>(7 * 3, 0.5f);
    window.project.jobSeconds = 3661;
    auto* slider = view->findChild<FluSlider*>();
    for (int showing = 0; showing < 3; ++showing) {
        host->show();
        EXPECT_EQ(view->previewPositions().size(), 21u);
        EXPECT_EQ(slider->maximum(), 7);
        EXPECT_EQ(slider->value(), 7);
        EXPECT_EQ(preview->vertexCount(), 7);
        EXPECT_FLOAT_EQ(preview->progress(), 1.0f);
        // A stack switch only hides the page; a close empties the arrays.
        if (showing == 1)
            host->close();
        else
            host->hide();
    }
    host->close();
    EXPECT_TRUE(view->previewPositions().empty());
    host->show();
    slider->setValue(3);
    EXPECT_EQ(preview->drawnVertexCount(), 3);
    EXPECT_EQ(progressTexts().at(7)->text(), QStringLiteral("01:01:01"));

    // A job without vertices: the slider has nothing to play and the preview draws nothing.
    window.project.jobPositions.clear();
    window.project.jobColours.clear();
    host->hide();
    host->show();
    EXPECT_EQ(slider->maximum(), 0);
    QMetaObject::invokeMethod(view, "onSliderValueChanged", Q_ARG(int, 0));
    EXPECT_FALSE(std::isnan(preview->progress()));
    EXPECT_FLOAT_EQ(preview->progress(), 0.0f);
}

// A setting the machine took (a limit typed in the console) reaches the shown estimate at once, without showing the
// view again; a hidden view waits for its next showing.
TEST_P(JobControlTest, TheEstimateFollowsTheJobSettingsAtOnce)
{
    window.project.jobSeconds = 445;
    host->show();
    EXPECT_EQ(progressTexts().at(7)->text(), QStringLiteral("00:07:25"));
    window.project.jobSeconds = 43;
    postTopic("MachineSettingsInfo");
    QCoreApplication::processEvents();
    EXPECT_EQ(progressTexts().at(7)->text(), QStringLiteral("00:00:43"));
    host->hide();
    const int calls = static_cast<int>(window.project.calls.count(QStringLiteral("onFileExportPosition")));
    postTopic("MachineSettingsInfo");
    QCoreApplication::processEvents();
    EXPECT_EQ(static_cast<int>(window.project.calls.count(QStringLiteral("onFileExportPosition"))), calls);
}

// Whatever changes the job while the view shows it (the starting form or the job origin picked in it, the device list,
// a connection, the machine's settings) draws the job again, once for all the changes of one turn of the event loop;
// a hidden view waits for its next showing.
TEST_P(JobControlTest, EveryChangeOfTheJobDrawsItAgainOnce)
{
    host->show();
    QCoreApplication::processEvents();
    FluComboBox* form = nullptr;
    for (FluComboBox* combo : view->findChildren<FluComboBox*>()) {
        if (combo->getItemTexts().contains(QStringLiteral("Absolute Position")))
            form = combo;
    }
    ASSERT_NE(form, nullptr);
    auto* anchors = view->findChild<FluBasePoint*>();
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"the starting form picked", [&] { emit form->indexChanged(0); }},
        {"a job origin picked", [&] { emit anchors->buttonClicked(FluAnchorPoint::Center); }},
        {"the device list", [] { postTopic("DeviceListInfo"); }},
        {"a connection", [] { postTopic("WindowConnect"); }},
        {"the machine's settings", [] { postTopic("MachineSettingsInfo"); }},
        {"all of them at once",
         [&] {
             emit form->indexChanged(2);
             postTopic("DeviceListInfo");
             postTopic("WindowConnect");
             postTopic("MachineSettingsInfo");
         }},
    };
    const auto exports = [&] {
        return static_cast<int>(window.project.calls.count(QStringLiteral("onFileExportPosition")));
    };
    float x = 0.0f;
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        // The job as it is after the change.
        x += 10.0f;
        window.project.jobPositions = {x, 0.0f, 0.0f, x, 20.0f, 0.0f};
        window.project.jobColours = std::vector<float>(6, 0.5f);
        const int before = exports();
        c.change();
        QCoreApplication::processEvents();
        EXPECT_EQ(exports(), before + 1);
        EXPECT_EQ(view->previewPositions(), window.project.jobPositions);
    }
    host->hide();
    const int hidden = exports();
    for (const auto& c : changes)
        c.change();
    QCoreApplication::processEvents();
    EXPECT_EQ(exports(), hidden);
}

TEST_P(JobControlTest, FirstDeviceOfTheListDecidesFocusOrActiveLaser)
{
    struct Case {
        QList<const char*> types;
        bool focus;
    };
    // A type names the mill as every model rule reads it: the lower-cased type holds the model's word.
    const Case cases[] = {{{"Drumlin", "Own"}, false}, {{"Own", "Drumlin"}, true}, {{"drumlin"}, false},
                          {{"Drumlin T2"}, false},     {{"Custome"}, true},        {{}, true}};
    for (const Case& c : cases) {
        window.machine.devices.clear();
        for (const char* type : c.types)
            window.machine.devices.append(deviceOfType(type));
        host->hide();
        host->show();
        EXPECT_EQ(button("Focus")->isVisibleTo(view), c.focus) << c.types.value(0);
        EXPECT_EQ(button("Active Laser")->isVisibleTo(view), !c.focus) << c.types.value(0);
    }
}

// The laser switch shows the machine's laser mode as the window last knew it: read when the view is shown and taken
// from every "LaserModeInfo" (a switch refused, the machine's answer, the console), without asking the machine again.
// A click asks the window and leaves the switch to what the window tells back.
TEST_P(JobControlTest, TheLaserSwitchShowsTheMachinesLaserMode)
{
    const auto tellLaserMode = [](bool on) {
        FluEventBus::getInstance()->post(QStringLiteral("LaserModeInfo"), {{QStringLiteral("On"), on}});
    };
    window.machine.devices = {deviceOfType("Drumlin")};
    for (const bool on : {true, false}) {
        window.machine.laserModeOn = on;
        host->hide();
        host->show();
        EXPECT_EQ(button("Active Laser")->isChecked(), on) << "shown with the machine's laser mode " << on;
    }
    FluPushButton* laser = button("Active Laser");
    window.calls.clear();
    click(laser);
    EXPECT_EQ(window.calls, QStringList{QStringLiteral("onDeviceActiveLaserClicked(1)")});
    const struct {
        const char* name;
        bool told;
    } answers[] = {
        {"refused", false}, {"taken", true}, {"turned off in the console", false}, {"turned on again", true}};
    for (const auto& a : answers) {
        tellLaserMode(a.told);
        EXPECT_EQ(laser->isChecked(), a.told) << a.name;
    }
    EXPECT_EQ(window.calls.size(), 1) << window.calls.join(u'|').toStdString();
}

// The beam traces a frame only on a Drumlin in laser work with its laser switched on, and goes off once the
// machine is idle again after the frame's moves.
TEST_P(JobControlTest, FrameLightsTheBeamOnlyWhereTheUserChoseIt)
{
    struct Case {
        const char* current;
        bool laserChosen;
        bool beam;
        bool laserWork = true;
    };
    const Case cases[] = {{"Own", false, false},   {"Own", true, false},   {"Drumlin", false, false},
                          {"Drumlin", true, true}, {nullptr, true, false}, {"Drumlin", true, false, false}};
    for (const Case& c : cases) {
        window.machine.devices = {deviceOfType("Drumlin")};
        window.machine.device = c.current ? deviceOfType(c.current) : nullptr;
        window.machine.switchLaser = c.laserWork;
        host->hide();
        host->show();
        FluPushButton* laser = button("Active Laser");
        if (laser->isChecked() != c.laserChosen)
            click(laser);
        window.calls.clear();
        click(button("Frame"));
        QStringList expected{QStringLiteral("onDeviceAxisMoveLaserOnClicked(0)")};
        if (c.beam)
            expected << QStringLiteral("onDeviceAxisMoveLaserOnClicked(1)");
        expected << QStringLiteral("onDeviceFrameClicked");
        EXPECT_EQ(window.calls, expected) << (c.current ? c.current : "none") << c.laserChosen;

        // An Idle report already on its way when Frame was clicked does not end the frame: the switch-off would
        // reach the machine while it jogs, which GRBL refuses.
        window.calls.clear();
        window.machine.machineState = 1;
        postTopic("MachineStateInfo");
        window.machine.machineState = 13;
        postTopic("MachineStateInfo");
        EXPECT_TRUE(window.calls.isEmpty());
        window.machine.machineState = 1;
        postTopic("MachineStateInfo");
        postTopic("MachineStateInfo");
        EXPECT_EQ(window.calls, QStringList{QStringLiteral("onDeviceFrameDone")});
    }
}

TEST_P(JobControlTest, StartingFormAndJobOriginWriteDeviceZero)
{
    window.machine.devices = {deviceOfType("Own")};
    auto* anchors = view->findChild<FluBasePoint*>();
    QMetaObject::invokeMethod(view, "onCmbStartPositionIndexChanged", Q_ARG(int, 2));
    EXPECT_FALSE(anchors->isEnabled());
    QMetaObject::invokeMethod(view, "onCmbStartPositionIndexChanged", Q_ARG(int, 1));
    EXPECT_TRUE(anchors->isEnabled());
    EXPECT_EQ(
        window.calls,
        (QStringList{QStringLiteral("modifyDeviceCutOrigin(0,2)"), QStringLiteral("modifyDeviceCutOrigin(0,1)")}));

    window.calls.clear();
    view->setCutOrigin(2);
    EXPECT_FALSE(anchors->isEnabled());
    EXPECT_TRUE(window.calls.isEmpty());
    // Column then row, as the device keeps them.
    view->setJobOrigin(2, 1);
    EXPECT_EQ(anchors->selectedAnchor(), FluAnchorPoint::Right);
    EXPECT_EQ(window.calls, QStringList{QStringLiteral("modifyDeviceJobOrigin(0,2,1)")});
    // The page leaves the job origin to the device settings; the panel shows the picker.
    host->show();
    EXPECT_EQ(anchors->isVisibleTo(view), GetParam() == Kind::Panel);
}

TEST_P(JobControlTest, LanguageSwitchWhileRunningKeepsTheNextPressAPause)
{
    host->show();
    startJob();
    FluLocale::getInstance()->setLocaleMode(FluLocaleType::zh_CN);
    FluLocale::getInstance()->setLocaleMode(FluLocaleType::en_US);
    // The caption still says what the next press does.
    EXPECT_EQ(start()->text(), QStringLiteral("Pause"));
    EXPECT_EQ(view->jobState(), JobControlView::Running);
    window.calls.clear();
    click(start());
    EXPECT_EQ(window.calls, QStringList{QStringLiteral("onDeviceProducePauseClicked")});
    EXPECT_EQ(view->jobState(), JobControlView::Paused);
}

TEST_P(JobControlTest, ButtonsReachTheWindow)
{
    host->show();
    click(button("Home"));
    click(button("Save GCode"));
    if (GetParam() == Kind::Page) {
        QSignalSpy back(host.get(), SIGNAL(buttonBackClicked()));
        QSignalSpy console(host.get(), SIGNAL(buttonConsoleClicked()));
        click(button("Back"));
        click(button("Console"));
        EXPECT_EQ(back.size(), 1);
        EXPECT_EQ(console.size(), 1);
    }
    window.machine.devices = {deviceOfType("Own")};
    host->hide();
    host->show();
    click(button("Focus"));
    EXPECT_EQ(window.calls.filter(QStringLiteral("on")).filter(QStringLiteral("Clicked")),
              (QStringList{QStringLiteral("onDeviceHomeClicked"), QStringLiteral("onFileExportGCodeClicked"),
                           QStringLiteral("onDeviceFocusClicked")}));
}

TEST_P(JobControlTest, PicturesInBothThemesAndLanguages)
{
    window.machine.devices = {deviceOfType("Drumlin")};
    window.project.jobSeconds = 3725;
    EXPECT_EQ(grabPictures(QString(), [](JobControlView*) {}).size(), 4);
}

// The laser switch of a machine in laser mode looks switched on in every look, not only holds it.
TEST_P(JobControlTest, LaserOnPictures)
{
    window.machine.devices = {deviceOfType("Drumlin")};
    window.machine.laserModeOn = true;
    const QStringList saved = grabPictures(QStringLiteral("_laser_on"), [](JobControlView*) {});
    EXPECT_EQ(saved.size(), 4);
}

// While a job runs the progress box takes the place of the jog pad and the machine buttons.
TEST_P(JobControlTest, RunningPictures)
{
    window.machine.lineCounts = {1200, 300, 290};
    const QStringList saved = grabPictures(QStringLiteral("_running"), [this](JobControlView* made) {
        QMetaObject::invokeMethod(made, "onButtonStartClicked");
        window.machine.produce = kStreaming;
        postTopic("ProduceStateInfo");
        postTopic("FileLineCountInfo");
    });
    EXPECT_EQ(saved.size(), 4);
}

// Start clicked and the job not yet started on the machine (a question open, its laser mode being set): the idle
// look, Start waiting, no earlier job's progress.
TEST_P(JobControlTest, StartingPictures)
{
    window.machine.lineCounts = {28, 28, 27};
    const QStringList saved = grabPictures(QStringLiteral("_starting"), [](JobControlView* made) {
        postTopic("FileLineCountInfo");
        QMetaObject::invokeMethod(made, "onButtonStartClicked");
    });
    EXPECT_EQ(saved.size(), 4);
}

// While the job is written, before any line is sent.
TEST_P(JobControlTest, WritingPictures)
{
    const QStringList saved = grabPictures(QStringLiteral("_writing"), [](JobControlView* made) {
        QMetaObject::invokeMethod(made, "onButtonStartClicked");
        FluEventBus::getInstance()->post(QStringLiteral("JobWriteInfo"),
                                         {{QStringLiteral("Writing"), true}, {QStringLiteral("Share"), 0.4237}});
    });
    EXPECT_EQ(saved.size(), 4);
}

// After a job ran to its end: the machine buttons back, with the time it took below them.
TEST_P(JobControlTest, FinishedPictures)
{
    window.machine.lineCounts = {1200, 1200, 1199};
    const QStringList saved = grabPictures(QStringLiteral("_finished"), [this](JobControlView* made) {
        made->setClock([this] { return now; });
        QMetaObject::invokeMethod(made, "onButtonStartClicked");
        window.machine.produce = kStreaming;
        postTopic("ProduceStateInfo");
        now += 3'725'000;
        window.machine.produce = ProduceState{0, ProduceState::kJobCompleted, 1};
        postTopic("ProduceStateInfo");
    });
    EXPECT_EQ(saved.size(), 4);
}

INSTANTIATE_TEST_SUITE_P(Kinds, JobControlTest, ::testing::Values(Kind::Page, Kind::Panel),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                             return info.param == Kind::Page ? std::string("Page") : std::string("Panel");
                         });
