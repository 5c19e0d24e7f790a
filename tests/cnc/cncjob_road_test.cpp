// The road of a CNC job through the real main window against the scripted GRBL machine over a socat
// pseudo-terminal pair: open a G-code program from the main window, start it, pause, resume, answer the tool change
// it asks for, and watch it run to its end with the machined path marked; the page in the four looks.
#include <QFile>
#include <QApplication>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

#include "alertrecorder.h"
#include "controller.h"
#include "grblcontroller.h"
#include "dlgtoast.h"
#include "../shell/devicewindowtest.h"
#include "../devices/grblpeer.h"
#include "../devices/ptypair.h"
#include "../devices/scriptedmachine.h"
#include "file_dialog_answer.h"
#include "flupushbutton.h"
#include "flutabbar.h"
#include "flutext.h"
#include "flutoolbutton.h"
#include "glgcodewidget.h"
#include "laserdevice.h"
#include "linesegment.h"
#include "machineboxes.h"
#include "maincncworkflow.h"
#include "maincncworkflowprivate.h"
#include "open_alert.h"
#include "originpreview.h"
#include "page_pictures.h"
#include "top_view_tints.h"

namespace {
constexpr int kCncRoadWaitMs = 20000;

// A pocket's outline in two tools: the second asked for on the way.
const char* const kRoadProgram = "G21 G90\n"
                                 "G0 Z5\n"
                                 "G0 X10 Y10\n"
                                 "G1 Z-1 F300\n"
                                 "G1 X40 Y10 F800\n"
                                 "G1 X40 Y30\n"
                                 "T2 M6\n"
                                 "G1 X10 Y30 F800\n"
                                 "G1 X10 Y10\n"
                                 "G0 Z5\n";

class CncJobRoadTest : public DeviceWindowTest {
protected:
    void SetUp() override
    {
        // The user notice would lay its mask over the window the road shows and drives.
        data.postponeUserNotice();
        DeviceWindowTest::SetUp();
    }
    QString writeRoadProgram(const char* name = "road_pocket.nc", const char* text = kRoadProgram) const
    {
        const QString path = window->getCacheDir() + QLatin1Char('/') + QLatin1String(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
        return path;
    }
    // The user opens the program from the main window's command; the CNC page that shows it.
    MainCNCWorkflow* openRoadProgram(const QString& program)
    {
        answerNextFileDialog(program);
        window->onMainCNCWorkflow();
        return window->getCNCPage();
    }
    // A project tab and a GRBL mill of the user's own, connected to the machine, which reports a move at a time,
    // and the window shown.
    void connectBenchMill(ScriptedMachine& machine)
    {
        ASSERT_TRUE(machine.isReady());
        machine.peer.setMovesPerReport(1);
        window->onProjectTabAddClicked();
        window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Bench mill"), 300,
                                      200, LaserDef::FRONT_LEFT);
        window->setDeviceSwitchLaser(false);
        window->connectUSBDevice(0, machine.pty.programEnd());
        ASSERT_TRUE(QTest::qWaitFor([&] { return machine.peer.statusQueries > 0; }, kCncRoadWaitMs));
        window->show();
    }
    static QString shownState(MainCNCWorkflow* page) { return page->form()->statusText->text(); }
    // The link has opened and every line it sent is answered: a machine told to hold lines from now on holds none
    // of the link's own queries, which the job would wait behind.
    bool linkSettled() const
    {
        const std::shared_ptr<LaserDevice> device = window->getCurrentDevice();
        const auto* controller = device ? dynamic_cast<const GRBLController*>(device->getController()) : nullptr;
        return controller && controller->linkPhase() == Controller::LinkPhase::Ready
            && controller->parts().writer.sent().isEmpty() && controller->parts().writer.pending().isEmpty();
    }
};
} // namespace

