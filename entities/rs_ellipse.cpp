// Ellipse entity: every query works in the ellipse's own frame (centre at the origin, major axis along x).
#include "rs_ellipse.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

#include <boost/math/special_functions/ellint_2.hpp>
#include <boost/math/tools/roots.hpp>

#include "lc_clipperpaths.h"
#include "lc_polygon.h"
#include "lc_quadratic.h"
#include "lc_rect.h"
#include "lc_screenoutline.h"
#include "lc_toolpathpreview.h"
#include "rs_circle.h"
#include "rs_constants.h"
#include "rs_entitycontainer.h"
#include "rs_graphicview.h"
#include "rs_information.h"
#include "rs_line.h"
#include "rs_math.h"
#include "rs_painter.h"
#include "rs_toolpathconfig.h"

namespace {
// A reference point matches a grab point within this squared distance.
constexpr double kEllipseRefTolerance = 1e-8;
// A foot's cosine and sine must describe a point of the unit circle within this.
constexpr double kEllipseCosineSlack = 1e-6;
// Coefficients and pivots of the fitting systems below this are zero.
constexpr double kEllipseFitTolerance = 1.5e-15;
// A conic is an ellipse only when its discriminant is below minus this.
constexpr double kEllipseMachineEpsilon = 2.220446049250313e-16;
// Two tangent-point rows closer than this, relative to their length, stand for the same pair of points.
constexpr double kEllipseSameRowTolerance = 2e-9;
// Iteration cap of the arc-length inversion; the bracketed iteration needs far fewer.
constexpr std::uintmax_t kEllipseMaxLengthIterations = 1000;

// The integral of sqrt(1 − k²·cos²t) from 0 to y, for y in [0, π).
double ellipseCosineIntegral(double k, double y)
{
    // The quarter-turn shift changes the cosine into the sine that the library integral uses. The
    // result is off from an integral starting at 0 by a constant, which cancels because
    // getEllipseLength only takes differences of two calls.
    return RS_Math::ellipticIntegral_2(k, std::remainder(y - 0.5 * RS_Const::Pi, RS_Const::Pi));
}

} // namespace

RS_Ellipse::RS_Ellipse(RS_EntityContainer* parentContainer, const RS_EllipseData& d)
    : RS_AtomicEntity(parentContainer), data(d)
{
    calculateBorders();
}

// The ellipse that touches the four sides of the box with corners c1 and c2. The longer side
// carries the major axis, so the ratio stays at or below 1. Corners (0,0) and (10,4) give centre
// (5,2), majorP (5,0) and ratio 0.4.
RS_EllipseData RS_Ellipse::inBox(const RS_Vector& c1, const RS_Vector& c2)
{
    const double dx = std::fabs(c1.x - c2.x);
    const double dy = std::fabs(c1.y - c2.y);
    RS_EllipseData d;
    d.center = (c1 + c2) / 2.0;
    if (dx > dy) {
        d.majorP = RS_Vector(dx / 2.0, 0.0);
        d.ratio = dy / dx;
    } else {
        d.majorP = RS_Vector(0.0, dy / 2.0);
        d.ratio = dx / dy;
    }
    d.angle1 = 0.0;
    d.angle2 = RS_Const::TwoPi;
    d.reversed = false;
    return d;
}

RS_Entity* RS_Ellipse::clone() const
{
    auto* copy = new RS_Ellipse(*this);
    copy->initId();
    return copy;
}

// --- Record ---

RS_Vector RS_Ellipse::getMinorPoint() const
{
    // The major vector turned a quarter turn counterclockwise and shortened by the ratio: the
    // point at parameter 90 degrees.
    return data.center + RS_Vector(-data.majorP.y, data.majorP.x) * data.ratio;
}

// A whole ellipse is stored with both angles 0, for which isnormal is false. A sweep stored as 0
// to 2π counts as an arc here, one whose two ends meet.
bool RS_Ellipse::isEllipticArc() const { return std::isnormal(data.angle1) || std::isnormal(data.angle2); }

// The sweep in the direction of travel. From 350 to 10 degrees it is 20 degrees, or 340 when
// reversed. Ends that coincide mean a full turn, so the result is never 0.
double RS_Ellipse::getAngleLength() const
{
    const double len = data.reversed ? RS_Math::correctAngle(data.angle1 - data.angle2)
                                     : RS_Math::correctAngle(data.angle2 - data.angle1);
    return len < RS_Const::AngleTolerance ? RS_Const::TwoPi : len;
}

// --- Construction ---

bool RS_Ellipse::createFrom4P(const RS_VectorSolutions& sol)
{
    if (sol.size() != 4) {
        return false;
    }
    // A·x² + B·x + C·y² + D·y = 1 through the four points.
    std::vector<std::vector<double>> rows;
    // With no x·y term the axes stay parallel to the coordinate axes, which is why four points
    // settle the curve.
    for (const RS_Vector& p : sol) {
        rows.push_back({p.x * p.x, p.x, p.y * p.y, p.y, 1.0});
    }
    std::vector<double> c;
    if (!RS_Math::linearSolver(rows, c)) {
        return false;
    }
    const double A = c[0];
    const double B = c[1];
    const double C = c[2];
    const double D = c[3];
    if (std::fabs(A) < kEllipseFitTolerance || std::fabs(C) < kEllipseFitTolerance) {
        return false;
    }
    // Completing the squares turns the equation into A·(x − cx)² + C·(y − cy)² = g, so the squared
    // semi-axes are g/A and g/C.
    const double g = 1.0 + 0.25 * (B * B / A + D * D / C);
    // Both quotients must be positive. This also rejects A and C of opposite sign, a hyperbola,
    // and keeps the roots below real.
    if (g / A < kEllipseFitTolerance || g / C < kEllipseFitTolerance) {
        return false;
    }
    data.center = RS_Vector(-0.5 * B / A, -0.5 * D / C);
    data.majorP = RS_Vector(std::sqrt(g / A), 0.0);
    // The axis along x is taken as the major one whatever its length, so the ratio can exceed 1. A
    // = 0.25, C = 1 and g = 1 give majorP (2,0) and ratio 0.5.
    data.ratio = std::sqrt(A / C);
    data.angle1 = 0.0;
    data.angle2 = 0.0;
    return true;
}

// The first entry is the centre and the others are points on the curve. Two points give an
// axis-parallel ellipse, three a turned one, and other numbers fail.
bool RS_Ellipse::createFromCenter3Points(const RS_VectorSolutions& sol)
{
    const std::size_t count = sol.size();
    if (count < 3) {
        return false;
    }
    // The number of usable curve points. When the last two entries coincide the last one adds no
    // equation and is dropped, so four entries can still give the two-point ellipse.
    std::size_t m = count - 1;
    if (sol[static_cast<int>(count - 1)].squaredTo(sol[static_cast<int>(count - 2)]) < kEllipseFitTolerance) {
        m = count - 2;
    }
    const RS_Vector centre = sol[0];
    std::vector<std::vector<double>> rows;
    std::vector<double> c;
    // Two equations A·dx² + C·dy² = 1 relative to the centre. Offsets (2,0) and (0,1) give A =
    // 0.25 and C = 1: majorP (2,0), ratio 0.5.
    if (m == 2) {
        for (int i = 1; i <= 2; ++i) {
            const RS_Vector d = sol[i] - centre;
            rows.push_back({d.x * d.x, d.y * d.y, 1.0});
        }
        if (!RS_Math::linearSolver(rows, c) || c[0] < kEllipseFitTolerance || c[1] < kEllipseFitTolerance) {
            return false;
        }
        data.majorP = RS_Vector(1.0 / std::sqrt(c[0]), 0.0);
        data.ratio = std::sqrt(c[0] / c[1]);
        data.angle1 = 0.0;
        data.angle2 = 0.0;
        data.center = centre;
        return true;
    }
    if (m != 3) {
        return false;
    }
    // The third point pays for the x·y coefficient, which lets the axes turn.
    for (int i = 1; i <= 3; ++i) {
        const RS_Vector d = sol[i] - centre;
        rows.push_back({d.x * d.x, d.x * d.y, d.y * d.y, 1.0});
    }
    if (!RS_Math::linearSolver(rows, c)) {
        return false;
    }
    data.center = centre;
    return createFromQuadratic(c);
}

