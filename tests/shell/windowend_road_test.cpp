// Every way the window ends takes one road, walked through the real main window against the scripted GRBL machine
// over a socat pair: the window system's close, a close event sent to the window and a close of every window, during
// a job whose lines the machine has all answered while it still runs them, and during a frame. The modified project
// is asked about first, then the work on the machine; Cancel at either question (or Return on the second) leaves the
// work running to its end whole and the window open, and agreeing stops the work (held, then reset once it stands)
// before the window closes.
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "../devices/grblpeer.h"
#include "../devices/scriptedmachine.h"
#include "controller.h"
#include "dlgalertdialog.h"
#include "flupushbutton.h"
#include "flutext.h"
#include "laserdevice.h"
#include "laserwindowtest.h"
#include "main_window_road.h"
#include "open_alert.h"
#include "qc_applicationwindow.h"
#include "rs_graphic.h"
#include "stopped_machine.h"
#include "windowend_answers.h"

// Named, with its tests inside: a unity batch shares one unnamed namespace with the other window tests.
namespace windowend {
constexpr int kWaitMs = 20000;
const char* const kProjectQuestion = "Close project";
const char* const kJobQuestion = "A job is on the machine";
const char* const kFrameQuestion = "A frame is being traced";

class WindowEndRoadTest : public LaserWindowTest {
protected:
    const Controller* controller() const
    {
        const MainWindow::DevicePtr device = window->getCurrentDevice();
        return device ? device->getController() : nullptr;
    }
    // A fresh window with a modified project of four cuts, its laser connected to the machine, read and at rest.
    void connectLaser(ScriptedMachine& machine)
    {
        restartWindow(false);
        window->onProjectTabAddClicked();
        drawing = QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument();
        ASSERT_NE(drawing, nullptr);
        addZigzagCuts(drawing);
        drawing->setModified(true);
        window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Bench laser"), 400,
                                      300, LaserDef::FRONT_LEFT);
        window->connectUSBDevice(0, machine.pty.programEnd());
        ASSERT_EQ(window->getDeviceConnectType(), 1);
        ASSERT_TRUE(QTest::qWaitFor([this] { return machineRead(*window); }, kWaitMs)) << "waiting for the machine";
        ASSERT_TRUE(QTest::qWaitFor([&] { return machine.peer.statusQueries > 2 && !openAlert(); }, kWaitMs))
            << "waiting for the machine at rest with no question open";
        // Slow enough that the close comes while it runs: a move or a jog takes several reports, and a hold slows
        // down for two. Every job line is answered at once, as the planner takes it.
        machine.peer.setMovesPerReport(1);
        machine.peer.setJogReports(3);
        machine.peer.setHoldStopReports(2);
    }
    // The work on the machine, and its state the close comes in: a job whose every line is answered while the
    // machine still runs them from its buffer, or a frame's jogs running.
    void startWork(GrblPeer& peer, bool frame)
    {
        if (frame)
            window->onDeviceFrameClicked();
        else
            window->onDeviceProduceStartClicked(QString());
        const bool reached = QTest::qWaitFor(
            [&] {
                if (frame)
                    return peer.reported.endsWith(QStringLiteral("Jog"));
                return controller()->jobPhase() == LaserDef::JobPhase::Ending && peer.moving()
                    && peer.reported.endsWith(QStringLiteral("Run"));
            },
            kWaitMs);
        ASSERT_TRUE(reached) << "waiting for the work on the machine: " << peer.lines.join(u'|').toStdString();
    }
    bool workDone(const GrblPeer& peer, bool frame) const
    {
        if (frame)
            return !controller()->frameOnMachine() && peer.getState() == QStringLiteral("Idle") && !peer.moving();
        return controller()->jobPhase() == LaserDef::JobPhase::Idle
            && window->getDeviceProduceState().status == ProduceState::kJobCompleted;
    }

    RS_Graphic* drawing = nullptr;
    // Answers from the start: connecting asks to home the machine, which is closed unanswered.
    WindowEndAnswers answers;
};

