// Tests of the polygon point list: flattening of arc polylines, single and repeated parallel offsets.
#include "lc_polygon.h"

#include "rs_constants.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Checks LC_Polygon against geometry measured independently of it. Small helpers build outlines
// and compute area, bounds and distance to a polyline, and the tests feed outlines through
// flattening, single offsets and repeated offsets, then compare the results with these
// measurements. Orientation runs through much of it: a single offset takes its side from the sign
// of the delta and the direction of travel, while repeated offsets shrink the outline for either
// sign. The last test draws sample offsets to an image for viewing.
LC_Polygon square(double x0, double y0, double side, bool counterClockwise = true)
{
    LC_Polygon p{RS_Vector(x0, y0), RS_Vector(x0 + side, y0), RS_Vector(x0 + side, y0 + side),
                 RS_Vector(x0, y0 + side)};
    // Reversal makes the ring clockwise and also moves its start to (x0, y0 + side).
    if (!counterClockwise)
        std::reverse(p.begin(), p.end());
    return p;
}

// Shoelace sum, positive for counter-clockwise rings. The edge from last to first point is not
// added, so pass rings that repeat their first point at the end.
double signedArea(const LC_Polygon& p)
{
    double a = 0.0;
    for (size_t i = 0; i + 1 < p.size(); ++i)
        a += p[i].x * p[i + 1].y - p[i + 1].x * p[i].y;
    return a / 2.0;
}

struct Bounds {
    double minX, minY, maxX, maxY;
};

// Starts from p[0], so the polygon must not be empty.
Bounds boundsOf(const LC_Polygon& p)
{
    Bounds b{p[0].x, p[0].y, p[0].x, p[0].y};
    for (const RS_Vector& v : p) {
        b.minX = std::min(b.minX, v.x);
        b.minY = std::min(b.minY, v.y);
        b.maxX = std::max(b.maxX, v.x);
        b.maxY = std::max(b.maxY, v.y);
    }
    return b;
}

double distanceToSegment(const RS_Vector& p, const RS_Vector& a, const RS_Vector& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    // Clamping keeps the nearest point on the segment: for p (5, 3) and the segment (0, 0) to (4,
    // 0), t is 20/16, cut to 1, and the distance is taken to (4, 0). A zero-length segment uses t
    // = 0, which avoids dividing by zero.
    const double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

// The closing segment is added only when closed is set; if the outline already repeats its first
// point, that segment has zero length and does no harm. A closed line must not be empty, because
// front and back are read.
double distanceToPolyline(const RS_Vector& p, const LC_Polygon& line, bool closed)
{
    double best = 1e300;
    for (size_t i = 0; i + 1 < line.size(); ++i)
        best = std::min(best, distanceToSegment(p, line[i], line[i + 1]));
    if (closed)
        best = std::min(best, distanceToSegment(p, line.back(), line.front()));
    return best;
}

// Checks that every point and every chord midpoint lies at `distance` from the original, chords within
// the flattening error.
void expectParallel(const LC_Polygon& result, const LC_Polygon& original, bool closed, double distance)
{
    // Without this an empty result would pass, as the loop would check nothing. The assertion
    // leaves only this helper; the calling test runs on.
    ASSERT_GE(result.size(), 2u);
    for (size_t i = 0; i < result.size(); ++i) {
        EXPECT_NEAR(distanceToPolyline(result[i], original, closed), distance, 1e-5) << "point " << i;
        if (i + 1 < result.size()) {
            const RS_Vector mid((result[i].x + result[i + 1].x) / 2, (result[i].y + result[i + 1].y) / 2);
            const double d = distanceToPolyline(mid, original, closed);
            // Clean-up of near-collinear points may move a chord outwards by a fraction of the error.
            EXPECT_LE(d, distance + LC_Polygon::kFlattenError / 8) << "chord " << i;
            // A chord across a rounded corner cuts inside its arc, so its midpoint may lie closer
            // than the distance by up to the flattening error.
            EXPECT_GE(d, distance - LC_Polygon::kFlattenError - 1e-5) << "chord " << i;
        }
    }
}

} // namespace

