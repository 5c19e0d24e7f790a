// Conic section (or straight line) in implicit form: the common ground of curve intersections.
#pragma once

#include "rs_vector.h"

#include <boost/numeric/ublas/matrix.hpp>
#include <boost/numeric/ublas/vector.hpp>

#include <vector>

class RS_AtomicEntity;

// The points p with pᵀ·Q·p + Lᵀ·p + c = 0; a line keeps only L and c.
class LC_Quadratic {
public:
    using Matrix = boost::numeric::ublas::matrix<double>;
    using Vector = boost::numeric::ublas::vector<double>;

    // No conic.
    LC_Quadratic();
    // {A, B, C, D, E, F} of A·x² + B·x·y + C·y² + D·x + E·y + F = 0, or {D, E, F} of a line; otherwise invalid.
    explicit LC_Quadratic(const std::vector<double>& coefficients);
    // Locus of the centres of circles through the point that touch e (a line, arc or circle): a parabola with
    // the point as focus and the line as directrix, or a conic with foci at the point and the circle's centre.
    LC_Quadratic(const RS_AtomicEntity* e, const RS_Vector& point);
    // Locus of the centres of circles that touch both entities (lines, arcs or circles). For a circle and a line,
    // mirror gives the other family: the directrix moves away from the circle instead of towards it.
    LC_Quadratic(const RS_AtomicEntity* e1, const RS_AtomicEntity* e2, bool mirror);
    // The perpendicular bisector of p1 and p2, as a line; invalid when either point is.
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
    // The points as far from focus as from the line through foot with the given direction; foot is the
    // line's point nearest to the focus.
    static LC_Quadratic parabola(const RS_Vector& focus, const RS_Vector& foot, const RS_Vector& direction);
    // The ellipse centred at the origin with semi-axes a along x and b along y.
    static LC_Quadratic centredEllipse(double a, double b);

    Matrix m_mQuad;
    Vector m_vLinear;
    double m_dConst = 0.0;
    bool m_bIsQuadratic = false;
    bool m_bValid = false;
};
