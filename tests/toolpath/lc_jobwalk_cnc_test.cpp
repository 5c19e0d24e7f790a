// CNC toolpaths in the drawing walk: every shape kind that carries a contour or pocket toolpath (its own or its
// container's) is milled in depth passes along the rings of its outline, each outline lifted to the safe height
// before the head travels on; shapes without an inside give no pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "gcode_job_support.h"
#include "lc_jobsink.h"
#include "lc_jobwalk.h"
#include "lc_millrings.h"
#include "rs_bezier.h"
#include "rs_circle.h"
#include "rs_ellipse.h"
#include "rs_group.h"
#include "rs_polybezier.h"
#include "rs_polyline.h"
#include "rs_toolpathconfig.h"

using gcodetest::Drawing;

namespace {

// The passes a walk writes: for each plunge its depth and the box of the cuts made at it, and the lifts.
class PassSink : public LC_JobSink {
public:
    struct Pass {
        double z = 0.0;
        RS_Vector min{1e300, 1e300};
        RS_Vector max{-1e300, -1e300};
        int cuts = 0;
    };
    std::vector<Pass> passes;
    std::vector<double> plungeFeeds;
    std::vector<std::string> steps; // "plunge", "lift", "outline cut" in order
    int liftsAt10 = 0;

    void beginLayer(const Layer&) override {}
    void endLayer(const Layer&) override {}
    void beginBlock(const Block&) override {}
    void endBlock(const Block&) override {}
    void travel(const RS_Vector&, const Feed&) override {}
    void cut(const RS_Vector& to, const Feed&) override
    {
        if (steps.empty() || steps.back() == "lift") {
            steps.push_back("outline cut");
            return;
        }
        if (passes.empty()) {
            return;
        }
        Pass& p = passes.back();
        p.min = RS_Vector::minimum(p.min, to);
        p.max = RS_Vector::maximum(p.max, to);
        ++p.cuts;
    }
    bool arc(const Arc&, const Feed&) override { return false; }
    void circle(const RS_Vector&, double, const Feed&) override { steps.push_back("outline cut"); }
    void plunge(double z, double feed, int) override
    {
        steps.push_back("plunge");
        passes.push_back({z});
        plungeFeeds.push_back(feed);
    }
    void lift(double z) override
    {
        steps.push_back("lift");
        liftsAt10 += z == 10.0 ? 1 : 0;
    }
    void beam(bool) override {}
    bool picture(const Picture&) override { return false; }
};

RS_Polyline* square(RS_EntityContainer* parent, double side, bool clockwise)
{
    auto* p = new RS_Polyline(parent, RS_PolylineData(RS_Vector(false), RS_Vector(false), true));
    std::vector<std::pair<RS_Vector, double>> corners = {
        {RS_Vector(0, 0), 0.0}, {RS_Vector(side, 0), 0.0}, {RS_Vector(side, side), 0.0}, {RS_Vector(0, side), 0.0}};
    if (clockwise) {
        std::reverse(corners.begin() + 1, corners.end());
    }
    p->appendVertexs(corners);
    return p;
}

struct Shape {
    const char* name;
    std::function<RS_Entity*(Drawing&, RS_EngraveConfig*, RS_ToolpathConfig*)> make;
    int outlines;                     // outlines milled, each in its own passes and lifted after them
    RS_Vector contourMin, contourMax; // the box of a contour ring
    RS_Vector pocketMin, pocketMax;   // the box of a pocket's outermost ring
};

// With the 3.175 mm end mill: an outside contour runs 1.5875 mm outside the outline whichever way it was drawn,
// a pocket's outermost ring 1.5875 mm inside it.
const Shape kShapes[] = {
    {"circle",
     [](Drawing& d, RS_EngraveConfig* l, RS_ToolpathConfig* t) {
         auto* c = d.add(new RS_Circle(&d.graphic, RS_CircleData({20, 20}, 10)), l);
         c->setToolpathConfig(t);
         return c;
     },
     1,
     {8.4125, 8.4125},
     {31.5875, 31.5875},
     {11.5875, 11.5875},
     {28.4125, 28.4125}},
    {"ellipse",
     [](Drawing& d, RS_EngraveConfig* l, RS_ToolpathConfig* t) {
         auto* e = d.add(new RS_Ellipse(&d.graphic, RS_EllipseData{{20, 20}, {10, 0}, 0.5, 0, 0, false}), l);
         e->setToolpathConfig(t);
         return e;
     },
     1,
     {8.4125, 13.4125},
     {31.5875, 26.5875},
     {11.5875, 16.5875},
     {28.4125, 23.4125}},
    {"square polyline",
     [](Drawing& d, RS_EngraveConfig* l, RS_ToolpathConfig* t) {
         auto* p = d.add(square(&d.graphic, 30, false), l);
         p->setToolpathConfig(t);
         return p;
     },
     1,
     {-1.5875, -1.5875},
     {31.5875, 31.5875},
     {1.5875, 1.5875},
     {28.4125, 28.4125}},
    {"clockwise square",
     [](Drawing& d, RS_EngraveConfig* l, RS_ToolpathConfig* t) {
         auto* p = d.add(square(&d.graphic, 30, true), l);
         p->setToolpathConfig(t);
         return p;
     },
     1,
     {-1.5875, -1.5875},
     {31.5875, 31.5875},
     {1.5875, 1.5875},
     {28.4125, 28.4125}},
    {"closed path",
     [](Drawing& d, RS_EngraveConfig* l, RS_ToolpathConfig* t) {
         auto* path = new RS_Polybezier(&d.graphic);
         path->moveTo({0, 0});
         path->lineTo({20, 0});
         path->lineTo({20, 10});
         path->lineTo({0, 10});
         path->closePath();
         path->update();
         d.add(path, l)->setToolpathConfig(t);
         return path;
     },
     1,
     {-1.5875, -1.5875},
     {21.5875, 11.5875},
     {1.5875, 1.5875},
     {18.4125, 8.4125}},
    {"circle in a group that carries the toolpath",
     [](Drawing& d, RS_EngraveConfig* l, RS_ToolpathConfig* t) {
         auto* group = new RS_Group(&d.graphic, true);
         auto* c = new RS_Circle(group, RS_CircleData({20, 20}, 10));
         c->setEngraveConfig(l);
         group->addEntity(c);
         d.add(group, l)->setToolpathConfig(t);
         return group;
     },
     1,
     {8.4125, 8.4125},
     {31.5875, 31.5875},
     {11.5875, 11.5875},
     {28.4125, 28.4125}},
    {"two squares of one group, each its own passes",
     [](Drawing& d, RS_EngraveConfig* l, RS_ToolpathConfig* t) {
         auto* group = new RS_Group(&d.graphic, true);
         for (double x : {0.0, 50.0}) {
             RS_Polyline* p = square(group, 10, false);
             p->move(RS_Vector(x, 0));
             p->setEngraveConfig(l);
             group->addEntity(p);
         }
         d.add(group, l)->setToolpathConfig(t);
         return group;
     },
     2,
     {-1.5875, -1.5875},
     {61.5875, 11.5875},
     {1.5875, 1.5875},
     {58.4125, 8.4125}},
};

std::vector<PassSink::Pass> millPasses(const Shape& shape, int type, PassSink& sink)
{
    Drawing d;
    RS_EngraveConfig* layer = d.layer(2, "C01");
    RS_ToolpathConfig toolpath;
    toolpath.type = type;
    toolpath.startDepth = 0.0;
    toolpath.maxDepth = 2.54;
    shape.make(d, layer, &toolpath);
    LC_JobWalk::Options options;
    options.layerTravels = false;
    LC_JobWalk walk(options);
    walk.walkLayers(d.graphic, sink);
    return sink.passes;
}

} // namespace

