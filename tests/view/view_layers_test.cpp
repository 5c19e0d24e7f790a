// The canvas's four cached layers: what a paint repaints, how the layers are composed, size changes,
// the drawing-layer preview and the document window that holds a view.
#include <memory>

#include <QPainter>

#include <gtest/gtest.h>

#include "qc_mdiwindow.h"
#include "rs_engraveconfig.h"
#include "rs_line.h"
#include "view_test_support.h"

namespace {

// Counts how often each layer is painted; a layer may flag another while it paints.
class LayerCountingView : public QG_GraphicView {
public:
    using QG_GraphicView::QG_GraphicView;

    void drawLayer1(RS_Painter* p) override
    {
        ++painted[0];
        // Raised from inside the first layer's painting, while the later layers still wait for
        // their turn. Zero switches this off.
        if (flagFromBackground != 0) {
            redrawFlag(static_cast<RS2::RedrawMethod>(flagFromBackground));
        }
        QG_GraphicView::drawLayer1(p);
    }
    void drawLayer2(RS_Painter* p) override
    {
        ++painted[1];
        QG_GraphicView::drawLayer2(p);
    }
    void drawLayer3(RS_Painter* p) override
    {
        ++painted[2];
        QG_GraphicView::drawLayer3(p);
    }
    void drawLayer4(RS_Painter* p) override
    {
        ++painted[3];
        QG_GraphicView::drawLayer4(p);
    }

    // Clears the counters alone; flagFromBackground keeps its value, so a test may set it before
    // or after.
    void resetCounts() { painted[0] = painted[1] = painted[2] = painted[3] = 0; }
    // Paints onto a fresh picture of the view's size.
    QImage paint()
    {
        // Before the view has a size its width and height may be zero. An image of that size would
        // be null and could not be painted on, so each side is at least 1.
        QImage target(std::max(getWidth(), 1), std::max(getHeight(), 1), QImage::Format_ARGB32_Premultiplied);
        // A new image has undefined pixels. Magenta makes places the view leaves unpainted easy to
        // tell from its own colours.
        target.fill(Qt::magenta);
        QPainter painter(&target);
        onDraw(&painter);
        return target;
    }

    // Indexed from 0, so drawLayer1 counts in painted[0]. expectPainted() names the order:
    // background, drawing, overlay, cursor.
    int painted[4] = {0, 0, 0, 0};
    int flagFromBackground = 0;
};

class ViewLayers : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        // The base fixture's view goes before the counting one is made, so the drawing does not
        // have two views at once.
        view.reset();
        layered = std::make_unique<LayerCountingView>(&graphic);
    }
    void TearDown() override
    {
        // The view works on the base fixture's drawing, so it has to go before the base tears that
        // down.
        layered.reset();
        ViewTest::TearDown();
    }

    std::unique_ptr<LayerCountingView> layered;
};

void expectPainted(const LayerCountingView& v, int background, int drawing, int overlay, int cursor)
{
    EXPECT_EQ(v.painted[0], background);
    EXPECT_EQ(v.painted[1], drawing);
    EXPECT_EQ(v.painted[2], overlay);
    EXPECT_EQ(v.painted[3], cursor);
}

} // namespace

TEST_F(ViewLayers, NothingIsPaintedBeforeTheSizeIsKnown)
{
    const QImage picture = layered->paint();
    expectPainted(*layered, 0, 0, 0, 0);
    // The flags survive a paint without a size. If they were cleared here, the first paint after
    // the size is known would take the layers as already filled.
    EXPECT_EQ(layered->getRedrawFlags(), RS2::RedrawAll);
    EXPECT_EQ(layered->getLayerPixmap(QG_GraphicView::DrawingLayer), nullptr);
    layered->onDraw(nullptr);
    EXPECT_EQ(layered->getRedrawFlags(), RS2::RedrawAll);
}

TEST_F(ViewLayers, FirstPaintFillsAllFourLayersThenOnlyFlaggedOnes)
{
    layered->initView(800, 600);
    layered->paint();
    expectPainted(*layered, 1, 1, 1, 1);
    // A finished paint leaves no flag set, so the cases below start from a clean state and show
    // the effect of their own flag.
    EXPECT_EQ(layered->getRedrawFlags(), 0);
    for (int layer = 0; layer < QG_GraphicView::LayerCount; ++layer) {
        const QPixmap* pixmap = layered->getLayerPixmap(static_cast<QG_GraphicView::Layer>(layer));
        ASSERT_NE(pixmap, nullptr);
        EXPECT_EQ(pixmap->size(), QSize(800, 600));
    }

    const struct {
        RS2::RedrawMethod flags;
        int background, drawing, overlay, cursor;
    } cases[] = {
        {RS2::RedrawCursor, 0, 0, 0, 1},
        {RS2::RedrawOverlay, 0, 0, 1, 0},
        {RS2::RedrawDrawing, 0, 1, 0, 0},
        {RS2::RedrawBackground, 1, 0, 0, 0},
        {static_cast<RS2::RedrawMethod>(0), 0, 0, 0, 0},
    };
    // The counters are reset in every round, so a row gives the paints of that round alone. In the
    // last row nothing is flagged, and the paint reuses all four cached pictures.
    for (const auto& c : cases) {
        layered->resetCounts();
        layered->redraw(c.flags);
        layered->paint();
        expectPainted(*layered, c.background, c.drawing, c.overlay, c.cursor);
    }
}

