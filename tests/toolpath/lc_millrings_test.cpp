// Where the cutter's centre goes for pockets and contours: a pocket stays one cutter radius inside its outline
// and out of its holes, a contour runs one radius outside or inside, or on the line, whatever way it was drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "gcode_job_support.h"
#include "lc_jobsink.h"
#include "lc_jobwalk.h"
#include "lc_millrings.h"
#include "rs_circle.h"
#include "rs_group.h"
#include "rs_polyline.h"
#include "rs_toolpathconfig.h"
#include "rs_engraveconfig.h"
#include "lc_device.h"

using gcodetest::Drawing;

// Named, with its tests inside: a unity batch shares one unnamed namespace with the other job tests.
namespace millrings {

// The moves the cutter makes below the surface, as straight pieces.
class DepthSink : public LC_JobSink {
public:
    struct Piece {
        RS_Vector from, to;
    };
    std::vector<Piece> pieces;
    int plunges = 0;

    void beginLayer(const Layer&) override {}
    void endLayer(const Layer&) override {}
    void beginBlock(const Block&) override {}
    void endBlock(const Block&) override {}
    void travel(const RS_Vector& to, const Feed&) override { at = to; }
    void cut(const RS_Vector& to, const Feed&) override
    {
        if (z < 0.0) {
            pieces.push_back({at, to});
        }
        at = to;
    }
    bool arc(const Arc&, const Feed&) override { return false; }
    void circle(const RS_Vector&, double, const Feed&) override {}
    void plunge(double depth, double, int) override
    {
        z = depth;
        ++plunges;
    }
    void lift(double height) override { z = height; }
    void beam(bool) override {}
    bool picture(const Picture&) override { return false; }

private:
    RS_Vector at{0, 0};
    double z = 10.0;
};

// An outline as the user drew it: exact distance and inside test.
struct Outline {
    std::function<double(const RS_Vector&)> distance;
    std::function<bool(const RS_Vector&)> inside;
};

Outline circleOutline(const RS_Vector& centre, double radius)
{
    return {[=](const RS_Vector& p) { return std::fabs(p.distanceTo(centre) - radius); },
            [=](const RS_Vector& p) { return p.distanceTo(centre) < radius; }};
}

Outline boxOutline(double x0, double y0, double x1, double y1)
{
    return {[=](const RS_Vector& p) {
                const double dx = std::max({x0 - p.x, 0.0, p.x - x1});
                const double dy = std::max({y0 - p.y, 0.0, p.y - y1});
                if (dx > 0.0 || dy > 0.0) {
                    return std::hypot(dx, dy);
                }
                return std::min({p.x - x0, x1 - p.x, p.y - y0, y1 - p.y});
            },
            [=](const RS_Vector& p) { return p.x > x0 && p.x < x1 && p.y > y0 && p.y < y1; }};
}

RS_Polyline* box(RS_EntityContainer* parent, double x0, double y0, double x1, double y1)
{
    auto* p = new RS_Polyline(parent, RS_PolylineData(RS_Vector(false), RS_Vector(false), true));
    p->appendVertexs(
        {{RS_Vector(x0, y0), 0.0}, {RS_Vector(x1, y0), 0.0}, {RS_Vector(x1, y1), 0.0}, {RS_Vector(x0, y1), 0.0}});
    return p;
}

struct Shape {
    const char* name;
    std::function<void(Drawing&, RS_EngraveConfig*, RS_ToolpathConfig*)> make;
    Outline outer;
    bool hasHole;
    Outline hole;
};

const Shape kShapes[] = {
    {"circle of radius 20",
     [](Drawing& d, RS_EngraveConfig* l, RS_ToolpathConfig* t) {
         d.add(new RS_Circle(&d.graphic, RS_CircleData({50, 50}, 20)), l)->setToolpathConfig(t);
     },
     circleOutline({50, 50}, 20),
     false,
     {}},
    {"rectangle",
     [](Drawing& d, RS_EngraveConfig* l, RS_ToolpathConfig* t) {
         d.add(box(&d.graphic, 10, 10, 50, 30), l)->setToolpathConfig(t);
     },
     boxOutline(10, 10, 50, 30),
     false,
     {}},
    {"square with a square hole",
     [](Drawing& d, RS_EngraveConfig* l, RS_ToolpathConfig* t) {
         auto* group = new RS_Group(&d.graphic, true);
         for (RS_Polyline* p : {box(group, 0, 0, 40, 40), box(group, 15, 15, 25, 25)}) {
             p->setEngraveConfig(l);
             group->addEntity(p);
         }
         d.add(group, l)->setToolpathConfig(t);
     },
     boxOutline(0, 0, 40, 40), true, boxOutline(15, 15, 25, 25)},
};

// The cutter's centre along every piece, every 0.1 mm, and each piece's ends.
std::vector<RS_Vector> samples(const std::vector<DepthSink::Piece>& pieces)
{
    std::vector<RS_Vector> out;
    for (const DepthSink::Piece& piece : pieces) {
        const int steps = std::max(1, static_cast<int>(piece.from.distanceTo(piece.to) / 0.1));
        for (int k = 0; k <= steps; ++k) {
            out.push_back(piece.from + (piece.to - piece.from) * (static_cast<double>(k) / steps));
        }
    }
    return out;
}

DepthSink mill(const Shape& shape, int type, RS2::ContourDirection side)
{
    Drawing d;
    RS_EngraveConfig* layer = d.layer(2, "C01");
    RS_ToolpathConfig toolpath;
    toolpath.type = type;
    toolpath.contourDirection = side;
    toolpath.startDepth = 0.0;
    toolpath.maxDepth = 2.0;
    shape.make(d, layer, &toolpath);
    DepthSink sink;
    LC_JobWalk::Options options;
    options.layerTravels = false;
    LC_JobWalk walk(options);
    walk.walkLayers(d.graphic, sink);
    return sink;
}

constexpr double kRadius = 3.175 / 2.0;
// The grid of the offsets and the flattening of curves.
constexpr double kClose = 0.01;


TEST(MillRings, APocketStaysOneCutterRadiusInsideItsOutlineAndOutOfItsHoles)
{
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        const DepthSink sink = mill(shape, 1, RS2::ContourOutside);
        ASSERT_FALSE(sink.pieces.empty());
        double nearest = 1e300;
        for (const RS_Vector& p : samples(sink.pieces)) {
            ASSERT_TRUE(shape.outer.inside(p)) << p.x << "," << p.y;
            ASSERT_GE(shape.outer.distance(p), kRadius - kClose) << p.x << "," << p.y;
            nearest = std::min(nearest, shape.outer.distance(p));
            if (shape.hasHole) {
                ASSERT_FALSE(shape.hole.inside(p)) << p.x << "," << p.y;
                ASSERT_GE(shape.hole.distance(p), kRadius - kClose) << p.x << "," << p.y;
            }
        }
        // The outermost pass runs right at the radius: the pocket is as large as drawn.
        EXPECT_NEAR(nearest, kRadius, kClose);
    }
}