TEST(LC_Polygon, FirstAndAppend)
{
    LC_Polygon a{RS_Vector(1, 2), RS_Vector(3, 4)};
    EXPECT_EQ(a.first(), RS_Vector(1, 2));
    EXPECT_FALSE(LC_Polygon().first().valid);
    a += LC_Polygon{RS_Vector(5, 6)};
    // Appending a polygon to itself must copy the three points it had at the start, although the
    // storage may move while it grows.
    a += a;
    ASSERT_EQ(a.size(), 6u);
    EXPECT_EQ(a[2], RS_Vector(5, 6));
    EXPECT_EQ(a[5], RS_Vector(5, 6));
}

TEST(LC_Polygon, PruningDropsRepeatedPoints)
{
    const LC_Polygon p{RS_Vector(0, 0), RS_Vector(0.000001, 0.000002), RS_Vector(1, 0), RS_Vector(1, 1),
                       RS_Vector(0.000003, 0)};
    // The open form loses only the second point, which nearly repeats the first. The closed form
    // also loses the last one, since it nearly meets the first across the closing segment.
    EXPECT_EQ(p.toPolyline(false).vertices.size(), 4u);
    EXPECT_EQ(p.toPolyline(true).vertices.size(), 3u);
}

TEST(LC_Polygon, UpdateGeometryOfStraightPolylines)
{
    using V = LC_Polygon::ArcVertex;
    EXPECT_TRUE(LC_Polygon::updateGeometry({true, {}}, 0.005).empty());
    // A lone vertex yields one point even when closed, with no closing segment added.
    const LC_Polygon single = LC_Polygon::updateGeometry({true, {V{2, 3, 0}}}, 0.005);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0], RS_Vector(2, 3));

    const LC_Polygon open = LC_Polygon::updateGeometry({false, {V{0, 0, 0}, V{1, 0, 0}, V{1, 1, 0}}}, 0.005);
    EXPECT_EQ(open, (LC_Polygon{RS_Vector(0, 0), RS_Vector(1, 0), RS_Vector(1, 1)}));

    // A closed polyline starts with its closing segment and ends where it starts.
    const LC_Polygon closed = LC_Polygon::updateGeometry({true, {V{0, 0, 0}, V{1, 0, 0}, V{1, 1, 0}}}, 0.005);
    // Three vertices give four points, with the last vertex (1, 1) at both ends.
    EXPECT_EQ(closed, (LC_Polygon{RS_Vector(1, 1), RS_Vector(0, 0), RS_Vector(1, 0), RS_Vector(1, 1)}));
    for (const RS_Vector& v : closed) {
        EXPECT_TRUE(v.valid);
        EXPECT_EQ(v.z, 0.0);
    }
}

