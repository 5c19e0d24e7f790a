// 2D affine transform of the drawing core.
#include "rs_matrix.h"

#include <QTransform>

#include <cmath>

namespace {
// Determinants at or below this magnitude make the matrix not invertible.
constexpr double kInvertibleTolerance = 1e-12;
} // namespace

// The flag is ignored: the member initialisers stand, so the result is the identity, as with the
// default constructor.
RS_Matrix::RS_Matrix(bool) {}

RS_Matrix::RS_Matrix(double m11, double m12, double m21, double m22, double dx, double dy)
    : m_11(m11), m_12(m12), m_21(m21), m_22(m22), m_dx(dx), m_dy(dy)
{}

RS_Matrix::RS_Matrix(double m11, double m12, double m21, double m22, double dx, double dy, bool)
    : RS_Matrix(m11, m12, m21, m22, dx, dy)
{}

void RS_Matrix::setMatrix(double m11, double m12, double m21, double m22, double dx, double dy)
{
    m_11 = m11;
    m_12 = m12;
    m_21 = m21;
    m_22 = m22;
    m_dx = dx;
    m_dy = dy;
}

RS_Matrix& RS_Matrix::reset()
{
    *this = RS_Matrix();
    return *this;
}

// Replaces the translation outright and leaves the linear part alone, where move and translate add
// to what is there.
RS_Matrix& RS_Matrix::setPos(const RS_Vector& p)
{
    m_dx = p.x;
    m_dy = p.y;
    return *this;
}

RS_Matrix& RS_Matrix::move(const RS_Vector& offset)
{
    m_dx += offset.x;
    m_dy += offset.y;
    return *this;
}

RS_Matrix& RS_Matrix::translate(const RS_Vector& v)
{
    // The offset passes through the linear part first: under a scale of 2, translating by (3, 0)
    // adds 6 to m_dx, where move would add 3.
    m_dx += m_11 * v.x + m_21 * v.y;
    m_dy += m_12 * v.x + m_22 * v.y;
    return *this;
}

RS_Matrix& RS_Matrix::rotate(double angle) { return rotate(RS_Vector(std::cos(angle), std::sin(angle))); }

RS_Matrix& RS_Matrix::rotate(const RS_Vector& angleVector)
{
    // L = L·R with R = (cos, −sin; sin, cos).
    const double c = angleVector.x;
    // The vector is used as it comes, so a length other than 1 scales as well as turns. From the
    // identity, (0, 1) gives the columns (0, 1) and (−1, 0), and (1, 0) then maps to (0, 1).
    const double s = angleVector.y;
    const double m11 = m_11 * c + m_21 * s;
    const double m12 = m_12 * c + m_22 * s;
    const double m21 = m_21 * c - m_11 * s;
    const double m22 = m_22 * c - m_12 * s;
    // Stored only once all four products exist, because the second column is computed from the old
    // first one.
    m_11 = m11;
    m_12 = m12;
    m_21 = m21;
    m_22 = m22;
    return *this;
}

RS_Matrix& RS_Matrix::keepCenterFixed(const RS_Vector& center, double oldM11, double oldM12, double oldM21,
                                      double oldM22)
{
    // t' = t + L·c − L'·c: the new map sends the centre where the old one did.
    m_dx += (oldM11 - m_11) * center.x + (oldM21 - m_21) * center.y;
    m_dy += (oldM12 - m_12) * center.x + (oldM22 - m_22) * center.y;
    return *this;
}

RS_Matrix& RS_Matrix::rotate(const RS_Vector& center, double angle)
{
    return rotate(center, RS_Vector(std::cos(angle), std::sin(angle)));
}

RS_Matrix& RS_Matrix::rotate(const RS_Vector& center, const RS_Vector& angleVector)
{
    // rotate overwrites the linear part, and keepCenterFixed needs the old one to work out how far
    // the centre moved.
    const double m11 = m_11, m12 = m_12, m21 = m_21, m22 = m_22;
    rotate(angleVector);
    return keepCenterFixed(center, m11, m12, m21, m22);
}

RS_Matrix& RS_Matrix::scale(double factor)
{
    m_11 *= factor;
    m_12 *= factor;
    m_21 *= factor;
    m_22 *= factor;
    return *this;
}

