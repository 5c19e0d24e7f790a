// The roads a user takes on the laser job page against the scripted GRBL machine over a socat pseudo-terminal
// pair: draw a job, connect a stock machine, frame it, start it, pause, resume and watch it run to its end; jog,
// then start at once; a job with a hidden layer, which the machine never gets; and a job placed from the head, which
// burns inside the box its frame traced.
#include <QDir>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "alertrecorder.h"
#include "../devices/grblpeer.h"
#include "../devices/ptypair.h"
#include "../devices/scriptedmachine.h"
#include "flupushbutton.h"
#include "fluslider.h"
#include "flutext.h"
#include "flutoolbutton.h"
#include "jobcontrolview.h"
#include "job_page_reading.h"
#include "jogwidget.h"
#include "controller.h"
#include "laserdef.h"
#include "laserdevice.h"
#include "laserwindowtest.h"
#include "mainlaserworkflow.h"
#include "open_alert.h"
#include "qc_applicationwindow.h"

namespace {
constexpr int kJobRoadWaitMs = 20000;
const char* const kJobPowerQuestion = "The machine's power scale differs";

class LaserJobRoadTest : public LaserWindowTest {
protected:
    // The machine position of X the page shows.
    static QString shownMachineX(JobControlView* view)
    {
        return view->findChildren<QWidget*>(QStringLiteral("CoordWidget"))
            .first()
            ->findChildren<FluText*>()
            .at(2)
            ->text();
    }
    // A drawn job of two cuts, a GRBL laser in the device list, connected to the peer; the laser page shown.
    JobControlView* connectAndOpenThePage(ScriptedMachine& machine)
    {
        window->onProjectTabAddClicked();
        RS_Graphic* drawing = QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument();
        EXPECT_NE(drawing, nullptr);
        // 10 mm/s: the job takes a few seconds, so its estimate is more than zero.
        addCutLines(drawing, 600, {{RS_Vector(10, 10), RS_Vector(40, 30)}, {RS_Vector(40, 30), RS_Vector(60, 10)}});
        writeStaleCacheJob();
        window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Bench laser"), 400,
                                      300, LaserDef::FRONT_LEFT);
        window->connectUSBDevice(0, machine.pty.programEnd());
        EXPECT_EQ(window->getDeviceConnectType(), 1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return machine.peer.statusQueries > 0; }, kJobRoadWaitMs));
        window->show();
        window->onMainLaserWorkflow();
        auto* page = window->findChild<MainLaserWorkflow*>();
        EXPECT_NE(page, nullptr);
        return page ? page->body() : nullptr;
    }
};
} // namespace

