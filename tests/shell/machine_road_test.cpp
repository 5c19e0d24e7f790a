// The roads a new user takes with a GRBL laser through the real main window and laser page, against the scripted
// GRBL machine over a socat pseudo-terminal pair: connecting while the machine's start-up banner waits in the port
// (or a machine that never answers "$$"), the questions on connecting, framing a job with a hidden layer, the
// page's starting form, the job's time against the machine's own clock, a stop that unlocks the machine, and a
// job paused and resumed.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>

#include "alertrecorder.h"
#include "../devices/grblpeer.h"
#include "../devices/scriptedmachine.h"
#include "dlgalertdialog.h"
#include "flucombobox.h"
#include "flupopup.h"
#include "flupopupitem.h"
#include "flupushbutton.h"
#include "flutext.h"
#include "flutheme.h"
#include "grblcontroller.h"
#include "jobcontrolview.h"
#include "job_page_reading.h"
#include "controller.h"
#include "laserdevice.h"
#include "laserdevicesettings.h"
#include "laserwindowtest.h"
#include "lc_device.h"
#include "lc_devicetestdoor.h"
#include "lc_machinesettings.h"
#include "lc_positionjob.h"
#include "main_window_road.h"
#include "mainlaserworkflow.h"
#include "modalanswer.h"
#include "qc_applicationwindow.h"
#include "rs_constants.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_polyline.h"

namespace {
constexpr int kMachineRoadWaitMs = 20000;
const char* const kPowerQuestion = "The machine's power scale differs";
const char* const kSpindleQuestion = "The machine's spindle speed scale differs";
const char* const kLaserModeQuestion = "The machine's laser mode is off";
const char* const kLaserModeOnQuestion = "The machine's laser mode is on";
constexpr int kMillPresetRow = 3;
const char* const kNoSettingsAnswer = "The machine did not answer the settings query ($$)";

QList<DlgAlertDialog*> visibleAlerts()
{
    QList<DlgAlertDialog*> shown;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* alert = qobject_cast<DlgAlertDialog*>(w); alert && alert->isVisible())
            shown.append(alert);
    }
    return shown;
}

QString alertTitle(QWidget& dialog)
{
    return dialog.findChild<QWidget*>(QStringLiteral("Body"))->findChildren<FluText*>().value(1)->text();
}

// Acts on the next alert with this title from inside its own loop, leaving other alerts alone.
void answerAlertTitled(const QString& title, std::function<void(DlgAlertDialog&)> act)
{
    auto* poll = new QTimer();
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, [poll, title, act] {
        auto* dialog = qobject_cast<DlgAlertDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || alertTitle(*dialog) != title)
            return;
        poll->stop();
        poll->deleteLater();
        act(*dialog);
    });
    poll->start();
}

// Every visible button's caption fits inside the button, as the caption's font draws it.
void expectCaptionsFit(QWidget& dialog, const char* where)
{
    int checked = 0;
    for (FluPushButton* button : dialog.findChildren<FluPushButton*>()) {
        if (!button->isVisibleTo(&dialog))
            continue;
        for (QLabel* caption : button->findChildren<QLabel*>()) {
            if (caption->text() != button->text() || caption->text().isEmpty())
                continue;
            ++checked;
            EXPECT_LE(caption->fontMetrics().horizontalAdvance(caption->text()), caption->contentsRect().width())
                << where << ": " << caption->text().toStdString();
            EXPECT_LE(caption->geometry().right(), button->contentsRect().right())
                << where << ": " << caption->text().toStdString();
        }
    }
    EXPECT_GE(checked, 2) << where;
}

// The highest S word of the lines.
double highestSWord(const QStringList& lines)
{
    static const QRegularExpression sWord(QStringLiteral("S(\\d+(\\.\\d+)?)"));
    double highest = 0.0;
    for (const QString& line : lines) {
        QRegularExpressionMatchIterator it = sWord.globalMatch(line);
        while (it.hasNext())
            highest = std::max(highest, it.next().captured(1).toDouble());
    }
    return highest;
}

// The X and Y words of every jog the machine received from the index on.
QList<QPointF> jogTargets(const QStringList& lines, int from = 0)
{
    static const QRegularExpression words(QStringLiteral("^\\$J=.*X([-0-9.]+)Y([-0-9.]+)"));
    QList<QPointF> targets;
    for (const QString& line : lines.mid(from)) {
        const QRegularExpressionMatch m = words.match(line);
        if (m.hasMatch())
            targets.append(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()));
    }
    return targets;
}

class MachineRoadTest : public LaserWindowTest {
protected:
    void addGrblLaser(const char* controlType = "GRBL")
    {
        window->addDeviceToDeviceList(QLatin1String(controlType), QStringLiteral("Own"), QStringLiteral("Bench laser"),
                                      400, 300, LaserDef::FRONT_LEFT);
    }
    // The machine's rates (X 3000, Y 2000 mm/min), its accelerations (mm/s²) and junction deviation, as "$$" reads.
    static void setPlannerLimits(GrblPeer& peer, int accelerationX, int accelerationY)
    {
        for (const auto& [number, value] : {std::pair<int, QString>{110, QStringLiteral("3000")},
                                            {111, QStringLiteral("2000")},
                                            {120, QString::number(accelerationX)},
                                            {121, QString::number(accelerationY)},
                                            {11, QStringLiteral("0.010")}})
            peer.setSetting(number, value);
    }
    // A fill layer "F01" at 3000 mm/min holding a 15 mm square: rows too short to reach their speed.
    static void addFillSquare(RS_Graphic* drawing)
    {
        auto* layer = new RS_EngraveConfig(4);
        layer->name = "F01";
        layer->mode = RS2::EngraveFill;
        layer->speed = 3000;
        drawing->getEngraveLayerList()->add(layer);
        auto* square = new RS_Polyline(drawing);
        for (const RS_Vector& c : {RS_Vector(50, 50), RS_Vector(65, 50), RS_Vector(65, 65), RS_Vector(50, 65)})
            square->addVertex(c);
        square->setClosed(true, 0.0);
        square->setEngraveConfig(layer);
        drawing->addEntity(square);
    }
    RS_Graphic* newDrawing()
    {
        window->onProjectTabAddClicked();
        RS_Graphic* drawing = QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument();
        EXPECT_NE(drawing, nullptr);
        return drawing;
    }
    // Opens the laser page; a page already open is left with its Back button first, so that it shows anew.
    JobControlView* openThePage()
    {
        window->show();
        if (auto* open = window->findChild<MainLaserWorkflow*>(); open && open->isVisible())
            emit open->buttonBackClicked();
        window->onMainLaserWorkflow();
        auto* page = window->findChild<MainLaserWorkflow*>();
        return page ? page->body() : nullptr;
    }
    // Waits until the page would start a job, starts it and waits for its end.
    void runTheJob(JobControlView* view, const AlertRecorder& alerts)
    {
        // Nothing but Hold, Resume and Stop reaches the machine until the program has seen a frame done.
        ASSERT_TRUE(QTest::qWaitFor(
            [this] {
                const MainWindow::DevicePtr device = window->getCurrentDevice();
                return device && device->getController() && !device->getController()->frameOnMachine();
            },
            kMachineRoadWaitMs))
            << "waiting for the frame to be done";
        FluPushButton* start = pageButton(view, FluPushButtonType::ProduceStart);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return start->isEnabled() && shownMachineState(view) == QStringLiteral("Idle"); },
                            kMachineRoadWaitMs));
        QTest::mouseClick(start, Qt::LeftButton);
        ASSERT_EQ(view->jobState(), JobControlView::Starting);
        // A finish text of an earlier job stays, hidden: only a shown one ends this job.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const FluText* finish = textStartingWith(view, QStringLiteral("Job finished in "));
                return view->jobState() == JobControlView::Idle && finish && finish->isVisibleTo(view);
            },
            kMachineRoadWaitMs))
            << alerts.messages.join(u'|').toStdString();
    }
};
} // namespace

