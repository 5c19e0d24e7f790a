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

// The page's controls float over the preview's bottom: the job is fitted into what they leave free, when the page
// opens and again when the job changes.
TEST(JobPagePreview, TheJobIsFittedAboveTheSliderWhenShownAndWhenItChanges)
{
    FakeProjectWindow window;
    const float red[] = {1.0f, 0.0f, 0.0f};
    const auto job = [&](std::initializer_list<std::pair<float, float>> points) {
        window.jobPositions.clear();
        window.jobColours.clear();
        for (const auto& [x, y] : points) {
            window.jobPositions.insert(window.jobPositions.end(), {x, y, 0.0f});
            window.jobColours.insert(window.jobColours.end(), red, red + 3);
        }
    };
    // Along the bed's bottom edge, where the slider lies.
    job({{50.0f, 0.0f}, {950.0f, 0.0f}, {950.0f, 40.0f}, {50.0f, 40.0f}, {50.0f, 0.0f}});
    window.jobSeconds = 60;

    FluApplication::getInstance()->init();
    MainLaserWorkflow page;
    page.resize(1280, 800);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    auto* preview = page.findChild<PreviewWidget*>();
    auto* slider = page.findChild<FluSlider*>();
    QWidget* controls = page.findChild<QWidget*>(QStringLiteral("PreviewControl"));
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(slider, nullptr);
    ASSERT_NE(controls, nullptr);
    ASSERT_TRUE(controls->isVisible());

    // Each corner of the job's box inside the preview and above the controls that hold the slider.
    const auto expectFreeOfTheSlider = [&](float x0, float y0, float x1, float y1) {
        (void)preview->grabFramebuffer();
        ASSERT_TRUE(preview->isFitted());
        const int controlsTop = controls->mapTo(&page, QPoint(0, 0)).y();
        const int sliderTop = slider->mapTo(&page, QPoint(0, 0)).y();
        const QRect shown(preview->mapTo(&page, QPoint(0, 0)), preview->size());
        for (const auto& [x, y] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}) {
            const QPointF at = preview->toWidget(x, y) + QPointF(shown.topLeft());
            EXPECT_TRUE(QRectF(shown).contains(at)) << x << "," << y << " at " << at.x() << "," << at.y();
            EXPECT_LT(at.y(), controlsTop) << x << "," << y;
            EXPECT_LT(at.y(), sliderTop) << x << "," << y;
        }
    };
    expectFreeOfTheSlider(50.0f, 0.0f, 950.0f, 40.0f);
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    page.grab().save(QStringLiteral(TK_TEST_OUTPUT_DIR "/MainLaserWorkflow_fitted.png"));

    // A new job reaching beyond the bed's corner: the page shows it whole the next time it opens.
    job({{-100.0f, -150.0f}, {1200.0f, -150.0f}, {1200.0f, 700.0f}, {-100.0f, 700.0f}, {-100.0f, -150.0f}});
    page.hide();
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    expectFreeOfTheSlider(-100.0f, -150.0f, 1200.0f, 700.0f);
    page.grab().save(QStringLiteral(TK_TEST_OUTPUT_DIR "/MainLaserWorkflow_fitted_beyond.png"));
}
