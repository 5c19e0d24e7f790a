// A program's time read from its lines as the firmware runs them: rapids at the axes' rates along their direction,
// Z at its own limits, arcs in the firmware's chords, dwells and the commands that stop the head.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

#include "lc_gcodetimer.h"

namespace {
// X and Y at 6000 mm/min and 100 mm/s², Z at 600 mm/min and 50 mm/s².
LC_MotionLimits machine()
{
    LC_MotionLimits l;
    l.maxRate[0] = l.maxRate[1] = 6000.0;
    l.maxRate[2] = 600.0;
    l.acceleration[0] = l.acceleration[1] = 100.0;
    l.acceleration[2] = 50.0;
    l.junctionDeviation = 0.01;
    l.arcTolerance = 0.002;
    return l;
}

double timeOf(const LC_MotionLimits& limits, std::initializer_list<const char*> lines, double traverse = 0.0)
{
    LC_GCodeTimer timer(limits, traverse);
    for (const char* line : lines)
        timer.line(line);
    return timer.seconds();
}

// A move of length mm from rest to rest at top mm/s and accel mm/s²: a trapezoid, or a triangle when too short.
double restToRest(double length, double top, double accel)
{
    if (top * top / accel <= length)
        return 2.0 * top / accel + (length - top * top / accel) / top;
    return 2.0 * std::sqrt(length / accel);
}

// The chords the firmware makes of an arc of a radius and a turn (radians) within a tolerance, all together.
double chordsLength(double radius, double turn, double tolerance)
{
    const double n = std::floor(0.5 * turn * radius / std::sqrt(tolerance * (2.0 * radius - tolerance)));
    return n * 2.0 * radius * std::sin(turn / (2.0 * n));
}
} // namespace

