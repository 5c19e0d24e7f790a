// Every road a command takes to the machine, walked through the real windows against the scripted GRBL machine (and
// the vendor controller's emulation): for each road in the machine rules' list the machine is put in a state that
// breaks one rule (its laser mode wrong for the work, a box past the work area, homing off, a small $30, the spindle
// or beam on under a probe, focus, tool change, laser switch or frame, a stopped cutter in the stock, an axis it has
// not), the user does what takes that road, and nothing reaches the machine while the user is told why. A road added
// to the list fails here until it has a row. Beside it, the machine as it is: a frame with the beam on, and a Fast
// move click with a work offset set.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <QVector3D>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>

#include "../devices/grblpeer.h"
#include "../devices/machinereader.h"
#include "../devices/scriptedmachine.h"
#include "alertrecorder.h"
#include "canvaswidget.h"
#include "controller.h"
#include "appdirs.h"
#include "cncprogram_open.h"
#include "cameraalignproduce.h"
#include "dlgcameraalign.h"
#include "dlgconsole.h"
#include "dlgfiletransfer.h"
#include "dlggcodevisualizer.h"
#include "dlggcodevisualizerprivate.h"
#include "dlgpreview.h"
#include "file_dialog_answer.h"
#include "fluplaintextedit.h"
#include "flulineedit.h"
#include "flupushbutton.h"
#include "fluslider.h"
#include "gcodetablemodel.h"
#include "flutabbar.h"
#include "flutext.h"
#include "flutoolbutton.h"
#include "job_page_reading.h"
#include "jobcontrolview.h"
#include "jogwidget.h"
#include "laserdevice.h"
#include "laserdevicesettings.h"
#include "laserwindowtest.h"
#include "lc_device.h"
#include "lc_machinesettings.h"
#include "machinerules.h"
#include "main_window_road.h"
#include "maincncworkflow.h"
#include "maincncworkflowprivate.h"
#include "mainlaserworkflow.h"
#include "open_alert.h"
#include "palettelaser.h"
#include "previewwidget.h"
#include "qc_applicationwindow.h"
#include "qg_graphicview.h"
#include "rs_engraveconfig.h"
#include "rs_entity.h"
#include "rs_graphic.h"
#include "rs_vector.h"
#include "veltralink.h"
#include "vtcontroller.h"

