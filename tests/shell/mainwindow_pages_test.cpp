// What the main window does for the pages: the layer deletion that names its layer, the device commands that
// need an open device, the canvas cursor, and the work area of the current mode.
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QTimer>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "lc_devicetestdoor.h"
#include "devicelistwindow.h"
#include "dlgarraycircular.h"
#include "dlgcreation.h"
#include "dlgdeletelayer.h"
#include "dlgimagetrace.h"
#include "jogwindow.h"
#include "machinecommandwindow.h"
#include "machinemodewindow.h"
#include "machinereadoutwindow.h"
#include "millcommandwindow.h"
#include "modalanswer.h"
#include "shell_test_support.h"
#include "qc_applicationwindow.h"
#include "qg_actionhandler.h"
#include "rs_actioninterface.h"
#include "qg_graphicview.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_line.h"

namespace {
// Rejects every modal dialog the window runs while it lives and notes its class (the circular array with its
// centre, the trace with its picture).
class ModalCloser {
public:
    ModalCloser()
    {
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            QString seen = QString::fromLatin1(dialog->metaObject()->className());
            if (auto* circular = qobject_cast<DlgArrayCircular*>(dialog))
                seen += QStringLiteral(" %1 %2").arg(circular->getCenterX()).arg(circular->getCenterY());
            if (auto* trace = qobject_cast<DlgImageTrace*>(dialog))
                seen += QStringLiteral(" (%1)").arg(trace->getOriginalPath());
            opened << seen;
            dialog->reject();
        });
        poll.start();
    }
    QStringList opened;

private:
    QTimer poll;
};

class MainWindowPagesTest : public ::testing::Test {
protected:
    ScratchDataDir data;
};
} // namespace

TEST_F(MainWindowPagesTest, DeletingALayerNamesItAndTakesItsObjects)
{
    MainWindow window;
    expectWindowServesEveryRole(window);
    window.onProjectTabAddClicked();
    RS_Graphic* drawing = QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument();
    ASSERT_NE(drawing, nullptr);
    auto* red = new RS_EngraveConfig(2);
    red->name = "Outline cuts";
    drawing->getEngraveLayerList()->add(red);
    auto* line = new RS_Line(drawing, RS_Vector(0, 0), RS_Vector(10, 0));
    line->setEngraveConfig(red);
    drawing->addEntity(line);

    // Cancel keeps everything; the question names the layer it deletes.
    for (const char* button : {"ButtonCancel", "ButtonDelete"}) {
        QString title;
        answerNextModal<DlgDeleteLayer>([&](DlgDeleteLayer& dialog) {
            title = dialog.findChild<QLabel*>(QStringLiteral("Title"))->text();
            dialog.findChild<QPushButton*>(QString::fromLatin1(button))->click();
        });
        window.onDlgDeleteLayer(2);
        EXPECT_TRUE(title.contains(QStringLiteral("Outline cuts"))) << title.toStdString();
        // Delete takes the layer's objects in one undoable step.
        EXPECT_EQ(line->isVisible(), QByteArray(button) == "ButtonCancel") << button;
    }
    window.onEditUndo();
    EXPECT_TRUE(line->isVisible());
    drawing->setModified(false);
}