TEST_F(WindowEndRoadTest, EveryCloseDuringWorkAsksAboutTheProjectThenTheWorkAndStopsItBeforeTheWindowGoes)
{
    const struct {
        const char* name;
        bool frame;
        std::function<void(MainWindow&)> close;
    } closes[] = {
        {"the window system's close during a job", false, [](MainWindow& w) { w.windowHandle()->close(); }},
        {"a close event sent to the window during a frame", true,
         [](MainWindow& w) {
             QCloseEvent event;
             QApplication::sendEvent(&w, &event);
         }},
        {"a close of every window during a job", false, [](MainWindow&) { QApplication::closeAllWindows(); }},
    };
    for (const auto& c : closes) {
        SCOPED_TRACE(c.name);
        const QString workQuestion = QLatin1String(c.frame ? kFrameQuestion : kJobQuestion);
        ScriptedMachine machine;
        ASSERT_TRUE(machine.isReady());
        GrblPeer& peer = machine.peer;
        ASSERT_NO_FATAL_FAILURE(connectLaser(machine));

        // Cancel at the project's question, then at the work's (there by Return, which must not stop it): the work
        // runs to its end whole, the window stays, the project keeps its changes.
        const std::vector<std::pair<QString, QString>> cancels[] = {
            {{QLatin1String(kProjectQuestion), QStringLiteral("Cancel")}},
            {{QLatin1String(kProjectQuestion), QStringLiteral("Don't Save")},
             {workQuestion, QLatin1String(WindowEndAnswers::kReturn)}},
        };
        for (const auto& steps : cancels) {
            SCOPED_TRACE(steps.back().second.toStdString());
            ASSERT_NO_FATAL_FAILURE(startWork(peer, c.frame));
            const qsizetype holds = peer.realtime.count('!');
            const qsizetype resets = peer.realtime.count(char(0x18));
            answers.expect(steps);
            c.close(*window);
            ASSERT_TRUE(QTest::qWaitFor([&] { return answers.done(); }, kWaitMs))
                << "waiting for the questions: " << answers.asked.join(u'|').toStdString();
            ASSERT_TRUE(QTest::qWaitFor([&] { return workDone(peer, c.frame); }, kWaitMs))
                << "waiting for the work to end whole: " << answers.asked.join(u'|').toStdString();
            EXPECT_EQ(peer.realtime.count('!'), holds);
            EXPECT_EQ(peer.realtime.count(char(0x18)), resets);
            EXPECT_TRUE(window->isVisible());
            EXPECT_TRUE(drawing->isModified());
            if (c.frame)
                EXPECT_GE(peer.lines.filter(QStringLiteral("$J=")).size(), 4);
            ASSERT_TRUE(QTest::qWaitFor([&] { return peer.statusQueries > 2 && !openAlert(); }, kWaitMs));
        }

        // Both agreed: held, then reset once it stood still (no alarm, the laser off), then the window goes.
        ASSERT_NO_FATAL_FAILURE(startWork(peer, c.frame));
        const qsizetype resets = peer.realtime.count(char(0x18));
        answers.expect({{QLatin1String(kProjectQuestion), QStringLiteral("Don't Save")},
                        {workQuestion, QStringLiteral("Stop and Close")}});
        c.close(*window);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, kWaitMs))
            << "waiting for the window to close: " << answers.asked.join(u'|').toStdString();
        EXPECT_TRUE(answers.done()) << answers.asked.join(u'|').toStdString();
        ASSERT_NO_FATAL_FAILURE(expectHeldThenReset(peer, resets, kWaitMs));
        window.reset();
    }
}

// A logout is not ended under a modified project: the road asks instead, and Cancel keeps all. With nothing to ask
// the session ends.
TEST_F(WindowEndRoadTest, ALogoutWaitsForTheRoadWhileAnythingIsToBeAsked)
{
    restartWindow(false);
    window->onProjectTabAddClicked();
    RS_Graphic* project = QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument();
    ASSERT_NE(project, nullptr);
    project->setModified(true);
    answers.expect({{QLatin1String(kProjectQuestion), QStringLiteral("Cancel")}});
    EXPECT_FALSE(window->getWindowEnd().sessionMayEnd());
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.done(); }, kWaitMs)) << answers.asked.join(u'|').toStdString();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(project->isModified());
    project->setModified(false);
    EXPECT_TRUE(window->getWindowEnd().sessionMayEnd());
}

// With nothing modified and nothing on the machine, a close of the window system closes at once: nothing is asked.
TEST_F(WindowEndRoadTest, WithNothingToAskTheWindowClosesAtOnce)
{
    restartWindow(false);
    window->onProjectTabAddClicked();
    window->windowHandle()->close();
    EXPECT_FALSE(window->isVisible());
    QCoreApplication::processEvents();
    EXPECT_TRUE(answers.asked.isEmpty()) << answers.asked.join(u'|').toStdString();
}

// The window system's close of a window minimized (its task bar entry's Close) brings the window back for its
// questions, maximized as it was.
TEST_F(WindowEndRoadTest, AMinimizedWindowIsBroughtBackForItsQuestions)
{
    restartWindow(false);
    window->onProjectTabAddClicked();
    RS_Graphic* project = QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument();
    ASSERT_NE(project, nullptr);
    project->setModified(true);
    window->setWindowState(Qt::WindowMaximized | Qt::WindowMinimized);
    ASSERT_TRUE(window->isMinimized());
    answers.expect({{QLatin1String(kProjectQuestion), QStringLiteral("Cancel")}});
    window->windowHandle()->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.done(); }, kWaitMs)) << answers.asked.join(u'|').toStdString();
    EXPECT_FALSE(window->isMinimized());
    EXPECT_TRUE(window->isMaximized());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(project->isModified());
}

const char* const kAltF4Child = "TK_WINDOWEND_ALTF4";
constexpr int kAltF4TimeoutMs = 240000;
constexpr int kToolWaitMs = 10000;
constexpr int kKeyAttempts = 3;

// One xdotool command through the X server's test extension, bounded.
bool xdo(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(kToolWaitMs)) {
        tool.kill();
        tool.waitForFinished(kToolWaitMs);
        return false;
    }
    return tool.exitCode() == 0;
}