// Named, with its tests inside: a unity batch shares one unnamed namespace with the other window tests.
namespace rulesroad {
constexpr int kWaitMs = 20000;
constexpr int kMillPreset = 3; // Drumlin T2/T2S: CNC first, 280 x 200 mm below its rear zero
const char* const kLaserModeOffQuestion = "The machine's laser mode is on";
const char* const kPowerQuestion = "The machine's power scale differs";
// A program inside the mill's bed, and one whose cut runs 20 mm past its right end (work zero at the machine's).
const char* const kInsideProgram = "G0 X10 Y-10\nG1 X50 Y-10 F500\n";
const char* const kPastProgram = "G0 X10 Y-10\nG1 X300 Y-10 F500\n";
// A feed move before any F: after a reset the machine holds no feed rate.
const char* const kFeedLessProgram = "G0 X10 Y-10\nG1 X50 Y-10\n";

using Path = MachineRules::Path;

template <typename T> T* rulesRoadButton(QWidget* root, const QString& text)
{
    for (T* b : root->findChildren<T*>()) {
        if (b->text() == text && b->isVisible())
            return b;
    }
    return nullptr;
}

class MachineRulesRoadTest : public LaserWindowTest {
protected:
    // A device of the user's own (GRBL, front-left zero) of that size, connected to the machine; waits until its
    // settings are read and every question they raised is answered.
    void connectOwn(ScriptedMachine& machine, const char* control, double width, double height)
    {
        window->addDeviceToDeviceList(QLatin1String(control), QStringLiteral("Own"), QStringLiteral("Bench"), width,
                                      height, LaserDef::FRONT_LEFT);
        connectLast(machine);
    }
    void connectMill(ScriptedMachine& machine)
    {
        window->addDeviceFromPresetList(kMillPreset);
        connectLast(machine);
        ASSERT_FALSE(window->getDeviceSwitchLaser());
    }
    void connectLast(ScriptedMachine& machine)
    {
        window->connectUSBDevice(static_cast<int>(window->getDeviceList().size()) - 1, machine.pty.programEnd());
        ASSERT_EQ(window->getDeviceConnectType(), 1);
        ASSERT_TRUE(QTest::qWaitFor(
            [] { return LC_Device::machine().laserMode != LC_MachineSettings::LaserMode::Unknown; }, kWaitMs))
            << "waiting for the machine's settings";
        settle(machine.peer, "connecting");
    }
    // Two status reports with no question open: whatever was sent has been answered.
    void settle(GrblPeer& peer, const char* step)
    {
        for (int round = 0; round < 2; ++round) {
            const int queries = peer.statusQueries;
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return peer.statusQueries >= queries + 2 && !QApplication::activeModalWidget(); }, kWaitMs))
                << "settling after " << step;
        }
    }
    // The user was told why: a message begins so.
    void waitToBeTold(const QString& told)
    {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (const QString& message : alerts.messages) {
                    if (message.startsWith(told))
                        return true;
                }
                return false;
            },
            kWaitMs))
            << "waiting to be told \"" << told.toStdString() << "\": " << alerts.messages.join(u'|').toStdString();
    }
    // The user was told why (the message begins so), and nothing of the command reached the machine.
    void expectRefused(GrblPeer& peer, int firstLine, const QString& told)
    {
        waitToBeTold(told);
        ASSERT_FALSE(HasFatalFailure());
        settle(peer, "the refusal");
        EXPECT_TRUE(peer.lines.mid(firstLine).isEmpty()) << peer.lines.mid(firstLine).join(u'|').toStdString();
    }

    // The laser job page, from "Produce Preview", or from the app bar's Workflow button, which opens it over a job
    // of nothing too (Produce Preview then says why and stays on the design page).
    JobControlView* openTheLaserPage(bool byWorkflow = false)
    {
        if (auto* open = window->findChild<MainLaserWorkflow*>(); open && open->isVisible())
            emit open->buttonBackClicked();
        if (byWorkflow)
            window->onWorkflowButtonClicked();
        else
            window->onMainLaserWorkflow();
        auto* page = window->findChild<MainLaserWorkflow*>();
        JobControlView* view = page ? page->body() : nullptr;
        EXPECT_NE(view, nullptr);
        if (view) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return shownMachineState(view) == QStringLiteral("Idle"); }, kWaitMs));
        }
        return view;
    }
    // The CNC page showing a program of these lines, opened as the user opens one.
    MainCNCWorkflow* openProgram(const char* lines)
    {
        return openCncProgram(*window, QStringLiteral("rules_road.nc"), lines, kWaitMs);
    }
    // A line typed in the console and sent with Return, its log erased first.
    DlgConsole* typeInTheConsole(const QString& line)
    {
        window->onViewConsoleClicked();
        auto* console = window->findChild<DlgConsole*>();
        EXPECT_NE(console, nullptr);
        if (console) {
            console->onBtnEraseClicked();
            console->getInput()->setText(line);
            QTest::keyClick(console->getInput(), Qt::Key_Return);
        }
        return console;
    }
    // The console notes under the line that it was not sent, and why (the note begins so): no alert pops up to take
    // the next line typed, and nothing of it reached the machine.
    void expectNotedInConsole(GrblPeer& peer, int firstLine, const QString& told)
    {
        auto* console = window->findChild<DlgConsole*>();
        ASSERT_NE(console, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return console->getLog()->toPlainText().contains(u'\n' + told); }, kWaitMs))
            << "waiting for the console's note \"" << told.toStdString()
            << "\": " << console->getLog()->toPlainText().toStdString();
        settle(peer, "the refusal");
        EXPECT_TRUE(peer.lines.mid(firstLine).isEmpty()) << peer.lines.mid(firstLine).join(u'|').toStdString();
        EXPECT_TRUE(alerts.messages.filter(QStringLiteral("The line was not sent")).isEmpty())
            << alerts.messages.join(u'|').toStdString();
        console->close();
    }
    // A console line typed as the user types it, once the machine has answered it.
    void typeInConsole(GrblPeer& peer, const QString& line)
    {
        window->onDeviceSendMessageClicked(line);
        ASSERT_TRUE(QTest::qWaitFor([&] { return peer.lines.contains(line); }, kWaitMs))
            << "waiting for the console line " << line.toStdString();
        settle(peer, "the console line");
    }
    // The CNC page's spindle switched on by its toggle (switched off first when a road before left it on).
    void switchSpindleOn(GrblPeer& peer, MainCNCWorkflowPrivate* form)
    {
        if (form->spindleToggle->isChecked())
            QTest::mouseClick(form->spindleToggle, Qt::LeftButton);
        QTest::mouseClick(form->spindleToggle, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return peer.beamOn(); }, kWaitMs)) << "waiting for the spindle";
        settle(peer, "the spindle switched on");
    }
    // A 400 by 300 mm laser of the user's own (the machine prepared first), its laser page open (and made ready as
    // the road needs); the user clicks the page's control and is told why nothing went; then checks what the road
    // holds beyond that.
    void walkTheLaserPage(const std::function<void(GrblPeer&)>& prepare,
                          const std::function<QWidget*(JobControlView*)>& control, const QString& told,
                          const std::function<void(JobControlView*)>& then = {},
                          const std::function<void(GrblPeer&)>& ready = {})
    {
        ScriptedMachine bench;
        ASSERT_TRUE(bench.isReady());
        if (prepare)
            prepare(bench.peer);
        const qsizetype homeQuestions = alerts.titles.count(QStringLiteral("Device Home"));
        connectOwn(bench, "GRBL", 400, 300);
        // Only a machine that homes is asked about it.
        EXPECT_EQ(alerts.titles.count(QStringLiteral("Device Home")) > homeQuestions,
                  bench.peer.setting(22) == QLatin1String("1"));
        JobControlView* view = openTheLaserPage();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return window->getDeviceMachineCoord().value(0) == bench.peer.positionOf(0); }, kWaitMs))
            << "waiting for the head's position";
        if (ready)
            ready(bench.peer);
        ASSERT_FALSE(HasFatalFailure());
        const int first = static_cast<int>(bench.peer.lines.size());
        QTest::mouseClick(control(view), Qt::LeftButton);
        expectRefused(bench.peer, first, told);
        if (then)
            then(view);
    }
    // The mill as a road finds it: its laser mode, whether it homes, the work offset it reports (none: its zero),
    // and the program the CNC page shows.
    struct MillState {
        bool laserModeOn = false;
        bool homes = true;
        std::optional<QVector3D> workOffset;
        const char* program = kInsideProgram;
    };
    // The mill connected in CNC work as the state says and the CNC page showing its program (made ready as the road
    // needs); the user clicks the page's control and is told why nothing went; then checks what the road holds
    // beyond that.
    void walkTheCncPage(const MillState& state, const std::function<QWidget*(MainCNCWorkflowPrivate*)>& control,
                        const QString& told, const std::function<void(GrblPeer&, MainCNCWorkflow*)>& then = {},
                        const std::function<void(GrblPeer&, MainCNCWorkflowPrivate*)>& ready = {})
    {
        ScriptedMachine mill(13000, state.laserModeOn);
        ASSERT_TRUE(mill.isReady());
        if (!state.homes)
            mill.peer.setSetting(22, QStringLiteral("0"));
        if (state.workOffset)
            mill.peer.setWorkOffset(state.workOffset->x(), state.workOffset->y(), state.workOffset->z());
        connectMill(mill);
        MainCNCWorkflow* page = openProgram(state.program);
        ASSERT_NE(page, nullptr);
        if (ready)
            ready(mill.peer, page->form());
        ASSERT_FALSE(HasFatalFailure());
        const int first = static_cast<int>(mill.peer.lines.size());
        QTest::mouseClick(control(page->form()), Qt::LeftButton);
        expectRefused(mill.peer, first, told);
        if (then)
            then(mill.peer, page);
    }
    // A vendor controller of the user's own, width by height mm, connected to its emulation; the user does what
    // takes the road and is told why (the message begins so) while no record of a job reaches the controller.
    void walkTheVendor(double width, double height, const std::function<void()>& act, const QString& told)
    {
        PortLock lock;
        VtUdpController vendor;
        window->addDeviceToDeviceList(QStringLiteral("VELTRA"), QStringLiteral("Own"), QStringLiteral("Vendor laser"),
                                      width, height, LaserDef::FRONT_LEFT);
        window->connectUSBDevice(static_cast<int>(window->getDeviceList().size()) - 1, QStringLiteral("127.0.0.1"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->getCurrentDevice()->isOpen(); }, kWaitMs))
            << "waiting for the vendor link";
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return vendor.statusReads() > 2 && !QApplication::activeModalWidget(); }, kWaitMs))
            << "waiting for the vendor's status poll";
        // Only the status poll reaches the controller from now on: reads of one parameter.
        const auto jobRecords = [&vendor] {
            int records = 0;
            for (const Bytes& frame : vendor.frames())
                records += frame.size() == 4 && frame[0] == 0xDA && frame[1] == 0x00 ? 0 : 1;
            return records;
        };
        const int before = jobRecords();
        act();
        ASSERT_FALSE(HasFatalFailure());
        waitToBeTold(told);
        ASSERT_FALSE(HasFatalFailure());
        const int reads = vendor.statusReads();
        ASSERT_TRUE(QTest::qWaitFor([&] { return vendor.statusReads() > reads + 2; }, kWaitMs))
            << "waiting for the status poll after the refusal";
        EXPECT_EQ(jobRecords(), before);
        EXPECT_EQ(vendor.jobsEnded(), 0);
        window->disconnectUSBDevice();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window->getCurrentDevice()->isOpen(); }, kWaitMs))
            << "waiting for the vendor link to close";
        VT_Close();
    }
    // A fresh window with a new project whose drawing is one rectangle cut from low to high (mm); the machine's power
    // scale, once asked about, is taken.
    RS_Graphic* newProjectWithOutline(QPointF low, QPointF high)
    {
        restartWindow(false);
        clickNewProject(*window);
        RS_Graphic* drawing = QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument();
        EXPECT_NE(drawing, nullptr);
        if (!drawing)
            return nullptr;
        const RS_Vector a(low.x(), low.y()), b(high.x(), low.y()), c(high.x(), high.y()), d(low.x(), high.y());
        addCutLines(drawing, 3000, {{a, b}, {b, c}, {c, d}, {d, a}});
        alerts.confirmTitles << QLatin1String(kPowerQuestion);
        return drawing;
    }
    static QString writtenProgram(const QString& cacheDir, const char* lines)
    {
        const QString path = cacheDir + QStringLiteral("/rules_road_viz.nc");
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(lines);
        return path;
    }

    AlertRecorder alerts;
};

