// The canvas host and the properties panel in a project tab of the real main window, over the real facade: the
// canvas hosts the project's view, and the laser palette edits a layer of the project's drawing.
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "appdirs.h"
#include "canvaswidget.h"
#include "engravelayeritem.h"
#include "flueventbus.h"
#include "flulineedit.h"
#include "laserregistration.h"
#include "mainprojecttabbase.h"
#include "mainwindow.h"
#include "palettelaser.h"
#include "propertiespanel.h"
#include "qc_applicationwindow.h"
#include "qg_graphicview.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_line.h"
#include "test_user_dirs.h"

namespace {
// The design page reduced to the two parts under test: the canvas host beside the properties panel.
class HostedDesignTab : public MainProjectTabBase {
    Q_OBJECT
public:
    // Only the pointer path is wired here. The other overrides either forward to the canvas or
    // panel, or do nothing.
    explicit HostedDesignTab(QWidget* parent) : MainProjectTabBase(parent)
    {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        canvas = new CanvasWidget(this);
        canvas->setFocusPolicy(Qt::StrongFocus);
        canvas->setAcceptDrops(true);
        panel = new PropertiesPanel(this);
        // Stretch 1 gives the canvas the spare width, while the panel, with stretch 0, stays near
        // its preferred width.
        layout->addWidget(canvas, 1);
        layout->addWidget(panel);
        // The signal carries a position on the canvas. getGraphicPosition turns the lambda's own
        // copies of x and y into drawing coordinates in place, so coord must be taken after that
        // call, and the event goes out last so that a listener asking for the position gets the
        // new one.
        connect(canvas, &CanvasWidget::mousePositionChanged, this, [this](double x, double y) {
            QC_ApplicationWindow::getAppWindow()->getGraphicPosition(x, y);
            coord = QPointF(x, y);
            updateGraphicCoordInfo();
        });
    }

    // The transform bar, drawing tools and mode list have no widget in this reduced page, so their
    // calls end here.
    void setUndoEnable(bool) override {}
    void setRedoEnable(bool) override {}
    void setParamsWidgetShow(bool) override {}
    void setParamsWidgetDoneShow(bool) override {}
    void setEntityParams(double, double, double, double, double, double, double) override {}
    void switchSelectTool() override {}
    void onEditKillAllActions() override {}
    void onDrawText(bool) override {}
    void onDrawClipart(bool) override {}
    void requestRedraw() override { canvas->responseRedraw(); }
    // The palette's rows are filled through this call, which the test provokes by repainting the
    // canvas.
    void requestLayerInfos() override { panel->requestLayerInfos(); }
    void setCameraButtonsVisible(bool visible) override { panel->setCameraButtonsVisible(visible); }
    void setTouchButtonVisible(bool visible) override { panel->setTouchButtonVisible(visible); }
    void setModeNames(const QList<QString>&) override {}
    void setModeVisible(bool) override {}
    void setCurrentMode(int) override {}
    void switchLaserMode() override { panel->switchLaserMode(); }
    void switchCNCMode() override { panel->switchCNCMode(); }
    // A fixed size, independent of the layout: resizing the window does not change what callers
    // get.
    QRect getCanvasWidgetRect() const override { return QRect(QPoint(0, 0), QSize(900, 700)); }
    QPointF getGraphicCoord() const override { return coord; }
    // The event has an empty payload, so the position itself has to be read through
    // getGraphicCoord.
    void updateGraphicCoordInfo() override { FluEventBus::getInstance()->post(QStringLiteral("GraphicCoordInfo"), {}); }

    CanvasWidget* canvas = nullptr;
    PropertiesPanel* panel = nullptr;
    // Last pointer position in drawing coordinates, (0, 0) until the first mouse move.
    QPointF coord;
};
} // namespace

