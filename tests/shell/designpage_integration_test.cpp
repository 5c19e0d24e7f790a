// The canvas host and the properties panel of the design page in a project tab of the real main window, over the
// real facade: the canvas hosts the project's view, and the laser palette edits a layer of the project's drawing.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "appdirs.h"
#include "canvaswidget.h"
#include "engravelayeritem.h"
#include "flueventbus.h"
#include "flulineedit.h"
#include "mainprojecttab.h"
#include "mainwindow.h"
#include "devicelistwindow.h"
#include "jogwindow.h"
#include "machinecommandwindow.h"
#include "machinemodewindow.h"
#include "machinereadoutwindow.h"
#include "millcommandwindow.h"
#include "palettelaser.h"
#include "propertiespanel.h"
#include "qc_applicationwindow.h"
#include "qg_graphicview.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_line.h"
#include "shell_test_support.h"
#include "test_user_dirs.h"

TEST(DesignPageIntegrationTest, CanvasHostAndLaserPaletteWorkOnTheProject)
{
    QTemporaryDir scratch;
    const ScratchUserDirs userDirs;
    QDir(scratch.path()).mkpath(QStringLiteral("bin"));
    QDir(scratch.path()).mkpath(QStringLiteral("Resources/data/files"));
    AppDirs::setProgramDir(scratch.path() + QStringLiteral("/bin"));
    // The user notice was postponed: nothing lies over the canvas that the pointer drives.
    QDir().mkpath(AppDirs::configDir());
    QFile settings(AppDirs::configDir() + QStringLiteral("/settings.json"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(QStringLiteral("{\"UserNoticeStart\": %1}").arg(QDateTime::currentSecsSinceEpoch()).toLatin1());
    settings.close();

    {
        MainWindow window;
        expectWindowServesEveryRole(window);
        window.onProjectTabAddClicked();
        window.resize(1300, 900);
        window.show();
        QCoreApplication::processEvents();
        MainProjectTab* tab = window.getCurrentMainProjectTab();
        ASSERT_NE(tab, nullptr);
        auto* canvas = tab->findChild<CanvasWidget*>();
        auto* panel = tab->findChild<PropertiesPanel*>();
        ASSERT_NE(canvas, nullptr);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(canvas->isInitialised());
        QC_ApplicationWindow* facade = QC_ApplicationWindow::getAppWindow();
        QG_GraphicView* view = facade->getCurrentWindowGraphicView();
        RS_Graphic* drawing = facade->getCurrentWindowDocument();
        ASSERT_NE(view, nullptr);
        ASSERT_NE(drawing, nullptr);
        EXPECT_EQ(window.getPageRectInitedSize().width() >= 0, true);

        // A click on a line through the canvas host selects it in the project's drawing.
        auto* red = new RS_EngraveConfig(2);
        drawing->getEngraveLayerList()->add(red);
        auto* line = new RS_Line(drawing, RS_Vector(20, 20), RS_Vector(120, 20));
        line->setEngraveConfig(red);
        drawing->addEntity(line);
        view->redraw(RS2::RedrawAll);
        const RS_Vector middle = view->toGui(RS_Vector(70, 20));
        const QPoint at(static_cast<int>(std::lround(middle.x)), static_cast<int>(std::lround(middle.y)));
        ASSERT_TRUE(canvas->rect().contains(at)) << at.x() << "," << at.y();
        QTest::mouseMove(canvas, at);
        QTest::mouseClick(canvas, Qt::LeftButton, {}, at);
        EXPECT_TRUE(line->isSelected());
        // The moved mouse reached the tab as a drawing position.
        EXPECT_NEAR(window.getGraphicCoord().x(), 70, 2);

        // The wheel zooms the hosted view about the pointer.
        const double before = view->getFactor().x;
        QWheelEvent wheel(QPointF(at), canvas->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(canvas, &wheel);
        EXPECT_NEAR(view->getFactor().x, before * 1.1, before * 1e-9);

        // Drawing the drawing asks for the layer rows: the palette lists the line's layer; a typed speed
        // changes that layer.
        canvas->repaint();
        QCoreApplication::processEvents();
        PaletteLaser* palette = panel->getPaletteLaser();
        ASSERT_EQ(palette->getRowCount(), 1);
        auto* list = palette->findChild<QListWidget*>(QStringLiteral("ListWidget"));
        auto* row = qobject_cast<EngraveLayerItem*>(list->itemWidget(list->item(0)));
        ASSERT_NE(row, nullptr);
        const int id = row->getLayerId();
        EXPECT_EQ(id, 2);
        FluLineEdit* speed = row->findChildren<FluLineEdit*>().value(0);
        speed->setFocus();
        speed->selectAll();
        QTest::keyClicks(speed, QStringLiteral("50"));
        QTest::keyClick(speed, Qt::Key_Return);
        EXPECT_EQ(drawing->getEngraveLayerList()->getLayerParam(id)->speed, 3000);
        EXPECT_TRUE(drawing->isModified());

        // Escape on the canvas reaches the main window's kill-all command through its project role.
        line->setSelected(true);
        canvas->setFocus();
        QTest::keyClick(canvas, Qt::Key_Escape);
        EXPECT_FALSE(line->isSelected());
        drawing->setModified(false);
    }
    EXPECT_EQ(ProjectWindow::get(), nullptr);
    EXPECT_EQ(DeviceListWindow::get(), nullptr);
    EXPECT_EQ(MachineReadoutWindow::get(), nullptr);
    EXPECT_EQ(MachineModeWindow::get(), nullptr);
    EXPECT_EQ(JogWindow::get(), nullptr);
    EXPECT_EQ(MachineCommandWindow::get(), nullptr);
    EXPECT_EQ(MillCommandWindow::get(), nullptr);
    EXPECT_EQ(ViewWindow::get(), nullptr);
    AppDirs::setProgramDir(QString());
}