TEST_F(MachineRulesRoadTest, EveryRoadRefusesAMachineThatBreaksARuleAndSaysWhy)
{
    restartWindow(false);
    clickNewProject(*window);
    RS_Graphic* drawing = QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument();
    ASSERT_NE(drawing, nullptr);
    // One cut that runs past the right end of every bed of the roads: to X 650 (the vendor's bed is 600 wide).
    addCutLines(drawing, 1200, {{RS_Vector(380, 100), RS_Vector(650, 120)}});
    // Milling with laser mode on is refused by the user: "Keep it on".
    alerts.declineTitles << QLatin1String(kLaserModeOffQuestion);
    alerts.confirmTitles << QLatin1String(kPowerQuestion);

    std::multimap<Path, std::pair<const char*, std::function<void()>>> roads;
    const auto road = [&roads](Path path, const char* name, std::function<void()> walk) {
        roads.emplace(path, std::make_pair(name, std::move(walk)));
    };

    road(Path::DesignJob, "the laser page's Start, a box past the work area", [&] {
        walkTheLaserPage(
            {}, [](JobControlView* view) { return pageButton(view, FluPushButtonType::ProduceStart); },
            QStringLiteral("The job was not started: line 12 of the job (G1 X650Y120F1200S4800): it would leave the "
                           "work area by 250.00 mm past its X+ end."),
            [](JobControlView* view) {
                // The page says that the job never started, never that it finished.
                ASSERT_TRUE(QTest::qWaitFor([&] { return view->jobState() == JobControlView::Idle; }, kWaitMs));
                const FluText* finish = textStartingWith(view, QStringLiteral("The job was not started."));
                ASSERT_NE(finish, nullptr);
                EXPECT_TRUE(finish->isVisibleTo(view));
                const FluText* finished = textStartingWith(view, QStringLiteral("Job finished in"));
                EXPECT_TRUE(!finished || !finished->isVisibleTo(view));
                QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
                EXPECT_TRUE(
                    view->window()->grab().save(QStringLiteral(TK_TEST_OUTPUT_DIR "/rules_road_refused_start.png")));
            });
    });
    road(Path::Frame, "the laser page's Frame, a box past the work area", [&] {
        walkTheLaserPage(
            {}, [](JobControlView* view) { return pageButton(view, FluPushButtonType::General, "Frame"); },
            QStringLiteral("The frame was not traced: it would leave the work area by 250.00 mm past its X+ end."));
    });
    road(Path::Jog, "the laser page's jog pad, a step past the work area", [&] {
        walkTheLaserPage(
            [](GrblPeer& peer) { peer.setPosition(395, 100, 0, 0); },
            // The pad's X+ (its buttons in grid order: A-, Y+, A+, X-, Stop, X+, ...), one step of 10 mm.
            [](JobControlView* view) { return view->findChild<JogWidget*>()->findChildren<FluToolButton*>().value(5); },
            QStringLiteral("The head was not moved: it would leave the work area by 5.00 mm past its X+ "
                           "end."));
    });
    road(Path::Home, "the laser page's Home, homing off", [&] {
        walkTheLaserPage([](GrblPeer& peer) { peer.setSetting(22, QStringLiteral("0")); },
                         [](JobControlView* view) { return pageButton(view, FluPushButtonType::General, "Home"); },
                         QStringLiteral("The machine was not homed: homing is off in the machine's settings ($22=0)."));
    });
    road(Path::Home, "the CNC page's Home, homing off", [&] {
        walkTheCncPage(
            {false, false}, [](MainCNCWorkflowPrivate* f) { return f->homeButtons.at(0); },
            QStringLiteral("The machine was not homed: homing is off in the machine's settings ($22=0)."));
    });
    road(Path::ConsoleLine, "a console line, a small $30", [&] {
        ScriptedMachine bench(100);
        ASSERT_TRUE(bench.isReady());
        connectOwn(bench, "GRBL", 400, 300);
        ASSERT_EQ(LC_Device::getPowerValueMax(), 100);
        const int first = static_cast<int>(bench.peer.lines.size());
        typeInTheConsole(QStringLiteral("M3 S500"));
        expectNotedInConsole(bench.peer, first,
                             QStringLiteral("The line was not sent: S500 is above the highest S the machine takes, "
                                            "S100 ($30)."));
    });
    road(Path::GoTo, "the canvas's go-to, a point past the work area", [&] {
        ScriptedMachine bench;
        ASSERT_TRUE(bench.isReady());
        bench.peer.setWorkOffset(0, 0, 0);
        connectOwn(bench, "GRBL", 400, 300);
        const int first = static_cast<int>(bench.peer.lines.size());
        window->onDeviceMove();
        // The point the go-to tool reports for a click off the bed.
        QC_ApplicationWindow::getAppWindow()->requestAppWinDeviceMove(430, 100);
        expectRefused(bench.peer, first,
                      QStringLiteral("The head was not moved: it would leave the work area by 30.00 mm past its X+ "
                                     "end."));
        window->onEditKillAllActions();
    });
    road(Path::VendorJob, "the vendor controller's Start, a box past the work area", [&] {
        walkTheVendor(
            600, 400, [this] { window->onDeviceProduceStartClicked(); },
            QStringLiteral("The job was not started: it would leave the work area by 50.00 mm past its X+ "
                           "end."));
    });
    // The vendor controller never reports its own user origin: a job from there is refused only when it is larger
    // than the bed, which it then leaves wherever it starts.
    road(Path::VendorJob, "the vendor controller's Start from its own user origin, a job wider than the bed", [&] {
        walkTheVendor(
            200, 400,
            [this] {
                JobControlView* view = openTheLaserPage();
                ASSERT_NE(view, nullptr);
                pickEntry(startingForm(view), LaserDef::USER_ORIGIN);
                window->onDeviceProduceStartClicked();
            },
            QStringLiteral("The job was not started: it would leave the work area by 70.00 mm along X wherever it "
                           "starts."));
    });
    road(Path::AlignmentJob, "the alignment wizard's Start, a target bigger than the bed", [&] {
        ScriptedMachine small;
        ASSERT_TRUE(small.isReady());
        connectOwn(small, "GRBL", 150, 150);
        // The target is the one the program ships, where the build put it beside the program.
        AppDirs::setProgramDir(QFileInfo(QStringLiteral(TK_PROGRAM_PATH)).absolutePath());
        DlgCameraAlign wizard(window.get());
        wizard.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard));
        CameraAlignProduce* produce = wizard.producePage();
        FluPushButton* start = rulesRoadButton<FluPushButton>(produce, QStringLiteral("Start"));
        ASSERT_NE(start, nullptr);
        const int first = static_cast<int>(small.peer.lines.size());
        QTest::mouseClick(start, Qt::LeftButton);
        expectRefused(small.peer, first,
                      QStringLiteral("The job was not started: it would leave the work area by 25.00 mm past its X- "
                                     "end, by 25.00 mm past its X+ end"));
        wizard.close();
    });
    road(Path::AlignmentJob, "the alignment wizard's Start on the vendor controller, a target bigger than the bed",
         [&] {
             AppDirs::setProgramDir(QFileInfo(QStringLiteral(TK_PROGRAM_PATH)).absolutePath());
             walkTheVendor(
                 150, 150,
                 [this] {
                     DlgCameraAlign wizard(window.get());
                     wizard.show();
                     ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard));
                     FluPushButton* start =
                         rulesRoadButton<FluPushButton>(wizard.producePage(), QStringLiteral("Start"));
                     ASSERT_NE(start, nullptr);
                     QTest::mouseClick(start, Qt::LeftButton);
                     wizard.close();
                 },
                 QStringLiteral("The job was not started: it would leave the work area by 25.00 mm past its X- end, by "
                                "25.00 mm past its X+ end"));
         });
    const QVector3D atMachineZero(0, 0, 0);
    road(Path::ProgramFile, "the CNC page's Start, laser mode on while milling", [&] {
        walkTheCncPage(
            {true}, [](MainCNCWorkflowPrivate* f) { return f->startButton; },
            QStringLiteral("The machine's laser mode is on ($32=1) and was not turned off: the CNC job was "
                           "not started."),
            [](GrblPeer& peer, MainCNCWorkflow* page) {
                EXPECT_EQ(peer.setting(32), QStringLiteral("1"));
                EXPECT_TRUE(QTest::qWaitFor([&] { return page->produceState() == MainCNCWorkflow::Idle; }, kWaitMs));
            });
    });
    road(Path::ProgramFile, "the CNC page's Start, a program past the end of the bed", [&] {
        walkTheCncPage(
            {false, true, atMachineZero, kPastProgram}, [](MainCNCWorkflowPrivate* f) { return f->startButton; },
            QStringLiteral("The job was not started: line 2 of the job (G1 X300 Y-10 F500): it would leave the work "
                           "area by 20.00 mm past its X+ end."));
    });
    road(Path::ProgramFile, "the CNC page's Start, a feed move before any F after a reset", [&] {
        walkTheCncPage(
            {false, true, atMachineZero, kFeedLessProgram}, [](MainCNCWorkflowPrivate* f) { return f->startButton; },
            QStringLiteral("The job was not started: line 2 of the job (G1 X50 Y-10): it feeds, and no feed rate is in "
                           "force (after a reset the machine holds none until a line gives one): the machine would "
                           "refuse it (error:22); give it an F word, or give one on a line before it."));
    });
    // The program's table lets the user edit a row: the edited rows are measured and streamed, never the file as
    // loaded.
    road(Path::ProgramFile, "the CNC page's Start, a row edited past the end of the bed", [&] {
        walkTheCncPage(
            {false, true, atMachineZero, kInsideProgram}, [](MainCNCWorkflowPrivate* f) { return f->startButton; },
            QStringLiteral("The job was not started: line 2 of the job (G1 X300 Y-10 F500): it would leave the work "
                           "area by 20.00 mm past its X+ end."),
            {},
            [this](GrblPeer&, MainCNCWorkflowPrivate*) {
                GCodeTableModel& table = window->getCNCPage()->tableModel();
                ASSERT_TRUE(table.setData(table.index(1, GCodeTableModel::ColumnCommand),
                                          QStringLiteral("G1 X300 Y-10 F500"), Qt::EditRole));
            });
    });
    road(Path::FileUpload, "the CNC page's Send File, a program past the end of the bed", [&] {
        walkTheCncPage(
            {false, true, atMachineZero, kPastProgram}, [](MainCNCWorkflowPrivate* f) { return f->sendFileButton; },
            QStringLiteral("The file was not sent to the machine: line 2 of the job (G1 X300 Y-10 F500): it would "
                           "leave the work area by 20.00 mm past its X+ end."),
            [](GrblPeer& peer, MainCNCWorkflow* page) {
                // Not a byte of it (nor any line after the click); the notice closed.
                EXPECT_FALSE(peer.raw.contains('\x01'));
                ASSERT_NE(page->fileTransferDialog(), nullptr);
                EXPECT_FALSE(page->fileTransferDialog()->isVisible());
            });
    });
    road(Path::WorkBoxFrame, "the CNC page's Frame, a program past the end of the bed", [&] {
        walkTheCncPage(
            {false, true, atMachineZero, kPastProgram}, [](MainCNCWorkflowPrivate* f) { return f->frameButton; },
            QStringLiteral("The frame was not traced: line 2 of the job (G1 X300 Y-10 F500): it would leave the "
                           "work area by 20.00 mm past its X+ end."));
    });
    road(Path::MoveOrigin, "the CNC page's move to the work origin, a work zero off the bed", [&] {
        walkTheCncPage(
            {false, true, QVector3D(300, -50, 0)}, [](MainCNCWorkflowPrivate* f) { return f->xyZeroButton; },
            QStringLiteral("The head was not moved: it would leave the work area by 20.00 mm past its X+ "
                           "end."));
    });
    road(Path::Spindle, "the CNC page's spindle switch, laser mode on while milling", [&] {
        walkTheCncPage(
            {true}, [](MainCNCWorkflowPrivate* f) { return f->spindleToggle; },
            QStringLiteral("The machine's laser mode is on ($32=1) and was not turned off: the spindle was "
                           "not started."),
            [](GrblPeer& peer, MainCNCWorkflow* page) {
                EXPECT_FALSE(peer.beamOn());
                // The switch clicked on shows the spindle off again.
                EXPECT_TRUE(QTest::qWaitFor([&] { return !page->form()->spindleToggle->isChecked(); }, kWaitMs));
            });
    });
    // The spindle switched on above the stock, a plunge typed, the slider to 0 % (S0: the spindle stands): the
    // slider back to 100 % would start the standing cutter in the stock, as "S13000" typed there would.
    road(Path::SpindleSpeed, "the CNC page's speed slider after S0, the tool's tip in the stock", [&] {
        ScriptedMachine mill(13000, false);
        ASSERT_TRUE(mill.isReady());
        // The stock's top is work Z0 at the machine's zero (the peer moves in machine points); the tip stands 5 mm
        // above it.
        mill.peer.setWorkOffset(0, 0, 0);
        mill.peer.setPosition(100, -100, 5, 0);
        connectMill(mill);
        MainCNCWorkflow* page = openProgram(kInsideProgram);
        ASSERT_NE(page, nullptr);
        MainCNCWorkflowPrivate* form = page->form();
        ASSERT_EQ(form->spindleSlider->value(), 100);
        switchSpindleOn(mill.peer, form);
        ASSERT_FALSE(HasFatalFailure());
        typeInConsole(mill.peer, QStringLiteral("G1 Z-0.3 F10"));
        ASSERT_FALSE(HasFatalFailure());
        form->spindleSlider->setValue(0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return mill.peer.lines.endsWith(QStringLiteral("S0")); }, kWaitMs))
            << "waiting for the slider's S0: " << mill.peer.lines.join(u'|').toStdString();
        settle(mill.peer, "the slider to 0 %");
        ASSERT_FALSE(HasFatalFailure());
        const int first = static_cast<int>(mill.peer.lines.size());
        form->spindleSlider->setValue(100);
        expectRefused(mill.peer, first,
                      QStringLiteral("The spindle speed was not changed: the tool's tip stands at Z-0.30, below the "
                                     "stock's top (Z0), and a cutter started in the stock breaks or throws the work; "
                                     "lift it first."));
        // The spindle stands: the machine got no speed after its S0.
        EXPECT_EQ(window->getCurrentDevice()->getController()->reportedSpindleSpeed(), 0);
        // The slider and its field show the S0 the machine was last told, not the 100 % it was not, and the refusal
        // sent nothing (expectRefused).
        EXPECT_TRUE(QTest::qWaitFor([&] { return form->spindleSlider->value() == 0; }, kWaitMs))
            << "waiting for the slider to show S0 again: " << form->spindleSlider->value();
        EXPECT_EQ(form->spindleEdit->text(), QStringLiteral("0%"));
        EXPECT_EQ(mill.peer.lines.mid(first), QStringList());
        QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
        EXPECT_TRUE(window->grab().save(QStringLiteral(TK_TEST_OUTPUT_DIR "/rules_road_refused_speed.png")));
        // The spindle off, and full speed kept for the next road's switch (nothing written while it is off).
        QTest::mouseClick(form->spindleToggle, Qt::LeftButton);
        form->spindleSlider->setValue(100);
    });
    road(Path::VisualizerProgram, "the visualizer's Start, a program past the end of the bed", [&] {
        ScriptedMachine mill(13000, false);
        ASSERT_TRUE(mill.isReady());
        mill.peer.setWorkOffset(0, 0, 0);
        connectMill(mill);
        DlgGCodeVisualizer visualizer(window.get());
        visualizer.loadFile(writtenProgram(window->getCacheDir(), kPastProgram));
        visualizer.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&visualizer));
        const int first = static_cast<int>(mill.peer.lines.size());
        QTest::mouseClick(visualizer.form()->startButton, Qt::LeftButton);
        expectRefused(mill.peer, first,
                      QStringLiteral("The job was not started: line 2 of the job (G1 X300 Y-10 F500): it would leave "
                                     "the work area by 20.00 mm past its X+ end."));
        ASSERT_TRUE(QTest::qWaitFor([&] { return visualizer.produceState() == DlgGCodeVisualizer::Idle; }, kWaitMs));
        visualizer.close();
    });

    road(Path::ConsoleLine, "a console program, G91 then a move past the end of the bed", [&] {
        ScriptedMachine bench;
        ASSERT_TRUE(bench.isReady());
        bench.peer.setPosition(380, 100, 0, 0);
        connectOwn(bench, "GRBL", 400, 300);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->getDeviceMachineCoord().value(0) == 380.0; }, kWaitMs));
        typeInConsole(bench.peer, QStringLiteral("G91"));
        const int first = static_cast<int>(bench.peer.lines.size());
        typeInTheConsole(QStringLiteral("G0 X50"));
        expectNotedInConsole(bench.peer, first,
                             QStringLiteral("The line was not sent: it would leave the work area by 30.00 mm past its "
                                            "X+ end."));
    });
    road(Path::ConsoleLine, "a console rapid on the mill with the tool in the stock", [&] {
        ScriptedMachine mill(13000, false);
        ASSERT_TRUE(mill.isReady());
        // The work zero's Z (the stock's top) at machine Z-10, the tip 2 mm below it.
        mill.peer.setWorkOffset(0, 0, -10);
        mill.peer.setPosition(100, -100, -12, 0);
        connectMill(mill);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->getDeviceMachineCoord().value(2) == -12.0; }, kWaitMs));
        const int first = static_cast<int>(mill.peer.lines.size());
        typeInTheConsole(QStringLiteral("G0 X10"));
        expectNotedInConsole(mill.peer, first,
                             QStringLiteral("The line was not sent: a rapid move in X or Y would drag the tool "
                                            "through the stock: its tip goes down to Z-2.00, below the stock's top "
                                            "(Z0); raise it first."));
    });
    // The beam left on by a line typed in the console (laser mode on, so that no question comes).
    const auto beamOn = [this](GrblPeer& peer) { typeInConsole(peer, QStringLiteral("M3 S100")); };
    const QString powerOn = QStringLiteral("the spindle or laser is switched on; switch it off first.");
    road(Path::Focus, "the laser page's Focus, the beam left on", [&] {
        walkTheLaserPage([](GrblPeer& peer) { peer.setSetting(32, QStringLiteral("1")); },
                         [](JobControlView* view) { return pageButton(view, FluPushButtonType::General, "Focus"); },
                         QStringLiteral("The focus was not started: ") + powerOn, {}, beamOn);
    });
    road(Path::Probe, "the CNC page's nine probe buttons, each near the end it probes towards", [&] {
        ScriptedMachine mill(13000, false);
        ASSERT_TRUE(mill.isReady());
        connectMill(mill);
        MainCNCWorkflow* page = openProgram(kInsideProgram);
        ASSERT_NE(page, nullptr);
        MainCNCWorkflowPrivate* form = page->form();
        form->controlTabs->setCurrentIndex(1);
        const double step = window->getCurrentDevice()->getController()->commandSettings().probeStep;
        ASSERT_GT(step, 5.0);
        // The mill's bed runs X 0 to 280 and Y -200 to 0; each head stands 5 mm inside the end its button probes
        // towards (the buttons in the page's order: X+, X-, Y-, Y+, X-, X+, Y+, Y-).
        const struct {
            QPointF head;
            const char* side;
        } edges[] = {
            {{275, -100}, "X+"}, {{5, -100}, "X-"},   {{140, -195}, "Y-"}, {{140, -5}, "Y+"},
            {{5, -100}, "X-"},   {{275, -100}, "X+"}, {{140, -5}, "Y+"},   {{140, -195}, "Y-"},
        };
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE(testing::Message() << "probe button " << i);
            alerts.messages.clear();
            mill.peer.setPosition(edges[i].head.x(), edges[i].head.y(), -10, 0);
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    const QList<double> head = window->getDeviceMachineCoord();
                    return head.value(0) == edges[i].head.x() && head.value(1) == edges[i].head.y();
                },
                kWaitMs))
                << "waiting for the head's position";
            const int first = static_cast<int>(mill.peer.lines.size());
            QTest::mouseClick(form->probeButtons[static_cast<size_t>(i)], Qt::LeftButton);
            expectRefused(mill.peer, first,
                          QStringLiteral("The probe was not started: it would leave the work area by %1 mm past its "
                                         "%2 end.")
                              .arg(step - 5.0, 0, 'f', 2)
                              .arg(QLatin1String(edges[i].side)));
            ASSERT_FALSE(HasFatalFailure());
        }
        // The Z probe touches the surface below: never with the spindle turning. The spindle itself starts only with
        // the tool's tip above the stock's top.
        mill.peer.setPosition(140, -100, 5, 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->getDeviceMachineCoord().value(2) == 5.0; }, kWaitMs))
            << "waiting for the head above the stock";
        switchSpindleOn(mill.peer, form);
        ASSERT_FALSE(HasFatalFailure());
        alerts.messages.clear();
        const int first = static_cast<int>(mill.peer.lines.size());
        QTest::mouseClick(form->zProbeButton, Qt::LeftButton);
        expectRefused(mill.peer, first, QStringLiteral("The probe was not started: ") + powerOn);
        QTest::mouseClick(form->spindleToggle, Qt::LeftButton);
        form->controlTabs->setCurrentIndex(0);
    });
    // A CNC page's control clicked with the spindle turning; told: how the refusal begins. The spindle is switched
    // off again after, as the page's switch shows it to the next road.
    const auto underTheSpindle = [&](Path path, const char* name, QWidget* (*control)(MainCNCWorkflowPrivate*),
                                     const char* told) {
        road(path, name, [this, control, told, powerOn] {
            walkTheCncPage(
                {}, control, QLatin1String(told) + powerOn,
                [](GrblPeer&, MainCNCWorkflow* page) {
                    QTest::mouseClick(page->form()->spindleToggle, Qt::LeftButton);
                },
                [this](GrblPeer& peer, MainCNCWorkflowPrivate* f) { switchSpindleOn(peer, f); });
        });
    };
    // A frame traces its outline: with the spindle turning it would cut it.
    underTheSpindle(
        Path::WorkBoxFrame, "the CNC page's Frame, the spindle turning",
        [](MainCNCWorkflowPrivate* f) -> QWidget* { return f->frameButton; }, "The frame was not traced: ");
    // A stop left the tool 0.2 mm below the stock's top (the work zero's Z at machine Z-10), the spindle stopped.
    road(Path::Jog, "the CNC page's jog X-, a stopped cutter in the stock", [&] {
        walkTheCncPage(
            {false, true, QVector3D(0, 0, -10)},
            // The pad's X- (its buttons in grid order: A-, Y+, A+, X-, ...).
            [](MainCNCWorkflowPrivate* f) { return f->jog->findChildren<FluToolButton*>().value(3); },
            QStringLiteral("The head was not moved: the spindle is stopped, and a move in X or Y would drag the tool "
                           "through the stock: its tip stands at Z-0.20, below the stock's top (Z0); raise it first."),
            {},
            [this](GrblPeer& peer, MainCNCWorkflowPrivate*) {
                peer.setPosition(100, -100, -10.2, 0);
                ASSERT_TRUE(QTest::qWaitFor([&] { return window->getDeviceMachineCoord().value(2) == -10.2; }, kWaitMs))
                    << "waiting for the head's depth";
            });
    });
    // A machine with three axes: GRBL would answer the rotary jog's A word with error 20.
    road(Path::Jog, "the laser page's rotary jog, a machine without an A axis", [&] {
        walkTheLaserPage(
            [](GrblPeer& peer) { peer.setThreeAxes(true); },
            [](JobControlView* view) { return view->findChild<JogWidget*>()->findChildren<FluToolButton*>().value(2); },
            QStringLiteral("The head was not moved: the machine has no rotary axis (A): the rotary is off in the "
                           "device's settings and the machine reports no A axis."));
    });
    // A control clicked while the page's program runs (the machine holding its lines): nothing runs between them,
    // the work zero (every cut after it would move) and Unlock alike.
    const QString underJob = QStringLiteral("a job is on the machine, and this would run between its lines; until the "
                                            "job has ended only Hold, Resume, Stop and the speed overrides reach the "
                                            "machine.");
    const auto underTheJob = [&](Path path, const char* name, QWidget* (*control)(MainCNCWorkflowPrivate*),
                                 const char* told) {
        road(path, name, [this, control, told, underJob] {
            walkTheCncPage(
                {}, control, QLatin1String(told) + underJob,
                [](GrblPeer& peer, MainCNCWorkflow* page) {
                    QTest::mouseClick(page->form()->stopButton, Qt::LeftButton);
                    peer.setAutoAnswer(true);
                    EXPECT_TRUE(QTest::qWaitFor([&] { return page->produceState() == MainCNCWorkflow::Idle; }, kWaitMs))
                        << "waiting for the stop";
                },
                [](GrblPeer& peer, MainCNCWorkflowPrivate* f) {
                    peer.setAutoAnswer(false);
                    QTest::mouseClick(f->startButton, Qt::LeftButton);
                    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.heldLines() > 0; }, kWaitMs))
                        << "waiting for the job";
                });
        });
    };
    underTheJob(
        Path::Zero, "the CNC page's Zero XY while its program runs",
        [](MainCNCWorkflowPrivate* f) -> QWidget* { return f->zeroXYButton; }, "The work zero was not set: ");
    underTheJob(
        Path::Unlock, "the CNC page's Unlock while its program runs",
        [](MainCNCWorkflowPrivate* f) -> QWidget* { return f->unlockButtons[0]; }, "The machine was not unlocked: ");
    underTheSpindle(
        Path::ToolChange, "the CNC page's tool change, the spindle turning",
        [](MainCNCWorkflowPrivate* f) -> QWidget* { return f->changeToolButton; }, "The tool was not changed: ");
    // The connect dialog's Ok connects the chosen port anew: never while a job is on the machine, which a new link
    // would reset.
    road(Path::Link, "the connect dialog's Ok while the CNC page's program runs", [&] {
        ScriptedMachine mill(13000, false);
        ASSERT_TRUE(mill.isReady());
        connectMill(mill);
        MainCNCWorkflow* page = openProgram(kInsideProgram);
        ASSERT_NE(page, nullptr);
        mill.peer.setAutoAnswer(false);
        QTest::mouseClick(page->form()->startButton, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return mill.peer.heldLines() > 0; }, kWaitMs)) << "waiting for the job";
        const std::shared_ptr<LaserDevice> connected = window->getCurrentDevice();
        const int first = static_cast<int>(mill.peer.lines.size());
        const qsizetype resets = mill.peer.realtime.count(char(0x18));
        window->connectUSBDevice(static_cast<int>(window->getDeviceList().indexOf(connected)), mill.pty.programEnd());
        expectRefused(mill.peer, first,
                      QStringLiteral("The connection was not changed: a job is on the machine, and a new connection "
                                     "resets the machine (a closed one leaves the job half sent); wait until the job "
                                     "has ended, or stop it."));
        EXPECT_EQ(window->getCurrentDevice(), connected);
        EXPECT_TRUE(connected->isOpen());
        EXPECT_EQ(mill.peer.realtime.count(char(0x18)), resets);
        QTest::mouseClick(page->form()->stopButton, Qt::LeftButton);
        mill.peer.setAutoAnswer(true);
        EXPECT_TRUE(QTest::qWaitFor([&] { return page->produceState() == MainCNCWorkflow::Idle; }, kWaitMs))
            << "waiting for the stop";
    });
    // The mode selector's other mode while the CNC page's program runs: its lines were made for the mode laid out,
    // which the selector goes on showing.
    road(Path::WorkMode, "the mode selector's laser mode while the CNC page's program runs", [&] {
        ScriptedMachine mill(13000, false);
        ASSERT_TRUE(mill.isReady());
        connectMill(mill);
        MainCNCWorkflow* page = openProgram(kInsideProgram);
        ASSERT_NE(page, nullptr);
        mill.peer.setAutoAnswer(false);
        QTest::mouseClick(page->form()->startButton, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return mill.peer.heldLines() > 0; }, kWaitMs)) << "waiting for the job";
        // Back on the design page, whose tab holds the selector.
        emit page->buttonBackClicked();
        MainProjectTab* tab = window->getCurrentMainProjectTab();
        ASSERT_NE(tab, nullptr);
        ASSERT_EQ(modeSelectorOf(tab)->getIndex(), 0);
        const int first = static_cast<int>(mill.peer.lines.size());
        pickMode(tab, 1);
        expectRefused(mill.peer, first,
                      QStringLiteral("The work mode was not changed: a job is on the machine, and its lines were made "
                                     "for the work mode laid out; wait until the job has ended, or stop it."));
        EXPECT_EQ(modeSelectorOf(tab)->getIndex(), 0);
        EXPECT_FALSE(window->getDeviceSwitchLaser());
        emit page->form()->stopButton->clicked();
        mill.peer.setAutoAnswer(true);
        EXPECT_TRUE(QTest::qWaitFor([&] { return page->produceState() == MainCNCWorkflow::Idle; }, kWaitMs))
            << "waiting for the stop";
    });
    // Start on a machine locked by an alarm is within reach, and refused with the lock's words and Unlock at hand.
    road(Path::DesignJob, "the laser page's Start, the machine locked", [&] {
        walkTheLaserPage(
            {}, [](JobControlView* view) { return pageButton(view, FluPushButtonType::ProduceStart); },
            QStringLiteral("The job was not started: the machine is locked (alarm) and takes no motion until it is "
                           "unlocked; unlock it (Unlock), or home it, first."),
            [this](JobControlView* view) {
                alerts.beforeAnswer = nullptr;
                ASSERT_TRUE(QTest::qWaitFor([&] { return view->jobState() == JobControlView::Idle; }, kWaitMs));
            },
            [this](GrblPeer& peer) {
                // The refusal as it stands, with Unlock at hand: the last box of the lock's title (the lock told
                // when it came opens first).
                QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
                alerts.beforeAnswer = [](const QString& title) {
                    if (title == QStringLiteral("The machine is locked (alarm)"))
                        EXPECT_TRUE(openAlert()->grab().save(
                            QStringLiteral(TK_TEST_OUTPUT_DIR "/rules_road_start_locked.png")));
                };
                peer.setState(QStringLiteral("Alarm"));
                ASSERT_TRUE(
                    QTest::qWaitFor([&] { return window->getDeviceMachineState() == LaserDef::ALARM; }, kWaitMs))
                    << "waiting for the alarm";
                ASSERT_TRUE(pageButton(window->findChild<MainLaserWorkflow*>()->body(), FluPushButtonType::ProduceStart)
                                ->isEnabled());
            });
    });
    road(Path::LaserToggle, "the mill's Active Laser on its laser page, the beam left on", [&] {
        ScriptedMachine mill(13000, true);
        ASSERT_TRUE(mill.isReady());
        connectMill(mill);
        window->onDeviceModeIndexChanged(1);
        ASSERT_TRUE(window->getDeviceSwitchLaser());
        settle(mill.peer, "the switch to the laser mode");
        JobControlView* view = openTheLaserPage();
        ASSERT_NE(view, nullptr);
        FluPushButton* toggle = pageButton(view, FluPushButtonType::General, "Active Laser");
        ASSERT_NE(toggle, nullptr);
        beamOn(mill.peer);
        ASSERT_FALSE(HasFatalFailure());
        const int first = static_cast<int>(mill.peer.lines.size());
        QTest::mouseClick(toggle, Qt::LeftButton);
        expectRefused(mill.peer, first, QStringLiteral("The laser mode was not switched: ") + powerOn);
    });

    for (const Path path : MachineRules::kPaths) {
        const auto [from, to] = roads.equal_range(path);
        EXPECT_NE(from, to) << "no road walks " << MachineRules::nameOf(path);
        for (auto it = from; it != to; ++it) {
            const std::string name = std::string(MachineRules::nameOf(path)) + ": " + it->second.first;
            SCOPED_TRACE(name);
            it->second.second();
            ASSERT_FALSE(HasFatalFailure()) << name;
            if (window->getCurrentDevice() && window->getCurrentDevice()->isOpen())
                window->disconnectUSBDevice();
        }
    }
    drawing->setModified(false);
}