TEST(MillRings, AContourRunsOneCutterRadiusBesideTheLineOrOnIt)
{
    struct Side {
        RS2::ContourDirection side;
        double offset;    // from the line, along every point
        bool insideOuter; // where the points lie with respect to the outline
    };
    const Side kSides[] = {
        {RS2::ContourOutside, kRadius, false},
        {RS2::ContourInside, kRadius, true},
        {RS2::ContourOnPath, 0.0, true},
    };
    for (const Shape& shape : kShapes) {
        for (const Side& side : kSides) {
            SCOPED_TRACE(std::string(shape.name) + " side " + std::to_string(side.side));
            const DepthSink sink = mill(shape, 0, side.side);
            ASSERT_FALSE(sink.pieces.empty());
            for (const DepthSink::Piece& piece : sink.pieces) {
                const RS_Vector& p = piece.to;
                // A shape with a hole has two lines; each point keeps its distance to the nearer.
                double distance = shape.outer.distance(p);
                if (shape.hasHole) {
                    distance = std::min(distance, shape.hole.distance(p));
                }
                ASSERT_NEAR(distance, side.offset, kClose) << p.x << "," << p.y;
                if (side.offset > 0.0) {
                    // Outside the material means outside the outline or inside the hole; inside, the other way.
                    const bool inMaterial = shape.outer.inside(p) && !(shape.hasHole && shape.hole.inside(p));
                    EXPECT_EQ(inMaterial, side.insideOuter) << p.x << "," << p.y;
                }
            }
        }
    }
}

