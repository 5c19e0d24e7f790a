// DXF as CAD programs write it: planes turned over or tilted, weighted splines, paper-space sheets, layers switched
// off, and what the drawing does not take, said once. Checked on small files of group codes, and against ezdxf's own
// reading of the files it writes in each of its versions.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include "bounded_run.h"
#include "dxf_test_support.h"
#include "rs_arc.h"
#include "rs_block.h"
#include "rs_constants.h"
#include "rs_ellipse.h"
#include "rs_insert.h"
#include "rs_layer.h"
#include "rs_math.h"
#include "rs_polyline.h"
#include "rs_spline.h"

using namespace dxffixture;

namespace {

// How far our shapes may lie from ezdxf's finely flattened curves: ours cut arcs into pieces of about 2 mm, whose
// chords stay within 0.02 mm of a 25 mm arc.
constexpr double OtherWritersTolerance = 0.05;

const Pairs TurnedOver = {{210, "0"}, {220, "0"}, {230, "-1"}};

Pairs withGroups(Pairs record, const Pairs& more)
{
    record.insert(record.end(), more.begin(), more.end());
    return record;
}

// Every point of ezdxf's reading lies on the shape we made of the same entity.
void expectOnShape(const RS_Entity* e, const QJsonArray& points, const std::string& what)
{
    std::vector<std::vector<RS_Vector>> runs;
    tracedRuns(e, runs);
    double worst = 0.0;
    for (const QJsonValue& p : points) {
        worst = std::max(worst, distanceTo(runs, vectorOf(p)));
    }
    EXPECT_LT(worst, OtherWritersTolerance) << what;
}

// Every vertex of our shape lies on ezdxf's curve: no piece of ours cuts across it.
void expectOnTheirCurve(const RS_Entity* e, const QJsonArray& curve, const std::string& what)
{
    double worst = 0.0;
    for (const RS_Vector& p : verticesOf(e)) {
        double nearest = RS_Const::NoDistance;
        for (int k = 0; k + 1 < curve.size(); ++k) {
            const RS_Vector a = vectorOf(curve[k]);
            const RS_Vector d = vectorOf(curve[k + 1]) - a;
            const double length = d.squared();
            const double t = length > 0.0 ? std::clamp((p - a).dotP(d) / length, 0.0, 1.0) : 0.0;
            nearest = std::min(nearest, p.distanceTo(a + d * t));
        }
        worst = std::max(worst, nearest);
    }
    EXPECT_LT(worst, OtherWritersTolerance) << what;
}

// What the notes call a DXF type, for one and for many.
std::string otherWritersWords(const std::string& type, int count)
{
    static const std::map<std::string, std::pair<std::string, std::string>> words = {
        {"DIMENSION", {"dimension", "dimensions"}},
        {"HATCH", {"hatch", "hatches"}},
        {"LEADER", {"leader", "leaders"}},
        {"MULTILEADER", {"multileader", "multileaders"}},
        {"TEXT", {"text", "texts"}},
        {"MTEXT", {"multi-line text", "multi-line texts"}},
        {"POINT", {"point", "points"}},
    };
    const auto& w = words.at(type);
    return std::to_string(count) + " " + (count == 1 ? w.first : w.second);
}

// The note on the paper space ezdxf counted in a file.
std::string paperNote(const QJsonObject& fixture)
{
    const int entities = fixture["paperEntities"].toInt();
    const int layouts = fixture["paperLayouts"].toInt();
    return "not imported from paper space: " + std::to_string(entities)
        + (entities == 1 ? " entity on " : " entities on ") + std::to_string(layouts)
        + (layouts == 1 ? " layout" : " layouts");
}

} // namespace

class DxfOtherWriters : public DxfTest {};

