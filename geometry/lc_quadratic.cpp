// Conic section (or straight line) in implicit form, and the intersection of two of them.
#include "lc_quadratic.h"

#include "rs_atomicentity.h"
#include "rs_constants.h"
#include "rs_entityservices.h"
#include "rs_math.h"
#include "rs_vectorsolutions.h"

#include <cmath>
#include <utility>

namespace ublas = boost::numeric::ublas;

namespace {
// Coefficients below this are taken as absent when choosing how to solve a pair.
constexpr double kCoefficientZero = 1e-10;
// Solutions farther out than this are numerical debris of nearly parallel curves.
constexpr double kFarSolution = 1e10;
// Smallest step that tells the line's y coefficient dominates its x coefficient.
constexpr double kDoubleEpsilon = 2.220446049250313e-16;

// End minus start, or the invalid vector when either end is missing.
RS_Vector quadraticLineDirection(const RS_AtomicEntity* line)
{
    const RS_Vector start = line->getStartpoint();
    const RS_Vector end = line->getEndpoint();
    if (!start.valid || !end.valid)
        return RS_Vector(false);
    return end - start;
}

bool quadraticIsCircular(const RS_AtomicEntity* e)
{
    return e->rtti() == RS2::EntityArc || e->rtti() == RS2::EntityCircle;
}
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

LC_Quadratic::LC_Quadratic(const RS_AtomicEntity* e, const RS_Vector& point) : LC_Quadratic()
{
    if (e == nullptr || !point.valid)
        return;
    if (quadraticIsCircular(e)) {
        const RS_Vector center = e->getCenter();
        if (!center.valid)
            return;
        // Foci at the centre and the point; the major semi-axis is half the radius.
        const double f = center.distanceTo(point) * 0.5;
        const double d = e->getRadius() * 0.5;
        if (std::fabs(f) < kCoefficientZero || std::fabs(d) < kCoefficientZero || std::fabs(f - d) < kCoefficientZero)
            return;
        *this = LC_Quadratic(std::vector<double>{1.0 / (d * d), 0.0, 1.0 / (d * d - f * f), 0.0, 0.0, -1.0});
        rotate(center.angleTo(point));
        move((center + point) * 0.5);
        return;
    }
    if (e->rtti() == RS2::EntityLine) {
        const RS_Vector direction = quadraticLineDirection(e);
        if (!direction.valid || direction.squared() < RS_Const::SquaredTolerance)
            return;
        *this = parabola(point, e->getNearestPointOnEntity(point, false), direction);
    }
}

LC_Quadratic::LC_Quadratic(const RS_AtomicEntity* e1, const RS_AtomicEntity* e2, bool mirror) : LC_Quadratic()
{
    if (e1 == nullptr || e2 == nullptr || !e1->isArcCircleLine() || !e2->isArcCircleLine())
        return;
    if (e1->rtti() == RS2::EntityLine && e2->rtti() != RS2::EntityLine)
        std::swap(e1, e2);

    if (e1->rtti() == RS2::EntityLine) {
        // Both lines: the two angle bisectors through their crossing.
        const RS_VectorSolutions crossing = RS_EntityServices::getIntersection(e1, e2, false);
        if (crossing.getNumber() != 1 || !crossing.get(0).valid)
            return;
        const RS_Vector d1 = quadraticLineDirection(e1);
        const RS_Vector d2 = quadraticLineDirection(e2);
        if (!d1.valid || !d2.valid)
            return;
        const double angle1 = d1.angle();
        const double angle2 = d2.angle();
        *this = LC_Quadratic(std::vector<double>{0.0, 1.0, 0.0, 0.0, 0.0, 0.0});
        rotate((angle1 + angle2) * 0.5);
        move(crossing.get(0));
        return;
    }

    const RS_Vector c1 = e1->getCenter();
    if (!c1.valid)
        return;
    const double r1 = e1->getRadius();

    if (e2->rtti() == RS2::EntityLine) {
        // A circle and a line: the centre is the focus, the line moved by the radius is the directrix.
        const RS_Vector direction = quadraticLineDirection(e2);
        if (!direction.valid || direction.magnitude() < kCoefficientZero)
            return;
        const RS_Vector normal = RS_Vector(-direction.y, direction.x) / direction.magnitude();
        const RS_Vector foot = e2->getNearestPointOnEntity(c1, false);
        RS_Vector shift = normal * r1;
        if (shift.dotP(foot - c1) > 0.0)
            shift = -shift;
        if (mirror)
            shift = -shift;
        *this = parabola(c1, foot + shift, direction);
        return;
    }

    // Two circles: foci at the centres.
    const RS_Vector c2 = e2->getCenter();
    if (!c2.valid)
        return;
    const double r2 = e2->getRadius();
    const double m = std::fabs(r1 + r2) * 0.5;
    if (m < kCoefficientZero)
        return;
    const RS_Vector mid = (c1 + c2) * 0.5;
    const double angle = mid.angleTo(c1);
    const double f = c1.distanceTo(c2) * 0.5;
    if (m > f) {
        // Sum of the distances to the centres is r1 + r2.
        if (m * m - f * f < RS_Const::SquaredTolerance)
            return;
        *this = centredEllipse(m, std::sqrt(m * m - f * f));
    } else {
        const double g = std::fabs(r1 - r2) * 0.5;
        if (g < kCoefficientZero) {
            // Equal radii: the centres are as far from one centre as from the other.
            *this = LC_Quadratic(c1, c2);
            return;
        }
        // Difference of the distances is r1 − r2; a radius of zero on the other circle flattens it to nothing.
        if (f * f - g * g < RS_Const::SquaredTolerance)
            return;
        *this = LC_Quadratic(std::vector<double>{1.0 / (g * g), 0.0, -1.0 / (f * f - g * g), 0.0, 0.0, -1.0});
    }
    rotate(angle);
    move(mid);
}

LC_Quadratic::LC_Quadratic(const RS_Vector& p1, const RS_Vector& p2) : LC_Quadratic()
{
    if (!p1.valid || !p2.valid)
        return;
    // The line from the midpoint towards p1 turned by a quarter, written as a·x + b·y + c = 0 with
    // (a, b) = (−d.y, d.x) of its direction d and c through its end.
    const RS_Vector mid = (p1 + p2) * 0.5;
    const RS_Vector end = mid + (p1 - mid).rotate(RS_Const::HalfPi);
    const RS_Vector d = end - mid;
    const double a = -d.y;
    const double b = d.x;
    *this = LC_Quadratic(std::vector<double>{a, b, -(a * end.x + b * end.y)});
}

LC_Quadratic LC_Quadratic::parabola(const RS_Vector& focus, const RS_Vector& foot, const RS_Vector& direction)
{
    if (!foot.valid)
        return {};
    const double h2 = foot.squaredTo(focus);
    if (h2 < RS_Const::SquaredTolerance) {
        // The focus on its directrix: only circles touching the line at the focus, centred on its normal there.
        return LC_Quadratic(
            std::vector<double>{direction.x, direction.y, -(direction.x * focus.x + direction.y * focus.y)});
    }
    // y² = 2·h·x has its focus at (h/2, 0) and its directrix at x = −h/2.
    LC_Quadratic q(std::vector<double>{0.0, 0.0, 1.0, -2.0 * std::sqrt(h2), 0.0, 0.0});
    const RS_Vector vertex = (foot + focus) * 0.5;
    q.rotate(vertex.angleTo(focus));
    q.move(vertex);
    return q;
}

LC_Quadratic LC_Quadratic::centredEllipse(double a, double b)
{
    return LC_Quadratic(std::vector<double>{1.0 / (a * a), 0.0, 1.0 / (b * b), 0.0, 0.0, -1.0});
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
            pr.rotate(RS_Const::Pi / 4);
            sr.rotate(RS_Const::Pi / 4);
            RS_VectorSolutions sol =
                RS_Math::simultaneousQuadraticSolverMixed({pr.getCoefficients(), sr.getCoefficients()});
            sol.rotate(-RS_Const::Pi / 4);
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

    const RS_VectorSolutions sol = RS_Math::simultaneousQuadraticSolverFull({p.getCoefficients(), s.getCoefficients()});
    RS_VectorSolutions near;
    for (const RS_Vector& v : sol)
        if (v.magnitude() <= kFarSolution)
            near.push_back(v);
    return near;
}