TEST(JobWalkCnc, EveryShapeKindIsMilledAlongItsRingsInDepthPasses)
{
    for (const Shape& shape : kShapes) {
        for (int type : {0, 1}) {
            SCOPED_TRACE(std::string(shape.name) + (type == 0 ? " contour" : " pocket"));
            PassSink sink;
            const std::vector<PassSink::Pass> passes = millPasses(shape, type, sink);
            // Two passes an outline, one step below the start and at the maximum depth, then up before the next
            // outline.
            ASSERT_EQ(passes.size(), 2u * shape.outlines);
            EXPECT_EQ(sink.liftsAt10, shape.outlines);
            EXPECT_EQ(std::count(sink.steps.begin(), sink.steps.end(), "outline cut"), 0);
            RS_Vector min(1e300, 1e300);
            RS_Vector max(-1e300, -1e300);
            for (std::size_t k = 0; k < passes.size(); ++k) {
                EXPECT_NEAR(passes[k].z, -1.27 * static_cast<double>(k % 2 + 1), 1e-6) << "pass " << k;
                EXPECT_DOUBLE_EQ(sink.plungeFeeds[k], 100.0) << "pass " << k;
                min = RS_Vector::minimum(min, passes[k].min);
                max = RS_Vector::maximum(max, passes[k].max);
            }
            const RS_Vector& wantMin = type == 0 ? shape.contourMin : shape.pocketMin;
            const RS_Vector& wantMax = type == 0 ? shape.contourMax : shape.pocketMax;
            // Curves are flattened first: a ring's box is off by up to the flattening's chord height. A pocket's
            // first ring keeps the cutter's radius from the flattened outline, which round a tight curve lies a
            // little further in: never out.
            constexpr double kBox = 0.02;
            const double inwards = type == 1 ? 0.1 : kBox;
            EXPECT_GE(min.x, wantMin.x - kBox);
            EXPECT_GE(min.y, wantMin.y - kBox);
            EXPECT_LE(max.x, wantMax.x + kBox);
            EXPECT_LE(max.y, wantMax.y + kBox);
            EXPECT_LE(min.x, wantMin.x + inwards);
            EXPECT_LE(min.y, wantMin.y + inwards);
            EXPECT_GE(max.x, wantMax.x - inwards);
            EXPECT_GE(max.y, wantMax.y - inwards);
            if (type == 1) {
                // A pocket's rings reach into the middle: many more cuts than one outline has.
                EXPECT_GT(passes[0].cuts, 10 * passes.size());
            }
        }
    }
}

