// The main window's surface on an X server with OpenGL: entering a job page, whose preview draws with OpenGL, must
// not make the window change its surface (the window system shows a changed window black until it is drawn again),
// and the window stays one that composes without OpenGL (which would draw the whole window at every repaint).
#include <QFile>
#include <QOpenGLWidget>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include "glsupport.h"
#include "jobpageprepare.h"
#include "laserwindowtest.h"
#include "maincncworkflow.h"
#include "mainlaserworkflow.h"
#include "offscreenglwidget.h"

namespace {
class WindowSurfaceTest : public LaserWindowTest {};
} // namespace

TEST_F(WindowSurfaceTest, EnteringTheJobPagesKeepsTheWindowsSurface)
{
    ASSERT_TRUE(GLSupport::contextAvailable()) << "the suite runs on an X server with Mesa";
    restartWindow(false);
    window->onProjectTabAddClicked();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QWindow* shown = window->windowHandle();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->surfaceType(), QSurface::RasterSurface);
    const WId native = window->winId();
    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("square.nc"));
    {
        QFile file(program);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("G21 G90\nG0 X0 Y0\nG1 X20 Y0 F600\nG1 X20 Y20\nG1 X0 Y20\nG1 X0 Y0\n");
    }

    const struct {
        const char* page;
        bool laser;
    } pages[] = {{"laser", true}, {"CNC", false}};
    for (const auto& page : pages) {
        SCOPED_TRACE(page.page);
        window->setDeviceSwitchLaser(page.laser);
        window->onWorkflowButtonClicked();
        QStackedWidget* stack = window->getCurrentProjectStack();
        ASSERT_NE(stack, nullptr);
        QWidget* jobPage = page.laser ? static_cast<QWidget*>(window->findChild<MainLaserWorkflow*>())
                                      : static_cast<QWidget*>(window->getCNCPage());
        ASSERT_NE(jobPage, nullptr);
        EXPECT_EQ(stack->currentWidget(), jobPage);
        // The CNC page shows its toolpath view on the preview bar's 3D tab.
        if (!page.laser) {
            window->getCNCPage()->loadFile(program);
            QMetaObject::invokeMethod(window->getCNCPage(), "onTabPreviewCurrentChanged", Q_ARG(int, 1));
        }
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // The page's view draws, off the screen: once it has, a surface change would have happened.
        auto* view = jobPage->findChild<OffscreenGLWidget*>();
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->isVisible());
        EXPECT_TRUE(QTest::qWaitFor([view] { return view->isValid(); }, 5000));
        // The same native window: it was neither destroyed nor made again.
        EXPECT_EQ(window->windowHandle(), shown);
        EXPECT_EQ(window->winId(), native);
        EXPECT_EQ(shown->surfaceType(), QSurface::RasterSurface);
        stack->setCurrentIndex(0);
    }
    // No view inside the window composes through OpenGL.
    for (const QOpenGLWidget* view : window->findChildren<QOpenGLWidget*>())
        EXPECT_FALSE(view->window() == window.get()) << view->metaObject()->className();
}

TEST_F(WindowSurfaceTest, TheJobPagesFirstEntryIsPreparedOnceTheWindowShows)
{
    ASSERT_TRUE(GLSupport::contextAvailable()) << "the suite runs on an X server with Mesa";
    const struct {
        const char* page;
        bool laser;
    } pages[] = {{"laser", true}, {"CNC", false}};
    for (const auto& page : pages) {
        SCOPED_TRACE(page.page);
        window.reset();
        data.postponeUserNotice();
        window = std::make_unique<MainWindow>();
        window->onProjectTabAddClicked();
        window->setDeviceSwitchLaser(page.laser);
        prepareJobPageWhenShown(window.get());
        window->resize(1400, 1000);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QStackedWidget* stack = window->getCurrentProjectStack();
        ASSERT_NE(stack, nullptr);
        const auto jobPage = [&]() -> QWidget* {
            return page.laser ? static_cast<QWidget*>(window->findChild<MainLaserWorkflow*>())
                              : static_cast<QWidget*>(window->getCNCPage());
        };
        const auto preparedView = [&]() -> OffscreenGLWidget* {
            QWidget* made = jobPage();
            auto* view = made ? made->findChild<OffscreenGLWidget*>() : nullptr;
            return view && view->isValid() ? view : nullptr;
        };
        // Made and drawn while the window idles, the design page still shown.
        ASSERT_TRUE(QTest::qWaitFor([&] { return preparedView() != nullptr; }, 30000))
            << "the job page or its view's first picture was never prepared";
        EXPECT_NE(stack->currentWidget(), jobPage());
        OffscreenGLWidget* view = preparedView();
        const QOpenGLContext* context = view->context();
        const QSize prepared = view->size();

        window->onWorkflowButtonClicked();
        EXPECT_EQ(stack->currentWidget(), jobPage());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QCoreApplication::processEvents();
        // The first entry shows what was prepared: the same context, at the size it was drawn at.
        EXPECT_EQ(view->context(), context);
        EXPECT_EQ(view->size(), prepared);
    }
}
