// A mill's toolpath of an open path follows the path and nothing else: a contour on the line runs along it, to its
// end and back pass by pass, never across the gap between its ends; an open path has no inside, so a contour beside
// it or a pocket mills nothing of it. A closed outline is milled as before. The jobs are read by the outside reader,
// which follows modal motion.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "gcode_job_support.h"
#include "lc_milloutlines.h"
#include "lc_rivivizeposition.h"
#include "rs_circle.h"
#include "rs_constants.h"
#include "rs_ellipse.h"
#include "rs_group.h"
#include "rs_math.h"
#include "rs_polybezier.h"
#include "rs_polyline.h"
#include "rs_toolpathconfig.h"

using gcodetest::Drawing;
using gcodetest::OutsideMove;

namespace {

// Every point a cut goes through lies this close to the drawn path: the curves are flattened within 0.01 mm, and the
// job's numbers are rounded after that.
constexpr double kOnPath = 0.01;
constexpr double kRounding = 0.0005;
// Points along each cut that are checked, its ends among them.
constexpr int kCutSamples = 8;
// Points of a drawn curve taken as the curve itself: the chords between them stray from it by far less than a
// micrometre.
constexpr int kCurveSamples = 2000;

LC_Device::Settings openPathMill()
{
    LC_Device::Settings d;
    d.processType = RS2::ProcessCNC;
    d.powerValueMax = 1000;
    return d;
}

// The drawn path, sampled far finer than any job flattens it.
using TruePath = std::vector<RS_Vector>;

TruePath sampled(const std::function<RS_Vector(double)>& at)
{
    TruePath path;
    for (int k = 0; k <= kCurveSamples; ++k) {
        path.push_back(at(static_cast<double>(k) / kCurveSamples));
    }
    return path;
}

TruePath arcPath(const RS_Vector& centre, double a, double b, double from, double to)
{
    return sampled([=](double t) {
        const double angle = from + (to - from) * t;
        return centre + RS_Vector(a * std::cos(angle), b * std::sin(angle));
    });
}

double distanceFromPath(const TruePath& path, const RS_Vector& p)
{
    double best = 1e300;
    for (std::size_t k = 1; k < path.size(); ++k) {
        const RS_Vector& a = path[k - 1];
        const RS_Vector ab = path[k] - a;
        const double length2 = ab.squared();
        const double t = length2 > 0.0 ? std::clamp(RS_Vector::dotP(p - a, ab) / length2, 0.0, 1.0) : 0.0;
        best = std::min(best, (a + ab * t).distanceTo(p));
    }
    return best;
}

RS_Vector xy(const double* p) { return RS_Vector(p[0], p[1]); }

// A point along a move, share 0 its start and 1 its end; an arc's by its sweep.
RS_Vector alongMove(const OutsideMove& move, double share)
{
    const RS_Vector from = xy(move.from);
    const RS_Vector to = xy(move.to);
    if (!move.isArc) {
        return from + (to - from) * share;
    }
    const RS_Vector c = xy(move.centre);
    const double a1 = (from - c).angle();
    double sweep = (to - c).angle() - a1;
    if (move.motion == "G2") {
        while (sweep >= 0.0)
            sweep -= 2.0 * RS_Const::Pi;
    } else {
        while (sweep <= 0.0)
            sweep += 2.0 * RS_Const::Pi;
    }
    return c + RS_Vector::polar(from.distanceTo(c), a1 + sweep * share);
}

bool movesInPlane(const OutsideMove& move) { return xy(move.from).distanceTo(xy(move.to)) > 1e-9; }

// The cuts made in the stock (below its top, Z0) in XY.
std::vector<OutsideMove> cutsInStock(const std::vector<OutsideMove>& moves)
{
    std::vector<OutsideMove> cuts;
    std::copy_if(moves.begin(), moves.end(), std::back_inserter(cuts), [](const OutsideMove& m) {
        return m.feeds() && movesInPlane(m) && std::max(m.from[2], m.to[2]) < -1e-9;
    });
    return cuts;
}

// The job of the drawing as the outside reader follows it.
std::vector<OutsideMove> millMoves(Drawing& d, const std::string& tag)
{
    const std::vector<std::string> lines = gcodetest::generate(d.graphic, openPathMill());
    const gcodetest::OutsideMoves read = gcodetest::outsideMoves(lines, tag);
    if (!read.available) {
        ADD_FAILURE() << read.why;
        return {};
    }
    EXPECT_TRUE(read.why.empty()) << read.why;
    return read.moves;
}

// A contour on the line, from the top of the stock down to maxDepth.
void contourOnTheLine(RS_ToolpathConfig& toolpath, double maxDepth)
{
    toolpath.type = RS_ToolpathConfig::ContourType;
    toolpath.contourDirection = RS2::ContourOnPath;
    toolpath.maxDepth = maxDepth;
}

// The farthest any point of the cuts lies from the path, and where.
struct Stray {
    double distance = 0.0;
    RS_Vector at;
};

Stray farthestFrom(const TruePath& path, const std::vector<OutsideMove>& cuts)
{
    Stray worst;
    for (const OutsideMove& cut : cuts) {
        for (int k = 0; k <= kCutSamples; ++k) {
            const RS_Vector p = alongMove(cut, static_cast<double>(k) / kCutSamples);
            const double d = distanceFromPath(path, p);
            if (d > worst.distance) {
                worst = {d, p};
            }
        }
    }
    return worst;
}

// The depths a job plunges to, in order, and the cuts at each.
struct OpenPass {
    double z = 0.0;
    std::vector<OutsideMove> cuts;
};

std::vector<OpenPass> passesOf(const std::vector<OutsideMove>& cuts)
{
    std::vector<OpenPass> passes;
    for (const OutsideMove& cut : cuts) {
        if (passes.empty() || std::fabs(passes.back().z - cut.to[2]) > 1e-6) {
            passes.push_back({cut.to[2], {}});
        }
        passes.back().cuts.push_back(cut);
    }
    return passes;
}

struct OpenShape {
    const char* name;
    std::function<RS_Entity*(Drawing&, RS_EngraveConfig*)> make;
    TruePath path;
    RS_Vector start;
    RS_Vector end;
    // How far the job's cuts may lie from the drawn path: the flattening of its curves, and the job's rounding.
    double onPath = kOnPath + kRounding;
};

RS_Ellipse* ellipseArc(Drawing& d, RS_EngraveConfig* layer, const RS_Vector& centre, double a, double ratio,
                       double from, double to)
{
    return d.add(new RS_Ellipse(&d.graphic, RS_EllipseData{centre, {a, 0}, ratio, from, to, false}), layer);
}

RS_Polyline* openPolyline(RS_EntityContainer* parent, const std::vector<std::pair<RS_Vector, double>>& vertices)
{
    auto* p = new RS_Polyline(parent, RS_PolylineData(RS_Vector(false), RS_Vector(false), false));
    p->appendVertexs(vertices);
    return p;
}

TruePath cubicPath(const RS_Vector& p0, const RS_Vector& p1, const RS_Vector& p2, const RS_Vector& p3)
{
    return sampled([=](double t) {
        const double u = 1.0 - t;
        return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
    });
}

TruePath chained(TruePath a, const TruePath& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The arc, r 50 from 200° to 340° about (100, 100), and other open paths of every kind a mill cuts.
std::vector<OpenShape> openShapes()
{
    const RS_Vector c(100, 100);
    return {
        {"arc of a circle, 200° to 340°",
         [c](Drawing& d, RS_EngraveConfig* l) {
             return ellipseArc(d, l, c, 50, 1.0, RS_Math::deg2rad(200), RS_Math::deg2rad(340));
         },
         arcPath(c, 50, 50, RS_Math::deg2rad(200), RS_Math::deg2rad(340)),
         c + RS_Vector::polar(50, RS_Math::deg2rad(200)), c + RS_Vector::polar(50, RS_Math::deg2rad(340))},
        {"elliptic arc, three quarters",
         [c](Drawing& d, RS_EngraveConfig* l) { return ellipseArc(d, l, c, 40, 0.5, 0, RS_Math::deg2rad(270)); },
         arcPath(c, 40, 20, 0, RS_Math::deg2rad(270)), c + RS_Vector(40, 0), c + RS_Vector(0, -20)},
        {"polyline with a bulge",
         [](Drawing& d, RS_EngraveConfig* l) {
             // A straight piece, a half circle bulging below its chord, a straight piece.
             return d.add(openPolyline(&d.graphic, {{{0, 0}, 0.0}, {{20, 0}, 1.0}, {{40, 0}, 0.0}, {{40, 30}, 0.0}}),
                          l);
         },
         chained(chained({{0, 0}, {20, 0}}, arcPath({30, 0}, 10, 10, -RS_Const::Pi, 0)), {{40, 0}, {40, 30}}),
         {0, 0},
         {40, 30}},
        {"path of a curve",
         [](Drawing& d, RS_EngraveConfig* l) {
             auto* path = new RS_Polybezier(&d.graphic);
             path->moveTo({0, 0});
             path->cubicTo({10, 40}, {50, 40}, {60, 0});
             path->update();
             return d.add(path, l);
         },
         cubicPath({0, 0}, {10, 40}, {50, 40}, {60, 0}),
         {0, 0},
         {60, 0},
         // A path holds its curves as pieces within their flatness, here up to 0.014 mm from the curve.
         0.02},
        {"line",
         [](Drawing& d, RS_EngraveConfig* l) {
             return d.line({0, 10}, {70, 40}, l);
         },
         {{0, 10}, {70, 40}},
         {0, 10},
         {70, 40}},
        {"arc in a group that carries the toolpath",
         [c](Drawing& d, RS_EngraveConfig* l) {
             auto* group = new RS_Group(&d.graphic, true);
             auto* arc = new RS_Ellipse(
                 group, RS_EllipseData{c, {50, 0}, 1.0, RS_Math::deg2rad(200), RS_Math::deg2rad(340), false});
             arc->setEngraveConfig(l);
             group->addEntity(arc);
             return d.add(group, l);
         },
         arcPath(c, 50, 50, RS_Math::deg2rad(200), RS_Math::deg2rad(340)),
         c + RS_Vector::polar(50, RS_Math::deg2rad(200)), c + RS_Vector::polar(50, RS_Math::deg2rad(340))},
    };
}

// Outside the 30 mm square from (0, 0) by the 3.175 mm cutter's radius: straight sides, round corners.
TruePath outsideSquareRing()
{
    constexpr double r = 1.5875;
    const double quarter = RS_Const::Pi / 2;
    return chained(chained(chained(chained(arcPath({30, 0}, r, r, -quarter, 0), arcPath({30, 30}, r, r, 0, quarter)),
                                   arcPath({0, 30}, r, r, quarter, 2 * quarter)),
                           arcPath({0, 0}, r, r, 2 * quarter, 3 * quarter)),
                   {{30, -r}});
}

} // namespace

TEST(CncOpenPath, TheArcsContourOnTheLineCutsTheArcAndNoChord)
{
    Drawing d;
    RS_ToolpathConfig toolpath;
    contourOnTheLine(toolpath, 2.0);
    const OpenShape arc = openShapes().front();
    arc.make(d, d.layer(2, "C01", RS2::EngraveLine, 600, 40))->setToolpathConfig(&toolpath);
    const std::vector<OutsideMove> cuts = cutsInStock(millMoves(d, "arc"));
    ASSERT_FALSE(cuts.empty()) << "the arc is milled";
    // Every point of every cut lies on the arc: the 93.97 mm chord between its ends would pass 32.9 mm above its
    // lowest point.
    const Stray stray = farthestFrom(arc.path, cuts);
    EXPECT_LE(stray.distance, kOnPath + kRounding) << "at X" << stray.at.x << " Y" << stray.at.y;
    for (const OutsideMove& cut : cuts) {
        EXPECT_LT(xy(cut.from).distanceTo(xy(cut.to)), 5.0) << "a cut across the arc from X" << cut.from[0] << " Y"
                                                            << cut.from[1] << " to X" << cut.to[0] << " Y" << cut.to[1];
    }
    // Two passes, 1.27 and 2 mm deep, each over the whole arc: the first from its start to its end, the second
    // back, going down where the first ended.
    const std::vector<OpenPass> passes = passesOf(cuts);
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_NEAR(passes[0].z, -1.27, 1e-3);
    EXPECT_NEAR(passes[1].z, -2.0, 1e-3);
    EXPECT_NEAR(xy(passes[0].cuts.front().from).distanceTo(arc.start), 0.0, 1e-3);
    EXPECT_NEAR(xy(passes[0].cuts.back().to).distanceTo(arc.end), 0.0, 1e-3);
    EXPECT_NEAR(xy(passes[1].cuts.front().from).distanceTo(arc.end), 0.0, 1e-3);
    EXPECT_NEAR(xy(passes[1].cuts.back().to).distanceTo(arc.start), 0.0, 1e-3);

    // The job's preview shows what is cut: its burns run along the arc alone.
    LC_RivivIzePosition preview(openPathMill());
    preview.generate(&d.graphic);
    std::vector<float> points;
    std::vector<float> colours;
    preview.savedPosition(&points, &colours);
    int burns = 0;
    for (std::size_t k = 3; k + 2 < points.size(); k += 3) {
        const bool burn = colours[k] == 1.0f && colours[k + 1] == 0.0f && colours[k + 2] == 0.0f;
        if (!burn) {
            continue;
        }
        ++burns;
        const RS_Vector from(points[k - 3], points[k - 2]);
        const RS_Vector to(points[k], points[k + 1]);
        for (int i = 0; i <= kCutSamples; ++i) {
            const RS_Vector p = from + (to - from) * (static_cast<double>(i) / kCutSamples);
            EXPECT_LE(distanceFromPath(arc.path, p), kOnPath + kRounding) << "preview point " << k / 3;
        }
    }
    EXPECT_GT(burns, 0);
}

TEST(CncOpenPath, EveryKindOfOpenPathIsCutAlongItselfAlone)
{
    for (const OpenShape& shape : openShapes()) {
        SCOPED_TRACE(shape.name);
        Drawing d;
        // Three passes: the last one back in the direction of the first.
        RS_ToolpathConfig toolpath;
        contourOnTheLine(toolpath, 3.0);
        shape.make(d, d.layer(2, "C01", RS2::EngraveLine, 600, 40))->setToolpathConfig(&toolpath);
        const std::vector<OutsideMove> cuts = cutsInStock(millMoves(d, "open"));
        ASSERT_FALSE(cuts.empty());
        const Stray stray = farthestFrom(shape.path, cuts);
        EXPECT_LE(stray.distance, shape.onPath) << "at X" << stray.at.x << " Y" << stray.at.y;
        const std::vector<OpenPass> passes = passesOf(cuts);
        ASSERT_EQ(passes.size(), 3u);
        for (std::size_t k = 0; k < passes.size(); ++k) {
            const RS_Vector& from = k % 2 == 0 ? shape.start : shape.end;
            const RS_Vector& to = k % 2 == 0 ? shape.end : shape.start;
            EXPECT_NEAR(xy(passes[k].cuts.front().from).distanceTo(from), 0.0, 1e-3) << "pass " << k;
            EXPECT_NEAR(xy(passes[k].cuts.back().to).distanceTo(to), 0.0, 1e-3) << "pass " << k;
        }
    }
}

TEST(CncOpenPath, AnOpenPathHasNoInsideOrSideToMill)
{
    const struct {
        const char* name;
        int type;
        RS2::ContourDirection side;
    } toolpaths[] = {
        {"outside contour", RS_ToolpathConfig::ContourType, RS2::ContourOutside},
        {"inside contour", RS_ToolpathConfig::ContourType, RS2::ContourInside},
        {"pocket", RS_ToolpathConfig::PocketType, RS2::ContourOutside},
    };
    for (const auto& t : toolpaths) {
        for (const OpenShape& shape : openShapes()) {
            SCOPED_TRACE(std::string(t.name) + " of " + shape.name);
            Drawing d;
            RS_ToolpathConfig toolpath;
            contourOnTheLine(toolpath, 2.0);
            toolpath.type = t.type;
            toolpath.contourDirection = t.side;
            shape.make(d, d.layer(2, "C01", RS2::EngraveLine, 600, 40))->setToolpathConfig(&toolpath);
            const std::vector<OutsideMove> moves = millMoves(d, "side");
            const std::vector<OutsideMove> cuts = cutsInStock(moves);
            EXPECT_TRUE(cuts.empty()) << cuts.size() << " cuts, the first to X" << cuts.front().to[0] << " Y"
                                      << cuts.front().to[1];
        }
    }
}

TEST(CncOpenPath, ClosedOutlinesStillCloseTheirRings)
{
    const RS_Vector c(100, 100);
    const struct {
        const char* name;
        std::function<RS_Entity*(Drawing&, RS_EngraveConfig*)> make;
        RS2::ContourDirection side;
        TruePath ring; // where the cutter's centre runs
    } closed[] = {
        {"circle on the line",
         [c](Drawing& d, RS_EngraveConfig* l) { return d.add(new RS_Circle(&d.graphic, RS_CircleData(c, 50)), l); },
         RS2::ContourOnPath, arcPath(c, 50, 50, 0, 2 * RS_Const::Pi)},
        {"whole ellipse on the line",
         [c](Drawing& d, RS_EngraveConfig* l) { return ellipseArc(d, l, c, 50, 1.0, 0, 0); }, RS2::ContourOnPath,
         arcPath(c, 50, 50, 0, 2 * RS_Const::Pi)},
        {"square outside",
         [](Drawing& d, RS_EngraveConfig* l) { return d.add(gcodetest::squareOutline(&d.graphic, 0, 30), l); },
         RS2::ContourOutside, outsideSquareRing()},
        // Its last point on its first, not flagged closed: its ends meet, and it has an inside.
        {"polyline whose ends meet, outside",
         [](Drawing& d, RS_EngraveConfig* l) {
             return d.add(openPolyline(&d.graphic,
                                       {{{0, 0}, 0.0}, {{30, 0}, 0.0}, {{30, 30}, 0.0}, {{0, 30}, 0.0}, {{0, 0}, 0.0}}),
                          l);
         },
         RS2::ContourOutside, outsideSquareRing()},
    };
    for (const auto& shape : closed) {
        SCOPED_TRACE(shape.name);
        Drawing d;
        RS_ToolpathConfig toolpath;
        contourOnTheLine(toolpath, 2.0);
        toolpath.contourDirection = shape.side;
        shape.make(d, d.layer(2, "C01", RS2::EngraveLine, 600, 40))->setToolpathConfig(&toolpath);
        const std::vector<OutsideMove> cuts = cutsInStock(millMoves(d, "closed"));
        const Stray stray = farthestFrom(shape.ring, cuts);
        EXPECT_LE(stray.distance, kOnPath + kRounding) << "at X" << stray.at.x << " Y" << stray.at.y;
        // Each pass goes once round and ends where it began, the next going down on the spot.
        const std::vector<OpenPass> passes = passesOf(cuts);
        ASSERT_EQ(passes.size(), 2u);
        for (const OpenPass& pass : passes) {
            EXPECT_NEAR(xy(pass.cuts.front().from).distanceTo(xy(pass.cuts.back().to)), 0.0, 1e-3);
        }
        EXPECT_NEAR(xy(passes[0].cuts.front().from).distanceTo(xy(passes[1].cuts.front().from)), 0.0, 1e-3);
    }
}

TEST(CncOpenPath, TabsAlongAnOpenPathStandWhereTheyAreOnEveryPass)
{
    // Two tabs 6 mm wide, 1 mm high, on the 122.17 mm of the arc: in the middles of its halves, whichever way a
    // pass runs; the passes below their top (2.54 and 3 mm deep) rise over them, the first (1.27 mm) does not.
    Drawing d;
    RS_ToolpathConfig toolpath;
    contourOnTheLine(toolpath, 3.0);
    toolpath.tabsEnabled = true;
    toolpath.tabsCount = 2;
    toolpath.tabsWidth = 6.0;
    toolpath.tabsHeight = 1.0;
    const OpenShape arc = openShapes().front();
    arc.make(d, d.layer(2, "C01", RS2::EngraveLine, 600, 40))->setToolpathConfig(&toolpath);
    const std::vector<OutsideMove> cuts = cutsInStock(millMoves(d, "tabs"));
    ASSERT_FALSE(cuts.empty());
    EXPECT_LE(farthestFrom(arc.path, cuts).distance, kOnPath + kRounding);
    const double length = 50.0 * RS_Math::deg2rad(140.0);
    const auto along = [](const RS_Vector& p) {
        return 50.0 * RS_Math::correctAngle((p - RS_Vector(100, 100)).angle() - RS_Math::deg2rad(200));
    };
    // How far inside a tab a point along the arc lies (negative: outside both).
    const auto intoTab = [length](double s) {
        return 3.0 - std::min(std::fabs(s - length / 4.0), std::fabs(s - 3.0 * length / 4.0));
    };
    double deepest = 0.0;
    std::vector<double> crossings; // the middle of each run of cuts at the tabs' top, along the arc
    bool onTop = false;
    for (const OutsideMove& cut : cuts) {
        deepest = std::min(deepest, cut.to[2]);
        if (cut.to[2] < -2.0 - 1e-6) {
            for (int k = 0; k <= kCutSamples; ++k) {
                const double s = along(alongMove(cut, static_cast<double>(k) / kCutSamples));
                EXPECT_LE(intoTab(s), 0.01)
                    << "a cut " << -cut.to[2] << " mm deep through a tab, " << s << " mm along the arc";
            }
        }
        const bool top = std::fabs(cut.to[2] + 2.0) < 1e-6;
        if (top && !onTop) {
            crossings.push_back(along(alongMove(cut, 0.5)));
        }
        onTop = top;
    }
    EXPECT_NEAR(deepest, -3.0, 1e-3);
    // Each tab crossed at its top by the two passes below it, one back, one forth.
    ASSERT_EQ(crossings.size(), 4u);
    for (const double s : crossings) {
        EXPECT_GT(intoTab(s), 0.0) << s << " mm along the arc";
    }
    // The first pass below the tabs runs back from the arc's end, the next forth from its start.
    EXPECT_GT(crossings[0], length / 2.0);
    EXPECT_LT(crossings[1], length / 2.0);
    EXPECT_LT(crossings[2], length / 2.0);
    EXPECT_GT(crossings[3], length / 2.0);
}

TEST(CncOpenPath, APocketClearsTheClosedShapeBesideAnOpenPathAndNothingOfThePath)
{
    // One pocket toolpath over a circle and the arc just below it (their boxes meet: one region).
    Drawing d;
    RS_ToolpathConfig toolpath;
    contourOnTheLine(toolpath, 1.0);
    toolpath.type = RS_ToolpathConfig::PocketType;
    RS_EngraveConfig* layer = d.layer(2, "C01", RS2::EngraveLine, 600, 40);
    d.add(new RS_Circle(&d.graphic, RS_CircleData({100, 100}, 20)), layer)->setToolpathConfig(&toolpath);
    openShapes().front().make(d, layer)->setToolpathConfig(&toolpath);
    const std::vector<OutsideMove> cuts = cutsInStock(millMoves(d, "pocket"));
    ASSERT_FALSE(cuts.empty()) << "the circle is pocketed";
    for (const OutsideMove& cut : cuts) {
        for (const double* p : {cut.from, cut.to}) {
            EXPECT_LE(xy(p).distanceTo({100, 100}), 20.0 - 1.5875 + 1e-3) << "X" << p[0] << " Y" << p[1];
        }
    }
}

// Ends that lie within the closing gap (0.01 mm, the flattening of every curve) meet: the square has an inside and
// its outside is milled; a hair beyond it they stay apart, and the path has no side to mill.
TEST(CncOpenPath, EndsMeetUpToTheClosingGapAndNoFurther)
{
    const struct {
        double gap;
        bool closed;
    } cases[] = {
        {0.0, true},   {0.005, true}, {LC_MillOutlines::ClosingGap, true}, {LC_MillOutlines::ClosingGap * 1.01, false},
        {0.02, false},
    };
    ASSERT_DOUBLE_EQ(LC_MillOutlines::ClosingGap, 0.01);
    for (const auto& c : cases) {
        SCOPED_TRACE("ends " + std::to_string(c.gap) + " mm apart");
        Drawing d;
        RS_ToolpathConfig toolpath;
        contourOnTheLine(toolpath, 2.0);
        toolpath.contourDirection = RS2::ContourOutside;
        RS_Polyline* square = openPolyline(
            &d.graphic, {{{0, 0}, 0.0}, {{30, 0}, 0.0}, {{30, 30}, 0.0}, {{0, 30}, 0.0}, {{0, c.gap}, 0.0}});
        d.add(square, d.layer(2, "C01", RS2::EngraveLine, 600, 40))->setToolpathConfig(&toolpath);
        EXPECT_EQ(LC_MillOutlines::of(square).closed.size(), c.closed ? 1u : 0u);
        const std::vector<OutsideMove> cuts = cutsInStock(millMoves(d, "gap"));
        if (c.closed) {
            EXPECT_LE(farthestFrom(outsideSquareRing(), cuts).distance, kOnPath + kRounding + c.gap);
            EXPECT_EQ(passesOf(cuts).size(), 2u);
        } else {
            EXPECT_TRUE(cuts.empty()) << cuts.size() << " cuts beside a path whose ends do not meet";
        }
    }
}