// The machine powered up before the program connected: its banner waits in the port when the program resets it.
// The reset's own banner must not be taken for a new reset that drops the "$$" sent after the first one.
TEST_F(MachineRoadTest, ConnectingReadsThePowerScaleOrSaysThatTheMachineDidNotAnswer)
{
    struct Case {
        const char* name;
        bool answersSettings;
        const char* expectedAlert;
        const char* absentAlert;
    };
    const Case cases[] = {
        {"the banner waits in the port", true, kPowerQuestion, kNoSettingsAnswer},
        {"the machine never answers $$", false, kNoSettingsAnswer, kPowerQuestion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A stock machine: S0 to S1000, while the new device sends up to S12000.
        ScriptedMachine machine(GrblPeer::kStockSScale);
        ASSERT_TRUE(machine.isReady());
        if (!c.answersSettings)
            machine.peer.setReply(QStringLiteral("$$"), {});
        machine.peer.sendLine(QLatin1String(GrblPeer::kBanner));
        addGrblLaser();
        AlertRecorder alerts;
        window->connectUSBDevice(static_cast<int>(window->getDeviceList().size()) - 1, machine.pty.programEnd());
        ASSERT_EQ(window->getDeviceConnectType(), 1);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (const QString& message : alerts.messages + alerts.titles) {
                    if (message.startsWith(QLatin1String(c.expectedAlert)))
                        return true;
                }
                return false;
            },
            kMachineRoadWaitMs))
            << alerts.titles.join(u'|').toStdString() << " / " << alerts.messages.join(u'|').toStdString();
        // Unanswered, the query is asked again before the user is told.
        EXPECT_EQ(machine.peer.lines.count(QStringLiteral("$$")),
                  c.answersSettings ? 1 : GRBLController::kSettingsAttempts);
        for (const QString& message : alerts.messages + alerts.titles)
            EXPECT_FALSE(message.startsWith(QLatin1String(c.absentAlert))) << message.toStdString();
        // The device keeps its own scale (the user decides), but the jobs never go above what the machine said it
        // takes; a machine that said nothing leaves the device's.
        EXPECT_EQ(QC_ApplicationWindow::getAppWindow()->getDevicePowerValueMax(),
                  c.answersSettings ? GrblPeer::kStockSScale : 12000);
        EXPECT_EQ(window->getCurrentDevice()->getDeviceSettings().getMachineSScale(), 0);
        window->disconnectUSBDevice();
    }
}

// The power-scale question waits until the home question is answered, so that no click meant for one answers the
// other; its buttons are as wide as their captions, in English and Chinese, light and dark.
TEST_F(MachineRoadTest, OneQuestionAtATimeWithButtonsThatShowTheirWholeCaption)
{
    ScriptedMachine machine(GrblPeer::kStockSScale);
    ASSERT_TRUE(machine.isReady());
    // A rate no machine has by default: when the program holds it, the settings have been read.
    machine.peer.setSetting(110, QStringLiteral("4321.000"));
    addGrblLaser();
    bool overlapped = false;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (visibleAlerts().size() > 1) {
            overlapped = true;
            if (auto* top = qobject_cast<DlgAlertDialog*>(QApplication::activeModalWidget()))
                top->reject();
        }
    });
    watch.start();

    bool asked = false;
    bool homeAnswered = false;
    answerAlertTitled(QLatin1String(kPowerQuestion), [&](DlgAlertDialog& power) {
        EXPECT_TRUE(homeAnswered) << "asked while the home question was open";
        expectCaptionsFit(power, "on connecting");
        asked = true;
        power.reject();
    });
    answerAlertTitled(QStringLiteral("Device Home"), [&](DlgAlertDialog& home) {
        // The settings arrive while the home question is open.
        EXPECT_TRUE(
            QTest::qWaitFor([] { return LC_Device::getMotionLimits().maxRate[0] == 4321.0; }, kMachineRoadWaitMs));
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(visibleAlerts().size(), 1);
        homeAnswered = true;
        home.reject();
    });
    window->connectUSBDevice(0, machine.pty.programEnd());
    ASSERT_EQ(window->getDeviceConnectType(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return homeAnswered; }, kMachineRoadWaitMs));

    ASSERT_TRUE(QTest::qWaitFor([&] { return asked; }, kMachineRoadWaitMs));
    EXPECT_FALSE(overlapped);
    window->disconnectUSBDevice();

    // The same question, seen in both languages and themes.
    struct Look {
        FluLocaleType::LocaleMode locale;
        FluThemeType::ThemeMode theme;
        const char* name;
        const char* keep;
    };
    const Look looks[] = {
        {FluLocaleType::en_US, FluThemeType::Light, "en_light", "Keep S12000"},
        {FluLocaleType::en_US, FluThemeType::Dark, "en_dark", "Keep S12000"},
        {FluLocaleType::zh_CN, FluThemeType::Light, "zh_light", "保留 S12000"},
        {FluLocaleType::zh_CN, FluThemeType::Dark, "zh_dark", "保留 S12000"},
    };
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        window->switchLocale(look.locale);
        FluTheme::getInstance()->setThemeMode(look.theme);
        bool seen = false;
        answerNextModal<DlgAlertDialog>([&](DlgAlertDialog& power) {
            expectCaptionsFit(power, look.name);
            QStringList captions;
            for (FluPushButton* button : power.findChildren<FluPushButton*>())
                captions << button->text();
            EXPECT_TRUE(captions.contains(QString::fromUtf8(look.keep))) << captions.join(u'|').toStdString();
            const QString path = QStringLiteral(TK_TEST_OUTPUT_DIR "/power_scale_%1.png").arg(QLatin1String(look.name));
            EXPECT_TRUE(power.grab().save(path)) << path.toStdString();
            seen = true;
            power.reject();
        });
        window->dialogPowerScale(1000, 12000);
        EXPECT_TRUE(seen);
    }
    window->switchLocale(FluLocaleType::en_US);
    FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
}

