// How a move of the job's millimetres becomes machine axis words, for the G-code job and for the frame traced
// before it: the one statement of the rotary conversion.
#pragma once

// X is always millimetres. Y is millimetres too, unless the rotary is on: then the drawing's Y is wrapped round
// the work, and the A axis turns it. One turn of A rolls the surface on by the circumference of the diameter
// that turns it: the object's own when it sits in a chuck, the rollers' when it lies on them (rollers and object
// have the same surface speed, so the object's size does not matter there). A distance y in mm is therefore
// y / (pi * d) * 360 degrees of A.
//
// The feed of a move is the speed over the work. A move along X alone keeps it; a move of A alone turns it into
// degrees per minute the same way; a move of both counts the feed on X alone (a linear axis moving with a
// rotary one carries the feed), so it gets the speed times X's share of the move's length.
//
// The job writer and the controller's frame both convert through this type, so the frame traces on the same
// axes, by the same amounts and at the same feeds as the job cuts. What stays apart on purpose:
// - the jog pad moves machine axes by the step the user typed, in each axis's own unit (A in degrees); it
//   knows nothing of the drawing, so it converts nothing;
// - the job's travels with the beam off on fill and image rows keep the layer speed unconverted;
// - the frame's first corner in absolute coordinates comes from wherever the head stands, which is not known
//   there, so that jog runs at the plain jog speed.
class LC_MachineGeometry {
public:
    static constexpr double DegreesPerTurn = 360.0;
    // A move's share of X closer than this to 0 or 1 counts as none or all of it.
    static constexpr double ShareTolerance = 1e-10;

    LC_MachineGeometry() = default;
    LC_MachineGeometry(bool rotary, bool chuck, double rollerDiameter, double objectDiameter);

    bool rotary = false;
    bool chuck = false;            // the object turns in a chuck rather than on rollers
    double rollerDiameter = 63.75; // mm
    double objectDiameter = 55.0;  // mm

    // The diameter whose circumference one turn of A rolls the surface by.
    double turningDiameter() const { return chuck ? objectDiameter : rollerDiameter; }
    // The axis letter that drawing Y moves.
    char yAxis() const { return rotary ? 'A' : 'Y'; }
    // A Y position or distance in mm as the value of its axis word: degrees with the rotary, else unchanged.
    double lengthToDegree(double y) const;
    // The feed word of a move by (dx, dy) mm at speed mm/min: unchanged without the rotary and for a move of
    // no length.
    double speedToDegree(double dx, double dy, double speed) const;
};
