// The job preview dialog: the time text, the slider over the job's vertices, and its looks in both themes.
#include <QDir>
#include <QApplication>
#include <algorithm>
#include <QImage>
#include <QWheelEvent>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

#include "dlgpreview.h"
#include "lc_device.h"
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
        auto* layer = new RS_EngraveConfig(3);
        layer->name = "C01";
        layer->mode = RS2::EngraveImage;
        layer->imageMode = RS2::DitherNone;
        layer->maxPower = 30;
        graphic.getEngraveLayerList()->add(layer);
        QImage picture(99, 66, QImage::Format_RGB32);
        for (int x = 0; x < picture.width(); ++x) {
            const int grey = 255 - 255 * x / (picture.width() - 1);
            for (int y = 0; y < picture.height(); ++y)
                picture.setPixel(x, y, x < 30 && y < 30 ? qRgb(0, 0, 0) : qRgb(grey, grey, grey));
        }
        EXPECT_TRUE(picture.save(pictureFile));
        const RS_Vector at(100, 100);
        auto* image = new RS_Image(&graphic,
                                   RS_ImageData(0, at, RS_Vector(1, 0), RS_Vector(0, 1), RS_Vector(1, 1),
                                                pictureFile.toStdString(), 50, 50, 0));
        image->update();
        image->scale(at, RS_Vector(0.5, 0.5));
        image->setEngraveConfig(layer);
        graphic.addEntity(image);
        device.matrix = RS_Matrix(-1, 0, 0, -1, 400, 300);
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