// The frame traces the box of what will burn: a hidden layer far off is not framed.
TEST_F(MachineRoadTest, TheFrameTracesOnlyWhatWillBurn)
{
    ScriptedMachine machine;
    ASSERT_TRUE(machine.isReady());
    RS_Graphic* drawing = newDrawing();
    ASSERT_NE(drawing, nullptr);
    addCutLines(drawing, 6000, {{RS_Vector(20, 20.1), RS_Vector(175.4, 60)}, {RS_Vector(30, 160), RS_Vector(60, 90)}});
    addCutLines(drawing, 6000, {{RS_Vector(100, 100), RS_Vector(180.1, 180.1)}}, 4, "C02");
    QC_ApplicationWindow::getAppWindow()->slotLayerToggleView(4);
    ASSERT_FALSE(QC_ApplicationWindow::getAppWindow()->getLayerView(4));
    addGrblLaser();
    AlertRecorder alerts;
    window->connectUSBDevice(0, machine.pty.programEnd());
    ASSERT_EQ(window->getDeviceConnectType(), 1);
    JobControlView* view = openThePage();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownMachineState(view) == QStringLiteral("Idle"); }, kMachineRoadWaitMs));

    QTest::mouseClick(pageButton(view, FluPushButtonType::General, "Frame"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return jogTargets(machine.peer.lines).size() == 5; }, kMachineRoadWaitMs))
        << machine.peer.lines.join(u'|').toStdString();
    const QList<QPointF> corners = jogTargets(machine.peer.lines);
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (const QPointF& p : corners) {
        minX = std::min(minX, p.x());
        minY = std::min(minY, p.y());
        maxX = std::max(maxX, p.x());
        maxY = std::max(maxY, p.y());
    }
    EXPECT_NEAR(minX, 20.0, 1e-3);
    EXPECT_NEAR(minY, 20.1, 1e-3);
    EXPECT_NEAR(maxX, 175.4, 1e-3);
    EXPECT_NEAR(maxY, 160.0, 1e-3);
    window->disconnectUSBDevice();
}

// The page shows the starting form the frame and the job use (the device's stored setting), and a form picked
// in the page is the one the machine then gets.
TEST_F(MachineRoadTest, TheStartingFormShownIsTheOneThatRuns)
{
    ScriptedMachine machine;
    ASSERT_TRUE(machine.isReady());
    GrblPeer& peer = machine.peer;
    RS_Graphic* drawing = newDrawing();
    ASSERT_NE(drawing, nullptr);
    addCutLines(drawing, 6000, {{RS_Vector(10, 10), RS_Vector(40, 30)}});
    addGrblLaser();
    AlertRecorder alerts;
    window->connectUSBDevice(0, machine.pty.programEnd());
    ASSERT_EQ(window->getDeviceConnectType(), 1);
    JobControlView* view = openThePage();
    ASSERT_NE(view, nullptr);
    FluComboBox* form = startingForm(view);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(window->getCurrentDevice()->getDeviceSettings().getCutOrigin(), LaserDef::ABSOLUTE_POSITION);

    // Stored absolute: shown so, framed and run so.
    EXPECT_EQ(form->getIndex(), 2);
    EXPECT_EQ(form->getText(), QStringLiteral("Absolute Position"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownMachineState(view) == QStringLiteral("Idle"); }, kMachineRoadWaitMs));
    QTest::mouseClick(pageButton(view, FluPushButtonType::General, "Frame"), Qt::LeftButton);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return peer.lines.filter(QStringLiteral("$J=")).size() == 5; }, kMachineRoadWaitMs));
    for (const QString& jog : peer.lines.filter(QStringLiteral("$J=")))
        EXPECT_TRUE(jog.contains(QLatin1String("G90"))) << jog.toStdString();
    int firstJobLine = static_cast<int>(peer.lines.size());
    runTheJob(view, alerts);
    QStringList job = peer.lines.mid(firstJobLine);
    EXPECT_TRUE(job.contains(QStringLiteral("G90"))) << job.join(u'|').toStdString();
    EXPECT_FALSE(job.contains(QStringLiteral("G91"))) << job.join(u'|').toStdString();

    // Picked in the page: Current Position, as a user picks it from the list.
    pointerClick(form);
    auto* popup = form->findChild<FluPopup*>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([popup] { return popup->isVisible(); }, kMachineRoadWaitMs));
    FluPopupItem* current = nullptr;
    for (FluPopupItem* row : popup->findChildren<FluPopupItem*>()) {
        if (row->getIndex() == 0)
            current = row;
    }
    ASSERT_NE(current, nullptr);
    pointerClick(current);
    EXPECT_EQ(form->getText(), QStringLiteral("Current Position"));
    EXPECT_EQ(window->getCurrentDevice()->getDeviceSettings().getCutOrigin(), LaserDef::CURRENT_POSITION);
    const int firstFrameLine = static_cast<int>(peer.lines.size());
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownMachineState(view) == QStringLiteral("Idle"); }, kMachineRoadWaitMs));
    QTest::mouseClick(pageButton(view, FluPushButtonType::General, "Frame"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return peer.lines.mid(firstFrameLine).filter(QStringLiteral("$J=")).size() == 6; }, kMachineRoadWaitMs))
        << peer.lines.mid(firstFrameLine).join(u'|').toStdString();
    for (const QString& jog : peer.lines.mid(firstFrameLine).filter(QStringLiteral("$J=")))
        EXPECT_TRUE(jog.contains(QLatin1String("G91"))) << jog.toStdString();
    firstJobLine = static_cast<int>(peer.lines.size());
    runTheJob(view, alerts);
    job = peer.lines.mid(firstJobLine);
    EXPECT_TRUE(job.contains(QStringLiteral("G91"))) << job.join(u'|').toStdString();

    // Shown again the same after the page is opened anew.
    ASSERT_EQ(openThePage(), view);
    EXPECT_EQ(form->getText(), QStringLiteral("Current Position"));
    window->disconnectUSBDevice();
}

