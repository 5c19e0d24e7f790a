// The questions a job asks, and the window's end, walked through the real main window against the scripted GRBL
// machine over a socat pair: a tool change paused and resumed asks once, and its box goes with its answer; a held
// job's box goes with the page's Resume; an alarm ends the job with one box that offers Unlock and no way on; the
// window's close button during a job or a frame asks first, Cancel leaves it running whole, and agreeing stops it
// (held, then reset) before the window closes.
#include <QApplication>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "../devices/grblpeer.h"
#include "../devices/ptypair.h"
#include "../devices/scriptedmachine.h"
#include "alertrecorder.h"
#include "cncprogram_open.h"
#include "controller.h"
#include "dlgalertdialog.h"
#include "fluappbar.h"
#include "flupushbutton.h"
#include "flutext.h"
#include "laserdevice.h"
#include "millpresetwindowtest.h"
#include "lc_device.h"
#include "lc_machinesettings.h"
#include "main_window_road.h"
#include "maincncworkflow.h"
#include "maincncworkflowprivate.h"
#include "qc_applicationwindow.h"
#include "rs_graphic.h"
#include "stopped_machine.h"

// Named, with its tests inside: a unity batch shares one unnamed namespace with the other window tests.
namespace jobquestions {
constexpr int kWaitMs = 20000;
const char* const kToolQuestion = "Put in tool 2";
const char* const kHeldQuestion = "The job is held";
const char* const kLocked = "The machine is locked (alarm)";
const char* const kCloseDuringJob = "A job is on the machine";
const char* const kCloseDuringFrame = "A frame is being traced";

QString alertTitle(const DlgAlertDialog& box)
{
    return box.findChild<QWidget*>(QStringLiteral("Body"))->findChildren<FluText*>().value(1)->text();
}

// The alerts shown now with that title.
QList<DlgAlertDialog*> alertsTitled(const QString& title)
{
    QList<DlgAlertDialog*> shown;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<DlgAlertDialog*>(widget);
        if (box && box->isVisible() && alertTitle(*box) == title)
            shown.append(box);
    }
    return shown;
}

// The captions of the box's buttons shown, in their order: extra, negative, positive.
QStringList buttonsOf(const DlgAlertDialog& box)
{
    QStringList captions;
    for (const FluPushButton* button :
         box.findChild<QWidget*>(QStringLiteral("Body"))->findChildren<FluPushButton*>()) {
        if (button->isVisibleTo(&box))
            captions.append(button->text());
    }
    return captions;
}

// The box's positive button, clicked as the user clicks it.
void clickPositive(DlgAlertDialog& box)
{
    FluPushButton* confirm = box.findChild<QWidget*>(QStringLiteral("Body"))->findChildren<FluPushButton*>().value(2);
    ASSERT_NE(confirm, nullptr);
    QTest::mouseClick(confirm, Qt::LeftButton);
}

class JobQuestionsRoadTest : public MillPresetWindowTest {
protected:
    const Controller* controller() const
    {
        const MainWindow::DevicePtr device = window->getCurrentDevice();
        return device ? device->getController() : nullptr;
    }
    bool jobCompleted() const
    {
        return controller() && controller()->jobPhase() == LaserDef::JobPhase::Idle
            && window->getDeviceProduceState().status == ProduceState::kJobCompleted;
    }
    // The title bar's close button, clicked.
    void clickClose()
    {
        FluAppBar* bar = window->getAppBar();
        QWidget* close = bar->childAt(bar->getCloseButtonRect().center());
        ASSERT_NE(close, nullptr);
        QTest::mouseClick(close, Qt::LeftButton);
    }

    AlertRecorder alerts;
};