TEST_F(ViewLayers, ALayerThatFlagsALaterOneGetsItPaintedInTheSamePass)
{
    layered->initView(200, 100);
    layered->paint();
    layered->resetCounts();
    // The cursor layer comes after the background, so its flag has to be looked at when its turn
    // comes. Flags read once at the start of the paint would miss it.
    layered->flagFromBackground = RS2::RedrawCursor;
    layered->redraw(RS2::RedrawBackground);
    layered->paint();
    expectPainted(*layered, 1, 0, 0, 1);
    // The flag raised during the pass is used up by it and causes no second painting later.
    EXPECT_EQ(layered->getRedrawFlags(), 0);
}

TEST_F(ViewLayers, TheCursorShowsOnlyWhileTheMouseIsInside)
{
    layered->initView(200, 100);
    // Sets the position without the mouse having entered. The pixel tested below, (54, 50), is 4
    // to the right of and 10 below this tip.
    layered->setMousePosition(50, 40);
    QImage picture = layered->paint();
    // The arrow's body lies a few pixels below and right of its tip.
    EXPECT_NE(picture.pixelColor(54, 50), QColor(Qt::black));

    layered->enterEvent();
    picture = layered->paint();
    EXPECT_EQ(picture.pixelColor(54, 50), QColor(Qt::black));

    layered->leaveEvent();
    layered->resetCounts();
    picture = layered->paint();
    expectPainted(*layered, 0, 0, 0, 1); // painted, not shown
    EXPECT_NE(picture.pixelColor(54, 50), QColor(Qt::black));
}

TEST_F(ViewLayers, LayersComposeBackgroundDrawingOverlay)
{
    // The configuration has to be in the list before the line can look it up by its number.
    graphic.getEngraveLayerList()->add(new RS_EngraveConfig(2));
    auto* line = new RS_Line(&graphic, RS_Vector(10, 50), RS_Vector(190, 50));
    line->setEngraveConfig(graphic.getEngraveLayerList()->getLayerParam(2));
    graphic.addEntity(line);
    layered->resizeEvent(200, 100);
    // With no offset and no rulers, drawing units fall on pixels one to one, so the line at y = 50
    // can be looked for in the middle rows of the picture.
    layered->setOffset(0, 0);
    layered->setRuleWidth(0);
    const QImage picture = layered->paint();
    // Background colour where nothing is drawn, the layer's red on the line.
    EXPECT_EQ(picture.pixelColor(100, 80), QColor(0xEE, 0xEE, 0xEE));
    // The antialiased line shares rows 49 and 50.
    for (int y : {49, 50}) {
        // Antialiasing mixes the line's colour with the background, so no exact value is expected.
        // The background grey has equal red and green and adds nothing to the difference, which
        // therefore comes from the line.
        const QColor onLine = picture.pixelColor(100, y);
        EXPECT_GT(onLine.red() - onLine.green(), 80) << y;
    }
}

TEST_F(ViewLayers, ResizeReplacesAndRepaintsEveryLayer)
{
    layered->initView(800, 600);
    layered->paint();
    // Stands for a snap mark placed for the old size; the resize has to empty this container.
    layered->getOverlayContainer(RS2::Snapper)->addEntity(new RS_Line(nullptr, RS_Vector(0, 0), RS_Vector(1, 1)));
    layered->resetCounts();
    const int requests = mainWindow.redrawRequests;
    layered->resizeEvent(1024, 768);
    // Asks for more requests than before, not for an exact number, as a resize may ask more than
    // once.
    EXPECT_GT(mainWindow.redrawRequests, requests);
    EXPECT_TRUE(layered->getOverlayContainer(RS2::Snapper)->isEmpty());
    layered->paint();
    expectPainted(*layered, 1, 1, 1, 1);
    EXPECT_EQ(layered->getLayerPixmap(QG_GraphicView::CursorLayer)->size(), QSize(1024, 768));
}

