// Solid entity: corners under transformation, nearest points inside and on the outline, arrow heads.
#include "rs_solid.h"

#include "rs_constants.h"

#include <cmath>
#include <vector>

namespace {
// Half the opening of an arrow head, radians; the back corners lie arrowSize / cos of it from the tip.
constexpr double SolidArrowHalfAngle = 0.165;
// cos(0.165), written out because std::cos is not constexpr in standard C++. Changing the half
// angle means changing this value with it, or the heads come out longer or shorter than asked.
constexpr double SolidArrowCosHalfAngle = 0.9864183553463477;

// Twice the signed area of triangle a, b, p: positive when p lies left of the direction from a to
// b. With a = (0,0), b = (1,0) and p = (0,1) it gives 1.
double solidCross(const RS_Vector& a, const RS_Vector& b, const RS_Vector& p)
{
    return (a.x - p.x) * (b.y - p.y) - (a.y - p.y) * (b.x - p.x);
}

// All three signs alike: p lies in the triangle (or on its edges, for the non-negative case).
bool solidInTriangle(const RS_Vector& a, const RS_Vector& b, const RS_Vector& c, const RS_Vector& p)
{
    // The corners may run either way round, so an inside point gives three positive or three
    // negative values. A point on the edge of a clockwise triangle mixes zero with negatives and
    // fails here; getNearestPointOnEntity() then finds it through the outline.
    const double ab = solidCross(a, b, p);
    const double bc = solidCross(b, c, p);
    const double ca = solidCross(c, a, p);
    return (ab >= 0 && bc >= 0 && ca >= 0) || (ab < 0 && bc < 0 && ca < 0);
}
} // namespace

RS_Solid::RS_Solid(RS_EntityContainer* parentContainer, const RS_SolidData& d)
    : RS_AtomicEntity(parentContainer), data(d)
{}

RS_Entity* RS_Solid::clone() const
{
    auto* copy = new RS_Solid(*this);
    copy->initId();
    return copy;
}

RS_Vector RS_Solid::getCorner(int i) const { return i >= 0 && i < 4 ? data.corner[i] : RS_Vector(false); }

void RS_Solid::setDistPtr(double* dist, double value)
{
    if (dist != nullptr) {
        *dist = value;
    }
}

void RS_Solid::shapeArrow(const RS_Vector& point, double angle, double arrowSize)
{
    // The back corners are placed by their slanted distance, so that the head measures arrowSize
    // along its axis. For size 10 the slant is 10 / 0.98642 = 10.138, which puts them 10 behind
    // the tip and 1.665 to either side.
    const double back = arrowSize / SolidArrowCosHalfAngle;
    data.corner[0] = point;
    data.corner[1] = point - RS_Vector::polar(back, angle + SolidArrowHalfAngle);
    data.corner[2] = point - RS_Vector::polar(back, angle - SolidArrowHalfAngle);
    // Drops a fourth corner left from an earlier quadrilateral, so the arrow is a triangle.
    data.corner[3] = RS_Vector(false);
    calculateBorders();
}

RS_Vector RS_Solid::getNearestEndpoint(const RS_Vector& coord, double* dist) const
{
    double best = NoDistance;
    RS_Vector nearest(false);
    for (const RS_Vector& c : data.corner) {
        if (!c.valid) {
            continue;
        }
        const double d = c.distanceTo(coord);
        // The strict comparison keeps the earlier of two equally near corners. Without any valid
        // corner the result stays invalid and the distance NoDistance.
        if (d < best) {
            best = d;
            nearest = c;
        }
    }
    setDistPtr(dist, best);
    return nearest;
}