TEST_F(DxfOtherWriters, ShapesOfATurnedOverPlaneLandMirrored)
{
    // Each shape as a CAD program stores a mirrored one: its own coordinates, its plane's normal pointing down.
    const Pairs arc = withGroups({{0, "ARC"}, {8, "0"}, {10, "650.05"}, {20, "347.59"}, {40, "25"}},
                                 withGroups(TurnedOver, {{50, "20"}, {51, "110"}}));
    const Pairs circle = withGroups({{0, "CIRCLE"}, {8, "0"}, {10, "100"}, {20, "50"}, {40, "10"}}, TurnedOver);
    const Pairs bulged = withGroups({{0, "LWPOLYLINE"}, {8, "0"}, {90, "2"}, {70, "0"}},
                                    withGroups(TurnedOver, {{10, "0"}, {20, "0"}, {42, "1"}, {10, "10"}, {20, "0"}}));
    const Pairs ellipse = withGroups({{0, "ELLIPSE"}, {8, "0"}, {10, "10"}, {20, "0"}, {11, "4"}, {21, "0"}},
                                     withGroups(TurnedOver, {{40, "0.5"}, {41, "0"}, {42, num(RS_Const::HalfPi)}}));
    const Pairs block = {{0, "BLOCK"}, {8, "0"},  {2, "flag"}, {70, "0"},  {10, "0"},    {20, "0"},   {0, "LINE"},
                         {8, "0"},     {10, "0"}, {20, "0"},   {11, "10"}, {21, "0"},    {0, "LINE"}, {8, "0"},
                         {10, "10"},   {20, "0"}, {11, "10"},  {21, "2"},  {0, "ENDBLK"}};
    const Pairs insert =
        withGroups({{0, "INSERT"}, {8, "0"}, {2, "flag"}, {10, "100"}, {20, "0"}, {50, "30"}}, TurnedOver);
    ASSERT_TRUE(import(dxfFile({}, {}, joined({arc, circle, bulged, ellipse, insert}), block)));
    const auto entities = topLevel(graphic);
    ASSERT_EQ(entities.size(), 5u);

    // The arc: centred at x -650.05, from 160 degrees down to 70 degrees, clockwise seen from above.
    const RS_Vector centre(-650.05, 347.59);
    ASSERT_EQ(entities[0]->rtti(), RS2::EntityEllipse);
    const auto* turnedArc = static_cast<RS_Ellipse*>(entities[0]);
    EXPECT_LT(turnedArc->getCenter().distanceTo(centre), 1e-9);
    EXPECT_NEAR(turnedArc->getMajorRadius(), 25.0, 1e-9);
    EXPECT_NEAR(turnedArc->getRatio(), 1.0, 1e-12);
    EXPECT_LT(turnedArc->getStartpoint().distanceTo(centre + RS_Vector::polar(25.0, RS_Math::deg2rad(160.0))), 1e-9);
    EXPECT_LT(turnedArc->getEndpoint().distanceTo(centre + RS_Vector::polar(25.0, RS_Math::deg2rad(70.0))), 1e-9);
    EXPECT_TRUE(turnedArc->isReversed()) << "the arc runs clockwise seen from above";
    EXPECT_LT(distanceTo(turnedArc, centre + RS_Vector::polar(25.0, RS_Math::deg2rad(115.0))), 1e-6);
    EXPECT_GT(distanceTo(turnedArc, centre + RS_Vector::polar(25.0, RS_Math::deg2rad(250.0))), 10.0);

    ASSERT_EQ(entities[1]->rtti(), RS2::EntityEllipse);
    EXPECT_LT(entities[1]->getCenter().distanceTo(RS_Vector(-100, 50)), 1e-9);
    EXPECT_NEAR(static_cast<RS_Ellipse*>(entities[1])->getMajorRadius(), 10.0, 1e-9);

    // The half circle from (0, 0) to (10, 0) that bulged below the x axis in its plane bulges below it mirrored.
    ASSERT_EQ(entities[2]->rtti(), RS2::EntityPolyline);
    const RS_Entity* half = static_cast<RS_Polyline*>(entities[2])->firstEntity();
    ASSERT_EQ(half->rtti(), RS2::EntityArc);
    EXPECT_LT(half->getStartpoint().distanceTo(RS_Vector(0, 0)), 1e-9);
    EXPECT_LT(half->getEndpoint().distanceTo(RS_Vector(-10, 0)), 1e-9);
    EXPECT_LT(half->getCenter().distanceTo(RS_Vector(-5, 0)), 1e-9);
    EXPECT_LT(entities[2]->getMin().distanceTo(RS_Vector(-10, -5)), 1e-9);
    EXPECT_LT(entities[2]->getMax().distanceTo(RS_Vector(0, 0)), 1e-9);

    // The quarter ellipse from (14, 0): its minor axis lies on the other side of the major one.
    ASSERT_EQ(entities[3]->rtti(), RS2::EntityEllipse);
    const auto* quarter = static_cast<RS_Ellipse*>(entities[3]);
    const RS_Vector ends[] = {quarter->getStartpoint(), quarter->getEndpoint()};
    for (const RS_Vector& wanted : {RS_Vector(14, 0), RS_Vector(10, -2)}) {
        EXPECT_LT(std::min(ends[0].distanceTo(wanted), ends[1].distanceTo(wanted)), 1e-9)
            << wanted.x << " " << wanted.y;
    }
    const double t = RS_Const::Pi / 4.0;
    EXPECT_LT(distanceTo(quarter, RS_Vector(10 + 4 * std::cos(t), -2 * std::sin(t))), 1e-6);

    // The block placed at (100, 0) turned by 30 degrees in its plane, mirrored: its flag points left.
    ASSERT_EQ(entities[4]->rtti(), RS2::EntityInsert);
    auto* flag = static_cast<RS_Insert*>(entities[4]);
    ASSERT_EQ(flag->count(), 2u);
    const RS_Vector tip(-(100 + 10 * std::cos(RS_Math::deg2rad(30.0))), 10 * std::sin(RS_Math::deg2rad(30.0)));
    EXPECT_LT(flag->firstEntity()->getStartpoint().distanceTo(RS_Vector(-100, 0)), 1e-9);
    EXPECT_LT(flag->firstEntity()->getEndpoint().distanceTo(tip), 1e-9);
    const RS_Vector up = flag->lastEntity()->getEndpoint() - tip;
    EXPECT_NEAR(up.magnitude(), 2.0, 1e-9);
    EXPECT_NEAR(up.angle(), RS_Math::deg2rad(60.0), 1e-9) << "the flag's staff turns with the mirrored block";
}

