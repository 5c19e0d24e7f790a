// What the program knows of the machine the jobs are made for, held in one value of the device snapshot.
#pragma once

#include "lc_motionlimits.h"
#include "rs_matrix.h"
#include "rs_vector.h"

// How the drawing lies on the machine's axes, the S value of its full power, its firmware's laser mode and how
// fast its axes move. The device station writes it, from the device and from what the machine answers; the job
// writers read it in LC_Device's snapshot, and the pages and the canvas read it there too.
struct LC_MachineSettings {
    // The firmware's laser mode ($32) as the machine last reported or accepted it.
    enum class LaserMode { Unknown, Off, On };
    // Whether the firmware homes ($22) as the machine last reported or accepted it.
    enum class Homing { Unknown, Off, On };

    int powerValueMax = 12000; // S value standing for 100 %
    // The highest S the machine takes ($30) as it last reported or accepted it; 0 while not known. The S value of
    // full power never exceeds it.
    int machineSScale = 0;
    LaserMode laserMode = LaserMode::Unknown;
    Homing homing = Homing::Unknown;
    // The machine's settings hold an A axis's: it drives a rotary axis.
    bool reportsRotaryAxis = false;
    // The connected machine's rate and acceleration limits, for the job's time.
    LC_MotionLimits motionLimits;

    // Lays a page of the given size (the work area, drawn from 0,0) onto the machine's axes: the matrix and, read
    // from where it puts the page, the side of zero each axis's work area lies on. The one rule for both, and the
    // only way to set either, so that the sign never disagrees with the matrix.
    void layPage(const RS_Matrix& pageMatrix, const RS_Vector& pageSize)
    {
        matrix = pageMatrix;
        const RS_Vector centre = pageMatrix.map(RS_Vector(pageSize.x / 2.0, pageSize.y / 2.0));
        usePositiveX = centre.x >= 0.0;
        usePositiveY = centre.y >= 0.0;
    }
    // Every written drawing point is mapped through it.
    const RS_Matrix& pageMatrix() const { return matrix; }
    // Whether the work area lies on the positive side of each machine axis (a mill whose Y runs down from a rear
    // zero has it below). A job placed from the head extends the way the axes run, and the canvas's zero mark
    // points into the work area.
    bool positiveX() const { return usePositiveX; }
    bool positiveY() const { return usePositiveY; }

private:
    // Tests lay a matrix alone through the door the device station's settings go through.
    friend struct LC_DeviceTestDoor;

    RS_Matrix matrix;
    bool usePositiveX = true;
    bool usePositiveY = true;
};
