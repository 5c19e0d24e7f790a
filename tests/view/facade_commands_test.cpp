// The facade's commands on the current tab: canvas events, queries, zoom, files, the creator, CNC and snapping.
#include <cstdio>
#include <string>
#include <vector>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "lc_device.h"
#include "lc_devicetestdoor.h"
#include "lc_filefilters.h"
#include "lc_stock.h"
#include "qc_applicationwindow.h"
#include "qg_actionhandler.h"
#include "qg_graphicview.h"
#include "rs_actionzoompan.h"
#include "rs_engraveconfig.h"
#include "rs_graphic.h"
#include "rs_image.h"
#include "rs_line.h"
#include "rs_toolpathconfig.h"
#include "view_test_support.h"

namespace {

// A facade of its own with one tab of 400 × 300 pixels; machine and stock settings put back afterwards.
class FacadeCommands : public ::testing::Test {
protected:
    // Takes the snapshots before the facade is used, then opens a tab, makes it current and sizes
    // its view. The drawing and view pointers can be fetched only after that; both belong to the
    // facade and are never deleted here.
    void SetUp() override
    {
        deviceBefore = LC_Device::snapshot();
        stockBefore = LC_Stock::snapshot();
        app.slotFileNew(nullptr);
        app.setCurrentWindowIndex(0);
        app.initGraphicView(400, 300);
        drawing = app.getCurrentWindowDocument();
        view = app.getCurrentWindowGraphicView();
    }
    // Machine and stock settings are shared by the whole process, so without this a matrix or
    // stock size set in one test would carry over into the next.
    void TearDown() override
    {
        LC_Stock::restore(stockBefore);
        LC_DeviceTestDoor::restore(deviceBefore);
    }

    // Adds the layer to the drawing's list before its fields are filled in. The list keeps the
    // pointer, so changes made through the result are seen by later queries.
    RS_EngraveConfig* addConfig(int id)
    {
        auto* config = new RS_EngraveConfig(id);
        drawing->getEngraveLayerList()->add(config);
        return config;
    }

    // Recalculates the drawing's borders at once, so that border queries and zooms right after it
    // work with the new line included.
    RS_Line* addLine(RS_Vector a, RS_Vector b)
    {
        auto* l = new RS_Line(drawing, a, b);
        drawing->addEntity(l);
        drawing->calculateBorders();
        return l;
    }

    QC_ApplicationWindow app;
    RS_Graphic* drawing = nullptr;
    QG_GraphicView* view = nullptr;

private:
    LC_Device::Settings deviceBefore;
    LC_Stock::Settings stockBefore;
};

// Puts the running test's name in front, so tests do not overwrite each other's files. It must be
// called from inside a test, since there is no current test info elsewhere.
std::string commandsTempFile(const char* name)
{
    return std::string(TK_TEST_OUTPUT_DIR) + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_"
        + name;
}

} // namespace

