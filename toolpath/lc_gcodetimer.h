// The time a G-code program takes on a machine, read from its lines as the firmware reads them.
#pragma once

#include <string_view>

#include "lc_motionlimits.h"
#include "lc_motionplan.h"

// Lines are given in program order. Rapids (G0) run at the axes' rates, feeds (G1) at F, arcs (G2/G3, centre by
// I/J/K or R in the plane chosen) are cut into the chords the firmware makes of them within its arc tolerance;
// G90/G91, G20/G21 and G53 are kept as the firmware keeps them, a dwell (G4 P seconds) and the commands the
// firmware waits for its moves to end on (M3-M9, M0-M2, M30) stop the head first. Without known limits a move takes
// its length at its feed, a rapid at the fallback traverse rate given (none: at the feed in force).
class LC_GCodeTimer {
public:
    explicit LC_GCodeTimer(const LC_MotionLimits& limits, double traverseFallback = 0.0);

    // Reads one line (or several, split at line breaks) as the machine reads it (MachineLine); a comment, a blank
    // line, a line the firmware would refuse or a word the timer does not know takes no time.
    void line(std::string_view text);
    // The seconds of every line read so far, the last move ending at rest.
    double seconds();
    // A feed rate is in force: the firmware takes a G1 (even one that moves nothing) only then.
    bool feedInForce() const { return feed > 0.0; }

private:
    enum class Motion { Rapid, Feed, ClockwiseArc, CounterClockwiseArc, None };

    void moveTo(const double target[3], bool rapid);
    void arcTo(const double target[3], const double offset[3], double radius, bool hasRadius, bool clockwise);

    LC_MotionPlan plan;
    double traverse = 0.0; // mm/min without known limits
    double settled = 0.0;
    double position[3] = {0.0, 0.0, 0.0};
    double feed = 0.0; // mm/min
    Motion motion = Motion::Rapid;
    bool relative = false;
    bool inches = false;
    // The arc plane's two axes and the linear one (G17: X, Y, Z).
    int plane[3] = {0, 1, 2};
};
