// What the main window does for the pages: the layer deletion that names its layer, the device commands that
// need an open device, the canvas cursor, and the work area of the current mode.
#include <QCursor>
#include <gtest/gtest.h>

#include "app_test_support.h"
#include "qc_applicationwindow.h"
#include "qg_graphicview.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_line.h"

namespace {
// Drives a real main window through its slots and reads the effect back from the alerts, the
// drawing, the cursor and the notifications. Each test builds its own window, after the fixture's
// scratch data folder is in place. Where a drawing is needed, a project tab is added first, and
// the current document or view is then fetched through QC_ApplicationWindow. Commands that raise
// an alert get a CaughtAlert armed beforehand, which both answers the alert and keeps its texts.
class MainWindowPagesTest : public ::testing::Test {
protected:
    ScratchDataDir data;
};
} // namespace

TEST_F(MainWindowPagesTest, DeletingALayerNamesItAndTakesItsObjects)
{
    MainWindow window;
    EXPECT_EQ(PageWindow::get(), &window);
    window.onProjectTabAddClicked();
    RS_Graphic* drawing = QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument();
    ASSERT_NE(drawing, nullptr);
    auto* red = new RS_EngraveConfig(2);
    red->name = "Outline cuts";
    drawing->getEngraveLayerList()->add(red);
    auto* line = new RS_Line(drawing, RS_Vector(0, 0), RS_Vector(10, 0));
    line->setEngraveConfig(red);
    drawing->addEntity(line);

    // Cancel keeps everything.
    CaughtAlert cancelled;
    // Armed before the call, because the alert is raised and answered while onDlgDeleteLayer runs.
    answerNextAlert(cancelled, AlertAnswer::Cancel);
    window.onDlgDeleteLayer(2);
    ASSERT_TRUE(cancelled.seen);
    EXPECT_TRUE(cancelled.title.contains(QStringLiteral("Outline cuts"))) << cancelled.title.toStdString();
    EXPECT_TRUE(cancelled.message.contains(QStringLiteral("Outline cuts"))) << cancelled.message.toStdString();
    EXPECT_TRUE(line->isVisible());

    // Confirm takes the layer's objects in one undoable step.
    CaughtAlert confirmed;
    answerNextAlert(confirmed, AlertAnswer::Confirm);
    window.onDlgDeleteLayer(2);
    ASSERT_TRUE(confirmed.seen);
    // The line is still read after the delete and shows again after undo, so deleting must hide
    // the entity and not free it.
    EXPECT_FALSE(line->isVisible());
    window.onEditUndo();
    EXPECT_TRUE(line->isVisible());
    drawing->setModified(false);
}

TEST_F(MainWindowPagesTest, DeviceCommandsWithoutAnOpenDeviceShowTheConnectAlert)
{
    MainWindow window;
    using Command = void (MainWindow::*)();
    // The table takes commands without arguments; onJogSpeedValueChanged needs a value and is
    // therefore checked apart below.
    const Command commands[] = {&MainWindow::onJogXPlusPressed,    &MainWindow::onJogAMinusReleased,
                                &MainWindow::onJogStopClicked,     &MainWindow::onDeviceHomeClicked,
                                &MainWindow::onDeviceFocusClicked, &MainWindow::onDeviceMove};
    for (Command command : commands) {
        // A fresh record each round, so that seen cannot carry over from the command before.
        CaughtAlert alert;
        answerNextAlert(alert, AlertAnswer::Cancel);
        (window.*command)();
        ASSERT_TRUE(alert.seen);
        EXPECT_EQ(alert.title, QStringLiteral("Device not connected"));
    }
    CaughtAlert feed;
    answerNextAlert(feed, AlertAnswer::Cancel);
    window.onJogSpeedValueChanged(3000);
    EXPECT_TRUE(feed.seen);
}

TEST_F(MainWindowPagesTest, CanvasCursorAndWorkAreaOfTheCurrentMode)
{
    MainWindow window;
    window.onProjectTabAddClicked();
    window.canvasMouseEnter();
    EXPECT_EQ(window.cursor().shape(), Qt::BlankCursor);
    window.canvasMouseLeave();
    EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);

    window.setDeviceRect(-150, -100, 300, 200);
    EXPECT_EQ(window.getDeviceRect(), QRectF(-150, -100, 300, 200));
    QG_GraphicView* view = QC_ApplicationWindow::getAppWindow()->getCurrentWindowGraphicView();
    ASSERT_NE(view, nullptr);
    EXPECT_DOUBLE_EQ(view->getPageRect().width, 300);
    // This matrix flips y about the height of 200: y becomes 200 - y, so (0, 0) maps to (0, 200)
    // and (0, 200) to (0, 0).
    window.setDeviceMatrix(1, 0, 0, -1, 0, 200);
    EXPECT_EQ(window.getDeviceMatrix(), QTransform(1, 0, 0, -1, 0, 200));
    window.setPageRectInitedSize(640, 480);
    EXPECT_EQ(window.getPageRectInitedSize(), QSizeF(640, 480));
}

TEST_F(MainWindowPagesTest, ArrayCommandsAskForASelectionFirst)
{
    MainWindow window;
    window.onProjectTabAddClicked();
    window.onModifyArray();
    window.onModifyArrayCircular();
    EXPECT_EQ(window.getNotifications().size(), 2);
    // With a selection nothing asks for one.
    window.setEntityParams(0, 0, 10, 10, 1, 0, 0);
    window.onModifyArray();
    window.onModifyArrayCircular();
    // The list is not emptied in between, so one more request would make the count 3.
    EXPECT_EQ(window.getNotifications().size(), 2);
}
