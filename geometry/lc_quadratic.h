// Conic section (or straight line) in implicit form: the common ground of curve intersections.
#pragma once

#include "rs_vector.h"

#include <boost/numeric/ublas/matrix.hpp>
#include <boost/numeric/ublas/vector.hpp>

#include <vector>

// The points p with pᵀ·Q·p + Lᵀ·p + c = 0; a line keeps only L and c.
class LC_Quadratic {
public:
    using Matrix = boost::numeric::ublas::matrix<double>;
    using Vector = boost::numeric::ublas::vector<double>;

    // No conic.
    LC_Quadratic();
    // {A, B, C, D, E, F} of A·x² + B·x·y + C·y² + D·x + E·y + F = 0, or {D, E, F} of a line; otherwise invalid.
    explicit LC_Quadratic(const std::vector<double>& coefficients);
    // The perpendicular bisector of p1 and p2, as a line.
    LC_Quadratic(const RS_Vector& p1, const RS_Vector& p2);

    // {A, B, C, D, E, F} for a conic, {D, E, F} for a line, empty when invalid.
    std::vector<double> getCoefficients() const;

    bool isQuadratic() const { return m_bIsQuadratic; }
    bool isValid() const { return m_bValid; }
    explicit operator bool() const { return m_bValid; }
    void setValid(bool value) { m_bValid = value; }
    bool operator==(bool value) const { return m_bValid == value; }
    bool operator!=(bool value) const { return m_bValid != value; }

    Matrix& getQuad() { return m_mQuad; }
    const Matrix& getQuad() const { return m_mQuad; }
    Vector& getLinear() { return m_vLinear; }
    const Vector& getLinear() const { return m_vLinear; }
    double& constTerm() { return m_dConst; }
    double constTerm() const { return m_dConst; }

    // Each moves or turns the conic in place and returns a copy of the result.
    LC_Quadratic move(const RS_Vector& offset);
    LC_Quadratic rotate(double angle);
    LC_Quadratic rotate(const RS_Vector& center, double angle);

    // [[cos, sin], [−sin, cos]].
    static Matrix rotationMatrix(double angle);
    // A copy with x and y exchanged.
    LC_Quadratic flipXY() const;

    // Real intersection points of two conics; tangent flag false.
    static RS_VectorSolutions getIntersection(const LC_Quadratic& q1, const LC_Quadratic& q2);

private:
    Matrix m_mQuad;
    Vector m_vLinear;
    double m_dConst = 0.0;
    bool m_bIsQuadratic = false;
    bool m_bValid = false;
};
