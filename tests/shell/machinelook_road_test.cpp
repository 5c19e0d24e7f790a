// What the pages, the console, the device settings and a device profile show of the machine, walked through the real
// main window against the scripted GRBL machine over a socat pseudo-terminal pair: a job is not shown running while
// its laser-mode question is open or after the machine never got it; a held CNC job that is reset returns the page
// to Start; the console shows what was sent at connecting though it opened later, after a restart too; the kept
// laser-mode answers show in the device settings and are forgotten there; a profile brings the answers and the
// typed port back, so that its device asks nothing again.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "../devices/grblpeer.h"
#include "../devices/scriptedmachine.h"
#include "alertrecorder.h"
#include "connectusb.h"
#include "devicesettingsbase.h"
#include "dlgconnectdevice.h"
#include "dlgconsole.h"
#include "dlgdevicemanage.h"
#include "dlgdevicemove.h"
#include "dlgdevicesettings.h"
#include "file_dialog_answer.h"
#include "flulineedit.h"
#include "fluplaintextedit.h"
#include "fluprogressbar.h"
#include "flupushbutton.h"
#include "flutext.h"
#include "flutoolbutton.h"
#include "job_page_reading.h"
#include "jobcontrolview.h"
#include "jogwidget.h"
#include "laserdevice.h"
#include "laserdevicesettings.h"
#include "laserwindowtest.h"
#include "lasermodeanswers.h"
#include "lc_device.h"
#include "lc_machinesettings.h"
#include "main_window_road.h"
#include "maincncworkflow.h"
#include "maincncworkflowprivate.h"
#include "mainlaserworkflow.h"
#include "modalanswer.h"
#include "qc_applicationwindow.h"

// Named, with its tests inside: a unity batch shares one unnamed namespace with the other window tests.
namespace machinelook {
constexpr int kWaitMs = 20000;
constexpr int kMillPreset = 3; // Drumlin T2/T2S: CNC first, its modes at S13000
const char* const kLaserModeOffQuestion = "The machine's laser mode is off";
const char* const kLaserModeOnQuestion = "The machine's laser mode is on";
const char* const kPowerQuestion = "The machine's power scale differs";

// What the job page or the CNC page shows while a question is open over it.
struct PageLook {
    bool seen = false;
    QString startCaption;
    bool startEnabled = false;
    bool progressShown = false;
    QString percent;
};

class MachineLookRoadTest : public LaserWindowTest {
protected:
    void SetUp() override
    {
        data.postponeUserNotice();
        LaserWindowTest::SetUp();
        window->resize(1400, 1000);
        window->show();
    }
    // Connects the listed device to the machine and waits until its settings were read and every question they
    // raised was answered.
    void connectAndSettle(int index, ScriptedMachine& machine)
    {
        machine.peer.lines.clear();
        window->connectUSBDevice(index, machine.pty.programEnd());
        ASSERT_EQ(window->getDeviceConnectType(), 1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return machine.peer.lines.contains(QStringLiteral("$$")); }, kWaitMs))
            << "waiting for the settings query";
        settle(machine.peer, "connecting");
    }
    // Two rounds of two status reports with no question open: whatever was sent has been answered.
    static void settle(GrblPeer& peer, const char* step)
    {
        for (int round = 0; round < 2; ++round) {
            const int queries = peer.statusQueries;
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return peer.statusQueries >= queries + 2 && !QApplication::activeModalWidget(); }, kWaitMs))
                << "settling after " << step;
        }
    }
    int listed(const QString& name) const
    {
        const QList<MainWindow::DevicePtr> devices = window->getDeviceList();
        for (int i = 0; i < devices.size(); ++i) {
            if (devices.at(i)->getDisplayName() == name)
                return i;
        }
        ADD_FAILURE() << "no device " << name.toStdString();
        return 0;
    }
    JobControlView* openTheLaserPage()
    {
        if (auto* open = window->findChild<MainLaserWorkflow*>(); open && open->isVisible())
            emit open->buttonBackClicked();
        window->onMainLaserWorkflow();
        auto* page = window->findChild<MainLaserWorkflow*>();
        return page ? page->body() : nullptr;
    }
    static PageLook lookOf(JobControlView* view)
    {
        FluPushButton* start = pageButton(view, FluPushButtonType::ProduceStart);
        QWidget* progress = view->findChild<FluProgressBar*>()->parentWidget();
        return {true, start->text(), start->isEnabled(), progress->isVisibleTo(view),
                progress->findChildren<FluText*>(Qt::FindDirectChildrenOnly).value(1)->text()};
    }
    QString consoleLog()
    {
        window->onViewConsoleClicked();
        auto* console = window->findChild<DlgConsole*>();
        return console ? console->getLog()->toPlainText() : QString();
    }
};

