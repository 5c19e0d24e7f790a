// 3 × 3 point transform with a cached classification.
#include "rs_transform.h"

#include "rs_math.h"

#include <algorithm>
#include <cmath>

// Builds up a matrix step by step and applies it to points treated as row vectors, with the offset
// in the third row. Each step asks type() for the current class, updates the elements that matter
// for that class and marks with raiseDirty how high the class may have become. The next type()
// call settles the mark by testing the elements, and map() uses the class to choose the shortest
// sufficient formula. A step that changed elements without raising the mark would leave a stale
// class, and later calls would ignore those elements.
RS_Transform::RS_Transform() : m_type(TypeIdentity), m_dirty(TypeIdentity) {}

unsigned RS_Transform::type() const
{
    // A pending change below the cached class cannot call for a fuller formula: a rotated
    // transform that is then translated stays TypeRotate, whose formula includes the offset. At an
    // equal level the elements are tested again, since scaling by 2 and then by 0.5 leads back to
    // the identity.
    if (m_dirty == TypeIdentity || m_dirty < m_type)
        return m_type;
    const auto nonZero = [](double v) { return !RS_Math::fuzzyIsNull(v); };
    unsigned classified = m_type;
    // Starts at the highest class the change may have produced and falls through to lower ones
    // until an element differs from the identity. The tolerance of fuzzyIsNull absorbs rounding
    // residue.
    switch (m_dirty) {
    case TypeProject:
        if (nonZero(m_13) || nonZero(m_23) || nonZero(m_33 - 1.0)) {
            classified = TypeProject;
            break;
        }
        [[fallthrough]];
    case TypeShear:
    case TypeRotate:
        if (nonZero(m_12) || nonZero(m_21)) {
            // The sum is the dot product of the two rows, which are the images of the x and y
            // axes. It is zero while they stay perpendicular, as in -cos·sin + sin·cos for a
            // rotation; shear(1, 0) gives 1 and so TypeShear.
            classified = RS_Math::fuzzyIsNull(m_11 * m_21 + m_12 * m_22) ? TypeRotate : TypeShear;
            break;
        }
        [[fallthrough]];
    case TypeScale:
        if (nonZero(m_11 - 1.0) || nonZero(m_22 - 1.0)) {
            classified = TypeScale;
            break;
        }
        [[fallthrough]];
    case TypeTranslate:
        classified = nonZero(m_31) || nonZero(m_32) ? TypeTranslate : TypeIdentity;
        break;
    default:
        break;
    }
    m_type = classified;
    m_dirty = TypeIdentity;
    return m_type;
}

// The maximum keeps an earlier, higher mark: scaling and then translating a rotated transform
// leaves TypeScale pending, because type() returns early there without clearing it.
void RS_Transform::raiseDirty(unsigned level) { m_dirty = std::max<unsigned>(m_dirty, level); }

RS_Transform& RS_Transform::translate(double dx, double dy)
{
    if (dx == 0.0 && dy == 0.0)
        return *this;
    // The new offset passes through the existing matrix because the point is moved first. After
    // scale(2, 2), translate(3, 0) stores 6, so x = 1 maps to 2·1 + 6 = 8, which is 2·(1 + 3).
    switch (type()) {
    case TypeIdentity:
        m_31 = dx;
        m_32 = dy;
        break;
    case TypeTranslate:
        m_31 += dx;
        m_32 += dy;
        break;
    case TypeScale:
        m_31 += dx * m_11;
        m_32 += dy * m_22;
        break;
    case TypeProject:
        m_33 += dx * m_13 + dy * m_23;
        [[fallthrough]];
    case TypeShear:
    case TypeRotate:
        m_31 += dx * m_11 + dy * m_21;
        m_32 += dy * m_22 + dx * m_12;
        break;
    default:
        break;
    }
    raiseDirty(TypeTranslate);
    return *this;
}

RS_Transform& RS_Transform::scale(double sx, double sy)
{
    if (sx == 1.0 && sy == 1.0)
        return *this;
    switch (type()) {
    case TypeIdentity:
    case TypeTranslate:
        // The offset stays as it is, because it is added after the scaling.
        m_11 = sx;
        m_22 = sy;
        break;
    case TypeProject:
        m_13 *= sx;
        m_23 *= sy;
        [[fallthrough]];
    case TypeShear:
    case TypeRotate:
        m_12 *= sx;
        m_21 *= sy;
        [[fallthrough]];
    case TypeScale:
        m_11 *= sx;
        m_22 *= sy;
        break;
    default:
        break;
    }
    raiseDirty(TypeScale);
    return *this;
}

