// Point and direction value of the drawing core.
#include "rs_vector.h"

#include "rs_constants.h"
#include "rs_math.h"

#include <algorithm>
#include <cmath>


// Does the arithmetic of points and directions, with angles in radians. Operators that compute a
// new vector go through this three-coordinate constructor, so their result is marked valid even
// when an operand was not. Compound assignments, and rotation or scaling about the origin, change
// coordinates only and leave the flag alone, while set, setPolar and the variants with a centre
// switch it on. Code that cares about no-point must therefore test the flag before it calculates.
RS_Vector::RS_Vector(double vx, double vy, double vz) : x(vx), y(vy), z(vz), valid(true) {}

RS_Vector::RS_Vector(double angle) : x(std::cos(angle)), y(std::sin(angle)), z(0.0), valid(true) {}

RS_Vector::RS_Vector(bool v) : valid(v) {}

RS_Vector& RS_Vector::set(double angle)
{
    x = std::cos(angle);
    y = std::sin(angle);
    z = 0.0;
    valid = true;
    return *this;
}

RS_Vector& RS_Vector::set(double vx, double vy, double vz)
{
    x = vx;
    y = vy;
    z = vz;
    valid = true;
    return *this;
}

RS_Vector& RS_Vector::setPolar(double radius, double angle)
{
    x = radius * std::cos(angle);
    y = radius * std::sin(angle);
    z = 0.0;
    valid = true;
    return *this;
}

RS_Vector RS_Vector::polar(double radius, double angle)
{
    return {radius * std::cos(angle), radius * std::sin(angle), 0.0};
}

double RS_Vector::magnitude() const
{
    if (!valid)
        return 0.0;
    // Nested hypot avoids the overflow that squaring large coordinates could cause; (3, 4, 12)
    // gives 5 and then 13.
    return std::hypot(std::hypot(x, y), z);
}

double RS_Vector::squared() const
{
    // Unlike magnitude, which gives 0, an invalid vector yields the NoDistance marker here.
    if (!valid)
        return RS_Const::NoDistance;
    return x * x + y * y + z * z;
}

double RS_Vector::distanceTo(const RS_Vector& v) const
{
    // The flags have to be tested before subtracting, because the difference is marked valid
    // whatever its operands were.
    if (!valid || !v.valid)
        return RS_Const::NoDistance;
    return (*this - v).magnitude();
}

double RS_Vector::squaredTo(const RS_Vector& v) const
{
    if (!valid || !v.valid)
        return RS_Const::NoDistance;
    return (*this - v).squared();
}

double RS_Vector::manhattanLength() const { return std::fabs(x) + std::fabs(y) + std::fabs(z); }

double RS_Vector::angle() const { return RS_Math::correctAngle(std::atan2(y, x)); }

double RS_Vector::angleTo(const RS_Vector& v) const
{
    if (!valid || !v.valid)
        return 0.0;
    return (v - *this).angle();
}

double RS_Vector::angleBetween(const RS_Vector& a, const RS_Vector& b) const
{
    if (!valid || !a.valid || !b.valid)
        return 0.0;
    // Both directions are taken from this point as the apex; z plays no part in the angle.
    const RS_Vector va = a - *this;
    const RS_Vector vb = b - *this;
    const double cross = va.x * vb.y - va.y * vb.x;
    const double dot = va.x * vb.x + va.y * vb.y;
    // Cross and dot product together give the signed turn from a to b, without normalising either
    // arm. With the apex at the origin, a = (1, 0) and b = (0, 1) give cross 1 and dot 0, a
    // quarter turn; swapping a and b reverses the sign that goes into correctAngle.
    return RS_Math::correctAngle(std::atan2(cross, dot));
}

double RS_Vector::dotP(const RS_Vector& v) const { return x * v.x + y * v.y; }