// Takes A, B, C of A·x² + B·x·y + C·y² = 1, a conic about its own centre. The centre is not
// touched here; callers have to set it.
bool RS_Ellipse::createFromQuadratic(const std::vector<double>& coefficients)
{
    if (coefficients.size() != 3) {
        return false;
    }
    const double A = coefficients[0];
    const double B = coefficients[1];
    const double C = coefficients[2];
    // The eigenvalues of the form are (f − d)/2 and (f + d)/2, and a semi-axis is one over the
    // root of its eigenvalue.
    const double d = std::hypot(A - C, B);
    const double f = A + C;
    // The smaller eigenvalue (f − d)/2 of the form must be positive.
    if (d >= f) {
        return false;
    }
    // The major axis is the eigenvector of the smaller eigenvalue.
    const double angle = A >= C ? std::atan2(A - C + d, -B) : std::atan2(-B, d - (A - C));
    // The smaller eigenvalue belongs to the longer axis. A = 0.25, B = 0, C = 1 give d = 0.75 and
    // f = 1.25, so the eigenvalue is 0.25 and the major radius 2.
    data.majorP = RS_Vector(angle) / std::sqrt(0.5 * (f - d));
    // The root of smaller over larger eigenvalue, hence never above 1. In the same example it is
    // the root of 0.5/2, which is 0.5.
    data.ratio = std::sqrt((f - d) / (f + d));
    data.angle1 = 0.0;
    data.angle2 = 0.0;
    return true;
}

bool RS_Ellipse::createFromQuadratic(const LC_Quadratic& q)
{
    if (!q.isQuadratic()) {
        return false;
    }
    const double A = q.getQuad()(0, 0);
    // The symmetric matrix holds half of the x·y coefficient in each off-diagonal place, so it is
    // doubled here and again when the centred form is passed on.
    const double B = 2.0 * q.getQuad()(0, 1);
    const double C = q.getQuad()(1, 1);
    const double D = q.getLinear()(0);
    const double E = q.getLinear()(1);
    // The discriminant is negative for an ellipse; zero means a parabola and positive a hyperbola.
    // The check also keeps the division for the centre away from zero.
    const double det = B * B - 4.0 * A * C;
    if (det >= -kEllipseMachineEpsilon) {
        return false;
    }
    // The centre is where both partial derivatives vanish: 2A·x + B·y + D = 0 and B·x + 2C·y + E =
    // 0, solved by Cramer's rule.
    const RS_Vector centre((2.0 * C * D - B * E) / det, (2.0 * A * E - B * D) / det);
    LC_Quadratic centred = q;
    // Moved to the origin, the conic loses its linear terms, so only the quadratic part and the
    // constant have to be read from it.
    centred.move(-centre);
    if (centred.constTerm() >= -kEllipseMachineEpsilon) {
        return false;
    }
    // Scales the form so that it equals 1 on the curve, as the overload above expects. For x² +
    // 4y² − 4 = 0 the factor is 0.25, which gives 0.25·x² + y² = 1.
    const double k = -1.0 / centred.constTerm();
    const LC_Quadratic::Matrix& m = centred.getQuad();
    if (!createFromQuadratic({m(0, 0) * k, 2.0 * m(0, 1) * k, m(1, 1) * k})) {
        return false;
    }
    // Set rather than moved by: an ellipse that did not start at the origin must not end up off the conic.
    data.center = centre;
    return true;
}

// Builds the ellipse as the projective image of the circle inscribed in a square: find the tangent
// points on the four sides, then the centre, then fit the conic. Trapezoids and parallelograms
// take routes of their own.
bool RS_Ellipse::createInscribeQuadrilateral(const std::vector<RS_Line*>& lines)
{
    if (lines.size() != 4) {
        return false;
    }
    // The false keeps ownership with the caller, so the lines survive when this temporary
    // container goes.
    RS_EntityContainer given(nullptr, false);
    for (RS_Line* l : lines) {
        given.addEntity(l);
    }
    const RS_VectorSolutions corners = RS_Information::createQuadrilateral(given);
    if (corners.size() != 4) {
        return false;
    }
    // The sides are rebuilt from the ordered corners, so that side i ends where side i + 1 starts.
    // The indexing below depends on that order.
    std::vector<RS_Line> quad;
    quad.reserve(4);
    for (int i = 0; i < 4; ++i) {
        quad.emplace_back(corners[i], corners[(i + 1) % 4]);
    }
    RS_Line diagonal1(quad[0].getStartpoint(), quad[1].getEndpoint());
    RS_Line diagonal2(quad[1].getStartpoint(), quad[2].getEndpoint());
    const RS_VectorSolutions centreOfProjection = RS_Information::getIntersectionLineLine(&diagonal1, &diagonal2);
    if (centreOfProjection.empty()) {
        return false;
    }
    // The diagonals cross at the image of the square's centre. The chords joining opposite tangent
    // points pass through it too.
    const RS_Vector P = centreOfProjection[0];

    // Tangent points on quad[1], quad[3], quad[2], quad[0], as far as found.
    std::vector<RS_Vector> tangent;
    int parallelCount = 0;
    int parallelIndex = 0;
    for (int i = 0; i < 2; ++i) {
        // In the square, the chord between two opposite tangent points is parallel to the other
        // two sides. After projection it therefore runs through P and the point where those two
        // sides meet, or stays parallel to them if they do not meet.
        const RS_VectorSolutions opposite = RS_Information::getIntersectionLineLine(&quad[i], &quad[i + 2]);
        RS_Vector direction;
        if (!opposite.empty()) {
            direction = opposite[0] - P;
        } else {
            direction = quad[i].getEndpoint() - quad[i].getStartpoint();
            ++parallelCount;
            parallelIndex = i;
        }
        // For the square (0,0), (4,0), (4,4), (0,4) P is (2,2). The first ray hits sides 1 and 3
        // at (4,2) and (0,2), the second hits sides 2 and 0 at (2,4) and (2,0).
        RS_Line ray(P, P + direction);
        for (int j : {i + 1, (i + 3) % 4}) {
            const RS_VectorSolutions hit = RS_Information::getIntersectionLineLine(&ray, &quad[j]);
            if (!hit.empty()) {
                tangent.push_back(hit[0]);
            }
        }
    }
    if (tangent.size() < 3) {
        return false;
    }
    // The line from the meeting point of two tangents through the middle of their chord passes
    // through the centre of the conic. Two such lines fix it: in the square above, those from
    // (4,4) through (3,3) and from (0,4) through (1,3) cross at (2,2).
    const RS_Line toCentre1(quad[1].getEndpoint(), (tangent[0] + tangent[2]) * 0.5);
    const RS_Line toCentre2(quad[2].getEndpoint(), (tangent[1] + tangent[2]) * 0.5);
    const RS_VectorSolutions centres = RS_Information::getIntersection(&toCentre1, &toCentre2, false);
    if (centres.empty() || !centres[0].valid) {
        return false;
    }
    const RS_Vector O = centres[0];

    if (parallelCount == 1) {
        // A trapezoid: only an isosceles one has an inscribed ellipse centred between the parallel sides.
        const RS_Line& s = quad[parallelIndex];
        const RS_Line& o = quad[parallelIndex + 2];
        // Halfway between the middles of the parallel sides. It is equally far from both ends of a
        // parallel side only when the legs match, which the next test uses.
        const RS_Vector c = (s.getMiddlePoint() + o.getMiddlePoint()) * 0.5;
        if (std::fabs(c.distanceTo(s.getStartpoint()) - c.distanceTo(s.getEndpoint())) > RS_Const::Tolerance) {
            return false;
        }
        // Half the height of the trapezoid, which is the semi-axis across the parallel sides.
        const double d = s.getDistanceToPoint(c, nullptr, RS2::ResolveNone, RS_Const::NoDistance);
        const double ls = s.getLength();
        const double lo = o.getLength();
        if (d < RS_Const::Tolerance || std::fabs(ls - lo) < RS_Const::Tolerance) {
            return false;
        }
        // The slope of a leg against the parallel sides: the height 2d over half the difference of
        // their lengths.
        const double k = 4.0 * d / std::fabs(ls - lo);
        // A leg meets the symmetry axis at (ls + lo)/4 times k from the centre, and x is d over
        // that height. At 1 or more no ellipse fits between the legs.
        const double x = d / (0.25 * (ls + lo) * k);
        if (x >= 1.0) {
            return false;
        }
        // The ratio that makes the legs tangent. Parallel sides 8 and 2 at height 4 give d = 2, k
        // = 4/3, x = 0.6 and a slope of 1: a circle of radius 2.
        const double slope = k * std::tan(std::asin(x));
        data.center = RS_Vector(0.0, 0.0);
        data.majorP = RS_Vector(d / slope, 0.0);
        data.ratio = slope;
        data.angle1 = 0.0;
        data.angle2 = 0.0;
        // This overload turns about the origin, so the ellipse is built there and gets its real
        // centre only after the turn.
        rotate(s.getAngle1());
        data.center = c;
        return true;
    }

    // From here the tangent points are relative to the centre, as the centred form A·x² + B·x·y +
    // C·y² = 1 requires.
    for (RS_Vector& t : tangent) {
        t -= O;
    }
    // Points symmetric about the centre give the same row; each pair counts once.
    std::vector<std::vector<double>> rows;
    for (const RS_Vector& t : tangent) {
        const std::vector<double> row{t.x * t.x, t.x * t.y, t.y * t.y};
        const double length = std::sqrt(row[0] * row[0] + row[1] * row[1] + row[2] * row[2]);
        // The squares and the product do not change when a point is negated, so opposite tangent
        // points give equal rows apart from rounding. The tolerance grows with the row's length to
        // work at any drawing scale.
        const bool seen = std::any_of(rows.begin(), rows.end(), [&](const std::vector<double>& r) {
            return std::sqrt((r[0] - row[0]) * (r[0] - row[0]) + (r[1] - row[1]) * (r[1] - row[1])
                             + (r[2] - row[2]) * (r[2] - row[2]))
                < kEllipseSameRowTolerance * length;
        });
        if (!seen) {
            rows.push_back({row[0], row[1], row[2], 1.0});
        }
    }
    if (rows.size() == 2) {
        // A parallelogram: the first and third tangent points lie on conjugate semi-diameters.
        const RS_Vector v = tangent[0];
        const double vLength = v.magnitude();
        if (vLength < RS_Const::SquaredTolerance) {
            return false;
        }
        // The cosine and sine of minus the direction of v: rotating by it lays the first
        // semi-diameter on the x axis.
        const RS_Vector toAxis(v.x / vLength, -v.y / vLength);
        RS_Vector p = tangent[2];
        p.rotate(toAxis);
        // The two semi-diameters must not be parallel, since the coefficients below divide by p.y.
        if (std::fabs(p.y) < RS_Const::Tolerance || p.squared() < RS_Const::SquaredTolerance) {
            return false;
        }
        const double u = 1.0 / (vLength * vLength);
        const double w = 1.0 / (p.y * p.y);
        // The conic through conjugate semi-diameters (|v|,0) and p. For |v| = 2 and p = (1,1), u
        // is 0.25 and w is 1, giving 0.25, -0.5 and 1.25; both (2,0) and (1,1) then yield exactly
        // 1.
        if (!createFromQuadratic({u, -2.0 * u * p.x / p.y, w + u * w * p.x * p.x})) {
            return false;
        }
        data.center = O;
        // Undoes the turn by toAxis, about the centre that was just set.
        rotate(O, RS_Vector(toAxis.x, -toAxis.y));
        return true;
    }
    if (rows.size() == 4) {
        // Three rows determine the three coefficients; the solver wants a square system, so the
        // fourth is left out.
        rows.pop_back();
        std::vector<double> c;
        if (!RS_Math::linearSolver(rows, c) || !createFromQuadratic(c)) {
            return false;
        }
        data.center = O;
        return true;
    }
    return false;
}

