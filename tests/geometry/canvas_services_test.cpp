// Tests of what the drawing core relies on of the canvas: screen mapping, entity drawing, facade.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rs_applicationservices.h"
#include "rs_engraveconfig.h"
#include "rs_graphic.h"
#include "test_canvas_doubles.h"
#include "test_app_services.h"
#include "test_entity_doubles.h"

namespace {

class CanvasServicesSpy : public TestApplicationServices {
public:
    void setAppWinUndoEnable(bool e) override { log.push_back(e ? "undo+" : "undo-"); }
    void setAppWinRedoEnable(bool e) override { log.push_back(e ? "redo+" : "redo-"); }
    void requestAppWinCreationRedraw() override { log.push_back("creation"); }
    void requestAppWinLayerInfos() override { log.push_back("layers"); }
    bool getUseChinese() const override { return false; }
    std::string getDefaultFontPath() const override { return "/fonts/a.otf"; }

    std::vector<std::string> log;
};

} // namespace

TEST(GraphicView, MapsDrawingToScreenAndBack)
{
    StubGraphicView view(200, 100);
    view.setFactor(-2.0); // stored as its absolute value
    view.setOffset(10, 20);
    EXPECT_EQ(view.getFactor(), RS_Vector(2.0, 2.0));

    // x·fx + offsetX, height − y·fy − offsetY
    const RS_Vector screen = view.toGui(RS_Vector(3, 4));
    // x is 3 · 2 + 10 = 16 and y is 100 − 4 · 2 − 20 = 72; y is flipped because screen rows count
    // downwards.
    EXPECT_EQ(screen, RS_Vector(16, 72));
    EXPECT_EQ(view.toGraph(16, 72), RS_Vector(3, 4));
    // Lengths are scaled without offset or flip: 1.5 · 2 = 3, and back 8 / 2 = 4.
    EXPECT_DOUBLE_EQ(view.toGuiDX(1.5), 3.0);
    EXPECT_DOUBLE_EQ(view.toGraphDY(8), 4.0);
    // Screen corners: the lower-left of the view is the drawing point under (0, height).
    EXPECT_EQ(view.toGraph(0, 100), RS_Vector(-5, -10));
    // Rounded to whole pixels first, ties to even: 70.5 → 70.
    EXPECT_EQ(view.toGraph(RS_Vector(15.6, 70.5)), RS_Vector(3, 5));
}

TEST(GraphicView, GraphicIsTheContainerOnlyWhenItIsADrawing)
{
    StubGraphicView view;
    EXPECT_EQ(view.getGraphic(), nullptr);
    // A container that is no drawing, so the view has to tell the two kinds apart and not simply
    // hand back what it was given.
    RS_EntityContainer plain(nullptr, true);
    view.setContainer(&plain);
    EXPECT_EQ(view.getGraphic(), nullptr);
    RS_Graphic graphic;
    view.setContainer(&graphic);
    EXPECT_EQ(view.getGraphic(), &graphic);
}

