// The paths a shape with a CNC toolpath is milled along, told apart by whether they enclose anything.
#pragma once

#include "clipperd.h"
#include "rs_spline.h"

class RS_Entity;

// In drawing points: a shape's flattened paths, as its own outline is cut; a container's are those of its visible
// pieces, so that one piece inside another is a hole. A path that is no number anywhere is left out, as the layer
// walk leaves out its start.
struct LC_MillOutlines {
    // Ends this close together meet: the stretch that closes them lies within the flattening of every curve.
    static constexpr double ClosingGap = RS_Spline::ChordTolerance;

    // Closed paths, or paths whose shape closes them: the outlines of a region, with an inside and an outside.
    Clip::PathsD closed;
    // Paths whose ends do not meet: no inside to clear or to keep a side of; a cutter can only follow them.
    Clip::PathsD open;

    static LC_MillOutlines of(const RS_Entity* shape);
    // Whether the shape or a visible piece of it is an open path.
    static bool holdsOpenPath(const RS_Entity* shape);
};