// A job run to its end leaves 100 % on the page. With the machine's laser mode then turned off in the console,
// Start asks whether to turn it on: while the question is open the page shows Start and its idle look, not Pause nor
// the last job's 100 %. Closed without a choice, the job never reaches the machine and the page says so; answered,
// $32=1 goes out and the page shows the job running only once the machine has it.
TEST_F(MachineLookRoadTest, NoJobShowsRunningWhileItsLaserModeQuestionIsOpen)
{
    ScriptedMachine machine;
    ASSERT_TRUE(machine.isReady());
    window->onProjectTabAddClicked();
    RS_Graphic* drawing = QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument();
    ASSERT_NE(drawing, nullptr);
    addCutLines(drawing, 600, {{RS_Vector(10, 10), RS_Vector(40, 30)}, {RS_Vector(40, 30), RS_Vector(60, 10)}});
    window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Bench laser"), 400,
                                  300, LaserDef::FRONT_LEFT);
    AlertRecorder alerts;
    connectAndSettle(0, machine);
    ASSERT_FALSE(HasFatalFailure());
    JobControlView* view = openTheLaserPage();
    ASSERT_NE(view, nullptr);
    FluPushButton* start = pageButton(view, FluPushButtonType::ProduceStart);
    const auto startWhenIdle = [&] {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return start->isEnabled() && shownMachineState(view) == QStringLiteral("Idle"); }, kWaitMs));
        QTest::mouseClick(start, Qt::LeftButton);
    };
    // The job ran to its end: the page is idle and says how long it took.
    const auto finishes = [&] {
        return QTest::qWaitFor(
            [&] {
                const FluText* finish = textStartingWith(view, QStringLiteral("Job finished in "));
                return view->jobState() == JobControlView::Idle && finish && finish->isVisibleTo(view);
            },
            kWaitMs);
    };
    startWhenIdle();
    ASSERT_TRUE(finishes()) << alerts.messages.join(u'|').toStdString();
    ASSERT_EQ(lookOf(view).percent, QStringLiteral("100.00%"));

    // The console turns the machine's laser mode off; the question that raises is closed without a choice.
    window->onViewConsoleClicked();
    auto* console = window->findChild<DlgConsole*>();
    ASSERT_NE(console, nullptr);
    console->getInput()->setText(QStringLiteral("$32=0"));
    console->onBtnSendClicked();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return alerts.titles.count(QLatin1String(kLaserModeOffQuestion)) == 1; }, kWaitMs))
        << alerts.titles.join(u'|').toStdString();
    console->hide();
    settle(machine.peer, "the console's $32=0");

    PageLook whileAsked;
    alerts.beforeAnswer = [&](const QString& title) {
        if (title == QLatin1String(kLaserModeOffQuestion))
            whileAsked = lookOf(view);
    };
    const qsizetype beforeRefused = machine.peer.lines.size();
    startWhenIdle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->jobState() == JobControlView::Idle; }, kWaitMs));
    ASSERT_TRUE(whileAsked.seen);
    EXPECT_EQ(whileAsked.startCaption, QStringLiteral("Start"));
    EXPECT_FALSE(whileAsked.startEnabled);
    EXPECT_FALSE(whileAsked.progressShown);
    EXPECT_NE(whileAsked.percent, QStringLiteral("100.00%"));
    const FluText* notStarted = textStartingWith(view, QStringLiteral("The job was not started."));
    ASSERT_NE(notStarted, nullptr);
    EXPECT_TRUE(notStarted->isVisibleTo(view));
    EXPECT_EQ(lookOf(view).startCaption, QStringLiteral("Start"));
    EXPECT_FALSE(lookOf(view).progressShown);
    settle(machine.peer, "the refused start");
    EXPECT_TRUE(machine.peer.lines.mid(beforeRefused).filter(QStringLiteral("G1")).isEmpty())
        << machine.peer.lines.mid(beforeRefused).join(u'|').toStdString();

    // Answered: the page still waits with Start until the machine has taken $32=1 and the job's first line.
    whileAsked = PageLook();
    alerts.confirmTitles << QLatin1String(kLaserModeOffQuestion);
    bool pausedBeforeLaserMode = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (start->text() == QStringLiteral("Pause") && machine.peer.setting(32) != QStringLiteral("1"))
            pausedBeforeLaserMode = true;
    });
    watch.start(1);
    startWhenIdle();
    ASSERT_TRUE(finishes()) << alerts.messages.join(u'|').toStdString();
    watch.stop();
    ASSERT_TRUE(whileAsked.seen);
    EXPECT_EQ(whileAsked.startCaption, QStringLiteral("Start"));
    EXPECT_FALSE(whileAsked.progressShown);
    EXPECT_FALSE(pausedBeforeLaserMode);
    EXPECT_EQ(machine.peer.setting(32), QStringLiteral("1"));
    window->disconnectUSBDevice();
    drawing->setModified(false);
}