// The time the page shows against the time the machine's planner takes for the job it receives: a vector job of
// short segments and sharp corners, and a fill whose rows never reach their speed.
TEST_F(MachineRoadTest, TheEstimateIsWithinATenthOfTheMachinesClock)
{
    struct Case {
        const char* name;
        std::function<void(RS_Graphic*)> draw;
    };
    const Case cases[] = {
        {"vector",
         [](RS_Graphic* drawing) {
             auto* layer = new RS_EngraveConfig(2);
             layer->name = "C01";
             layer->mode = RS2::EngraveLine;
             layer->speed = 900;
             drawing->getEngraveLayerList()->add(layer);
             // Three round outlines of 72 segments and a zigzag of sharp corners.
             for (int k = 0; k < 3; ++k) {
                 auto* ring = new RS_Polyline(drawing);
                 for (int i = 0; i < 72; ++i) {
                     const double a = i * RS_Const::TwoPi / 72.0;
                     ring->addVertex(RS_Vector(60.0 + 45.0 * k + 15.0 * std::cos(a), 60.0 + 15.0 * std::sin(a)));
                 }
                 ring->setClosed(true, 0.0);
                 ring->setEngraveConfig(layer);
                 drawing->addEntity(ring);
             }
             auto* zigzag = new RS_Polyline(drawing);
             for (int i = 0; i <= 30; ++i)
                 zigzag->addVertex(RS_Vector(40.0 + 4.0 * i, i % 2 == 0 ? 100.0 : 130.0));
             zigzag->setEngraveConfig(layer);
             drawing->addEntity(zigzag);
         }},
        {"fill", addFillSquare},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMachine machine;
        ASSERT_TRUE(machine.isReady());
        GrblPeer& peer = machine.peer;
        setPlannerLimits(peer, 20, 10);
        RS_Graphic* drawing = newDrawing();
        ASSERT_NE(drawing, nullptr);
        c.draw(drawing);
        if (window->getDeviceList().isEmpty())
            addGrblLaser();
        AlertRecorder alerts;
        window->connectUSBDevice(0, machine.pty.programEnd());
        ASSERT_EQ(window->getDeviceConnectType(), 1);
        ASSERT_TRUE(
            QTest::qWaitFor([] { return LC_Device::getMotionLimits().maxRate[1] == 2000.0; }, kMachineRoadWaitMs));
        // The time at the feeds alone, as it was shown before the machine's limits counted.
        LC_Device::Settings feedsOnly = LC_Device::snapshot();
        const LC_Device::Settings current = feedsOnly;
        feedsOnly.motionLimits = LC_MotionLimits();
        LC_DeviceTestDoor::restore(feedsOnly);
        const double feedSeconds = LC_PositionJob::preview(*drawing).estimatedTime;
        LC_DeviceTestDoor::restore(current);

        JobControlView* view = openThePage();
        ASSERT_NE(view, nullptr);
        // The page refills its preview when it is shown; shown already, it is refilled as showing does.
        view->reloadPreview();
        const long shown = view->estimatedTime();
        peer.resetMotionClock();
        runTheJob(view, alerts);
        const double machineSeconds = peer.motionSeconds();
        ASSERT_GT(machineSeconds, 10.0);
        const double error = (static_cast<double>(shown) - machineSeconds) / machineSeconds;
        std::cout << "[ estimate ] " << c.name << ": shown " << shown << " s, machine clock " << machineSeconds
                  << " s, error " << 100.0 * error << " %; feeds alone " << feedSeconds << " s ("
                  << 100.0 * (feedSeconds - machineSeconds) / machineSeconds << " %)" << std::endl;
        EXPECT_LT(std::fabs(error), 0.10);
        window->disconnectUSBDevice();
    }
}

// A laser board that is locked after every reset is never unlocked by the program: on connecting, and again after a
// Stop mid-job, the user is told the machine is locked, with the way out its settings give (homing, where $22=1), and
// chooses it. The Stop holds the machine before it resets it, so the reset finds it standing: no alarm of a reset in
// motion.
TEST_F(MachineRoadTest, ALockedMachineIsToldWithItsWayOutAndNeverUnlockedByTheProgram)
{
    ScriptedMachine machine;
    ASSERT_TRUE(machine.isReady());
    GrblPeer& peer = machine.peer;
    // Moves carried out one report at a time: the job is still running when Stop is clicked.
    peer.setMovesPerReport(1);
    peer.setAlarmAfterReset(true);
    RS_Graphic* drawing = newDrawing();
    ASSERT_NE(drawing, nullptr);
    addZigzagCuts(drawing);
    addGrblLaser("LASER");
    const QString locked = QStringLiteral("The machine is locked (alarm)");
    AlertRecorder alerts;
    alerts.confirmTitles << locked;
    window->connectUSBDevice(0, machine.pty.programEnd());
    ASSERT_EQ(window->getDeviceConnectType(), 1);
    JobControlView* view = openThePage();
    ASSERT_NE(view, nullptr);
    FluPushButton* start = pageButton(view, FluPushButtonType::ProduceStart);
    // Told once it is read, and homed as the user chose.
    ASSERT_TRUE(QTest::qWaitFor([&] { return start->isEnabled() && shownMachineState(view) == QStringLiteral("Idle"); },
                                kMachineRoadWaitMs))
        << alerts.titles.join(u'|').toStdString();
    EXPECT_EQ(alerts.titles.count(locked), 1) << alerts.titles.join(u'|').toStdString();
    EXPECT_TRUE(peer.lines.contains(QStringLiteral("$H")));
    EXPECT_FALSE(peer.lines.contains(QStringLiteral("$X")));

    QTest::mouseClick(start, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.reported.contains(QStringLiteral("Run")); }, kMachineRoadWaitMs))
        << alerts.messages.join(u'|').toStdString();
    const int resetsBefore = static_cast<int>(peer.realtime.count(char(0x18)));
    QTest::mouseClick(pageButton(view, FluPushButtonType::ProduceStop), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.titles.count(locked) == 2; }, kMachineRoadWaitMs))
        << alerts.titles.join(u'|').toStdString();
    EXPECT_GT(peer.realtime.count(char(0x18)), resetsBefore);
    EXPECT_FALSE(alerts.messages.last().contains(QLatin1String("Reset while in motion")))
        << alerts.messages.last().toStdString();
    EXPECT_TRUE(peer.realtime.contains('!'));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownMachineState(view) == QStringLiteral("Idle"); }, kMachineRoadWaitMs))
        << "waiting for the homing the user chose";
    EXPECT_FALSE(peer.lines.contains(QStringLiteral("$X")));
    window->disconnectUSBDevice();
}