// A drawing that cuts nothing is no vendor job, by the rule that keeps a G-code job file from being written of it:
// the laser page's Start on the vendor controller hands the controller no record, and the page stays idle, saying that
// the job was not started, while the user is told why. An empty drawing, and one whose only shape lies on a layer
// switched off.
TEST_F(MachineRulesRoadTest, AVendorJobOfNothingNeverReachesTheController)
{
    const struct {
        const char* name;
        bool hiddenShape;
    } drawings[] = {{"an empty drawing", false}, {"a shape on a layer switched off", true}};
    for (const auto& d : drawings) {
        SCOPED_TRACE(d.name);
        restartWindow(false);
        clickNewProject(*window);
        RS_Graphic* drawing = QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument();
        ASSERT_NE(drawing, nullptr);
        if (d.hiddenShape) {
            addCutLines(drawing, 1200, {{RS_Vector(10, 10), RS_Vector(60, 20)}});
            for (RS_Entity* shape : *drawing)
                shape->getEngraveConfig()->visible = false;
        }
        JobControlView* view = nullptr;
        walkTheVendor(
            600, 400,
            [&] {
                view = openTheLaserPage(true);
                ASSERT_NE(view, nullptr);
                FluPushButton* start = pageButton(view, FluPushButtonType::ProduceStart);
                ASSERT_NE(start, nullptr);
                ASSERT_TRUE(QTest::qWaitFor([&] { return start->isEnabled(); }, kWaitMs)) << "waiting for Start";
                QTest::mouseClick(start, Qt::LeftButton);
            },
            QStringLiteral("The job has no moves: there is nothing to cut."));
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->jobState() == JobControlView::Idle; }, kWaitMs));
        const FluText* notStarted = textStartingWith(view, QStringLiteral("The job was not started."));
        ASSERT_NE(notStarted, nullptr);
        EXPECT_TRUE(notStarted->isVisibleTo(view));
        EXPECT_EQ(pageButton(view, FluPushButtonType::ProduceStart)->text(), QStringLiteral("Start"));
        EXPECT_NE(window->getDeviceProduceState().status, ProduceState::kJobCompleted);
        drawing->setModified(false);
    }
}