// The mill milling on a machine whose laser mode is on: Start asks to turn it off, and while the question is open
// the CNC page's button reads Start, not Pause; closed, nothing starts. Turned off, the job runs; held with Hold and
// reset with Reset, the page goes back to Start and stays there as the machine reports after the reset.
TEST_F(MachineLookRoadTest, TheCncPageShowsAJobOnlyFromItsStartToItsReset)
{
    ScriptedMachine machine(13000, true);
    ASSERT_TRUE(machine.isReady());
    machine.peer.setMovesPerReport(1);
    machine.peer.setPlannerBlocks(3);
    window->onProjectTabAddClicked();
    window->addDeviceFromPresetList(kMillPreset);
    AlertRecorder alerts;
    connectAndSettle(0, machine);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(window->getDeviceSwitchLaser());
    ASSERT_EQ(alerts.titles.count(QLatin1String(kLaserModeOnQuestion)), 1) << alerts.titles.join(u'|').toStdString();

    QString program = QStringLiteral("G21 G90\nM3 S10000\nG0 Z5\nG0 X10 Y-10\nG1 Z-1 F300\n");
    for (int i = 0; i < 12; ++i)
        program += QStringLiteral("G1 X%1 Y-10 F400\nG1 X%1 Y-30 F400\n").arg(12 + 2 * i);
    program += QStringLiteral("G0 Z5\n");
    const QString path = window->getCacheDir() + QStringLiteral("/look_road.nc");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(program.toLatin1());
    file.close();
    answerNextFileDialog(path);
    window->onMainCNCWorkflow();
    MainCNCWorkflow* page = window->getCNCPage();
    ASSERT_NE(page, nullptr);
    MainCNCWorkflowPrivate* f = page->form();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->statusText->text() == QStringLiteral("Idle"); }, kWaitMs));

    QString shownWhileAsked;
    alerts.beforeAnswer = [&](const QString& title) {
        if (title == QLatin1String(kLaserModeOnQuestion))
            shownWhileAsked = f->startButton->text();
    };
    QTest::mouseClick(f->startButton, Qt::LeftButton);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return alerts.titles.count(QLatin1String(kLaserModeOnQuestion)) == 2; }, kWaitMs));
    EXPECT_EQ(shownWhileAsked, QStringLiteral("Start"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->produceState() == MainCNCWorkflow::Idle; }, kWaitMs));
    EXPECT_EQ(f->startButton->text(), QStringLiteral("Start"));
    EXPECT_TRUE(f->startButton->isEnabled());

    alerts.confirmTitles << QLatin1String(kLaserModeOnQuestion);
    shownWhileAsked.clear();
    QTest::mouseClick(f->startButton, Qt::LeftButton);
    EXPECT_EQ(shownWhileAsked, QStringLiteral("Start"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->startButton->text() == QStringLiteral("Pause"); }, kWaitMs))
        << alerts.messages.join(u'|').toStdString();
    EXPECT_EQ(machine.peer.setting(32), QStringLiteral("0"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->statusText->text() == QStringLiteral("Run"); }, kWaitMs));
    QTest::mouseClick(f->holdButton, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->statusText->text() == QStringLiteral("Hold"); }, kWaitMs));
    EXPECT_EQ(f->startButton->text(), QStringLiteral("Resume"));

    QTest::mouseClick(f->resetButtons[0], Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->produceState() == MainCNCWorkflow::Idle; }, kWaitMs))
        << alerts.messages.join(u'|').toStdString();
    EXPECT_EQ(f->startButton->text(), QStringLiteral("Start"));
    // The machine comes back from its reset (idle, or in alarm after a reset in motion): the page stays at Start.
    settle(machine.peer, "the reset");
    EXPECT_EQ(f->startButton->text(), QStringLiteral("Start"));
    EXPECT_EQ(page->produceState(), MainCNCWorkflow::Idle);
    window->disconnectUSBDevice();
}