TEST_F(DxfOtherWriters, ACircleInATiltedPlaneIsAnEllipseFromAbove)
{
    // A plane turned about y so that its normal is (0.6, 0, 0.8): the arbitrary-axis rule gives it the x axis
    // (0, 1, 0) and the y axis (-0.8, 0, 0.6).
    const Pairs tilted = {{0, "CIRCLE"}, {8, "0"},     {10, "5"},  {20, "5"},   {30, "2"},
                          {40, "12"},    {210, "0.6"}, {220, "0"}, {230, "0.8"}};
    ASSERT_TRUE(import(dxfFile({}, {}, tilted)));
    const auto entities = topLevel(graphic);
    ASSERT_EQ(entities.size(), 1u);
    ASSERT_EQ(entities[0]->rtti(), RS2::EntityEllipse);
    const auto* e = static_cast<RS_Ellipse*>(entities[0]);
    EXPECT_LT(e->getCenter().distanceTo(RS_Vector(5 * -0.8 + 2 * 0.6, 5)), 1e-9);
    EXPECT_NEAR(e->getMajorRadius(), 12.0, 1e-9);
    EXPECT_NEAR(e->getRatio(), 0.8, 1e-9);
    EXPECT_NEAR(std::fabs(e->getMajorP().x), 0.0, 1e-9) << "the full radius lies along the world's y";

    // A quarter arc of that circle is the quarter of that ellipse from the plane's x axis to its y axis.
    graphic.newDoc();
    Pairs arc(tilted.begin(), tilted.begin() + 6);
    arc[0].second = "ARC";
    arc.insert(arc.end(), {{210, "0.6"}, {220, "0"}, {230, "0.8"}, {50, "0"}, {51, "90"}});
    ASSERT_TRUE(import(dxfFile({}, {}, arc)));
    const auto arcs = topLevel(graphic);
    ASSERT_EQ(arcs.size(), 1u);
    ASSERT_EQ(arcs[0]->rtti(), RS2::EntityEllipse);
    const RS_Vector centre(5 * -0.8 + 2 * 0.6, 5);
    const auto planePoint = [&centre](double degrees) {
        const double t = RS_Math::deg2rad(degrees);
        return centre + RS_Vector(0, 12) * std::cos(t) + RS_Vector(-0.8 * 12, 0) * std::sin(t);
    };
    EXPECT_LT(arcs[0]->getStartpoint().distanceTo(planePoint(0)), 1e-9);
    EXPECT_LT(arcs[0]->getEndpoint().distanceTo(planePoint(90)), 1e-9);
    EXPECT_LT(distanceTo(arcs[0], planePoint(45)), 1e-6);
    EXPECT_GT(distanceTo(arcs[0], planePoint(225)), 5.0);
}

