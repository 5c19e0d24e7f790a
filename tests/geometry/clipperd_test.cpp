// Tests of the polygon clipping layer: grid precision, booleans, offsets, open scan-line clipping.
#include "clipperd.h"

#include "rs_constants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Clip;

namespace {

// Corners run counter-clockwise when x0 < x1 and y0 < y1, so the signed area is positive; rect(0,
// 0, 2, 3) has area +6.
PathD rect(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// Takes the path by value, so the caller's outline keeps its order. Reversing the points flips the
// sign of the area, which is how the tests make clockwise outlines and holes.
PathD reversed(PathD p)
{
    std::reverse(p.begin(), p.end());
    return p;
}

// Area 75, perimeter 40, five convex corners and one reflex corner at (5, 5). The offset tests
// rely on those numbers.
PathD lShape() { return {{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}}; }

// Scan lines over [x0, x1] from y0 + 0.1 while below y1, by repeated addition as the fill writers do.
PathsD scanLines(double x0, double y0, double x1, double y1)
{
    PathsD lines;
    // The sum drifts: a hundred additions of 0.1 end just below 10, so [0, 10] yields a hundredth
    // line that rounds onto the top edge. Callers therefore ask for at least 99 pieces, not an
    // exact count.
    for (double y = y0 + 0.1; y < y1; y += 0.1)
        lines.push_back({{x0, y}, {x1, y}});
    return lines;
}

} // namespace

TEST(ClipperD, PrecisionGivesPowerOfTwoGrid)
{
    // The scale is the smallest power of two above 10^precision: 100 gives 128, 1 gives 2, 1000
    // gives 1024. A precision out of range gives 0.
    EXPECT_EQ(ScaleForPrecision(2), 128.0);
    EXPECT_EQ(ScaleForPrecision(0), 2.0);
    EXPECT_EQ(ScaleForPrecision(3), 1024.0);
    EXPECT_EQ(ScaleForPrecision(9), 0.0);
    EXPECT_EQ(ScaleForPrecision(-9), 0.0);
}

TEST(ClipperD, ScanLinesComeBackOnGridBottomToTopLeftToRight)
{
    ClipperD c(2);
    c.AddOpenSubject(scanLines(0, 0, 10, 10));
    c.AddClip({rect(0, 0, 10, 10)});
    PathsD closed, open;
    ASSERT_TRUE(c.Execute(ClipType::Intersection, FillRule::EvenOdd, closed, open));
    EXPECT_TRUE(closed.empty());
    ASSERT_GE(open.size(), 99u);
    // Rounding to the 1/128 grid is visible here: 0.1 * 128 = 12.8 becomes 13 / 128, 0.2 gives
    // 25.6 and 26 / 128, 0.3 gives 38.4 and 38 / 128.
    EXPECT_EQ(open[0].front().y, 0.1015625);
    EXPECT_EQ(open[1].front().y, 0.203125);
    EXPECT_EQ(open[2].front().y, 0.296875);
    for (size_t i = 0; i < open.size(); ++i) {
        ASSERT_EQ(open[i].size(), 2u);
        EXPECT_EQ(open[i][0].x, 0.0);
        EXPECT_EQ(open[i][1].x, 10.0);
        EXPECT_EQ(open[i][0].y, open[i][1].y);
        // Multiplying by a power of two is exact in a double, so a value on the grid must give a
        // whole number with no tolerance.
        EXPECT_EQ(open[i][0].y * 128.0, std::round(open[i][0].y * 128.0));
        // Lines lie 12.8 grid steps apart, so rounding cannot merge neighbours and the heights
        // must rise strictly.
        if (i > 0)
            EXPECT_GT(open[i][0].y, open[i - 1][0].y);
    }
}

TEST(ClipperD, ScanLineThroughSeveralShapesAndHoles)
{
    // Two squares side by side and a square with a hole: even-odd leaves the hole unburnt.
    PathsD outlines{rect(0, 0, 4, 4), rect(6, 0, 10, 4), rect(12, 0, 20, 4), rect(14, 1, 18, 3)};
    ClipperD c;
    // The line at y = 2 passes through the hole (y from 1 to 3) and the one at y = 0.5 runs below
    // it. The first is cut into four pieces, the second into three.
    c.AddOpenSubject({{{-1, 2}, {21, 2}}, {{-1, 0.5}, {21, 0.5}}});
    c.AddClip(outlines);
    PathsD closed, open;
    ASSERT_TRUE(c.Execute(ClipType::Intersection, FillRule::EvenOdd, closed, open));
    ASSERT_EQ(open.size(), 7u);
    // Line at y = 2 first (added first), pieces left to right.
    const double expected[7][2] = {{0, 4}, {6, 10}, {12, 14}, {18, 20}, {0, 4}, {6, 10}, {12, 20}};
    for (size_t i = 0; i < 7; ++i) {
        // Indexes 0 to 3 belong to the line at y = 2, the rest to the one at y = 0.5.
        EXPECT_EQ(open[i].front().y, i < 4 ? 2.0 : 0.5) << i;
        EXPECT_EQ(open[i].front().x, expected[i][0]) << i;
        EXPECT_EQ(open[i].back().x, expected[i][1]) << i;
    }
}

TEST(ClipperD, OpenPiecesKeepTheirSubjectsDirection)
{
    ClipperD c;
    // The first line runs right to left. The second goes up at x = 5, crosses over above the
    // square and comes down at x = 7, so one subject gives two pieces with opposite directions.
    c.AddOpenSubject({{{20, 5}, {-5, 5}}, {{5, -5}, {5, 20}, {7, 20}, {7, -5}}});
    c.AddClip({rect(0, 0, 10, 10)});
    PathsD closed, open;
    ASSERT_TRUE(c.Execute(ClipType::Intersection, FillRule::NonZero, closed, open));
    ASSERT_EQ(open.size(), 3u);
    EXPECT_EQ(open[0].front(), PointD(10, 5));
    EXPECT_EQ(open[0].back(), PointD(0, 5));
    EXPECT_EQ(open[1].front(), PointD(5, 0));
    EXPECT_EQ(open[1].back(), PointD(5, 10));
    EXPECT_EQ(open[2].front(), PointD(7, 10));
    EXPECT_EQ(open[2].back(), PointD(7, 0));

    // Straight-through vertices inside and outside the clip region.
    ClipperD straight;
    // The vertices at (12, 5), (4, 5) and (3, 2) lie on straight runs. They must neither split a
    // piece nor move its ends, whether they are outside or inside the square.
    straight.AddOpenSubject({{{20, 5}, {12, 5}, {4, 5}, {-5, 5}}, {{-5, 2}, {3, 2}, {20, 2}}});
    straight.AddClip({rect(0, 0, 10, 10)});
    // closed and open still hold the earlier result; the count of two below shows that Execute
    // replaces their contents instead of appending.
    ASSERT_TRUE(straight.Execute(ClipType::Intersection, FillRule::NonZero, closed, open));
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0].front(), PointD(10, 5));
    EXPECT_EQ(open[0].back(), PointD(0, 5));
    EXPECT_EQ(open[1].front(), PointD(0, 2));
    EXPECT_EQ(open[1].back(), PointD(10, 2));
}