// Frame and Start on the laser page for each Start From, the head jogged to X260 Y50 and the work zero set at X20
// Y30 on a 400 by 300 mm laser, a 150 by 120 mm outline drawn at X100 Y100: from the head both are refused past the
// bed's right end, alike; from the work zero (the user origin, and absolute words, which GRBL counts from it) the
// frame's jogs go round the very box the job then cuts, and the page's preview draws the job there.
TEST_F(MachineRulesRoadTest, FrameAndStartGoFromTheOriginTheJobRunsFrom)
{
    RS_Graphic* drawing = newProjectWithOutline(QPointF(100, 100), QPointF(250, 220));
    ASSERT_NE(drawing, nullptr);
    ScriptedMachine bench;
    ASSERT_TRUE(bench.isReady());
    GrblPeer& peer = bench.peer;
    const QPointF head(260, 50);
    const QPointF workZero(20, 30);
    peer.setPosition(head.x(), head.y(), 0, 0);
    peer.setWorkOffset(workZero.x(), workZero.y(), 0);
    connectOwn(bench, "GRBL", 400, 300);
    JobControlView* view = openTheLaserPage();
    ASSERT_NE(view, nullptr);
    const QRectF fromWorkZero(QPointF(120, 130), QPointF(270, 250));

    const struct {
        LaserDef::CutOrigin origin;
        const char* name;
    } origins[] = {
        // From the head first: nothing moves it before.
        {LaserDef::CURRENT_POSITION, "Current Position"},
        {LaserDef::ABSOLUTE_POSITION, "Absolute Position"},
        {LaserDef::USER_ORIGIN, "User Origin"},
    };
    for (const auto& o : origins) {
        SCOPED_TRACE(o.name);
        pickEntry(startingForm(view), o.origin);
        ASSERT_EQ(startingForm(view)->getText(), QLatin1String(o.name));
        const auto* preview = view->findChild<PreviewWidget*>();
        ASSERT_NE(preview, nullptr);
        const bool fromHead = o.origin == LaserDef::CURRENT_POSITION;
        // The page's preview, where the machine will burn it: the outline's corner on the head or the work zero.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const QPointF corner = QPointF(100, 100) + preview->jobShift();
                return corner == (fromHead ? head : fromWorkZero.topLeft());
            },
            kWaitMs))
            << "waiting for the preview to move; it is " << preview->jobShift().x() << ", " << preview->jobShift().y();
        // The preview dialog draws it there too.
        std::optional<QPointF> dialogShift;
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<DlgPreview*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            poll.stop();
            dialogShift = dialog->previewWidget()->jobShift();
            dialog->close();
        });
        poll.start();
        window->onViewPreviewClicked();
        ASSERT_TRUE(dialogShift);
        EXPECT_EQ(*dialogShift, preview->jobShift());

        FluPushButton* frame = pageButton(view, FluPushButtonType::General, "Frame");
        FluPushButton* start = pageButton(view, FluPushButtonType::ProduceStart);
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(start, nullptr);
        if (fromHead) {
            int first = static_cast<int>(peer.lines.size());
            QTest::mouseClick(frame, Qt::LeftButton);
            expectRefused(peer, first,
                          QStringLiteral("The frame was not traced: it would leave the work area by 10.00 mm past its "
                                         "X+ end."));
            first = static_cast<int>(peer.lines.size());
            QTest::mouseClick(start, Qt::LeftButton);
            expectRefused(peer, first,
                          QStringLiteral("The job was not started: line 12 of the job (G1 X150F3000S4800): it would "
                                         "leave the work area by 10.00 mm past its X+ end."));
            ASSERT_TRUE(QTest::qWaitFor([&] { return view->jobState() == JobControlView::Idle; }, kWaitMs));
            continue;
        }

        const QPointF frameFrom(peer.positionOf(0), peer.positionOf(1));
        qsizetype first = peer.lines.size();
        QTest::mouseClick(frame, Qt::LeftButton);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return peer.lines.mid(first).filter(QStringLiteral("$J=")).size() >= 5; }, kWaitMs))
            << "waiting for the frame; " << alerts.messages.join(u'|').toStdString();
        settle(peer, "the frame");
        machinelines::MachineReader framed(frameFrom, workZero);
        for (const QString& line : peer.lines.mid(first))
            framed.read(line);
        ASSERT_TRUE(framed.jogs.box);
        EXPECT_EQ(*framed.jogs.box, fromWorkZero) << peer.lines.mid(first).join(u'|').toStdString();

        // Start goes once the page shows the machine at rest after the frame.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return start->isEnabled() && shownMachineState(view) == QStringLiteral("Idle"); }, kWaitMs))
            << "waiting for Start";
        const QPointF jobFrom(peer.positionOf(0), peer.positionOf(1));
        first = peer.lines.size();
        QTest::mouseClick(start, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return peer.lines.mid(first).contains(QStringLiteral("M2"))
                    && window->getDeviceProduceState().status == ProduceState::kJobCompleted;
            },
            kWaitMs))
            << "waiting for the job's end; " << alerts.messages.join(u'|').toStdString() << "; "
            << peer.lines.mid(first).join(u'|').toStdString();
        settle(peer, "the job");
        machinelines::MachineReader burnt(jobFrom, workZero);
        for (const QString& line : peer.lines.mid(first))
            burnt.read(line);
        ASSERT_TRUE(burnt.burns.box);
        EXPECT_EQ(*burnt.burns.box, fromWorkZero) << peer.lines.mid(first).join(u'|').toStdString();
    }
    window->disconnectUSBDevice();
    drawing->setModified(false);
}