TEST_F(DxfOtherWriters, WeightedSplinesComeInAsTheCirclesTheyAre)
{
    // An exact circle as CAD programs write one: nine control points round a square, the corners weighted
    // 1 / sqrt(2), over clamped knots at the quarters; once plain, once flagged closed (and rational and planar).
    const RS_Vector centre(10, 20);
    const double r = 32.3;
    const double corner = std::sqrt(0.5);
    const RS_Vector square[] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}};
    auto circleSpline = [&](const char* flags) {
        Pairs p = {{0, "SPLINE"}, {8, "0"}, {70, flags}, {71, "2"}, {72, "12"}, {73, "9"}, {74, "0"}};
        for (const char* k : {"0", "0", "0", "0.25", "0.25", "0.5", "0.5", "0.75", "0.75", "1", "1", "1"}) {
            p.push_back({40, k});
        }
        for (int i = 0; i < 9; ++i) {
            const RS_Vector c = centre + square[i] * r;
            p.insert(p.end(), {{10, num(c.x)}, {20, num(c.y)}, {30, "0"}, {41, num(i % 2 == 1 ? corner : 1.0)}});
        }
        return p;
    };
    ASSERT_TRUE(import(dxfFile({}, {}, joined({circleSpline("12"), circleSpline("15")}))));
    const auto entities = topLevel(graphic);
    ASSERT_EQ(entities.size(), 2u);
    for (const RS_Entity* e : entities) {
        const std::vector<RS_Vector> points = verticesOf(e);
        ASSERT_GT(points.size(), 40u);
        double farthest = 0.0;
        double nearest = r;
        for (std::size_t i = 0; i < points.size(); ++i) {
            farthest = std::max(farthest, std::fabs(points[i].distanceTo(centre) - r));
            if (i > 0) {
                nearest = std::min(nearest, ((points[i] + points[i - 1]) * 0.5).distanceTo(centre));
            }
        }
        // On the circle at every vertex; the pieces' middles within a tenth of a millimetre (a rounded square
        // strays 7.7 mm).
        EXPECT_LT(farthest, 1e-6);
        EXPECT_GT(nearest, r - 0.1);
        EXPECT_LT(e->getMin().distanceTo(centre - RS_Vector(r, r)), 0.05);
        EXPECT_LT(e->getMax().distanceTo(centre + RS_Vector(r, r)), 0.05);
    }
    EXPECT_FALSE(static_cast<RS_Polyline*>(entities[0])->isClosed());
    EXPECT_TRUE(static_cast<RS_Polyline*>(entities[1])->isClosed());
    const RS_Entity* closing = static_cast<RS_Polyline*>(entities[1])->lastEntity();
    EXPECT_GT(closing->getLength(), 1e-6) << "the closing piece is no piece of no length";
}

TEST_F(DxfOtherWriters, ASplineClosesOnlyWhereItsCurveComesBack)
{
    // Two cubic Bezier pieces as their knots give them (each inner knot three times), flagged closed and periodic:
    // once ending where they began, once ending elsewhere.
    auto bezierChain = [](const char* lastX) {
        Pairs p = {{0, "SPLINE"}, {8, "0"}, {70, "11"}, {71, "3"}, {72, "11"}, {73, "7"}, {74, "0"}};
        for (const char* k : {"0", "0", "0", "0", "1", "1", "1", "2", "2", "2", "2"}) {
            p.push_back({40, k});
        }
        const std::vector<std::pair<const char*, const char*>> points = {
            {"0", "0"}, {"5", "20"}, {"15", "20"}, {"20", "0"}, {"25", "-20"}, {"35", "-20"}, {lastX, "0"}};
        for (const auto& [x, y] : points) {
            p.insert(p.end(), {{10, x}, {20, y}, {30, "0"}});
        }
        return p;
    };
    const LC_FileResult opened = import(dxfFile({}, {}, joined({bezierChain("0"), bezierChain("40")})));
    ASSERT_TRUE(opened);
    const auto entities = topLevel(graphic);
    ASSERT_EQ(entities.size(), 2u);
    auto* loop = static_cast<RS_Polyline*>(entities[0]);
    EXPECT_TRUE(loop->isClosed());
    EXPECT_GT(loop->lastEntity()->getLength(), 1e-6) << "the closing piece is no piece of no length";
    // The file's curve ends at (40, 0): a closing piece would cut straight back across both arches.
    const auto* open = static_cast<RS_Polyline*>(entities[1]);
    EXPECT_FALSE(open->isClosed());
    EXPECT_EQ(open->getStartpoint(), RS_Vector(0, 0));
    EXPECT_LT(open->getEndpoint().distanceTo(RS_Vector(40, 0)), 1e-9);
    // Its top is the first arch's, 15 above the axis: the knots, not a curve smoothed over them.
    EXPECT_NEAR(open->getMax().y, 15.0, RS_Spline::ChordTolerance);
    EXPECT_NEAR(open->getMin().y, -15.0, RS_Spline::ChordTolerance);
    EXPECT_EQ(opened.notes, "");
}

TEST_F(DxfOtherWriters, FitPointsMakeTheCubicThroughThemAndTooFewPointsAreSaid)
{
    // Fit points only, in a record that names degree 2, one of them repeated: the curve through them is a cubic.
    const std::vector<RS_Vector> fit = {{0, 0}, {12, 18}, {30, 20}, {30, 20}, {41, 2}, {60, -10}};
    Pairs through = {{0, "SPLINE"}, {8, "0"}, {70, "8"}, {71, "2"}, {72, "0"}, {73, "0"}, {74, "6"}};
    for (const RS_Vector& p : fit) {
        through.insert(through.end(), {{11, num(p.x)}, {21, num(p.y)}, {31, "0"}});
    }
    // A cubic over three control points, and a spline of one fit point: no curve either way.
    Pairs few = {{0, "SPLINE"}, {8, "0"}, {70, "8"}, {71, "3"}, {72, "7"}, {73, "3"}, {74, "0"}};
    for (const char* k : {"0", "0", "0", "0", "1", "1", "1"}) {
        few.push_back({40, k});
    }
    few.insert(few.end(), {{10, "0"}, {20, "0"}, {10, "1"}, {20, "1"}, {10, "2"}, {20, "0"}});
    const Pairs one = {{0, "SPLINE"}, {8, "0"}, {70, "8"}, {71, "3"}, {74, "1"}, {11, "5"}, {21, "5"}};
    const LC_FileResult opened = import(dxfFile({}, {}, joined({through, few, one})));
    ASSERT_TRUE(opened);
    const auto entities = topLevel(graphic);
    ASSERT_EQ(entities.size(), 1u);
    std::vector<std::vector<RS_Vector>> runs;
    tracedRuns(entities[0], runs);
    for (const RS_Vector& p : fit) {
        EXPECT_LT(distanceTo(runs, p), RS_Spline::ChordTolerance) << p.x << " " << p.y;
    }
    EXPECT_EQ(entities[0]->getStartpoint(), fit.front());
    EXPECT_LT(entities[0]->getEndpoint().distanceTo(fit.back()), 1e-9);
    EXPECT_EQ(opened.notes, "not imported: 2 splines with too few points for a curve");
}

