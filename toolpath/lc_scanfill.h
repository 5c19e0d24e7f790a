// Scan fill: rows 0.1 mm apart clipped to closed outlines; the one routine of fill layers and of shapes' own fills.
#pragma once

#include "clipperd.h"
#include "rs_vector.h"

class LC_ScanFill {
public:
    // Distance between rows; the first lies this far above the bottom of the box.
    static constexpr double Spacing = 0.1;
    // Clipping grid of 1/128 mm.
    static constexpr int ClipPrecision = 2;
    // Rows beyond any machine bed (100 m): a box this tall comes from a broken drawing.
    static constexpr double MaxRows = 1.0e6;

    // The burning pieces of the rows across the box from min to max (drawing coordinates) that lie inside the
    // outlines under rule: each piece from left to right; the pieces bottom to top and, on one row, left to
    // right, whatever order the clipper hands them back in. None when the box holds no row or is absurdly tall.
    static Clip::PathsD pieces(const RS_Vector& min, const RS_Vector& max, const Clip::PathsD& outlines,
                               Clip::FillRule rule);
};
