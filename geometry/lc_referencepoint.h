// Where each of the nine reference points of a box lies on it, for the position fields and the job origin mark.
#pragma once

#include "rs_vector.h"

// The points are numbered row by row from the top left: 1 top left, 2 top, 3 top right, 4 left, 5 centre, 6 right,
// 7 bottom left, 8 bottom, 9 bottom right, as the reference-point pickers and the job origin number them. A number
// that names none counts as the bottom left, the box's own corner.
class LC_ReferencePoint {
public:
    LC_ReferencePoint() = delete;

    // Whether the number names one of the nine points.
    static bool isPoint(int point) { return point >= 1 && point <= 9; }
    // How far across the box the point lies: 0 at its left side, 0.5 in the middle, 1 at its right side.
    static double across(int point);
    // How far up the box the point lies: 0 at its bottom, 0.5 in the middle, 1 at its top.
    static double up(int point);
    // Where the point lies on a box from its bottom left corner, its sides running width across and height up (a
    // negative length runs the other way: a mirrored machine axis, a screen's y downwards).
    static RS_Vector on(int point, const RS_Vector& corner, double width, double height);
    // The corner of such a box whose point lies at place: what on() undoes.
    static RS_Vector cornerOf(int point, const RS_Vector& place, double width, double height);
};
