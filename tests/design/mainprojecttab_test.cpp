// The design page of a project tab: its composition, the main window's calls handed to the right child, the
// device state re-read on every resize, and the cursor position published on every move over the canvas.
#include <QGridLayout>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "canvaswidget.h"
#include "designwidget.h"
#include "drawingtoolbar.h"
#include "fake_windows.h"
#include "fluevent.h"
#include "flulineedit.h"
#include "flumodecombobox.h"
#include "flupushbutton.h"
#include "fluscale.h"
#include "flutoolbutton.h"
#include "mainprojecttab.h"
#include "maintoolbar.h"
#include "palettecnc.h"
#include "palettelaser.h"
#include "propertiespanel.h"
#include "statuswidget.h"
#include "textwidget.h"

namespace {
// Counts "GraphicCoordInfo" posts and keeps the last payload.
class CoordCounter : public QObject {
    Q_OBJECT
public:
    CoordCounter()
    {
        event = new FluEvent(QStringLiteral("GraphicCoordInfo"), QStringLiteral("onGraphicCoordInfoEvent"), this);
        event->registerAndInit();
    }
    Q_INVOKABLE void onGraphicCoordInfoEvent(QVariantMap data)
    {
        ++posts;
        lastPayload = data;
    }
    FluEvent* event = nullptr;
    int posts = 0;
    QVariantMap lastPayload{{QStringLiteral("unset"), 1}};
};

class MainProjectTabTest : public ::testing::Test {
protected:
    // The tab made and shown at 1300 × 900, after the test has set the window's device state.
    MainProjectTab& showTab()
    {
        page = std::make_unique<MainProjectTab>();
        page->resize(1300, 900);
        page->show();
        QCoreApplication::processEvents();
        return *page;
    }

    FakeWindows window;
    std::unique_ptr<MainProjectTab> page;
};

QStackedWidget* paletteStack(MainProjectTab& tab)
{
    return tab.findChild<PropertiesPanel*>()->findChild<QStackedWidget*>();
}
} // namespace

TEST_F(MainProjectTabTest, ComposesTheBarsCanvasStatusAndPanel)
{
    MainProjectTab& tab = showTab();
    EXPECT_EQ(tab.objectName(), QStringLiteral("MainProjectTab"));
    auto* mainBar = tab.findChild<MainToolBar*>();
    auto* drawingBar = tab.findChild<DrawingToolBar*>();
    auto* canvas = tab.findChild<CanvasWidget*>();
    auto* status = tab.findChild<StatusWidget*>();
    auto* panel = tab.findChild<PropertiesPanel*>();
    ASSERT_TRUE(mainBar && drawingBar && canvas && status && panel);
    EXPECT_EQ(canvas->focusPolicy(), Qt::StrongFocus);
    EXPECT_TRUE(canvas->acceptDrops());
    EXPECT_EQ(panel->width(), FluScale::scaled(360));

    // The main bar across the top; below it the drawing bar, the canvas column and the panel, side by side.
    EXPECT_EQ(mainBar->geometry(), QRect(0, 0, 1300, FluScale::scaled(48)));
    const QRect c = tab.getCanvasWidgetRect();
    EXPECT_EQ(c, canvas->geometry());
    // The transform bar's row, empty until something is selected, lies between the main bar and the canvas.
    EXPECT_EQ(c.top(), mainBar->geometry().bottom() + 1 + FluScale::scaled(80));
    EXPECT_EQ(c.left(), drawingBar->geometry().right() + 1);
    EXPECT_EQ(panel->geometry().left(), c.right() + 1);
    EXPECT_EQ(panel->geometry().right(), 1299);
    EXPECT_EQ(status->geometry().top(), c.bottom() + 1);
    EXPECT_EQ(status->geometry().left(), c.left());
    EXPECT_EQ(status->geometry().width(), c.width());
    EXPECT_EQ(status->geometry().bottom(), 899);
}