RS_Transform& RS_Transform::shear(double sh, double sv)
{
    if (sh == 0.0 && sv == 0.0)
        return *this;
    switch (type()) {
    case TypeIdentity:
    case TypeTranslate:
        // The point becomes (x + sh·y, y + sv·x).
        m_12 = sv;
        m_21 = sh;
        break;
    case TypeScale:
        m_12 = sv * m_22;
        m_21 = sh * m_11;
        break;
    case TypeProject: {
        const double m13 = m_13;
        const double m23 = m_23;
        m_13 = m13 + sv * m23;
        m_23 = m23 + sh * m13;
        [[fallthrough]];
    }
    case TypeShear:
    case TypeRotate: {
        // Both new rows are built from both old ones, so the old values are saved before the first
        // is overwritten.
        const double m11 = m_11, m12 = m_12, m21 = m_21, m22 = m_22;
        m_11 = m11 + sv * m21;
        m_12 = m12 + sv * m22;
        m_21 = m21 + sh * m11;
        m_22 = m22 + sh * m12;
        break;
    }
    default:
        break;
    }
    raiseDirty(TypeShear);
    return *this;
}

RS_Transform& RS_Transform::rotate(double degrees, double) { return rotate(degrees); }

RS_Transform& RS_Transform::rotate(double degrees)
{
    if (degrees == 0.0)
        return *this;
    // Quarter turns are exact, so that outlines turned by them keep integral coordinates.
    double sine = 0.0;
    double cosine = 0.0;
    // The sine and cosine functions on a rounded π/2 leave about 6e-17 where zero belongs, hence
    // the constants.
    if (degrees == 90.0 || degrees == -270.0) {
        sine = 1.0;
    } else if (degrees == 270.0 || degrees == -90.0) {
        sine = -1.0;
    } else if (degrees == 180.0) {
        cosine = -1.0;
    } else {
        const double radians = RS_Math::deg2rad(degrees);
        sine = std::sin(radians);
        cosine = std::cos(radians);
    }
    rotateBy(sine, cosine);
    return *this;
}

RS_Transform& RS_Transform::rotateRadians(double radians, double) { return rotateRadians(radians); }

RS_Transform& RS_Transform::rotateRadians(double radians)
{
    if (radians == 0.0)
        return *this;
    rotateBy(std::sin(radians), std::cos(radians));
    return *this;
}

// Puts the rotation in front of the existing matrix. A sine of 1 and a cosine of 0 take (1, 0) to
// (0, 1), so positive angles turn from the x axis towards the y axis.
void RS_Transform::rotateBy(double sine, double cosine)
{
    switch (type()) {
    case TypeIdentity:
    case TypeTranslate:
        m_11 = cosine;
        m_12 = sine;
        m_21 = -sine;
        m_22 = cosine;
        break;
    case TypeScale: {
        // Saved because m_11 is overwritten before m_21 needs its old value.
        const double m11 = m_11;
        const double m22 = m_22;
        m_11 = cosine * m11;
        m_12 = sine * m22;
        m_21 = -sine * m11;
        m_22 = cosine * m22;
        break;
    }
    case TypeProject: {
        const double m13 = m_13;
        const double m23 = m_23;
        m_13 = cosine * m13 + sine * m23;
        m_23 = -sine * m13 + cosine * m23;
        [[fallthrough]];
    }
    case TypeShear:
    case TypeRotate: {
        const double m11 = m_11, m12 = m_12, m21 = m_21, m22 = m_22;
        m_11 = cosine * m11 + sine * m21;
        m_12 = cosine * m12 + sine * m22;
        m_21 = -sine * m11 + cosine * m21;
        m_22 = -sine * m12 + cosine * m22;
        break;
    }
    default:
        break;
    }
    raiseDirty(TypeRotate);
}

RS_Vector RS_Transform::map(const RS_Vector& p) const
{
    // Only x and y are read; every result has a z of 0.
    const double x = p.x;
    const double y = p.y;
    switch (type()) {
    case TypeIdentity:
        return {x, y, 0.0};
    case TypeTranslate:
        return {x + m_31, y + m_32, 0.0};
    case TypeScale:
        return {m_11 * x + m_31, m_22 * y + m_32, 0.0};
    case TypeRotate:
    case TypeShear:
        return {m_11 * x + m_21 * y + m_31, m_12 * x + m_22 * y + m_32, 0.0};
    case TypeProject: {
        // Divides by the third coordinate, which the other classes can leave out because it is 1
        // for them.
        const double w = 1.0 / (m_33 + m_13 * x + m_23 * y);
        return {(m_11 * x + m_21 * y + m_31) * w, (m_12 * x + m_22 * y + m_32) * w, 0.0};
    }
    default:
        return {0.0, 0.0, 0.0};
    }
}