RS_Vector RS_Solid::getNearestPointOnEntity(const RS_Vector& coord, bool onEntity, double* dist,
                                            RS_Entity** entity) const
{
    if (entity != nullptr) {
        *entity = const_cast<RS_Solid*>(this);
    }
    const RS_Vector* c = data.corner;
    const bool quad = c[3].valid;
    // A quadrilateral is tested as two triangles that share the diagonal from corner 0 to corner
    // 2, so its corners must be stored in order round the outline. The solid is filled, so an
    // inside point is its own nearest point.
    if (solidInTriangle(c[0], c[1], c[2], coord) || (quad && solidInTriangle(c[0], c[2], c[3], coord))) {
        setDistPtr(dist, 0.0);
        return coord;
    }
    std::vector<RS_Vector> outline;
    for (const RS_Vector& corner : data.corner) {
        if (corner.valid) {
            outline.push_back(corner);
        }
    }
    double best = NoDistance;
    RS_Vector nearest(false);
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const RS_Vector& a = outline[i];
        // The modulo joins the last valid corner back to the first: three edges for a triangle,
        // four for a quadrilateral.
        const RS_Vector& b = outline[(i + 1) % outline.size()];
        const RS_Vector edge = b - a;
        const double squared = edge.squared();
        // Foot of the perpendicular on the line through a and b. For a = (0,0), b = (10,0) and
        // coord = (3,4) the factor is 30 / 100 = 0.3 and the foot (3,0). Coinciding corners would
        // divide by zero, so such an edge counts as the point a.
        const RS_Vector foot = squared < RS_Const::SquaredTolerance ? a : a + edge * (edge.dotP(coord - a) / squared);
        const double d = foot.distanceTo(coord);
        if (d < best) {
            best = d;
            nearest = foot;
        }
    }
    // A foot may lie beyond the ends of its edge. For the triangle (0,0), (10,0), (0,10) and coord
    // = (14,-1) it is (14,0), outside the borders, so onEntity gives the corner (10,0) instead.
    // This needs current borders, see calculateBorders().
    if (onEntity && nearest.valid && !nearest.isInWindowOrdered(getMin(), getMax())) {
        nearest = getNearestEndpoint(coord, &best);
    }
    setDistPtr(dist, best);
    return nearest;
}

RS_Vector RS_Solid::getNearestCenter(const RS_Vector&, double* dist) const
{
    // A solid offers no centre, and neither do the two methods below find a middle or a point at a
    // distance; NoDistance with an invalid vector says so.
    setDistPtr(dist, NoDistance);
    return RS_Vector(false);
}

RS_Vector RS_Solid::getNearestMiddle(const RS_Vector&, double* dist, int) const
{
    setDistPtr(dist, NoDistance);
    return RS_Vector(false);
}

RS_Vector RS_Solid::getNearestDist(double, const RS_Vector&, double* dist) const
{
    setDistPtr(dist, NoDistance);
    return RS_Vector(false);
}

// Common path of all transformations. An invalid fourth corner is passed over, so a triangle stays
// one, and the borders are computed once, after the last corner has changed.
template <typename Fn> void RS_Solid::eachCorner(Fn fn)
{
    for (RS_Vector& c : data.corner) {
        if (c.valid) {
            fn(c);
        }
    }
    calculateBorders();
}

void RS_Solid::move(const RS_Vector& offset)
{
    eachCorner([&](RS_Vector& c) { c.move(offset); });
}

void RS_Solid::rotate(const RS_Vector& center, const double& angle)
{
    eachCorner([&](RS_Vector& c) { c.rotate(center, angle); });
}

void RS_Solid::rotate(const RS_Vector& center, const RS_Vector& angleVector)
{
    eachCorner([&](RS_Vector& c) { c.rotate(center, angleVector); });
}

void RS_Solid::scale(const RS_Vector& center, const RS_Vector& factor)
{
    eachCorner([&](RS_Vector& c) { c.scale(center, factor); });
}

void RS_Solid::mirror(const RS_Vector& axisPoint1, const RS_Vector& axisPoint2)
{
    eachCorner([&](RS_Vector& c) { c.mirror(axisPoint1, axisPoint2); });
}

void RS_Solid::calculateBorders()
{
    // The loop can only widen the borders, so the old ones must go first; otherwise a moved solid
    // would still cover its former place.
    resetBorders();
    for (const RS_Vector& c : data.corner) {
        if (c.valid) {
            borderMin = RS_Vector::minimum(borderMin, c);
            borderMax = RS_Vector::maximum(borderMax, c);
        }
    }
}
