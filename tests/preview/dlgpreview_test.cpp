// The job preview dialog: the time text, the slider over the job's vertices, and its looks in both themes.
#include <QDir>
#include <QApplication>
#include <algorithm>
#include <cmath>
#include <QImage>
#include <QWheelEvent>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

#include "dlgpreview.h"
#include "lc_devicetestdoor.h"
#include "lc_device.h"
#include "lc_previewpicture.h"
#include "lc_rivivizeposition.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_image.h"
#include "flutheme.h"
#include "previewwidget.h"

TEST(DlgPreview, EstimatedTimeShowsHoursMinutesSeconds)
{
    const struct {
        long seconds;
        const char* text;
    } cases[] = {
        {0, "00:00:00"},  {3725, "01:02:05"},    {3661, "01:01:01"},
        {59, "00:00:59"}, {360000, "100:00:00"}, // hours are not wrapped
        {-5, "00:00:00"},                        // a negative estimate shows as none
    };
    DlgPreview dialog;
    for (const auto& c : cases) {
        EXPECT_EQ(DlgPreview::formatDuration(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
        dialog.setEstimatedTime(c.seconds);
        const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                                [&](QLabel* l) { return l->text() == QString::fromLatin1(c.text); }));
    }
}

TEST(DlgPreview, SliderRunsOverTheVerticesAndDrivesTheProgress)
{
    std::vector<float> positions(4 * 3, 10.0f);
    std::vector<float> colours(4 * 3, 0.0f);
    DlgPreview dialog;
    dialog.setPosition(&positions, &colours);
    auto* slider = dialog.findChild<QSlider*>();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 4);
    EXPECT_EQ(slider->value(), 4);
    slider->setValue(2);
    EXPECT_FLOAT_EQ(dialog.previewWidget()->progress(), 0.5f);
    EXPECT_EQ(dialog.previewWidget()->drawnVertexCount(), 2);

    // An empty job: range 0..0, and the progress stays a number.
    std::vector<float> none;
    dialog.setPosition(&none, &none);
    EXPECT_EQ(slider->maximum(), 0);
    dialog.onSliderValueChanged(0);
    EXPECT_FLOAT_EQ(dialog.previewWidget()->progress(), 0.0f);
}

TEST(DlgPreview, LooksRightInBothThemes)
{
    std::vector<float> positions{100, 100, 0, 900, 100, 0, 900, 500, 0};
    std::vector<float> colours{1, 0, 0, 1, 0, 0, 0, 0, 1};
    QDir().mkpath(TK_TEST_OUTPUT_DIR);
    for (FluThemeType::ThemeMode mode : {FluThemeType::Light, FluThemeType::Dark}) {
        FluTheme::getInstance()->setThemeMode(mode);
        DlgPreview dialog;
        dialog.setPosition(&positions, &colours);
        dialog.setEstimatedTime(3725);
        EXPECT_EQ(dialog.size(), QSize(800, 600));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("预览"));
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        const QString name = mode == FluThemeType::Dark ? QStringLiteral("dark") : QStringLiteral("light");
        EXPECT_TRUE(dialog.grab().save(QStringLiteral(TK_TEST_OUTPUT_DIR "/DlgPreview_%1.png").arg(name)));
        const QColor body = dialog.grab().toImage().pixelColor(5, 595);
        EXPECT_EQ(body, mode == FluThemeType::Dark ? QColor(0x43, 0x43, 0x43) : QColor(Qt::white));
    }
    FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
}

namespace {
// The picture saved to file and placed in graphic, its lower left at `at`, one pixel a millimetre times scale, on a
// new image layer "C01" without dithering, which is returned for the settings of each job.
RS_EngraveConfig* placePhoto(RS_Graphic& graphic, const QImage& picture, const QString& file, const RS_Vector& at,
                             double scale)
{
    auto* layer = new RS_EngraveConfig(3);
    layer->name = "C01";
    layer->mode = RS2::EngraveImage;
    layer->imageMode = RS2::DitherNone;
    graphic.getEngraveLayerList()->add(layer);
    EXPECT_TRUE(picture.save(file));
    auto* image = new RS_Image(
        &graphic,
        RS_ImageData(0, at, RS_Vector(1, 0), RS_Vector(0, 1), RS_Vector(1, 1), file.toStdString(), 50, 50, 0));
    image->update();
    if (scale != 1.0)
        image->scale(at, RS_Vector(scale, scale));
    image->setEngraveConfig(layer);
    graphic.addEntity(image);
    return layer;
}

// A 49.5 × 33 mm photo at 10 lines per mm on a 400 × 300 bed turned as the GRBL presets turn it: a grey ramp
// from white on the left to black on the right, with a black square in its top-left quarter.
struct PhotoJob {
    RS_Graphic graphic;
    LC_Device::Settings device;
    std::vector<float> positions;
    std::vector<float> colours;