TEST_F(CncJobRoadTest, ProgramOpenedStartedPausedResumedToolChangedAndFinished)
{
    ScriptedMachine machine;
    AlertRecorder alerts;
    connectBenchMill(machine);
    ASSERT_FALSE(HasFatalFailure());
    GrblPeer& peer = machine.peer;

    // The user opens the program from the main window: the CNC page shows it.
    const QString program = writeRoadProgram();
    MainCNCWorkflow* page = openRoadProgram(program);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->fileName(), program);
    EXPECT_EQ(page->tableModel().rowCount(), 11);
    EXPECT_GT(page->estimatedSeconds(), 0);
    EXPECT_EQ(window->getLastFolderName(), window->getCacheDir());
    MainCNCWorkflowPrivate* f = page->form();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return shownState(page) == QStringLiteral("Idle") && linkSettled(); }, kCncRoadWaitMs))
        << "waiting for the link to open";

    // Start with the machine holding the lines, so the job can be paused and resumed on the way.
    peer.setAutoAnswer(false);
    const int firstJobLine = peer.lines.size();
    // The link's opening resets the machine; the job must add no reset of its own.
    const qsizetype resetsBefore = peer.realtime.count(char(0x18));
    QTest::mouseClick(f->startButton, Qt::LeftButton);
    // Nothing says the job runs until the machine has started it: then Start offers Pause.
    EXPECT_EQ(f->startButton->text(), QStringLiteral("Start"));
    EXPECT_FALSE(f->startButton->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->startButton->text() == QStringLiteral("Pause"); }, kCncRoadWaitMs))
        << alerts.messages.join(u'|').toStdString();
    EXPECT_TRUE(f->startButton->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.heldLines() > 0; }, kCncRoadWaitMs))
        << alerts.messages.join(u'|').toStdString();
    QTest::mouseClick(f->startButton, Qt::LeftButton);
    EXPECT_EQ(f->startButton->text(), QStringLiteral("Resume"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.realtime.contains('!'); }, kCncRoadWaitMs));
    QTest::mouseClick(f->startButton, Qt::LeftButton);
    EXPECT_EQ(f->startButton->text(), QStringLiteral("Pause"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.realtime.contains('~'); }, kCncRoadWaitMs));

    // The machine carries the lines out up to the tool change, where the job stops: every line before it done and
    // the machine standing still, then the user is asked to put in tool 2. The new tool in, the user goes on.
    const QString toolQuestion = QStringLiteral("Put in tool 2");
    bool stoodStill = false;
    bool cutAfterSent = true;
    alerts.confirmTitles << toolQuestion;
    alerts.beforeAnswer = [&](const QString& title) {
        if (title != toolQuestion)
            return;
        stoodStill = !peer.moving() && peer.getState() == QStringLiteral("Idle");
        cutAfterSent = peer.lines.contains(QStringLiteral("G1 X10 Y30 F800"));
    };
    peer.setAutoAnswer(true);
    peer.release(peer.heldLines());
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.titles.contains(toolQuestion); }, kCncRoadWaitMs))
        << alerts.titles.join(u'|').toStdString();
    EXPECT_TRUE(stoodStill);
    EXPECT_FALSE(cutAfterSent);
    bool sawRun = false;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            sawRun = sawRun || shownState(page) == QStringLiteral("Run");
            return page->produceState() == MainCNCWorkflow::Idle;
        },
        kCncRoadWaitMs))
        << alerts.messages.join(u'|').toStdString() << peer.lines.join(u'|').toStdString();

    // The job ended once the machine was idle, without a stop or a reset cutting its tail.
    EXPECT_TRUE(sawRun);
    EXPECT_FALSE(peer.moving());
    EXPECT_EQ(peer.realtime.count(char(0x18)), resetsBefore);
    EXPECT_EQ(shownState(page), QStringLiteral("Idle"));
    EXPECT_EQ(f->startButton->text(), QStringLiteral("Start"));
    const QStringList sent = peer.lines.mid(firstJobLine);
    EXPECT_TRUE(sent.contains(QStringLiteral("G0 Z5")));
    EXPECT_EQ(sent.last(), QStringLiteral("G0 Z5"));
    // Every row was answered and the whole path is marked machined.
    for (int row = 0; row + 1 < page->tableModel().rowCount(); ++row)
        EXPECT_EQ(page->tableModel().item(row).state, GCodeTableItem::Processed) << row;
    for (const LineSegment* segment : page->viewParser().getLines())
        EXPECT_TRUE(segment->drawn());
    EXPECT_FALSE(peer.overflowed);
    // M6, which a plain GRBL refuses, never went: the machine was told the tool's number.
    EXPECT_TRUE(sent.contains(QStringLiteral("T2")));
    EXPECT_TRUE(sent.filter(QStringLiteral("M6")).isEmpty()) << sent.join(u'|').toStdString();
    EXPECT_EQ(alerts.titles, (QStringList{QStringLiteral("Device Home"), toolQuestion}))
        << alerts.messages.join(u'|').toStdString();
    // Its end is said on the page, once, in a note that takes no click.
    ASSERT_NE(window->getToast(), nullptr);
    EXPECT_EQ(window->getToast()->getText(), QStringLiteral("The job is finished."));

    // A second program reuses the page; Back returns to the design page.
    EXPECT_EQ(openRoadProgram(program), page);
    auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->currentWidget(), page);
    QTest::mouseClick(f->backButton, Qt::LeftButton);
    EXPECT_EQ(stack->currentIndex(), 0);
    window->disconnectUSBDevice();
}

