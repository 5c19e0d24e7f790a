// What the canvas shows of a DXF's curves: arcs, an ellipse arc and a bulged polyline, read in and painted as they
// are cut (the sweep drawn, the rest of the circle not), after every transform and in CNC mode too; a free-standing
// arc and circle painted the same way; and the rulers and grid counting from the zero the position fields count
// from, in millimetres and in inches.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <QFile>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "lc_device.h"
#include "lc_devicetestdoor.h"
#include "lc_filefilters.h"
#include "rs_arc.h"
#include "rs_circle.h"
#include "rs_constants.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_entity.h"
#include "rs_fileio.h"
#include "rs_math.h"
#include "rs_matrix.h"
#include "rs_toolpathconfig.h"
#include "test_recording_painter.h"
#include "view_test_support.h"

namespace {

// A DXF of the curves: arcs of r 4 from 10° to 250° and of r 50 from 200° to 340°, an ellipse arc from parameter
// 0.4 to 4.0, and a closed outline of two straight sides and two half circles (bulge 1).
const char* const CurvesDxf = R"(0
SECTION
2
ENTITIES
0
ARC
8
0
10
30
20
30
40
4
50
10
51
250
0
ARC
8
0
10
100
20
60
40
50
50
200
51
340
0
ELLIPSE
8
0
10
170
20
40
11
12
21
5
40
0.3
41
0.4
42
4.0
0
LWPOLYLINE
8
0
90
4
70
1
10
20
20
80
42
1
10
40
20
80
10
40
20
95
42
1
10
20
20
95
0
ENDSEC
0
EOF
)";

// A point on a curve as the file gives it, before any transform.
struct CurvePoint {
    const char* curve;
    RS_Vector at;
    bool drawn; // on the sweep that is cut, or on the part of the circle (or chord) that is not
};

RS_Vector curvesOnCircle(const RS_Vector& centre, double radius, double degrees)
{
    return centre + RS_Vector::polar(radius, RS_Math::deg2rad(degrees));
}

RS_Vector curvesOnEllipse(double t)
{
    const RS_Vector major(12, 5);
    const RS_Vector minor = RS_Vector(-major.y, major.x) * 0.3;
    return RS_Vector(170, 40) + major * std::cos(t) + minor * std::sin(t);
}

std::vector<CurvePoint> curvesPoints()
{
    std::vector<CurvePoint> points;
    for (double a : {20.0, 90.0, 170.0, 240.0}) {
        points.push_back({"r 4 arc", curvesOnCircle({30, 30}, 4, a), true});
    }
    for (double a : {285.0, 320.0, 350.0}) {
        points.push_back({"r 4 arc", curvesOnCircle({30, 30}, 4, a), false});
    }
    for (double a : {205.0, 240.0, 270.0, 300.0, 335.0}) {
        points.push_back({"r 50 arc", curvesOnCircle({100, 60}, 50, a), true});
    }
    for (double a : {30.0, 90.0, 150.0}) {
        points.push_back({"r 50 arc", curvesOnCircle({100, 60}, 50, a), false});
    }
    for (double t : {0.5, 1.5, 2.5, 3.5, 3.9}) {
        points.push_back({"ellipse arc", curvesOnEllipse(t), true});
    }
    for (double t : {4.6, 5.2, 5.8}) {
        points.push_back({"ellipse arc", curvesOnEllipse(t), false});
    }
    // The half circles below (20, 80)–(40, 80) and above (40, 95)–(20, 95), not their chords.
    for (double a : {200.0, 270.0, 340.0}) {
        points.push_back({"lower bulge", curvesOnCircle({30, 80}, 10, a), true});
    }
    for (double a : {20.0, 90.0, 160.0}) {
        points.push_back({"upper bulge", curvesOnCircle({30, 95}, 10, a), true});
    }
    points.push_back({"lower chord", RS_Vector(30, 80), false});
    points.push_back({"upper chord", RS_Vector(30, 95), false});
    return points;
}

