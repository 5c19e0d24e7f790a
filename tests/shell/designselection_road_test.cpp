// The design page of the real main window over a machine's bed, as a user drives it: a shape along the bed's top
// edge keeps its frame, handles and rotate handle in view and in reach while the transform bar shows; a photo placed
// beside a shape of the same layer gets a row of its own that reads apart from the shape's, made current; the bar's
// fields show the selected shape's box at every anchor after another shape is picked and after undo and redo;
// Offset leaves its outline alone selected; the current layer row follows the selected shapes; the first drag
// after the shape button draws; the device card invites to connect in one wording; and the page after a pen curve
// and a typed size, light and dark, English and Chinese, for a person to look at.
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "designwidget.h"
#include "dlgoffset.h"
#include "engravelayeritem.h"
#include "file_dialog_answer.h"
#include "flubasepoint.h"
#include "flulayerbutton.h"
#include "flulineedit.h"
#include "flutext.h"
#include "lc_device.h"
#include "main_window_road.h"
#include "modalanswer.h"
#include "palettecard.h"
#include "qg_graphicview.h"
#include "rs_engraveconfig.h"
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
    // The drawing bar's buttons in order: Select, Image, Basic, Text, Pen, Node, Offset, ...
    FluToolButton* drawingBarButton(int index) const
    {
        return onPage<DrawingToolBar>(*window)->findChildren<FluToolButton*>().at(index);
    }
    void chooseSelectTool() const { QTest::mouseClick(drawingBarButton(0), Qt::LeftButton); }
    // A click of the selection tool on a point of a shape's outline.
    void clickOn(const RS_Vector& p) const
    {
        QTest::mouseMove(canvas, pixel(p));
        QTest::mouseClick(canvas, Qt::LeftButton, {}, pixel(p));
        QCoreApplication::processEvents();
    }
    // Control and a key on the canvas, as the user undoes (Z) or redoes (Y).
    void controlKey(Qt::Key key) const
    {
        QTest::keyClick(canvas, key, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    static std::vector<RS_Entity*> shapes(bool selectedOnly)
    {
        std::vector<RS_Entity*> found;
        for (RS_Entity* e : *facade()->getCurrentWindowDocument())
            if (e->isVisible() && (!selectedOnly || e->isSelected()))
                found.push_back(e);
        return found;
    }
    // A drawing point on the outline of a rectangle or an ellipse: the middle of its left side.
    static RS_Vector leftSideOf(const RS_Entity* e)
    {
        return RS_Vector(e->getMin().x, (e->getMin().y + e->getMax().y) / 2);
    }
    FluLineEdit* barField(int row, int column) const
    {
        return qobject_cast<FluLineEdit*>(bar->findChild<QGridLayout*>()->itemAtPosition(row, column)->widget());
    }
    // The bar's X, Y, W and H as the selection's box, its anchor mapped to the machine by the device matrix.
    void expectBarShowsSelection(FluAnchorPoint::AnchorPoint anchor, const std::string& step) const
    {
        SCOPED_TRACE(step + " at anchor " + std::to_string(static_cast<int>(anchor)));
        const std::vector<RS_Entity*> selected = shapes(true);
        ASSERT_FALSE(selected.empty());
        ASSERT_TRUE(bar->isVisible());
        RS_Vector min = selected.front()->getMin();
        RS_Vector max = selected.front()->getMax();
        for (const RS_Entity* e : selected) {
            min = RS_Vector(std::min(min.x, e->getMin().x), std::min(min.y, e->getMin().y));
            max = RS_Vector(std::max(max.x, e->getMax().x), std::max(max.y, e->getMax().y));
        }
        // Anchors run row by row from the top left.
        const double across = ((anchor - 1) % 3) / 2.0;
        const double up = 1.0 - ((anchor - 1) / 3) / 2.0;
        const RS_Vector at =
            LC_Device::getMatrix().map(RS_Vector(min.x + across * (max.x - min.x), min.y + up * (max.y - min.y)));
        // Two decimals shown: within half a hundredth.
        constexpr double kShown = 0.0051;
        EXPECT_NEAR(barField(0, 1)->text().toDouble(), at.x, kShown) << "X";
        EXPECT_NEAR(barField(0, 5)->text().toDouble(), at.y, kShown) << "Y";
        EXPECT_NEAR(barField(1, 1)->text().toDouble(), max.x - min.x, kShown) << "W";
        EXPECT_NEAR(barField(1, 5)->text().toDouble(), max.y - min.y, kShown) << "H";
    }
    // Places a grey photo through the drawing bar's Image button.
    void placePhoto() const
    {
        QTemporaryDir pictures;
        QImage photo(200, 100, QImage::Format_Grayscale8);
        photo.fill(128);
        photo.setDotsPerMeterX(3937);
        photo.setDotsPerMeterY(3937);
        const QString path = pictures.filePath(QStringLiteral("photo.png"));
        ASSERT_TRUE(photo.save(path));
        answerNextFileDialog(path);
        QTest::mouseClick(drawingBarButton(1), Qt::LeftButton);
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
    placePhoto();
    ASSERT_FALSE(HasFatalFailure());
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

// The fields show the selected shape's box at the picked anchor: after another shape of another size is picked,
// and after an undo and a redo bring back a shape of another size, at each of the nine anchors.
TEST_F(DesignSelectionRoad, TheFieldsShowTheSelectedShapesBoxAtEveryAnchorAfterAPickAndAfterUndoAndRedo)
{
    pickBasicShape(*window, QStringLiteral("Rectangle"));
    dragOnCanvas(canvas, QPoint(300, 300), QPoint(460, 380));
    pickBasicShape(*window, QStringLiteral("Circle"));
    dragOnCanvas(canvas, QPoint(700, 250), QPoint(760, 330));
    const std::vector<RS_Entity*> drawn = shapes(false);
    ASSERT_EQ(drawn.size(), 2u);
    RS_Entity* rectangle = drawn[0];
    chooseSelectTool();
    FluBasePoint* anchors = bar->findChild<FluBasePoint*>();
    ASSERT_NE(anchors, nullptr);
    const RS_Vector onRectangle = leftSideOf(rectangle);

    for (int a = FluAnchorPoint::TopLeft; a <= FluAnchorPoint::BottomRight; ++a) {
        const auto anchor = static_cast<FluAnchorPoint::AnchorPoint>(a);
        clickOn(onRectangle);
        ASSERT_EQ(shapes(true), std::vector<RS_Entity*>{rectangle});
        anchors->setSelectedAnchor(anchor);
        expectBarShowsSelection(anchor, "the rectangle");
        // The circle is the shape of the drawing that is not the rectangle (a typed size replaces it).
        RS_Entity* circle = shapes(false).back();
        clickOn(leftSideOf(circle));
        ASSERT_EQ(shapes(true).size(), 1u);
        expectBarShowsSelection(anchor, "the circle after the rectangle");
        clickOn(onRectangle);
        expectBarShowsSelection(anchor, "the rectangle after the circle");

        // A size typed for the circle, then undone and redone: each step brings back a circle of another size.
        clickOn(leftSideOf(shapes(false).back()));
        FluLineEdit* width = barField(1, 1);
        QTest::mouseClick(width, Qt::LeftButton);
        width->selectAll();
        QTest::keyClicks(width, QStringLiteral("95"));
        QTest::keyClick(width, Qt::Key_Return);
        expectBarShowsSelection(anchor, "the circle typed larger");
        controlKey(Qt::Key_Z);
        expectBarShowsSelection(anchor, "the circle after undo");
        controlKey(Qt::Key_Y);
        expectBarShowsSelection(anchor, "the circle after redo");
        controlKey(Qt::Key_Z);
        expectBarShowsSelection(anchor, "the circle after undo again");
    }
    clickOn(onRectangle);
    anchors->setSelectedAnchor(FluAnchorPoint::TopRight);
    pictureWindowLooks(*window, QStringLiteral("designselection_fields"));
}

// Offset makes a shape as every drawing tool does: the outline alone is selected, so that the bar shows it and
// Delete takes it alone; the source stays as it was; an undo of the offset and a redo select the outline alone.
TEST_F(DesignSelectionRoad, OffsetLeavesItsOutlineAloneSelected)
{
    pickBasicShape(*window, QStringLiteral("Rectangle"));
    dragOnCanvas(canvas, QPoint(300, 300), QPoint(420, 380));
    ASSERT_EQ(shapes(false).size(), 1u);
    RS_Entity* source = shapes(false).front();
    answerNextModal<DlgOffset>([](DlgOffset& dialog) { pressButton(dialog, QStringLiteral("Confirm")); });
    QTest::mouseClick(drawingBarButton(6), Qt::LeftButton);

    const std::vector<RS_Entity*> after = shapes(false);
    ASSERT_EQ(after.size(), 2u);
    ASSERT_EQ(after.front(), source);
    EXPECT_FALSE(source->isSelected());
    RS_Entity* outline = after.back();
    EXPECT_EQ(shapes(true), std::vector<RS_Entity*>{outline});
    // 20 mm outward all round.
    EXPECT_NEAR(outline->getMax().x - outline->getMin().x, source->getMax().x - source->getMin().x + 40, 0.05);
    expectBarShowsSelection(FluAnchorPoint::BottomLeft, "after the offset");

    QTest::keyClick(canvas, Qt::Key_Delete);
    EXPECT_EQ(shapes(false), std::vector<RS_Entity*>{source});
    controlKey(Qt::Key_Z);
    EXPECT_EQ(shapes(false), after);
    EXPECT_EQ(shapes(true), std::vector<RS_Entity*>{outline});
    controlKey(Qt::Key_Z);
    EXPECT_EQ(shapes(false), std::vector<RS_Entity*>{source});
    controlKey(Qt::Key_Y);
    EXPECT_EQ(shapes(false), after);
    EXPECT_EQ(shapes(true), std::vector<RS_Entity*>{outline});
    expectBarShowsSelection(FluAnchorPoint::BottomLeft, "after the redo");
    pictureWindowLooks(*window, QStringLiteral("designselection_offset"));
}

// The current layer row is the layer of the selected shapes, so that the row's commands and settings act on the
// layer the user picked on the canvas: the rectangle's, the photo's, none while the selection spans both, and the
// active layer's again without a selection.
TEST_F(DesignSelectionRoad, TheCurrentLayerRowFollowsTheSelectedShapes)
{
    pickLayer(0);
    pickBasicShape(*window, QStringLiteral("Rectangle"));
    dragOnCanvas(canvas, QPoint(300, 300), QPoint(420, 380));
    RS_Entity* rectangle = shapes(false).front();
    placePhoto();
    ASSERT_EQ(shapes(false).size(), 2u);
    RS_Entity* photo = shapes(false).back();
    ASSERT_TRUE(QTest::qWaitFor([this] { return layerRows()->count() == 2; }, kSettleMs)) << "two layer rows";
    const auto rowOf = [this](const RS_Entity* e) {
        for (int row = 0; row < layerRows()->count(); ++row) {
            auto* item = qobject_cast<EngraveLayerItem*>(layerRows()->itemWidget(layerRows()->item(row)));
            if (item && item->getLayerId() == static_cast<int>(e->getEngraveConfig(true)->id))
                return row;
        }
        return -2;
    };
    const int rectangleRow = rowOf(rectangle);
    const int photoRow = rowOf(photo);
    ASSERT_NE(rectangleRow, photoRow);
    PaletteLaser* palette = onPage<PropertiesPanel>(*window)->getPaletteLaser();
    const auto expectCurrent = [&](int row, const char* step) {
        // The rows follow the canvas's next drawing.
        EXPECT_TRUE(QTest::qWaitFor([&] { return layerRows()->currentRow() == row; }, kSettleMs))
            << step << ": row " << layerRows()->currentRow() << " is current, not " << row;
        EXPECT_EQ(palette->getSelectedRow(), row) << step;
    };
    // The photo, placed last, is selected.
    expectCurrent(photoRow, "the placed photo");

    chooseSelectTool();
    clickOn(leftSideOf(rectangle));
    ASSERT_EQ(shapes(true), std::vector<RS_Entity*>{rectangle});
    expectCurrent(rectangleRow, "the rectangle");
    clickOn(leftSideOf(photo));
    ASSERT_EQ(shapes(true), std::vector<RS_Entity*>{photo});
    expectCurrent(photoRow, "the photo");
    clickOn(leftSideOf(rectangle));
    expectCurrent(rectangleRow, "the rectangle again");
    pictureWindowLooks(*window, QStringLiteral("designselection_layerrow"));
    QTest::keyClick(canvas, Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(shapes(true).size(), 2u);
    expectCurrent(-1, "both shapes");
    // Delete on the layer strip then acts on no layer (and asks nothing).
    ASSERT_EQ(palette->getSelectedRow(), -1);
    QWidget* strip = palette->findChild<QWidget*>(QStringLiteral("Control"));
    QTest::mouseClick(strip->findChildren<FluToolButton*>().value(2), Qt::LeftButton);
    EXPECT_EQ(shapes(false).size(), 2u);

    // Without a selection the active layer's row, the photo's, is current again.
    QTest::keyClick(canvas, Qt::Key_Escape);
    ASSERT_TRUE(shapes(true).empty());
    expectCurrent(rowOf(photo), "nothing selected");
}

// The shape button opens its shape list on the press that starts the tool; the user's next drag on the canvas both
// closes the list and draws.
TEST_F(DesignSelectionRoad, TheFirstDragAfterTheShapeButtonDraws)
{
    FluToolButton* basic = drawingBarButton(2);
    QTest::mousePress(basic, Qt::LeftButton);
    QTest::mouseRelease(basic, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, kSettleMs))
        << "the shape list opened";
    // Through the window system, as the pointer's events reach the program: the open list sees them first.
    QWindow* screenWindow = window->windowHandle();
    const auto at = [this](QPoint p) { return canvas->mapTo(window.get(), p); };
    const QPoint from(300, 300);
    const QPoint to(420, 380);
    QTest::mouseMove(screenWindow, at(from));
    QTest::mousePress(screenWindow, Qt::LeftButton, {}, at(from));
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the shape list closed";
    for (int step = 1; step <= 4; ++step) {
        QTest::mouseMove(screenWindow, at(from + (to - from) * step / 4));
        QCoreApplication::processEvents();
    }
    QTest::mouseRelease(screenWindow, Qt::LeftButton, {}, at(to));
    QCoreApplication::processEvents();
    ASSERT_EQ(shapes(false).size(), 1u);
    EXPECT_NEAR(shapes(false).front()->getMax().x - shapes(false).front()->getMin().x, view->toGraphDX(120), 0.5);
}

// Without a device the card invites to connect in the same words at start and after the language went to Chinese
// and back.
TEST(DesignPageCard, WithoutADeviceTheCardInvitesToConnectInOneWording)
{
    ScratchDataDir data;
    data.postponeUserNotice();
    MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    clickNewProject(window);
    PaletteCard* card = onPage<PaletteCard>(window);
    ASSERT_NE(card, nullptr);
    const auto name = [card] { return card->findChildren<FluText*>().value(1)->text(); };
    EXPECT_EQ(name(), QStringLiteral("Connect Device"));
    window.switchLocale(FluLocaleType::zh_CN);
    EXPECT_EQ(name(), QStringLiteral("连接设备"));
    window.switchLocale(FluLocaleType::en_US);
    EXPECT_EQ(name(), QStringLiteral("Connect Device"));
    pictureWindowLooks(window, QStringLiteral("designpage_nodevice"));
}