// The mill answered once to turn its machine's laser mode off for milling. After the program starts again, connecting
// sends $32=0 on its own: the console, opened only afterwards, shows it with why and its answer, after the settings
// query. The device settings show the answer, and Ask again forgets it: the next connection asks again.
TEST_F(MachineLookRoadTest, TheConsoleShowsTheConnectionsOwnLinesAndTheAnswerCanBeForgotten)
{
    ScriptedMachine machine(13000, true);
    ASSERT_TRUE(machine.isReady());
    window->addDeviceFromPresetList(kMillPreset);
    {
        AlertRecorder alerts;
        alerts.confirmTitles << QLatin1String(kLaserModeOnQuestion);
        connectAndSettle(0, machine);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(machine.peer.setting(32), QStringLiteral("0")) << alerts.titles.join(u'|').toStdString();
        window->disconnectUSBDevice();
    }
    restartWindow();
    machine.peer.setSetting(32, QStringLiteral("1"));
    AlertRecorder alerts;
    connectAndSettle(listed(QStringLiteral("Drumlin T2/T2S")), machine);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(machine.peer.setting(32), QStringLiteral("0"));
    EXPECT_FALSE(alerts.titles.contains(QLatin1String(kLaserModeOnQuestion)));
    ASSERT_EQ(window->findChild<DlgConsole*>(), nullptr);
    const QString log = consoleLog();
    const QString own = QStringLiteral("» $32=0 (laser mode kept off for milling, as chosen for this device)\nok\n\n");
    EXPECT_TRUE(log.contains(own)) << log.toStdString();
    EXPECT_TRUE(log.startsWith(QStringLiteral("» $$ (reading the machine's settings)\n"))) << log.toStdString();
    EXPECT_LT(log.indexOf(QStringLiteral("$$")), log.indexOf(QStringLiteral("$32=0")));

    // The device settings show the answer kept; Ask again forgets it.
    QString shownMilling;
    QString shownAfter;
    answerNextModal<DlgDeviceSettings>([&](DlgDeviceSettings& dialog) {
        LaserModeAnswers* answers = dialog.getBasePage()->getLaserModeAnswers();
        shownMilling = answers->shownMilling();
        pressButton(dialog, QStringLiteral("Ask again"));
        shownAfter = answers->shownMilling();
        dialog.reject();
    });
    window->onDeviceSettings();
    EXPECT_EQ(shownMilling, QStringLiteral("Turn off laser mode ($32=0)"));
    EXPECT_EQ(shownAfter, QStringLiteral("Ask each time"));
    window->disconnectUSBDevice();

    machine.peer.setSetting(32, QStringLiteral("1"));
    connectAndSettle(listed(QStringLiteral("Drumlin T2/T2S")), machine);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(alerts.titles.count(QLatin1String(kLaserModeOnQuestion)), 1) << alerts.titles.join(u'|').toStdString();
    EXPECT_EQ(machine.peer.setting(32), QStringLiteral("1"));
    window->disconnectUSBDevice();
}

