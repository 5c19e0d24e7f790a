// What a person sees on the canvas: a drawing with lines, circles, text, a picture and a selection,
// painted offscreen and compared with the stored picture.
#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "rs_circle.h"
#include "rs_engraveconfig.h"
#include "rs_image.h"
#include "rs_line.h"
#include "rs_selectedoverlaybox.h"
#include "rs_text.h"
#include "view_test_support.h"
#include "lc_devicetestdoor.h"

namespace {

// The same path serves twice: the test skips when no file exists there, and the text entity takes
// it as its font. The ruler labels instead find their font by family name.
const char* const ScreenshotFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Channels may differ this much (antialiasing), and this share of the pixels may differ more.
constexpr int ScreenshotChannelTolerance = 32;
// For the 640 by 400 shot this allows 256000 * 0.0005 = 128 pixels, so 128 strong differences pass
// and 129 fail.
constexpr double ScreenshotPixelShare = 0.0005;

class ViewScreenshot : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        // The application font is shared by the whole process, so it is kept here for TearDown to
        // put back; otherwise later tests would draw with the ruler font.
        fontBefore = QApplication::font();
        // The ruler labels use the application's font: a fixed one keeps the picture the same everywhere.
        QFont rulerFont(QStringLiteral("DejaVu Sans"));
        rulerFont.setPixelSize(11);
        QApplication::setFont(rulerFont);
        // With the identity matrix the ruler labels equal drawing coordinates, whatever matrix an
        // earlier test left behind.
        LC_DeviceTestDoor::setMatrix(1, 0, 0, 1, 0, 0);
    }
    void TearDown() override
    {
        QApplication::setFont(fontBefore);
        ViewTest::TearDown();
    }

    RS_EngraveConfig* layer(int id, RS2::EngraveMode mode)
    {
        auto* config = new RS_EngraveConfig(id);
        config->mode = mode;
        graphic.getEngraveLayerList()->add(config);
        return config;
    }
    // Returns the entity under its concrete type, so a caller can create, add and go on changing
    // it in one expression.
    template <class E> E* add(E* e, RS_EngraveConfig* config)
    {
        e->setEngraveConfig(config);
        graphic.addEntity(e);
        return e;
    }

    QFont fontBefore;
};

// A small picture with a gradient and a dark square, written where the test can read it.
std::string screenshotPicture()
{
    QImage picture(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // The factors keep the channels in range: at most 4 * 63 = 252 for red and 5 * 47 =
            // 235 for green.
            picture.setPixelColor(x, y, QColor(4 * x, 5 * y, 160));
        }
    }
    QPainter p(&picture);
    p.fillRect(20, 12, 24, 24, QColor(30, 30, 30));
    // Painting must be finished before the image is saved.
    p.end();
    const QString file = viewOutputPath(QStringLiteral("ViewScreenshot_picture.png"));
    picture.save(file);
    return file.toStdString();
}

} // namespace