TEST(JobWalkCnc, PocketRingsStepInwardsByTheRingStep)
{
    // A 30 mm square: the first ring one cutter radius inside, then rings 0.2 mm apart to the middle, so 68 of them.
    PassSink sink;
    Drawing d;
    RS_EngraveConfig* layer = d.layer(2, "C01");
    RS_ToolpathConfig toolpath;
    toolpath.type = 1;
    toolpath.maxDepth = 1.0;
    d.add(square(&d.graphic, 30, false), layer)->setToolpathConfig(&toolpath);
    const std::vector<LC_MillPart> parts =
        LC_MillRings::partsOf({{{0, 0}, {30, 0}, {30, 30}, {0, 30}}}, toolpath, 3.175 / 2.0);
    ASSERT_EQ(parts.size(), 1u);
    const std::vector<LC_Polygon>& rings = parts[0].rings;
    LC_JobWalk walk(LC_JobWalk::Options{});
    walk.walkLayers(d.graphic, sink);
    ASSERT_EQ(sink.passes.size(), 1u);
    std::size_t points = 0;
    for (std::size_t k = 0; k < rings.size(); ++k) {
        points += rings[k].size();
        double left = 1e300;
        for (const RS_Vector& p : rings[k]) {
            left = std::min(left, p.x);
        }
        EXPECT_NEAR(left, 1.5875 + LC_JobWalk::PocketStep * static_cast<double>(k), 1e-3) << "ring " << k;
    }
    // Every ring point is cut but the pass's first, which the head travels to.
    EXPECT_EQ(static_cast<std::size_t>(sink.passes[0].cuts), points - 1);
    EXPECT_GE(rings.size(), 66u);
    EXPECT_LE(rings.size(), 68u);
}

TEST(JobWalkCnc, ShapesWithoutAnInsideOrOnTheirOwnFillLayerAreNotMilled)
{
    Drawing d;
    RS_EngraveConfig* cut = d.layer(2, "C01");
    RS_EngraveConfig* fill = d.layer(4, "F01", RS2::EngraveFill);
    RS_ToolpathConfig toolpath;
    toolpath.maxDepth = 2.54;
    // A line: no ring, so no pass; the head is still lifted.
    d.line({0, 0}, {10, 0}, cut)->setToolpathConfig(&toolpath);
    // A circle that its own fill layer fills inside a group on the cut layer: filled, not milled.
    auto* group = new RS_Group(&d.graphic, true);
    auto* circle = new RS_Circle(group, RS_CircleData({20, 20}, 5));
    circle->setToolpathConfig(&toolpath);
    group->addEntity(circle);
    // A group hands its layer to its children: the circle's own comes after.
    d.add(group, cut);
    circle->setEngraveConfig(fill);
    PassSink sink;
    LC_JobWalk::Options options;
    options.layerTravels = false;
    LC_JobWalk walk(options);
    walk.walkLayers(d.graphic, sink);
    EXPECT_TRUE(sink.passes.empty());
    EXPECT_EQ(sink.liftsAt10, 1);
    // Without CNC passes (a laser's vendor job, the preview) every shape is its outline once.
    PassSink outlines;
    options.cncPasses = false;
    LC_JobWalk plain(options);
    Drawing e;
    RS_EngraveConfig* c01 = e.layer(2, "C01");
    e.add(square(&e.graphic, 30, false), c01)->setToolpathConfig(&toolpath);
    plain.walkLayers(e.graphic, outlines);
    EXPECT_TRUE(outlines.passes.empty());
    EXPECT_EQ(outlines.liftsAt10, 0);
}