TEST(ClipperD, BooleansOfTwoSquares)
{
    // The squares share a 5 × 5 corner, so the union is 100 + 100 - 25 = 175, the difference 75
    // and the exclusive or 150. The last falls into two L-shaped pieces that meet only at points.
    const PathsD a{rect(0, 0, 10, 10)};
    const PathsD b{rect(5, 5, 15, 15)};
    struct Case {
        PathsD result;
        double area;
        size_t paths;
    } cases[] = {
        {Union(a, b, FillRule::NonZero), 175.0, 1},         {Intersect(a, b, FillRule::NonZero), 25.0, 1},
        {Difference(a, b, FillRule::NonZero), 75.0, 1},     {Xor(a, b, FillRule::NonZero), 150.0, 2},
        {Union({a[0], b[0]}, FillRule::NonZero), 175.0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result.size(), c.paths);
        EXPECT_DOUBLE_EQ(Area(c.result), c.area);
        for (const PathD& p : c.result)
            EXPECT_GT(Area(p), 0.0) << "outer outlines run counter-clockwise";
    }
}

TEST(ClipperD, UnionWithHoleGivesClockwiseHole)
{
    // Under the non-zero rule the inner square counts as a hole only because it runs the other
    // way: its winding is 1 - 1 = 0. The area left is 100 - 36 = 64.
    const PathsD r = Union({rect(0, 0, 10, 10), reversed(rect(2, 2, 8, 8))}, FillRule::NonZero);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_DOUBLE_EQ(Area(r), 64.0);
    // Opposite signs are enough here; the order in which outline and hole come back is left open.
    EXPECT_TRUE(Area(r[0]) * Area(r[1]) < 0.0);
}

