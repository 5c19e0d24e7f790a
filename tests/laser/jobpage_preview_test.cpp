// The laser job page with its OpenGL job path preview: the page hands it the drawing's job, and the picture shows
// the path in its layer colours, cut by the slider.
#include <QDir>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include "fake_project_window.h"
#include "fluapplication.h"
#include "fluslider.h"
#include "jobcontrolview.h"
#include "mainlaserworkflow.h"
#include "previewwidget.h"

namespace {
// How many pixels of the picture are clearly of that hue (red: 0, blue: 240).
int pixelsOfHue(const QImage& image, int hue)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.hsvSaturation() > 150 && std::abs(c.hsvHue() - hue) < 20)
                ++count;
        }
    }
    return count;
}
} // namespace

TEST(JobPagePreview, ShowsTheJobInItsLayerColoursUpToTheSlider)
{
    FakeProjectWindow window;
    // A red layer's square, then a blue layer's line, in mm on the 1000 x 585 bed.
    const float red[] = {1.0f, 0.0f, 0.0f};
    const float blue[] = {0.0f, 0.0f, 1.0f};
    auto add = [&](float x, float y, const float* colour) {
        window.jobPositions.insert(window.jobPositions.end(), {x, y, 0.0f});
        window.jobColours.insert(window.jobColours.end(), colour, colour + 3);
    };
    for (const auto& [x, y] :
         {std::pair{100.0f, 100.0f}, {400.0f, 100.0f}, {400.0f, 400.0f}, {100.0f, 400.0f}, {100.0f, 100.0f}})
        add(x, y, red);
    add(600.0f, 200.0f, blue);
    add(900.0f, 500.0f, blue);
    window.jobSeconds = 125;

    // The icon font and interface font, as the program installs them at start.
    FluApplication::getInstance()->init();
    MainLaserWorkflow page;
    page.resize(1280, 800);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    auto* preview = page.findChild<PreviewWidget*>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->vertexCount(), 7);
    EXPECT_EQ(preview->drawnVertexCount(), 7);
    (void)preview->grabFramebuffer();
    const QImage whole = preview->grabFramebuffer();
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    page.grab().save(QStringLiteral(TK_TEST_OUTPUT_DIR "/MainLaserWorkflow_preview.png"));
    EXPECT_GT(pixelsOfHue(whole, 0), 200);
    EXPECT_GT(pixelsOfHue(whole, 240), 100);

    // The slider at the square's last corner: the blue line is not drawn yet.
    page.findChild<FluSlider*>()->setValue(5);
    const QImage part = preview->grabFramebuffer();
    EXPECT_GT(pixelsOfHue(part, 0), 200);
    EXPECT_LT(pixelsOfHue(part, 240), 5);
}