// At a tool change the user pauses and resumes, then goes on: one box was asked, it goes with its answer, and the job
// runs to its end with no reset. A held job's box goes with the page's own Resume, and its job runs to its end.
TEST_F(JobQuestionsRoadTest, AJobsBoxGoesOnceItsQuestionHasPassed)
{
    PtyPair pty;
    ASSERT_TRUE(pty.isReady());
    GrblPeer peer(pty.machineEnd());
    ASSERT_TRUE(peer.isOpen());
    peer.setSetting(30, QStringLiteral("13000"));
    alerts.leaveTitles << QLatin1String(kToolQuestion) << QLatin1String(kHeldQuestion);
    connectMill(pty, peer);
    ASSERT_FALSE(HasFatalFailure());
    const qsizetype resets = peer.realtime.count(char(0x18));
    {
        SCOPED_TRACE("the tool change");
        MainCNCWorkflow* page = openCncProgram(*window, QStringLiteral("tool.nc"),
                                               "G21 G90\nG0 X10 Y-10 Z5\nG1 X20 Y-10 F500\nT2 M6\n"
                                               "G1 X30 Y-10 F500\nG1 X40 Y-10\nM30\n",
                                               kWaitMs);
        ASSERT_NE(page, nullptr);
        FluPushButton* start = page->form()->startButton;
        QTest::mouseClick(start, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([] { return alertsTitled(QLatin1String(kToolQuestion)).size() == 1; }, kWaitMs))
            << "waiting for the tool change's question: " << alerts.messages.join(u'|').toStdString();
        // Pause, then Resume, at the tool change: the machine holds and goes on, and the question stays the one.
        ASSERT_TRUE(QTest::qWaitFor([&] { return start->isEnabled(); }, kWaitMs));
        QTest::mouseClick(start, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return peer.reported.endsWith(QStringLiteral("Hold:0")); }, kWaitMs))
            << "waiting for the hold";
        QTest::mouseClick(start, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return peer.reported.endsWith(QStringLiteral("Idle"))
                    && controller()->jobPhase() == LaserDef::JobPhase::ToolChange;
            },
            kWaitMs))
            << "waiting for the resume";
        settle(peer);
        const QList<DlgAlertDialog*> asked = alertsTitled(QLatin1String(kToolQuestion));
        ASSERT_EQ(asked.size(), 1) << "the tool change asked twice";
        EXPECT_EQ(buttonsOf(*asked.first()), (QStringList{QStringLiteral("Stop"), QStringLiteral("Go on")}));
        clickPositive(*asked.first());
        ASSERT_TRUE(QTest::qWaitFor([this] { return jobCompleted(); }, kWaitMs))
            << "waiting for the job's end: " << peer.lines.join(u'|').toStdString();
        EXPECT_TRUE(alertsTitled(QLatin1String(kToolQuestion)).isEmpty());
        EXPECT_TRUE(peer.lines.contains(QStringLiteral("G1 X40 Y-10")));
        EXPECT_EQ(peer.realtime.count(char(0x18)), resets);
    }
    {
        SCOPED_TRACE("a refused line");
        peer.setReply(QStringLiteral("G1 X30 Y-10 F500"), {QStringLiteral("error:20")});
        MainCNCWorkflow* page = openCncProgram(*window, QStringLiteral("held.nc"),
                                               "G21 G90\nG0 X10 Y-10 Z5\nG1 X20 Y-10 F500\n"
                                               "G1 X30 Y-10 F500\nG1 X40 Y-10\nM30\n",
                                               kWaitMs);
        ASSERT_NE(page, nullptr);
        FluPushButton* start = page->form()->startButton;
        QTest::mouseClick(start, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([] { return alertsTitled(QLatin1String(kHeldQuestion)).size() == 1; }, kWaitMs))
            << "waiting for the held job's question: " << alerts.messages.join(u'|').toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return start->isEnabled(); }, kWaitMs));
        // The page's Resume answers it: the box goes.
        QTest::mouseClick(start, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([] { return alertsTitled(QLatin1String(kHeldQuestion)).isEmpty(); }, kWaitMs))
            << "the held job's box stayed after the page's Resume";
        ASSERT_TRUE(QTest::qWaitFor([this] { return jobCompleted(); }, kWaitMs))
            << "waiting for the job's end: " << peer.lines.join(u'|').toStdString();
        EXPECT_TRUE(peer.lines.contains(QStringLiteral("G1 X40 Y-10")));
        EXPECT_EQ(peer.realtime.count(char(0x18)), resets);
    }
    window->disconnectUSBDevice();
}

// A probe that finds nothing in the middle of a job: the alarm ends the job. One box says so, with the alarm's
// meaning and Unlock at hand; none offers to go on; the page leaves its running look.
TEST_F(JobQuestionsRoadTest, AnAlarmEndsTheJobWithOneBoxAndNoWayOn)
{
    PtyPair pty;
    ASSERT_TRUE(pty.isReady());
    GrblPeer peer(pty.machineEnd());
    ASSERT_TRUE(peer.isOpen());
    peer.setSetting(30, QStringLiteral("13000"));
    peer.failProbes(4);
    alerts.leaveTitles << QLatin1String(kLocked);
    connectMill(pty, peer);
    ASSERT_FALSE(HasFatalFailure());
    MainCNCWorkflow* page = openCncProgram(*window, QStringLiteral("probe.nc"),
                                           "G21 G90\nG0 X10 Y-10 Z5\nG38.2 Z-5 F100\nG0 Z5\n"
                                           "G1 X20 Y-10 F500\nG1 X30 Y-10\nM30\n",
                                           kWaitMs);
    ASSERT_NE(page, nullptr);
    FluPushButton* start = page->form()->startButton;
    const QString idleCaption = start->text();
    QTest::mouseClick(start, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([] { return !alertsTitled(QLatin1String(kLocked)).isEmpty(); }, kWaitMs))
        << "waiting for the lock: " << alerts.titles.join(u'|').toStdString() << " / "
        << peer.lines.join(u'|').toStdString();
    settle(peer);
    const QList<DlgAlertDialog*> locked = alertsTitled(QLatin1String(kLocked));
    ASSERT_EQ(locked.size(), 1);
    const QString message =
        locked.first()->findChild<QWidget*>(QStringLiteral("Body"))->findChildren<FluText*>().value(2)->text();
    EXPECT_TRUE(message.contains(QLatin1String("The alarm ended the job"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QLatin1String("Probe fail"))) << message.toStdString();
    EXPECT_EQ(buttonsOf(*locked.first()), (QStringList{QStringLiteral("Close"), QStringLiteral("Unlock")}));
    // Nothing else was said: no held job's box, no box for each line the lock refused.
    EXPECT_TRUE(alerts.titles.filter(QLatin1String(kHeldQuestion)).isEmpty()) << alerts.titles.join(u'|').toStdString();
    EXPECT_FALSE(alerts.titles.contains(QStringLiteral("ERROR"))) << alerts.titles.join(u'|').toStdString();
    EXPECT_EQ(controller()->jobPhase(), LaserDef::JobPhase::Idle);
    ASSERT_TRUE(QTest::qWaitFor([&] { return start->text() == idleCaption; }, kWaitMs))
        << "the page still shows " << start->text().toStdString();
    EXPECT_FALSE(peer.realtime.contains('~'));
    // Unlock in the box unlocks the machine.
    clickPositive(*locked.first());
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.getState() == QStringLiteral("Idle"); }, kWaitMs))
        << "waiting for the unlock";
    EXPECT_TRUE(peer.lines.contains(QStringLiteral("$X")));
    window->disconnectUSBDevice();
}