TEST_F(ViewLayers, ANewSizeFromInitViewRepaintsTheReplacedPixmaps)
{
    layered->initView(300, 200);
    layered->paint();
    layered->resetCounts();
    const int requests = mainWindow.redrawRequests;
    layered->initView(400, 250);
    // Unlike resizeEvent(), which is expected to ask the main window for a redraw.
    EXPECT_EQ(mainWindow.redrawRequests, requests); // asks for no repaint itself
    const QImage picture = layered->paint();
    // New pixmaps hold no picture until painted: each is painted, so no stale or undefined pixels show.
    expectPainted(*layered, 1, 1, 1, 1);
    // This pixel lies outside the former 300 by 200, so a kept pixmap would have no picture there.
    EXPECT_EQ(picture.pixelColor(350, 240), QColor(0xEE, 0xEE, 0xEE));
}

TEST_F(ViewLayers, PreviewOfTheDrawingLayerOnWhite)
{
    layered->resizeEvent(60, 40);
    layered->setOffset(0, 0);
    graphic.getEngraveLayerList()->add(new RS_EngraveConfig(2));
    auto* line = new RS_Line(&graphic, RS_Vector(5, 20), RS_Vector(55, 20));
    line->setEngraveConfig(graphic.getEngraveLayerList()->getLayerParam(2));
    graphic.addEntity(line);
    // Painted before the preview is written, so that the drawing layer already holds the line.
    layered->paint();
    const QString file = viewOutputPath("ViewLayers_PreviewOfTheDrawingLayerOnWhite.png");
    EXPECT_TRUE(layered->generatePreview(file.toStdString()));
    const QImage preview(file);
    // Also catches a file that was not written or cannot be read: the image is then null and its
    // size is not 60 by 40.
    ASSERT_EQ(preview.size(), QSize(60, 40));
    // White and not the canvas grey, so the background layer is not part of the preview.
    EXPECT_EQ(preview.pixelColor(30, 5), QColor(Qt::white));
    // White has a green value of 255, and the red line pulls it down even where antialiasing
    // lightens it.
    EXPECT_LT(preview.pixelColor(30, 20).green(), 200); // the layer's red line
    // A path that cannot be written is reported.
    EXPECT_FALSE(layered->generatePreview("/nonexistent-folder/preview.png"));
}

TEST(ViewDocumentWindow, NumbersWindowsAndOwnsOnlyItsOwnDrawing)
{
    auto first = std::make_unique<QC_MDIWindow>(nullptr);
    auto second = std::make_unique<QC_MDIWindow>(nullptr);
    // Compares the two numbers with each other, since the first one depends on how many windows
    // were made before.
    EXPECT_EQ(second->getId(), first->getId() + 1);
    ASSERT_NE(first->getDocument(), nullptr);
    EXPECT_NE(first->getDocument(), second->getDocument());
    EXPECT_EQ(first->getGraphic(), first->getDocument()->getGraphic());
    EXPECT_EQ(first->getGraphicView()->getContainer(), first->getDocument());
    EXPECT_EQ(first->getEventHandler(), first->getGraphicView()->getEventHandler());

    // Declared outside the block so that it outlives the window, which must not delete a drawing
    // it was given.
    RS_Graphic borrowed;
    {
        QC_MDIWindow window(&borrowed);
        EXPECT_EQ(window.getDocument(), &borrowed);
        borrowed.addEntity(new RS_Line(&borrowed, RS_Vector(0, 0), RS_Vector(1, 0)));
        window.slotFileNew();
        EXPECT_TRUE(borrowed.isEmpty());
    }
    // The borrowed drawing outlives the window and no longer points at its view.
    EXPECT_EQ(borrowed.getGraphicView(), nullptr);
}

TEST(ViewDocumentWindow, ClosingTheWindowEndsItsToolsBeforeTheDrawing)
{
    // The log and the flag are declared before the window because the probe writes to them while
    // the window is being destroyed.
    std::vector<std::string> log;
    bool cleanUpSeen = false;
    struct TeardownProbe : LoggingAction {
        TeardownProbe(RS_EntityContainer& c, QG_GraphicView& v, std::vector<std::string>& l, bool& seen)
            : LoggingAction("probe", c, v, l), seen(seen), view(v)
        {}
        // Runs before the base class destructor, so the probe's document pointer can still be
        // read. It records whether the view had already announced its clean-up at that moment.
        ~TeardownProbe() override { seen = view.isCleanUp() && getDocument() != nullptr; }
        RS_Document* getDocument() const { return document; }
        bool& seen;
        QG_GraphicView& view;
    };
    auto window = std::make_unique<QC_MDIWindow>(nullptr);
    QG_GraphicView* v = window->getGraphicView();
    // The probe is not deleted by the test: closing the window has to do it, and the last log
    // entry proves that it did.
    v->setCurrentAction(new TeardownProbe(*window->getDocument(), *v, log, cleanUpSeen));
    window.reset();
    EXPECT_TRUE(cleanUpSeen);
    EXPECT_EQ(log.back(), "probe deleted");
}