    explicit PhotoJob(const QString& pictureFile)
    {
        graphic.newDoc();
        QImage picture(99, 66, QImage::Format_RGB32);
        for (int x = 0; x < picture.width(); ++x) {
            const int grey = 255 - 255 * x / (picture.width() - 1);
            for (int y = 0; y < picture.height(); ++y)
                picture.setPixel(x, y, x < 30 && y < 30 ? qRgb(0, 0, 0) : qRgb(grey, grey, grey));
        }
        placePhoto(graphic, picture, pictureFile, RS_Vector(100, 100), 0.5)->maxPower = 30;
        LC_DeviceTestDoor::setMatrix(device, RS_Matrix(-1, 0, 0, -1, 400, 300));
        device.powerValueMax = 1000;
        device.enableFinish = true;
        device.finishPosition = RS_Vector(0, 0);
        LC_RivivIzePosition writer(device);
        writer.generate(&graphic);
        writer.savedPosition(&positions, &colours);
    }
};
} // namespace

TEST(DlgPreview, APhotoShowsTheGreysItBurnsAndTheHeadStartsWhereTheMachineDoes)
{
    QDir().mkpath(TK_TEST_OUTPUT_DIR);
    PhotoJob job(QStringLiteral(TK_TEST_OUTPUT_DIR "/DlgPreview_photo_source.png"));
    DlgPreview dialog;
    dialog.setPosition(&job.positions, &job.colours);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    PreviewWidget* view = dialog.previewWidget();
    // Zoomed in on the photo, as a user looks at it.
    for (int k = 0; k < 8; ++k) {
        const QPointF centre = view->toWidget(125, 116);
        QWheelEvent wheel(centre, view->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &wheel);
    }
    const QImage shot = view->grab().toImage();
    EXPECT_TRUE(shot.save(QStringLiteral(TK_TEST_OUTPUT_DIR "/DlgPreview_photo.png")));
    // The darkest grey near a point, two pixels either way.
    const auto pixelOf = [&](double x, double y) {
        return (view->toWidget(static_cast<float>(x), static_cast<float>(y)) * shot.devicePixelRatio()).toPoint();
    };
    const auto greyAt = [&](double x, double y) {
        int darkest = 255;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                darkest = std::min(darkest, qGray(shot.pixel(pixelOf(x, y) + QPoint(dx, dy))));
        return darkest;
    };
    // No column of the ramp is left white between its runs.
    for (int x = pixelOf(101, 105).x(); x < pixelOf(149, 105).x(); ++x)
        EXPECT_LT(qGray(shot.pixel(x, pixelOf(101, 105).y())), 250) << "a white column at " << x;
    // The black square burns at the layer's full power: black; the ramp's dark end nearly so, its middle grey.
    EXPECT_LT(greyAt(107, 129), 20);
    EXPECT_LT(greyAt(148.5, 105), 40);
    EXPECT_NEAR(greyAt(124.75, 105), 128, 30);
    // The travels from the machine's origin, the canvas's top right, to the photo's corner and back from its last
    // row, each in its own grey all the way.
    const int travel = qGray(LC_RivivIzePosition::TravelColour);
    EXPECT_NEAR(greyAt(250, 200), travel, 12);
    EXPECT_NEAR(greyAt(250, 216.5), travel, 12);
}

namespace {
// A photo of seven grey steps, each burning at one of the powers a user's ramp burns (98 % down to 33 % of the
// layer's), 10 × 20 mm each at 5 lines per mm, in the middle of the bed, so that it stays in view as the wheel
// zooms in about it.
struct RampJob {
    static constexpr double kPowers[7] = {0.98, 0.91, 0.79, 0.68, 0.58, 0.44, 0.33};
    static constexpr double kLeft = 465.0;
    static constexpr double kBottom = 282.5;
    static constexpr double kStepWidth = 10.0;
    static constexpr double kHeight = 20.0;
    RS_Graphic graphic;
    std::vector<float> positions;
    std::vector<float> colours;
    std::vector<LC_PreviewPicture> pictures;