// --- Points and directions ---

RS_Vector RS_Ellipse::getEllipsePoint(double t) const
{
    // The value t is the ellipse parameter, not the direction seen from the centre. With radii 2
    // and 1, t = 45 degrees gives (1.414, 0.707), seen at about 26.6 degrees. The stored angle1
    // and angle2 are parameters of this kind.
    const double a = getMajorRadius();
    RS_Vector p(a * std::cos(t), a * data.ratio * std::sin(t));
    p.rotate(getAngle());
    return data.center + p;
}

double RS_Ellipse::getEllipseAngle(const RS_Vector& p) const
{
    RS_Vector v = p - data.center;
    v.rotate(-getAngle());
    // Inverse of getEllipsePoint: shrinking x by the ratio gives both coordinates the same factor,
    // so the angle becomes the parameter. The point (1.414, 0.707) with ratio 0.5 turns into
    // (0.707, 0.707), 45 degrees. The point need not lie on the curve.
    v.x *= data.ratio;
    return v.angle();
}

RS_Vector RS_Ellipse::getStartpoint() const
{
    // A whole ellipse has no ends. Callers that can meet one must check valid before using the
    // result.
    return isEllipticArc() ? getEllipsePoint(data.angle1) : RS_Vector(false);
}

RS_Vector RS_Ellipse::getEndpoint() const { return isEllipticArc() ? getEllipsePoint(data.angle2) : RS_Vector(false); }

// With one middle point there is only one candidate, so the centre passed as coordinate has no
// influence on which point is found.
RS_Vector RS_Ellipse::getMiddlePoint() const { return getNearestMiddle(getCenter(), nullptr, 1); }

RS_VectorSolutions RS_Ellipse::getFoci() const
{
    // Worked out on a copy, because the axes may have to be swapped first: the root below needs a
    // ratio of at most 1. Major radius 5 with ratio 0.6 puts the foci 4 from the centre.
    RS_Ellipse e(*this);
    if (e.data.ratio > 1.0) {
        e.switchMajorMinor();
    }
    const RS_Vector vp = e.data.majorP * std::sqrt(1.0 - e.data.ratio * e.data.ratio);
    return RS_VectorSolutions({e.data.center + vp, e.data.center - vp});
}

RS_VectorSolutions RS_Ellipse::getRefPoints() const
{
    RS_VectorSolutions ret;
    // These are the grab points that moveRef recognises, so a point added here needs a matching
    // case there.
    if (isEllipticArc()) {
        ret.push_back(getStartpoint());
        ret.push_back(getEndpoint());
    }
    ret.push_back(data.center);
    ret.push_back(getFoci());
    ret.push_back(getMajorPoint());
    ret.push_back(getMinorPoint());
    return ret;
}

double RS_Ellipse::getDirection1() const
{
    const double s = std::sin(data.angle1);
    const double c = std::cos(data.angle1);
    // The derivative of the curve at the start, in the direction of travel, so it points into the
    // arc. A reversed arc runs towards smaller parameters, which flips the sign.
    const RS_Vector dir = data.reversed ? RS_Vector(s, -data.ratio * c) : RS_Vector(-s, data.ratio * c);
    return dir.angle() + getAngle();
}

double RS_Ellipse::getDirection2() const
{
    const double s = std::sin(data.angle2);
    const double c = std::cos(data.angle2);
    // At the end the signs are opposite to getDirection1: the vector points back into the arc,
    // against the direction of travel.
    const RS_Vector dir = data.reversed ? RS_Vector(-s, data.ratio * c) : RS_Vector(s, -data.ratio * c);
    return dir.angle() + getAngle();
}

RS_VectorSolutions RS_Ellipse::getTangentPoint(const RS_Vector& point) const
{
    const double a = getMajorRadius();
    if (a < RS_Const::Tolerance || data.ratio < RS_Const::Tolerance) {
        return {};
    }
    const double phi = getAngle();
    RS_Vector local = point - data.center;
    local.rotate(-phi);
    // Stretching y by one over the ratio makes the ellipse a circle of radius a. Tangents stay
    // tangents under such a stretch, so the circle's answer only has to be squeezed, turned and
    // moved back.
    local.y /= data.ratio;
    RS_VectorSolutions sol = RS_Circle(nullptr, RS_CircleData(RS_Vector(0.0, 0.0), a)).getTangentPoint(local);
    for (RS_Vector& v : sol) {
        v.y *= data.ratio;
        v.rotate(phi);
        v += data.center;
    }
    return sol;
}

RS_Vector RS_Ellipse::getTangentDirection(const RS_Vector& point) const
{
    const double a = getMajorRadius();
    if (a < RS_Const::Tolerance || data.ratio < RS_Const::Tolerance) {
        return RS_Vector(false);
    }
    const double phi = getAngle();
    RS_Vector local = point - data.center;
    local.rotate(-phi);
    local.y /= data.ratio;
    RS_Vector dir = RS_Circle(nullptr, RS_CircleData(RS_Vector(0.0, 0.0), a)).getTangentDirection(local);
    // A direction goes back through the same squeeze and turn but is not shifted by the centre.
    // Its length is not normalised.
    dir.y *= data.ratio;
    dir.rotate(phi);
    return dir;
}

// --- Snapping queries ---

