// The design page of the real main window over a machine's bed, as a user drives it: a shape along the bed's top
// edge keeps its frame, handles and rotate handle in view and in reach while the transform bar shows; a photo placed
// beside a shape of the same layer gets a row of its own that reads apart from the shape's, made current; and the
// page after a pen curve and a typed size, light and dark, English and Chinese, for a person to look at.
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

#include "designwidget.h"
#include "engravelayeritem.h"
#include "file_dialog_answer.h"
#include "flubasepoint.h"
#include "flulayerbutton.h"
#include "flulineedit.h"
#include "main_window_road.h"
#include "qg_graphicview.h"
#include "rs_painterskia.h"
#include "rs_previewactioninterface.h"
#include "selection_frames.h"
#include "shell_test_support.h"
#include "statuswidget.h"

namespace {
// KivoT3 in the preset list: a 580 × 375 mm bed whose axes run against the drawing's.
constexpr int kBedPreset = 2;
constexpr int kSettleMs = 5000;

class DesignSelectionRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.postponeUserNotice();
        window = std::make_unique<MainWindow>();
        // Wide and low: fitting the page, its height decides, so the bed's top edge lies close under the ruler.
        window->resize(2000, 900);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->addDeviceFromPresetList(kBedPreset);
        window->selectDeviceFromDeviceList(0);
        clickNewProject(*window);
        canvas = onPage<CanvasWidget>(*window);
        ASSERT_NE(canvas, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([this] { return canvas->isInitialised(); }, kSettleMs)) << "canvas shown";
        facade()->slotZoomPage();
        view = facade()->getCurrentWindowGraphicView();
        bar = onPage<DesignWidget>(*window);
        ASSERT_TRUE(view && bar);
    }
    void TearDown() override
    {
        if (RS_Graphic* drawing = facade()->getCurrentWindowDocument())
            drawing->setModified(false);
    }
    static QC_ApplicationWindow* facade() { return QC_ApplicationWindow::getAppWindow(); }
    QPoint pixel(const RS_Vector& p) const
    {
        const RS_Vector s = view->toGui(p);
        return QPoint(static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y)));
    }
    // The status bar's layer button of that number, as a user picks the layer.
    void pickLayer(int number) const
    {
        const auto buttons = onPage<StatusWidget>(*window)->findChildren<FluLayerButton*>();
        ASSERT_GT(buttons.size(), number);
        QTest::mouseClick(buttons.at(number), Qt::LeftButton);
    }
    QListWidget* layerRows() const
    {
        return onPage<PropertiesPanel>(*window)->getPaletteLaser()->findChild<QListWidget*>(
            QStringLiteral("ListWidget"));
    }
    QLabel* rowName(int row) const
    {
        auto* item = qobject_cast<EngraveLayerItem*>(layerRows()->itemWidget(layerRows()->item(row)));
        return item ? item->findChild<QLabel*>(QStringLiteral("Text")) : nullptr;
    }

    ScratchDataDir data;
    std::unique_ptr<MainWindow> window;
    CanvasWidget* canvas = nullptr;
    QG_GraphicView* view = nullptr;
    DesignWidget* bar = nullptr;
};
} // namespace

