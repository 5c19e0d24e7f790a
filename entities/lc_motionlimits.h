// How fast the machine's axes may move and speed up: what the job's time is estimated with.
#pragma once

// The machine's own limits on X, Y and Z (output axes). A limit of 0 is not known: without known X and Y limits
// a move takes its length at its feed, and a rapid takes no time; an unknown Z limit holds no move back.
struct LC_MotionLimits {
    static constexpr int Axes = 3;
    // What the firmware starts with for how far an arc's chords may stray from it ($12).
    static constexpr double DefaultArcTolerance = 0.002;

    double maxRate[Axes] = {0.0, 0.0, 0.0};      // mm/min
    double acceleration[Axes] = {0.0, 0.0, 0.0}; // mm/s²
    double junctionDeviation = 0.0;              // mm: how far the path may round a corner at speed
    double arcTolerance = DefaultArcTolerance;   // mm: how far an arc's chords may stray from it

    bool known() const
    {
        return maxRate[0] > 0.0 && maxRate[1] > 0.0 && acceleration[0] > 0.0 && acceleration[1] > 0.0;
    }
};
