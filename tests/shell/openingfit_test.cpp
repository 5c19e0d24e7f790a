// The canvas of the project the program opens on shows the chosen machine's work area fitted, as a new project's
// canvas does: at start the first project is made before its window is shown and laid out, and the window may take
// its final size after it showed.
#include <QTest>
#include <QWheelEvent>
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
// The mill chosen in a run before, and kept in the settings file.
bool chooseTheMillAndSave()
{
    MainWindow chosen;
    chosen.addDeviceFromPresetList(kMillPreset);
    chosen.selectDeviceFromDeviceList(static_cast<int>(chosen.getDeviceList().size()) - 1);
    return chosen.saveSettings();
}

// As the program starts: the window reads the settings, makes its first project hidden, then shows at that size;
// the first project's canvas once painted, or null when the window never showed.
CanvasWidget* openTheFirstProject(MainWindow& window, int width, int height)
{
    window.onProjectTabAddClicked();
    window.resize(width, height);
    window.show();
    return QTest::qWaitForWindowExposed(&window) ? paintedCanvas(window) : nullptr;
}
} // namespace

TEST(OpeningFitTest, TheFirstProjectAfterARestartShowsTheWorkAreaAsANewOneDoes)
{
    ScratchDataDir data;
    data.postponeUserNotice();
    ASSERT_TRUE(chooseTheMillAndSave());
    MainWindow window;
    CanvasWidget* first = openTheFirstProject(window, 1400, 1000);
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

// Shown first at one size and then at another, as a window manager maximises the window after it showed, the
// project keeps the work area fitted; once the user zoomed, a new size keeps the user's zoom.
TEST(OpeningFitTest, TheWorkAreaStaysFittedWhileTheWindowSettlesUntilTheUserZooms)
{
    ScratchDataDir data;
    data.postponeUserNotice();
    ASSERT_TRUE(chooseTheMillAndSave());
    MainWindow window;
    CanvasWidget* canvas = openTheFirstProject(window, 1000, 700);
    ASSERT_NE(canvas, nullptr);
    const QSize small = canvas->size();

    window.resize(1400, 1000);
    QCoreApplication::processEvents();
    canvas = paintedCanvas(window);
    ASSERT_NE(canvas->size(), small);
    const double settled = shownWidth(*canvas);
    window.onProjectTabAddClicked();
    CanvasWidget* fresh = paintedCanvas(window);
    ASSERT_EQ(fresh->size(), canvas->size());
    const double fitted = shownWidth(*fresh);
    EXPECT_NEAR(settled, fitted, fitted * 0.01) << "settled on " << settled << " mm, a new project shows " << fitted;

    // The new project zoomed in by the wheel: the next size shows the same millimetres per pixel, not a new fit.
    const QPointF middle = QRectF(fresh->rect()).center();
    QWheelEvent wheel(middle, fresh->mapToGlobal(middle), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(fresh, &wheel);
    fresh = paintedCanvas(window);
    const double zoomed = shownWidth(*fresh);
    ASSERT_LT(zoomed, fitted * 0.99);
    const int zoomedPixels = fresh->width();
    window.resize(1000, 700);
    QCoreApplication::processEvents();
    fresh = paintedCanvas(window);
    EXPECT_NEAR(shownWidth(*fresh) / fresh->width(), zoomed / zoomedPixels, zoomed / zoomedPixels * 0.01);
}