class CanvasCurves : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        LC_DeviceTestDoor::setMatrix(1, 0, 0, 1, 0, 0);
        LC_FileFilters::registerAll();
        view->setPageRect(RS_RectF{0, 0, 240, 150});
        view->initView(800, 500);
        empty = shot();
    }

    QImage shot()
    {
        QImage image(800, 500, QImage::Format_RGB32);
        image.fill(Qt::black);
        view->redraw(RS2::RedrawAll);
        {
            QPainter painter(&image);
            view->onDraw(&painter);
        }
        return image;
    }

    // Whether the canvas shows something within a pixel of the drawing point that the empty canvas does not.
    bool inkNear(const QImage& image, const RS_Vector& p) const
    {
        const RS_Vector g = view->toGui(p);
        for (int y = static_cast<int>(std::lround(g.y)) - 1; y <= static_cast<int>(std::lround(g.y)) + 1; ++y) {
            for (int x = static_cast<int>(std::lround(g.x)) - 1; x <= static_cast<int>(std::lround(g.x)) + 1; ++x) {
                if (!image.rect().contains(x, y)) {
                    continue;
                }
                const QColor a = image.pixelColor(x, y);
                const QColor b = empty.pixelColor(x, y);
                if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue())
                    > 90) {
                    return true;
                }
            }
        }
        return false;
    }

    // Each point, carried by the transform, is drawn or not as the cut is.
    void expectAsCut(const QImage& image, const std::function<RS_Vector(RS_Vector)>& carried)
    {
        for (const CurvePoint& p : curvesPoints()) {
            const RS_Vector at = carried(p.at);
            const RS_Vector g = view->toGui(at);
            ASSERT_TRUE(g.x > 30 && g.y > 30 && g.x < 790 && g.y < 490) << p.curve << " off the canvas";
            EXPECT_EQ(inkNear(image, at), p.drawn) << p.curve << " at (" << p.at.x << ", " << p.at.y << ")";
        }
    }

    QImage empty;
};

} // namespace

TEST_F(CanvasCurves, ArcsEllipseArcsAndBulgesAreDrawnAsTheyAreCutAfterEveryTransform)
{
    const QString file = viewOutputPath(QStringLiteral("canvas_curves.dxf"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(CurvesDxf);
    }
    ASSERT_TRUE(RS_FileIO::instance()->fileImport(graphic, file.toStdString(), RS2::FormatDXF));
    ASSERT_EQ(graphic.count(), 4u);
    // The r 50 arc's box is its sweep's: 93.97 wide and 32.90 high.
    const RS_Entity* wide = graphic.entityAt(1);
    EXPECT_NEAR(wide->getMax().x - wide->getMin().x, 93.969, 1e-3);
    EXPECT_NEAR(wide->getMax().y - wide->getMin().y, 32.899, 1e-3);

    QImage image = shot();
    ASSERT_TRUE(image.save(viewOutputPath(QStringLiteral("canvas_curves.png"))));
    expectAsCut(image, [](RS_Vector p) { return p; });

    // Moved, turned, scaled and mirrored, each after the last, as the transform tools do to every shape.
    const RS_Vector pivot(120, 75);
    const struct {
        const char* name;
        std::function<void(RS_Entity&)> entity;
        std::function<RS_Vector(RS_Vector)> point;
    } steps[] = {
        {"moved", [](RS_Entity& e) { e.move(RS_Vector(10, 5)); }, [](RS_Vector p) { return p + RS_Vector(10, 5); }},
        {"turned", [&](RS_Entity& e) { e.rotate(pivot, RS_Math::deg2rad(20)); },
         [&](RS_Vector p) { return p.rotate(pivot, RS_Math::deg2rad(20)); }},
        {"scaled", [&](RS_Entity& e) { e.scale(pivot, RS_Vector(0.9, 0.9)); },
         [&](RS_Vector p) { return p.scale(pivot, RS_Vector(0.9, 0.9)); }},
        {"mirrored", [&](RS_Entity& e) { e.mirror(pivot, pivot + RS_Vector(0, 1)); },
         [&](RS_Vector p) { return p.mirror(pivot, pivot + RS_Vector(0, 1)); }},
    };
    std::vector<std::function<RS_Vector(RS_Vector)>> done;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        for (RS_Entity* e : graphic) {
            step.entity(*e);
        }
        done.push_back(step.point);
        image = shot();
        ASSERT_TRUE(image.save(viewOutputPath(QStringLiteral("canvas_curves_%1.png").arg(step.name))));
        expectAsCut(image, [&](RS_Vector p) {
            for (const auto& carry : done) {
                p = carry(p);
            }
            return p;
        });
    }
}

