// The time a job takes on a machine with rate and acceleration limits: its moves planned as the machine plans
// them, each one a trapezoid of speed between junction speeds.
#pragma once

#include <deque>

#include "lc_motionlimits.h"
#include "rs_vector.h"

// Moves are added in job order; a move speeds up and slows down at the machine's acceleration along its
// direction, never beyond its feed or the rates of the axes it moves (X, Y and Z), and passes a corner at the
// speed the junction deviation allows at the acceleration along the corner's direction. The machine plans a few
// moves ahead: a move ends slow enough for the rest of what it has planned to stop in time. Without known limits
// a move takes its length at its feed and a rapid takes no time.
class LC_MotionPlan {
public:
    // Moves the machine plans ahead of the one it runs.
    static constexpr int LookAhead = 16;

    explicit LC_MotionPlan(const LC_MotionLimits& limits);

    // A feed move at feed mm/min, or a rapid (at the axes' rates) with feed 0 or below. Returns the seconds
    // of the moves whose time is now settled (this one at once without known limits).
    // Without known limits a rapid takes its length at the feed given, as a feed move does.
    double move(const RS_Vector& from, const RS_Vector& to, double feed, bool rapid = false);
    // A straight move by dx, dy, dz.
    double moveBy(double dx, double dy, double dz, double feed, bool rapid = false);
    bool limitsKnown() const { return known; }
    const LC_MotionLimits& motionLimits() const { return limits; }
    // Seconds of the moves not yet settled, the last one ending at rest.
    double finish();

    // The time of one move from entry to exit speed, at most top, at an acceleration (mm/s, mm/s²).
    static double trapezoidSeconds(double length, double entry, double exit, double top, double acceleration);

private:
    struct Block {
        double length = 0.0;       // mm
        double top = 0.0;          // mm/s
        double acceleration = 0.0; // mm/s²
        double maxEntry = 0.0;     // mm/s, from the junction with the move before
    };

    // Runs the oldest planned move, the rest of the plan ending at rest; returns its seconds.
    double runOldest();
    double add(double length, const double unit[LC_MotionLimits::Axes], double feed, bool rapid);

    LC_MotionLimits limits;
    bool known = false;
    std::deque<Block> planned;
    double lastUnit[LC_MotionLimits::Axes] = {0.0, 0.0, 0.0};
    bool hasLast = false;
    double entrySpeed = 0.0; // of the oldest planned move
};
