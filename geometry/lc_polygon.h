// Point list that painters fill and that offsets in parallel, once (contours) or repeatedly (pockets).
#pragma once

#include "rs_vector.h"

#include <vector>

class LC_Polygon : public std::vector<RS_Vector> {
public:
    using std::vector<RS_Vector>::vector;

    // One vertex of an offset outline; bulge describes the segment to the next vertex: 0 a straight line,
    // otherwise an arc sweeping 4·atan(bulge), counter-clockwise when positive.
    struct ArcVertex {
        double x = 0.0;
        double y = 0.0;
        double bulge = 0.0;
    };
    struct ArcPolyline {
        bool closed = false;
        std::vector<ArcVertex> vertices;
    };

    // Largest distance of the flattened offsets from their true arcs.
    static constexpr double kFlattenError = 0.005;
    // Rings with less area than this count as vanished.
    static constexpr double kMinRingArea = 1e-4;
    // Upper bound on the steps of a repeated offset, whatever the step and the size.
    static constexpr int kMaxOffsetSteps = 100000;

    // The first point; the no-point value for an empty polygon.
    RS_Vector first() const;
    LC_Polygon& operator+=(const LC_Polygon& other);

    // Parallel offset to the left of travel for a positive delta (a counter-clockwise ring shrinks), to the
    // right for a negative one; convex corners become arcs. One polygon per resulting piece; closed rings
    // end on their first point.
    std::vector<LC_Polygon> offset(double delta, bool closed) const;
    // Concentric rings inside a closed outline, |delta| apart, the outermost first, until nothing is left.
    // The rings always move inwards whatever the outline's orientation and the sign of delta.
    std::vector<LC_Polygon> repeatOffset(double delta, bool closed) const;

    // The points of a polyline with its arcs flattened to chords within error.
    static LC_Polygon updateGeometry(const ArcPolyline& polyline, double error);
    // The polyline through this polygon's points, repeated points (within 1e-5 in x and y) removed.
    ArcPolyline toPolyline(bool closed) const;
    // Signed area of a closed polyline, arcs included; positive for counter-clockwise rings.
    static double signedArea(const ArcPolyline& polyline);
};
