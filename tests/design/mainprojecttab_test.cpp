// The design page of a project tab: its composition, the main window's calls handed to the right child, the
// device state re-read on every resize, and the cursor position published on every move over the canvas.
#include <QResizeEvent>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "canvaswidget.h"
#include "drawingtoolbar.h"
#include "fake_page_window.h"
#include "fluevent.h"
#include "flumodecombobox.h"
#include "fluscale.h"
#include "flutoolbutton.h"
#include "laserregistration.h"
#include "mainprojecttab.h"
#include "maintoolbar.h"
#include "palettecnc.h"
#include "palettelaser.h"
#include "propertiespanel.h"
#include "statuswidget.h"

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

QStackedWidget* paletteStack(MainProjectTab& tab)
{
    return tab.findChild<PropertiesPanel*>()->findChild<QStackedWidget*>();
}
} // namespace

TEST(MainProjectTabTest, ComposesTheBarsCanvasStatusAndPanel)
{
    LaserRegistration::registerAll();
    FakePageWindow window;
    MainProjectTab tab;
    tab.resize(1300, 900);
    tab.show();
    QCoreApplication::processEvents();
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
    EXPECT_EQ(c.top(), mainBar->geometry().bottom() + 1);
    EXPECT_EQ(c.left(), drawingBar->geometry().right() + 1);
    EXPECT_EQ(panel->geometry().left(), c.right() + 1);
    EXPECT_EQ(panel->geometry().right(), 1299);
    EXPECT_EQ(status->geometry().top(), c.bottom() + 1);
    EXPECT_EQ(status->geometry().left(), c.left());
    EXPECT_EQ(status->geometry().width(), c.width());
    EXPECT_EQ(status->geometry().bottom(), 899);
}

TEST(MainProjectTabTest, HandsEachCallToTheChildThatOwnsTheControl)
{
    LaserRegistration::registerAll();
    FakePageWindow window;
    MainProjectTab tab;
    tab.resize(1300, 900);
    tab.show();
    QCoreApplication::processEvents();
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

TEST(MainProjectTabTest, EveryResizeReReadsTheDeviceState)
{
    LaserRegistration::registerAll();
    FakePageWindow window;
    window.modeVisible = true;
    window.modeNames = {QStringLiteral("Laser"), QStringLiteral("CNC")};
    window.currentMode = 1;
    window.switchLaser = false;
    MainProjectTab tab;
    tab.resize(1300, 900);
    tab.show();
    QCoreApplication::processEvents();
    auto* combo = tab.findChild<FluModeComboBox*>();
    PropertiesPanel* panel = tab.findChild<PropertiesPanel*>();
    EXPECT_TRUE(combo->isVisible());
    EXPECT_EQ(combo->getIndex(), 1);
    EXPECT_EQ(paletteStack(tab)->currentWidget(), panel->getPaletteCNC());

    // A push changed the selector; the next resize brings back the device's state.
    tab.setCurrentMode(0);
    tab.setModeVisible(false);
    window.switchLaser = true;
    tab.resize(1320, 900);
    QCoreApplication::processEvents();
    EXPECT_TRUE(combo->isVisible());
    EXPECT_EQ(combo->getIndex(), 1);
    EXPECT_EQ(paletteStack(tab)->currentWidget(), panel->getPaletteLaser());
    // Re-reading the state sends nothing back.
    EXPECT_TRUE(window.calls.filter(QStringLiteral("onDeviceModeIndexChanged")).isEmpty());
}

TEST(MainProjectTabTest, EveryMoveOverTheCanvasPostsTheCursorOnce)
{
    LaserRegistration::registerAll();
    FakePageWindow window;
    MainProjectTab tab;
    tab.resize(1300, 900);
    tab.show();
    QCoreApplication::processEvents();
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

#include "mainprojecttab_test.moc"