namespace {
// The question the user faces now when it has the title, else none.
DlgAlertDialog* openQuestion(const QString& title)
{
    DlgAlertDialog* dialog = openAlert();
    if (!dialog || !dialog->isVisible())
        return nullptr;
    const QList<FluText*> texts = dialog->findChild<QWidget*>(QStringLiteral("Body"))->findChildren<FluText*>();
    return texts.value(1)->text() == title ? dialog : nullptr;
}

// The title bar's close button of a dialog: the one visible button outside its body.
QPushButton* titleBarCloseOf(DlgAlertDialog* dialog)
{
    const QWidget* body = dialog->findChild<QWidget*>(QStringLiteral("Body"));
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (!body->isAncestorOf(button) && button->isVisibleTo(dialog))
            return button;
    }
    return nullptr;
}
} // namespace

// The tool-change question closed with Escape or with its title bar's X stops the job, as its text says, and the page
// says that it stopped: the job is never left standing at the tool change with the machine idle and the page showing
// Pause. The question takes the keyboard when it opens.
TEST_F(CncJobRoadTest, AToolChangeQuestionClosedWithoutAnAnswerStopsTheJob)
{
    ScriptedMachine machine;
    AlertRecorder alerts;
    const QString toolQuestion = QStringLiteral("Put in tool 2");
    alerts.leaveTitles << toolQuestion;
    connectBenchMill(machine);
    ASSERT_FALSE(HasFatalFailure());
    GrblPeer& peer = machine.peer;
    MainCNCWorkflow* page = openRoadProgram(writeRoadProgram());
    ASSERT_NE(page, nullptr);
    MainCNCWorkflowPrivate* f = page->form();
    const struct {
        const char* name;
        std::function<void(DlgAlertDialog*)> close;
    } closes[] = {
        {"Escape", [](DlgAlertDialog*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        {"the title bar's X",
         [](DlgAlertDialog* dialog) {
             QPushButton* x = titleBarCloseOf(dialog);
             ASSERT_NE(x, nullptr);
             QTest::mouseClick(x, Qt::LeftButton);
         }},
    };
    for (const auto& c : closes) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shownState(page) == QStringLiteral("Idle") && linkSettled(); },
                                    kCncRoadWaitMs))
            << "waiting for the link to open";
        const qsizetype resets = peer.realtime.count(char(0x18));
        QTest::mouseClick(f->startButton, Qt::LeftButton);
        DlgAlertDialog* question = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (question = openQuestion(toolQuestion)) != nullptr; }, kCncRoadWaitMs))
            << alerts.titles.join(u'|').toStdString();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return question->isAncestorOf(QApplication::focusWidget()); }, kCncRoadWaitMs))
            << "waiting for the question to take the keyboard";
        EXPECT_EQ(f->startButton->text(), QStringLiteral("Pause"));
        const qsizetype sentBefore = peer.lines.size();
        c.close(question);
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->produceState() == MainCNCWorkflow::Idle; }, kCncRoadWaitMs))
            << "waiting for the job to stop";
        EXPECT_EQ(openQuestion(toolQuestion), nullptr);
        // Stopped as Stop stops it: the machine reset, nothing of the job after the tool change sent.
        ASSERT_TRUE(QTest::qWaitFor([&] { return peer.realtime.count(char(0x18)) > resets; }, kCncRoadWaitMs))
            << "waiting for the machine's reset";
        EXPECT_EQ(peer.realtime.count(char(0x18)), resets + 1);
        EXPECT_FALSE(peer.lines.mid(sentBefore).contains(QStringLiteral("G1 X10 Y30 F800")))
            << peer.lines.mid(sentBefore).join(u'|').toStdString();
        EXPECT_EQ(f->startButton->text(), QStringLiteral("Start"));
        ASSERT_NE(window->getToast(), nullptr);
        EXPECT_EQ(window->getToast()->getText(), QStringLiteral("The job was stopped."));
    }
    window->disconnectUSBDevice();
}

