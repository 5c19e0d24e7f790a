// Offsets of outlines: each lies at its distance from the outline it was made from, to a thousandth of a millimetre,
// and its round corners keep within the drawing's arc tolerance of their arcs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "clipperd.h"
#include "lc_clipperpaths.h"
#include "rs_circle.h"
#include "rs_constants.h"
#include "rs_entity.h"
#include "rs_polyline.h"
#include "rs_spline.h"

namespace {

// What an offset keeps to: its distance, and its grid and simplification well inside that.
constexpr double OffsetDistanceTolerance = 0.001;

// Distance from p to the closed ring's edges.
double offsetDistanceToRing(const Clip::PathD& ring, const Clip::PointD& p)
{
    double nearest = RS_Const::NoDistance;
    for (std::size_t k = 0; k < ring.size(); ++k) {
        const Clip::PointD& a = ring[k];
        const Clip::PointD& b = ring[(k + 1) % ring.size()];
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double squared = dx * dx + dy * dy;
        const double t = squared > 0.0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / squared, 0.0, 1.0) : 0.0;
        nearest = std::min(nearest, std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy)));
    }
    return nearest;
}

struct OffsetBox {
    double left = 0.0;
    double bottom = 0.0;
    double right = 0.0;
    double top = 0.0;
};

OffsetBox offsetBoxOf(const Clip::PathD& path)
{
    const auto byX = [](const Clip::PointD& a, const Clip::PointD& b) { return a.x < b.x; };
    const auto byY = [](const Clip::PointD& a, const Clip::PointD& b) { return a.y < b.y; };
    const auto [left, right] = std::minmax_element(path.begin(), path.end(), byX);
    const auto [bottom, top] = std::minmax_element(path.begin(), path.end(), byY);
    return {left->x, bottom->y, right->x, top->y};
}

// A closed square polyline of the side with its lower left corner at (x, y).
std::unique_ptr<RS_Entity> offsetSquare(double x, double y, double side)
{
    auto square = std::make_unique<RS_Polyline>(nullptr);
    square->addVertex(RS_Vector(x, y));
    square->addVertex(RS_Vector(x + side, y));
    square->addVertex(RS_Vector(x + side, y + side));
    square->addVertex(RS_Vector(x, y + side));
    square->setClosed(true);
    square->endPolyline();
    return square;
}

} // namespace

TEST(LcClipperPathsOffset, AnOffsetIsItsDistanceAndItsRoundCornersKeepTheArcTolerance)
{
    struct Shape {
        const char* name;
        std::unique_ptr<RS_Entity> (*make)();
        bool straight; // its box's sides are straight edges, which an offset moves by exactly its distance
    };
    const Shape shapes[] = {
        // The square of the report: 24.37 wide, 64.37 after an outward offset of 20.
        {"square", [] { return offsetSquare(3.0, 7.0, 24.37); }, true},
        {"circle",
         [] { return std::unique_ptr<RS_Entity>(new RS_Circle(nullptr, RS_CircleData(RS_Vector(50, 40), 12.185))); },
         false},
    };
    struct Join {
        const char* name;
        int code;
    };
    const Join joins[] = {{"miter", 0}, {"bevel", 1}, {"round", 2}};
    const double distances[] = {20.0, 1.0, 0.37, -0.25, -3.0, -9.5};
    for (const Shape& shape : shapes) {
        const std::unique_ptr<RS_Entity> source = shape.make();
        const Clip::PathsD outline = LC_ClipperPaths::breakShape(source.get());
        ASSERT_EQ(outline.size(), 1u);
        const OffsetBox sourceBox = offsetBoxOf(outline.front());
        for (const Join& join : joins) {
            for (double d : distances) {
                SCOPED_TRACE(std::string(shape.name) + " " + join.name + " " + std::to_string(d));
                const Clip::PathsD offset = LC_ClipperPaths::offsetOutlines(outline, d, join.code);
                ASSERT_EQ(offset.size(), 1u);
                const Clip::PathD& ring = offset.front();
                ASSERT_GE(ring.size(), 3u);
                if (shape.straight) {
                    // The box is the source's moved out (or in) by the distance on every side, whatever the corners.
                    const OffsetBox box = offsetBoxOf(ring);
                    EXPECT_NEAR(box.left, sourceBox.left - d, OffsetDistanceTolerance);
                    EXPECT_NEAR(box.bottom, sourceBox.bottom - d, OffsetDistanceTolerance);
                    EXPECT_NEAR(box.right, sourceBox.right + d, OffsetDistanceTolerance);
                    EXPECT_NEAR(box.top, sourceBox.top + d, OffsetDistanceTolerance);
                }
                // A miter or bevel corner of an outward offset stands off its own corner: only the round one keeps
                // the distance everywhere. Inward every corner meets the distance.
                if (join.code != 2 && d > 0.0) {
                    continue;
                }
                // Every point lies at the distance; every chord between them strays from it by no more than the
                // arc tolerance, to the inside of a round corner.
                double nearest = RS_Const::NoDistance;
                double farthest = 0.0;
                double chordNearest = RS_Const::NoDistance;
                double chordFarthest = 0.0;
                for (std::size_t k = 0; k < ring.size(); ++k) {
                    const Clip::PointD& p = ring[k];
                    const Clip::PointD& q = ring[(k + 1) % ring.size()];
                    const double at = offsetDistanceToRing(outline.front(), p);
                    nearest = std::min(nearest, at);
                    farthest = std::max(farthest, at);
                    const double mid = offsetDistanceToRing(outline.front(), {(p.x + q.x) / 2, (p.y + q.y) / 2});
                    chordNearest = std::min(chordNearest, mid);
                    chordFarthest = std::max(chordFarthest, mid);
                }
                const double distance = std::fabs(d);
                EXPECT_NEAR(nearest, distance, OffsetDistanceTolerance);
                EXPECT_NEAR(farthest, distance, OffsetDistanceTolerance);
                EXPECT_GE(chordNearest, distance - RS_Spline::ChordTolerance - OffsetDistanceTolerance);
                EXPECT_LE(chordFarthest, distance + OffsetDistanceTolerance);
            }
        }
    }
}

TEST(LcClipperPathsOffset, RoundCornersTakeNoMoreChordsThanTheirToleranceAsks)
{
    // A quarter circle of radius 20 within 0.01 of its chords needs at least 25 of them; the clipping layer takes
    // them a third narrower than the tolerance allows, so that its last one keeps within it too.
    const std::unique_ptr<RS_Entity> square = offsetSquare(0.0, 0.0, 24.37);
    const Clip::PathsD offset = LC_ClipperPaths::offsetOutlines(LC_ClipperPaths::breakShape(square.get()), 20.0, 2);
    ASSERT_EQ(offset.size(), 1u);
    std::size_t corner = 0;
    for (const Clip::PointD& p : offset.front()) {
        corner += p.x > 24.37 && p.y > 24.37 ? 1 : 0;
    }
    const double widest = 2.0 * std::acos(1.0 - RS_Spline::ChordTolerance / 20.0);
    EXPECT_GE(corner + 1, static_cast<std::size_t>(std::ceil(RS_Const::HalfPi / widest)));
    EXPECT_LE(corner + 1, static_cast<std::size_t>(std::ceil(1.5 * RS_Const::HalfPi / widest)) + 1);
}