RS_Vector RS_Ellipse::getNearestEndpoint(const RS_Vector& coord, double* dist) const
{
    const RS_Vector start = getStartpoint();
    const RS_Vector end = getEndpoint();
    if (!start.valid) {
        if (dist != nullptr) {
            *dist = RS_Const::NoDistance;
        }
        return start;
    }
    const double toStart = coord.squaredTo(start);
    const double toEnd = coord.squaredTo(end);
    // The start wins a tie. The squared distances avoid a root until dist is asked for.
    const bool endWins = toEnd < toStart;
    if (dist != nullptr) {
        *dist = std::sqrt(endWins ? toEnd : toStart);
    }
    return endWins ? end : start;
}

RS_Vector RS_Ellipse::getNearestPointOnEntity(const RS_Vector& coord, bool onEntity, double* dist,
                                              RS_Entity** entity) const
{
    if (!coord.valid) {
        if (dist != nullptr) {
            *dist = RS_Const::NoDistance;
        }
        return RS_Vector(false);
    }
    if (entity != nullptr) {
        *entity = const_cast<RS_Ellipse*>(this);
    }
    const double a = getMajorRadius();
    const double b = a * data.ratio;
    const double phi = getAngle();
    RS_Vector local = coord - data.center;
    local.rotate(-phi);
    const double x = local.x;
    const double y = local.y;
    // Setting the derivative of the squared distance to zero gives s·(X − P·c) = Y·c for cosine c
    // and sine s of the foot. With c² + s² = 1 this becomes the quartic in c below. P vanishes for
    // a circle, which has its own branches.
    const double P = 2.0 * (a * a - b * b);
    const double X = 2.0 * a * x;
    const double Y = 2.0 * b * y;

    // Candidate feet as (cos t, sin t) pairs.
    std::vector<std::pair<double, double>> feet;
    if (P * P > RS_Const::SquaredTolerance) {
        const std::vector<double> roots =
            RS_Math::quarticSolver({-2.0 * X / P, (X * X + Y * Y) / (P * P) - 1.0, 2.0 * X / P, -X * X / (P * P)});
        for (double c : roots) {
            if (std::fabs(c) > 1.0 + kEllipseCosineSlack) {
                continue; // no real point of the ellipse has this cosine
            }
            // Rounding can push a root slightly past 1, which would make the square root below
            // imaginary.
            c = std::clamp(c, -1.0, 1.0);
            const double denominator = X - P * c;
            // The sine from the same condition, so that it comes with the right sign, which c² +
            // s² = 1 alone would leave open.
            const double s = Y * c / denominator;
            if (!std::isfinite(s) || std::fabs(c * c + s * s - 1.0) > kEllipseCosineSlack) {
                // The sine cannot come from this root (a point on the major axis inside the evolute, where the
                // root is double): the feet lie symmetric about the axis.
                const double sine = std::sqrt(std::max(0.0, 1.0 - c * c));
                // With radii 2 and 1 and the local point (0.5, 0), P is 6 and X is 2. The cosine
                // is 1/3 and its division 0/0, so the feet are (0.667, ±0.943).
                feet.emplace_back(c, sine);
                feet.emplace_back(c, -sine);
                continue;
            }
            // The second derivative of the squared distance rules out the farthest points.
            if (P + (X - 2.0 * c * P) * c + Y * s < 0.0) {
                continue;
            }
            feet.emplace_back(c, s);
        }
        if (roots.empty()) {
            return coord;
        }
    } else if (std::fabs(X) < std::numeric_limits<double>::min()) {
        // A circle and a point on its local y axis: the nearer end of that axis.
        feet.emplace_back(0.0, y < 0.0 ? -1.0 : 1.0);
    } else {
        // On a circle the foot lies on the ray through the point. This gives both ends of that
        // diameter, and the sign test in the loop drops the far one.
        const double q = Y / X;
        const double c = std::sqrt(1.0 / (1.0 + q * q));
        for (double cc : {c, -c}) {
            const double s = Y * cc / X;
            if (X * cc + Y * s < 0.0) {
                continue;
            }
            feet.emplace_back(cc, s);
        }
    }

    double best = 1e20;
    RS_Vector bestPoint(false);
    // More than one local minimum can survive the tests above, so the true nearest is found by
    // comparing distances in the local frame.
    for (const auto& [c, s] : feet) {
        const RS_Vector candidate(a * c, b * s);
        const double d = candidate.squaredTo(local);
        if (d <= best) {
            best = d;
            bestPoint = candidate;
        }
    }
    if (!bestPoint.valid) {
        return coord;
    }
    if (dist != nullptr) {
        *dist = std::sqrt(best);
    }
    bestPoint.rotate(phi);
    bestPoint += data.center;
    if (onEntity && !RS_Math::isAngleBetween(getEllipseAngle(bestPoint), data.angle1, data.angle2, data.reversed)) {
        // The foot lies outside the arc, so the nearer end takes its place; dist is overwritten to
        // match the point returned.
        return getNearestEndpoint(coord, dist);
    }
    return bestPoint;
}

RS_Vector RS_Ellipse::getNearestCenter(const RS_Vector& coord, double* dist) const
{
    if (dist != nullptr) {
        *dist = coord.distanceTo(data.center);
    }
    return data.center;
}

// Snaps to the inner marks that divide the arc into middlePoints + 1 parts. The parts are equal in
// angle seen from the centre, not in parameter or in length.
RS_Vector RS_Ellipse::getNearestMiddle(const RS_Vector& coord, double* dist, int middlePoints) const
{
    if (!isEllipticArc()) {
        if (dist != nullptr) {
            *dist = RS_Const::NoDistance;
        }
        return RS_Vector(false);
    }
    const double a = getMajorRadius();
    const double b = getMinorRadius();
    if (a < RS_Const::Tolerance || b < RS_Const::Tolerance) {
        if (dist != nullptr) {
            *dist = coord.distanceTo(data.center);
        }
        return data.center;
    }
    double amin = data.center.angleTo(getStartpoint());
    double amax = data.center.angleTo(getEndpoint());
    if (data.reversed) {
        // With the ends exchanged a reversed arc can be measured counterclockwise from amin like a
        // forward one.
        std::swap(amin, amax);
    }
    double span = std::fmod(amax - amin + RS_Const::TwoPi, RS_Const::TwoPi);
    // Ends in the same direction stand for a full turn; a span of 0 would also break the division
    // below.
    if (span < RS_Const::Tolerance) {
        span = RS_Const::TwoPi;
    }
    const RS_Vector p = getNearestPointOnEntity(coord, true, dist);
    const double h = std::fmod(data.center.angleTo(p) - amin + 2.0 * RS_Const::TwoPi, RS_Const::TwoPi);
    const int n = middlePoints + 1;
    // Rounds to the nearest mark. On an arc from 0 to 90 degrees with two middle points n is 3,
    // and a nearest point at 50 degrees gives 2.17, so mark 2 at 60 degrees.
    int i = static_cast<int>(std::trunc(h / span * n + 0.5));
    // Marks 0 and n are the arc's own ends, which are not middles.
    i = std::clamp(i, 1, std::max(1, n - 1));
    const double phi = getAngle();
    const double theta = amin + span * i / n - phi;
    RS_Vector result(std::cos(theta), std::sin(theta));
    // Brings the unit direction out to the curve: theta is a true angle here, not a parameter.
    // With radii 2 and 1 at 45 degrees the divisor is 0.79 and the point (0.894, 0.894).
    result /= RS_Vector(std::cos(theta) / a, std::sin(theta) / b).magnitude();
    result.rotate(phi);
    result += data.center;
    if (dist != nullptr) {
        *dist = result.distanceTo(coord);
    }
    return result;
}

RS_Vector RS_Ellipse::getNearestQuadrantpoint(const RS_Vector& coord, double* dist) const
{
    if (data.majorP.magnitude() < RS_Const::Tolerance) {
        if (dist != nullptr) {
            *dist = coord.distanceTo(data.center);
        }
        return data.center;
    }
    // The four axis ends are candidates whether or not the arc covers them. The strict comparison
    // keeps the earlier one on a tie.
    const RS_Vector& m = data.majorP;
    const RS_Vector candidates[4] = {data.center + m, data.center - m,
                                     data.center + RS_Vector(m.y * data.ratio, -m.x * data.ratio),
                                     data.center + RS_Vector(-m.y * data.ratio, m.x * data.ratio)};
    RS_Vector best = candidates[0];
    double bestDist = coord.distanceTo(best);
    for (int i = 1; i < 4; ++i) {
        const double d = coord.distanceTo(candidates[i]);
        if (d < bestDist) {
            bestDist = d;
            best = candidates[i];
        }
    }
    if (dist != nullptr) {
        *dist = bestDist;
    }
    return best;
}