TEST(FacadeCommandsWithoutATab, DoNothingAndAnswerNeutrally)
{
    QC_ApplicationWindow app;
    // Four different values, so that an output that is written or swapped shows up in the checks
    // below.
    double a = 7, b = 8, c = 9, d = 10;
    app.getPageRectGuiSize(a, b);
    app.getGraphicPosition(a, b);
    EXPECT_FALSE(app.getGraphicBorder(a, b, c, d));
    EXPECT_EQ(a, 7);
    EXPECT_EQ(b, 8);
    EXPECT_EQ(c, 9);
    EXPECT_EQ(d, 10);
    // Unlike the numeric outputs, the path is cleared when there is nothing to report, so a caller
    // never keeps a stale one.
    std::string path = "stale";
    app.getGraphicImagePath(path);
    EXPECT_EQ(path, "");
    EXPECT_EQ(app.getLayerMode(2), 0);
    // The answers without a tab are fixed defaults: layer name "C00", opaque black, speed 0, shown
    // and output. The current layer id is 1 while its index is 0.
    EXPECT_EQ(app.getLayerName(2), "C00");
    EXPECT_EQ(app.getLayerColor(2), 0xFF000000u);
    EXPECT_EQ(app.getLayerSpeed(2), 0.0);
    EXPECT_TRUE(app.getLayerView(2));
    EXPECT_TRUE(app.getLayerOutput(2));
    EXPECT_TRUE(app.getAllValidLayerIds().empty());
    EXPECT_EQ(app.getCurrentLayerId(), 1);
    EXPECT_EQ(app.getCurrentLayerIndex(), 0);
    EXPECT_FALSE(app.slotFileClose());
    EXPECT_FALSE(app.slotFileImportKEP("/nonexistent.kep"));
    int count = 5;
    app.slotPathGetCount(count);
    EXPECT_EQ(count, 5);
    // None of these may reach a view that is not there.
    app.onGraphicDraw(nullptr);
    app.resizeEvent(10, 10);
    app.mousePressEvent(1, 1, 1, 0);
    app.wheelEvent(1, 1, 120);
    app.enterEvent();
    app.slotChangeCursor(5);
    app.slotZoomIn();
    app.slotZoomAuto(true);
    app.slotZoomPan(true);
    app.slotSelectAll();
    app.slotEditKillAllActions();
    app.slotDeviceUpdateTransparent(30);
    app.slotCreationInsert();
    // The creator refuses too, since slotCreationInit was never called.
    EXPECT_FALSE(app.slotCreationBasedBox().created);
    EXPECT_FALSE(app.slotCreationGearParams(0, 20, 1, 20, 1, 1.25, 4, 4, true, true, false, false, false, false, false,
                                            false, false, 4)
                     .created);
}

TEST_F(FacadeCommands, LayerQueriesReadTheEngraveLayerOrTheirDefaults)
{
    // The fields are set to values other than the defaults, visible and output to false above all,
    // so a query that falls back to its default fails.
    RS_EngraveConfig* layer = addConfig(2);
    layer->name = "C01";
    layer->mode = RS2::EngraveFill;
    layer->speed = 4830;
    layer->maxPower = 55;
    layer->useZOffset = true;
    layer->zOffset = 1.5;
    layer->visible = false;
    layer->output = false;
    layer->order = 3;
    // Marked invalid, which keeps layer 4 out of getAllValidLayerIds although it is in the list.
    addConfig(4)->valid = false;
    drawing->getEngraveLayerList()->activate(layer);

    EXPECT_EQ(app.getLayerName(2), "C01");
    EXPECT_EQ(app.getLayerMode(2), static_cast<int>(RS2::EngraveFill));
    EXPECT_EQ(app.getLayerSpeed(2), 4830.0);
    EXPECT_EQ(app.getLayerPower(2), 55.0);
    EXPECT_TRUE(app.getLayerUseZOffset(2));
    EXPECT_EQ(app.getLayerZOffset(2), 1.5);
    EXPECT_FALSE(app.getLayerView(2));
    EXPECT_FALSE(app.getLayerOutput(2));
    EXPECT_EQ(app.getLayerColor(2), RS_EngraveLayerList::getLayerColor(2));
    EXPECT_EQ(app.getCurrentLayerId(), 2);
    // The index is the layer's order field, 3 here, and neither its id nor its place in the list.
    EXPECT_EQ(app.getCurrentLayerIndex(), 3);
    // Layer 4 is in no drawn use; layer 0 comes with the new drawing.
    EXPECT_EQ(app.getAllValidLayerIds(), (std::vector<int>{0, 2}));
    // An id that is not there.
    EXPECT_EQ(app.getLayerName(6), "C00");
    EXPECT_EQ(app.getLayerSpeed(6), 0.0);
    EXPECT_FALSE(app.getLayerUseZOffset(6));
    EXPECT_TRUE(app.getLayerView(6));
}