TEST(LC_Polygon, UpdateGeometryFlattensArcsWithinError)
{
    using V = LC_Polygon::ArcVertex;
    // Bulge is the tangent of a quarter of the arc's angle, so ±1 is a half circle; positive turns
    // counter-clockwise, here over the top through (0, 1).
    struct Case {
        double bulge;
        double throughY; // the arc passes (0, throughY)
    } cases[] = {{1.0, 1.0}, {-1.0, -1.0}};
    for (const Case& c : cases) {
        // Half circle of radius 1 from (1, 0) to (−1, 0).
        const LC_Polygon p = LC_Polygon::updateGeometry({false, {V{1, 0, c.bulge}, V{-1, 0, 0}}}, 0.005);
        // A chord spanning twice the angle a strays 1 − cos a from a unit circle. For 0.005, a is
        // about 0.1000, so the half circle needs π / 0.2001 ≈ 15.7, rounded up to 16 chords and 17
        // points.
        const int n = static_cast<int>(std::ceil(RS_Const::Pi / (2.0 * std::acos(1.0 - 0.005))));
        ASSERT_EQ(p.size(), static_cast<size_t>(n + 1));
        EXPECT_EQ(p.front(), RS_Vector(1, 0));
        EXPECT_EQ(p.back(), RS_Vector(-1, 0));
        bool passes = false;
        for (size_t i = 0; i < p.size(); ++i) {
            EXPECT_NEAR(std::hypot(p[i].x, p[i].y), 1.0, 1e-12);
            if (i + 1 < p.size())
                EXPECT_GE(std::hypot((p[i].x + p[i + 1].x) / 2, (p[i].y + p[i + 1].y) / 2), 1.0 - 0.005 - 1e-12);
            // The points are already known to lie on the unit circle, so y alone tells whether the
            // arc took the upper or lower way.
            passes = passes || std::fabs(p[i].y - c.throughY) < 0.01;
        }
        EXPECT_TRUE(passes);
    }
    // An arc smaller than the error is its chord.
    const LC_Polygon tiny = LC_Polygon::updateGeometry({false, {V{0, 0, 1.0}, V{0.004, 0, 0}}}, 0.005);
    // The half circle has radius 0.002, less than the error. The chord formula above would ask for
    // the arc cosine of 1 − 0.005 / 0.002 = −1.5, which does not exist.
    EXPECT_EQ(tiny.size(), 2u);
}

TEST(LC_Polygon, SignedAreaCountsArcs)
{
    using V = LC_Polygon::ArcVertex;
    // A full circle of radius 1 as two half arcs, both orientations.
    EXPECT_NEAR(LC_Polygon::signedArea({true, {V{1, 0, 1}, V{-1, 0, 1}}}), RS_Const::Pi, 1e-12);
    // Both vertices lie on one diameter, so the straight edges enclose nothing and each arc
    // contributes the whole ±π/2.
    EXPECT_NEAR(LC_Polygon::signedArea({true, {V{1, 0, -1}, V{-1, 0, -1}}}), -RS_Const::Pi, 1e-12);
    EXPECT_NEAR(LC_Polygon::signedArea(square(0, 0, 2).toPolyline(true)), 4.0, 1e-12);
}

