// The plane a DXF entity is drawn in (its extrusion direction) and how its own coordinates land in the drawing.
#pragma once

#include <vector>

#include "rs_vector.h"

struct RS_EllipseData;

// DXF stores circles, arcs, polylines, inserts and texts in a coordinate system of their own plane, whose axes
// follow from the plane's normal by the arbitrary-axis rule; a mirrored shape is one whose normal points down.
// The drawing is that plane seen from above, its height dropped.
class LC_DxfExtrusion {
public:
    // The drawing's own plane (normal +Z).
    LC_DxfExtrusion();
    // A normal of no length, or not finite, is the drawing's own plane.
    LC_DxfExtrusion(double nx, double ny, double nz);

    // A point of the entity's plane, at height z along the normal, seen from above.
    RS_Vector toDrawing(double x, double y, double z = 0.0) const;
    // A vector of the plane (no height), seen from above.
    RS_Vector directionToDrawing(double x, double y) const;

    // The plane is the drawing's, turned over or not: shapes keep their form, circles stay circles.
    bool flat() const { return isFlat; }
    // Seen from above the plane is turned over: its x runs the other way, turns run clockwise.
    bool mirrored() const { return isFlat && axisX.x < 0.0; }
    // The normal, of length 1.
    double normal(int i) const { return n[i]; }

    // The ellipse that the points center + u cos t + v sin t make for t from a1 to a2 (radians, counter-clockwise
    // in t), starting where t = a1 does (reversed where that runs clockwise seen from above); a whole turn when
    // a2 - a1 is 2 pi or more. False, and out unchanged, when u and v are parallel (a curve seen edge-on).
    static bool conjugateEllipse(const RS_Vector& center, const RS_Vector& u, const RS_Vector& v, double a1, double a2,
                                 RS_EllipseData& out);
    // The points center + u cos t + v sin t from a1 towards a2 in steps of step (positive), then a2 itself
    // unless the last step landed on it; none for a step that is not positive.
    static std::vector<RS_Vector> curvePoints(const RS_Vector& center, const RS_Vector& u, const RS_Vector& v,
                                              double a1, double a2, double step);

private:
    double n[3];
    // The plane's x and y axes seen from above.
    RS_Vector axisX;
    RS_Vector axisY;
    // How far a point's height moves it, seen from above.
    RS_Vector heightShift;
    bool isFlat = true;
};