// In CNC mode a contour on the arc previews its toolpath beside it; the arc is still its sweep, not the circle.
TEST_F(CanvasCurves, InCncModeTheArcUnderAContourIsItsSweep)
{
    LC_Device::Settings mill = LC_Device::snapshot();
    mill.processType = RS2::ProcessCNC;
    LC_DeviceTestDoor::restore(mill);
    const QString file = viewOutputPath(QStringLiteral("canvas_curves_cnc.dxf"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(CurvesDxf);
    }
    ASSERT_TRUE(RS_FileIO::instance()->fileImport(graphic, file.toStdString(), RS2::FormatDXF));
    RS_ToolpathConfig contour;
    graphic.entityAt(1)->setToolpathConfig(&contour);
    const QImage image = shot();
    ASSERT_TRUE(image.save(viewOutputPath(QStringLiteral("canvas_curves_cnc.png"))));
    for (const CurvePoint& p : curvesPoints()) {
        if (std::string(p.curve) == "r 50 arc") {
            EXPECT_EQ(inkNear(image, p.at), p.drawn) << p.at.x << ", " << p.at.y;
        }
    }
    graphic.entityAt(1)->setToolpathConfig(nullptr);
}

// A free-standing arc shows its sweep and nothing of the rest of its circle, as the file's arcs do; a circle, drawn
// from the outline the job cuts, looks as the round circle the line pen drew before, QPainter's own ellipse, pixel for
// pixel within a small tolerance, small, middling and large. Pictured for a person to look at.
TEST_F(CanvasCurves, AFreeStandingArcShowsItsSweepAndACircleLooksAsRoundAsEver)
{
    auto* layer = new RS_EngraveConfig(2);
    layer->mode = RS2::EngraveLine;
    graphic.getEngraveLayerList()->add(layer);
    const QColor ink = QColor::fromRgba(RS_EngraveLayerList::getLayerColor(layer->id));
    const RS_ArcData sweep(RS_Vector(60, 75), 30, RS_Math::deg2rad(20), RS_Math::deg2rad(200), false);
    auto* arc = new RS_Arc(&graphic, sweep);
    arc->setEngraveConfig(layer);
    graphic.addEntity(arc);
    auto* circle = new RS_Circle(&graphic, RS_CircleData(RS_Vector(170, 75), 40));
    circle->setEngraveConfig(layer);
    graphic.addEntity(circle);
    const QImage both = shot();
    ASSERT_TRUE(both.save(viewOutputPath(QStringLiteral("canvas_free_arc_and_circle.png"))));
    for (double a : {25.0, 90.0, 150.0, 195.0}) {
        EXPECT_TRUE(inkNear(both, curvesOnCircle(sweep.center, sweep.radius, a))) << "sweep at " << a;
    }
    for (double a : {240.0, 290.0, 340.0}) {
        EXPECT_FALSE(inkNear(both, curvesOnCircle(sweep.center, sweep.radius, a))) << "beyond the sweep at " << a;
    }
    graphic.removeEntity(arc);
    graphic.removeEntity(circle);

    // Channels may differ this much, and this share of the circle's own pixels may differ more.
    constexpr int channelTolerance = 96;
    constexpr double pixelShare = 0.05;
    const struct {
        const char* what;
        RS_CircleData data;
    } circles[] = {
        {"small", RS_CircleData(RS_Vector(30, 30), 1.5)},
        {"middling", RS_CircleData(RS_Vector(120, 75), 20)},
        {"large", RS_CircleData(RS_Vector(120, 75), 70)},
    };
    for (const auto& c : circles) {
        SCOPED_TRACE(c.what);
        auto* round = new RS_Circle(&graphic, c.data);
        round->setEngraveConfig(layer);
        graphic.addEntity(round);
        const QImage painted = shot();
        graphic.removeEntity(round);
        // The circle as the painter drew it before: an ellipse in the line pen (its layer's colour, round caps and
        // joins).
        QImage expected = empty.copy();
        {
            QPainter ellipse(&expected);
            ellipse.setRenderHint(QPainter::Antialiasing, true);
            QPen pen(ink);
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            ellipse.setPen(pen);
            ellipse.setBrush(Qt::NoBrush);
            const RS_Vector centre = view->toGui(c.data.center);
            const double r = view->toGuiDX(c.data.radius);
            ellipse.drawEllipse(QRectF(centre.x - r, centre.y - r, 2 * r, 2 * r));
        }
        ASSERT_TRUE(painted.save(viewOutputPath(QStringLiteral("canvas_circle_%1.png").arg(c.what))));
        // Antialiasing covers a curve's edge pixels a little differently; a circle half a pixel larger, smaller or
        // aside differs in most of them.
        const auto apart = [&](const QImage& a, const QImage& b, int x, int y) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            return std::max(
                       {std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))})
                > channelTolerance;
        };
        int own = 0;
        int differing = 0;
        for (int y = 0; y < painted.height(); ++y) {
            for (int x = 0; x < painted.width(); ++x) {
                own += apart(expected, empty, x, y) ? 1 : 0;
                differing += apart(painted, expected, x, y) ? 1 : 0;
            }
        }
        ASSERT_GT(own, 0);
        EXPECT_LE(differing, pixelShare * own) << differing << " of " << own << " pixels differ";
    }
}