TEST_F(MainProjectTabTest, HandsEachCallToTheChildThatOwnsTheControl)
{
    MainProjectTab& tab = showTab();
    const QList<FluToolButton*> mainButtons = tab.findChild<MainToolBar*>()->findChildren<FluToolButton*>();
    const QList<FluToolButton*> tools = tab.findChild<DrawingToolBar*>()->findChildren<FluToolButton*>();
    PropertiesPanel* panel = tab.findChild<PropertiesPanel*>();

    tab.setUndoEnable(true);
    tab.setRedoEnable(true);
    EXPECT_TRUE(mainButtons[2]->isEnabled());
    EXPECT_TRUE(mainButtons[3]->isEnabled());
    tab.setRedoEnable(false);
    EXPECT_FALSE(mainButtons[3]->isEnabled());

    auto* combo = tab.findChild<FluModeComboBox*>();
    window.calls.clear();
    tab.setModeNames({QStringLiteral("Laser"), QStringLiteral("CNC")});
    tab.setModeVisible(true);
    tab.setCurrentMode(1);
    EXPECT_TRUE(combo->isVisible());
    EXPECT_EQ(combo->getIndex(), 1);
    EXPECT_TRUE(window.calls.isEmpty());

    tab.switchCNCMode();
    EXPECT_EQ(paletteStack(tab)->currentWidget(), panel->getPaletteCNC());
    tab.switchLaserMode();
    EXPECT_EQ(paletteStack(tab)->currentWidget(), panel->getPaletteLaser());

    // Pen is checked; the canvas ending its tools, or the main window ending all, checks Select.
    QTest::mouseClick(tools[4], Qt::LeftButton);
    ASSERT_TRUE(tools[4]->isChecked());
    tab.switchSelectTool();
    EXPECT_TRUE(tools[0]->isChecked());
    EXPECT_FALSE(tools[4]->isChecked());
    QTest::mouseClick(tools[4], Qt::LeftButton);
    tab.onEditKillAllActions();
    EXPECT_TRUE(tools[0]->isChecked());
    EXPECT_FALSE(tools[4]->isChecked());
}

TEST_F(MainProjectTabTest, EveryResizeReReadsTheDeviceState)
{
    window.machine.modeVisible = true;
    window.machine.modeNames = {QStringLiteral("Laser"), QStringLiteral("CNC")};
    window.machine.currentMode = 1;
    window.machine.switchLaser = false;
    MainProjectTab& tab = showTab();
    auto* combo = tab.findChild<FluModeComboBox*>();
    PropertiesPanel* panel = tab.findChild<PropertiesPanel*>();
    EXPECT_TRUE(combo->isVisible());
    EXPECT_EQ(combo->getIndex(), 1);
    EXPECT_EQ(paletteStack(tab)->currentWidget(), panel->getPaletteCNC());

    // A push changed the selector; the next resize brings back the device's state.
    tab.setCurrentMode(0);
    tab.setModeVisible(false);
    window.machine.switchLaser = true;
    tab.resize(1320, 900);
    QCoreApplication::processEvents();
    EXPECT_TRUE(combo->isVisible());
    EXPECT_EQ(combo->getIndex(), 1);
    EXPECT_EQ(paletteStack(tab)->currentWidget(), panel->getPaletteLaser());
    // Re-reading the state sends nothing back.
    EXPECT_TRUE(window.calls.filter(QStringLiteral("onDeviceModeIndexChanged")).isEmpty());
}