// The same curve with a ratio of at most 1 and a forward sweep, which the length formulas rely on.
// The borders are refreshed because getNearestDist reads them for a flat ellipse.
RS_Ellipse RS_Ellipse::normalisedCopy() const
{
    RS_Ellipse e(*this);
    e.calculateBorders();
    if (e.data.ratio > 1.0) {
        e.switchMajorMinor();
    }
    if (e.data.reversed) {
        std::swap(e.data.angle1, e.data.angle2);
        e.data.reversed = false;
    }
    return e;
}

RS_Vector RS_Ellipse::getNearestDist(double distance, const RS_Vector& coord, double* dist) const
{
    if (!isEllipticArc()) {
        return RS_Vector(false);
    }
    const RS_Ellipse e = normalisedCopy();
    if (e.getMajorRadius() < RS_Const::Tolerance) {
        return RS_Vector(false);
    }
    if (data.ratio < RS_Const::Tolerance) {
        return RS_Line(e.borderMin, e.borderMax).getNearestDist(distance, coord, dist);
    }
    const double a1 = e.data.angle1;
    double x2 = e.data.angle2;
    // Keeps the end ahead of the start when the arc passes parameter 0, and turns coinciding ends
    // into a full turn.
    if (x2 < a1 + RS_Const::AngleTolerance) {
        x2 += RS_Const::TwoPi;
    }
    const double arcLength = e.getEllipseLength(a1, x2);
    if (distance > arcLength + RS_Const::Tolerance) {
        return RS_Vector(false);
    }
    if (distance > arcLength - RS_Const::Tolerance) {
        return getNearestEndpoint(coord, dist);
    }
    // Equal parameters are read as a full turn by getEllipseLength, so this is the perimeter.
    const double perimeter = e.getEllipseLength(0.0, 0.0);
    const double length = e.getLength();
    double target;
    // The target counts forward from angle1 round the whole ellipse. A positive distance leads
    // away from the arc and a negative one into it. With perimeter 10 and arc length 4, distance 1
    // gives 9 near the start and 5 near the end; -1 gives 1 and 3.
    if (coord.squaredTo(e.getStartpoint()) <= coord.squaredTo(e.getEndpoint())) {
        target = distance > 0.0 ? perimeter - distance : -distance;
    } else {
        target = length + distance;
    }
    const double a = e.getMajorRadius();
    const double eps2 = 1.0 - e.data.ratio * e.data.ratio;
    // f(t) = arc length from angle1 to t − target, with the exact first and second derivatives.
    auto f = [&](double t) {
        const double c = std::cos(t);
        const double s = std::sin(t);
        // The speed along the curve, relative to the major radius. The clamp stops rounding from
        // making it imaginary, and a speed of 0 would divide by zero in the second derivative.
        const double root = std::sqrt(std::max(0.0, 1.0 - eps2 * c * c));
        const double d1 = a * root;
        const double d2 = root > 0.0 ? a * eps2 * c * s / root : 0.0;
        return std::make_tuple(e.getEllipseLength(a1, t) - target, d1, d2);
    };
    std::uintmax_t iterations = kEllipseMaxLengthIterations;
    double t = 0.0;
    try {
        // Starts half a turn ahead, in the middle of the bracket. The bracket ends just short of a
        // full turn, because a1 and a1 + 2π reduce to the same parameter. The 53 asks for the full
        // precision of a double.
        t = boost::math::tools::halley_iterate(f, a1 + RS_Const::Pi, a1,
                                               a1 + RS_Const::TwoPi - RS_Const::AngleTolerance, 53, iterations);
    } catch (const std::exception&) {
        // The root finder throws where it finds no root (a needle-thin ellipse leaves it at a local minimum).
        // Snapping asks this on every pointer move, so a failed search is no point, never an exception.
        return RS_Vector(false);
    }
    const RS_Vector result = e.getEllipsePoint(t);
    if (dist != nullptr) {
        *dist = result.distanceTo(coord);
    }
    return result;
}

RS_Vector RS_Ellipse::getNearestOrthTan(const RS_Vector& coord, const RS_Line& normal, bool onEntity) const
{
    if (!coord.valid) {
        return RS_Vector(false);
    }
    RS_Vector d = normal.getEndpoint() - normal.getStartpoint();
    if (d.squared() < 1.5e-15) {
        return RS_Vector(false);
    }
    const double phi = getAngle();
    const double a = getMajorRadius();
    const double b = a * data.ratio;
    d.rotate(-phi);
    // The normal at parameter t is parallel to (cos t/a, sin t/b), so t is the angle of the
    // direction with its y multiplied by the ratio. A normal along the major axis gives 0 and then
    // 180 degrees, the two ends of that axis.
    d.y *= data.ratio;
    double theta = d.angle();
    std::vector<RS_Vector> points;
    for (int k = 0; k < 2; ++k) {
        // Without onEntity both opposite points qualify. With it those off the arc drop out,
        // possibly leaving one or none.
        if (!onEntity || RS_Math::isAngleBetween(theta, data.angle1, data.angle2, data.reversed)) {
            points.emplace_back(a * std::cos(theta), b * std::sin(theta));
        }
        theta = RS_Math::correctAngle(theta + RS_Const::Pi);
    }
    if (points.empty()) {
        return RS_Vector(false);
    }
    for (RS_Vector& p : points) {
        p.rotate(phi);
    }
    RS_Vector chosen = points.front();
    // The two candidates lie opposite each other, so a positive product means the second is on the
    // side of coord. When coord is level with both, the first is kept.
    if (points.size() == 2 && RS_Vector::dotP(points[1], coord - data.center) > 0.0) {
        chosen = points[1];
    }
    return data.center + chosen;
}

bool RS_Ellipse::isPointOnEntity(const RS_Vector& coord, double tolerance) const
{
    const double a = getMajorRadius();
    const double b = a * data.ratio;
    RS_Vector v = coord - data.center;
    v.rotate(-getAngle());
    // A radius near zero cannot be divided by, so a flat ellipse is tested as the segment along
    // its remaining axis.
    if (a < RS_Const::Tolerance) {
        return std::fabs(v.x) < RS_Const::Tolerance && std::fabs(v.y) < b;
    }
    if (b < RS_Const::Tolerance) {
        return std::fabs(v.y) < RS_Const::Tolerance && std::fabs(v.x) < a;
    }
    v.x /= a;
    v.y /= b;
    // Measured in the unit-circle frame, so the tolerance is relative and not a drawing distance.
    // With major radius 10, the point (10.1, 0) is off by 1.0201 − 1 = 0.0201.
    if (std::fabs(tolerance) < std::fabs(v.squared() - 1.0)) {
        return false;
    }
    // After division by both radii the plain angle of v already is the ellipse parameter.
    return RS_Math::isAngleBetween(v.angle(), data.angle1, data.angle2, data.reversed);
}

// --- Length and area ---

double RS_Ellipse::getLength() const
{
    // Swaps axes and ends as needed, since getEllipseLength counts forward and expects a ratio of
    // at most 1.
    const RS_Ellipse e = normalisedCopy();
    return e.getEllipseLength(e.data.angle1, e.data.angle2);
}

// The length from parameter x1 forward to x2, split into half turns, which have a closed form, and
// the remainders. Equal parameters count as a full turn.
double RS_Ellipse::getEllipseLength(double x1, double x2) const
{
    const double a = getMajorRadius();
    const double k = std::sqrt(std::max(0.0, 1.0 - data.ratio * data.ratio));
    x1 = RS_Math::correctAngle(x1);
    x2 = RS_Math::correctAngle(x2);
    if (x2 < x1 + RS_Const::AngleTolerance) {
        x2 += RS_Const::TwoPi;
    }
    double length = 0.0;
    if (x2 >= RS_Const::Pi) {
        // A half turn measures twice the complete elliptic integral wherever it starts. From 90 to
        // 270 degrees this counts 1 − 0 = 1 half turn, and the equal remainders of 90 degrees add
        // nothing.
        const double halfTurns = std::trunc((x2 + RS_Const::AngleTolerance) / RS_Const::Pi)
            - std::trunc((x1 + RS_Const::AngleTolerance) / RS_Const::Pi);
        length = 2.0 * halfTurns * boost::math::ellint_2(k);
    }
    const double y1 = std::fmod(x1, RS_Const::Pi);
    const double y2 = std::fmod(x2, RS_Const::Pi);
    if (std::fabs(y2 - y1) > RS_Const::AngleTolerance) {
        // This may be negative: from 170 to 190 degrees one half turn is counted above, and the
        // remainders 10 and 170 take the surplus off again.
        length += ellipseCosineIntegral(k, y2) - ellipseCosineIntegral(k, y1);
    }
    return a * length;
}

