// What the program knows of the machine the jobs are made for, held in one value of the device snapshot.
#pragma once

#include "lc_motionlimits.h"
#include "rs_matrix.h"

// How the drawing lies on the machine's axes, the S value of its full power, its firmware's laser mode and how
// fast its axes move. The device station writes it, from the device and from what the machine answers; the job
// writers read it in LC_Device's snapshot, and the pages and the canvas read it there too.
struct LC_MachineSettings {
    // The firmware's laser mode ($32) as the machine last reported or accepted it.
    enum class LaserMode { Unknown, Off, On };

    RS_Matrix matrix;          // every written drawing point is mapped through it
    int powerValueMax = 12000; // S value standing for 100 %
    LaserMode laserMode = LaserMode::Unknown;
    // The connected machine's rate and acceleration limits, for the job's time.
    LC_MotionLimits motionLimits;
};