// Frame traces the job's outline: after a console "M3 S100" on a laser whose laser mode is off ($32=0, kept off by the
// user's answer) it would burn it. The laser page's Frame is refused with words for every Start From, and nothing
// reaches the machine; switched off in the console, the frame goes, and no line of it switches the beam on.
TEST_F(MachineRulesRoadTest, AFrameIsNeverTracedWithTheBeamOn)
{
    RS_Graphic* drawing = newProjectWithOutline(QPointF(100, 100), QPointF(200, 180));
    ASSERT_NE(drawing, nullptr);
    ScriptedMachine bench(ScriptedMachine::kDeviceSScale, false);
    ASSERT_TRUE(bench.isReady());
    GrblPeer& peer = bench.peer;
    peer.setPosition(50, 50, 0, 0);
    window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Bench"), 400, 300,
                                  LaserDef::FRONT_LEFT);
    const std::shared_ptr<LaserDevice> device = window->getDeviceList().last();
    LaserDeviceSettings kept = device->getDeviceSettings();
    kept.setLaserModeChoice(LaserDeviceSettings::LaserModeChoice::KeepOff);
    device->setDeviceSettings(kept);
    connectLast(bench);
    ASSERT_EQ(LC_Device::machine().laserMode, LC_MachineSettings::LaserMode::Off);
    JobControlView* view = openTheLaserPage();
    ASSERT_NE(view, nullptr);
    typeInConsole(peer, QStringLiteral("M3 S100"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(peer.beamOn());

    FluPushButton* frame = pageButton(view, FluPushButtonType::General, "Frame");
    ASSERT_NE(frame, nullptr);
    for (const LaserDef::CutOrigin origin :
         {LaserDef::CURRENT_POSITION, LaserDef::USER_ORIGIN, LaserDef::ABSOLUTE_POSITION}) {
        SCOPED_TRACE(testing::Message() << "Start From " << origin);
        pickEntry(startingForm(view), origin);
        alerts.messages.clear();
        const int first = static_cast<int>(peer.lines.size());
        QTest::mouseClick(frame, Qt::LeftButton);
        expectRefused(peer, first,
                      QStringLiteral("The frame was not traced: the spindle or laser is switched on; switch it off "
                                     "first."));
        ASSERT_FALSE(HasFatalFailure());
    }

    typeInConsole(peer, QStringLiteral("M5"));
    ASSERT_FALSE(HasFatalFailure());
    const qsizetype first = peer.lines.size();
    QTest::mouseClick(frame, Qt::LeftButton);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return peer.lines.mid(first).filter(QStringLiteral("$J=")).size() >= 5; }, kWaitMs))
        << "waiting for the frame; " << alerts.messages.join(u'|').toStdString();
    settle(peer, "the frame");
    for (const QString& line : peer.lines.mid(first))
        EXPECT_FALSE(line.contains(QLatin1String("M3")) || line.contains(QLatin1String("M4"))) << line.toStdString();
    EXPECT_FALSE(peer.beamOn());
    window->disconnectUSBDevice();
    drawing->setModified(false);
}

