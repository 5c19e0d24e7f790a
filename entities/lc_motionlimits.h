// How fast the machine's axes may move and speed up: what the job's time is estimated with.
#pragma once

// The machine's own limits on X and Y (output axes). A limit of 0 is not known: without known limits a move
// takes its length at its feed, and a rapid takes no time.
struct LC_MotionLimits {
    double maxRate[2] = {0.0, 0.0};      // mm/min
    double acceleration[2] = {0.0, 0.0}; // mm/s²
    double junctionDeviation = 0.0;      // mm: how far the path may round a corner at speed

    bool known() const
    {
        return maxRate[0] > 0.0 && maxRate[1] > 0.0 && acceleration[0] > 0.0 && acceleration[1] > 0.0;
    }
};
