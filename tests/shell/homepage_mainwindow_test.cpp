// The home page in the real main window: behind the first project at start, and its cards built once however often
// it is put in front.
#include <QCoreApplication>
#include <QDir>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "appdirs.h"
#include "fluappbar.h"
#include "latestproject.h"
#include "latestprojectitem.h"
#include "mainhometab.h"
#include "mainprojecttab.h"
#include "mainwindow.h"
#include "qc_applicationwindow.h"
#include "qg_graphicview.h"
#include "test_user_dirs.h"

TEST(HomePageMainWindowTest, StartsOnTheFirstProjectAndKeepsTheHomeCardsAcrossTabSwitches)
{
    QTemporaryDir scratch;
    const ScratchUserDirs userDirs;
    QDir(scratch.path()).mkpath(QStringLiteral("bin"));
    QDir(scratch.path()).mkpath(QStringLiteral("Resources/data/files"));
    AppDirs::setProgramDir(scratch.path() + QStringLiteral("/bin"));
    {
        MainWindow window;
        auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("MainTabWidget"));
        ASSERT_NE(tabs, nullptr);
        auto* home = qobject_cast<MainHomeTab*>(tabs->widget(0));
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(tabs->tabText(0), QStringLiteral("Home"));

        // The start: the first project is opened and shown in front of the home page.
        window.onProjectTabAddClicked();
        window.resize(1300, 900);
        window.show();
        QCoreApplication::processEvents();
        auto* appTabs = window.getAppBar()->findChild<QTabBar*>(QStringLiteral("ProjectTabBar"));
        ASSERT_NE(appTabs, nullptr);
        EXPECT_EQ(appTabs->count(), 2);
        EXPECT_EQ(appTabs->currentIndex(), 1);
        EXPECT_EQ(tabs->currentIndex(), 1);
        EXPECT_FALSE(home->isVisible());
        EXPECT_NE(window.getCurrentMainProjectTab(), nullptr);

        // The home tab is disabled for the user; the strip still switches to it when told.
        appTabs->setCurrentIndex(0);
        QCoreApplication::processEvents();
        EXPECT_EQ(tabs->currentIndex(), 0);
        EXPECT_TRUE(home->isVisible());
        EXPECT_EQ(window.getCurrentMainProjectTab(), nullptr);

        auto* grid = home->findChild<LatestProject*>();
        ASSERT_NE(grid, nullptr);
        const QList<LatestProjectItem*> cards = grid->findChildren<LatestProjectItem*>();
        ASSERT_EQ(cards.size(), 20);
        EXPECT_EQ(cards.first()->width(), LatestProject::layoutFor(grid->width()).cardWidth);

        // To the project and back, twice: the same twenty cards.
        for (int round = 0; round < 2; ++round) {
            appTabs->setCurrentIndex(1);
            QCoreApplication::processEvents();
            EXPECT_FALSE(home->isVisible());
            MainProjectTab* project = window.getCurrentMainProjectTab();
            ASSERT_NE(project, nullptr);
            // The project's view fills its canvas after the home page was in front.
            QG_GraphicView* view = QC_ApplicationWindow::getAppWindow()->getCurrentWindowGraphicView();
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(QSize(view->getWidth(), view->getHeight()), project->getCanvasWidgetRect().size());
            EXPECT_GT(project->width(), 1000);
            appTabs->setCurrentIndex(0);
            QCoreApplication::processEvents();
            EXPECT_TRUE(home->isVisible());
            EXPECT_EQ(grid->findChildren<LatestProjectItem*>(), cards) << round;
        }
        QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
        EXPECT_TRUE(window.grab().save(QStringLiteral(TK_TEST_OUTPUT_DIR "/mainwindow_home.png")));
    }
    AppDirs::setProgramDir(QString());
}