// Pause clicked right after Start, while the job is still being written and before the machine has any of it, and
// again in the middle of the job: each time the machine holds and nothing more reaches it, and Resume carries the
// job on to its end.
TEST_F(MachineRoadTest, PauseAtTheJobsStartAndMidJobThenResumeRunsTheJobToItsEnd)
{
    ScriptedMachine machine;
    ASSERT_TRUE(machine.isReady());
    GrblPeer& peer = machine.peer;
    // Moves carried out one report at a time through the firmware's planner: the job is still running when it is
    // paused in its middle.
    peer.setMovesPerReport(1);
    peer.setPlannerBlocks(15);
    RS_Graphic* drawing = newDrawing();
    ASSERT_NE(drawing, nullptr);
    addZigzagCuts(drawing);
    addGrblLaser();
    AlertRecorder alerts;
    window->connectUSBDevice(0, machine.pty.programEnd());
    ASSERT_EQ(window->getDeviceConnectType(), 1);
    JobControlView* view = openThePage();
    ASSERT_NE(view, nullptr);
    FluPushButton* start = pageButton(view, FluPushButtonType::ProduceStart);
    // The machine homes: its user is asked once it is read.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return start->isEnabled() && shownMachineState(view) == QStringLiteral("Idle")
                && alerts.titles.contains(QStringLiteral("Device Home"));
        },
        kMachineRoadWaitMs));
    // Held: the machine says so, and for two more of its reports nothing more of the job reaches it.
    const auto holdsStill = [&](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return peer.reported.endsWith(QStringLiteral("Hold:0")); }, kMachineRoadWaitMs))
            << alerts.messages.join(u'|').toStdString();
        const int queries = peer.statusQueries;
        ASSERT_TRUE(QTest::qWaitFor([&] { return peer.statusQueries >= queries + 2; }, kMachineRoadWaitMs));
        const qsizetype received = peer.lines.size();
        const int queriesHeld = peer.statusQueries;
        ASSERT_TRUE(QTest::qWaitFor([&] { return peer.statusQueries >= queriesHeld + 2; }, kMachineRoadWaitMs));
        EXPECT_EQ(peer.lines.size(), received);
        EXPECT_EQ(peer.reported.last(), QStringLiteral("Hold:0"));
        EXPECT_EQ(view->jobState(), JobControlView::Paused);
    };

    const qsizetype firstJobLine = peer.lines.size();
    const qsizetype alertsBefore = alerts.messages.size();
    QTest::mouseClick(start, Qt::LeftButton);
    // Pause is offered once the machine has started the job, with its first lines.
    ASSERT_EQ(view->jobState(), JobControlView::Starting);
    ASSERT_EQ(start->text(), QStringLiteral("Start"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return start->text() == QStringLiteral("Pause"); }, kMachineRoadWaitMs))
        << alerts.messages.join(u'|').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.lines.size() > firstJobLine; }, kMachineRoadWaitMs))
        << "waiting for the job's first line";
    QTest::mouseClick(start, Qt::LeftButton);
    ASSERT_EQ(start->text(), QStringLiteral("Resume"));
    holdsStill("paused as soon as Pause is offered");

    QTest::mouseClick(start, Qt::LeftButton);
    ASSERT_EQ(start->text(), QStringLiteral("Pause"));
    const int runsBefore = static_cast<int>(peer.reported.count(QStringLiteral("Run")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.reported.count(QStringLiteral("Run")) >= runsBefore + 2; },
                                kMachineRoadWaitMs))
        << alerts.messages.join(u'|').toStdString();
    ASSERT_TRUE(peer.moving());
    QTest::mouseClick(start, Qt::LeftButton);
    holdsStill("paused in the middle of the job");
    EXPECT_TRUE(peer.moving());

    QTest::mouseClick(start, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const FluText* finish = textStartingWith(view, QStringLiteral("Job finished in "));
            return view->jobState() == JobControlView::Idle && finish && finish->isVisibleTo(view);
        },
        kMachineRoadWaitMs))
        << alerts.messages.join(u'|').toStdString();
    EXPECT_EQ(alerts.messages.size(), alertsBefore) << alerts.messages.join(u'|').toStdString();
    EXPECT_TRUE(peer.lockedOut.isEmpty());
    EXPECT_FALSE(peer.moving());
    EXPECT_EQ(peer.getState(), QStringLiteral("Idle"));
    window->disconnectUSBDevice();
}