// The design page's Fast move: a click on the bed as the canvas draws it takes the head to that very point on the
// machine, whatever work offset is set (G54 at 100, 100 here); a click near the drawn bed's right end goes too, and
// the head never lands 100 mm from where the user clicked.
TEST_F(MachineRulesRoadTest, AFastMoveClickReachesTheClickedPlaceWhateverTheWorkOffset)
{
    restartWindow(false);
    clickNewProject(*window);
    ScriptedMachine bench;
    ASSERT_TRUE(bench.isReady());
    GrblPeer& peer = bench.peer;
    peer.setPosition(20, 20, 0, 0);
    peer.setWorkOffset(100, 100, 0);
    connectOwn(bench, "GRBL", 400, 300);
    ASSERT_FALSE(HasFatalFailure());
    auto* canvas = onPage<CanvasWidget>(*window);
    ASSERT_NE(canvas, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([canvas] { return canvas->isInitialised(); }, kWaitMs));
    PaletteLaser* palette = onPage<PaletteLaser>(*window);
    ASSERT_NE(palette, nullptr);
    FluPushButton* fastMove = rulesRoadButton<FluPushButton>(palette, QStringLiteral("Fast move"));
    ASSERT_NE(fastMove, nullptr);
    QTest::mouseClick(fastMove, Qt::LeftButton);
    QG_GraphicView* view = QC_ApplicationWindow::getAppWindow()->getCurrentWindowGraphicView();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(LC_Device::getMatrix().map(RS_Vector(10, 20)), RS_Vector(10, 20)) << "the bed lies as drawn";

    for (const RS_Vector& spot : {RS_Vector(236.84, 211.76), RS_Vector(390, 150)}) {
        SCOPED_TRACE(testing::Message() << "a click at " << spot.x << ", " << spot.y);
        const RS_Vector gui = view->toGui(spot);
        const QPoint at(static_cast<int>(std::lround(gui.x)), static_cast<int>(std::lround(gui.y)));
        ASSERT_TRUE(canvas->rect().contains(at)) << at.x() << "," << at.y();
        // Where the click lands on the drawing, to the pixel.
        const RS_Vector clicked = view->toGraph(RS_Vector(at.x(), at.y()));
        alerts.messages.clear();
        const qsizetype moves = peer.targets.size();
        QTest::mouseMove(canvas, at);
        QTest::mouseClick(canvas, Qt::LeftButton, {}, at);
        ASSERT_TRUE(QTest::qWaitFor([&] { return peer.targets.size() > moves; }, kWaitMs))
            << "waiting for the move; " << alerts.messages.join(u'|').toStdString();
        settle(peer, "the move");
        EXPECT_NEAR(peer.positionOf(0), clicked.x, 1e-3);
        EXPECT_NEAR(peer.positionOf(1), clicked.y, 1e-3);
        EXPECT_TRUE(alerts.messages.isEmpty()) << alerts.messages.join(u'|').toStdString();
    }
    window->onEditKillAllActions();
    window->disconnectUSBDevice();
}
} // namespace rulesroad