TEST(MillRings, AStepBetweenPocketRingsNeverCrossesAHoleAtDepth)
{
    // Two rings round the hole at each step: going from one to the other at depth would cut through the island, so
    // the cutter goes up and down again instead, more often than once a pass.
    const Shape& holed = kShapes[2];
    const DepthSink sink = mill(holed, 1, RS2::ContourOutside);
    for (const RS_Vector& p : samples(sink.pieces)) {
        ASSERT_GE(holed.hole.distance(p), kRadius - kClose) << p.x << "," << p.y;
    }
    EXPECT_GT(sink.plunges, 2);
}

// A square of side s with a square hole of side s / 5 in its middle, as one outline list.
Clip::PathsD squareWithHole(double s)
{
    const double a = 0.4 * s;
    const double b = 0.6 * s;
    return {{{0, 0}, {s, 0}, {s, s}, {0, s}}, {{a, a}, {b, a}, {b, b}, {a, b}}};
}

double ringLength(const LC_Polygon& ring)
{
    double length = 0.0;
    for (std::size_t k = 1; k < ring.size(); ++k) {
        length += ring[k - 1].distanceTo(ring[k]);
    }
    return length;
}

TEST(MillRings, APocketRingsPointsFollowItsLengthAndTheJobGrowsWithTheRings)
{
    // Round a hole every ring grows round corners; were each ring offset from the one before, every point of a
    // corner would round again and the points would double ring by ring. The corners' points are as many as their
    // arcs need: a ring keeps at most one point per 0.1 mm of its length, besides its corners.
    constexpr double kPointsPerMm = 10.0;
    constexpr double kCornerPoints = 8.0;
    RS_ToolpathConfig toolpath;
    toolpath.type = RS_ToolpathConfig::PocketType;
    toolpath.maxDepth = 1.0;
    for (const double side : {20.0, 50.0, 80.0}) {
        SCOPED_TRACE(::testing::Message() << side << " mm square");
        const std::vector<LC_MillPart> parts = LC_MillRings::partsOf(squareWithHole(side), toolpath, kRadius);
        ASSERT_EQ(parts.size(), 1u);
        const std::vector<LC_Polygon>& rings = parts[0].rings;
        // From one radius inside the outline and outside the hole to the middle of the band between them, a loop
        // round each at every step.
        const double band = 0.4 * side - 2.0 * kRadius;
        EXPECT_GE(static_cast<double>(rings.size()), band / LC_MillRings::PocketStep - 2.0);
        double length = 0.0;
        for (std::size_t k = 0; k < rings.size(); ++k) {
            const double ringMm = ringLength(rings[k]);
            ASSERT_LE(static_cast<double>(rings[k].size()), kCornerPoints + kPointsPerMm * ringMm)
                << "ring " << k << " of " << ringMm << " mm";
            length += ringMm;
        }

        // The job holds a move per ring point and a few per ring: its lines grow as the rings' length does.
        Drawing d;
        RS_EngraveConfig* layer = d.layer(2, "C01");
        auto* group = new RS_Group(&d.graphic, true);
        for (RS_Polyline* p :
             {box(group, 0, 0, side, side), box(group, 0.4 * side, 0.4 * side, 0.6 * side, 0.6 * side)}) {
            p->setEngraveConfig(layer);
            group->addEntity(p);
        }
        d.add(group, layer)->setToolpathConfig(&toolpath);
        LC_Device::Settings mill;
        mill.processType = RS2::ProcessCNC;
        const std::vector<std::string> lines = gcodetest::generate(d.graphic, mill);
        EXPECT_LE(static_cast<double>(lines.size()),
                  100.0 + (kCornerPoints + 4.0) * rings.size() + kPointsPerMm * length);
    }
}

