// The laser job page's preview over several jobs in a row against the scripted GRBL machine over a socat
// pseudo-terminal pair: after each job the preview still shows the job, as it did before the first.
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include "../devices/scriptedmachine.h"
#include "alertrecorder.h"
#include "flupushbutton.h"
#include "job_page_reading.h"
#include "jobcontrolview.h"
#include "laserwindowtest.h"
#include "mainlaserworkflow.h"
#include "previewwidget.h"
#include "qc_applicationwindow.h"

namespace {
constexpr int kPreviewRoadWaitMs = 20000;

class JobPreviewRoadTest : public LaserWindowTest {};

// The preview as the page shows it: the picture it paints, not one drawn anew for the grab.
QImage shownPreview(PreviewWidget* preview) { return preview->grab().toImage(); }

// Pixels that are not the preview's white ground: the job's path.
int jobPixels(const QImage& picture)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            count += (picture.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu;
    }
    return count;
}
} // namespace

TEST_F(JobPreviewRoadTest, ThePreviewShowsTheJobAfterEachOfFourJobs)
{
    ScriptedMachine machine;
    ASSERT_TRUE(machine.isReady());
    GrblPeer& peer = machine.peer;
    peer.setMovesPerReport(4);
    restartWindow(false);
    window->onProjectTabAddClicked();
    RS_Graphic* drawing = QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument();
    ASSERT_NE(drawing, nullptr);
    addCutLines(drawing, 6000,
                {{RS_Vector(10, 10), RS_Vector(120, 90)},
                 {RS_Vector(120, 90), RS_Vector(200, 10)},
                 {RS_Vector(200, 10), RS_Vector(10, 10)}});
    window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Bench laser"), 400,
                                  300, LaserDef::FRONT_LEFT);
    AlertRecorder alerts;
    window->connectUSBDevice(0, machine.pty.programEnd());
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.statusQueries > 0; }, kPreviewRoadWaitMs));
    window->onMainLaserWorkflow();
    auto* page = window->findChild<MainLaserWorkflow*>();
    ASSERT_NE(page, nullptr);
    JobControlView* view = page->body();
    auto* preview = view->findChild<PreviewWidget*>();
    ASSERT_NE(preview, nullptr);
    FluPushButton* start = pageButton(view, FluPushButtonType::ProduceStart);
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return start->isEnabled() && shownMachineState(view) == QStringLiteral("Idle"); },
                                kPreviewRoadWaitMs));
    const QImage before = shownPreview(preview);
    ASSERT_GT(jobPixels(before), 200) << "the page shows no job to begin with";

    for (int job = 1; job <= 4; ++job) {
        SCOPED_TRACE(job);
        const int linesBefore = static_cast<int>(peer.lines.size());
        QTest::mouseClick(start, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return peer.lines.size() > linesBefore + 3; }, kPreviewRoadWaitMs))
            << alerts.messages.join(u'|').toStdString();
        // While the job runs and once it has ended, the preview shows it as before.
        EXPECT_EQ(shownPreview(preview), before);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return view->jobState() == JobControlView::Idle && start->text() == QStringLiteral("Start"); },
            kPreviewRoadWaitMs))
            << alerts.messages.join(u'|').toStdString();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return start->isEnabled() && shownMachineState(view) == QStringLiteral("Idle"); },
                            kPreviewRoadWaitMs));
        QCoreApplication::processEvents();
        const QImage after = shownPreview(preview);
        EXPECT_EQ(after, before);
        EXPECT_GT(jobPixels(after), 200);
    }
    window->disconnectUSBDevice();
}
