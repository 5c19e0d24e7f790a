// Tests of what the drawing core relies on of the canvas: screen mapping, entity drawing, arc sampling, facade.
#include <algorithm>
#include <cmath>

#include <QRectF>

#include <gtest/gtest.h>

#include "lc_polygon.h"
#include "rs_applicationservices.h"
#include "rs_constants.h"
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
    EXPECT_EQ(screen, RS_Vector(16, 72));
    EXPECT_EQ(view.toGraph(16, 72), RS_Vector(3, 4));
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
    const Case cases[] = {
        {"no engrave layer", -1, false, false, QColor(0, 0, 0)}, {"slot 1 layer", 2, false, false, QColor(255, 0, 0)},
        {"slot 0 layer", 0, false, false, QColor(0, 0, 0)},      {"selected", 2, true, false, QColor(0, 209, 255)},
        {"highlighted", 2, false, true, QColor(0, 209, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        line->setEngraveConfig(c.configId < 0 ? nullptr : graphic.getEngraveLayerList()->getLayerParam(c.configId));
        line->setSelected(c.selected);
        line->setHighlighted(c.highlighted);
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
    e.setVisible(false);
    view.drawEntity(&painter, &e);
    EXPECT_TRUE(painter.calls.empty());

    e.setVisible(true);
    e.setEditable(true);
    double patternOffset = 0.0;
    view.drawEntity(&painter, &e, patternOffset);
    ASSERT_EQ(painter.calls.size(), 3u);
    EXPECT_EQ(painter.calls[1].name, "generalPoint");
    EXPECT_EQ(painter.calls[1].points[0], view.toGui(RS_Vector(1, 2)));
    EXPECT_EQ(painter.calls[2].points[0], view.toGui(RS_Vector(3, 4)));

    // The plain form keeps whatever pen the caller set.
    painter.calls.clear();
    painter.setPaint(QPen(QColor(1, 2, 3)));
    view.drawEntityPlain(&painter, &e);
    ASSERT_EQ(painter.calls.size(), 1u);
    EXPECT_EQ(painter.calls[0].colour, QColor(1, 2, 3));
}

TEST(Painter, CreateArcSamplesAboutTwoPixelsPerStep)
{
    RecordingPainter painter;
    LC_Polygon poly;
    poly.push_back(RS_Vector(7, 7));
    painter.createArc(poly, RS_Vector(50, 50), 0.0, 0.0, 1.0, false);
    ASSERT_EQ(poly.size(), 1u); // a vanishing radius leaves the polygon as it was
    painter.createArc(poly, RS_Vector(50, 50), 5e-7, 0.0, 1.0, false);
    ASSERT_EQ(poly.size(), 1u);

    // From 0 to 0 is the whole circle; screen y points down, so the arc runs through (50, 30) at π/2.
    painter.createArc(poly, RS_Vector(50, 50), 20.0, 0.0, 0.0, false);
    ASSERT_GT(poly.size(), 60u);
    EXPECT_EQ(poly.front(), RS_Vector(70, 50));
    EXPECT_EQ(poly.back(), RS_Vector(70, 50));
    for (const RS_Vector& p : poly) {
        EXPECT_NEAR(p.distanceTo(RS_Vector(50, 50)), 20.0, 1.0);
        EXPECT_DOUBLE_EQ(p.x, std::round(p.x));
    }
    const double step = 2.0 / 20.0;
    EXPECT_NEAR(static_cast<double>(poly.size()), RS_Const::TwoPi / step + 1.0, 2.0);

    // Reversed from π/2 down to 0: from the top of the circle clockwise to its right.
    painter.createArc(poly, RS_Vector(0, 0), 10.0, RS_Const::HalfPi, 0.0, true);
    EXPECT_EQ(poly.front(), RS_Vector(0, -10));
    EXPECT_EQ(poly.back(), RS_Vector(10, 0));
    for (std::size_t i = 1; i < poly.size(); ++i) {
        EXPECT_GE(poly[i].x, poly[i - 1].x);
    }
}

TEST(Painter, CreateArcOfAHugeRadiusStaysBounded)
{
    RecordingPainter painter;
    LC_Polygon poly;
    painter.createArc(poly, RS_Vector(0, 0), 1e12, 0.0, 1.0, false);
    EXPECT_LT(poly.size(), 200000u);
    EXPECT_GT(poly.size(), 1000u);
}

namespace {
// A painter that knows which part of the screen is painted.
class CanvasAreaPainter : public RecordingPainter {
public:
    explicit CanvasAreaPainter(const QRectF& area) { setVisibleArea(area); }
};

// Largest distance from the circle of any chord point that lies inside the area.
double canvasWorstVisibleChord(const LC_Polygon& poly, const RS_Vector& c, double r, const QRectF& area)
{
    double worst = 0.0;
    for (std::size_t i = 1; i < poly.size(); ++i) {
        for (int k = 0; k <= 16; ++k) {
            const RS_Vector p = poly[i - 1] + (poly[i] - poly[i - 1]) * (k / 16.0);
            if (area.contains(p.x, p.y)) {
                worst = std::max(worst, std::fabs(p.distanceTo(c) - r));
            }
        }
    }
    return worst;
}
} // namespace

TEST(Painter, CreateArcSpendsPointsOnlyWhereTheyCanBeSeen)
{
    const QRectF screen(0, 0, 1920, 1080);
    CanvasAreaPainter painter(screen);
    struct Case {
        const char* what;
        RS_Vector centre;
        double radius;
        std::size_t maxPoints;
    };
    const Case cases[] = {
        // Zoomed so far that a circle's top crosses the screen like a straight line.
        {"huge circle across the screen", RS_Vector(960, 1e9 + 540), 1e9, 5000},
        // A circle around the screen that only cuts its corners.
        {"corners cut", RS_Vector(960, 540), 1050, 8000},
        // Entirely off screen.
        {"off screen", RS_Vector(-1e8, -1e8), 1e7, 500},
    };
    for (const Case& c : cases) {
        LC_Polygon poly;
        painter.createArc(poly, c.centre, c.radius, 0.0, 0.0, false);
        EXPECT_LT(poly.size(), c.maxPoints) << c.what;
        EXPECT_GT(poly.size(), 3u) << c.what;
        // What can be seen is as fine as ever: chords inside stay within about a pixel of the circle.
        EXPECT_LT(canvasWorstVisibleChord(poly, c.centre, c.radius, screen), 1.5) << c.what;
        // The circle still closes on itself.
        EXPECT_EQ(poly.front(), poly.back()) << c.what;
    }

    // A circle wholly on screen is sampled exactly as without a known area.
    RecordingPainter plain;
    LC_Polygon seen;
    LC_Polygon unknown;
    painter.createArc(seen, RS_Vector(500, 500), 300, 0.3, 2.0, false);
    plain.createArc(unknown, RS_Vector(500, 500), 300, 0.3, 2.0, false);
    EXPECT_EQ(seen, unknown);
}

TEST(Painter, CreateEllipseWholeAndPartial)
{
    RecordingPainter painter;
    LC_Polygon poly;
    // Equal start and end parameters give the whole ellipse, closed on its start point.
    painter.createEllipse(poly, RS_Vector(100, 100), 40.0, 20.0, 0.0, 1.0, 1.0, false);
    ASSERT_GT(poly.size(), 20u);
    EXPECT_EQ(poly.front(), poly.back());
    for (const RS_Vector& p : poly) {
        const double u = (p.x - 100.0) / 40.0;
        const double v = (p.y - 100.0) / 20.0;
        EXPECT_NEAR(u * u + v * v, 1.0, 0.08);
    }
    // A quarter from 0 to π/2: ends at the top of the ellipse on screen, the minor radius above the centre.
    painter.createEllipse(poly, RS_Vector(100, 100), 40.0, 20.0, 0.0, 0.0, RS_Const::HalfPi, false);
    EXPECT_EQ(poly.front(), RS_Vector(140, 100));
    EXPECT_EQ(poly.back(), RS_Vector(100, 80));
    // Turned by π/2 the major axis points up on screen.
    painter.createEllipse(poly, RS_Vector(0, 0), 40.0, 20.0, RS_Const::HalfPi, 0.0, RS_Const::HalfPi, false);
    EXPECT_EQ(poly.front(), RS_Vector(0, -40));
}

TEST(ApplicationServices, StandInUntilInstalledThenRequestsReachTheInstalledServices)
{
    // Nothing installed: a quiet stand-in with Chinese labels and no font.
    RS_ApplicationServices* standIn = RS_ApplicationServices::current();
    ASSERT_NE(standIn, nullptr);
    EXPECT_TRUE(standIn->getUseChinese());
    EXPECT_EQ(standIn->getDefaultFontPath(), "");
    standIn->setAppWinUndoEnable(true);
    standIn->requestAppWinLayerInfos();

    {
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
