// Axis-aligned rectangle for bounding-box and window tests.
#include "lc_rect.h"

#include <algorithm>

// Keeps a rectangle as its smallest and largest corner and derives edges, containment tests and
// combinations from these two. The two-point constructor orders the coordinates, and operations
// that build a new rectangle pass through it, so width and height are not negative for finite
// input. The tests and combinations leave their operands unchanged. There is no empty state: a
// default rectangle is the single point at the origin, and merging with it stretches the result to
// (0, 0).
LC_Rect::LC_Rect() : m_min(0.0, 0.0), m_max(0.0, 0.0) {}

// Each axis is sorted on its own, so (5, 1) and (2, 4) give the corners (2, 1) and (5, 4), neither
// of which was passed in.
LC_Rect::LC_Rect(const RS_Vector& p1, const RS_Vector& p2)
    : m_min(std::min(p1.x, p2.x), std::min(p1.y, p2.y)), m_max(std::max(p1.x, p2.x), std::max(p1.y, p2.y))
{}

LC_Rect::LC_Rect(const RS_Vector& p, double w, double h) : LC_Rect(p, RS_Vector(p.x + w, p.y + h)) {}

RS_Vector LC_Rect::Vector(const RS_Vector& a, const RS_Vector& b) { return RS_Vector(b.x - a.x, b.y - a.y); }

RS_Vector LC_Rect::upperLeftCorner() const { return RS_Vector(m_min.x, m_max.y); }
RS_Vector LC_Rect::lowerRightCorner() const { return RS_Vector(m_max.x, m_min.y); }
double LC_Rect::width() const { return m_max.x - m_min.x; }
double LC_Rect::height() const { return m_max.y - m_min.y; }

RS_Vector LC_Rect::top() const { return Vector(upperLeftCorner(), upperRightCorner()); }
RS_Vector LC_Rect::bottom() const { return Vector(lowerLeftCorner(), lowerRightCorner()); }
RS_Vector LC_Rect::left() const { return Vector(lowerLeftCorner(), upperLeftCorner()); }
RS_Vector LC_Rect::right() const { return Vector(lowerRightCorner(), upperRightCorner()); }

std::array<RS_Vector, 4> LC_Rect::vertices() const
{
    return {lowerLeftCorner(), lowerRightCorner(), upperRightCorner(), upperLeftCorner()};
}

// The tolerance widens each side separately, so a point diagonally off a corner passes at up to
// tol in both x and y.
bool LC_Rect::inRect(const RS_Vector& p, double tol) const
{
    return m_min.x - tol <= p.x && p.x <= m_max.x + tol && m_min.y - tol <= p.y && p.y <= m_max.y + tol;
}

bool LC_Rect::inRect(const LC_Rect& other) const
{
    return m_min.x >= other.m_min.x && m_min.y >= other.m_min.y && m_max.x <= other.m_max.x && m_max.y <= other.m_max.y;
}

bool LC_Rect::overlaps(const LC_Rect& other) const { return intersects(other, 0.0); }

// Overlap on both axes is required, and shared edges count. The tolerance bridges a gap once: x
// ranges 0 to 1 and 1.5 to 2 meet at tol 0.5.
bool LC_Rect::intersects(const LC_Rect& other, double tol) const
{
    return other.m_min.x <= m_max.x + tol && other.m_min.y <= m_max.y + tol && m_min.x <= other.m_max.x + tol
        && m_min.y <= other.m_max.y + tol;
}

// Not symmetric: the result is 0 when other lies strictly inside this rectangle, and also when the
// two cross without containing corners.
int LC_Rect::numCornersInside(const LC_Rect& other) const
{
    const auto corners = vertices();
    return static_cast<int>(
        std::count_if(corners.begin(), corners.end(), [&other](const RS_Vector& c) { return other.inRect(c, 0.0); }));
}

LC_Rect LC_Rect::merge(const LC_Rect& other) const
{
    return LC_Rect(RS_Vector(std::min(m_min.x, other.m_min.x), std::min(m_min.y, other.m_min.y)),
                   RS_Vector(std::max(m_max.x, other.m_max.x), std::max(m_max.y, other.m_max.y)));
}

// The point becomes a rectangle of zero size, so a point already inside changes nothing.
LC_Rect LC_Rect::merge(const RS_Vector& p) const { return merge(LC_Rect(p, p)); }

LC_Rect LC_Rect::intersection(const LC_Rect& other, double tol) const
{
    const LC_Rect common(RS_Vector(std::max(m_min.x, other.m_min.x), std::max(m_min.y, other.m_min.y)),
                         RS_Vector(std::min(m_max.x, other.m_max.x), std::min(m_max.y, other.m_max.y)));
    if (common.width() < tol || common.height() < tol)
        return LC_Rect();
    return common;
}

// Both sides move, so width and height grow by 2·d; a negative d shrinks, a width of 4 becoming 2
// at d = −1.
LC_Rect LC_Rect::increaseBy(double d) const
{
    return LC_Rect(RS_Vector(m_min.x - d, m_min.y - d), RS_Vector(m_max.x + d, m_max.y + d));
}