// $30 is the machine's, not one mode's: the mill is asked about its spindle's range while it mills, the user takes
// S1000, then picks the mill's laser mode and cuts. Every S word of the job stays within S1000: the layer's 40 % is
// S400, not S5200 of the mode's own 13000.
TEST_F(MachineRoadTest, TheScaleTakenWhileMillingHoldsWhenTheMillCutsWithItsLaser)
{
    ScriptedMachine machine(GrblPeer::kStockSScale);
    ASSERT_TRUE(machine.isReady());
    RS_Graphic* drawing = newDrawing();
    ASSERT_NE(drawing, nullptr);
    addCutLines(drawing, 500, {{RS_Vector(10, 10), RS_Vector(40, 30)}, {RS_Vector(40, 30), RS_Vector(60, 10)}});
    AlertRecorder alerts;
    alerts.confirmTitles << QLatin1String(kSpindleQuestion);
    window->addDeviceFromPresetList(kMillPresetRow);
    window->connectUSBDevice(static_cast<int>(window->getDeviceList().size()) - 1, machine.pty.programEnd());
    ASSERT_EQ(window->getDeviceConnectType(), 1);
    ASSERT_FALSE(window->getDeviceSwitchLaser());
    // Milling on a machine whose laser mode is on asks to turn it off; closed here, the laser mode stays on for the
    // laser cut that follows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.titles.contains(QLatin1String(kLaserModeOnQuestion)); },
                                kMachineRoadWaitMs))
        << alerts.titles.join(u'|').toStdString();
    EXPECT_EQ(QC_ApplicationWindow::getAppWindow()->getDevicePowerValueMax(), 1000);
    EXPECT_EQ(alerts.titles,
              (QStringList{QStringLiteral("Device Home"), QLatin1String(kSpindleQuestion),
                           QLatin1String(kLaserModeOnQuestion)}));

    window->onDeviceModeIndexChanged(1);
    ASSERT_TRUE(window->getDeviceSwitchLaser());
    const int firstJobLine = static_cast<int>(machine.peer.lines.size());
    window->onDeviceProduceStartClicked();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->getDeviceProduceState().status == ProduceState::kJobCompleted; },
                                kMachineRoadWaitMs))
        << alerts.messages.join(u'|').toStdString() << " / " << machine.peer.lines.join(u'|').toStdString();
    const QStringList streamed = machine.peer.lines.mid(firstJobLine);
    ASSERT_FALSE(streamed.filter(QStringLiteral("G1")).isEmpty()) << streamed.join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(highestSWord(streamed), 400.0) << streamed.join(u'|').toStdString();
    QFile exported(window->getCacheDir() + QStringLiteral("/temp.nc"));
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    EXPECT_DOUBLE_EQ(highestSWord(QString::fromUtf8(exported.readAll()).split(u'\n')), 400.0);
    window->disconnectUSBDevice();
}

// A machine whose laser mode is off ($32=0): connecting a laser asks once. "Turn on laser mode ($32=1)" sends it
// and the machine takes it; "Keep it off" is the device's answer from then on, after the program starts again too;
// a mill milling is not asked.
TEST_F(MachineRoadTest, ALaserModeFoundOffIsAskedAboutOnceAndTheAnswerIsKept)
{
    ScriptedMachine off(ScriptedMachine::kDeviceSScale, false);
    ASSERT_TRUE(off.isReady());
    // Connecting puts the device first in the list: it is found by its name.
    const auto connectNamed = [&](const QString& name) {
        off.peer.setSetting(32, QStringLiteral("0"));
        off.peer.lines.clear();
        const QList<MainWindow::DevicePtr> devices = window->getDeviceList();
        int index = 0;
        while (index < devices.size() && devices.at(index)->getDisplayName() != name)
            ++index;
        ASSERT_LT(index, devices.size()) << name.toStdString();
        window->connectUSBDevice(index, off.pty.programEnd());
        ASSERT_EQ(window->getDeviceConnectType(), 1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return off.peer.lines.contains(QStringLiteral("$$")); }, kMachineRoadWaitMs));
    };
    // Questions open after the settings arrive: a few status reports later every one of them has been asked.
    const auto settle = [&] {
        const int queries = off.peer.statusQueries;
        ASSERT_TRUE(QTest::qWaitFor([&] { return off.peer.statusQueries > queries + 3; }, kMachineRoadWaitMs));
    };

    {
        SCOPED_TRACE("turned on");
        AlertRecorder alerts;
        alerts.confirmTitles << QLatin1String(kLaserModeQuestion);
        addGrblLaser();
        connectNamed(QStringLiteral("Bench laser"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return off.peer.setting(32) == QStringLiteral("1"); }, kMachineRoadWaitMs))
            << alerts.titles.join(u'|').toStdString();
        EXPECT_EQ(alerts.titles, (QStringList{QStringLiteral("Device Home"), QLatin1String(kLaserModeQuestion)}));
        EXPECT_TRUE(alerts.messages.last().contains(QStringLiteral("($32=0)"))) << alerts.messages.last().toStdString();
        window->disconnectUSBDevice();
    }
    {
        SCOPED_TRACE("kept off, then the program started again");
        window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Shop laser"), 400,
                                      300, LaserDef::FRONT_LEFT);
        {
            AlertRecorder alerts;
            alerts.declineTitles << QLatin1String(kLaserModeQuestion);
            connectNamed(QStringLiteral("Shop laser"));
            settle();
            EXPECT_EQ(alerts.titles, (QStringList{QStringLiteral("Device Home"), QLatin1String(kLaserModeQuestion)}));
            EXPECT_FALSE(off.peer.lines.contains(QStringLiteral("$32=1")));
        }
        restartWindow();
        AlertRecorder alerts;
        connectNamed(QStringLiteral("Shop laser"));
        settle();
        EXPECT_EQ(alerts.titles, QStringList{QStringLiteral("Device Home")});
        EXPECT_FALSE(off.peer.lines.contains(QStringLiteral("$32=1")));
        window->disconnectUSBDevice();
    }
    {
        SCOPED_TRACE("a mill milling");
        off.peer.setSetting(30, QStringLiteral("13000"));
        AlertRecorder alerts;
        window->addDeviceFromPresetList(kMillPresetRow);
        connectNamed(QStringLiteral("Drumlin T2/T2S"));
        settle();
        EXPECT_FALSE(window->getDeviceSwitchLaser());
        EXPECT_EQ(alerts.titles, QStringList{QStringLiteral("Device Home")});
        EXPECT_FALSE(off.peer.lines.contains(QStringLiteral("$32=1")));
        window->disconnectUSBDevice();
    }
}

