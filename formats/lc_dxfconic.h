// What a DXF file holds for an ellipse of the drawing: a CIRCLE, an ARC or an ELLIPSE, in the format's ranges.
#pragma once

#include "rs_vector.h"

class RS_Ellipse;

// The drawing keeps circles and circular arcs as ellipses of ratio 1 (a DXF ARC or CIRCLE is read in as one); other
// programs expect them back as the records they were. Angles and parameters run counter-clockwise from start to end,
// each within one turn, the end below the start where the curve passes the zero direction.
struct LC_DxfConic {
    enum class Kind { Circle, Arc, Ellipse };

    // Semi-axes closer than this (mm) are a circle's radius.
    static constexpr double CircleAxesTolerance = 1e-9;

    Kind kind = Kind::Ellipse;
    RS_Vector centre;
    // Circle and arc.
    double radius = 0.0;
    // Arc: in degrees, in [0, 360).
    double startAngle = 0.0;
    double endAngle = 0.0;
    // Ellipse: the end of the major axis from the centre, the minor axis as a share of it (at most 1), and the
    // parameters in radians: start in [0, 2π), end in (0, 2π]; 0 and 2π for a whole one.
    RS_Vector majorAxis;
    double ratio = 1.0;
    double startParameter = 0.0;
    double endParameter = 0.0;

    static LC_DxfConic of(const RS_Ellipse& ellipse);
    // The ARC of a circular arc from angle1 to angle2 (radians), clockwise when reversed.
    static LC_DxfConic arc(const RS_Vector& centre, double radius, double angle1, double angle2, bool reversed);
};