TEST(LC_Polygon, RepeatOffsetOfSquareGivesConcentricSquaresInBothOrientations)
{
    struct Case {
        bool counterClockwise;
        double step;
    } cases[] = {{true, 1.0}, {false, 1.0}, {true, -1.0}, {false, -1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ccw " << c.counterClockwise << " step " << c.step);
        const std::vector<LC_Polygon> rings = square(0, 0, 10, c.counterClockwise).repeatOffset(c.step, true);
        // Insets 1 to 4 leave sides of 8, 6, 4 and 2; at inset 5 the side would be 0, so no fifth
        // ring exists.
        ASSERT_EQ(rings.size(), 4u);
        for (size_t i = 0; i < rings.size(); ++i) {
            const LC_Polygon& r = rings[i];
            const double inset = static_cast<double>(i + 1);
            // Four corners plus the repeated first point, which signedArea needs below.
            ASSERT_EQ(r.size(), 5u);
            EXPECT_EQ(r.front(), r.back());
            const Bounds b = boundsOf(r);
            EXPECT_NEAR(b.minX, inset, 1e-6);
            EXPECT_NEAR(b.minY, inset, 1e-6);
            EXPECT_NEAR(b.maxX, 10.0 - inset, 1e-6);
            EXPECT_NEAR(b.maxY, 10.0 - inset, 1e-6);
            const double side = 10.0 - 2.0 * inset;
            // Rings keep the orientation of the outline whatever the sign of the step: the first
            // has area 64 or −64.
            EXPECT_NEAR(signedArea(r), c.counterClockwise ? side * side : -side * side, 1e-5);
        }
    }
}

TEST(LC_Polygon, RepeatOffsetOfMirroredEllipseEnds)
{
    // A clockwise (mirrored) ellipse pocketed with a positive step used to grow for ever.
    LC_Polygon ellipse;
    // Negative angles run clockwise, and the inclusive bound makes the last point meet the first.
    for (int i = 0; i <= 400; ++i) {
        const double t = -RS_Const::TwoPi * i / 400;
        ellipse.emplace_back(20.0 * std::cos(t), 8.0 * std::sin(t));
    }
    const std::vector<LC_Polygon> rings = ellipse.repeatOffset(0.2, true);
    // The centre lies 8 from the nearest outline points, so steps of 0.2 allow about 40 rings.
    ASSERT_GE(rings.size(), 38u);
    EXPECT_LE(rings.size(), 41u);
    // Clockwise areas are negative, so shrinking rings rise towards zero; the start value lies
    // below them all.
    double lastArea = -1e9;
    for (const LC_Polygon& r : rings) {
        EXPECT_LT(signedArea(r), 0.0);
        EXPECT_GT(signedArea(r), lastArea); // shrinking
        lastArea = signedArea(r);
        const Bounds b = boundsOf(r);
        EXPECT_GT(b.minX, -20.0);
        EXPECT_LT(b.maxX, 20.0);
    }
}

TEST(LC_Polygon, RepeatOffsetOfWavyOutlineKeepsRingsSmall)
{
    // Offsets of offsets add points at every convex vertex; the rings must not double at every step.
    LC_Polygon flower;
    // The first point is not repeated here; the closing edge comes from the closed flag.
    for (int i = 0; i < 2000; ++i) {
        const double t = RS_Const::TwoPi * i / 2000;
        const double r = 20.0 + 2.0 * std::sin(24.0 * t);
        flower.emplace_back(r * std::cos(t), r * std::sin(t));
    }
    const std::vector<LC_Polygon> rings = flower.repeatOffset(0.2, true);
    // The radius dips to 18, which allows about 90 steps of 0.2 before the middle is reached.
    ASSERT_GE(rings.size(), 85u);
    // The limit is twice the 2000 points of the outline.
    for (const LC_Polygon& r : rings)
        EXPECT_LT(r.size(), 4000u);
    expectParallel(rings[0], flower, true, 0.2);
}

TEST(LC_Polygon, RepeatOffsetGivesNothingForOpenOrEmptyOutlines)
{
    EXPECT_TRUE(square(0, 0, 10).repeatOffset(1, false).empty());
    // Area 1e-5.
    EXPECT_TRUE(LC_Polygon({RS_Vector(0, 0), RS_Vector(0.01, 0), RS_Vector(0.01, 0.001), RS_Vector(0, 0.001)})
                    .repeatOffset(0.0001, true)
                    .empty());
    EXPECT_TRUE(square(0, 0, 10).repeatOffset(0, true).empty());
    // NaN compares false with everything, so a test for zero alone would let it through.
    EXPECT_TRUE(square(0, 0, 10).repeatOffset(NAN, true).empty());
    EXPECT_TRUE(LC_Polygon().repeatOffset(1, true).empty());
    // A step too small to move the outline ends at once instead of repeating it.
    EXPECT_TRUE(square(0, 0, 10).repeatOffset(1e-12, true).empty());
}

TEST(LC_Polygon, OffsetOutwardsRoundsCornersWithQuarterArcs)
{
    // Positive delta moves to the left of travel, which is inside a counter-clockwise ring and
    // outside a clockwise one. Both cases therefore go outwards.
    struct Case {
        bool counterClockwise;
        double delta;
    } cases[] = {{true, -1.0}, {false, 1.0}};
    for (const Case& c : cases) {
        const LC_Polygon sq = square(0, 0, 10, c.counterClockwise);
        const std::vector<LC_Polygon> result = sq.offset(c.delta, true);
        ASSERT_EQ(result.size(), 1u);
        const LC_Polygon& r = result[0];
        EXPECT_EQ(r.front(), r.back());
        expectParallel(r, sq, true, 1.0);
        const Bounds b = boundsOf(r);
        EXPECT_NEAR(b.minX, -1.0, 1e-6);
        EXPECT_NEAR(b.maxY, 11.0, 1e-6);
        // Each corner is a quarter arc of several chords; the orientation is kept.
        for (const RS_Vector& corner : sq) {
            // Counts points strictly inside the corner's arc: arc ends lie level with or straight
            // above or below the corner and are left out by the 1e-6 tests. Stopping before the
            // last point avoids counting the repeated one twice.
            const long onArc = std::count_if(r.begin(), r.end() - 1, [&corner](const RS_Vector& p) {
                return std::fabs(std::hypot(p.x - corner.x, p.y - corner.y) - 1.0) < 1e-5
                    && std::fabs(p.x - corner.x) > 1e-6 && std::fabs(p.y - corner.y) > 1e-6;
            });
            EXPECT_GE(onArc, 5);
        }
        EXPECT_EQ(signedArea(r) > 0, c.counterClockwise);
        // The square's 100, four side strips of 10 × 1 and four quarter discs that make one full
        // disc of area π.
        EXPECT_NEAR(std::fabs(signedArea(r)), 140.0 + RS_Const::Pi, 0.03); // chords cut a little off the arcs
    }
}

TEST(LC_Polygon, OffsetInwardsKeepsSharpCornersAndSplits)
{
    const std::vector<LC_Polygon> inner = square(0, 0, 10).offset(1, true);
    ASSERT_EQ(inner.size(), 1u);
    EXPECT_NEAR(signedArea(inner[0]), 64.0, 1e-6);
    // A dumbbell: two 10 × 10 squares joined by a bar 1 wide splits into two rings.
    const LC_Polygon dumbbell{RS_Vector(0, 0),    RS_Vector(10, 0),   RS_Vector(10, 4.5), RS_Vector(20, 4.5),
                              RS_Vector(20, 0),   RS_Vector(30, 0),   RS_Vector(30, 10),  RS_Vector(20, 10),
                              RS_Vector(20, 5.5), RS_Vector(10, 5.5), RS_Vector(10, 10),  RS_Vector(0, 10)};
    // The bar is 0.5 from its middle to either side, less than the offset of 1, so it vanishes and
    // cuts the outline in two.
    const std::vector<LC_Polygon> parts = dumbbell.offset(1, true);
    EXPECT_EQ(parts.size(), 2u);
    // Offset 6 exceeds the 5 from centre to side, so nothing remains. The two-point outline below
    // encloses no area.
    EXPECT_TRUE(square(0, 0, 10).offset(6, true).empty());
    EXPECT_TRUE(LC_Polygon({RS_Vector(0, 0), RS_Vector(1, 1)}).offset(1, true).empty());
}

TEST(LC_Polygon, OpenOffsetRunsOnOneSide)
{
    const LC_Polygon corner{RS_Vector(0, 0), RS_Vector(10, 0), RS_Vector(10, 10)};
    // Left of travel is the inner side of this left turn: the moved segments meet at (9, 1).
    const std::vector<LC_Polygon> inside = corner.offset(1, false);
    ASSERT_EQ(inside.size(), 1u);
    // Start, meeting point and end; the inner side of a turn gets no arc.
    EXPECT_EQ(inside[0].size(), 3u);
    EXPECT_NEAR(inside[0].front().x, 0.0, 1e-6);
    EXPECT_NEAR(inside[0].front().y, 1.0, 1e-6);
    EXPECT_NEAR(inside[0][1].x, 9.0, 1e-6);
    EXPECT_NEAR(inside[0][1].y, 1.0, 1e-6);
    EXPECT_NEAR(inside[0].back().x, 9.0, 1e-6);
    EXPECT_NEAR(inside[0].back().y, 10.0, 1e-6);

    // The right side goes round the corner on an arc.
    const std::vector<LC_Polygon> outside = corner.offset(-1, false);
    ASSERT_EQ(outside.size(), 1u);
    expectParallel(outside[0], corner, false, 1.0);
    EXPECT_NEAR(outside[0].front().y, -1.0, 1e-6);
    EXPECT_NEAR(outside[0].back().x, 11.0, 1e-6);
    // The path runs along y = −1, around (10, 0) on an arc and up x = 11; the arc's chords bring
    // in the extra points.
    EXPECT_GT(outside[0].size(), 10u);
}

TEST(LC_Polygon, OpenOffsetDropsPartsTooCloseToTheOriginal)
{
    // A narrow hairpin: inside it, nothing lies 2 away from both legs.
    const LC_Polygon hairpin{RS_Vector(0, 0), RS_Vector(10, 0), RS_Vector(10, 1), RS_Vector(0, 1)};
    // The first leg moved left lands on y = 2, just 1 from the leg at y = 1, so it is dropped; the
    // returning leg fails likewise at y = −1.
    EXPECT_TRUE(hairpin.offset(2, false).empty());
    // A zigzag offset on its concave side keeps only what lies at the full distance.
    const LC_Polygon zigzag{RS_Vector(0, 0), RS_Vector(5, 3), RS_Vector(6, 0), RS_Vector(11, 3), RS_Vector(12, 0)};
    for (double delta : {1.5, -1.5}) {
        const std::vector<LC_Polygon> pieces = zigzag.offset(delta, false);
        // An empty result would skip the distance checks below and pass unnoticed.
        ASSERT_FALSE(pieces.empty());
        for (const LC_Polygon& piece : pieces)
            for (const RS_Vector& p : piece)
                EXPECT_GE(distanceToPolyline(p, zigzag, false), 1.5 - 2 * LC_Polygon::kFlattenError - 1e-6);
    }
    // A single point has no direction, hence no side to offset to.
    EXPECT_TRUE(LC_Polygon{RS_Vector(1, 1)}.offset(1, false).empty());
}

TEST(LC_Polygon, OffsetPicture)
{
    // Pocket rings of a mirrored ellipse, the rounded contour of a square and both sides of a zigzag.
    QImage image(800, 400, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so it is filled before drawing.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double scale = 8.0;
    // Image y grows downwards, so y is subtracted from the height of 400 and oy counts from the
    // bottom: (0, 10) drawn with oy 240 lands at 400 − (240 + 80) = 80.
    auto draw = [&](const LC_Polygon& p, double ox, double oy, const QColor& colour) {
        painter.setPen(QPen(colour, 1.0));
        QPolygonF line;
        for (const RS_Vector& v : p)
            line << QPointF(ox + v.x * scale, 400 - (oy + v.y * scale));
        painter.drawPolyline(line);
    };
    LC_Polygon ellipse;
    for (int i = 0; i <= 200; ++i) {
        const double t = -RS_Const::TwoPi * i / 200;
        ellipse.emplace_back(20.0 * std::cos(t), 10.0 * std::sin(t));
    }
    draw(ellipse, 200, 200, Qt::black);
    for (const LC_Polygon& r : ellipse.repeatOffset(1.0, true))
        draw(r, 200, 200, QColor(38, 0, 255));
    const LC_Polygon sq = square(0, 0, 10);
    draw(sq, 420, 240, Qt::black);
    // The square is counter-clockwise, so −2 goes outwards and rounds its corners.
    for (const LC_Polygon& r : sq.offset(-2, true))
        draw(r, 420, 240, Qt::red);
    const LC_Polygon zigzag{RS_Vector(0, 0), RS_Vector(5, 3), RS_Vector(6, 0), RS_Vector(11, 3), RS_Vector(12, 0)};
    draw(zigzag, 560, 80, Qt::black);
    // Green marks the left of travel, red the right.
    for (double d : {1.5, -1.5})
        for (const LC_Polygon& r : zigzag.offset(d, false))
            draw(r, 560, 80, d > 0 ? Qt::darkGreen : Qt::red);
    // Painting must end before the image is saved.
    painter.end();
    // Creates the directory with its parents if needed, since saving does not create directories.
    QDir().mkpath(TK_TEST_OUTPUT_DIR);
    EXPECT_TRUE(image.save(QString(TK_TEST_OUTPUT_DIR) + "/lc_polygon_offsets.png"));
}