TEST(ClipperD, ClosedOffsetsByJoinType)
{
    // What a unit square keeps outside a quarter disc, about 0.215. Shrinking the L by 1 gives 39
    // with a sharp notch corner, and a rounded corner leaves this much more material.
    const double quarterRing = 1.0 - RS_Const::Pi / 4.0;
    struct Case {
        PathD shape;
        // A positive delta grows the shape and a negative one shrinks it, whichever way the
        // outline runs. At -6 the 10 × 10 square is gone, since its half width is 5.
        double delta;
        JoinType join;
        // Growing the square by 1 adds 40 along the sides, and each corner adds 1 when mitred, 0.5
        // when bevelled and a quarter disc when rounded. For the L the reflex corner takes 1 away,
        // because two side strips overlap there: 75 + 40 - 1 + 2.5 = 116.5.
        double area;
        // Arcs are made of chords, so the rounded cases need a wider tolerance. Mitred and
        // bevelled corners land on whole coordinates and are exact.
        double tol;
    } cases[] = {
        {rect(0, 0, 10, 10), 1, JoinType::Miter, 144.0, 1e-9},
        {rect(0, 0, 10, 10), 1, JoinType::Bevel, 142.0, 1e-9},
        {rect(0, 0, 10, 10), 1, JoinType::Round, 140.0 + RS_Const::Pi, 0.05},
        {reversed(rect(0, 0, 10, 10)), 1, JoinType::Bevel, 142.0, 1e-9},
        {reversed(rect(0, 0, 10, 10)), 1, JoinType::Miter, 144.0, 1e-9},
        {rect(0, 0, 10, 10), -1, JoinType::Bevel, 64.0, 1e-9},
        {rect(0, 0, 10, 10), -1, JoinType::Round, 64.0, 1e-9},
        {rect(0, 0, 10, 10), -6, JoinType::Bevel, 0.0, 1e-9},
        {lShape(), -1, JoinType::Miter, 39.0, 1e-9},
        {lShape(), -1, JoinType::Round, 39.0 + quarterRing, 0.01},
        {lShape(), -1, JoinType::Bevel, 39.5, 1e-9},
        {reversed(lShape()), -1, JoinType::Bevel, 39.5, 1e-9},
        {lShape(), 1, JoinType::Bevel, 75.0 + 40.0 - 1.0 + 5 * 0.5, 1e-9},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const PathsD r = InflatePaths({c.shape}, c.delta, c.join, EndType::Polygon, 2.0, 2);
        // The sign is dropped, so these cases fix the size of the result and not its direction.
        EXPECT_NEAR(std::fabs(Area(r)), c.area, c.tol) << "case " << i;
    }
}

TEST(ClipperD, BevelOffsetOfOutlineWithHole)
{
    // A 20 × 20 frame with a 10 × 10 hole grown by 1: the hole shrinks to 8 × 8 with sharp corners.
    const PathsD frame{rect(0, 0, 20, 20), reversed(rect(5, 5, 15, 15))};
    const PathsD r = InflatePaths(frame, 1, JoinType::Bevel, EndType::Polygon);
    ASSERT_EQ(r.size(), 2u);
    // The outer square becomes 400 + 80 + 4 * 0.5 = 482 with bevelled corners. Taking off the 64
    // of the hole leaves 418, so a bevel applied to the hole's corners would show up here.
    EXPECT_NEAR(Area(r), (400.0 + 80.0 + 2.0) - 64.0, 1e-9);
}