// The mill's laser switch, on its laser page and on the device panel alike, shows the machine's laser mode as the
// machine last reported or took it, never a click alone: clicked on while the mode mills, it is refused in words and
// shows off; the laser mode chosen, the answer turns the machine's on and the switches with it; clicked off there, the
// click is the user's answer and the machine stays off (the kept answer does not switch it back), clicked on again it
// is on; milling again with it kept on, "$32=0" typed in the console shows them off.
TEST_F(MachineLookRoadTest, TheLaserSwitchShowsWhatTheMachineDoes)
{
    ScriptedMachine machine(13000, false);
    ASSERT_TRUE(machine.isReady());
    window->onProjectTabAddClicked();
    window->addDeviceFromPresetList(kMillPreset);
    AlertRecorder alerts;
    // Laser work turns the machine's laser mode on; milling keeps it as it is.
    alerts.confirmTitles << QLatin1String(kLaserModeOffQuestion);
    alerts.declineTitles << QLatin1String(kLaserModeOnQuestion);
    connectAndSettle(0, machine);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(window->getDeviceSwitchLaser());
    JobControlView* page = openTheLaserPage();
    ASSERT_NE(page, nullptr);
    window->onDeviceProduceMoveClicked();
    auto* panel = window->findChild<DlgDeviceMove*>();
    ASSERT_NE(panel, nullptr);
    FluPushButton* pageSwitch = pageButton(page, FluPushButtonType::General, "Active Laser");
    FluPushButton* panelSwitch = pageButton(panel->body(), FluPushButtonType::General, "Active Laser");
    ASSERT_NE(pageSwitch, nullptr);
    ASSERT_NE(panelSwitch, nullptr);
    ASSERT_TRUE(pageSwitch->isVisibleTo(page));
    ASSERT_TRUE(panelSwitch->isVisibleTo(panel));
    EXPECT_FALSE(pageSwitch->isChecked());
    EXPECT_FALSE(panelSwitch->isChecked());
    // How each switch looks off: a switch shown on must look otherwise.
    const QImage pageOff = pageSwitch->grab().toImage();
    const QImage panelOff = panelSwitch->grab().toImage();

    const auto laserModeLines = [&](qsizetype from) {
        return machine.peer.lines.mid(from).filter(QRegularExpression(QStringLiteral("^\\$32=")));
    };
    const struct Step {
        const char* name;
        std::function<void()> act;
        QStringList sent; // the machine's laser-mode lines, in order
        bool shown;
        const char* told; // how the user is told, if the step is refused
    } steps[] = {
        {"clicked on while the mode mills",
         [&] { QTest::mouseClick(pageSwitch, Qt::LeftButton); },
         {},
         false,
         "The laser mode was not switched: the work mode laid out mills"},
        {"the laser mode chosen, turned on as answered",
         [&] { window->onDeviceModeIndexChanged(1); },
         {"$32=1"},
         true,
         nullptr},
        {"clicked off on the panel, the user's answer: it stays off",
         [&] { QTest::mouseClick(panelSwitch, Qt::LeftButton); },
         {"$32=0"},
         false,
         nullptr},
        {"clicked on again on the page",
         [&] { QTest::mouseClick(pageSwitch, Qt::LeftButton); },
         {"$32=1"},
         true,
         nullptr},
        {"milling again, kept on", [&] { window->onDeviceModeIndexChanged(0); }, {}, true, nullptr},
        {"$32=0 typed in the console",
         [&] { window->onDeviceSendMessageClicked(QStringLiteral("$32=0")); },
         {"$32=0"},
         false,
         nullptr},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        alerts.messages.clear();
        const qsizetype first = machine.peer.lines.size();
        step.act();
        ASSERT_TRUE(QTest::qWaitFor([&] { return laserModeLines(first).size() >= step.sent.size(); }, kWaitMs))
            << machine.peer.lines.mid(first).join(u'|').toStdString();
        if (step.told) {
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return !alerts.messages.filter(QLatin1String(step.told)).isEmpty(); }, kWaitMs))
                << alerts.messages.join(u'|').toStdString();
        }
        settle(machine.peer, step.name);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(laserModeLines(first), step.sent);
        EXPECT_EQ(machine.peer.setting(32), step.shown ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(pageSwitch->isChecked(), step.shown);
        EXPECT_EQ(panelSwitch->isChecked(), step.shown);
        EXPECT_EQ(pageSwitch->grab().toImage() != pageOff, step.shown);
        EXPECT_EQ(panelSwitch->grab().toImage() != panelOff, step.shown);
        // What the panel shows after each step.
        QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
        EXPECT_TRUE(panel->grab().save(QStringLiteral(TK_TEST_OUTPUT_DIR "/machinelook_laser_switch_%1.png")
                                           .arg(static_cast<int>(&step - steps))));
    }
    panel->close();
    window->disconnectUSBDevice();
}