// The page's Hold button holds the running job on the machine: the Start button then offers Resume, its click lets
// the machine go on and releases the Hold button, and the job runs to its end.
TEST_F(CncJobRoadTest, AJobHeldWithHoldOffersResumeAndRunsToItsEnd)
{
    ScriptedMachine machine;
    AlertRecorder alerts;
    connectBenchMill(machine);
    ASSERT_FALSE(HasFatalFailure());
    GrblPeer& peer = machine.peer;
    const QString program = writeRoadProgram(
        "road_held.nc", "G21 G90\nG0 Z5\nG0 X10 Y10\nG1 Z-1 F300\nG1 X40 Y10 F800\nG1 X40 Y30\nG0 Z5\n");
    MainCNCWorkflow* page = openRoadProgram(program);
    ASSERT_NE(page, nullptr);
    MainCNCWorkflowPrivate* f = page->form();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return shownState(page) == QStringLiteral("Idle") && linkSettled(); }, kCncRoadWaitMs))
        << "waiting for the link to open";

    // The machine keeps the lines, so that the job is still running when it is held.
    peer.setAutoAnswer(false);
    QTest::mouseClick(f->startButton, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.heldLines() > 0; }, kCncRoadWaitMs))
        << alerts.messages.join(u'|').toStdString();
    EXPECT_EQ(f->startButton->text(), QStringLiteral("Pause"));
    QTest::mouseClick(f->holdButton, Qt::LeftButton);
    ASSERT_TRUE(f->holdButton->isChecked());
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownState(page) == QStringLiteral("Hold"); }, kCncRoadWaitMs));
    EXPECT_EQ(f->startButton->text(), QStringLiteral("Resume"));
    EXPECT_EQ(page->produceState(), MainCNCWorkflow::Paused);

    const int cycleStarts = static_cast<int>(peer.realtime.count('~'));
    QTest::mouseClick(f->startButton, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.realtime.count('~') > cycleStarts; }, kCncRoadWaitMs));
    EXPECT_EQ(f->startButton->text(), QStringLiteral("Pause"));
    peer.setAutoAnswer(true);
    peer.release(peer.heldLines());
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->produceState() == MainCNCWorkflow::Idle; }, kCncRoadWaitMs))
        << alerts.messages.join(u'|').toStdString() << peer.lines.join(u'|').toStdString();
    EXPECT_FALSE(f->holdButton->isChecked());
    EXPECT_EQ(f->startButton->text(), QStringLiteral("Start"));
    EXPECT_EQ(peer.lines.last(), QStringLiteral("G0 Z5"));
    window->disconnectUSBDevice();
}

TEST_F(CncJobRoadTest, PageOfTheRoadInTheFourLooks)
{
    window->onProjectTabAddClicked();
    window->show();
    MainCNCWorkflow* page = openRoadProgram(writeRoadProgram());
    ASSERT_NE(page, nullptr);
    page->form()->previewTabs->setCurrentIndex(1);
    page->form()->previewTabs->currentChanged(1);
    int saved = 0;
    forEachLook([&](bool dark, bool chinese) {
        window->resize(1500, 950);
        QCoreApplication::processEvents();
        if (window->grab().save(picturePath(QStringLiteral("CncRoad_window"), dark, chinese)))
            ++saved;
    });
    EXPECT_EQ(saved, 4);
}