TEST(ClipperD, OpenAndJoinedOffsets)
{
    // Offsetting by 1 on both sides makes a band 2 wide: 20 with butt ends, 24 when each square
    // end adds 1 of length, 20 + pi when the round ends add two half discs.
    const PathD segment{{0, 0}, {10, 0}};
    const PathD square = rect(0, 0, 10, 10);
    struct Case {
        PathD path;
        JoinType join;
        EndType end;
        // For the bent path the two arms cover 20 + 20 - 1 = 39, and the outer corner adds 0.5
        // when bevelled or 1 when mitred. A joined square is the grown outline less the shrunk
        // one, for example 144 - 64 = 80.
        double area;
        double tol;
    } cases[] = {
        {segment, JoinType::Round, EndType::Butt, 20.0, 1e-9},
        {segment, JoinType::Bevel, EndType::Butt, 20.0, 1e-9},
        {segment, JoinType::Round, EndType::Square, 24.0, 1e-9},
        {segment, JoinType::Bevel, EndType::Square, 24.0, 1e-9},
        {segment, JoinType::Round, EndType::Round, 20.0 + RS_Const::Pi, 0.05},
        {segment, JoinType::Bevel, EndType::Round, 20.0 + RS_Const::Pi, 0.05},
        {{{0, 0}, {10, 0}, {10, 10}}, JoinType::Bevel, EndType::Butt, 39.5, 1e-9},
        {{{0, 0}, {10, 0}, {10, 10}}, JoinType::Miter, EndType::Butt, 40.0, 1e-9},
        {square, JoinType::Miter, EndType::Joined, 144.0 - 64.0, 1e-9},
        {square, JoinType::Bevel, EndType::Joined, 142.0 - 64.0, 1e-9},
        {reversed(square), JoinType::Bevel, EndType::Joined, 142.0 - 64.0, 1e-9},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const PathsD r = InflatePaths({c.path}, 1.0, c.join, c.end);
        // Unlike the closed cases the sign counts: the net area must be positive even for the
        // clockwise square.
        EXPECT_NEAR(Area(r), c.area, c.tol) << "case " << i;
    }
}

TEST(ClipperD, RoundJoinsFollowArcTolerance)
{
    // With a fine grid and tolerance 0.005, every chord of the rounded corners stays within 0.005 of the arc.
    const PathsD r = InflatePaths({rect(0, 0, 10, 10)}, 1.0, JoinType::Round, EndType::Polygon, 2.0, 6, 0.005);
    ASSERT_EQ(r.size(), 1u);
    const PathD& p = r[0];
    int onArcs = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const PointD a = p[i], b = p[(i + 1) % p.size()];
        // The middle of a chord is where it lies deepest inside its arc, so testing midpoints
        // finds the largest error.
        const PointD m{(a.x + b.x) / 2, (a.y + b.y) / 2};
        // Clamping gives the nearest point of the original square. Its distance to the midpoint is
        // 1 along the straight sides and a little less on a chord.
        const double cx = std::clamp(m.x, 0.0, 10.0), cy = std::clamp(m.y, 0.0, 10.0);
        const double dist = std::hypot(m.x - cx, m.y - cy);
        EXPECT_NEAR(dist, 1.0, 0.005 + 2e-6); // the grid rounds each point by up to 1e-6
        // Beside a side only one of the two differences is non-zero; both are non-zero only in a
        // corner region, so this counts the chords of the arcs.
        if (std::fabs(m.x - cx) > 1e-9 && std::fabs(m.y - cy) > 1e-9)
            ++onArcs;
    }
    // A chord that stays within 0.005 of a unit arc spans at most about 0.2 radians, which makes
    // about eight per quarter circle. Five per corner is a loose lower bound that still rules out
    // a plain bevel.
    EXPECT_GE(onArcs, 4 * 5);
}