TEST_F(MainProjectTabTest, EveryMoveOverTheCanvasPostsTheCursorOnce)
{
    MainProjectTab& tab = showTab();
    EXPECT_EQ(tab.getGraphicCoord(), QPointF(0, 0));
    CoordCounter counter;
    auto* canvas = tab.findChild<CanvasWidget*>();
    const QPoint points[] = {{40, 50}, {41, 50}, {300, 200}};
    for (int i = 0; i < 3; ++i) {
        QMouseEvent move(QEvent::MouseMove, QPointF(points[i]), canvas->mapToGlobal(QPointF(points[i])), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(canvas, &move);
        EXPECT_EQ(counter.posts, i + 1);
        EXPECT_TRUE(counter.lastPayload.isEmpty());
    }
    // Without a project in the facade the position stays in canvas pixels.
    EXPECT_EQ(tab.getGraphicCoord(), QPointF(300, 200));
}

TEST_F(MainProjectTabTest, TheTransformBarHasItsOwnRowAndThePanelsSitOverTheCanvas)
{
    MainProjectTab& tab = showTab();
    auto* bar = tab.findChild<DesignWidget*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(tab.findChild<TextWidget*>(), nullptr);

    // Closing the panel before it was ever opened makes it, hidden.
    tab.onDrawText(false);
    auto* panel = tab.findChild<TextWidget*>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());

    const int barHeight = FluScale::scaled(80);
    const int panelWidth = FluScale::scaled(200);
    struct Step {
        bool barShown;
        QSize tabSize;
    };
    // Each step shows or hides the bar, then resizes the window; the bar and the panel follow.
    const Step steps[] = {{true, {1300, 900}}, {false, {1300, 900}}, {true, {1400, 950}}, {false, {1360, 920}}};
    tab.onDrawText(true);
    QRect canvasBefore = tab.getCanvasWidgetRect();
    for (const Step& s : steps) {
        tab.setParamsWidgetShow(s.barShown);
        QCoreApplication::processEvents();
        // Showing or hiding the bar never moves or resizes the canvas under the pointer.
        EXPECT_EQ(tab.getCanvasWidgetRect(), canvasBefore) << s.tabSize.width();
        tab.resize(s.tabSize);
        QCoreApplication::processEvents();
        const QRect c = tab.getCanvasWidgetRect();
        canvasBefore = c;
        EXPECT_EQ(bar->isVisible(), s.barShown);
        if (s.barShown) {
            // Right above the canvas, across its width: nothing of the canvas under it.
            EXPECT_EQ(QRect(bar->mapTo(&tab, QPoint(0, 0)), bar->size()),
                      QRect(c.x(), c.y() - barHeight, c.width(), barHeight));
        }
        EXPECT_EQ(panel->geometry(), QRect(c.right() + 1 - panelWidth, c.y(), panelWidth, c.height()))
            << s.tabSize.width();
    }

    // Ending all tools checks Select and hides both panels.
    tab.setParamsWidgetShow(true);
    tab.onEditKillAllActions();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(tab.findChildren<TextWidget*>().size(), 1);
}

TEST_F(MainProjectTabTest, SelectionBoxAndDoneButtonReachTheTransformBar)
{
    MainProjectTab& tab = showTab();
    tab.setParamsWidgetShow(true);
    auto* bar = tab.findChild<DesignWidget*>();
    auto* grid = bar->findChild<QGridLayout*>();
    auto field = [grid](int row, int column) {
        return qobject_cast<FluLineEdit*>(grid->itemAtPosition(row, column)->widget())->text();
    };
    tab.setEntityParams(10, 20, 30, 40, 2, 1, 1);
    EXPECT_EQ(field(0, 1), QStringLiteral("10.00"));
    EXPECT_EQ(field(0, 5), QStringLiteral("20.00"));
    EXPECT_EQ(field(1, 1), QStringLiteral("30.00"));
    EXPECT_EQ(field(1, 5), QStringLiteral("40.00"));
    // Two selected objects allow all four boolean operations; one allows none.
    auto countEnabled = [bar] {
        int enabled = 0;
        for (FluToolButton* button : bar->findChildren<FluToolButton*>())
            enabled += button->isEnabled() ? 1 : 0;
        return enabled;
    };
    const int withTwo = countEnabled();
    tab.setEntityParams(10, 20, 30, 40, 1, 0, 0);
    EXPECT_EQ(countEnabled(), withTwo - 4);

    auto* done = bar->findChild<FluPushButton*>();
    tab.setParamsWidgetDoneShow(true);
    EXPECT_TRUE(done->isVisible());
    tab.setParamsWidgetDoneShow(false);
    EXPECT_FALSE(done->isVisible());
}

#include "mainprojecttab_test.moc"