// The canvas of a bed turned about (its machine zero at the far corner, as the position fields count), with a
// 100 mm square whose corner lies on the machine's zero, in millimetres and in inches: each ruler draws its zero at the
// machine's zero, the square's corner, and not at the near edge of the bed; pictured for a person to look at.
TEST_F(CanvasCurves, RulersInMillimetresAndInchesCountFromTheMachinesZero)
{
    LC_DeviceTestDoor::layPage(RS_Matrix(-1, 0, 0, -1, 580, 375), RS_Vector(580, 375));
    view->setPageRect(RS_RectF{0, 0, 580, 375});
    view->initView(800, 500);
    const QString file = viewOutputPath(QStringLiteral("canvas_rulers.dxf"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(
            "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n10\n480\n20\n275\n10\n580\n20\n275\n10\n580\n"
            "20\n375\n10\n480\n20\n375\n0\nENDSEC\n0\nEOF\n");
    }
    ASSERT_TRUE(RS_FileIO::instance()->fileImport(graphic, file.toStdString(), RS2::FormatDXF));
    QC_ApplicationWindow* facade = QC_ApplicationWindow::getAppWindow();
    // The machine's zero on the screen: the square's corner at the drawing's (580, 375).
    const RS_Vector zero = view->toGui(RS_Vector(580, 375));
    ASSERT_EQ(LC_Device::getMatrix().map(RS_Vector(580, 375)), RS_Vector(0, 0));
    const int ruler = view->getScreenRuleWidth();
    ASSERT_GT(zero.x, ruler);
    ASSERT_LT(zero.x, 800);
    ASSERT_GT(zero.y, ruler);
    ASSERT_LT(zero.y, 500);
    // Each label stands a label's gap right of its line along the top ruler, and above it along the side one.
    constexpr double labelGap = 10;
    const QColor rulerGround(255, 255, 255);
    QImage shots[2];
    for (const bool mm : {true, false}) {
        SCOPED_TRACE(mm ? "mm" : "inch");
        facade->setCanvasUnitMm(mm);
        QImage& image = shots[mm ? 0 : 1];
        image = shot();
        ASSERT_TRUE(image.save(
            viewOutputPath(mm ? QStringLiteral("canvas_rulers_mm.png") : QStringLiteral("canvas_rulers_inch.png"))));

        RecordingPainter painter;
        view->drawRule(&painter);
        std::vector<double> zerosAlong;
        std::vector<double> zerosUp;
        for (const auto& label : painter.callsOf("ruleTextH")) {
            if (label.text == "0")
                zerosAlong.push_back(label.points[0].x - labelGap);
        }
        for (const auto& label : painter.callsOf("ruleTextV")) {
            if (label.text == "0")
                zerosUp.push_back(labelGap - label.points[0].x);
        }
        ASSERT_EQ(zerosAlong.size(), 1u) << "the top ruler reads 0 once";
        ASSERT_EQ(zerosUp.size(), 1u) << "the side ruler reads 0 once";
        EXPECT_NEAR(zerosAlong[0], zero.x, 1.0) << "the top ruler's zero is not at the machine's zero";
        EXPECT_NEAR(zerosUp[0], zero.y, 1.0) << "the side ruler's zero is not at the machine's zero";

        // And the picture shows the zero's line across each ruler there.
        const int column = static_cast<int>(std::lround(zerosAlong[0]));
        const int row = static_cast<int>(std::lround(zerosUp[0]));
        int drawnAlong = 0;
        int drawnUp = 0;
        for (int across = 1; across < ruler - 1; ++across) {
            drawnAlong += image.pixelColor(column, across) != rulerGround ? 1 : 0;
            drawnUp += image.pixelColor(across, row) != rulerGround ? 1 : 0;
        }
        EXPECT_GE(drawnAlong, ruler / 2) << "no line at the top ruler's zero";
        EXPECT_GE(drawnUp, ruler / 2) << "no line at the side ruler's zero";
    }
    facade->setCanvasUnitMm(true);
    // The labels change with the unit.
    EXPECT_NE(shots[0].copy(0, 0, 800, ruler), shots[1].copy(0, 0, 800, ruler));
}