TEST(DesignPageIntegrationTest, CanvasHostAndLaserPaletteWorkOnTheProject)
{
    QTemporaryDir scratch;
    const ScratchUserDirs userDirs;
    QDir(scratch.path()).mkpath(QStringLiteral("bin"));
    QDir(scratch.path()).mkpath(QStringLiteral("Resources/data/files"));
    AppDirs::setProgramDir(scratch.path() + QStringLiteral("/bin"));
    LaserRegistration::registerAll();
    // Must be set before the tab is added: the cast to HostedDesignTab below depends on this
    // factory having built it.
    MainProjectTabBase::setFactory([](QWidget* parent) { return new HostedDesignTab(parent); });

    {
        // The inner block ends the window's life before the closing checks, which expect the page
        // window to be gone.
        MainWindow window;
        EXPECT_EQ(PageWindow::get(), &window);
        window.onProjectTabAddClicked();
        window.resize(1300, 900);
        window.show();
        QCoreApplication::processEvents();
        auto* tab = qobject_cast<HostedDesignTab*>(window.getCurrentMainProjectTab());
        ASSERT_NE(tab, nullptr);
        ASSERT_TRUE(tab->canvas->isInitialised());
        QC_ApplicationWindow* facade = QC_ApplicationWindow::getAppWindow();
        QG_GraphicView* view = facade->getCurrentWindowGraphicView();
        RS_Graphic* drawing = facade->getCurrentWindowDocument();
        ASSERT_NE(view, nullptr);
        ASSERT_NE(drawing, nullptr);
        EXPECT_EQ(window.getPageRectInitedSize().width() >= 0, true);

        // A click on a line through the canvas host selects it in the project's drawing.
        auto* red = new RS_EngraveConfig(2);
        // The layer has id 2, which the palette row has to report later.
        drawing->getEngraveLayerList()->add(red);
        auto* line = new RS_Line(drawing, RS_Vector(20, 20), RS_Vector(120, 20));
        line->setEngraveConfig(red);
        drawing->addEntity(line);
        view->redraw(RS2::RedrawAll);
        const RS_Vector middle = view->toGui(RS_Vector(70, 20));
        // The line runs from x 20 to 120, so its middle is (70, 20). Rounding to a whole pixel
        // shifts the point by up to half a pixel, which is why the position check further down
        // allows 2 units.
        const QPoint at(static_cast<int>(std::lround(middle.x)), static_cast<int>(std::lround(middle.y)));
        ASSERT_TRUE(tab->canvas->rect().contains(at)) << at.x() << "," << at.y();
        // The move comes before the click because the tab's coordinate is updated only by the
        // canvas's position signal.
        QTest::mouseMove(tab->canvas, at);
        QTest::mouseClick(tab->canvas, Qt::LeftButton, {}, at);
        EXPECT_TRUE(line->isSelected());
        // The moved mouse reached the tab as a drawing position.
        EXPECT_NEAR(window.getGraphicCoord().x(), 70, 2);

        // The wheel zooms the hosted view about the pointer.
        const double before = view->getFactor().x;
        // An angle delta of 120 is one notch of an ordinary wheel, and one notch is expected to
        // scale the view by 1.1.
        QWheelEvent wheel(QPointF(at), tab->canvas->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(tab->canvas, &wheel);
        EXPECT_NEAR(view->getFactor().x, before * 1.1, before * 1e-9);

        // Drawing the drawing asks for the layer rows: the palette lists the line's layer; a typed speed
        // changes that layer.
        tab->canvas->repaint();
        QCoreApplication::processEvents();
        PaletteLaser* palette = tab->panel->getPaletteLaser();
        // Stops the test before item(0) is used on an empty list.
        ASSERT_EQ(palette->getRowCount(), 1);
        auto* list = palette->findChild<QListWidget*>(QStringLiteral("ListWidget"));
        auto* row = qobject_cast<EngraveLayerItem*>(list->itemWidget(list->item(0)));
        ASSERT_NE(row, nullptr);
        const int id = row->getLayerId();
        EXPECT_EQ(id, 2);
        FluLineEdit* speed = row->findChildren<FluLineEdit*>().value(0);
        speed->setFocus();
        // Selecting the old text makes the typed digits replace it instead of being added to it.
        speed->selectAll();
        QTest::keyClicks(speed, QStringLiteral("50"));
        QTest::keyClick(speed, Qt::Key_Return);
        // The layer stores 60 times the typed number: 50 becomes 50 × 60 = 3000.
        EXPECT_EQ(drawing->getEngraveLayerList()->getLayerParam(id)->speed, 3000);
        EXPECT_TRUE(drawing->isModified());

        // Escape on the canvas reaches the main window's kill-all command through the page window.
        line->setSelected(true);
        // The speed field took the focus for the typing, so it is handed back to the canvas before
        // the key is sent.
        tab->canvas->setFocus();
        QTest::keyClick(tab->canvas, Qt::Key_Escape);
        EXPECT_FALSE(line->isSelected());
        // The edits leave the drawing marked as modified; the mark is cleared before the window is
        // destroyed at the end of the block.
        drawing->setModified(false);
    }
    EXPECT_EQ(PageWindow::get(), nullptr);
    // The factory and the program directory are static state that outlives this test, so both are
    // reset for whatever runs next in the same process.
    MainProjectTabBase::setFactory({});
    AppDirs::setProgramDir(QString());
}

#include "designpage_integration_test.moc"
