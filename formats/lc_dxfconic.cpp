// Decides the DXF record of an ellipse of the drawing and brings its angles into the format's ranges.
#include "lc_dxfconic.h"

#include <cmath>

#include "rs_constants.h"
#include "rs_ellipse.h"
#include "rs_math.h"

LC_DxfConic LC_DxfConic::of(const RS_Ellipse& ellipse)
{
    LC_DxfConic conic;
    conic.centre = ellipse.getCenter();
    // Edits find the ends again from points, a few units in the last place off: a sweep within the drawing's angle
    // tolerance of a whole turn is a whole turn, as one that narrow of none is.
    const bool whole = ellipse.getAngleLength() > RS_Const::TwoPi - RS_Const::AngleTolerance;
    // The file's curves run counter-clockwise: a reversed one is the same curve from its end.
    double start = ellipse.isReversed() ? ellipse.getAngle2() : ellipse.getAngle1();
    double end = ellipse.isReversed() ? ellipse.getAngle1() : ellipse.getAngle2();
    RS_Vector major = ellipse.getMajorP();
    double ratio = ellipse.getRatio();
    if (ratio > 1.0) {
        // The format's ratio is at most 1: the minor axis is the major one, the parameters a quarter turn back.
        major = RS_Vector(-major.y, major.x) * ratio;
        ratio = 1.0 / ratio;
        start -= RS_Const::HalfPi;
        end -= RS_Const::HalfPi;
    }
    const double radius = major.magnitude();
    if (radius * std::fabs(1.0 - ratio) < CircleAxesTolerance) {
        conic.radius = radius;
        if (whole) {
            conic.kind = Kind::Circle;
            return conic;
        }
        // On a circle a parameter is an angle from the major axis.
        const double turn = major.angle();
        return arc(conic.centre, radius, start + turn, end + turn, false);
    }
    conic.kind = Kind::Ellipse;
    conic.majorAxis = major;
    conic.ratio = ratio;
    if (whole) {
        conic.startParameter = 0.0;
        conic.endParameter = RS_Const::TwoPi;
        return conic;
    }
    conic.startParameter = RS_Math::correctAngle(start);
    conic.endParameter = RS_Math::correctAngle(end);
    if (conic.endParameter == 0.0) {
        conic.endParameter = RS_Const::TwoPi;
    }
    return conic;
}

LC_DxfConic LC_DxfConic::arc(const RS_Vector& centre, double radius, double angle1, double angle2, bool reversed)
{
    LC_DxfConic conic;
    conic.kind = Kind::Arc;
    conic.centre = centre;
    conic.radius = radius;
    // The file's arcs run counter-clockwise: a reversed one is the same curve from its end.
    conic.startAngle = RS_Math::rad2deg(RS_Math::correctAngle(reversed ? angle2 : angle1));
    conic.endAngle = RS_Math::rad2deg(RS_Math::correctAngle(reversed ? angle1 : angle2));
    return conic;
}