TEST_F(MainWindowPagesTest, DeviceCommandsWithoutAnOpenDeviceShowTheConnectAlert)
{
    MainWindow window;
    using Command = void (MainWindow::*)();
    const Command commands[] = {&MainWindow::onJogXPlusPressed,    &MainWindow::onJogAMinusReleased,
                                &MainWindow::onJogStopClicked,     &MainWindow::onDeviceHomeClicked,
                                &MainWindow::onDeviceFocusClicked, &MainWindow::onDeviceMove};
    for (Command command : commands) {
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
    LC_DeviceTestDoor::setMatrix(1, 0, 0, -1, 0, 200);
    EXPECT_EQ(window.getDeviceMatrix(), QTransform(1, 0, 0, -1, 0, 200));
    window.setPageRectInitedSize(640, 480);
    EXPECT_EQ(window.getPageRectInitedSize(), QSizeF(640, 480));
}

TEST_F(MainWindowPagesTest, DrawingBarCommandsStartTheirToolsAndPlaceTheAssistantsPicture)
{
    MainWindow window;
    window.onProjectTabAddClicked();
    QC_ApplicationWindow* facade = QC_ApplicationWindow::getAppWindow();
    struct Case {
        void (MainWindow::*command)();
        RS2::ActionType tool;
    };
    const Case cases[] = {{&MainWindow::onDrawLine, RS2::ActionDrawLine},
                          {&MainWindow::onDrawLineRectangle, RS2::ActionDrawLineRectangle},
                          {&MainWindow::onDrawEllipse, RS2::ActionDrawEllipse},
                          {&MainWindow::onDrawBezier, RS2::ActionDrawBezier}};
    for (const Case& c : cases) {
        (window.*c.command)();
        RS_ActionInterface* current = facade->getActionHandler()->getCurrentAction();
        ASSERT_NE(current, nullptr) << c.tool;
        EXPECT_EQ(current->rtti(), c.tool);
    }
    window.onEditKillAllActions();

    // A picture handed over by the image assistant goes in where it lies, fitted into 200 × 200 mm.
    QTemporaryDir pictures;
    const QString path = pictures.filePath(QStringLiteral("plate.png"));
    QImage plate(200, 100, QImage::Format_RGB32);
    plate.fill(Qt::black);
    plate.setDotsPerMeterX(3937);
    plate.setDotsPerMeterY(3937);
    ASSERT_TRUE(plate.save(path));
    RS_Graphic* drawing = facade->getCurrentWindowDocument();
    window.onDrawImage(path);
    ASSERT_EQ(drawing->count(), 1u);
    RS_Entity* picture = drawing->entityAt(0);
    EXPECT_EQ(picture->rtti(), RS2::EntityImage);
    EXPECT_NEAR(picture->getMax().x - picture->getMin().x, 200.0, 0.01);
    EXPECT_NEAR(picture->getMax().y - picture->getMin().y, 100.0, 0.01);

    // Without a path the window asks; a cancelled dialog and an unreadable file add nothing.
    bool asked = false;
    answerNextFileDialog(QString(), &asked);
    window.onDrawImage(QString());
    EXPECT_TRUE(asked);
    const QString broken = pictures.filePath(QStringLiteral("broken.png"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    window.onDrawImage(broken);
    EXPECT_EQ(drawing->count(), 1u);
    drawing->setModified(false);
}

TEST_F(MainWindowPagesTest, SelectAllTellsTheWindowWhatIsSelected)
{
    MainWindow window;
    window.onProjectTabAddClicked();
    RS_Graphic* drawing = window.facade()->getCurrentWindowDocument();
    ASSERT_NE(drawing, nullptr);
    drawing->addEntity(new RS_Line(drawing, RS_Vector(0, 0), RS_Vector(10, 0)));
    drawing->addEntity(new RS_Line(drawing, RS_Vector(0, 5), RS_Vector(10, 5)));
    // The arrays and the offset then open on what Control+A selected.
    window.onSelectAll();
    EXPECT_EQ(window.getSelectedEntityCount(), 2);
    drawing->setModified(false);
}

TEST_F(MainWindowPagesTest, DesignDialogsAskForASelectionFirst)
{
    MainWindow window;
    window.onProjectTabAddClicked();
    ModalCloser dialogs;
    window.onModifyArray();
    window.onModifyArrayCircular();
    window.onModifyOffset();
    EXPECT_EQ(window.getNotifications().size(), 3);
    EXPECT_TRUE(dialogs.opened.isEmpty());
    // With a selection nothing asks for one and the dialogs run; the circular array turns about the selection's
    // centre as the user sees it.
    window.setEntityParams(20, 30, 10, 6, 1, 0, 0);
    window.onModifyArray();
    window.onModifyArrayCircular();
    window.onModifyOffset();
    EXPECT_EQ(window.getNotifications().size(), 3);
    // The creation dialog needs no selection and is kept for the next run; the facade's repaint requests reach it.
    window.onDrawCreation();
    window.requestCreationRedraw();
    window.onDrawCreation();
    EXPECT_EQ(window.findChildren<DlgCreation*>().size(), 1);
    // The trace command traces the selected picture over itself; without one, an empty path.
    window.onImageTraceSelected();
    EXPECT_EQ(dialogs.opened,
              (QStringList{"DlgArray", "DlgArrayCircular 25 33", "DlgOffset", "DlgCreation", "DlgCreation",
                           "DlgImageTrace ()"}));
}