TEST(ClipperD, BadInputFailsInsteadOfClipping)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        PathsD subject;
        int precision;
    } cases[] = {
        {{{{0, 0}, {nan, 0}, {1, 1}}}, 2},
        {{{{0, 0}, {1e30, 0}, {1, 1}}}, 2},
        {{rect(0, 0, 1, 1)}, 12},
    };
    for (const Case& c : cases) {
        // Building the clipper with a precision out of range raises nothing; the failure shows up
        // in the result of Execute.
        ClipperD clipper(c.precision);
        clipper.AddSubject(c.subject);
        clipper.AddClip({rect(0, 0, 1, 1)});
        // Both results start out filled, so the checks below prove that a failing Execute empties
        // them.
        PathsD closed{rect(0, 0, 1, 1)}, open{rect(0, 0, 1, 1)};
        EXPECT_FALSE(clipper.Execute(ClipType::Union, FillRule::NonZero, closed, open));
        EXPECT_TRUE(closed.empty());
        EXPECT_TRUE(open.empty());
        // These functions return only paths, so an empty result is their sign of failure and looks
        // the same as a shape that vanished.
        EXPECT_TRUE(InflatePaths(c.subject, 1.0, JoinType::Round, EndType::Polygon, 2.0, c.precision).empty());
        EXPECT_TRUE(CleanPaths(c.subject, 0.1, c.precision).empty());
    }
    EXPECT_TRUE(InflatePaths({rect(0, 0, 1, 1)}, nan, JoinType::Round, EndType::Polygon).empty());
}

TEST(ClipperD, EmptyAndDegenerateInputGiveNothing)
{
    ClipperD c;
    PathsD closed, open;
    // Having no paths at all is a success with an empty result, in contrast to the bad input
    // above.
    EXPECT_TRUE(c.Execute(ClipType::Union, FillRule::NonZero, closed, open));
    EXPECT_TRUE(closed.empty());
    // Two points enclose nothing and a single point is no line. Such paths are passed over without
    // making the whole run fail.
    c.AddSubject({{{0, 0}, {1, 1}}, {}});
    c.AddOpenSubject({{}, {{3, 3}}});
    c.AddClip({rect(0, 0, 10, 10)});
    EXPECT_TRUE(c.Execute(ClipType::Intersection, FillRule::EvenOdd, closed, open));
    EXPECT_TRUE(closed.empty());
    EXPECT_TRUE(open.empty());
    // No operation is also a success, even with paths loaded.
    EXPECT_TRUE(c.Execute(ClipType::None, FillRule::EvenOdd, closed, open));
    EXPECT_TRUE(InflatePaths({}, 1.0, JoinType::Bevel, EndType::Polygon).empty());
}