TEST(MillRings, ShapesPocketedTogetherAreOneRegionAnOutlineInsideAnotherAHole)
{
    // Shapes given one pocket together are milled as one region: a shape inside another is a hole, a shape inside
    // that an island that is milled again; shapes apart are each milled as if pocketed alone.
    struct Box {
        double x0, y0, x1, y1;
    };
    struct Case {
        const char* name;
        std::vector<Box> boxes;
        std::vector<RS_Vector> milled; // points the cutter passes near
    };
    const std::vector<Case> cases = {
        {"nested", {{0, 0, 40, 40}, {15, 15, 25, 25}}, {{5, 20}, {35, 20}}},
        {"nested, the inner one first", {{15, 15, 25, 25}, {0, 0, 40, 40}}, {{5, 20}, {20, 35}}},
        {"side by side", {{0, 0, 20, 20}, {30, 0, 50, 20}}, {{10, 10}, {40, 10}}},
        {"three deep", {{0, 0, 60, 60}, {10, 10, 50, 50}, {20, 20, 40, 40}}, {{5, 30}, {30, 30}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Milled where an odd number of the boxes hold a point.
        const auto inRegion = [&c](const RS_Vector& p) {
            int holding = 0;
            for (const Box& b : c.boxes) {
                holding += boxOutline(b.x0, b.y0, b.x1, b.y1).inside(p) ? 1 : 0;
            }
            return holding % 2 == 1;
        };
        Drawing d;
        RS_EngraveConfig* layer = d.layer(2, "C01");
        RS_ToolpathConfig together;
        together.type = RS_ToolpathConfig::PocketType;
        together.maxDepth = 2.0;
        for (const Box& b : c.boxes) {
            d.add(box(&d.graphic, b.x0, b.y0, b.x1, b.y1), layer)->setToolpathConfig(&together);
        }
        DepthSink sink;
        LC_JobWalk::Options options;
        options.layerTravels = false;
        LC_JobWalk walk(options);
        walk.walkLayers(d.graphic, sink);
        ASSERT_FALSE(sink.pieces.empty());
        const std::vector<RS_Vector> path = samples(sink.pieces);
        for (const RS_Vector& p : path) {
            ASSERT_TRUE(inRegion(p)) << p.x << "," << p.y;
            for (const Box& b : c.boxes) {
                ASSERT_GE(boxOutline(b.x0, b.y0, b.x1, b.y1).distance(p), kRadius - kClose) << p.x << "," << p.y;
            }
        }
        for (const RS_Vector& want : c.milled) {
            double nearest = 1e300;
            for (const RS_Vector& p : path) {
                nearest = std::min(nearest, p.distanceTo(want));
            }
            EXPECT_LT(nearest, 1.0) << want.x << "," << want.y;
        }
    }

    // Apart, the shapes' passes are those each would have alone, in drawing order.
    const auto pieces = [](bool shared) {
        Drawing d;
        RS_EngraveConfig* layer = d.layer(2, "C01");
        RS_ToolpathConfig one;
        RS_ToolpathConfig other;
        for (RS_ToolpathConfig* t : {&one, &other}) {
            t->type = RS_ToolpathConfig::PocketType;
            t->maxDepth = 2.0;
        }
        d.add(box(&d.graphic, 30, 0, 50, 20), layer)->setToolpathConfig(&one);
        d.add(box(&d.graphic, 0, 0, 20, 20), layer)->setToolpathConfig(shared ? &one : &other);
        DepthSink sink;
        LC_JobWalk walk(LC_JobWalk::Options{});
        walk.walkLayers(d.graphic, sink);
        std::vector<double> out;
        for (const DepthSink::Piece& piece : sink.pieces) {
            out.insert(out.end(), {piece.from.x, piece.from.y, piece.to.x, piece.to.y});
        }
        return out;
    };
    EXPECT_EQ(pieces(true), pieces(false));
}

} // namespace millrings
