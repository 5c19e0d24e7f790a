// The job's time at the machine's limits: one move's trapezoid, corners by the junction deviation, rapids at the
// axes' rates, the look-ahead, and the feed-only time when no limits are known.
#include <gtest/gtest.h>

#include <cmath>

#include "lc_motionplan.h"

namespace {
LC_MotionLimits limits(double rateX, double rateY, double accelX, double accelY, double junction)
{
    LC_MotionLimits l;
    l.maxRate[0] = rateX;
    l.maxRate[1] = rateY;
    l.acceleration[0] = accelX;
    l.acceleration[1] = accelY;
    l.junctionDeviation = junction;
    return l;
}

double timeOf(const LC_MotionLimits& l, const std::vector<RS_Vector>& path, double feed, bool rapid = false)
{
    LC_MotionPlan plan(l);
    double seconds = 0.0;
    for (std::size_t i = 1; i < path.size(); ++i)
        seconds += plan.move(path[i - 1], path[i], feed, rapid);
    return seconds + plan.finish();
}
} // namespace

TEST(MotionPlan, OneMoveSpeedsUpCruisesAndSlowsDown)
{
    struct Case {
        const char* name;
        double length;
        double feed; // mm/min
        double accel;
        double seconds;
    };
    const Case cases[] = {
        // 10 mm/s reached after 5 mm of 10 mm/s²: 1 s up, 90 mm at speed, 1 s down.
        {"cruises", 100.0, 600.0, 10.0, 1.0 + 9.0 + 1.0},
        // Too short to reach the feed: the peak is sqrt(a * L).
        {"triangle", 2.5, 600.0, 10.0, 2.0 * std::sqrt(10.0 * 2.5) / 10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double t = timeOf(limits(6000, 6000, c.accel, c.accel, 0.01), {{0, 0}, {c.length, 0}}, c.feed);
        EXPECT_NEAR(t, c.seconds, 1e-9);
    }
}

TEST(MotionPlan, WithoutKnownLimitsAMoveTakesItsLengthAtItsFeed)
{
    const LC_MotionLimits none;
    EXPECT_FALSE(none.known());
    EXPECT_DOUBLE_EQ(timeOf(none, {{0, 0}, {30, 40}}, 600.0), 5.0);
    // A rapid without limits is timed at the feed given; without one it takes no time.
    EXPECT_DOUBLE_EQ(timeOf(none, {{0, 0}, {30, 40}}, 0.0, true), 0.0);
}

TEST(MotionPlan, CornersSlowTheHeadAsTheJunctionDeviationAllows)
{
    const LC_MotionLimits l = limits(6000, 6000, 100, 100, 0.01);
    // Straight on: one long move in two halves takes as long as the whole.
    const double straight = timeOf(l, {{0, 0}, {50, 0}, {100, 0}}, 1200.0);
    EXPECT_NEAR(straight, timeOf(l, {{0, 0}, {100, 0}}, 1200.0), 1e-9);
    // Straight back: the head stops at the turn, as two separate moves.
    const double back = timeOf(l, {{0, 0}, {50, 0}, {0, 0}}, 1200.0);
    EXPECT_NEAR(back, 2.0 * timeOf(l, {{0, 0}, {50, 0}}, 1200.0), 1e-9);
    // A right angle lies between: slower than straight on, faster than stopping.
    const double corner = timeOf(l, {{0, 0}, {50, 0}, {50, 50}}, 1200.0);
    EXPECT_GT(corner, straight);
    EXPECT_LT(corner, back);
}

TEST(MotionPlan, RapidsAndFeedsKeepWithinEachAxisRate)
{
    // Y is half as fast as X: a move along Y at a high feed runs at Y's rate, a rapid too.
    const LC_MotionLimits l = limits(6000, 3000, 1e9, 1e9, 0.01);
    EXPECT_NEAR(timeOf(l, {{0, 0}, {0, 100}}, 12000.0), 2.0, 1e-6);
    EXPECT_NEAR(timeOf(l, {{0, 0}, {0, 100}}, 0.0, true), 2.0, 1e-6);
    EXPECT_NEAR(timeOf(l, {{0, 0}, {100, 0}}, 0.0, true), 1.0, 1e-6);
}

TEST(MotionPlan, ManyShortMovesOfAStraightLineRunAtSpeedPastTheLookAhead)
{
    // 1000 steps of 0.1 mm along X: planned a few moves ahead, the head still cruises through them.
    const LC_MotionLimits l = limits(6000, 6000, 50, 50, 0.01);
    std::vector<RS_Vector> path;
    for (int i = 0; i <= 1000; ++i)
        path.emplace_back(i * 0.1, 0.0);
    const double whole = timeOf(l, {{0, 0}, {100, 0}}, 600.0);
    const double steps = timeOf(l, path, 600.0);
    // Sixteen moves of 0.1 mm are too short to stop from 10 mm/s: the look-ahead caps the speed a little.
    EXPECT_GT(steps, whole - 1e-9);
    EXPECT_LT(steps, 2.0 * whole);
}