TEST_F(DxfOtherWriters, OnlyModelSpaceIsTheDrawing)
{
    // A title sheet: its frame and stamp in the entities (group 67), a block placed on it, and the layout's own
    // block.
    const Pairs model = {{0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "120"}, {21, "60"}};
    const Pairs sheet = {{0, "LINE"},   {8, "0"},  {67, "1"},    {10, "0"},   {20, "0"},   {11, "420"}, {21, "297"},
                         {0, "CIRCLE"}, {8, "0"},  {67, "1"},    {10, "380"}, {20, "30"},  {40, "12"},  {0, "INSERT"},
                         {8, "0"},      {67, "1"}, {2, "stamp"}, {10, "350"}, {20, "260"}, {0, "TEXT"}, {8, "0"},
                         {67, "1"},     {10, "1"}, {20, "2"},    {40, "2.5"}, {1, "SHEET"}};
    const Pairs blocks = {{0, "BLOCK"},
                          {8, "0"},
                          {2, "stamp"},
                          {70, "0"},
                          {10, "0"},
                          {20, "0"},
                          {0, "CIRCLE"},
                          {8, "0"},
                          {10, "0"},
                          {20, "0"},
                          {40, "15"},
                          {0, "HATCH"},
                          {8, "0"},
                          {0, "ENDBLK"},
                          {0, "BLOCK"},
                          {8, "0"},
                          {2, "*Paper_Space0"},
                          {70, "1"},
                          {10, "0"},
                          {20, "0"},
                          {0, "LINE"},
                          {8, "0"},
                          {10, "-500"},
                          {20, "-500"},
                          {11, "0"},
                          {21, "0"},
                          {0, "TEXT"},
                          {8, "0"},
                          {10, "1"},
                          {20, "2"},
                          {40, "2.5"},
                          {1, "OTHER"},
                          {0, "ENDBLK"}};
    const LC_FileResult opened = import(dxfFile({}, {}, joined({model, sheet}), blocks));
    ASSERT_TRUE(opened);
    const auto entities = topLevel(graphic);
    ASSERT_EQ(entities.size(), 1u);
    graphic.calculateBorders();
    EXPECT_EQ(graphic.getMin(), RS_Vector(0, 0));
    EXPECT_EQ(graphic.getMax(), RS_Vector(120, 60));
    // The user is told the sheets were left out, and how much they held: the four entities of the active sheet
    // (group 67) and the two of the other layout's block; not what kinds, which are the sheet's business.
    EXPECT_EQ(opened.notes, "not imported from paper space: 6 entities on 2 layouts");

    // R12 names the one sheet's block "$PAPER_SPACE": what it holds and what group 67 marks are one layout, and
    // the sheet's block is no block of the drawing.
    const Pairs r12Blocks = {{0, "BLOCK"},  {8, "0"}, {2, "$PAPER_SPACE"}, {70, "0"}, {10, "0"}, {20, "0"},
                             {0, "CIRCLE"}, {8, "0"}, {10, "5"},           {20, "5"}, {40, "3"}, {0, "ENDBLK"}};
    graphic.newDoc();
    const LC_FileResult r12 = import(dxfFile({{9, "$ACADVER"}, {1, "AC1009"}}, {},
                                             joined({model, Pairs(sheet.begin(), sheet.begin() + 7)}), r12Blocks));
    ASSERT_TRUE(r12);
    EXPECT_EQ(topLevel(graphic).size(), 1u);
    EXPECT_EQ(graphic.findBlock("$PAPER_SPACE"), nullptr);
    EXPECT_EQ(r12.notes, "not imported from paper space: 2 entities on 1 layout");
}