    explicit RampJob(const QString& pictureFile)
    {
        graphic.newDoc();
        // One pixel a millimetre.
        QImage picture(static_cast<int>(7 * kStepWidth), static_cast<int>(kHeight), QImage::Format_RGB32);
        for (int x = 0; x < picture.width(); ++x) {
            const int grey = static_cast<int>(std::lround(255 * (1.0 - kPowers[x / static_cast<int>(kStepWidth)])));
            for (int y = 0; y < picture.height(); ++y)
                picture.setPixel(x, y, qRgb(grey, grey, grey));
        }
        placePhoto(graphic, picture, pictureFile, RS_Vector(kLeft, kBottom), 1.0)->resolution = 5.0;
        LC_Device::Settings device;
        LC_RivivIzePosition writer(device);
        writer.generate(&graphic);
        writer.savedPosition(&positions, &colours);
        pictures = writer.takePictures();
    }
};

// The mean darkness (0 white, 1 black) of the shown pixels inside step k, a margin of 2 mm inside its edges.
double rampStepDarkness(const PreviewWidget& view, const QImage& shot, int k)
{
    const double x0 = RampJob::kLeft + k * RampJob::kStepWidth + 2.0;
    const QPointF a = view.toWidget(static_cast<float>(x0), static_cast<float>(RampJob::kBottom + 2.0));
    const QPointF b = view.toWidget(static_cast<float>(x0 + RampJob::kStepWidth - 4.0),
                                    static_cast<float>(RampJob::kBottom + RampJob::kHeight - 2.0));
    const QRect area = QRectF(a * shot.devicePixelRatio(), b * shot.devicePixelRatio())
                           .normalized()
                           .toAlignedRect()
                           .intersected(shot.rect().adjusted(0, 0, -1, -1));
    double sum = 0.0;
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x, ++count)
            sum += 1.0 - qGray(shot.pixel(x, y)) / 255.0;
    return count > 0 ? sum / count : -1.0;
}
} // namespace

// The photo reads as the job burns it at every zoom: each grey step's mean darkness is its power, and the ramp falls
// step by step, at the first fit (rows far finer than a pixel), a few wheel steps in, and close up.
TEST(DlgPreview, APhotosGreyStepsReadAsTheirPowersAtEveryZoom)
{
    QDir().mkpath(TK_TEST_OUTPUT_DIR);
    RampJob job(QStringLiteral(TK_TEST_OUTPUT_DIR "/DlgPreview_ramp_source.png"));
    ASSERT_EQ(job.pictures.size(), 1u);
    DlgPreview dialog;
    dialog.setPosition(&job.positions, &job.colours, &job.pictures);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    PreviewWidget* view = dialog.previewWidget();
    (void)view->grabFramebuffer();
    const struct {
        const char* name;
        int wheelSteps; // more, in from the last
        int minimumStepPixels;
    } zooms[] = {{"fit", 0, 4}, {"middle", 8, 12}, {"close", 12, 60}};
    for (const auto& zoom : zooms) {
        SCOPED_TRACE(zoom.name);
        for (int k = 0; k < zoom.wheelSteps; ++k) {
            const QPointF centre = view->toWidget(static_cast<float>(RampJob::kLeft + 3.5 * RampJob::kStepWidth),
                                                  static_cast<float>(RampJob::kBottom + RampJob::kHeight / 2));
            QWheelEvent wheel(centre, view->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(view, &wheel);
        }
        const QImage shot = view->grabFramebuffer();
        EXPECT_TRUE(shot.save(QStringLiteral(TK_TEST_OUTPUT_DIR "/DlgPreview_ramp_%1.png").arg(zoom.name)));
        const double stepPixels =
            (view->toWidget(RampJob::kStepWidth, 0).x() - view->toWidget(0, 0).x()) * shot.devicePixelRatio();
        ASSERT_GE(stepPixels, zoom.minimumStepPixels);
        double before = 2.0;
        for (int k = 0; k < 7; ++k) {
            const double darkness = rampStepDarkness(*view, shot, k);
            EXPECT_NEAR(darkness, RampJob::kPowers[k], 0.04) << "step " << k;
            EXPECT_LT(darkness, before) << "step " << k << " is not lighter than the one before";
            before = darkness;
        }
    }
}