TEST(GCodeTimer, MovesTakeTheTimeTheirLimitsGive)
{
    LC_MotionLimits diagonal = machine();
    diagonal.maxRate[1] = 3000.0;
    diagonal.acceleration[0] = diagonal.acceleration[1] = 1e9;
    struct Case {
        const char* name;
        LC_MotionLimits limits;
        std::initializer_list<const char*> lines;
        double seconds;
    };
    const Case cases[] = {
        // Up to 50 mm/s in 0.5 s over 12.5 mm, 75 mm at speed, down again.
        {"a rapid's trapezoid", machine(), {"G0 X100"}, restToRest(100.0, 100.0, 100.0)},
        {"a feed's trapezoid", machine(), {"G1 X100 F3000"}, restToRest(100.0, 50.0, 100.0)},
        // Too short to reach 100 mm/s: up half way, down the other half.
        {"a triangle", machine(), {"G0 X16"}, 2.0 * std::sqrt(16.0 / 100.0)},
        // Y reaches 50 mm/s while X could go 100: along the diagonal the head goes 50 * sqrt(2).
        {"a diagonal rapid held by the slower axis",
         diagonal,
         {"G0 X100 Y100"},
         100.0 * std::sqrt(2.0) / (50.0 * std::sqrt(2.0))},
        {"Z at its own rate and acceleration", machine(), {"G0 Z-20"}, restToRest(20.0, 10.0, 50.0)},
        {"a plunge at a feed below Z's rate", machine(), {"G1 Z-5 F300"}, restToRest(5.0, 5.0, 50.0)},
        {"relative moves", machine(), {"G91", "G0 X50", "G0 X-50"}, 2.0 * restToRest(50.0, 100.0, 100.0)},
        {"inches", machine(), {"G20", "G1 X2 F60"}, restToRest(50.8, 25.4, 100.0)},
        // Every word counts in the units of its own line: F60 with the line's G20 is in inches wherever it stands;
        // F250 given in millimetres stays 250 mm/min after a later G20, as the firmware keeps it.
        {"a line's G20 after its F", machine(), {"G1 X2 F60 G20"}, restToRest(50.8, 25.4, 100.0)},
        {"a feed given in millimetres, then inches",
         machine(),
         {"G21 G1 X1 F250.", "G20", "G1 X2"},
         restToRest(50.8, 250.0 / 60.0, 100.0)},
        // In inverse time a move takes a minute over its F: 100 mm at F6 runs at 600 mm/min.
        {"inverse time", machine(), {"G93 G1 X100 F6"}, restToRest(100.0, 10.0, 100.0)},
        // The firmware refuses a feed move without a feed rate (F0, G93 without F, G94 after G93 without F): it
        // takes no time and the head stays; the rapid after it goes 50 mm.
        {"a feed move at F0", machine(), {"G1 X100 F0", "G0 X50"}, restToRest(50.0, 100.0, 100.0)},
        {"inverse time without F",
         machine(),
         {"G93 G1 X100 F6", "G1 X200", "G0 X50"},
         restToRest(100.0, 10.0, 100.0) + restToRest(50.0, 100.0, 100.0)},
        {"back from inverse time without F",
         machine(),
         {"G93 G1 X100 F6", "G94 G1 X200", "G0 X50"},
         restToRest(100.0, 10.0, 100.0) + restToRest(50.0, 100.0, 100.0)},
        // An F given as the block leaves inverse time is taken in millimetres, even in inches: back to 1 inch at
        // 600 mm/min.
        {"back from inverse time with F in inches",
         machine(),
         {"G93 G1 X100 F6", "G20 G94 G1 X1 F600"},
         restToRest(100.0, 10.0, 100.0) + restToRest(100.0 - 25.4, 10.0, 100.0)},
        // G92 names where the head stands and moves nothing: X100 after it is 100 mm further on.
        {"G92", machine(), {"G0 X100", "G92 X0", "G0 X100"}, restToRest(200.0, 100.0, 100.0)},
        // A dwell waits for the head to stop, then waits its seconds.
        {"a dwell between two moves",
         machine(),
         {"G0 X100", "G4 P1.5", "G0 X200"},
         2.0 * restToRest(100.0, 100.0, 100.0) + 1.5},
        // The coolant's M8 stops the head as the dwell does; the comment is no move.
        {"a command the firmware waits on",
         machine(),
         {"G0 X100 (there)", "M8", "G0 X200"},
         2.0 * restToRest(100.0, 100.0, 100.0)},
        // Straight back: the head stops at the turn.
        {"a turn straight back", machine(), {"G0 X100", "G0 X0"}, 2.0 * restToRest(100.0, 100.0, 100.0)},
        // Straight on in two moves: one trapezoid.
        {"straight on", machine(), {"G0 X50", "G0 X100"}, restToRest(100.0, 100.0, 100.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(timeOf(c.limits, c.lines), c.seconds, 1e-6);
    }
}

TEST(GCodeTimer, ArcsRunAsTheFirmwaresChords)
{
    LC_MotionLimits fast = machine();
    fast.acceleration[0] = fast.acceleration[1] = 1e9;
    const double pi = std::acos(-1.0);
    struct Case {
        const char* name;
        std::initializer_list<const char*> lines;
        double radius;
        double turn;
    };
    const Case cases[] = {
        {"a whole circle by its centre", {"G0 X10", "G3 X10 Y0 I-10 J0 F600"}, 10.0, 2.0 * pi},
        {"a quarter clockwise by its centre", {"G0 X10", "G2 X0 Y-10 I-10 J0 F600"}, 10.0, pi / 2.0},
        {"a half by its radius", {"G0 X10", "G3 X-10 Y0 R10 F600"}, 10.0, pi},
        {"a quarter the long way by a negative radius", {"G0 X10", "G3 X0 Y-10 R-10 F600"}, 10.0, 1.5 * pi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double travel = 10.0 / 100.0;
        EXPECT_NEAR(timeOf(fast, c.lines), travel + chordsLength(c.radius, c.turn, 0.002) / 10.0, 1e-6);
    }
    // Chords of a looser tolerance are fewer and shorter altogether.
    LC_MotionLimits loose = fast;
    loose.arcTolerance = 0.5;
    EXPECT_NEAR(timeOf(loose, {"G3 X0 Y0 I10 J0 F600"}), chordsLength(10.0, 2.0 * pi, 0.5) / 10.0, 1e-6);
}

TEST(GCodeTimer, WithoutKnownLimitsMovesTakeTheirFeed)
{
    const LC_MotionLimits none;
    // 100 mm at 10 mm/s; a rapid at the fallback rate, or at the feed in force without one.
    EXPECT_NEAR(timeOf(none, {"G1 X100 F600"}), 10.0, 1e-9);
    EXPECT_NEAR(timeOf(none, {"G1 X100 F600", "G0 X0"}, 2000.0), 10.0 + 3.0, 1e-9);
    EXPECT_NEAR(timeOf(none, {"G1 X100 F600", "G0 X0"}), 20.0, 1e-9);
    EXPECT_NEAR(timeOf(none, {"G1 X100 F0"}), 0.0, 1e-9);
}

TEST(GCodeTimer, ScanRowsTurnAtTheSpeedsTheFirmwareTurnsThemAt)
{
    // X and Y at 6000 mm/min and 1000 mm/s², junction deviation 0.01 mm: the firmware simulator's settings when
    // it ran these rows.
    LC_MotionLimits firmware;
    firmware.maxRate[0] = firmware.maxRate[1] = 6000.0;
    firmware.acceleration[0] = firmware.acceleration[1] = 1000.0;
    firmware.junctionDeviation = 0.01;
    // Fill rows at 80 mm/s as the job writer writes them: overscan in, the burn, overscan out, then a step of
    // 0.1 mm to the next row, which runs back. Each turn is two right angles round a step too short to speed up
    // in; the firmware's clock gave each row the seconds below (read to its 1 ms prints).
    struct Case {
        const char* name;
        double overscan;
        double burn;
        double rowSeconds;
    };
    const Case cases[] = {
        {"rows long enough to reach the feed", 2.0, 6.0, 0.2055},
        {"rows too short to reach it", 1.0, 2.0, 0.127},
    };
    const auto rowsTime = [&firmware](const Case& c, int rows) {
        LC_GCodeTimer timer(firmware);
        timer.line("G91 G1 F4800 S0");
        for (int row = 0; row < rows; ++row) {
            const double sign = row % 2 == 0 ? 1.0 : -1.0;
            timer.line("G1 X" + std::to_string(sign * c.overscan) + " S0");
            timer.line("G1 X" + std::to_string(sign * c.burn) + " S400");
            timer.line("G1 X" + std::to_string(sign * c.overscan) + " S0");
            timer.line("G1 Y0.1 S0");
        }
        return timer.seconds();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One row more, in the middle of the run: the start from rest and the stop at the end cancel out.
        EXPECT_NEAR(rowsTime(c, 21) - rowsTime(c, 20), c.rowSeconds, 0.001);
    }
}
