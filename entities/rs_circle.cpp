// Circle entity: quadrant and division points, tangent points, transforms and painting.
#include "rs_circle.h"

#include <cmath>

#include "lc_clipperpaths.h"
#include "lc_quadratic.h"
#include "lc_screenoutline.h"
#include "rs_constants.h"
#include "rs_math.h"
#include "rs_matrix.h"


// A radius that is not a number fails the comparison too, so it is as invalid as zero or a
// negative one.
bool RS_CircleData::isValid() const { return center.valid && radius > RS_Const::Tolerance; }

// Comparing squared distances spares a root. Data with an invalid centre equals nothing, not even
// itself.
bool RS_CircleData::operator==(const RS_CircleData& other) const
{
    return center.valid && other.center.valid && center.squaredTo(other.center) <= RS_Const::SquaredTolerance
        && std::fabs(radius - other.radius) < RS_Const::Tolerance;
}

RS_Circle::RS_Circle(RS_EntityContainer* parentContainer, const RS_CircleData& d)
    : RS_AtomicEntity(parentContainer), data(d)
{
    calculateBorders();
}

RS_Entity* RS_Circle::clone() const
{
    auto* copy = new RS_Circle(*this);
    copy->initId();
    return copy;
}

double RS_Circle::getLength() const { return RS_Const::TwoPi * data.radius; }

// The two touching points lie on a chord square to the line from the centre to the point. f is
// where the chord crosses that line, r²/d from the centre, and w is half the chord. With centre
// (0, 0), radius 3 and point (5, 0), f is (1.8, 0) and w is (0, 2.4), which gives (1.8, 2.4) and
// (1.8, -2.4).
RS_VectorSolutions RS_Circle::getTangentPoint(const RS_Vector& point) const
{
    const double r = data.radius;
    const double r2 = r * r;
    // A circle shrunk to a point has no tangents; leaving here also keeps d2 above zero in the
    // divisions below.
    if (r2 < RS_Const::SquaredTolerance) {
        return RS_VectorSolutions();
    }
    const RS_Vector v = point - data.center;
    const double d2 = v.squared();
    // Near the circle d² - r² is about 2r(d - r), so a band of 2r times the tolerance treats a
    // point within the tolerance of the circle as lying on it, without a root.
    if (d2 < r2 - 2.0 * r * RS_Const::Tolerance) {
        return RS_VectorSolutions();
    }
    if (d2 > r2 + 2.0 * r * RS_Const::Tolerance) {
        const RS_Vector w = RS_Vector(-v.y, v.x) * (std::sqrt(d2 - r2) * r / d2);
        const RS_Vector f = data.center + v * (r2 / d2);
        if (w.squared() > RS_Const::SquaredTolerance) {
            return RS_VectorSolutions({f + w, f - w});
        }
    }
    return RS_VectorSolutions({point});
}

// The radius vector turned a quarter turn counterclockwise. Its length is the distance from the
// centre, not 1, and it is zero at the centre.
RS_Vector RS_Circle::getTangentDirection(const RS_Vector& point) const
{
    const RS_Vector v = point - data.center;
    return RS_Vector(-v.y, v.x);
}

RS_VectorSolutions RS_Circle::getRefPoints() const
{
    const RS_Vector& c = data.center;
    const double r = data.radius;
    return RS_VectorSolutions(
        {c, c + RS_Vector(r, 0.0), c + RS_Vector(0.0, r), c - RS_Vector(r, 0.0), c - RS_Vector(0.0, r)});
}

RS_Vector RS_Circle::getNearestEndpoint(const RS_Vector& coord, double* dist) const
{
    // The quadrant points serve as a circle's end points.
    return getNearestMiddle(coord, dist, 0);
}

RS_Vector RS_Circle::getNearestPointOnEntity(const RS_Vector& coord, bool /*onEntity*/, double* dist,
                                             RS_Entity** entity) const
{
    if (entity != nullptr) {
        *entity = const_cast<RS_Circle*>(this);
    }
    const RS_Vector v = coord - data.center;
    const double length = v.magnitude();
    // So close to the centre the direction means nothing, and the division below could be by zero.
    if (length < RS_Const::Tolerance) {
        return RS_Vector(false);
    }
    const RS_Vector result = data.center + v * (data.radius / length);
    if (dist != nullptr) {
        *dist = result.distanceTo(coord);
    }
    return result;
}

RS_Vector RS_Circle::getNearestCenter(const RS_Vector& coord, double* dist) const
{
    if (dist != nullptr) {
        *dist = coord.distanceTo(data.center);
    }
    return data.center;
}

