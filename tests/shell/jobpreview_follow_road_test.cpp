// The laser job page's preview is the job the machine would get after every change made while the page shows: the
// starting form picked from its list and another device chosen, each time as the drawing exports it now.
#include <QImage>
#include <QListWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "flucombobox.h"
#include "flupopup.h"
#include "flupopupitem.h"
#include "jobcontrolview.h"
#include "laserwindowtest.h"
#include "main_window_road.h"
#include "mainlaserworkflow.h"
#include "page_pictures.h"
#include "previewwidget.h"
#include "qc_applicationwindow.h"
#include "rs_image.h"

namespace {
constexpr int kFollowRoadWaitMs = 20000;

class JobPreviewFollowRoadTest : public LaserWindowTest {};

// The job's preview points and time as the drawing and the devices give them now.
struct ExportedJob {
    std::vector<float> positions;
    long seconds = 0;
};

ExportedJob exportNow()
{
    ExportedJob job;
    std::vector<float> colours;
    QC_ApplicationWindow::getAppWindow()->slotFileExportPosition(&job.positions, &colours, &job.seconds);
    return job;
}

// A photo of a grey ramp, 60 × 20 mm, on an image layer of its own.
void addGreyRamp(RS_Graphic* drawing, const QString& file)
{
    QImage picture(60, 20, QImage::Format_RGB32);
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y)
            picture.setPixel(x, y, qRgb(x * 4, x * 4, x * 4));
    ASSERT_TRUE(picture.save(file));
    auto* layer = new RS_EngraveConfig(3);
    layer->name = "C02";
    layer->mode = RS2::EngraveImage;
    layer->imageMode = RS2::DitherNone;
    drawing->getEngraveLayerList()->add(layer);
    auto* image = new RS_Image(drawing,
                               RS_ImageData(0, RS_Vector(80, 120), RS_Vector(1, 0), RS_Vector(0, 1), RS_Vector(1, 1),
                                            file.toStdString(), 50, 50, 0));
    image->update();
    image->setEngraveConfig(layer);
    drawing->addEntity(image);
}

// The starting form's entry picked from its list, as a person picks it.
void pickStartingForm(FluComboBox* form, int index)
{
    pointerClick(form);
    auto* popup = form->findChild<FluPopup*>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([popup] { return popup->isVisible(); }, kFollowRoadWaitMs));
    auto* list = popup->findChild<QListWidget*>();
    ASSERT_NE(list, nullptr);
    ASSERT_LT(index, list->count());
    // The list shows a few entries at a time: the entry is scrolled to, as a person scrolls to it.
    list->scrollToItem(list->item(index));
    auto* row = qobject_cast<FluPopupItem*>(list->itemWidget(list->item(index)));
    ASSERT_NE(row, nullptr);
    pointerClick(row);
    EXPECT_EQ(form->getIndex(), index);
}
} // namespace

TEST_F(JobPreviewFollowRoadTest, ThePreviewIsTheJobAfterEveryChangeMadeWhileThePageShows)
{
    restartWithALaserChosen();
    // A second machine whose origin is at the other corner of a larger bed.
    window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Large laser"), 600,
                                  400, LaserDef::REAR_RIGHT);
    window->onProjectTabAddClicked();
    RS_Graphic* drawing = QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument();
    ASSERT_NE(drawing, nullptr);
    addCutLines(drawing, 6000, {{RS_Vector(60, 40), RS_Vector(140, 90)}, {RS_Vector(140, 90), RS_Vector(200, 40)}});
    addGreyRamp(drawing, window->getCacheDir() + QStringLiteral("/follow_ramp.png"));
    window->onMainLaserWorkflow();
    auto* page = window->findChild<MainLaserWorkflow*>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isVisible());
    JobControlView* view = page->body();
    FluComboBox* form = startingForm(view);
    ASSERT_NE(form, nullptr);
    QCoreApplication::processEvents();
    const auto expectTheJobNow = [&](const char* after) {
        QCoreApplication::processEvents();
        const ExportedJob now = exportNow();
        ASSERT_FALSE(now.positions.empty()) << after;
        EXPECT_EQ(view->previewPositions(), now.positions) << "the preview is not the job after " << after;
        EXPECT_EQ(view->estimatedTime(), now.seconds) << after;
    };
    expectTheJobNow("the page opened");

    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"Absolute Position picked", [&] { pickStartingForm(form, 2); }},
        {"Current Position picked", [&] { pickStartingForm(form, 0); }},
        {"User Origin picked", [&] { pickStartingForm(form, 1); }},
        {"Absolute Position picked again", [&] { pickStartingForm(form, 2); }},
        {"another device chosen", [&] { window->selectDeviceFromDeviceList(1); }},
    };
    std::vector<std::vector<float>> shown;
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        c.change();
        expectTheJobNow(c.what);
        shown.push_back(view->previewPositions());
    }
    // The changes moved the job: its start from the head is not its start from the machine's origin, nor is one
    // machine's origin the other's.
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_NE(shown[3], shown[4]);
    int saved = 0;
    forEachLook([&](bool dark, bool chinese) {
        QCoreApplication::processEvents();
        saved += page->grab().save(picturePath(QStringLiteral("LaserRoad_preview_follows"), dark, chinese)) ? 1 : 0;
    });
    EXPECT_EQ(saved, 4);
}