double RS_Vector::dotP(const RS_Vector& a, const RS_Vector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

RS_Vector RS_Vector::crossP(const RS_Vector& a, const RS_Vector& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double RS_Vector::posInLine(const RS_Vector& start, const RS_Vector& end, const RS_Vector& pos)
{
    const RS_Vector dir = end - start;
    const double len2 = dotP(dir, dir);
    // Without a usable direction there is nothing to divide by, so the result is then a distance,
    // not a fraction of the line.
    if (len2 < RS_Const::SquaredTolerance)
        return start.distanceTo(pos);
    // The fraction is 0 at start and 1 at end, and goes beyond that range for points outside. From
    // (0, 0) to (10, 0), the point (5, 3) gives 50 / 100 = 0.5.
    return dotP(pos - start, dir) / len2;
}

bool RS_Vector::isInWindow(const RS_Vector& corner1, const RS_Vector& corner2) const
{
    if (!valid)
        return false;
    // Sorting each axis here lets callers pass any two opposite corners. Points on the border
    // count as inside, and z is ignored.
    return x >= std::min(corner1.x, corner2.x) && x <= std::max(corner1.x, corner2.x)
        && y >= std::min(corner1.y, corner2.y) && y <= std::max(corner1.y, corner2.y);
}

bool RS_Vector::isInWindowOrdered(const RS_Vector& low, const RS_Vector& high) const
{
    if (!valid)
        return false;
    return x >= low.x && x <= high.x && y >= low.y && y <= high.y;
}

RS_Vector RS_Vector::minimum(const RS_Vector& a, const RS_Vector& b)
{
    // An invalid operand is neutral, so a running minimum can start from no-point. If both are
    // invalid, the result is invalid too.
    if (!b.valid)
        return a;
    if (!a.valid)
        return b;
    // Taken per axis, so the result may be neither input: (1, 5) and (3, 2) give (1, 2).
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

RS_Vector RS_Vector::maximum(const RS_Vector& a, const RS_Vector& b)
{
    if (!b.valid)
        return a;
    if (!a.valid)
        return b;
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

RS_Vector RS_Vector::flipXY() const { return {y, x, 0.0}; }

// The parameter t is not clamped, so values outside 0 to 1 extrapolate; z is dropped to 0.
RS_Vector RS_Vector::lerp(const RS_Vector& v, double t) const { return {x + (v.x - x) * t, y + (v.y - y) * t, 0.0}; }

RS_Vector RS_Vector::scale(const RS_Vector& factors) const { return {x * factors.x, y * factors.y, 0.0}; }

RS_Vector RS_Vector::operator+(const RS_Vector& v) const { return {x + v.x, y + v.y, z + v.z}; }

RS_Vector RS_Vector::operator-(const RS_Vector& v) const { return {x - v.x, y - v.y, z - v.z}; }

RS_Vector RS_Vector::operator+(double s) const { return {x + s, y + s, z + s}; }

RS_Vector RS_Vector::operator-(double s) const { return {x - s, y - s, z - s}; }

RS_Vector RS_Vector::operator*(double s) const { return {x * s, y * s, z * s}; }

RS_Vector RS_Vector::operator/(double s) const
{
    // A divisor within the tolerance of zero leaves the vector as it is, instead of producing
    // infinities.
    if (std::fabs(s) > RS_Const::Tolerance)
        return {x / s, y / s, z / s};
    return *this;
}

RS_Vector RS_Vector::operator*(const RS_Vector& v) const { return {x * v.x, y * v.y, z * v.z}; }

RS_Vector RS_Vector::operator/(const RS_Vector& v) const
{
    // One tiny x or y divisor cancels the whole division. The z divisor is judged alone, so a
    // planar divisor with z = 0 still divides x and y and keeps z.
    if (std::fabs(v.x) > RS_Const::Tolerance && std::fabs(v.y) > RS_Const::Tolerance)
        return {x / v.x, y / v.y, std::isnormal(v.z) ? z / v.z : z};
    return *this;
}

RS_Vector RS_Vector::operator-() const { return {-x, -y, -z}; }

// The comparison is exact, without tolerance. An invalid vector equals nothing, not even itself.
bool RS_Vector::operator==(const RS_Vector& v) const { return x == v.x && y == v.y && z == v.z && valid && v.valid; }

RS_Vector& RS_Vector::move(const RS_Vector& offset) { return *this += offset; }

RS_Vector& RS_Vector::operator+=(const RS_Vector& v)
{
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
}

RS_Vector& RS_Vector::operator-=(const RS_Vector& v)
{
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
}

RS_Vector& RS_Vector::operator*=(double s)
{
    x *= s;
    y *= s;
    z *= s;
    return *this;
}

RS_Vector& RS_Vector::operator/=(double s)
{
    if (std::fabs(s) > RS_Const::Tolerance) {
        x /= s;
        y /= s;
        z /= s;
    }
    return *this;
}

RS_Vector& RS_Vector::operator*=(const RS_Vector& v)
{
    x *= v.x;
    y *= v.y;
    z *= v.z;
    return *this;
}

RS_Vector& RS_Vector::operator/=(const RS_Vector& v)
{
    if (std::fabs(v.x) > RS_Const::Tolerance && std::fabs(v.y) > RS_Const::Tolerance) {
        x /= v.x;
        y /= v.y;
        if (std::isnormal(v.z))
            z /= v.z;
    }
    return *this;
}

RS_Vector& RS_Vector::rotate(double angle) { return rotate(RS_Vector(std::cos(angle), std::sin(angle))); }

RS_Vector& RS_Vector::rotate(const RS_Vector& angleVector)
{
    // Both results need the old x and y, so neither may be stored before the other is computed. A
    // direction that is not of unit length scales the vector as well.
    const double nx = x * angleVector.x - y * angleVector.y;
    const double ny = x * angleVector.y + y * angleVector.x;
    x = nx;
    y = ny;
    return *this;
}

RS_Vector& RS_Vector::rotate(const RS_Vector& center, double angle)
{
    return rotate(center, RS_Vector(std::cos(angle), std::sin(angle)));
}

RS_Vector& RS_Vector::rotate(const RS_Vector& center, const RS_Vector& angleVector)
{
    // The offsets are saved first because x is overwritten before y is computed.
    const double dx = x - center.x;
    const double dy = y - center.y;
    x = center.x + dx * angleVector.x - dy * angleVector.y;
    y = center.y + dx * angleVector.y + dy * angleVector.x;
    valid = true;
    return *this;
}

RS_Vector& RS_Vector::scale(double factor)
{
    // Only x and y are scaled; operator*= also multiplies z.
    x *= factor;
    y *= factor;
    return *this;
}

RS_Vector& RS_Vector::scale(const RS_Vector& factors)
{
    x *= factors.x;
    y *= factors.y;
    return *this;
}

RS_Vector& RS_Vector::scale(const RS_Vector& center, const RS_Vector& factors)
{
    // The distance from the centre is scaled, not the coordinate: centre 10, x 12 and factor 3
    // give 16.
    x = center.x + (x - center.x) * factors.x;
    y = center.y + (y - center.y) * factors.y;
    valid = true;
    return *this;
}

RS_Vector RS_Vector::mirror(const RS_Vector& axisPoint1, const RS_Vector& axisPoint2)
{
    const RS_Vector direction = axisPoint2 - axisPoint1;
    const double len2 = dotP(direction, direction);
    if (len2 < RS_Const::SquaredTolerance)
        return RS_Vector(false);
    // Projects the point onto the axis and then reflects it through the foot. For the axis (0, 0)
    // to (10, 0) and the point (3, 4), t is 30, the foot is (3, 0) and the result is (3, -4).
    const double t = dotP(*this - axisPoint1, direction);
    const RS_Vector foot = axisPoint1 + (direction * t) / len2;
    *this = foot * 2.0 - *this;
    return *this;
}

RS_Vector& RS_Vector::toInteger()
{
    // rint rounds ties to even in the default rounding mode.
    x = std::rint(x);
    y = std::rint(y);
    return *this;
}