// F4 pressed anywhere in the program: alt+F4 went past the window manager's grab instead of closing the window.
class F4Presses : public QObject {
public:
    F4Presses() { QCoreApplication::instance()->installEventFilter(this); }
    ~F4Presses() override { QCoreApplication::instance()->removeEventFilter(this); }
    int count = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && watched->isWindowType() && event->spontaneous()
            && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F4)
            ++count;
        return false;
    }
};

// openbox managing the X server's screen while it lives.
class WindowManager {
public:
    bool start()
    {
        const char* const ready = "tk-window-manager-ready";
        manager.start(QStringLiteral("openbox"),
                      {QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                       QStringLiteral("echo ") + QLatin1String(ready)});
        QByteArray said;
        const bool managing = QTest::qWaitFor(
            [&] {
                said += manager.readAllStandardOutput();
                return said.contains(ready);
            },
            kWaitMs);
        if (!managing)
            errors = QString::fromLocal8Bit(manager.readAllStandardError());
        return managing;
    }
    ~WindowManager()
    {
        manager.terminate();
        if (!manager.waitForFinished(kToolWaitMs))
            manager.kill();
        manager.waitForFinished(kToolWaitMs);
    }
    QString errors;

private:
    QProcess manager;
};

// Alt+F4 as a person presses it, through the X server to the window manager, on the window made active; pressed again
// when it reached the program instead (the window manager was taking its key grabs again). True once the window was
// asked something.
bool pressAltF4(MainWindow& window, const WindowEndAnswers& answers, const F4Presses& f4)
{
    for (int attempt = 0; attempt < kKeyAttempts; ++attempt) {
        if (!xdo({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window.winId())})
            || !QTest::qWaitFor([&] { return window.isActiveWindow(); }, kToolWaitMs))
            continue;
        const qsizetype asked = answers.asked.size();
        const int pressed = f4.count;
        if (!xdo({QStringLiteral("key"), QStringLiteral("alt+F4")}))
            continue;
        // Neither within the bound: the key was lost on the way, and is pressed again.
        if (QTest::qWaitFor([&] { return answers.asked.size() > asked || f4.count > pressed; }, kToolWaitMs)
            && answers.asked.size() > asked)
            return true;
    }
    return false;
}

// Under a window manager, Alt+F4 during a laser job whose every line the machine has answered while the head still
// cuts, with the project modified: both questions; Cancel at the second leaves the job to end whole. Agreed, the job
// is held, then reset, and the window goes.
TEST_F(WindowEndRoadTest, AltF4UnderAWindowManagerDuringAJobAsksBothQuestions)
{
    if (qEnvironmentVariableIsEmpty(kAltF4Child)) {
        for (const char* tool : {"Xvfb", "openbox", "xdotool"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << tool << " is not installed (scripts/setup.sh installs it)";
        }
        runRoadUnderXvfb(kAltF4Child,
                         QStringLiteral("WindowEndRoadTest.AltF4UnderAWindowManagerDuringAJobAsksBothQuestions"),
                         kAltF4TimeoutMs);
        return;
    }
    WindowManager manager;
    ASSERT_TRUE(manager.start()) << "openbox did not manage the screen: " << manager.errors.toStdString();
    // The first synthetic key switches the keyboard to the test device, and the window manager takes its grabs again.
    ASSERT_TRUE(xdo({QStringLiteral("key"), QStringLiteral("shift")}));
    ScriptedMachine machine;
    ASSERT_TRUE(machine.isReady());
    GrblPeer& peer = machine.peer;
    ASSERT_NO_FATAL_FAILURE(connectLaser(machine));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), kWaitMs));
    F4Presses f4;

    ASSERT_NO_FATAL_FAILURE(startWork(peer, false));
    const qsizetype holds = peer.realtime.count('!');
    const qsizetype resets = peer.realtime.count(char(0x18));
    answers.expect({{QLatin1String(kProjectQuestion), QStringLiteral("Don't Save")},
                    {QLatin1String(kJobQuestion), QStringLiteral("Cancel")}});
    ASSERT_TRUE(pressAltF4(*window, answers, f4))
        << "alt+F4 asked nothing; F4 reached the program " << f4.count << " times";
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.done(); }, kWaitMs))
        << "waiting for both questions: " << answers.asked.join(u'|').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return workDone(peer, false); }, kWaitMs)) << "waiting for the job's end";
    EXPECT_EQ(peer.realtime.count('!'), holds);
    EXPECT_EQ(peer.realtime.count(char(0x18)), resets);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(drawing->isModified());
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.statusQueries > 2 && !openAlert(); }, kWaitMs));

    ASSERT_NO_FATAL_FAILURE(startWork(peer, false));
    answers.expect({{QLatin1String(kProjectQuestion), QStringLiteral("Don't Save")},
                    {QLatin1String(kJobQuestion), QStringLiteral("Stop and Close")}});
    ASSERT_TRUE(pressAltF4(*window, answers, f4));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, kWaitMs))
        << "waiting for the window to close: " << answers.asked.join(u'|').toStdString();
    ASSERT_NO_FATAL_FAILURE(expectHeldThenReset(peer, resets, kWaitMs));
}
} // namespace windowend