// The window's close button while a job or a frame is on the machine: asked first; Cancel leaves it running to its
// end whole; agreeing stops it as Stop does (held, then reset: the machine keeps its position and its laser goes off)
// and then the window closes.
TEST_F(JobQuestionsRoadTest, TheCloseButtonDuringAJobOrAFrameAsksFirstThenStopsItAndCloses)
{
    for (const bool frame : {false, true}) {
        SCOPED_TRACE(frame ? "a frame" : "a job");
        const QString question = QLatin1String(frame ? kCloseDuringFrame : kCloseDuringJob);
        ScriptedMachine machine;
        ASSERT_TRUE(machine.isReady());
        GrblPeer& peer = machine.peer;
        restartWindow(false);
        window->onProjectTabAddClicked();
        RS_Graphic* drawing = QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument();
        ASSERT_NE(drawing, nullptr);
        addZigzagCuts(drawing);
        window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Bench laser"), 400,
                                      300, LaserDef::FRONT_LEFT);
        window->connectUSBDevice(0, machine.pty.programEnd());
        ASSERT_EQ(window->getDeviceConnectType(), 1);
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return controller() && controller()->machineSettingsRead().known; }, kWaitMs));
        settle(peer);
        // Slow enough that the close comes while it runs: a move or a jog takes several reports, and a hold slows
        // down for two.
        peer.setMovesPerReport(1);
        peer.setJogReports(3);
        peer.setHoldStopReports(2);
        const auto startWork = [&] {
            if (frame)
                window->onDeviceFrameClicked();
            else
                window->onDeviceProduceStartClicked(QString());
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return peer.reported.endsWith(QLatin1String(frame ? "Jog" : "Run")); }, kWaitMs))
                << "waiting for the machine to move: " << alerts.messages.join(u'|').toStdString();
        };
        const auto workDone = [&] {
            return frame
                ? !controller()->frameOnMachine() && peer.getState() == QStringLiteral("Idle") && !peer.moving()
                : jobCompleted();
        };
        drawing->setModified(false);

        {
            SCOPED_TRACE("cancelled");
            ASSERT_NO_FATAL_FAILURE(startWork());
            const qsizetype holds = peer.realtime.count('!');
            const qsizetype resets = peer.realtime.count(char(0x18));
            alerts.declineTitles = {question};
            clickClose();
            ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.titles.contains(question); }, kWaitMs))
                << "waiting for the question: " << alerts.titles.join(u'|').toStdString();
            EXPECT_TRUE(window->isVisible());
            ASSERT_TRUE(QTest::qWaitFor(workDone, kWaitMs)) << "waiting for the work to end whole";
            EXPECT_EQ(peer.realtime.count('!'), holds);
            EXPECT_EQ(peer.realtime.count(char(0x18)), resets);
            EXPECT_TRUE(window->isVisible());
            if (frame)
                EXPECT_GE(peer.lines.filter(QStringLiteral("$J=")).size(), 4);
            settle(peer);
        }
        {
            SCOPED_TRACE("agreed");
            ASSERT_NO_FATAL_FAILURE(startWork());
            const qsizetype resets = peer.realtime.count(char(0x18));
            const qsizetype asked = alerts.titles.count(question);
            alerts.declineTitles.clear();
            alerts.confirmTitles = {question};
            clickClose();
            // Closed again by the window system while the machine stops: nothing more is asked.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isEnabled() || !window->isVisible(); }, kWaitMs))
                << "waiting for the stop to begin";
            window->close();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, kWaitMs))
                << "waiting for the window to close: " << alerts.titles.join(u'|').toStdString();
            EXPECT_EQ(alerts.titles.count(question), asked + 1);
            // Held, then reset once it stood still: no alarm, and the laser is off.
            ASSERT_NO_FATAL_FAILURE(expectHeldThenReset(peer, resets, kWaitMs));
        }
        window.reset();
    }
}
} // namespace jobquestions