TEST_F(LaserJobRoadTest, DrawnJobFramedStartedPausedResumedAndFinished)
{
    // A stock machine: it takes S0 to S1000.
    ScriptedMachine machine(GrblPeer::kStockSScale);
    ASSERT_TRUE(machine.isReady());
    GrblPeer& peer = machine.peer;
    // As a real machine does, it reports Jog while the frame's jogs run and Run while the job's moves do.
    peer.setJogReports(2);
    peer.setMovesPerReport(1);
    AlertRecorder alerts;
    // The user takes the machine's power range for the device when asked.
    alerts.confirmTitles << QLatin1String(kJobPowerQuestion);
    JobControlView* view = connectAndOpenThePage(machine);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QC_ApplicationWindow::getAppWindow()->getDevicePowerValueMax() == 1000; },
                                kJobRoadWaitMs))
        << alerts.titles.join(u'|').toStdString();
    // The page shows the drawn job's path, whole.
    EXPECT_GT(view->previewPositions().size(), 0u);
    EXPECT_EQ(view->findChild<FluSlider*>()->maximum(), static_cast<int>(view->previewPositions().size() / 3));
    EXPECT_GT(view->estimatedTime(), 0);
    FluPushButton* start = pageButton(view, FluPushButtonType::ProduceStart);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownMachineState(view) == QStringLiteral("Idle"); }, kJobRoadWaitMs));
    EXPECT_TRUE(start->isEnabled());

    // Framing on a plain GRBL laser: the head traces the box with the beam off, and nothing stays armed.
    QTest::mouseClick(pageButton(view, FluPushButtonType::General, "Frame"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.lines.filter(QStringLiteral("$J=")).size() == 5; }, kJobRoadWaitMs));
    EXPECT_TRUE(peer.lines.filter(QStringLiteral("M4")).isEmpty());
    EXPECT_FALSE(peer.beamOn());
    // While the frame runs the page says so, and Start clicked then is refused in words: nothing runs between the
    // frame's moves, and the job never went.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownMachineState(view) == QStringLiteral("Jog"); }, kJobRoadWaitMs));
    ASSERT_TRUE(start->isEnabled());
    const qsizetype framing = peer.lines.size();
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    alerts.beforeAnswer = [](const QString&) {
        EXPECT_TRUE(openAlert()->grab().save(QStringLiteral(TK_TEST_OUTPUT_DIR "/laserjob_start_under_frame.png")));
    };
    QTest::mouseClick(start, Qt::LeftButton);
    const QString underFrame = QStringLiteral("The job was not started: a frame is being traced, and this would run "
                                              "between its moves; until the frame is done only Hold, Resume and Stop "
                                              "reach the machine.");
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.messages.contains(underFrame); }, kJobRoadWaitMs))
        << alerts.messages.join(u'|').toStdString();
    alerts.beforeAnswer = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownMachineState(view) == QStringLiteral("Idle") && start->isEnabled(); },
                                kJobRoadWaitMs));
    EXPECT_EQ(view->jobState(), JobControlView::Idle);
    EXPECT_TRUE(peer.lines.mid(framing).filter(QRegularExpression(QStringLiteral("^G0*1\\b"))).isEmpty())
        << peer.lines.mid(framing).join(u'|').toStdString();
    // Once the frame is done the page switches the spindle off, after the last of the frame's moves.
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.lines.contains(QStringLiteral("M5")); }, kJobRoadWaitMs));
    EXPECT_GT(peer.lines.indexOf(QStringLiteral("M5")), peer.lines.lastIndexOf(QRegularExpression("^\\$J=")));

    // Start, with the machine holding the lines so the job can be paused and resumed on the way.
    peer.setAutoAnswer(false);
    const int firstJobLine = peer.lines.size();
    QTest::mouseClick(start, Qt::LeftButton);
    // The job is written and waits for the machine: nothing says it runs until its first line goes.
    EXPECT_EQ(view->jobState(), JobControlView::Starting);
    EXPECT_EQ(start->text(), QStringLiteral("Start"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.heldLines() > 0; }, kJobRoadWaitMs))
        << alerts.messages.join(u'|').toStdString();
    EXPECT_EQ(view->jobState(), JobControlView::Running);
    EXPECT_EQ(start->text(), QStringLiteral("Pause"));
    EXPECT_FALSE(peer.lines.contains(QString::fromLatin1(kStaleLine).trimmed()));

    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_EQ(start->text(), QStringLiteral("Resume"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.realtime.contains('!'); }, kJobRoadWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownMachineState(view) == QStringLiteral("Hold"); }, kJobRoadWaitMs));
    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_EQ(start->text(), QStringLiteral("Pause"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.realtime.contains('~'); }, kJobRoadWaitMs));

    // The machine carries the moves out one status report at a time: the page follows the head and its state.
    peer.setAutoAnswer(true);
    peer.release(peer.heldLines());
    QStringList seenX;
    bool sawRun = false;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (view->jobState() == JobControlView::Idle)
                return true;
            if (!seenX.contains(shownMachineX(view)))
                seenX.append(shownMachineX(view));
            sawRun = sawRun || shownMachineState(view) == QStringLiteral("Run");
            return false;
        },
        kJobRoadWaitMs))
        << alerts.messages.join(u'|').toStdString();
    EXPECT_GE(seenX.size(), 3) << seenX.join(u'|').toStdString();
    EXPECT_TRUE(sawRun);
    // It ended once the machine was idle again, and the page says that the job ran to its end.
    EXPECT_FALSE(peer.moving());
    EXPECT_EQ(shownMachineState(view), QStringLiteral("Idle"));
    EXPECT_EQ(start->text(), QStringLiteral("Start"));
    EXPECT_TRUE(start->isEnabled());
    FluText* finish = textStartingWith(view, QStringLiteral("Job finished in "));
    ASSERT_NE(finish, nullptr);
    EXPECT_TRUE(finish->isVisibleTo(view));
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^Job finished in \\d\\d:\\d\\d:\\d\\d$")).match(finish->text()).hasMatch())
        << finish->text().toStdString();
    const QList<int> counts = window->getDeviceFileLineCount();
    EXPECT_GT(counts.at(0), 2);
    // The last progress post always arrives: the page ends at 100 %.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return textStartingWith(view, QStringLiteral("100.00%")) != nullptr; }, kJobRoadWaitMs))
        << alerts.messages.join(u'|').toStdString();
    EXPECT_FALSE(peer.overflowed);
    EXPECT_FALSE(peer.beamOn());
    EXPECT_TRUE(peer.lockedOut.isEmpty()) << peer.lockedOut.join(u'|').toStdString();
    // The layer's 40 % went out on the machine's own scale.
    double highestS = 0.0;
    static const QRegularExpression sWord(QStringLiteral("S(\\d+(\\.\\d+)?)"));
    for (const QString& line : peer.lines.mid(firstJobLine)) {
        QRegularExpressionMatchIterator it = sWord.globalMatch(line);
        while (it.hasNext())
            highestS = std::max(highestS, it.next().captured(1).toDouble());
    }
    EXPECT_DOUBLE_EQ(highestS, 400.0);
    // The device-home question on connecting, the power scale and the Start refused under the frame (a refusal has no
    // heading of its own) are the only alerts of the road.
    EXPECT_EQ(alerts.titles, (QStringList{QStringLiteral("Device Home"), QLatin1String(kJobPowerQuestion), QString()}))
        << alerts.messages.join(u'|').toStdString() << peer.lines.join(u'|').toStdString();

    window->disconnectUSBDevice();
}

