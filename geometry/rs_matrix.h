// 2D affine transform of the drawing core: places pictures, composes device and alignment transforms.
#pragma once

#include "rs_vector.h"

class QTransform;

// map(p) = L·p + t, with L the columns (m11, m12) and (m21, m22) and t = (dx, dy).
class RS_Matrix {
public:
    RS_Matrix() = default;
    explicit RS_Matrix(bool);
    RS_Matrix(double m11, double m12, double m21, double m22, double dx, double dy);
    RS_Matrix(double m11, double m12, double m21, double m22, double dx, double dy, bool);

    void setMatrix(double m11, double m12, double m21, double m22, double dx, double dy);
    double m11() const { return m_11; }
    double m12() const { return m_12; }
    double m21() const { return m_21; }
    double m22() const { return m_22; }
    double dx() const { return m_dx; }
    double dy() const { return m_dy; }

    RS_Matrix& reset();
    RS_Matrix& setPos(const RS_Vector& p);
    // Translation after the existing transform.
    RS_Matrix& move(const RS_Vector& offset);
    // Translation before the existing transform.
    RS_Matrix& translate(const RS_Vector& v);
    // Rotations and scales happen before the existing transform.
    RS_Matrix& rotate(double angle);
    RS_Matrix& rotate(const RS_Vector& angleVector);
    // About center: the centre keeps its image.
    RS_Matrix& rotate(const RS_Vector& center, double angle);
    RS_Matrix& rotate(const RS_Vector& center, const RS_Vector& angleVector);
    RS_Matrix& scale(double factor);
    RS_Matrix& scale(const RS_Vector& factor);
    RS_Matrix& scale(const RS_Vector& center, const RS_Vector& factor);
    RS_Matrix& shear(double sh, double sv);

    double determinant() const;
    bool isInvertible() const;
    static bool qFuzzyIsNull(double x);
    // The inverse; the identity with *ok false when the determinant is exactly 0.
    RS_Matrix inverted(bool* ok = nullptr) const;

    RS_Vector map(const RS_Vector& p) const;
    // As map, keeping p's z.
    RS_Vector applyMatrix(const RS_Vector& p) const;

    // a * b applies a first, then b.
    RS_Matrix operator*(const RS_Matrix& b) const;
    RS_Matrix& operator*=(const RS_Matrix& b);
    bool operator==(const RS_Matrix& o) const;
    bool operator!=(const RS_Matrix& o) const { return !(*this == o); }

    // The painter's transform: the transpose of map's linear part, for the screen's y-down orientation.
    QTransform toSkMatrix() const;

private:
    // Moves the linear-part change of an operation about center so that center maps where it did before.
    RS_Matrix& keepCenterFixed(const RS_Vector& center, double oldM11, double oldM12, double oldM21, double oldM22);

    double m_11 = 1.0;
    double m_12 = 0.0;
    double m_21 = 0.0;
    double m_22 = 1.0;
    double m_dx = 0.0;
    double m_dy = 0.0;
};