TEST_F(DesignSelectionRoad, AShapeAlongTheBedsTopEdgeKeepsItsHandlesInViewAndInReach)
{
    const RS_RectF bed = view->getPageRect();
    ASSERT_GT(bed.height, 0);
    const RS_Vector topLeft(bed.x + 100, bed.y + bed.height);
    pickBasicShape(*window, QStringLiteral("Rectangle"));
    dragOnCanvas(canvas, pixel(topLeft), pixel(topLeft + RS_Vector(120, -60)));
    RS_Graphic* drawing = facade()->getCurrentWindowDocument();
    ASSERT_EQ(drawing->count(), 1u);

    // The bar shows, and nothing of the canvas lies under it.
    ASSERT_TRUE(bar->isVisible());
    const QRect barOnScreen(bar->mapToGlobal(QPoint(0, 0)), bar->size());
    const QRect canvasOnScreen(canvas->mapToGlobal(QPoint(0, 0)), canvas->size());
    EXPECT_FALSE(barOnScreen.intersects(canvasOnScreen));

    // The frame's top edge and the rotate handle, all of its circle, lie on the canvas below the ruler.
    const auto frames = shownSelectionFrames(*view);
    ASSERT_EQ(frames.size(), 1u);
    const RS_Vector min = frames.front().first;
    const RS_Vector max = frames.front().second;
    const int ruler = view->getScreenRuleWidth();
    const double top = view->toGui(max).y;
    const double handleY = top - RS_PreviewActionInterface::RotateHandleReach;
    EXPECT_GE(top, ruler);
    EXPECT_GE(handleY - RS_PainterSkia::RotateHandleRadius, ruler) << "the rotate handle under the ruler";

    // And in reach: a drag from the handle round to the right of the middle turns the shape a quarter.
    const RS_Vector middle = (min + max) / 2.0;
    const QPoint handle(pixel(middle).x(), static_cast<int>(std::lround(handleY)));
    const int steps = drawing->countUndoCycles();
    dragOnCanvas(canvas, handle, pixel(middle) + QPoint(200, 0));
    EXPECT_EQ(drawing->countUndoCycles(), steps + 1);
    const auto turned = shownSelectionFrames(*view);
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_NEAR(turned.front().second.x - turned.front().first.x, max.y - min.y, 0.5);
    EXPECT_NEAR(turned.front().second.y - turned.front().first.y, max.x - min.x, 0.5);
}

TEST_F(DesignSelectionRoad, APhotoBesideAShapeOfItsLayerGetsARowThatReadsApartAndIsCurrent)
{
    pickLayer(1);
    pickBasicShape(*window, QStringLiteral("Rectangle"));
    dragOnCanvas(canvas, QPoint(300, 300), QPoint(420, 380));
    QTemporaryDir pictures;
    QImage photo(200, 100, QImage::Format_Grayscale8);
    photo.fill(128);
    photo.setDotsPerMeterX(3937);
    photo.setDotsPerMeterY(3937);
    const QString path = pictures.filePath(QStringLiteral("photo.png"));
    ASSERT_TRUE(photo.save(path));
    answerNextFileDialog(path);
    // The drawing bar's Image button.
    QTest::mouseClick(onPage<DrawingToolBar>(*window)->findChildren<FluToolButton*>().at(1), Qt::LeftButton);
    ASSERT_EQ(facade()->getCurrentWindowDocument()->count(), 2u);

    // The rows follow the canvas's next drawing.
    ASSERT_TRUE(QTest::qWaitFor([this] { return layerRows()->count() == 2; }, kSettleMs)) << "two layer rows";
    ASSERT_TRUE(rowName(0) && rowName(1));
    EXPECT_EQ(rowName(0)->text(), QStringLiteral("01"));
    EXPECT_NE(rowName(1)->text(), QStringLiteral("01"));
    EXPECT_FALSE(rowName(1)->pixmap().isNull());
    // The photo's layer is the active one: its row is the one Delete and the settings act on.
    EXPECT_EQ(layerRows()->currentRow(), 1);
    pictureWindowLooks(*window, QStringLiteral("designselection_photo"));
}

TEST_F(DesignSelectionRoad, PicturesAfterAPenCurveAndASizeTypedAboutTheCentre)
{
    pickBasicShape(*window, QStringLiteral("Rectangle"));
    dragOnCanvas(canvas, QPoint(300, 300), QPoint(460, 380));
    QTest::mouseClick(onPage<DrawingToolBar>(*window)->findChildren<FluToolButton*>().at(4), Qt::LeftButton);
    for (const QPoint& p : {QPoint(560, 250), QPoint(700, 330)}) {
        QTest::mouseMove(canvas, p);
        QTest::mouseClick(canvas, Qt::LeftButton, {}, p);
    }
    QTest::mouseClick(canvas, Qt::RightButton, {}, QPoint(700, 330));
    ASSERT_TRUE(bar->isVisible());
    bar->findChild<FluBasePoint*>()->setSelectedAnchor(FluAnchorPoint::Center);
    FluLineEdit* width = qobject_cast<FluLineEdit*>(bar->findChild<QGridLayout*>()->itemAtPosition(1, 1)->widget());
    QTest::mouseClick(width, Qt::LeftButton);
    width->selectAll();
    QTest::keyClicks(width, QStringLiteral("90"));
    QTest::keyClick(width, Qt::Key_Return);
    pictureWindowLooks(*window, QStringLiteral("designselection_pen"));
}
