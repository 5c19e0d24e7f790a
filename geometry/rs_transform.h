// 3 × 3 point transform with a cached classification; composes translations and rotations of gear outlines.
#pragma once

#include "rs_vector.h"

class RS_Transform {
public:
    // Classification codes, lowest to highest.
    enum Type : unsigned {
        TypeIdentity = 0,
        TypeTranslate = 1,
        TypeScale = 2,
        TypeRotate = 4,
        TypeShear = 8,
        TypeProject = 16
    };

    // The identity, classified as such.
    RS_Transform();

    // The classification, recomputed when a change since the last one may have raised it.
    unsigned type() const;

    // Each composes before the existing transform: the point gets it first.
    RS_Transform& translate(double dx, double dy);
    RS_Transform& scale(double sx, double sy);
    RS_Transform& shear(double sh, double sv);
    RS_Transform& rotate(double degrees, double);
    RS_Transform& rotate(double degrees);
    RS_Transform& rotateRadians(double radians, double);
    RS_Transform& rotateRadians(double radians);

    RS_Vector map(const RS_Vector& p) const;

    double m11() const { return m_11; }
    double m12() const { return m_12; }
    double m13() const { return m_13; }
    double m21() const { return m_21; }
    double m22() const { return m_22; }
    double m23() const { return m_23; }
    double m31() const { return m_31; }
    double m32() const { return m_32; }
    double m33() const { return m_33; }

private:
    void rotateBy(double sine, double cosine);
    void raiseDirty(unsigned level);

    double m_11 = 1.0, m_12 = 0.0, m_13 = 0.0;
    double m_21 = 0.0, m_22 = 1.0, m_23 = 0.0;
    double m_31 = 0.0, m_32 = 0.0, m_33 = 1.0;
    // The classification is a cache, refreshed by const readers (bit fields: set by the constructor).
    mutable unsigned m_type : 5;
    mutable unsigned m_dirty : 5;
};