// A new user jogs the head into place and presses Start at once: the machine is still jogging when the job
// would begin, and GRBL answers every G-code line with error:9 while it jogs. The job waits for the jog's end.
TEST_F(LaserJobRoadTest, JogThenStartAtOnce)
{
    ScriptedMachine machine;
    ASSERT_TRUE(machine.isReady());
    GrblPeer& peer = machine.peer;
    peer.setJogReports(3);
    AlertRecorder alerts;
    JobControlView* view = connectAndOpenThePage(machine);
    ASSERT_NE(view, nullptr);
    FluPushButton* start = pageButton(view, FluPushButtonType::ProduceStart);
    ASSERT_TRUE(QTest::qWaitFor([&] { return start->isEnabled() && shownMachineState(view) == QStringLiteral("Idle"); },
                                kJobRoadWaitMs));

    // The pad's X+ (its buttons in grid order: A-, Y+, A+, X-, Stop, X+, ...), then Start before any report.
    FluToolButton* xPlus = view->findChild<JogWidget*>()->findChildren<FluToolButton*>().value(5);
    ASSERT_NE(xPlus, nullptr);
    QTest::mouseClick(xPlus, Qt::LeftButton);
    QTest::mouseClick(start, Qt::LeftButton);
    // Still jogging: the job waits for the machine to rest, and the page does not show it running meanwhile.
    EXPECT_EQ(view->jobState(), JobControlView::Starting);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->jobState() == JobControlView::Idle; }, kJobRoadWaitMs))
        << alerts.messages.join(u'|').toStdString();
    EXPECT_NE(textStartingWith(view, QStringLiteral("Job finished in ")), nullptr);
    EXPECT_TRUE(peer.lockedOut.isEmpty()) << peer.lockedOut.join(u'|').toStdString();
    EXPECT_EQ(alerts.titles, QStringList{QStringLiteral("Device Home")}) << alerts.messages.join(u'|').toStdString();
    // The jog went first and was cancelled before the job's first line.
    const qsizetype jog = peer.raw.indexOf("$J=");
    const qsizetype cancel = peer.raw.indexOf(char(0x85));
    ASSERT_GE(jog, 0);
    EXPECT_GT(cancel, jog);
    EXPECT_TRUE(peer.reported.contains(QStringLiteral("Jog")));
    EXPECT_FALSE(peer.moving());

    window->disconnectUSBDevice();
}