TEST(ClipperD, SimplifyDropsNearlyCollinearPoints)
{
    // The points at x = 5 lie 0.05 off the straight sides, and (0, 5) lies on the edge that closes
    // the path, so it goes only if the end is joined to the start.
    const PathD wobbly{{0, 0}, {5, 0.05}, {10, 0}, {10, 10}, {5, 9.95}, {0, 10}, {0, 5}};
    const PathD closed = SimplifyPath(wobbly, 0.1, true);
    EXPECT_EQ(closed, (PathD{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));

    // An open path keeps both end points; just the middle one, 0.05 off the line, is dropped.
    const PathD open = SimplifyPath({{0, 0}, {5, 0.05}, {10, 0}}, 0.1, false);
    EXPECT_EQ(open, (PathD{{0, 0}, {10, 0}}));
    // Corners further than epsilon stay; a closed path never drops below three points.
    EXPECT_EQ(SimplifyPath(rect(0, 0, 1, 1), 0.1, true).size(), 4u);
    // With a tolerance of 1.0 every point could go, but removal stops at three. Simplifying also
    // keeps equal paths apart, as the next check shows.
    EXPECT_EQ(SimplifyPath({{0, 0}, {1, 0}, {2, 0.01}, {3, 0}}, 1.0, true).size(), 3u);
    EXPECT_EQ(SimplifyPaths({wobbly, wobbly}, 0.1).size(), 2u);
}

TEST(ClipperD, CleaningDropsNearlyCollinearPointsAndOutlinesLeftWithoutAnInside)
{
    const PathD wobbly{{0, 0}, {5, 0.05}, {10, 0}, {10, 10}, {5, 9.95}, {0, 10}, {0, 5}};
    // The second path is a sliver 0.05 high. Once its middle point is dropped it has no inside
    // left, so the whole outline disappears, where SimplifyPath would keep three points.
    const PathsD cleaned = CleanPaths({wobbly, {{0, 0}, {5, 0.05}, {10, 0}}}, 0.1);
    ASSERT_EQ(cleaned.size(), 1u);
    EXPECT_EQ(cleaned[0].size(), 4u);
    // The start point and direction of a cleaned outline are left open, hence only the count and
    // the absolute area. At a distance of 0.01 just (0, 5) goes, which leaves six of the seven
    // points.
    EXPECT_DOUBLE_EQ(std::fabs(Area(cleaned[0])), 100.0);
    // Points further than the distance stay.
    EXPECT_EQ(CleanPaths({wobbly}, 0.01)[0].size(), 6u);
}

TEST(ClipperD, SignedArea)
{
    EXPECT_DOUBLE_EQ(Area(rect(0, 0, 2, 3)), 6.0);
    EXPECT_DOUBLE_EQ(Area(reversed(rect(0, 0, 2, 3))), -6.0);
    EXPECT_TRUE(IsPositive(rect(0, 0, 2, 3)));
    EXPECT_DOUBLE_EQ(Area(PathD{{0, 0}, {1, 1}}), 0.0);
}

TEST(ClipperD, ScanLinesThroughStarMatchEvenOddCrossings)
{
    // A self-overlapping star (a pentagram has an unfilled centre under even-odd) and a concave flower:
    // every scan line must come back as the intervals between sorted edge crossings, left to right.
    PathD pentagram, flower;
    for (int i = 0; i < 5; ++i) {
        // Steps of 4 pi / 5 visit every second corner of a pentagon, so the outline crosses
        // itself.
        const double t = RS_Const::HalfPi + 4.0 * RS_Const::Pi * i / 5;
        pentagram.emplace_back(10 * std::cos(t), 10 * std::sin(t));
    }
    for (int i = 0; i < 90; ++i) {
        const double t = RS_Const::TwoPi * i / 90;
        // The radius swings between 4 and 10 nine times a turn, which gives concave gaps that cut
        // one scan line into many pieces.
        const double r = 7.0 + 3.0 * std::sin(9 * t);
        flower.emplace_back(30 + r * std::cos(t), r * std::sin(t));
    }
    const PathsD outlines{pentagram, flower};
    PathsD lines;
    // The lines reach past both shapes, which span x from -10 to 10 and from 20 to 40, so each
    // piece must end at outline edges and not at an end of the line.
    for (double y = -9.9; y < 10; y += 0.37)
        lines.push_back({{-12, y}, {42, y}});

    ClipperD c;
    c.AddOpenSubject(lines);
    c.AddClip(outlines);
    PathsD closed, open;
    ASSERT_TRUE(c.Execute(ClipType::Intersection, FillRule::EvenOdd, closed, open));

    // Runs on across all the lines, so the pieces must come back in the order the lines were
    // added.
    size_t next = 0;
    for (const PathD& line : lines) {
        const double y = std::round(line[0].y * 128) / 128; // the line as it lies on the grid
        std::vector<double> xs;
        for (const PathD& p : outlines)
            for (size_t i = 0; i < p.size(); ++i) {
                const PointD a = p[i], b = p[(i + 1) % p.size()];
                // Counting one end as below and the other as above makes a vertex on the line
                // count once. It also skips level edges, which would divide by zero in the next
                // step.
                if ((a.y <= y) != (b.y <= y))
                    xs.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
            }
        std::sort(xs.begin(), xs.end());
        ASSERT_EQ(xs.size() % 2, 0u);
        // Under even-odd the filled stretches lie between crossings 0 and 1, 2 and 3, and so on;
        // closed outlines make the count even.
        for (size_t k = 0; k < xs.size(); k += 2) {
            ASSERT_LT(next, open.size());
            const PathD& piece = open[next++];
            EXPECT_NEAR(piece.front().y, y, 1e-12);
            // The outline points and the cut itself are rounded to the 1/128 grid, so x may be off
            // by a few thousandths, while y must sit on the grid line.
            EXPECT_NEAR(piece.front().x, xs[k], 0.02) << "y " << y;
            EXPECT_NEAR(piece.back().x, xs[k + 1], 0.02) << "y " << y;
        }
    }
    // Every piece must have been matched, so extra ones fail as well.
    EXPECT_EQ(next, open.size());
}