TEST_F(ViewScreenshot, DrawingWithASelectionLooksAsStored)
{
    if (!QFile::exists(QString::fromUtf8(ScreenshotFont))) {
        GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    RS_EngraveConfig* red = layer(2, RS2::EngraveLine);
    RS_EngraveConfig* orange = layer(4, RS2::EngraveLine);
    RS_EngraveConfig* purple = layer(6, RS2::EngraveFill);
    RS_EngraveConfig* picture = layer(3, RS2::EngraveImage);

    // A house of lines, two circles (one selected), a filled word and a picture.
    const RS_Vector roof[] = {RS_Vector(20, 20), RS_Vector(70, 20), RS_Vector(70, 55),
                              RS_Vector(45, 75), RS_Vector(20, 55), RS_Vector(20, 20)};
    // Six points make five segments; the last point repeats the first, which closes the outline.
    for (int i = 0; i + 1 < 6; ++i) {
        add(new RS_Line(&graphic, roof[i], roof[i + 1]), red);
    }
    add(new RS_Line(&graphic, RS_Vector(20, 55), RS_Vector(70, 55)), red);
    add(new RS_Circle(&graphic, RS_CircleData(RS_Vector(105, 45), 18)), orange);
    auto* selected = add(new RS_Circle(&graphic, RS_CircleData(RS_Vector(150, 40), 12)), orange);
    // Both circles share one layer, so only the selection can make them look different.
    selected->setSelected(true);
    auto* text = new RS_Text(&graphic,
                             RS_TextData(RS_Vector(90, 92), RS_Vector(0, 0), 1.0, 1.0, RS_TextData::VAlignBaseline,
                                         RS_TextData::HAlignLeft, RS_TextData::None, "TavrinKep", ScreenshotFont, 0.0,
                                         14.0, false, false, RS2::NoUpdate));
    // The text data was built with NoUpdate, so the update is requested explicitly before the
    // entity is added.
    text->update();
    add(text, purple);
    // At 0.5 units per pixel the 64 by 48 picture covers 32 by 24 units, from (22, 82) to (54,
    // 106), inside the page.
    RS_ImageData pictureData(0, RS_Vector(22, 82), RS_Vector(0.5, 0), RS_Vector(0, 0.5), RS_Vector(64, 48),
                             screenshotPicture(), 50, 50, 0);
    pictureData.matrix = RS_Matrix(0.5, 0, 0, 0.5, 0, 0); // half a millimetre per pixel
    auto* image = new RS_Image(&graphic, pictureData);
    image->update();
    add(image, picture);

    // The page has to be set first, because initView fits the zoom to it.
    view->setPageRect(RS_RectF{0, 0, 200, 120});
    view->initView(640, 400);
    // The selection frame as the selection tool shows it, with its rotate handle 34 pixels above.
    const RS_Vector low = selected->getMin();
    const RS_Vector high = selected->getMax();
    // toGraphDY depends on the zoom, so this must follow initView. At 2.65 pixels per unit, 34
    // pixels are about 12.8 units, which puts the handle near (150, 64.8).
    const RS_Vector handle((low.x + high.x) / 2, high.y + view->toGraphDY(34));
    view->getOverlayContainer(RS2::ActionPreview)
        ->addEntity(new RS_SelectedOverlayBox(nullptr, RS_SelectedOverlayBoxData(low, high, handle)));
    view->enterEvent();
    // The cursor is painted at the mouse position, so a fixed one keeps it at the same place in
    // every shot.
    view->setMousePosition(470, 300);

    QImage shot(640, 400, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; filling it makes anything the view leaves unpainted
    // compare the same each run.
    shot.fill(Qt::black);
    {
        // The inner scope destroys the painter before the image it paints on is converted and
        // reassigned.
        QPainter painter(&shot);
        view->onDraw(&painter);
    }
    shot = shot.convertToFormat(QImage::Format_RGB32);
    // Saved before the stored picture is loaded, so the new shot is available even when the
    // reference is absent or has another size.
    ASSERT_TRUE(shot.save(viewOutputPath(QStringLiteral("ViewScreenshot_drawing.png"))));

    const QImage reference(QStringLiteral(TK_TEST_DATA_DIR "/view_screenshot_drawing.png"));
    ASSERT_FALSE(reference.isNull()) << "no stored picture";
    // The loops below read both images at the same coordinates, so unequal sizes must stop the
    // test here.
    ASSERT_EQ(reference.size(), shot.size());
    const QImage stored = reference.convertToFormat(QImage::Format_RGB32);
    QImage difference(shot.size(), QImage::Format_RGB32);
    difference.fill(Qt::white);
    int differing = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb a = shot.pixel(x, y);
            const QRgb b = stored.pixel(x, y);
            // The largest channel difference decides: (100, 100, 100) against (100, 140, 90) gives
            // 40 and counts, while exactly 32 does not.
            const int d =
                std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            if (d > ScreenshotChannelTolerance) {
                ++differing;
                difference.setPixelColor(x, y, Qt::red);
            }
        }
    }
    // Written for even one differing pixel, so the red marks can be looked at when the test still
    // passes.
    if (differing > 0) {
        difference.save(viewOutputPath(QStringLiteral("ViewScreenshot_difference.png")));
    }
    EXPECT_LE(differing, static_cast<int>(ScreenshotPixelShare * shot.width() * shot.height()))
        << differing << " pixels differ; see ViewScreenshot_difference.png";
}