TEST_F(FacadeCommands, PositionsAndBordersGoOutThroughTheDeviceMatrix)
{
    // This matrix keeps x and maps y to 300 - y, the flip between a drawing whose y points up and
    // a bed whose y points down.
    LC_DeviceTestDoor::setMatrix(1, 0, 0, -1, 0, 300);
    double x1 = -1, y1 = -1, x2 = -1, y2 = -1;
    // Nothing drawn: no border to report.
    EXPECT_FALSE(app.getGraphicBorder(x1, y1, x2, y2));
    EXPECT_EQ(x1, -1);

    addLine({10, 20}, {30, 40});
    ASSERT_TRUE(app.getGraphicBorder(x1, y1, x2, y2));
    EXPECT_NEAR(x1, 10, 1e-9);
    // The line's lower y of 20 becomes 300 - 20 = 280 and its upper 40 becomes 260. The corners
    // are mapped one by one and not sorted again, so y1 ends up larger than y2.
    EXPECT_NEAR(y1, 280, 1e-9);
    EXPECT_NEAR(x2, 30, 1e-9);
    EXPECT_NEAR(y2, 260, 1e-9);

    // x and y go in as canvas pixels and come out as machine coordinates. The expected point is
    // worked out first through the view, because the call overwrites its inputs.
    double x = 100, y = 50;
    const RS_Vector under = view->toGraph(RS_Vector(100, 50));
    app.getGraphicPosition(x, y);
    EXPECT_NEAR(x, under.x, 1e-9);
    EXPECT_NEAR(y, 300 - under.y, 1e-9);

    double w = 0, h = 0;
    // The page is given in drawing units, while getPageRectGuiSize answers with its size in pixels
    // at the current zoom.
    app.setPageRect(0, 0, 200, 100);
    app.getPageRectGuiSize(w, h);
    EXPECT_NEAR(w, view->toGuiDX(200), 1e-9);
    EXPECT_NEAR(h, view->toGuiDY(100), 1e-9);
    EXPECT_GT(w, 0);
}

TEST_F(FacadeCommands, ImagePathIsThatOfTheFirstSelectedPicture)
{
    const auto picture = [this](const char* file, bool selected) {
        auto* image = new RS_Image(
            drawing,
            RS_ImageData(0, RS_Vector(0, 0), RS_Vector(1, 0), RS_Vector(0, 1), RS_Vector(0, 0), file, 50, 50, 0));
        drawing->addEntity(image);
        image->setSelected(selected);
    };
    // A selected entity that is no picture comes first and must be skipped. Of the pictures, the
    // first is not selected and the third comes too late, which leaves the second.
    addLine({0, 0}, {1, 1})->setSelected(true);
    picture("/tmp/first.png", false);
    picture("/tmp/second.png", true);
    picture("/tmp/third.png", true);
    std::string path;
    app.getGraphicImagePath(path);
    EXPECT_EQ(path, "/tmp/second.png");
}