RS_Matrix& RS_Matrix::scale(const RS_Vector& factor)
{
    // factor.x scales the whole first column and factor.y the second, which puts the scale before
    // the existing transform.
    m_11 *= factor.x;
    m_12 *= factor.x;
    m_21 *= factor.y;
    m_22 *= factor.y;
    return *this;
}

RS_Matrix& RS_Matrix::scale(const RS_Vector& center, const RS_Vector& factor)
{
    const double m11 = m_11, m12 = m_12, m21 = m_21, m22 = m_22;
    scale(factor);
    // Scaling the identity by 2 about (5, 0) gives m_dx = (1 − 2)·5 = −5, so x = 5 still maps to
    // 10 − 5 = 5.
    return keepCenterFixed(center, m11, m12, m21, m22);
}

RS_Matrix& RS_Matrix::shear(double sh, double sv)
{
    // Increments are taken at single precision, as the painter's own shear does.
    const double d11 = static_cast<float>(sv * m_21);
    const double d12 = static_cast<float>(sv * m_22);
    const double d21 = static_cast<float>(sh * m_11);
    const double d22 = static_cast<float>(sh * m_12);
    m_11 += d11;
    m_12 += d12;
    m_21 += d21;
    m_22 += d22;
    return *this;
}

double RS_Matrix::determinant() const { return m_11 * m_22 - m_12 * m_21; }

// Stricter than inverted, which refuses only an exact 0: a determinant of 1e-13 counts as not
// invertible here but still gets an inverse there.
bool RS_Matrix::isInvertible() const { return !qFuzzyIsNull(determinant()); }

bool RS_Matrix::qFuzzyIsNull(double x) { return std::fabs(x) <= kInvertibleTolerance; }

RS_Matrix RS_Matrix::inverted(bool* ok) const
{
    const double det = determinant();
    if (det == 0.0) {
        if (ok)
            *ok = false;
        return RS_Matrix();
    }
    if (ok)
        *ok = true;
    const double d = 1.0 / det;
    // The new translation is the old one sent through the inverse linear part and negated. With a
    // scale of 2 and dx = 6, det is 4 and the result has m11 = 0.5 and dx = −3, taking 8 back to
    // 1.
    return RS_Matrix(m_22 * d, -m_12 * d, -m_21 * d, m_11 * d, (m_21 * m_dy - m_22 * m_dx) * d,
                     (m_12 * m_dx - m_11 * m_dy) * d);
}

RS_Vector RS_Matrix::map(const RS_Vector& p) const
{
    return {m_11 * p.x + m_21 * p.y + m_dx, m_12 * p.x + m_22 * p.y + m_dy, 0.0};
}

RS_Vector RS_Matrix::applyMatrix(const RS_Vector& p) const
{
    return {m_11 * p.x + m_21 * p.y + m_dx, m_12 * p.x + m_22 * p.y + m_dy, p.z};
}

RS_Matrix RS_Matrix::operator*(const RS_Matrix& b) const
{
    // b.map(a.map(p)) = Lb·La·p + Lb·ta + tb.
    return RS_Matrix(b.m_11 * m_11 + b.m_21 * m_12, b.m_12 * m_11 + b.m_22 * m_12, b.m_11 * m_21 + b.m_21 * m_22,
                     b.m_12 * m_21 + b.m_22 * m_22, b.m_11 * m_dx + b.m_21 * m_dy + b.m_dx,
                     b.m_12 * m_dx + b.m_22 * m_dy + b.m_dy);
}

RS_Matrix& RS_Matrix::operator*=(const RS_Matrix& b)
{
    *this = *this * b;
    return *this;
}

bool RS_Matrix::operator==(const RS_Matrix& o) const
{
    // Exact comparison without tolerance, so matrices that differ by rounding are unequal, and a
    // NaN entry makes a matrix unequal even to itself.
    return m_11 == o.m_11 && m_12 == o.m_12 && m_21 == o.m_21 && m_22 == o.m_22 && m_dx == o.m_dx && m_dy == o.m_dy;
}

// QTransform computes x' = m11·x + m21·y + dx, so swapping the two middle arguments transposes the
// linear part. A pure rotation thus turns the other way, while the translation passes unchanged.
QTransform RS_Matrix::toSkMatrix() const { return QTransform(m_11, m_21, m_12, m_22, m_dx, m_dy); }