// A mill connected in its CNC mode to a machine whose laser mode is off is asked nothing; Laser picked in the tab's
// selector asks. Closed without a choice, a laser job started then asks again and, closed again, never reaches the
// machine, and the user is told why. Picked again and turned on, "$32=1" goes out, the machine takes it and the
// laser job runs.
TEST_F(MachineRoadTest, AMillSwitchedToLaserIsAskedAboutTheLaserModeBeforeItBurns)
{
    ScriptedMachine mill(13000, false);
    ASSERT_TRUE(mill.isReady());
    RS_Graphic* drawing = newDrawing();
    ASSERT_NE(drawing, nullptr);
    addCutLines(drawing, 600, {{RS_Vector(10, 10), RS_Vector(40, 30)}});
    MainProjectTab* tab = window->getCurrentMainProjectTab();
    ASSERT_NE(tab, nullptr);
    AlertRecorder alerts;
    const auto questions = [&] { return alerts.titles.count(QLatin1String(kLaserModeQuestion)); };
    // Questions open after the machine's answers: a few status reports later every one has been asked.
    const auto settle = [&](const char* step) {
        const int queries = mill.peer.statusQueries;
        ASSERT_TRUE(QTest::qWaitFor([&] { return mill.peer.statusQueries > queries + 3; }, kMachineRoadWaitMs))
            << "no status reports after " << step;
    };
    window->addDeviceFromPresetList(kMillPresetRow);
    window->connectUSBDevice(static_cast<int>(window->getDeviceList().size()) - 1, mill.pty.programEnd());
    ASSERT_EQ(window->getDeviceConnectType(), 1);
    ASSERT_TRUE(QTest::qWaitFor([] { return LC_Device::machine().laserMode == LC_MachineSettings::LaserMode::Off; },
                                kMachineRoadWaitMs))
        << "waiting for the machine's settings";
    settle("connecting");
    ASSERT_FALSE(window->getDeviceSwitchLaser());
    EXPECT_EQ(questions(), 0) << alerts.titles.join(u'|').toStdString();

    pickMode(tab, 1);
    ASSERT_TRUE(window->getDeviceSwitchLaser());
    ASSERT_TRUE(QTest::qWaitFor([&] { return questions() == 1; }, kMachineRoadWaitMs))
        << "waiting for the question on the switch: " << alerts.titles.join(u'|').toStdString();
    JobControlView* view = openThePage();
    ASSERT_NE(view, nullptr);
    FluPushButton* start = pageButton(view, FluPushButtonType::ProduceStart);
    ASSERT_TRUE(QTest::qWaitFor([&] { return start->isEnabled() && shownMachineState(view) == QStringLiteral("Idle"); },
                                kMachineRoadWaitMs))
        << "waiting for the page to take a job";
    const int beforeStart = static_cast<int>(mill.peer.lines.size());
    QTest::mouseClick(start, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !alerts.messages.filter(QStringLiteral("was not turned on: the laser job was not started"))
                        .isEmpty();
        },
        kMachineRoadWaitMs))
        << "waiting for the reason: " << alerts.messages.join(u'|').toStdString();
    EXPECT_EQ(questions(), 2);
    settle("the refused start");
    const QStringList afterStart = mill.peer.lines.mid(beforeStart);
    EXPECT_TRUE(afterStart.filter(QRegularExpression(QStringLiteral("^(.*\\s)?G0*1(?!\\d).*[XY]"))).isEmpty())
        << afterStart.join(u'|').toStdString();
    EXPECT_FALSE(afterStart.contains(QStringLiteral("$32=1")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->jobState() == JobControlView::Idle; }, kMachineRoadWaitMs));

    emit window->findChild<MainLaserWorkflow*>()->buttonBackClicked();
    alerts.confirmTitles << QLatin1String(kLaserModeQuestion);
    pickMode(tab, 0);
    pickMode(tab, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return mill.peer.setting(32) == QStringLiteral("1"); }, kMachineRoadWaitMs))
        << "waiting for $32=1: " << alerts.titles.join(u'|').toStdString();
    EXPECT_EQ(questions(), 3) << alerts.titles.join(u'|').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([] { return LC_Device::machine().laserMode == LC_MachineSettings::LaserMode::On; },
                                kMachineRoadWaitMs));
    EXPECT_EQ(window->getCurrentDevice()->getDeviceSettings().getLaserModeChoice(),
              LaserDeviceSettings::LaserModeChoice::TurnOn);
    view = openThePage();
    ASSERT_NE(view, nullptr);
    const int beforeJob = static_cast<int>(mill.peer.lines.size());
    runTheJob(view, alerts);
    EXPECT_GT(highestSWord(mill.peer.lines.mid(beforeJob)), 0.0)
        << mill.peer.lines.mid(beforeJob).join(u'|').toStdString();
    EXPECT_EQ(questions(), 3);
    window->disconnectUSBDevice();
    drawing->setModified(false);
}

// The laser-mode questions (turn it on for laser work, off for milling) and the power-scale question of a mode that
// mills (which speaks of the spindle), as a person sees them: in English and Chinese, light and dark, every caption
// whole.
TEST_F(MachineRoadTest, TheLaserModeAndSpindleQuestionsShowTheirWholeTexts)
{
    struct Look {
        FluLocaleType::LocaleMode locale;
        FluThemeType::ThemeMode theme;
        const char* name;
        const char* turnOn;
        const char* turnOff;
        const char* spindle;
    };
    const Look looks[] = {
        {FluLocaleType::en_US, FluThemeType::Light, "en_light", "Turn on laser mode ($32=1)",
         "Turn off laser mode ($32=0)", "spindle speed"},
        {FluLocaleType::en_US, FluThemeType::Dark, "en_dark", "Turn on laser mode ($32=1)",
         "Turn off laser mode ($32=0)", "spindle speed"},
        {FluLocaleType::zh_CN, FluThemeType::Light, "zh_light", "打开激光模式 ($32=1)", "关闭激光模式 ($32=0)",
         "主轴转速"},
        {FluLocaleType::zh_CN, FluThemeType::Dark, "zh_dark", "打开激光模式 ($32=1)", "关闭激光模式 ($32=0)",
         "主轴转速"},
    };
    window->show();
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        window->switchLocale(look.locale);
        FluTheme::getInstance()->setThemeMode(look.theme);
        bool seen = false;
        const auto arm = [&](const char* what, const char* expected, bool inMessage) {
            seen = false;
            answerNextModal<DlgAlertDialog>([&](DlgAlertDialog& dialog) {
                expectCaptionsFit(dialog, look.name);
                QStringList texts;
                for (FluPushButton* button : dialog.findChildren<FluPushButton*>())
                    texts << button->text();
                for (FluText* text : dialog.findChildren<FluText*>())
                    texts << text->text();
                const QString wanted = QString::fromUtf8(expected);
                EXPECT_TRUE(inMessage ? !texts.filter(wanted).isEmpty() : texts.contains(wanted))
                    << texts.join(u'|').toStdString();
                const QString path =
                    QStringLiteral(TK_TEST_OUTPUT_DIR "/%1_%2.png").arg(QLatin1String(what), QLatin1String(look.name));
                EXPECT_TRUE(dialog.grab().save(path)) << path.toStdString();
                seen = true;
                dialog.reject();
            });
        };
        arm("laser_mode", look.turnOn, false);
        window->dialogLaserMode();
        EXPECT_TRUE(seen);
        arm("laser_mode_off", look.turnOff, false);
        // Closed, it is no answer: nothing mills with laser mode on.
        EXPECT_FALSE(window->dialogLaserModeOff());
        EXPECT_TRUE(seen);
        arm("spindle_scale", look.spindle, true);
        window->dialogPowerScale(1000, 13000, true);
        EXPECT_TRUE(seen);
    }
    window->switchLocale(FluLocaleType::en_US);
    FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
}

