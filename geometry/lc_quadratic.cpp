// Conic section (or straight line) in implicit form, and the intersection of two of them.
#include "lc_quadratic.h"

#include "rs_math.h"

#include <cmath>

namespace ublas = boost::numeric::ublas;

namespace {
// Coefficients below this are taken as absent when choosing how to solve a pair.
constexpr double kCoefficientZero = 1e-10;
// Solutions farther out than this are numerical debris of nearly parallel curves.
constexpr double kFarSolution = 1e10;
// Smallest step that tells the line's y coefficient dominates its x coefficient.
constexpr double kDoubleEpsilon = 2.220446049250313e-16;
} // namespace

LC_Quadratic::LC_Quadratic() : m_mQuad(2, 2, 0.0), m_vLinear(2, 0.0) {}

LC_Quadratic::LC_Quadratic(const std::vector<double>& c) : LC_Quadratic()
{
    if (c.size() == 6) {
        m_mQuad(0, 0) = c[0];
        m_mQuad(0, 1) = 0.5 * c[1];
        m_mQuad(1, 0) = 0.5 * c[1];
        m_mQuad(1, 1) = c[2];
        m_vLinear(0) = c[3];
        m_vLinear(1) = c[4];
        m_dConst = c[5];
        m_bIsQuadratic = true;
        m_bValid = true;
    } else if (c.size() == 3) {
        m_vLinear(0) = c[0];
        m_vLinear(1) = c[1];
        m_dConst = c[2];
        m_bIsQuadratic = false;
        m_bValid = true;
    }
}

LC_Quadratic::LC_Quadratic(const RS_Vector& p1, const RS_Vector& p2) : LC_Quadratic()
{
    // The line from the midpoint towards p1 turned by a quarter, written as a·x + b·y + c = 0 with
    // (a, b) = (−d.y, d.x) of its direction d and c through its end.
    const RS_Vector mid = (p1 + p2) * 0.5;
    const RS_Vector end = mid + (p1 - mid).rotate(M_PI / 2);
    const RS_Vector d = end - mid;
    const double a = -d.y;
    const double b = d.x;
    *this = LC_Quadratic(std::vector<double>{a, b, -(a * end.x + b * end.y)});
}

std::vector<double> LC_Quadratic::getCoefficients() const
{
    if (!m_bValid)
        return {};
    if (m_bIsQuadratic)
        return {m_mQuad(0, 0), m_mQuad(0, 1) + m_mQuad(1, 0), m_mQuad(1, 1), m_vLinear(0), m_vLinear(1), m_dConst};
    return {m_vLinear(0), m_vLinear(1), m_dConst};
}

LC_Quadratic LC_Quadratic::move(const RS_Vector& v)
{
    if (!m_bValid || !v.valid)
        return *this;
    m_dConst -= m_vLinear(0) * v.x + m_vLinear(1) * v.y;
    if (m_bIsQuadratic) {
        const double cross = m_mQuad(0, 1) + m_mQuad(1, 0);
        m_vLinear(0) -= 2.0 * m_mQuad(0, 0) * v.x + cross * v.y;
        m_vLinear(1) -= 2.0 * m_mQuad(1, 1) * v.y + cross * v.x;
        m_dConst += m_mQuad(0, 0) * v.x * v.x + cross * v.x * v.y + m_mQuad(1, 1) * v.y * v.y;
    }
    return *this;
}

LC_Quadratic LC_Quadratic::rotate(double angle)
{
    const Matrix r = rotationMatrix(angle);
    const Matrix rt = ublas::trans(r);
    m_vLinear = ublas::prod(rt, m_vLinear);
    if (m_bIsQuadratic) {
        m_mQuad = ublas::prod(m_mQuad, r);
        m_mQuad = ublas::prod(rt, m_mQuad);
    }
    return *this;
}

LC_Quadratic LC_Quadratic::rotate(const RS_Vector& center, double angle)
{
    move(-center);
    rotate(angle);
    move(center);
    return *this;
}

LC_Quadratic::Matrix LC_Quadratic::rotationMatrix(double angle)
{
    Matrix r(2, 2);
    r(0, 0) = std::cos(angle);
    r(0, 1) = std::sin(angle);
    r(1, 0) = -r(0, 1);
    r(1, 1) = r(0, 0);
    return r;
}

LC_Quadratic LC_Quadratic::flipXY() const
{
    LC_Quadratic flipped(*this);
    if (m_bIsQuadratic) {
        std::swap(flipped.m_mQuad(0, 0), flipped.m_mQuad(1, 1));
        std::swap(flipped.m_mQuad(0, 1), flipped.m_mQuad(1, 0));
    }
    std::swap(flipped.m_vLinear(0), flipped.m_vLinear(1));
    return flipped;
}

RS_VectorSolutions LC_Quadratic::getIntersection(const LC_Quadratic& q1, const LC_Quadratic& q2)
{
    if (!q1.isValid() || !q2.isValid())
        return {};
    // A line, when only one of the two is a line, is always s.
    const LC_Quadratic& p = q1.isQuadratic() ? q1 : q2;
    const LC_Quadratic& s = q1.isQuadratic() ? q2 : q1;

    const auto twoLines = [](const Vector& l1, double c1, const Vector& l2, double c2) {
        std::vector<double> sn;
        if (RS_Math::linearSolver({{l1(0), l1(1), -c1}, {l2(0), l2(1), -c2}}, sn))
            return RS_VectorSolutions({RS_Vector(sn[0], sn[1])});
        return RS_VectorSolutions();
    };

    if (!p.isQuadratic())
        return twoLines(p.m_vLinear, p.m_dConst, s.m_vLinear, s.m_dConst);

    if (!s.isQuadratic()) {
        const double a = std::fabs(s.m_vLinear(0));
        const double b = std::fabs(s.m_vLinear(1));
        if (a + kDoubleEpsilon < b)
            return getIntersection(p.flipXY(), s.flipXY()).flipXY();
        if (b < kCoefficientZero) {
            // A vertical line: solve turned by an eighth, then turn the points back.
            LC_Quadratic pr(p);
            LC_Quadratic sr(s);
            pr.rotate(M_PI / 4);
            sr.rotate(M_PI / 4);
            RS_VectorSolutions sol =
                RS_Math::simultaneousQuadraticSolverMixed({pr.getCoefficients(), sr.getCoefficients()});
            sol.rotate(-M_PI / 4);
            return sol;
        }
        return RS_Math::simultaneousQuadraticSolverMixed({p.getCoefficients(), s.getCoefficients()});
    }

    const auto noXTerms = [](const LC_Quadratic& q) {
        return std::fabs(q.m_mQuad(0, 0)) < kCoefficientZero && std::fabs(q.m_mQuad(0, 1)) < kCoefficientZero;
    };
    if (noXTerms(p) && noXTerms(s)) {
        if (std::fabs(p.m_mQuad(1, 1)) < kCoefficientZero && std::fabs(s.m_mQuad(1, 1)) < kCoefficientZero)
            return twoLines(p.m_vLinear, p.m_dConst, s.m_vLinear, s.m_dConst);
        return getIntersection(p.flipXY(), s.flipXY()).flipXY();
    }

    const RS_VectorSolutions sol =
        RS_Math::simultaneousQuadraticSolverFull({p.getCoefficients(), s.getCoefficients()});
    RS_VectorSolutions near;
    for (const RS_Vector& v : sol)
        if (v.magnitude() <= kFarSolution)
            near.push_back(v);
    return near;
}
