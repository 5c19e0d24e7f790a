// The properties panel: palette switching, pass-through to the laser palette, the job-line progress.
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "fake_windows.h"
#include "flueventbus.h"
#include "fluprogressbar.h"
#include "flupushbutton.h"
#include "layer_drawing.h"
#include "page_pictures.h"
#include "palettecnc.h"
#include "palettelaser.h"
#include "propertiespanel.h"

namespace {
// Looks the button up by its ProduceStart type, so neither its position nor its translated text
// matters; the result is null when the panel holds no such button.
FluPushButton* previewButton(PropertiesPanel& panel)
{
    for (FluPushButton* button : panel.findChildren<FluPushButton*>()) {
        if (button->getButtonType() == FluPushButtonType::ProduceStart)
            return button;
    }
    return nullptr;
}
} // namespace

TEST(PropertiesPanelTest, SwitchesPalettesAndPassesRequestsToTheLaserPalette)
{
    FakeWindows window;
    LayerDrawing drawing({{0}, {2}});
    PropertiesPanel panel;
    // isVisible() is true only when the parents are shown too, so the panel must be shown before
    // the visibility checks.
    panel.show();
    auto* stack = panel.findChild<QStackedWidget*>();
    EXPECT_EQ(stack->currentWidget(), panel.getPaletteLaser());
    EXPECT_TRUE(previewButton(panel)->isVisible());

    panel.switchCNCMode();
    EXPECT_EQ(stack->currentWidget(), panel.getPaletteCNC());
    EXPECT_FALSE(previewButton(panel)->isVisible());
    EXPECT_FALSE(panel.isLaserMode());
    // The camera and touch requests change the laser palette while the CNC palette is shown.
    panel.setTouchButtonVisible(false);
    panel.requestLayerInfos();
    EXPECT_EQ(panel.getPaletteLaser()->getRowCount(), 2);
    panel.switchLaserMode();
    EXPECT_EQ(stack->currentWidget(), panel.getPaletteLaser());
    EXPECT_TRUE(previewButton(panel)->isVisible());

    QTest::mouseClick(previewButton(panel), Qt::LeftButton);
    // The whole list is compared, so a call recorded during the palette switches or the requests
    // above would fail here as well.
    EXPECT_EQ(window.calls, QStringList{"onMainLaserWorkflow"});
}

TEST(PropertiesPanelTest, TheBarFollowsTheSentLines)
{
    FakeWindows window;
    PropertiesPanel panel;
    auto* bar = panel.findChild<FluProgressBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->maximum(), 100.0F);
    EXPECT_FLOAT_EQ(bar->value(), 0.0F);
    // Each row pairs the posted counts with the expected maximum and value: {1200, 300, 0} gives a
    // bar at 300 of 1200, so the third count does not drive the bar.
    const std::pair<QList<int>, std::pair<float, float>> cases[] = {
        {{1200, 300, 0}, {1200.0F, 300.0F}},
        {{1200, 1200, 1200}, {1200.0F, 1200.0F}},
        {{0, 0, 0}, {0.0F, 0.0F}},
        {{}, {0.0F, 0.0F}},
    };
    for (const auto& [counts, expected] : cases) {
        window.machine.lineCounts = counts;
        // The event carries no data, so the counts have to be set on the machine before the post.
        FluEventBus::getInstance()->post(QStringLiteral("FileLineCountInfo"), {});
        // value(0) yields 0 for the empty list, where indexing would be out of range.
        EXPECT_FLOAT_EQ(bar->maximum(), expected.first) << counts.value(0);
        EXPECT_FLOAT_EQ(bar->value(), expected.second) << counts.value(0);
    }
    // An empty job paints an empty bar, not a division by zero.
    panel.resize(360, 900);
    // The last case left the bar at 0 of 0, and grab() makes it paint in that state without the
    // panel being shown.
    EXPECT_FALSE(panel.grab().isNull());
}

TEST(PropertiesPanelTest, PicturesInBothThemesAndLanguages)
{
    FakeWindows window;
    LayerDrawing drawing({{0}, {2, 1200, 80, 1}, {5, 3000, 30, 2}});
    QStringList saved = grabPagePictures(QStringLiteral("propertiespanel"), QSize(360, 900), [] {
        auto* panel = new PropertiesPanel();
        panel->requestLayerInfos();
        return panel;
    });
    saved += grabPagePictures(QStringLiteral("propertiespanel_cnc"), QSize(360, 900), [] {
        auto* panel = new PropertiesPanel();
        panel->switchCNCMode();
        return panel;
    });
    // Two themes times two languages make four pictures per call, so the two palettes give eight.
    EXPECT_EQ(saved.size(), 8);
}