TEST_F(FacadeCommands, SnapBitsRoundTripAndToggle)
{
    // 0x341 is 0x1 for intersection, 0x40 for grid and 0x300, which reads back as the orthogonal
    // restriction. Free snapping, 0x80, is not in it.
    app.slotSetSnaps(0x341);
    EXPECT_EQ(app.slotGetSnaps(), 0x341u);
    EXPECT_TRUE(app.slotGetSnapIntersection());
    EXPECT_TRUE(app.slotGetSnapGrid());
    EXPECT_FALSE(app.slotGetSnapFree());
    EXPECT_EQ(app.getActionHandler()->getSnapRestriction(), RS2::RestrictOrthogonal);

    // Ties a toggling slot to its reader and to its bit in the word that slotGetSnaps returns.
    struct Toggle {
        void (QC_ApplicationWindow::*toggle)();
        bool (QC_ApplicationWindow::*read)() const;
        unsigned bit;
    };
    const Toggle toggles[] = {
        {&QC_ApplicationWindow::slotSnapFree, &QC_ApplicationWindow::slotGetSnapFree, 0x80},
        {&QC_ApplicationWindow::slotSnapGrid, &QC_ApplicationWindow::slotGetSnapGrid, 0x40},
        {&QC_ApplicationWindow::slotSnapEndpoint, &QC_ApplicationWindow::slotGetSnapEndpoint, 0x20},
        {&QC_ApplicationWindow::slotSnapOnEntity, &QC_ApplicationWindow::slotGetSnapOnEntity, 0x2},
        {&QC_ApplicationWindow::slotSnapCenter, &QC_ApplicationWindow::slotGetSnapCenter, 0x4},
        {&QC_ApplicationWindow::slotSnapMiddle, &QC_ApplicationWindow::slotGetSnapMiddle, 0x10},
        {&QC_ApplicationWindow::slotSnapDist, &QC_ApplicationWindow::slotGetSnapDist, 0x8},
        {&QC_ApplicationWindow::slotSnapIntersection, &QC_ApplicationWindow::slotGetSnapIntersection, 0x1},
        {&QC_ApplicationWindow::slotSnapQuadrantpoint, &QC_ApplicationWindow::slotGetSnapQuadrantpoint, 0x800},
    };
    // The toggles are not undone, so each row starts from the state the previous one left.
    // Comparing with before ^ bit proves that the row's own bit flips and that the others, the
    // restriction bits included, stay.
    for (const Toggle& t : toggles) {
        const unsigned before = app.slotGetSnaps();
        const bool was = (app.*t.read)();
        (app.*t.toggle)();
        EXPECT_NE((app.*t.read)(), was) << t.bit;
        EXPECT_EQ(app.slotGetSnaps(), before ^ t.bit) << t.bit;
    }
}

TEST_F(FacadeCommands, CanvasEventsReachTheCurrentView)
{
    // The pixel positions below count on this size: (160, 100) is the middle of a 320 by 200
    // canvas.
    app.resizeEvent(320, 200);
    EXPECT_EQ(view->getWidth(), 320);
    app.enterEvent();
    EXPECT_TRUE(view->isMouseInside());
    app.leaveEvent();
    EXPECT_FALSE(view->isMouseInside());
    app.slotChangeCursor(RS2::SizeAllCursor);
    EXPECT_EQ(view->getCursorShape(), RS2::SizeAllCursor);

    const double before = view->getFactor().x;
    // 120 is one notch of a standard wheel, and a positive value zooms in.
    app.wheelEvent(160, 100, 120);
    EXPECT_GT(view->getFactor().x, before);

    // The canvas paints through the facade; the first paint also lays out the grid the pointer catches by.
    RS_Line* l = addLine(view->toGraph(RS_Vector(40, 100)), view->toGraph(RS_Vector(280, 100)));
    QImage image(320, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is read and before it goes out of
        // scope.
        QPainter painter(&image);
        app.onGraphicDraw(&painter);
    }
    // The image started out transparent, so any other colour near the corner shows that the view
    // painted there.
    EXPECT_NE(image.pixel(5, 5), QColor(Qt::transparent).rgba());

    // A click on the line selects it through the view's selection tool.
    app.mousePressEvent(160, 100, RS2::LeftButton, 0);
    app.mouseReleaseEvent(160, 100, RS2::LeftButton, 0);
    EXPECT_TRUE(l->isSelected());
}