TEST_F(DxfOtherWriters, SwitchedOffAndFrozenLayersComeInHidden)
{
    // A layer switched off (its colour negative) and one frozen (flag 1).
    Pairs cold = layerRecord("cold");
    cold[2].second = "1";
    const LC_FileResult opened = import(dxfFile({}, joined({layerRecord("shown"), layerRecord("off", -3), cold}),
                                                joined({lineOn("shown"), lineOn("off"), lineOn("cold")})));
    ASSERT_TRUE(opened);
    const struct {
        const char* layer;
        bool hidden;
    } cases[] = {{"shown", false}, {"off", true}, {"cold", true}};
    const auto entities = topLevel(graphic);
    ASSERT_EQ(entities.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const RS_Layer* layer = graphic.findLayer(cases[i].layer);
        ASSERT_NE(layer, nullptr) << cases[i].layer;
        EXPECT_EQ(layer->isFrozen(), cases[i].hidden) << cases[i].layer;
        EXPECT_EQ(entities[i]->isVisible(), !cases[i].hidden) << cases[i].layer;
    }
    // The switched-off layer keeps its colour (3, green), not the sign that switched it off.
    EXPECT_EQ(graphic.findLayer("off")->getPen().getColor(), RS_FilterDXFRW::numberToColor(3));
    graphic.calculateBorders();
    EXPECT_EQ(graphic.getMax(), RS_Vector(10, 5)) << "hidden shapes give the drawing no extent";
    // The user is told which layers hold shapes that are there but neither drawn nor cut.
    EXPECT_EQ(opened.notes, "hidden in the file, so not drawn or cut: layers cold, off");
    // Shown again, they take part again.
    graphic.toggleLayer("off");
    EXPECT_TRUE(entities[1]->isVisible());
}

TEST_F(DxfOtherWriters, WhatTheDrawingDoesNotTakeIsSaidOnce)
{
    const Pairs dimension = {{0, "DIMENSION"}, {8, "0"}, {2, "*D1"}, {10, "0"}, {20, "0"}, {70, "0"}};
    const Pairs hatch = {{0, "HATCH"}, {8, "0"}, {10, "0"}, {20, "0"}, {2, "SOLID"}, {70, "1"}, {91, "0"}};
    const Pairs leader = {{0, "LEADER"}, {8, "0"}, {76, "2"}, {10, "0"}, {20, "0"}, {10, "5"}, {20, "5"}};
    const Pairs multileader = {{0, "MULTILEADER"}, {8, "0"}, {10, "0"}, {20, "0"}};
    const Pairs mtext = {{0, "MTEXT"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "2.5"}, {1, "two\\Plines"}};
    const Pairs placedInsert = {{0, "INSERT"}, {8, "0"}, {2, "placed"}, {10, "50"}, {20, "0"}};
    const Pairs blocks = joined({{{0, "BLOCK"}, {8, "0"}, {2, "placed"}, {70, "0"}, {10, "0"}, {20, "0"}},
                                 hatch,
                                 lineOn("0"),
                                 {{0, "ENDBLK"}},
                                 {{0, "BLOCK"}, {8, "0"}, {2, "spare"}, {70, "0"}, {10, "0"}, {20, "0"}},
                                 {{0, "TEXT"}, {8, "0"}, {10, "1"}, {20, "2"}, {40, "2.5"}, {1, "B"}},
                                 {{0, "ENDBLK"}}});
    // A file that gives nothing to draw is refused (no shapes), naming what it held: the file's shapes, if any, lie
    // where the drawing does not take them.
    const struct {
        const char* what;
        std::string file;
        std::size_t shapes;
        std::string notes;
    } cases[] = {
        {"a file that holds only multileaders", dxfFile({}, {}, joined({multileader, multileader})), 0,
         "not imported: 2 multileaders"},
        {"a file of header and tables", dxfFile({{9, "$ACADVER"}, {1, "AC1015"}}, layerRecord("cut"), {}), 0, ""},
        {"a file of blocks that nothing places", dxfFile({{9, "$ACADVER"}, {1, "AC1009"}}, {}, {}, blocks), 0, ""},
        {"a placed block that holds only what is not taken",
         dxfFile({}, {}, {{0, "INSERT"}, {8, "0"}, {2, "spare"}, {10, "0"}, {20, "0"}}, blocks), 0,
         "not imported: 1 text"},
        // The placed block's hatch counts once though the block is placed twice; the spare block's text is placed
        // nowhere. The kinds come in one order whatever the file's.
        {"a drawing with dimensions, hatches and leaders",
         dxfFile(
             {}, {},
             joined({dimension, dimension, hatch, leader, multileader, mtext, lineOn("0"), placedInsert, placedInsert}),
             blocks),
         3, "not imported: 2 dimensions, 2 hatches, 1 leader, 1 multileader, 1 multi-line text"},
        {"a drawing the canvas takes whole", dxfFile({}, {}, lineOn("0")), 1, ""},
    };
    for (const auto& c : cases) {
        graphic.newDoc();
        const LC_FileResult opened = import(c.file);
        EXPECT_EQ(opened.ok(), c.shapes > 0) << c.what;
        if (c.shapes == 0) {
            EXPECT_EQ(opened.failure, LC_FileFailure::NothingToRead) << c.what;
        } else {
            EXPECT_EQ(topLevel(graphic).size(), c.shapes) << c.what;
        }
        EXPECT_EQ(opened.notes, c.notes) << c.what;
    }
}