RS_Vector RS_Circle::getNearestMiddle(const RS_Vector& coord, double* dist, int middlePoints) const
{
    const int n = middlePoints + 1;
    const RS_Vector p = getNearestPointOnEntity(coord, true, dist, nullptr);
    // A point on the centre has no direction; the quadrant point at angle 0 stands in.
    const double a = p.valid ? data.center.angleTo(p) : 0.0;
    // A radius or a coordinate that is not a number has no division point either.
    if (!(data.radius > RS_Const::Tolerance) || !std::isfinite(a)) {
        if (dist != nullptr) {
            *dist = NoDistance;
        }
        return RS_Vector(false);
    }
    const double step = RS_Const::HalfPi / n;
    // Adding half a step before the fraction is cut off rounds to the nearest division. With one
    // middle point the step is 45°: an angle of 100° gives i = 2, the quadrant point at 90° (j =
    // 2), so i goes on to 3 and the result is at 135°. An angle of 80° also gives i = 2, but j is
    // 0, so i steps back to 1, at 45°.
    int i = static_cast<int>((a + step / 2.0) / step);
    const int quadrant = static_cast<int>(2.0 * a / RS_Const::Pi);
    const int j = n * quadrant;
    if (middlePoints >= 1) {
        // Division points only: the quadrant points themselves are skipped.
        if (i == j) {
            ++i;
        } else if (i - j == n) {
            --i;
        }
    }
    const RS_Vector result = data.center + RS_Vector::polar(data.radius, step * i);
    if (dist != nullptr) {
        *dist = result.distanceTo(coord);
    }
    return result;
}

RS_Vector RS_Circle::getNearestDist(double, const RS_Vector&, double* dist) const
{
    if (dist != nullptr) {
        *dist = NoDistance;
    }
    return RS_Vector(false);
}

RS_Vector RS_Circle::getNearestDist(double, bool) const { return RS_Vector(false); }

void RS_Circle::move(const RS_Vector& offset)
{
    data.center.move(offset);
    // The radius is unchanged, so shifting the box is enough.
    moveBorders(offset);
}

void RS_Circle::rotate(const RS_Vector& center, const double& angle)
{
    data.center.rotate(center, angle);
    calculateBorders();
}

void RS_Circle::rotate(const RS_Vector& center, const RS_Vector& angleVector)
{
    data.center.rotate(center, angleVector);
    calculateBorders();
}

void RS_Circle::scale(const RS_Vector& center, const RS_Vector& factor)
{
    data.center.scale(center, factor);
    // Only the x factor sizes the radius, so factors (-2, 3) double it; the y factor acts on the
    // centre alone.
    data.radius *= std::fabs(factor.x);
    // The box follows the circle itself: scaling the old box would turn it inside out for a negative factor
    // and stretch it for unequal factors.
    calculateBorders();
}

void RS_Circle::mirror(const RS_Vector& axisPoint1, const RS_Vector& axisPoint2)
{
    data.center.mirror(axisPoint1, axisPoint2);
    calculateBorders();
}

void RS_Circle::transform(const RS_Matrix& m)
{
    // Exact for moves, turns, uniform scales and reflections; otherwise the circle of the same area.
    data.center = m.map(data.center);
    // Factors 2 and 8 have determinant 16, so the radius grows by 4; scale() with the same factors
    // doubles it.
    data.radius *= std::sqrt(std::fabs(m.determinant()));
    calculateBorders();
}

void RS_Circle::draw(RS_Painter* painter, RS_GraphicView* view, double& /*patternOffset*/)
{
    if (painter == nullptr || view == nullptr) {
        return;
    }
    // The ring the job cuts, flattened as the job flattens it.
    LC_ScreenOutline::draw(*painter, LC_ClipperPaths::breakCircle(this), *view, true);
}

void RS_Circle::createDrawPath(QPainterPath& path, RS_GraphicView* view, double& /*patternOffset*/)
{
    if (view == nullptr) {
        return;
    }
    LC_ScreenOutline::append(path, LC_ClipperPaths::breakCircle(this), *view, true);
}

void RS_Circle::calculateBorders()
{
    const RS_Vector r(data.radius, data.radius, 0.0);
    borderMin = data.center - r;
    borderMax = data.center + r;
}

LC_Quadratic RS_Circle::getQuadratic() const
{
    // Set up about the origin as x² + y² - r² and then moved, which brings in the linear terms:
    // centre (3, 4) and radius 5 give x² + y² - 6x - 8y.
    LC_Quadratic q({1.0, 0.0, 1.0, 0.0, 0.0, -data.radius * data.radius});
    q.move(data.center);
    return q;
}