// A plain GRBL machine does not know the mill's stream marks: the program sends it none (it would refuse them as it
// refuses any line without a letter). A line it refuses holds the job; the user goes on, the job runs to its end, and
// its end tells the refused line in a box that stands beside the window, taking no click or key meant for the page.
TEST_F(CncJobRoadTest, APlainGrblIsSentNoStreamMarkAndARefusedLineIsToldOnceAtTheEnd)
{
    constexpr int kMillPreset = 3;
    constexpr int kMillSScale = 13000;
    // A mill that mills: its laser mode is off.
    ScriptedMachine machine(kMillSScale, false);
    ASSERT_TRUE(machine.isReady());
    GrblPeer& peer = machine.peer;
    peer.setReply(QStringLiteral("G1 X40 F800"), {QStringLiteral("error:20")});
    auto recorder = std::make_unique<AlertRecorder>();
    AlertRecorder& alerts = *recorder;
    alerts.confirmTitles << QStringLiteral("The job is held");
    window->onProjectTabAddClicked();
    window->addDeviceFromPresetList(kMillPreset);
    window->connectUSBDevice(0, machine.pty.programEnd());
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.statusQueries > 0; }, kCncRoadWaitMs));
    window->show();
    const QString program = window->getCacheDir() + QStringLiteral("/road_square.nc");
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("G21 G90\nM3 S10000\nG0 Z5\nG0 X10 Y-10\nG1 Z-1 F300\nG1 X40 F800\nG1 Y-30\nG0 Z5\nM5\n");
    file.close();
    MainCNCWorkflow* page = openRoadProgram(program);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return shownState(page) == QStringLiteral("Idle") && linkSettled(); }, kCncRoadWaitMs));

    // Named by its line in the file, with what the machine answered.
    const QString refusedLines =
        QStringLiteral("The job ended, but the machine refused lines of it:\nline 6 (G1 X40 F800): error 20");
    QTest::mouseClick(page->form()->startButton, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return page->produceState() == MainCNCWorkflow::Idle && peer.lines.contains(QStringLiteral("G0 Z5"))
                && alerts.messages.contains(refusedLines);
        },
        kCncRoadWaitMs))
        << alerts.titles.join(u'|').toStdString() << " / " << peer.lines.join(u'|').toStdString();
    // A few more of the machine's reports: nothing else comes up.
    const int queries = peer.statusQueries;
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.statusQueries >= queries + 3; }, kCncRoadWaitMs));
    QCoreApplication::processEvents();
    EXPECT_TRUE(peer.lines.filter(QStringLiteral("[STREAM_")).isEmpty()) << peer.lines.join(u'|').toStdString();
    EXPECT_EQ(alerts.titles.count(QStringLiteral("The job is held")), 1) << alerts.titles.join(u'|').toStdString();
    EXPECT_EQ(alerts.messages.count(refusedLines), 1) << alerts.messages.join(u'|').toStdString();
    EXPECT_TRUE(peer.lines.contains(QStringLiteral("G1 Y-30")));
    window->disconnectUSBDevice();
    recorder.reset();

    // The message as the user reads it, in the four looks: it stands beside the window, not modal.
    int saved = 0;
    forEachLook([&](bool dark, bool chinese) {
        window->getMachineBoxes().tellProblem(
            QCoreApplication::translate("MainWindow", "The job ended, but the machine refused lines of it: %1.")
                .arg(2));
        DlgAlertDialog* dialog = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (dialog = openAlert()) != nullptr; }, kCncRoadWaitMs));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        saved += dialog->grab().save(picturePath(QStringLiteral("CncRoad_refused_lines"), dark, chinese)) ? 1 : 0;
        dialog->reject();
    });
    EXPECT_EQ(saved, 4);
}

// The page already shows a program when the user opens a larger one: the top view's program grows with it at once,
// at the work origin of the connected mill, where it will be cut.
TEST_F(CncJobRoadTest, AProgramOpenedOnTheShownPageShowsItsExtentAtOnce)
{
    ScriptedMachine machine(13000);
    ASSERT_TRUE(machine.isReady());
    // The head stands away from the work zero.
    machine.peer.setPosition(150, -120, 0, 0);
    AlertRecorder alerts;
    window->onProjectTabAddClicked();
    window->addDeviceFromPresetList(3);
    window->connectUSBDevice(0, machine.pty.programEnd());
    ASSERT_TRUE(QTest::qWaitFor([&] { return machine.peer.statusQueries > 0; }, kCncRoadWaitMs));
    window->resize(1500, 950);
    window->show();
    const auto program = [this](const char* name, int side) {
        const QString path = window->getCacheDir() + QLatin1Char('/') + QLatin1String(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("G0 X0 Y0\nG1 X%1 F600\nG1 Y-%1\nG1 X0\nG1 Y0\n").arg(side).toLatin1());
        return path;
    };
    MainCNCWorkflow* page = openRoadProgram(program("small.nc", 5));
    ASSERT_NE(page, nullptr);
    OriginPreview* preview = page->form()->originPreview;
    ASSERT_TRUE(preview->isVisible());
    // The machine's report of where the head stands has reached the view.
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview->headPosition() == QPointF(150, -120); }, kCncRoadWaitMs));
    QCoreApplication::processEvents();
    const int blueSmall = topViewTintCount(*preview, false);
    const int cyanSmall = topViewTintCount(*preview, true);

    ASSERT_EQ(openRoadProgram(program("large.nc", 60)), page);
    QCoreApplication::processEvents();
    // The square grew by 4 × 55 mm at the work origin, where it will be cut: more than half of that shows. Nothing
    // grew at the head, which only shows where it stands.
    const int grown = static_cast<int>(110 * preview->scale());
    ASSERT_GT(grown, 50);
    EXPECT_GT(topViewTintCount(*preview, false) - blueSmall, grown);
    EXPECT_EQ(topViewTintCount(*preview, true), cyanSmall);
    int saved = 0;
    forEachLook([&](bool dark, bool chinese) {
        QCoreApplication::processEvents();
        saved += preview->grab().save(picturePath(QStringLiteral("CncRoad_top_view"), dark, chinese)) ? 1 : 0;
    });
    EXPECT_EQ(saved, 4);
    window->disconnectUSBDevice();
}