// ezdxf writes each file as CAD programs store such things, then reads it back; the import must come to the same
// geometry. Skipped without Debian's python3-ezdxf.
TEST_F(DxfOtherWriters, EachVersionOfEzdxfsFilesReadsAsEzdxfReadsIt)
{
    if (!ezdxfInstalled()) {
        GTEST_SKIP() << "Debian's python3-ezdxf is not installed";
    }
    const BoundedRun written =
        runBounded(kEzdxfPython, {QString(TK_SOURCE_DIR) + "/tests/tools/dxf_other_writers.py", dir.path()}, 300000);
    ASSERT_TRUE(written.succeeded()) << "writing the files with ezdxf: " << written.report();
    const QJsonObject read = QJsonDocument::fromJson(written.output.toUtf8()).object();
    ASSERT_FALSE(read.isEmpty()) << "ezdxf's record is no JSON object: " << written.report();
    // Opens each file of a kind; where ezdxf listed the entities, ours pair with them one for one.
    using Check = std::function<void(const QJsonObject&, const std::vector<RS_Entity*>&, const QJsonArray&)>;
    // What the open of the file being checked came to.
    LC_FileResult opened;
    auto eachFile = [&](const char* kind, const Check& check) {
        for (const QJsonValue& v : read[kind].toArray()) {
            const QJsonObject fixture = v.toObject();
            SCOPED_TRACE(fixture["file"].toString().toStdString());
            graphic.newDoc();
            opened =
                RS_FileIO::instance()->fileImport(graphic, fixture["file"].toString().toStdString(), RS2::FormatDXF);
            // A file that gives nothing to draw is refused, naming what it held, which the checks read.
            ASSERT_TRUE(opened || opened.failure == LC_FileFailure::NothingToRead) << opened.error;
            const std::vector<RS_Entity*> entities = topLevel(graphic);
            const QJsonArray theirs = fixture["entities"].toArray();
            if (fixture.contains("entities")) {
                ASSERT_EQ(entities.size(), static_cast<std::size_t>(theirs.size()));
            }
            check(fixture, entities, theirs);
        }
    };

    ASSERT_EQ(read["mirrored"].toArray().size(), 7) << "ezdxf writes seven versions";
    eachFile("mirrored", [](const QJsonObject&, const std::vector<RS_Entity*>& entities, const QJsonArray& theirs) {
        for (std::size_t i = 0; i < entities.size(); ++i) {
            const QJsonObject their = theirs[static_cast<int>(i)].toObject();
            const std::string what = their["type"].toString().toStdString() + " " + std::to_string(i);
            EXPECT_LT(entities[i]->getMin().distanceTo(vectorOf(their["min"])), OtherWritersTolerance) << what;
            EXPECT_LT(entities[i]->getMax().distanceTo(vectorOf(their["max"])), OtherWritersTolerance) << what;
            if (their["type"] == "INSERT") {
                for (const QJsonValue& piece : their["pieces"].toArray()) {
                    expectOnShape(entities[i], piece.toArray(), what);
                }
                continue;
            }
            expectOnShape(entities[i], their["points"].toArray(), what);
            if (their["type"] == "ARC") {
                // The arc starts and ends where ezdxf's does, so it runs the same way.
                const QJsonArray points = their["points"].toArray();
                EXPECT_LT(entities[i]->getStartpoint().distanceTo(vectorOf(points.first())), 1e-6) << what;
                EXPECT_LT(entities[i]->getEndpoint().distanceTo(vectorOf(points.last())), 1e-6) << what;
            }
            if (their.contains("center") && entities[i]->rtti() == RS2::EntityEllipse) {
                EXPECT_LT(entities[i]->getCenter().distanceTo(vectorOf(their["center"])), 1e-6) << what;
            }
        }
    });

    ASSERT_EQ(read["weighted"].toArray().size(), 6);
    eachFile("weighted", [](const QJsonObject&, const std::vector<RS_Entity*>& entities, const QJsonArray& theirs) {
        for (std::size_t i = 0; i < entities.size(); ++i) {
            const QJsonObject their = theirs[static_cast<int>(i)].toObject();
            expectOnShape(entities[i], their["curve"].toArray(), "spline " + std::to_string(i));
            const RS_Vector centre = vectorOf(their["center"]);
            for (const RS_Vector& p : verticesOf(entities[i])) {
                EXPECT_NEAR(p.distanceTo(centre), their["radius"].toDouble(), 1e-6);
            }
        }
    });

    // Every kind of knots, closed or open, rational or not, fit points with and without end tangents: ezdxf's curve
    // and ours lie on each other, and ours closes where ezdxf's comes back to its start.
    ASSERT_EQ(read["splines"].toArray().size(), 2);
    eachFile("splines", [](const QJsonObject&, const std::vector<RS_Entity*>& entities, const QJsonArray& theirs) {
        for (std::size_t i = 0; i < entities.size(); ++i) {
            const QJsonObject their = theirs[static_cast<int>(i)].toObject();
            const std::string what = their["what"].toString().toStdString();
            ASSERT_EQ(entities[i]->rtti(), RS2::EntityPolyline) << what;
            expectOnShape(entities[i], their["curve"].toArray(), what);
            expectOnTheirCurve(entities[i], their["curve"].toArray(), what);
            EXPECT_EQ(static_cast<RS_Polyline*>(entities[i])->isClosed(), their["closes"].toBool()) << what;
        }
    });

    eachFile("paper", [this, &opened](const QJsonObject& fixture, const std::vector<RS_Entity*>&, const QJsonArray&) {
        graphic.calculateBorders();
        EXPECT_LT(graphic.getMin().distanceTo(vectorOf(fixture["min"])), 1e-6);
        EXPECT_LT(graphic.getMax().distanceTo(vectorOf(fixture["max"])), 1e-6);
        EXPECT_GT(vectorOf(fixture["sheetMax"]).x, graphic.getMax().x + 100.0) << "the sheet is larger than the model";
        EXPECT_EQ(opened.notes, paperNote(fixture));
    });

    // A drawing held only on its sheets gives nothing to draw: refused, saying where its shapes are.
    ASSERT_EQ(read["sheets"].toArray().size(), 7);
    eachFile("sheets", [&opened](const QJsonObject& fixture, const std::vector<RS_Entity*>&, const QJsonArray&) {
        EXPECT_EQ(fixture["model"].toInt(), 0);
        EXPECT_EQ(opened.failure, LC_FileFailure::NothingToRead);
        EXPECT_EQ(opened.notes, paperNote(fixture));
    });

    // Metres and inches scale to millimetres as ezdxf reads them, in R12 as in every later version.
    ASSERT_EQ(read["units"].toArray().size(), 9);
    eachFile("units", [this](const QJsonObject& fixture, const std::vector<RS_Entity*>& entities, const QJsonArray&) {
        ASSERT_EQ(entities.size(), 1u);
        EXPECT_LT(entities[0]->getEndpoint().distanceTo(vectorOf(fixture["end"])), 1e-6);
        EXPECT_EQ(graphic.getVariableInt("$INSUNITS", -1), static_cast<int>(RS2::Millimeter));
    });

    eachFile("layers",
             [this, &opened](const QJsonObject& fixture, const std::vector<RS_Entity*>& entities, const QJsonArray&) {
                 const QJsonObject layers = fixture["layers"].toObject();
                 ASSERT_TRUE(layers.contains("switched off") && layers.contains("frozen"));
                 for (const QString& name : layers.keys()) {
                     const QJsonObject state = layers[name].toObject();
                     const RS_Layer* layer = graphic.findLayer(name.toStdString());
                     ASSERT_NE(layer, nullptr) << name.toStdString();
                     EXPECT_EQ(layer->isFrozen(), state["off"].toBool() || state["frozen"].toBool())
                         << name.toStdString();
                 }
                 for (const RS_Entity* e : entities) {
                     EXPECT_EQ(e->isVisible(), e->getLayer()->getName() == "shown") << e->getLayer()->getName();
                 }
                 EXPECT_EQ(opened.notes, "hidden in the file, so not drawn or cut: layers frozen, switched off");
             });

    eachFile("leftout", [&opened](const QJsonObject& fixture, const std::vector<RS_Entity*>&, const QJsonArray&) {
        const std::string notes = opened.notes;
        const QJsonObject counts = fixture["counts"].toObject();
        for (const QString& type : counts.keys()) {
            if (type == "LINE" || type == "INSERT") {
                continue;
            }
            EXPECT_NE(notes.find(otherWritersWords(type.toStdString(), counts[type].toInt())), std::string::npos)
                << type.toStdString() << " in \"" << notes << "\"";
        }
    });

    eachFile("multileaders",
             [&opened](const QJsonObject& fixture, const std::vector<RS_Entity*>& entities, const QJsonArray&) {
                 EXPECT_TRUE(entities.empty());
                 EXPECT_EQ(opened.failure, LC_FileFailure::NothingToRead);
                 EXPECT_EQ(opened.notes, "not imported: " + otherWritersWords("MULTILEADER", fixture["count"].toInt()));
             });
}
