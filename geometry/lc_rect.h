// Axis-aligned rectangle for bounding-box and window tests.
#pragma once

#include "rs_vector.h"

#include <array>

class LC_Rect {
public:
    // Both corners (0, 0).
    LC_Rect();
    // The rectangle spanned by two opposite corners, in any order.
    LC_Rect(const RS_Vector& p1, const RS_Vector& p2);
    // The rectangle spanned by p and p + (w, h); w and h may be negative.
    LC_Rect(const RS_Vector& p, double w, double h);

    // b − a in x and y, z = 0.
    static RS_Vector Vector(const RS_Vector& a, const RS_Vector& b);

    RS_Vector minP() const { return m_min; }
    RS_Vector maxP() const { return m_max; }
    RS_Vector lowerLeftCorner() const { return m_min; }
    RS_Vector upperRightCorner() const { return m_max; }
    RS_Vector upperLeftCorner() const;
    RS_Vector lowerRightCorner() const;
    double width() const;
    double height() const;

    // Edges as vectors: top and bottom run left to right, left and right run upwards.
    RS_Vector top() const;
    RS_Vector bottom() const;
    RS_Vector left() const;
    RS_Vector right() const;
    // Lower-left, lower-right, upper-right, upper-left.
    std::array<RS_Vector, 4> vertices() const;

    bool inRect(const RS_Vector& p, double tol = 0.0) const;
    // This rectangle lies inside other (closed bounds).
    bool inRect(const LC_Rect& other) const;
    bool overlaps(const LC_Rect& other) const;
    bool intersects(const LC_Rect& other, double tol = 0.0) const;
    int numCornersInside(const LC_Rect& other) const;

    LC_Rect merge(const LC_Rect& other) const;
    LC_Rect merge(const RS_Vector& p) const;
    // The common rectangle; the zero rectangle when it is narrower or lower than tol.
    LC_Rect intersection(const LC_Rect& other, double tol = 0.0) const;
    LC_Rect increaseBy(double d) const;

private:
    RS_Vector m_min;
    RS_Vector m_max;
};
