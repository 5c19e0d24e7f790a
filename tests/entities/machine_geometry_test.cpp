// The rotary conversion of the job's lengths and feeds: which diameter turns the work, which axis drawing Y
// moves, and the feed of X, rotary and mixed moves.
#include <gtest/gtest.h>

#include "lc_machinegeometry.h"
#include "rs_constants.h"

TEST(MachineGeometry, YLengthsBecomeDegreesOfTheTurningDiameter)
{
    struct Case {
        const char* name;
        LC_MachineGeometry geometry;
        double y;
        char axis;
        double word;
    } cases[] = {
        {"no rotary", {false, false, 63.75, 55.0}, 12.5, 'Y', 12.5},
        {"rollers: their circumference is a turn", {true, false, 63.75, 55.0}, 63.75 * RS_Const::Pi, 'A', 360.0},
        {"rollers: the object's size does not count", {true, false, 63.75, 20.0}, 63.75 * RS_Const::Pi / 4, 'A', 90.0},
        {"chuck: the object's circumference is a turn", {true, true, 63.75, 55.0}, 55.0 * RS_Const::Pi, 'A', 360.0},
        {"backwards", {true, true, 63.75, 40.0}, -40.0 * RS_Const::Pi / 2, 'A', -180.0},
        {"no length", {true, false, 63.75, 55.0}, 0.0, 'A', 0.0},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(k.geometry.yAxis(), k.axis) << k.name;
        EXPECT_NEAR(k.geometry.lengthToDegree(k.y), k.word, 1e-9) << k.name;
    }
}

TEST(MachineGeometry, FeedIsTheSpeedOverTheWork)
{
    const LC_MachineGeometry rollers(true, false, 50.0, 55.0);
    const double rotaryFeed = 900.0 * 360.0 / (50.0 * RS_Const::Pi);
    struct Case {
        const char* name;
        LC_MachineGeometry geometry;
        double dx;
        double dy;
        double feed;
    } cases[] = {
        {"no rotary", {false, false, 50.0, 55.0}, 0.0, 10.0, 900.0},
        {"along X", rollers, -10.0, 0.0, 900.0},
        {"rotary alone", rollers, 0.0, -10.0, rotaryFeed},
        {"chuck alone", {true, true, 50.0, 25.0}, 0.0, 10.0, 2 * rotaryFeed},
        // Both: the feed counts on X alone, so X's share of the move's length.
        {"both", rollers, 3.0, 4.0, 540.0},
        {"both, backwards", rollers, -3.0, -4.0, 540.0},
        // A share of X too small to count is the rotary alone, not a feed of nearly nothing.
        {"rotary with noise on X", rollers, 1e-12, 10.0, rotaryFeed},
        {"no length", rollers, 0.0, 0.0, 900.0},
    };
    for (const Case& k : cases)
        EXPECT_NEAR(k.geometry.speedToDegree(k.dx, k.dy, 900.0), k.feed, 1e-9) << k.name;
}