// The integral of x·dy along the curve, the contribution of this edge to the area of a closed
// outline. A half circle of radius 1 about the origin, from 0 to 180 degrees, gives π/2.
double RS_Ellipse::areaLineIntegral() const
{
    const double a = getMajorRadius();
    const double b = a * data.ratio;
    if (!isEllipticArc()) {
        return RS_Const::Pi * a * b;
    }
    const double phi = getAngle();
    const double cx = data.center.x;
    const double delta = getAngleLength();
    // The part of the antiderivative that depends only on the position at each end. The part
    // growing with the parameter, a·b/2 per radian, is added through delta.
    auto F = [&](double t, const RS_Vector& p) {
        const double c = std::cos(t);
        return cx * p.y + 0.25 * (a * a + b * b) * std::sin(2.0 * phi) * c * c
            + 0.25 * a * b * std::cos(2.0 * phi) * std::sin(2.0 * t);
    };
    const double ends = F(data.angle2, getEndpoint()) - F(data.angle1, getStartpoint());
    // A reversed arc swaps the roles of its ends. The sign change makes the result the same as for
    // the forward arc over the same curve, so the direction of travel has to be handled by the
    // caller.
    return 0.5 * a * b * delta + (data.reversed ? -ends : ends);
}

LC_Quadratic RS_Ellipse::getQuadratic() const
{
    const double a2 = data.majorP.squared();
    const double b2 = a2 * data.ratio * data.ratio;
    if (a2 < RS_Const::SquaredTolerance || b2 < RS_Const::SquaredTolerance) {
        return LC_Quadratic();
    }
    // The coefficients of x²/a² + y²/b² − 1 = 0 in the ellipse's own frame. The turn has to come
    // before the move, while the centre is still at the origin.
    LC_Quadratic q({1.0 / a2, 0.0, 1.0 / b2, 0.0, 0.0, -1.0});
    q.rotate(getAngle());
    q.move(data.center);
    return q;
}

// --- Editing ---

void RS_Ellipse::move(const RS_Vector& offset)
{
    data.center.move(offset);
    // A shift does not alter the shape, so the box is shifted along instead of being worked out
    // again.
    moveBorders(offset);
}

void RS_Ellipse::rotate(const RS_Vector& center, const double& angle)
{
    rotate(center, RS_Vector(std::cos(angle), std::sin(angle)));
}

void RS_Ellipse::rotate(const RS_Vector& center, const RS_Vector& angleVector)
{
    data.center.rotate(center, angleVector);
    data.majorP.rotate(angleVector);
    calculateBorders();
}

void RS_Ellipse::rotate(double angle) { rotate(RS_Vector(std::cos(angle), std::sin(angle))); }

void RS_Ellipse::rotate(const RS_Vector& angleVector)
{
    // Turns about the drawing origin, so the centre travels too. Use the overloads that take a
    // centre to turn the ellipse in place.
    data.center.rotate(angleVector);
    data.majorP.rotate(angleVector);
    calculateBorders();
}

void RS_Ellipse::scale(const RS_Vector& center, const RS_Vector& factor)
{
    // The end points are recorded and scaled on their own, because uneven factors turn the axes
    // and the old parameters then no longer describe the same places.
    const bool arc = isEllipticArc();
    RS_Vector start;
    RS_Vector end;
    if (arc) {
        start = getStartpoint();
        end = getEndpoint();
        start.scale(center, factor);
        end.scale(center, factor);
    }
    data.center.scale(center, factor);
    const double a = getMajorRadius();
    if (a < RS_Const::Tolerance) {
        return;
    }
    const double b = a * data.ratio;
    const double c = data.majorP.x / a;
    const double s = data.majorP.y / a;
    const double fx2 = factor.x * factor.x;
    const double fy2 = factor.y * factor.y;
    // Squared distance from the new centre to the image of parameter t: A + B + (A − B)·cos 2t + K·sin 2t.
    const double A = 0.5 * a * a * (fx2 * c * c + fy2 * s * s);
    const double B = 0.5 * b * b * (fx2 * s * s + fy2 * c * c);
    const double K = c * s * a * b * (fy2 - fx2);
    // A negative factor mirrors the curve and so flips its direction of travel; two negative
    // factors cancel out.
    if (factor.x < 0.0) {
        data.reversed = !data.reversed;
    }
    if (factor.y < 0.0) {
        data.reversed = !data.reversed;
    }
    // The farthest image point marks the new major axis. The expression above peaks where tan 2t =
    // K/(A − B).
    const double t0 = 0.5 * std::atan2(K, A - B);
    RS_Vector major(a * std::cos(t0), b * std::sin(t0));
    major.rotate(RS_Vector(c, s));
    major.scale(factor);
    data.majorP = major;
    // The swing of the squared distance, whose extremes are A + B ± m. A circle of radius 2 scaled
    // by (3,1) has A = 18, B = 2 and m = 16: major radius 6 and ratio √(4/36) = 1/3.
    const double m = std::hypot(A - B, K);
    // A factor of zero collapses the ellipse; keep the ratio a number.
    data.ratio = A + B + m > 0.0 ? std::sqrt(std::max(0.0, A + B - m) / (A + B + m)) : 0.0;
    if (arc) {
        // Measured against the new axes, so centre, majorP and ratio must already hold their final
        // values.
        data.angle1 = getEllipseAngle(start);
        data.angle2 = getEllipseAngle(end);
    }
    correctAngles();
    scaleBorders(center, factor);
}

void RS_Ellipse::mirror(const RS_Vector& axisPoint1, const RS_Vector& axisPoint2)
{
    const bool arc = isEllipticArc();
    RS_Vector start;
    RS_Vector end;
    if (arc) {
        start = getStartpoint();
        end = getEndpoint();
    }
    // Mirrored as copies, so that an axis without direction leaves the ellipse as it was.
    RS_Vector c = data.center;
    RS_Vector m = data.center + data.majorP;
    if (!c.mirror(axisPoint1, axisPoint2).valid) {
        return; // the two axis points coincide: there is no axis
    }
    m.mirror(axisPoint1, axisPoint2);
    data.center = c;
    data.majorP = m - c;
    // Mirroring turns counterclockwise into clockwise, so the flag flips while start and end keep
    // their roles.
    data.reversed = !data.reversed;
    if (arc) {
        start.mirror(axisPoint1, axisPoint2);
        end.mirror(axisPoint1, axisPoint2);
        data.angle1 = getEllipseAngle(start);
        data.angle2 = getEllipseAngle(end);
    }
    correctAngles();
    calculateBorders();
}

void RS_Ellipse::transform(const RS_Matrix&) {}

void RS_Ellipse::moveStartpoint(const RS_Vector& pos)
{
    // Only the parameter changes. A position off the curve is brought onto it through
    // getEllipseAngle, and the ellipse itself keeps its shape.
    data.angle1 = getEllipseAngle(pos);
    correctAngles();
    calculateBorders();
}

void RS_Ellipse::moveEndpoint(const RS_Vector& pos)
{
    data.angle2 = getEllipseAngle(pos);
    correctAngles();
    calculateBorders();
}

