// The canvas of the project the program opens on shows the chosen machine's work area fitted, as a new project's
// canvas does: at start the first project is made before its window is shown and laid out.
#include <QTest>
#include <gtest/gtest.h>

#include "canvaswidget.h"
#include "main_window_road.h"
#include "qc_applicationwindow.h"
#include "shell_test_support.h"

namespace {
constexpr int kMillPreset = 3;
constexpr double kMillWidth = 280.0;

// Millimetres of the drawing across the canvas's width.
double shownWidth(const CanvasWidget& canvas)
{
    double left = 0.0;
    double right = canvas.width();
    double y = canvas.height() / 2.0;
    double y2 = y;
    QC_ApplicationWindow::getAppWindow()->getGraphicPosition(left, y);
    QC_ApplicationWindow::getAppWindow()->getGraphicPosition(right, y2);
    return right - left;
}

CanvasWidget* paintedCanvas(MainWindow& window)
{
    auto* canvas = onPage<CanvasWidget>(window);
    if (!canvas)
        return nullptr;
    canvas->repaint();
    QCoreApplication::processEvents();
    return canvas;
}
} // namespace

TEST(OpeningFitTest, TheFirstProjectAfterARestartShowsTheWorkAreaAsANewOneDoes)
{
    ScratchDataDir data;
    data.postponeUserNotice();
    {
        MainWindow chosen;
        chosen.addDeviceFromPresetList(kMillPreset);
        chosen.selectDeviceFromDeviceList(static_cast<int>(chosen.getDeviceList().size()) - 1);
        ASSERT_TRUE(chosen.saveSettings());
    }
    // As the program starts: the window reads the settings, makes its first project hidden, then shows.
    MainWindow window;
    window.onProjectTabAddClicked();
    window.resize(1400, 1000);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    CanvasWidget* first = paintedCanvas(window);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->isInitialised());
    const double opened = shownWidth(*first);

    window.onProjectTabAddClicked();
    CanvasWidget* added = paintedCanvas(window);
    ASSERT_NE(added, nullptr);
    ASSERT_NE(added, first);
    ASSERT_EQ(added->size(), first->size());
    const double fresh = shownWidth(*added);
    EXPECT_GT(fresh, kMillWidth);
    EXPECT_LT(fresh, 2 * kMillWidth);
    EXPECT_NEAR(opened, fresh, fresh * 0.01) << "opened on " << opened << " mm, a new project shows " << fresh;
}