TEST_F(LaserJobRoadTest, AHiddenLayerIsNeitherPreviewedNorSent)
{
    ScriptedMachine machine;
    ASSERT_TRUE(machine.isReady());
    PtyPair& pty = machine.pty;
    GrblPeer& peer = machine.peer;

    window->onProjectTabAddClicked();
    QC_ApplicationWindow* facade = QC_ApplicationWindow::getAppWindow();
    RS_Graphic* drawing = facade->getCurrentWindowDocument();
    ASSERT_NE(drawing, nullptr);
    addCutLines(drawing, 6000, {{RS_Vector(10, 10), RS_Vector(40, 30)}});
    addCutLines(drawing, 6000, {{RS_Vector(123.5, 77.25), RS_Vector(150.75, 88.5)}}, 4, "C02");
    // The eye of C02 is switched off, as its row's eye button does it.
    facade->slotLayerToggleView(4);
    ASSERT_FALSE(facade->getLayerView(4));

    window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Bench laser"), 400,
                                  300, LaserDef::FRONT_LEFT);
    AlertRecorder alerts;
    window->connectUSBDevice(0, pty.programEnd());
    ASSERT_EQ(window->getDeviceConnectType(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.statusQueries > 0; }, kJobRoadWaitMs));

    window->show();
    window->onMainLaserWorkflow();
    auto* page = window->findChild<MainLaserWorkflow*>();
    ASSERT_NE(page, nullptr);
    JobControlView* view = page->body();
    // The preview shows C01's line and nothing of C02.
    const std::vector<float>& preview = view->previewPositions();
    ASSERT_GT(preview.size(), 3u);
    for (std::size_t k = 0; k + 2 < preview.size(); k += 3)
        EXPECT_LE(preview[k], 40.0f) << "point " << k / 3;

    // Start waits for an idle machine, as a user sees it.
    FluPushButton* start = pageButton(view, FluPushButtonType::ProduceStart);
    ASSERT_TRUE(QTest::qWaitFor([&] { return start->isEnabled() && shownMachineState(view) == QStringLiteral("Idle"); },
                                kJobRoadWaitMs));
    QTest::mouseClick(start, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.lines.contains(QStringLiteral("M2")); }, kJobRoadWaitMs))
        << alerts.messages.join(u'|').toStdString() << peer.lines.join(u'|').toStdString();
    // The job runs to its end: the page ends idle and shows the finish.
    ASSERT_TRUE(QTest::qWaitFor([&] { return textStartingWith(view, QStringLiteral("Job finished in ")) != nullptr; },
                                kJobRoadWaitMs))
        << alerts.messages.join(u'|').toStdString();
    EXPECT_EQ(shownMachineState(view), QStringLiteral("Idle"));
    const QString sent = peer.lines.join(u'|');
    EXPECT_TRUE(sent.contains(QStringLiteral("X40Y30"))) << sent.toStdString();
    // No layer C02 and no move to its line; its line stays inside the bounds comment, as the drawing's.
    EXPECT_FALSE(sent.contains(QLatin1String("C02"))) << sent.toStdString();
    for (const QString& line : peer.lines) {
        for (const char* hidden : {"123.5", "77.25", "150.75", "88.5"})
            EXPECT_TRUE(line.startsWith(u';') || !line.contains(QLatin1String(hidden))) << line.toStdString();
    }
    // The job went out named for the machine it was made for.
    QFile job(window->getCacheDir() + QStringLiteral("/temp.nc"));
    ASSERT_TRUE(job.open(QIODevice::ReadOnly));
    EXPECT_EQ(job.readLine().trimmed(), QByteArray("; TavrinKep job for Bench laser"));

    window->disconnectUSBDevice();
}