void RS_Ellipse::moveRef(const RS_Vector& ref, const RS_Vector& offset, const double& /*tolerance*/)
{
    auto matches = [&](const RS_Vector& p) { return p.valid && (ref - p).squared() < kEllipseRefTolerance; };
    // The cases are tried in a fixed order and the first match wins, so where grab points coincide
    // an arc end goes before the centre, the foci and the axis ends.
    if (isEllipticArc()) {
        const RS_Vector start = getStartpoint();
        if (matches(start)) {
            moveStartpoint(start + offset);
            correctAngles();
            return;
        }
        const RS_Vector end = getEndpoint();
        if (matches(end)) {
            moveEndpoint(end + offset);
            correctAngles();
            return;
        }
    }
    if (matches(data.center)) {
        data.center += offset;
        return;
    }
    if (data.ratio > 1.0) {
        switchMajorMinor();
    }
    const RS_VectorSolutions foci = getFoci();
    for (int i = 0; i < 2; ++i) {
        const RS_Vector focus = foci.get(i);
        if (!matches(focus)) {
            continue;
        }
        const RS_Vector movedFocus = focus + offset;
        // The other focus stays where it is, so the centre moves by half the offset.
        const RS_Vector movedCenter = data.center + offset * 0.5;
        // Keeps the major vector pointing the way it did, whichever focus was grabbed, so the arc
        // does not jump to the opposite side.
        const RS_Vector u =
            data.majorP.dotP(focus - data.center) >= 0.0 ? movedFocus - movedCenter : movedCenter - movedFocus;
        const double f = movedFocus.distanceTo(foci.get(1 - i));
        const double a = getMajorRadius();
        // The major radius is kept, so the foci must stay closer together than its double. A drag
        // beyond that leaves the ellipse unchanged.
        if (u.magnitude() >= RS_Const::SquaredTolerance && a >= RS_Const::Tolerance
            && f * 0.5 < a - RS_Const::Tolerance) {
            data.majorP = u * (a / u.magnitude());
            data.center = movedCenter;
            // From b² = a² − c², with c half the distance between the foci. With a = 5 and foci at
            // ±4, moving the right one to 2 gives f = 6, centre -1 and ratio 0.8.
            data.ratio = std::sqrt(a * a - 0.25 * f * f) / a;
            correctAngles();
            if (data.ratio > 1.0) {
                switchMajorMinor();
            }
        }
        return;
    }
    if (matches(getMajorPoint())) {
        const RS_Vector m = data.majorP + offset;
        const double len = m.magnitude();
        if (len >= RS_Const::Tolerance) {
            // Keeps the minor radius while the major one changes. It must run before majorP is
            // replaced: radii 5 and 3 dragged to length 6 give ratio 3/6 = 0.5.
            data.ratio = data.ratio * getMajorRadius() / len;
            data.majorP = m;
            if (data.ratio > 1.0) {
                switchMajorMinor();
            }
        }
        return;
    }
    if (matches(getMinorPoint())) {
        const RS_Vector n = getMinorPoint() + offset;
        const double a2 = data.majorP.squared();
        if (a2 >= RS_Const::SquaredTolerance) {
            const RS_Vector rel = n - data.center;
            // Only the part of the drag at right angles to the major axis counts, so the axis
            // keeps its direction and length.
            const RS_Vector p = rel - data.majorP * (rel.dotP(data.majorP) / a2);
            const double len = p.magnitude();
            if (len >= RS_Const::Tolerance) {
                data.ratio = len / std::sqrt(a2);
                if (data.ratio > 1.0) {
                    switchMajorMinor();
                }
            }
        }
    }
}

// Describes the same curve with the axes exchanged: majorP (5,0) with ratio 0.6 becomes (0,3) with
// ratio 1.667. A ratio near zero has no inverse, so a flat ellipse is left alone and false is
// returned.
bool RS_Ellipse::switchMajorMinor()
{
    if (std::fabs(data.ratio) < RS_Const::Tolerance) {
        return false;
    }
    const bool arc = isEllipticArc();
    // Taken before the axes change, since the parameters are measured from the major axis and have
    // to be found again afterwards.
    const RS_Vector start = getStartpoint();
    const RS_Vector end = getEndpoint();
    data.majorP = RS_Vector(-data.ratio * data.majorP.y, data.ratio * data.majorP.x);
    data.ratio = 1.0 / data.ratio;
    if (arc) {
        data.angle1 = getEllipseAngle(start);
        data.angle2 = getEllipseAngle(end);
    }
    return true;
}

void RS_Ellipse::correctAngles()
{
    // The references pick the end where the counterclockwise sweep begins, so that forward and
    // reversed arcs share the code below.
    double& s = data.reversed ? data.angle2 : data.angle1;
    double& e = data.reversed ? data.angle1 : data.angle2;
    // Brings the far end within one turn of the near one: 350 and 730 degrees become 350 and 370.
    // Ends that then coincide are read as a full turn, so 0 and 0 become 0 and 2π.
    e = s + std::fmod(e - s, RS_Const::TwoPi);
    if (std::fabs(data.angle1 - data.angle2) < RS_Const::AngleTolerance) {
        e += RS_Const::TwoPi;
    }
}

int RS_Ellipse::getTrimPoint(const RS_Vector& trimCoord, const RS_Vector& /*trimPoint*/)
{
    const double t = getEllipseAngle(trimCoord);
    return RS_Math::getAngleDifference(t, data.angle1, data.reversed)
            > RS_Math::getAngleDifference(data.angle2, t, data.reversed)
        ? 0
        : 1;
}

RS_Vector RS_Ellipse::prepareTrim(const RS_Vector& trimCoord, const RS_VectorSolutions& trimSol)
{
    // Invalid intersections are filtered out first. None left gives an invalid point; a single one
    // is returned without changing the arc.
    std::vector<RS_Vector> solutions;
    for (const RS_Vector& v : trimSol) {
        if (v.valid) {
            solutions.push_back(v);
        }
    }
    if (solutions.empty()) {
        return RS_Vector(false);
    }
    if (solutions.size() == 1) {
        return solutions.front();
    }
    const bool rev = data.reversed;
    // The shorter way round between two parameters, from 0 to π.
    auto dAngle = [](double x, double y) { return std::fabs(std::remainder(x - y, RS_Const::TwoPi)); };
    const double am = getEllipseAngle(trimCoord);
    std::vector<double> ias;
    double ia = 0.0;
    double dmin = std::numeric_limits<double>::max();
    RS_Vector r1(false);
    // Finds the intersection nearest to the picked place and notes the parameters of the others
    // for the neighbour search.
    for (const RS_Vector& v : solutions) {
        const double t = getEllipseAngle(v);
        ias.push_back(t);
        const double d = dAngle(t, am);
        if (d < dmin) {
            dmin = d;
            ia = t;
            r1 = v;
        }
    }
    std::sort(ias.begin(), ias.end());
    const std::size_t n = ias.size();
    double ia2 = 0.0;
    for (std::size_t j = 0; j < n; ++j) {
        if (RS_Math::isSameDirection(ia, ias[j], RS_Const::Tolerance)) {
            // In sorted order, wrapping round at the ends, the second cut is the neighbour of the
            // first on the pick's side, so that the two enclose the pick. For cuts at 30, 100 and
            // 200 degrees and a pick at 80 they are 100 and 30.
            const double previous = ias[(j + n - 1) % n];
            const double next = ias[(j + 1) % n];
            ia2 = RS_Math::isAngleBetween(am, previous, ia, false) ? previous : next;
            break;
        }
    }
    RS_Vector r2(false);
    // Sorting separated the parameters from their points, so the point of the second cut is looked
    // up by its parameter.
    for (const RS_Vector& v : solutions) {
        if (RS_Math::isSameDirection(ia2, getEllipseAngle(v), RS_Const::Tolerance)) {
            r2 = v;
            break;
        }
    }
    // A whole turn has no ends to trim to, so the arc is set to run between the two cuts. The swap
    // makes sure that the part kept is the one holding the pick.
    if (RS_Math::isSameDirection(data.angle1, data.angle2, RS_Const::AngleTolerance)
        || RS_Math::isSameDirection(ia2, ia, RS_Const::Tolerance)) {
        if (!RS_Math::isAngleBetween(am, ia, ia2, rev)) {
            std::swap(ia, ia2);
            std::swap(r1, r2);
        }
        data.angle1 = ia;
        data.angle2 = ia2;
        calculateBorders();
        return dAngle(ia, am) > dAngle(ia2, am) ? r2 : r1;
    }
    const double d = dAngle(ia, am);
    const double d2 = dAngle(ia2, am);
    double e1 = dAngle(data.angle1, am);
    double e2 = dAngle(data.angle2, am);
    RS_Vector result = r1;
    // An end of the arc is nearer to the pick than either cut.
    if (std::min(d, d2) > std::min(e1, e2)) {
        if (RS_Math::isAngleBetween(ia, data.angle1, data.angle2, rev)
            && RS_Math::isAngleBetween(ia2, data.angle1, data.angle2, rev)) {
            // Both cuts lie on the arc, so it shrinks to the part between them that holds the
            // pick. The values e1 and e2 are then renewed to belong to the new ends.
            if (RS_Math::isAngleBetween(am, ia2, ia, rev)) {
                data.angle1 = ia2;
                data.angle2 = ia;
                e2 = d;
                e1 = d2;
            } else {
                data.angle1 = ia;
                data.angle2 = ia2;
                e2 = d2;
                e1 = d;
            }
        }
        if ((e2 > e1 && RS_Math::isAngleBetween(ia2, ia, data.angle1, rev))
            || (e2 < e1 && RS_Math::isAngleBetween(ia2, data.angle2, ia, rev))) {
            result = r2;
        }
    } else {
        if (d > d2) {
            result = r2;
            ia = ia2;
        }
        const double a1 = data.angle1;
        const double a2 = data.angle2;
        if (RS_Math::isAngleBetween(ia, a1, a2, rev)) {
            // The picked part is kept and the end beyond the cut moves onto it. On an arc from 0
            // to 180 degrees with a cut at 90, a pick at 60 sets angle2 to 90.
            if (RS_Math::isAngleBetween(am, a1, ia, rev)) {
                data.angle2 = ia;
            } else {
                data.angle1 = ia;
            }
        }
    }
    calculateBorders();
    return result;
}

