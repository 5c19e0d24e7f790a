// The road a user takes on the laser job page: draw a job, open the page, frame it, start it on a GRBL machine,
// pause, resume and watch it finish, against the scripted GRBL machine over a socat pseudo-terminal pair; and a
// job with a hidden layer, which the machine never gets.
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include "../devices/alertrecorder.h"
#include "../devices/grblpeer.h"
#include "../devices/ptypair.h"
#include "flupushbutton.h"
#include "fluslider.h"
#include "flutext.h"
#include "jobcontrolview.h"
#include "laserwindowtest.h"
#include "mainlaserworkflow.h"
#include "qc_applicationwindow.h"

namespace {
constexpr int kJobRoadWaitMs = 20000;

class LaserJobRoadTest : public LaserWindowTest {
protected:
    static FluPushButton* button(QWidget* root, FluPushButtonType::ButtonMode type, const char* text = nullptr)
    {
        for (FluPushButton* b : root->findChildren<FluPushButton*>()) {
            if (b->getButtonType() == type && (!text || b->text() == QLatin1String(text)))
                return b;
        }
        return nullptr;
    }
};
} // namespace

TEST_F(LaserJobRoadTest, DrawnJobFramedStartedPausedResumedAndFinished)
{
    PtyPair pty;
    ASSERT_TRUE(pty.isReady());
    GrblPeer peer(pty.machineEnd());
    // As a real machine does, it reports Jog until the frame's queued jogs are done.
    peer.setJogReports(6);

    window->onProjectTabAddClicked();
    RS_Graphic* drawing = QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument();
    ASSERT_NE(drawing, nullptr);
    // 10 mm/s: the job takes a few seconds, so its estimate is more than zero.
    addCutLines(drawing, 600, {{RS_Vector(10, 10), RS_Vector(40, 30)}, {RS_Vector(40, 30), RS_Vector(60, 10)}});
    writeStaleCacheJob();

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
    ASSERT_TRUE(page->isVisible());
    JobControlView* view = page->body();
    // The page shows the drawn job's path, whole.
    EXPECT_GT(view->previewPositions().size(), 0u);
    EXPECT_EQ(view->findChild<FluSlider*>()->maximum(), static_cast<int>(view->previewPositions().size() / 3));
    EXPECT_GT(view->estimatedTime(), 0);

    // Framing on a plain GRBL laser: the head traces the box with the beam off, and nothing stays armed.
    QTest::mouseClick(button(view, FluPushButtonType::General, "Frame"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.lines.filter(QStringLiteral("$J=")).size() == 5; }, kJobRoadWaitMs));
    EXPECT_TRUE(peer.lines.filter(QStringLiteral("M4")).isEmpty());
    EXPECT_FALSE(peer.beamOn());
    // A job waits for the frame's moves to end: GRBL refuses G-code while it jogs.
    const int queries = peer.statusQueries;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return peer.statusQueries > queries + 2 && window->getDeviceMachineState() == 1; }, kJobRoadWaitMs));
    // Once the frame is done the page switches the spindle off, after the last of the frame's moves.
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.lines.contains(QStringLiteral("M5")); }, kJobRoadWaitMs));
    EXPECT_GT(peer.lines.indexOf(QStringLiteral("M5")), peer.lines.lastIndexOf(QRegularExpression("^\\$J=")));

    // Start, with the machine holding the lines so the job can be paused and resumed on the way.
    peer.setAutoAnswer(false);
    FluPushButton* start = button(view, FluPushButtonType::ProduceStart);
    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_EQ(view->jobState(), JobControlView::Running);
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.heldLines() > 0; }, kJobRoadWaitMs))
        << alerts.messages.join(u'|').toStdString();
    EXPECT_FALSE(peer.lines.contains(QString::fromLatin1(kStaleLine).trimmed()));

    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_EQ(start->text(), QStringLiteral("Resume"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.realtime.contains('!'); }, kJobRoadWaitMs));
    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_EQ(start->text(), QStringLiteral("Pause"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.realtime.contains('~'); }, kJobRoadWaitMs));

    peer.setAutoAnswer(true);
    peer.release(peer.heldLines());
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->jobState() == JobControlView::Idle; }, kJobRoadWaitMs))
        << alerts.messages.join(u'|').toStdString();
    EXPECT_EQ(start->text(), QStringLiteral("Start"));
    const QList<int> counts = window->getDeviceFileLineCount();
    EXPECT_GT(counts.at(0), 2);
    // The last progress post always arrives: the page ends at 100 %.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (FluText* text : view->findChildren<FluText*>()) {
                if (text->text() == QStringLiteral("100.00%"))
                    return true;
            }
            return false;
        },
        kJobRoadWaitMs))
        << alerts.messages.join(u'|').toStdString();
    EXPECT_FALSE(peer.overflowed);
    EXPECT_FALSE(peer.beamOn());
    // The device-home question on connecting is the only alert of the road.
    EXPECT_EQ(alerts.titles.size(), 1) << alerts.messages.join(u'|').toStdString()
                                       << peer.lines.join(u'|').toStdString();

    window->disconnectUSBDevice();
}

TEST_F(LaserJobRoadTest, AHiddenLayerIsNeitherPreviewedNorSent)
{
    PtyPair pty;
    ASSERT_TRUE(pty.isReady());
    GrblPeer peer(pty.machineEnd());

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

    QTest::mouseClick(button(view, FluPushButtonType::ProduceStart), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.lines.contains(QStringLiteral("M2")); }, kJobRoadWaitMs))
        << alerts.messages.join(u'|').toStdString() << peer.lines.join(u'|').toStdString();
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