TEST_F(FacadeCommands, SelectAllKillAllAndZoomTools)
{
    RS_Line* a = addLine({0, 0}, {10, 0});
    RS_Line* b = addLine({0, 5}, {10, 5});
    app.slotSelectAll();
    EXPECT_TRUE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    // Killing all actions also drops the selection, not just the running tools.
    app.slotEditKillAllActions();
    EXPECT_FALSE(a->isSelected());

    const double factor = view->getFactor().x;
    app.slotZoomIn();
    EXPECT_GT(view->getFactor().x, factor);
    app.slotZoomOut();
    // Zooming out must undo zooming in exactly, so the two steps have to be reciprocal.
    EXPECT_NEAR(view->getFactor().x, factor, 1e-9);
    app.slotZoomAuto(false);
    EXPECT_NE(view->getFactor().x, factor);

    app.slotZoomPan(true);
    ASSERT_NE(view->getCurrentAction(), nullptr);
    EXPECT_EQ(view->getCurrentAction()->rtti(), RS2::ActionZoomPan);
    // Removes the first pan tool, so that the one found below can only come from the second call.
    // Both flag values start the same kind of tool.
    app.slotEditKillAllActions();
    app.slotZoomPan(false);
    EXPECT_EQ(view->getCurrentAction()->rtti(), RS2::ActionZoomPan);
}

TEST_F(FacadeCommands, ImportReplacesTheDrawingOrLeavesItWhenUnreadable)
{
    // The filters must be registered before the save and the import below, which pick theirs by
    // format.
    LC_FileFilters::registerAll();
    RS_Graphic source;
    source.newDoc();
    source.addEntity(new RS_Line(&source, RS_Vector(0, 0), RS_Vector(10, 10)));
    source.addEntity(new RS_Line(&source, RS_Vector(0, 10), RS_Vector(10, 0)));
    const std::string file = commandsTempFile("two_lines.kep");
    // The output folder may not exist yet on a fresh build, and saving needs it.
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    ASSERT_TRUE(source.saveAs(file, RS2::FormatKEP, true));

    addLine({0, 0}, {1, 0});
    // A failed import must leave the line already drawn, so the drawing may not be emptied before
    // the file is known to be readable.
    EXPECT_FALSE(app.slotFileImportKEP(commandsTempFile("missing.kep")));
    EXPECT_EQ(drawing->count(), 1u);
    ASSERT_TRUE(app.slotFileImportKEP(file));
    // Two entities and not three: the line drawn before is replaced, not added to. The drawing
    // also counts as unmodified straight after the import, as slotFileClose shows.
    EXPECT_EQ(drawing->count(), 2u);
    EXPECT_FALSE(app.slotFileClose());
    std::remove(file.c_str());
}

TEST_F(FacadeCommands, ClosingAsksWhetherTheDrawingIsModified)
{
    // The result tells whether there are unsaved changes, so false means the tab can be closed
    // without asking.
    EXPECT_FALSE(app.slotFileClose());
    drawing->setModified(true);
    EXPECT_TRUE(app.slotFileClose());
}

TEST_F(FacadeCommands, CreationInsertMovesThePreviewIntoTheDrawingAsOneUndoStep)
{
    // Before slotCreationInit there is no preview to draw into, so the same call that succeeds
    // below is refused here.
    EXPECT_FALSE(app.slotCreationBasedBox().created);
    app.slotCreationInit(300, 200);
    ASSERT_TRUE(app.slotCreationBasedBox().created);
    // A negative first size is refused with a reason to show. The refusal leaves the creator
    // usable, as the next call proves.
    const LC_GeneratorResult refused = app.slotCreationBasedParams(-10, 50, 50, 3, 3, 0);
    EXPECT_FALSE(refused.created);
    EXPECT_FALSE(refused.reason.empty());
    ASSERT_TRUE(app.slotCreationBasedParams(60, 40, 30, 3, 3, 0).created);
    RS_Graphic* preview = app.getCreationGraphic();
    // Noted before the insert, which empties the preview.
    const unsigned pieces = preview->count();
    ASSERT_GT(pieces, 0u);

    RS_EngraveConfig* active = addConfig(6);
    // Inserted pieces take the active engrave layer, so it has to be chosen before the insert.
    drawing->getEngraveLayerList()->activate(active);
    app.slotCreationInsert();
    EXPECT_EQ(drawing->count(), pieces);
    EXPECT_EQ(preview->count(), 0u);
    // Each piece must have been handed over completely: parent, graphic and engrave layer all
    // belong to the target drawing.
    for (RS_Entity* e : *drawing) {
        EXPECT_EQ(e->getParent(), drawing);
        EXPECT_EQ(e->getGraphic(), drawing);
        EXPECT_EQ(e->getEngraveConfig(true), active);
        // On the drawing's own CAD layer, so the preview can go without leaving anything pointing into it.
        EXPECT_EQ(e->getLayer(true), drawing->findLayer(e->getLayer(true)->getName()));
    }
    EXPECT_EQ(drawing->countUndoCycles(), 1);

    // A second insert finds the preview empty.
    app.slotCreationInsert();
    EXPECT_EQ(drawing->count(), pieces);
    // One undo takes back the whole insert. The pieces are checked with countVisible because undo
    // hides entities and does not take them out of the container.
    drawing->undo();
    EXPECT_EQ(drawing->countVisible(), 0u);

    // The flex box and the gear draw into the same preview.
    EXPECT_TRUE(app.slotCreationFlexBox().created);
    EXPECT_TRUE(app.slotCreationGear().created);
    app.slotCreationDestroy();
    // After slotCreationDestroy the creator is back to refusing, even with sizes that would
    // otherwise do.
    EXPECT_FALSE(app.slotCreationFlexParams(60, 40, 30, 3, 3, 0, 5, 1, 1, 3).created);
}

