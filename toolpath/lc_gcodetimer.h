// The time a G-code program takes on a machine, read from its lines as the firmware reads them.
#pragma once

#include <string_view>

#include "lc_motionlimits.h"
#include "lc_motionplan.h"
#include "machinemodes.h"

// Lines are given in program order, their modes read as the firmware reads them (MachineModes): rapids (G0) run at
// the axes' rates, feeds (G1, a probe to its target) at F, arcs (G2/G3, centre by I/J/K or R in the plane chosen) are
// cut into the chords the firmware makes of them within its arc tolerance; every word counts in the units of its
// own line (a feed given in millimetres stays so after a G20), in inverse time (G93) a move takes a minute over its
// F; G53 is kept as the firmware keeps it, a dwell (G4 P seconds) and the commands the firmware waits for its moves
// to end on (M3-M9, M0-M2, M30) stop the head first. The feed in force before the first line is not known: a move
// without one runs at the axes' rates. Without known limits a move takes its length at its feed, a rapid at the
// fallback traverse rate given (none: at the feed in force).
class LC_GCodeTimer {
public:
    explicit LC_GCodeTimer(const LC_MotionLimits& limits, double traverseFallback = 0.0);

    // Reads one line (or several, split at line breaks) as the machine reads it (MachineLine); a comment, a blank
    // line, a line the firmware would refuse (for its characters, or a feed move without a feed rate) or a word the
    // timer does not know takes no time.
    void line(std::string_view text);
    // The seconds of every line read so far, the last move ending at rest.
    double seconds();
    // A feed rate is in force: the firmware takes a G1 (even one that moves nothing) only then.
    bool feedInForce() const { return modes.feed() > 0.0; }

private:
    // rate: mm/min of a feed move; for a rapid, what a rapid without known limits runs at.
    void moveTo(const double target[3], bool rapid, double rate);
    void arcTo(const double target[3], const double offset[3], double radius, bool hasRadius, bool clockwise,
               const MachineModes::Block& block);

    LC_MotionPlan plan;
    double traverse = 0.0; // mm/min without known limits
    double settled = 0.0;
    double position[3] = {0.0, 0.0, 0.0};
    MachineModes modes;
};