// Placed from the head ("Current Position"), with a hidden layer's shape to the lower left of what is shown: the user
// frames, places the material inside the traced box and starts. Every line the machine burns lies inside that box.
TEST_F(LaserJobRoadTest, AJobFromTheHeadBurnsInsideTheBoxItsFrameTraced)
{
    ScriptedMachine machine;
    ASSERT_TRUE(machine.isReady());
    GrblPeer& peer = machine.peer;

    window->onProjectTabAddClicked();
    QC_ApplicationWindow* facade = QC_ApplicationWindow::getAppWindow();
    RS_Graphic* drawing = facade->getCurrentWindowDocument();
    ASSERT_NE(drawing, nullptr);
    addCutLines(drawing, 6000, {{RS_Vector(60, 50), RS_Vector(110, 80)}, {RS_Vector(110, 80), RS_Vector(140, 50)}});
    addCutLines(drawing, 6000, {{RS_Vector(10, 10), RS_Vector(30, 20)}}, 4, "C02");
    facade->slotLayerToggleView(4);
    ASSERT_FALSE(facade->getLayerView(4));

    window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Bench laser"), 400,
                                  300, LaserDef::FRONT_LEFT);
    AlertRecorder alerts;
    window->connectUSBDevice(0, machine.pty.programEnd());
    ASSERT_EQ(window->getDeviceConnectType(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.statusQueries > 0; }, kJobRoadWaitMs));
    window->modifyDeviceCutOrigin(0, LaserDef::CURRENT_POSITION);
    window->show();
    window->onMainLaserWorkflow();
    auto* page = window->findChild<MainLaserWorkflow*>();
    ASSERT_NE(page, nullptr);
    JobControlView* view = page->body();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownMachineState(view) == QStringLiteral("Idle"); }, kJobRoadWaitMs));

    // Positions from the head, as each line moves it: relative jogs and job lines; absolute job lines are none here.
    static const QRegularExpression word(QStringLiteral("([A-Z])(-?\\d+(?:\\.\\d+)?)"));
    double x = 0.0;
    double y = 0.0;
    double lowX = 0.0;
    double lowY = 0.0;
    double highX = 0.0;
    double highY = 0.0;
    const auto moveBy = [&](const QString& line, const std::function<void(double, double, double, double)>& moved) {
        double dx = 0.0;
        double dy = 0.0;
        bool moves = false;
        QRegularExpressionMatchIterator it = word.globalMatch(line);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            if (m.captured(1) == QLatin1String("X")) {
                dx = m.captured(2).toDouble();
                moves = true;
            } else if (m.captured(1) == QLatin1String("Y")) {
                dy = m.captured(2).toDouble();
                moves = true;
            }
        }
        if (moves) {
            moved(x, y, x + dx, y + dy);
            x += dx;
            y += dy;
        }
    };

    const int firstFrameLine = static_cast<int>(peer.lines.size());
    QTest::mouseClick(pageButton(view, FluPushButtonType::General, "Frame"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return peer.lines.mid(firstFrameLine).filter(QStringLiteral("$J=")).size() == 6; }, kJobRoadWaitMs))
        << peer.lines.mid(firstFrameLine).join(u'|').toStdString();
    for (const QString& jog : peer.lines.mid(firstFrameLine).filter(QStringLiteral("$J="))) {
        ASSERT_TRUE(jog.contains(QLatin1String("G91"))) << jog.toStdString();
        moveBy(jog, [&](double, double, double toX, double toY) {
            lowX = std::min(lowX, toX);
            lowY = std::min(lowY, toY);
            highX = std::max(highX, toX);
            highY = std::max(highY, toY);
        });
    }
    // The frame went round the shown lines' box from the head and back to it.
    EXPECT_NEAR(highX - lowX, 80.0, 1e-3);
    EXPECT_NEAR(highY - lowY, 30.0, 1e-3);
    EXPECT_NEAR(x, 0.0, 1e-3);
    EXPECT_NEAR(y, 0.0, 1e-3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownMachineState(view) == QStringLiteral("Idle"); }, kJobRoadWaitMs));

    // Nothing but Hold, Resume and Stop reaches the machine until the program has seen the frame done.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            const MainWindow::DevicePtr device = window->getCurrentDevice();
            return device && device->getController() && !device->getController()->frameOnMachine();
        },
        kJobRoadWaitMs))
        << "waiting for the frame to be done";
    const int firstJobLine = static_cast<int>(peer.lines.size());
    FluPushButton* start = pageButton(view, FluPushButtonType::ProduceStart);
    ASSERT_TRUE(QTest::qWaitFor([&] { return start->isEnabled(); }, kJobRoadWaitMs));
    QTest::mouseClick(start, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return textStartingWith(view, QStringLiteral("Job finished in ")) != nullptr; },
                                kJobRoadWaitMs))
        << alerts.messages.join(u'|').toStdString();
    const QStringList job = peer.lines.mid(firstJobLine);
    ASSERT_TRUE(job.contains(QStringLiteral("G91"))) << job.join(u'|').toStdString();
    EXPECT_FALSE(job.contains(QStringLiteral("G90"))) << job.join(u'|').toStdString();
    int motion = 0;
    double power = 0.0;
    int burns = 0;
    static const QRegularExpression motionWord(QStringLiteral("G0?([0-3])(?!\\d)"));
    static const QRegularExpression powerWord(QStringLiteral("S(\\d+(?:\\.\\d+)?)"));
    for (const QString& line : job) {
        if (line.startsWith(u';') || line.startsWith(u'$'))
            continue;
        if (const QRegularExpressionMatch m = motionWord.match(line); m.hasMatch())
            motion = m.captured(1).toInt();
        if (const QRegularExpressionMatch m = powerWord.match(line); m.hasMatch())
            power = m.captured(1).toDouble();
        moveBy(line, [&](double fromX, double fromY, double toX, double toY) {
            if (motion == 0 || power <= 0.0)
                return;
            ++burns;
            for (const auto& [px, py] : {std::pair(fromX, fromY), std::pair(toX, toY)}) {
                EXPECT_TRUE(px >= lowX - 1e-3 && px <= highX + 1e-3 && py >= lowY - 1e-3 && py <= highY + 1e-3)
                    << line.toStdString() << " burns at (" << px << ", " << py << ") outside the frame (" << lowX
                    << ", " << lowY << ") to (" << highX << ", " << highY << ")";
            }
        });
    }
    EXPECT_EQ(burns, 2) << job.join(u'|').toStdString();
    // The head ends where the frame began.
    EXPECT_NEAR(x, 0.0, 1e-3);
    EXPECT_NEAR(y, 0.0, 1e-3);

    window->disconnectUSBDevice();
}