// A laser of the user's own connected through a typed port takes the machine's S1000 when asked. Its profile holds
// S1000 as each mode's scale and the typed port; the device imported from it connects through that port and asks
// nothing about the scale again.
TEST_F(MachineLookRoadTest, AProfileBringsTheAnswersAndTheTypedPortBack)
{
    ScriptedMachine machine(GrblPeer::kStockSScale);
    ASSERT_TRUE(machine.isReady());
    window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Bench laser"), 400,
                                  300, LaserDef::FRONT_LEFT);
    {
        AlertRecorder alerts;
        alerts.confirmTitles << QLatin1String(kPowerQuestion);
        // The port typed in the connect dialog.
        answerNextModal<DlgConnectDevice>([&](DlgConnectDevice& connect) {
            connect.getUsbPage()->setTypedPath(machine.pty.programEnd());
            pressButton(connect, QStringLiteral("Ok"));
        });
        window->onDlgConnectDevice();
        ASSERT_EQ(window->getDeviceConnectType(), 1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return machine.peer.lines.contains(QStringLiteral("$$")); }, kWaitMs));
        settle(machine.peer, "connecting");
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(alerts.titles.count(QLatin1String(kPowerQuestion)), 1) << alerts.titles.join(u'|').toStdString();
        window->disconnectUSBDevice();
    }
    const MainWindow::DevicePtr bench = window->getDeviceList().first();
    ASSERT_EQ(bench->getDeviceSettings().getMachineSScale(), GrblPeer::kStockSScale);
    ASSERT_EQ(bench->getTypedPort(), machine.pty.programEnd());

    const QString profile = window->getCacheDir() + QStringLiteral("/bench.tkdev");
    {
        DlgDeviceManage manage(window.get());
        manage.show();
        ASSERT_TRUE(manage.exportProfile(0, profile));
        window->removeDeviceFromDeviceList(0);
        ASSERT_TRUE(manage.importProfile(profile));
    }
    QFile file(profile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonArray modes = QJsonDocument::fromJson(file.readAll())
                                 .object()[QStringLiteral("DeviceList")]
                                 .toArray()
                                 .at(0)
                                 .toObject()[QStringLiteral("Settings")]
                                 .toObject()[QStringLiteral("ModeData")]
                                 .toArray();
    ASSERT_FALSE(modes.isEmpty());
    for (const QJsonValue& mode : modes)
        EXPECT_EQ(mode.toObject()[QStringLiteral("S_Scale")].toInt(), GrblPeer::kStockSScale);

    ASSERT_EQ(window->getDeviceList().size(), 1);
    const MainWindow::DevicePtr back = window->getDeviceList().first();
    EXPECT_NE(back, bench);
    EXPECT_EQ(back->getTypedPort(), machine.pty.programEnd());
    AlertRecorder alerts;
    machine.peer.lines.clear();
    window->connectUSBDevice(0, back->getTypedPort());
    ASSERT_EQ(window->getDeviceConnectType(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return machine.peer.lines.contains(QStringLiteral("$$")); }, kWaitMs));
    settle(machine.peer, "connecting the imported device");
    EXPECT_FALSE(alerts.titles.contains(QLatin1String(kPowerQuestion))) << alerts.titles.join(u'|').toStdString();
    EXPECT_EQ(QC_ApplicationWindow::getAppWindow()->getDevicePowerValueMax(), GrblPeer::kStockSScale);
    window->disconnectUSBDevice();
}
} // namespace machinelook