// A limit typed in the console and accepted by the machine counts at once: the page's estimate follows it and is the
// machine clock's for the job run after it, without connecting again.
TEST_F(MachineRoadTest, ALimitTypedInTheConsoleCountsForTheEstimateAtOnce)
{
    ScriptedMachine machine;
    ASSERT_TRUE(machine.isReady());
    GrblPeer& peer = machine.peer;
    setPlannerLimits(peer, 5, 5);
    RS_Graphic* drawing = newDrawing();
    ASSERT_NE(drawing, nullptr);
    addFillSquare(drawing);
    addGrblLaser();
    AlertRecorder alerts;
    window->connectUSBDevice(0, machine.pty.programEnd());
    ASSERT_EQ(window->getDeviceConnectType(), 1);
    ASSERT_TRUE(QTest::qWaitFor([] { return LC_Device::getMotionLimits().maxRate[1] == 2000.0; }, kMachineRoadWaitMs));
    JobControlView* view = openThePage();
    ASSERT_NE(view, nullptr);
    view->reloadPreview();
    const long before = view->estimatedTime();

    for (const char* line : {"$120=100", "$121=100"})
        window->onDeviceSendMessageClicked(QLatin1String(line));
    ASSERT_TRUE(
        QTest::qWaitFor([] { return LC_Device::getMotionLimits().acceleration[1] == 100.0; }, kMachineRoadWaitMs));
    view->reloadPreview();
    const long after = view->estimatedTime();
    EXPECT_LT(after, before * 0.8) << before << " s before";
    peer.resetMotionClock();
    runTheJob(view, alerts);
    const double machineSeconds = peer.motionSeconds();
    ASSERT_GT(machineSeconds, 0.0);
    EXPECT_LT(std::fabs((static_cast<double>(after) - machineSeconds) / machineSeconds), 0.10)
        << after << " s shown, " << machineSeconds << " s on the machine's clock";
    window->disconnectUSBDevice();
}

// The mill's laser page: "Current Position" picked, the program started again, and the page still shows it; a job
// that would run past the front of the mill's work area from where its head stands is refused with the side and
// the distance before any line of it reaches the machine.
TEST_F(MachineRoadTest, TheMillKeepsItsStartingFormAndRefusesAJobThatWouldLeaveItsWorkArea)
{
    window->addDeviceFromPresetList(kMillPresetRow);
    window->selectDeviceFromDeviceList(static_cast<int>(window->getDeviceList().size()) - 1);
    window->onDeviceModeIndexChanged(1);
    ASSERT_TRUE(window->getDeviceSwitchLaser());
    ASSERT_NE(newDrawing(), nullptr);
    JobControlView* view = openThePage();
    ASSERT_NE(view, nullptr);
    FluComboBox* form = startingForm(view);
    ASSERT_NE(form, nullptr);
    pointerClick(form);
    auto* popup = form->findChild<FluPopup*>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([popup] { return popup->isVisible(); }, kMachineRoadWaitMs)) << "waiting for the list";
    for (FluPopupItem* row : popup->findChildren<FluPopupItem*>()) {
        if (row->getIndex() == 0)
            pointerClick(row);
    }
    ASSERT_EQ(form->getText(), QStringLiteral("Current Position"));

    restartWindow();
    ASSERT_FALSE(window->getDeviceList().isEmpty());
    ASSERT_EQ(window->getDeviceList().first()->getDisplayName(), QStringLiteral("Drumlin T2/T2S"));
    EXPECT_EQ(window->getDeviceList().first()->getDeviceSettings().getCutOrigin(), LaserDef::CURRENT_POSITION);
    ASSERT_TRUE(window->getDeviceSwitchLaser());
    // 110 x 70 mm from a head 150 mm in front of the rear zero: 20 mm past the front of the 200 mm travel.
    RS_Graphic* drawing = newDrawing();
    ASSERT_NE(drawing, nullptr);
    view = openThePage();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(startingForm(view)->getText(), QStringLiteral("Current Position"));
    addCutLines(drawing, 6000, {{RS_Vector(50, 50), RS_Vector(160, 120)}});
    ScriptedMachine machine;
    ASSERT_TRUE(machine.isReady());
    machine.peer.setPosition(10, -150, 0, 0);
    AlertRecorder alerts;
    window->connectUSBDevice(0, machine.pty.programEnd());
    ASSERT_EQ(window->getDeviceConnectType(), 1);
    // The mill connects milling; its laser mode chosen again still starts from the head.
    window->onDeviceModeIndexChanged(1);
    ASSERT_TRUE(window->getDeviceSwitchLaser());
    view = openThePage();
    EXPECT_EQ(startingForm(view)->getText(), QStringLiteral("Current Position"));
    FluPushButton* start = pageButton(view, FluPushButtonType::ProduceStart);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return start->isEnabled() && shownMachineState(view) == QStringLiteral("Idle")
                && window->getCurrentDevice()->getMachineCoord().value(1) == -150.0;
        },
        kMachineRoadWaitMs))
        << "waiting for the mill at rest where its head stands";
    const qsizetype firstLine = machine.peer.lines.size();
    QTest::mouseClick(start, Qt::LeftButton);
    // Named by the written job's line that goes farthest past the front.
    const QString refusal =
        QStringLiteral("The job was not started: line 14 of the job (G0 X0Y-70): it would leave the "
                       "work area by 20.00 mm past its Y- end.");
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.messages.contains(refusal); }, kMachineRoadWaitMs))
        << "waiting for the refusal: " << alerts.messages.join(u'|').toStdString();
    const int queries = machine.peer.statusQueries;
    ASSERT_TRUE(QTest::qWaitFor([&] { return machine.peer.statusQueries >= queries + 2; }, kMachineRoadWaitMs))
        << "waiting for two status reports after the refusal";
    EXPECT_TRUE(machine.peer.lines.mid(firstLine).filter(QRegularExpression(QStringLiteral("^G"))).isEmpty())
        << machine.peer.lines.mid(firstLine).join(u'|').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->jobState() == JobControlView::Idle; }, kMachineRoadWaitMs))
        << "waiting for the page to leave its running look";
    window->disconnectUSBDevice();
}