// --- Geometry output ---

void RS_Ellipse::calculateBorders()
{
    const RS_Vector s = getStartpoint();
    const RS_Vector e = getEndpoint();
    // Along x the curve is cx + |u|·cos(t + angle of u), and along y the same with w. The extremes
    // therefore lie at phases 0 and π.
    const RS_Vector u(data.majorP.x, data.ratio * data.majorP.y);
    const RS_Vector w(data.majorP.y, -data.ratio * data.majorP.x);
    const double cx = data.center.x;
    const double cy = data.center.y;
    // The sweep shifted by that phase. If it passes π or a full turn the extreme belongs to the
    // arc; otherwise the end points bound it. With radii 2 and 1, an arc from 0 to 90 degrees gets
    // the box (0,0) to (2,1).
    double alpha1 = RS_Math::correctAngle(u.angle() + data.angle1);
    double alpha2 = RS_Math::correctAngle(u.angle() + data.angle2);
    const double ru = u.magnitude();
    const double minX =
        RS_Math::isAngleBetween(RS_Const::Pi, alpha1, alpha2, data.reversed) ? cx - ru : std::min(s.x, e.x);
    const double maxX =
        RS_Math::isAngleBetween(RS_Const::TwoPi, alpha1, alpha2, data.reversed) ? cx + ru : std::max(s.x, e.x);
    alpha1 = RS_Math::correctAngle(w.angle() + data.angle1);
    alpha2 = RS_Math::correctAngle(w.angle() + data.angle2);
    const double rw = w.magnitude();
    const double minY =
        RS_Math::isAngleBetween(RS_Const::Pi, alpha1, alpha2, data.reversed) ? cy - rw : std::min(s.y, e.y);
    const double maxY =
        RS_Math::isAngleBetween(RS_Const::TwoPi, alpha1, alpha2, data.reversed) ? cy + rw : std::max(s.y, e.y);
    borderMin = RS_Vector(minX, minY);
    borderMax = RS_Vector(maxX, maxY);
}

double RS_Ellipse::calcAlpha(double angle)
{
    // The usual handle factor for a cubic Bezier curve that stands in for an elliptical arc of
    // this sweep: the end derivatives times this value give the handles. For 90 degrees it is (√7
    // − 1)/3, about 0.549.
    const double t = std::tan(angle / 2.0);
    return std::sin(angle) * (std::sqrt(4.0 + 3.0 * t * t) - 1.0) / 3.0;
}

// The derivative with respect to param, with angle the direction of the major axis. Radii 2 and 1
// at angle 0 and param 0 give (0,1). The length varies along the curve, so it is not a unit
// tangent.
RS_Vector RS_Ellipse::calcEllipsePointDerivative(double majorR, double minorR, double angle, double param)
{
    const double ct = std::cos(angle);
    const double st = std::sin(angle);
    const double ce = std::cos(param);
    const double se = std::sin(param);
    return {-majorR * ct * se - minorR * st * ce, -majorR * st * se + minorR * ct * ce};
}

RS_VectorSolutions RS_Ellipse::intersectSegment(const RS_Vector& p1, const RS_Vector& p2) const
{
    const double a = getMajorRadius();
    const double b = a * data.ratio;
    if (a < RS_Const::Tolerance || b < RS_Const::Tolerance) {
        return {};
    }
    // In the frame where the ellipse is the unit circle the segment stays a segment.
    auto toUnit = [&](const RS_Vector& p) {
        RS_Vector v = p - data.center;
        v.rotate(-getAngle());
        return RS_Vector(v.x / a, v.y / b);
    };
    const RS_Vector q1 = toUnit(p1);
    const RS_Vector dq = toUnit(p2) - q1;
    const double qa = dq.squared();
    if (qa < RS_Const::SquaredTolerance) {
        return {};
    }
    // Inserting q1 + s·dq into x² + y² = 1 gives a quadratic in s. For radii 2 and 1 and the
    // segment (-4,0) to (4,0), qa is 16, qb is -16 and qc is 3, so s is 0.25 and 0.75: x = -2 and
    // 2.
    const double qb = 2.0 * q1.dotP(dq);
    const double qc = q1.squared() - 1.0;
    double disc = qb * qb - 4.0 * qa * qc;
    // Rounding rarely leaves the discriminant exactly 0 for a touching segment, so a small band
    // around 0, scaled with its terms, counts as one tangent point.
    const double touch = 1e-12 * std::max(1.0, qb * qb);
    if (disc < -touch) {
        return {};
    }
    std::vector<double> params;
    bool tangent = false;
    if (disc <= touch) {
        params.push_back(-qb / (2.0 * qa));
        tangent = true;
    } else {
        disc = std::sqrt(disc);
        params.push_back((-qb - disc) / (2.0 * qa));
        params.push_back((-qb + disc) / (2.0 * qa));
    }
    RS_VectorSolutions ret;
    for (double s : params) {
        if (s < -RS_Const::Tolerance || s > 1.0 + RS_Const::Tolerance) {
            continue;
        }
        // Fractions along a segment survive the change of frame, so s applies to the original
        // points directly.
        const RS_Vector p = p1 + (p2 - p1) * s;
        if (RS_Math::isAngleBetween(getEllipseAngle(p), data.angle1, data.angle2, data.reversed)) {
            ret.push_back(p);
        }
    }
    ret.setTangent(tangent);
    return ret;
}

bool RS_Ellipse::isVisibleInWindow(RS_GraphicView* view) const
{
    if (view == nullptr) {
        return false;
    }
    // Screen y grows downwards, so the lower left corner of the drawing window is at pixel row
    // getHeight().
    const RS_Vector vpMin = view->toGraph(0, view->getHeight());
    const RS_Vector vpMax = view->toGraph(view->getWidth(), 0);
    const RS_Vector corners[4] = {RS_Vector(vpMin.x, vpMax.y), RS_Vector(vpMax.x, vpMax.y), RS_Vector(vpMax.x, vpMin.y),
                                  RS_Vector(vpMin.x, vpMin.y)};
    for (int i = 0; i < 4; ++i) {
        // An outline that crosses a window edge is visible. One that crosses none is either wholly
        // inside or wholly outside, which the box test at the end decides. The test reads the
        // stored borders, so they must be up to date.
        if (!intersectSegment(corners[i], corners[(i + 1) % 4]).empty()) {
            return true;
        }
    }
    return LC_Rect(borderMin, borderMax).inRect(LC_Rect(vpMin, vpMax));
}

void RS_Ellipse::draw(RS_Painter* painter, RS_GraphicView* view, double& /*patternOffset*/)
{
    if (painter == nullptr || view == nullptr || !isVisibleInWindow(view)) {
        return;
    }
    // Flattened once for the outline and its toolpath preview alike.
    const Clip::PathsD cut = LC_ClipperPaths::breakEllipse(this);
    // Tells the outline to close. It works because getAngleLength reports coinciding ends as
    // exactly 2π.
    const bool whole = getAngleLength() >= RS_Const::TwoPi;
    LC_ScreenOutline::draw(*painter, cut, *view, whole);
    if (toolpathConfig != nullptr) {
        // An arc is an open path, milled along its sweep and never across its chord.
        LC_ToolpathPreview::drawOffsets(painter, toolpathConfig->type, LC_ScreenOutline::toScreen(cut, *view),
                                        LC_ToolpathPreview::Distance, whole);
    }
}

void RS_Ellipse::createDrawPath(QPainterPath& path, RS_GraphicView* view, double& /*patternOffset*/)
{
    // Unlike draw, this needs no painter and does not skip an ellipse outside the window.
    if (view == nullptr) {
        return;
    }
    // The sweep the job cuts, flattened as the job flattens it.
    LC_ScreenOutline::append(path, LC_ClipperPaths::breakEllipse(this), *view, getAngleLength() >= RS_Const::TwoPi);
}