TEST_F(FacadeCommands, StockAndToolpathCount)
{
    // The arguments are width, height, thickness, zero in Z, zero in XY and safe height. All
    // numbers differ, so two swapped ones would be noticed.
    app.slotStockSetup(300, 200, 12, RS2::StockZeroBottom, RS2::StockZeroFrontLeft, 8);
    EXPECT_EQ(LC_Stock::getWidth(), 300);
    EXPECT_EQ(LC_Stock::getHeight(), 200);
    EXPECT_EQ(LC_Stock::getThickness(), 12);
    EXPECT_EQ(LC_Stock::getStockZeroZ(), RS2::StockZeroBottom);
    EXPECT_EQ(LC_Stock::getStockZeroXY(), RS2::StockZeroFrontLeft);
    EXPECT_EQ(LC_Stock::getSafeHeight(), 8);

    // An impossible count, so an untouched output can be told from a written 0. With no toolpaths
    // the caller's value stays.
    int count = -3;
    app.slotPathGetCount(count);
    EXPECT_EQ(count, -3);
    drawing->getToolpathList()->add(new RS_ToolpathConfig());
    auto* last = new RS_ToolpathConfig();
    drawing->getToolpathList()->add(last);
    app.slotPathGetCount(count);
    // The value reported is the id of the last toolpath, not the number of entries in the list.
    EXPECT_EQ(count, last->getId());
}

TEST_F(FacadeCommands, CameraPictureTransparencyAndDithering)
{
    app.slotDeviceUpdateTransparent(30);
    EXPECT_EQ(view->getDeviceOverlayTransparent(), 30);

    // Mid grey through a two-level dither comes out black and white only.
    std::vector<int> pixels(16 * 16, static_cast<int>(0xFF808080u));
    app.slotPreviewDithering(pixels.data(), 16, 16, RS2::DitherFloydSteinberg);
    bool black = false;
    bool white = false;
    for (int p : pixels) {
        // Masks off the alpha byte, so only the colour is judged.
        const unsigned rgb = static_cast<unsigned>(p) & 0xFFFFFFu;
        black = black || rgb == 0;
        white = white || rgb == 0xFFFFFFu;
        EXPECT_TRUE(rgb == 0 || rgb == 0xFFFFFFu) << std::hex << rgb;
    }
    // Both must occur: a plain threshold would turn an even grey into a single colour, while a
    // dither mixes the two.
    EXPECT_TRUE(black && white);
    // No pixels to work on: the call has to return without touching memory.
    app.slotPreviewDithering(nullptr, 16, 16, RS2::DitherFloydSteinberg);
}