TEST(GraphicView, DrawEntitySetsThePenByStateAndEngraveLayer)
{
    StubGraphicView view(100, 100);
    RS_Graphic graphic;
    graphic.getEngraveLayerList()->add(new RS_EngraveConfig(0));
    // Id 2 is added second and so sits in slot 1; the cases tell id and slot apart by this.
    graphic.getEngraveLayerList()->add(new RS_EngraveConfig(2));
    auto* line = new StubSegment(&graphic, RS_Vector(0, 0), RS_Vector(10, 10));
    graphic.addEntity(line);

    struct Case {
        const char* what;
        int configId; // −1: none
        bool selected;
        bool highlighted;
        QColor expected;
    };
    // The pen colour follows the slot, black for slot 0 and red for slot 1. Selected and
    // highlighted both use the id 2 layer, so their shared blue shows that the state wins over the
    // layer's red.
    const Case cases[] = {
        {"no engrave layer", -1, false, false, QColor(0, 0, 0)}, {"slot 1 layer", 2, false, false, QColor(255, 0, 0)},
        {"slot 0 layer", 0, false, false, QColor(0, 0, 0)},      {"selected", 2, true, false, QColor(0, 209, 255)},
        {"highlighted", 2, false, true, QColor(0, 209, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Looks the layer up by id, not by slot; null takes the line off its engrave layer again.
        line->setEngraveConfig(c.configId < 0 ? nullptr : graphic.getEngraveLayerList()->getLayerParam(c.configId));
        line->setSelected(c.selected);
        line->setHighlighted(c.highlighted);
        // A fresh painter per case, so the call count of 1 is not built up over the loop.
        RecordingPainter painter;
        view.drawEntity(&painter, line);
        ASSERT_EQ(painter.calls.size(), 1u);
        EXPECT_EQ(painter.calls[0].name, "line");
        EXPECT_EQ(painter.calls[0].colour.rgb(), c.expected.rgb());
        EXPECT_EQ(painter.linePen.width(), 1);
    }
}

TEST(GraphicView, DrawEntitySkipsHiddenAndMarksGripsOfEditable)
{
    StubGraphicView view(100, 100);
    StubSegment e(nullptr, RS_Vector(1, 2), RS_Vector(3, 4));
    RecordingPainter painter;

    view.drawEntity(&painter, nullptr);
    // Neither the null entity nor the hidden one may reach the painter; the empty call list below
    // covers both.
    e.setVisible(false);
    view.drawEntity(&painter, &e);
    EXPECT_TRUE(painter.calls.empty());

    e.setVisible(true);
    e.setEditable(true);
    double patternOffset = 0.0;
    view.drawEntity(&painter, &e, patternOffset);
    // The line itself and one grip at each of its two ends, at their screen positions.
    ASSERT_EQ(painter.calls.size(), 3u);
    EXPECT_EQ(painter.calls[1].name, "generalPoint");
    EXPECT_EQ(painter.calls[1].points[0], view.toGui(RS_Vector(1, 2)));
    EXPECT_EQ(painter.calls[2].points[0], view.toGui(RS_Vector(3, 4)));

    // The plain form keeps whatever pen the caller set.
    painter.calls.clear();
    painter.setPaint(QPen(QColor(1, 2, 3)));
    view.drawEntityPlain(&painter, &e);
    // The entity is still editable, but the plain form draws no grips: one call, in the caller's
    // colour.
    ASSERT_EQ(painter.calls.size(), 1u);
    EXPECT_EQ(painter.calls[0].colour, QColor(1, 2, 3));
}

TEST(ApplicationServices, StandInUntilInstalledThenRequestsReachTheInstalledServices)
{
    // Nothing installed: a quiet stand-in with Chinese labels and no font.
    RS_ApplicationServices* standIn = RS_ApplicationServices::current();
    ASSERT_NE(standIn, nullptr);
    EXPECT_TRUE(standIn->getUseChinese());
    EXPECT_EQ(standIn->getDefaultFontPath(), "");
    // With nothing installed these requests have no visible effect; they just have to return.
    standIn->setAppWinUndoEnable(true);
    standIn->requestAppWinLayerInfos();

    {
        // Constructing the spy is what installs it, and the closing brace of this block is what
        // removes it.
        CanvasServicesSpy spy;
        RS_ApplicationServices* app = RS_ApplicationServices::current();
        ASSERT_EQ(app, &spy);
        app->setAppWinUndoEnable(true);
        app->setAppWinRedoEnable(false);
        app->requestAppWinCreationRedraw();
        app->requestAppWinLayerInfos();
        EXPECT_EQ(spy.log, (std::vector<std::string>{"undo+", "redo-", "creation", "layers"}));
        EXPECT_FALSE(app->getUseChinese());
        EXPECT_EQ(app->getDefaultFontPath(), "/fonts/a.otf");
    }
    // Uninstalled with the spy: the stand-in answers again.
    EXPECT_EQ(RS_ApplicationServices::current(), standIn);
}
