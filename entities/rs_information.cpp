// Queries over more than one entity: intersections with tangency, trimmability, quadrilaterals, point in contour.
#include "rs_information.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "lc_quadratic.h"
#include "lc_rect.h"
#include "rs_arc.h"
#include "rs_circle.h"
#include "rs_constants.h"
#include "rs_constructionline.h"
#include "rs_ellipse.h"
#include "rs_entitycontainer.h"
#include "rs_entityservices.h"
#include "rs_line.h"
#include "rs_math.h"
#include "rs_polyline.h"

namespace {
// Border boxes closer than this still count as meeting.
constexpr double BoxTolerance = 1e-10;
// A candidate point lies on an entity within this distance.
constexpr double OnEntityTolerance = 1e-4;
// Two tangent directions are parallel when |t1·t2| and |t1||t2| differ by less than this.
constexpr double ParallelTolerance = 1.0000000000000002e-6;
// Circles whose centres are closer than this are concentric.
constexpr double ConcentricTolerance = 1e-6;
// Two circle crossings closer than this are one touching point.
constexpr double TouchTolerance = 1e-4;
// Bound on the cross product of two line directions. The product also shrinks with the lengths, so
// a line without length falls under it too.
constexpr double DenominatorTolerance = 1e-10;
// In radians, modulo half a turn.
constexpr double ParallelAngleTolerance = 1e-9;
// For a line meeting a circle: as it stands it rules out a miss, and times the line's squared
// length it recognises a touch.
constexpr double DiscriminantTolerance = 1e-10;
// A discriminant this little below zero is taken for rounding, and the line counts as touching the
// ellipse.
constexpr double EllipseDiscriminantTolerance = 1.0000000000000002e-12;
constexpr double FlatTolerance = 1e-10;
constexpr double RatioTolerance = 1e-10;
// A quadrilateral corner closer than this (squared) to a side line lies on it.
constexpr double OnSideSquared = 1.5e-15;
// Ray casting: points this close to the probe are on the contour; ends within OnEntityTolerance are vertices.
constexpr double OnContourTolerance = 1e-5;
// In radians. Six attempts cast rays at 0, 0.02 and so on up to 0.10, so the ray stays close to
// horizontal, which the vertex rules in isPointInsideContour() depend on.
constexpr double RayAngleStep = 0.02;
constexpr int MaxRayAttempts = 6;
// A direction this close to 0 or to a full turn counts as horizontal.
constexpr double DirectionTolerance = 1e-5;

// Null until a function is registered; until then entities of type EntitySplinePoints have no
// intersections. It is atomic so that it can be set while another thread is asking.
std::atomic<RS_Information::SplinePointsIntersectionFn> splinePointsFn{nullptr};

bool isArcOrCircle(RS2::EntityType t) { return t == RS2::EntityArc || t == RS2::EntityCircle; }

bool isTextOrDimension(RS2::EntityType t)
{
    return t == RS2::EntityText || t == RS2::EntityMText || RS_Information::isDimension(t);
}

// The conic an entity meets others through. An arc counts as its full circle here, so that arcs meet lines,
// ellipses and construction lines too; the on-entity filter keeps only the points on the arc itself.
LC_Quadratic conicOf(const RS_Entity* e)
{
    if (e->rtti() == RS2::EntityArc) {
        const double r = e->getRadius();
        // The circle x² + y² - r² = 0 about the origin, moved to the centre afterwards; a radius
        // of 5 gives the last coefficient -25.
        LC_Quadratic circle({1.0, 0.0, 1.0, 0.0, 0.0, -r * r});
        circle.move(e->getCenter());
        return circle;
    }
    return e->getQuadratic();
}

bool isContainerKind(RS2::EntityType t)
{
    return t == RS2::EntityContainer || t == RS2::EntityGraphic || t == RS2::EntityBlock;
}

// The conic solver gives each crossing of two symmetric conics twice; it is one point.
bool contains(const RS_VectorSolutions& points, const RS_Vector& p)
{
    for (std::size_t j = 0; j < points.size(); ++j) {
        // Both sides of the comparison are squared, which spares a root for each pair.
        if (points.get(static_cast<int>(j)).squaredTo(p) < RS_Const::SquaredTolerance) {
            return true;
        }
    }
    return false;
}

std::unique_ptr<RS_Entity> makeTemporaryLine(const RS_Vector& p1, const RS_Vector& p2)
{
    return std::make_unique<RS_Line>(p1, p2);
}

std::unique_ptr<RS_Entity> makeTemporaryConstructionLine(const RS_Vector& p1, const RS_Vector& p2)
{
    // The line is made without a parent; whoever receives the pointer owns it.
    return std::make_unique<RS_ConstructionLine>(nullptr, RS_ConstructionLineData(p1, p2));
}

} // namespace

// Holds a reference to the container without owning it, so the container must outlive this object.
// The nearest-entity queries use it; the intersection functions work on their arguments alone.
RS_Information::RS_Information(RS_EntityContainer& c) : container(c) {}

void RS_Information::registerServices()
{
    // Entity code reaches the intersection and the line factories through these hooks, so this has
    // to run before such code needs them.
    RS_EntityServices::setIntersection(&RS_Information::getIntersection);
    RS_EntityServices::setLineFactory(&makeTemporaryLine);
    RS_EntityServices::setConstructionLineFactory(&makeTemporaryConstructionLine);
}

void RS_Information::setSplinePointsIntersection(SplinePointsIntersectionFn fn) { splinePointsFn.store(fn); }

bool RS_Information::isDimension(RS2::EntityType type)
{
    // Relies on the order of the enumeration: the dimension types must stay together, with aligned
    // first and angular last.
    return type >= RS2::EntityDimAligned && type <= RS2::EntityDimAngular;
}

bool RS_Information::isTrimmable(RS_Entity* e)
{
    if (e == nullptr || e->getParent() == nullptr) {
        return false;
    }
    // The parent decides, not the entity's own type. An edge inside a hatch or an image, say, is
    // refused, while a line directly in the drawing, a block or a polyline is accepted.
    const RS2::EntityType t = e->getParent()->rtti();
    return isContainerKind(t) || t == RS2::EntityPolyline;
}

bool RS_Information::isTrimmable(RS_Entity* e1, RS_Entity* e2)
{
    if (e1 == nullptr || e2 == nullptr) {
        return false;
    }
    RS_EntityContainer* p1 = e1->getParent();
    RS_EntityContainer* p2 = e2->getParent();
    if (p1 == nullptr || p2 == nullptr) {
        // Two entities without a parent may be trimmed together; one with a parent and one without
        // may not.
        return p1 == nullptr && p2 == nullptr;
    }
    if (p1->rtti() == RS2::EntityPolyline && p1 == p2) {
        const int i = p1->findEntity(e1);
        const int j = p1->findEntity(e2);
        // Segments of one polyline must be neighbours. In a closed polyline of five segments, 0
        // and 4 have the gap 4 = 5 - 1 and meet at the start, while 0 and 2 are refused. Segments
        // of two different polylines fall through to the last test and are refused there.
        const int gap = std::abs(i - j);
        if (gap == 1) {
            return true;
        }
        // The first and last segments of a closed polyline meet at its start.
        return static_cast<RS_Polyline*>(p1)->isClosed() && gap == static_cast<int>(p1->count()) - 1;
    }
    return isContainerKind(p1->rtti()) && isContainerKind(p2->rtti());
}

RS_VectorSolutions RS_Information::getIntersection(const RS_Entity* e1, const RS_Entity* e2, bool onEntities)
{
    RS_VectorSolutions result;
    // An entity does not meet itself, and the id decides that, not the address.
    if (e1 == nullptr || e2 == nullptr || e1->getId() == e2->getId()) {
        return result;
    }
    const RS2::EntityType t1 = e1->rtti();
    const RS2::EntityType t2 = e2->rtti();
    if (isTextOrDimension(t1) || isTextOrDimension(t2)) {
        return result;
    }
    // This cheap test holds just for points on the entities themselves: extended lines can cross
    // far outside both boxes.
    if (onEntities
        && !LC_Rect(e1->getMin(), e1->getMax()).intersects(LC_Rect(e2->getMin(), e2->getMax()), BoxTolerance)) {
        return result;
    }
    RS_EntityContainer* parent = e1->getParent();
    if (parent != nullptr && parent == e2->getParent() && parent->rtti() == RS2::EntitySpline) {
        // Neighbouring pieces of one spline always touch.
        if (std::abs(parent->findEntity(e1) - parent->findEntity(e2)) <= 1) {
            return result;
        }
    }

    RS_VectorSolutions candidates;
    // Candidates come from one of three sources: the registered function, the direct circle
    // formula or the general conic solver. They may lie off the entities or be repeated; the loop
    // below sorts that out for all three alike.
    if (t1 == RS2::EntitySplinePoints || t2 == RS2::EntitySplinePoints) {
        // The pointer is read once into a local, so that a change from another thread cannot come
        // between the test and the call.
        if (SplinePointsIntersectionFn fn = splinePointsFn.load()) {
            candidates = fn(e1, e2);
        }
    } else if (isArcOrCircle(t1) && isArcOrCircle(t2)) {
        candidates = getIntersectionArcArc(e1, e2);
    } else {
        candidates = LC_Quadratic::getIntersection(conicOf(e1), conicOf(e2));
    }

    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const RS_Vector p = candidates.get(static_cast<int>(i));
        if (!p.valid) {
            continue;
        }
        // Conics and circles know nothing of ends, so a crossing beyond a segment or off an arc's
        // sweep is dropped here. Without onEntities the extended shapes count and such points are
        // kept.
        if (onEntities && !(e1->isPointOnEntity(p, OnEntityTolerance) && e2->isPointOnEntity(p, OnEntityTolerance))) {
            continue;
        }
        if (contains(result, p)) {
            continue;
        }
        // For parallel directions the dot product equals the product of the lengths. With unit
        // vectors the tolerance allows an angle of about 0.0014 radians. One touching point marks
        // the whole result as tangent; a mark set on the candidates is not carried over but found
        // again here.
        const RS_Vector d1 = e1->getTangentDirection(p);
        const RS_Vector d2 = e2->getTangentDirection(p);
        if (d1.valid && d2.valid
            && std::fabs(std::fabs(d1.dotP(d2)) - std::sqrt(d1.squared() * d2.squared())) < ParallelTolerance) {
            result.setTangent(true);
        }
        result.push_back(p);
    }
    return result;
}

RS_VectorSolutions RS_Information::getIntersectionArcArc(const RS_Entity* e1, const RS_Entity* e2)
{
    RS_VectorSolutions result;
    if (e1 == nullptr || e2 == nullptr || !isArcOrCircle(e1->rtti()) || !isArcOrCircle(e2->rtti())) {
        return result;
    }
    // Arcs count as full circles; a caller that needs points on the arcs must filter them, as
    // getIntersection() does.
    const RS_Vector c1 = e1->getCenter();
    const RS_Vector c2 = e2->getCenter();
    const double r1 = e1->getRadius();
    const double r2 = e2->getRadius();
    const RS_Vector u = c2 - c1;
    const double u2 = u.squared();
    // Circles with a common centre have either no crossing or endlessly many, and the division
    // below would break down.
    if (std::sqrt(u2) < ConcentricTolerance) {
        return result;
    }
    // The vector v is u turned by a quarter and equally long, so a crossing is c1 + s·u ± √t·v.
    // For centres (0, 0) and (8, 0) and both radii 5, s is 0.5 and t is 0.140625, whose root 0.375
    // gives (4, -3) and (4, 3).
    const RS_Vector v(u.y, -u.x);
    const double s = ((r1 * r1 - r2 * r2) / u2 + 1.0) / 2.0;
    const double t = r1 * r1 / u2 - s * s;
    // A negative t means that the circles lie apart or one lies inside the other. This also keeps
    // the roots below real.
    if (t < 0.0) {
        return result;
    }
    const RS_Vector q1 = c1 + u * s + v * std::sqrt(t);
    const RS_Vector q2 = c1 + u * s - v * std::sqrt(t);
    // Near a touch the two crossings draw together; within the tolerance one of them stands for
    // both.
    if (q1.distanceTo(q2) < TouchTolerance) {
        result.push_back(q1);
        result.setTangent(true);
    } else {
        result.push_back(q1);
        result.push_back(q2);
    }
    return result;
}

RS_VectorSolutions RS_Information::getIntersectionLineLine(RS_Line* l1, RS_Line* l2)
{
    RS_VectorSolutions result;
    if (l1 == nullptr || l2 == nullptr) {
        return result;
    }
    const RS_Vector p1 = l1->getStartpoint();
    const RS_Vector p2 = l1->getEndpoint();
    const RS_Vector p3 = l2->getStartpoint();
    const RS_Vector p4 = l2->getEndpoint();
    // The lines are taken as endless, and their ends serve just to give the direction. The
    // denominator is the cross product of the two directions.
    const double den = (p4.y - p3.y) * (p2.x - p1.x) - (p4.x - p3.x) * (p2.y - p1.y);
    if (std::fabs(den) <= DenominatorTolerance) {
        return result;
    }
    // The denominator grows with the lengths, so long lines that are almost parallel can pass the
    // test above; the angle does not depend on length. Taking the remainder by half a turn lets
    // opposite directions count as parallel.
    if (std::fabs(std::remainder(l1->getAngle1() - l2->getAngle1(), RS_Const::Pi)) < ParallelAngleTolerance) {
        return result;
    }
    // The fraction along the first line. For (0, 0)-(4, 4) and (0, 4)-(4, 0) the denominator is
    // -32 and u is -16 / -32 = 0.5, which gives (2, 2).
    const double u = ((p4.x - p3.x) * (p1.y - p3.y) - (p4.y - p3.y) * (p1.x - p3.x)) / den;
    result.push_back(p1 + (p2 - p1) * u);
    return result;
}

RS_VectorSolutions RS_Information::getIntersectionLineArc(RS_Line* l, RS_Arc* a)
{
    RS_VectorSolutions result;
    if (l == nullptr || a == nullptr) {
        return result;
    }
    const RS_Vector centre = a->getCenter();
    const double r = a->getRadius();
    double d = RS_Entity::NoDistance;
    // The foot of the perpendicular from the centre to the endless line. If its distance is within
    // the tolerance of the radius, the line touches, and the foot alone is the answer; with radius
    // 3 a distance of 3.00005 still touches.
    const RS_Vector foot = l->getNearestPointOnEntity(centre, false, &d);
    if (foot.valid && std::fabs(d - r) < TouchTolerance) {
        result.push_back(foot);
        result.setTangent(true);
        return result;
    }
    const RS_Vector p = l->getStartpoint();
    const RS_Vector dir = l->getEndpoint() - p;
    const double aa = dir.squared();
    const RS_Vector w = p - centre;
    if (aa < RS_Const::SquaredTolerance) {
        // A line without length is a point and is kept if it lies on the circle. The squared
        // difference is about 2r times the difference in distance, so the bound stands for about
        // 1e-10 of distance.
        if (std::fabs(w.squared() - r * r) < 2e-10 * r) {
            result.push_back(l->getMiddlePoint());
        }
        return result;
    }
    // Solves |w + t·dir|² = r² for t. For a line (-10, 0)-(10, 0) and a circle about (0, 3) with
    // radius 5, aa is 400, b is -200, disc is 6400 and its root 80. This gives t = 0.7 and 0.3,
    // the points (4, 0) and (-4, 0).
    const double b = w.dotP(dir);
    const double disc = b * b - aa * (w.squared() - r * r);
    if (disc < -DiscriminantTolerance) {
        return result;
    }
    // The discriminant is aa times r² less the squared distance of the line from the centre, so
    // the tolerance is scaled by aa to mean the same for short and long lines.
    if (std::fabs(disc) < aa * DiscriminantTolerance) {
        result.push_back(l->getNearestPointOnEntity(centre, false));
        result.setTangent(true);
        return result;
    }
    const double root = std::sqrt(disc);
    result.push_back(p + dir * ((root - b) / aa));
    result.push_back(p - dir * ((b + root) / aa));
    return result;
}

RS_VectorSolutions RS_Information::getIntersectionEllipseLine(RS_Line* l, RS_Ellipse* e)
{
    RS_VectorSolutions result;
    if (l == nullptr || e == nullptr) {
        return result;
    }
    const RS_Vector centre = e->getCenter();
    const double a = e->getMajorRadius();
    // An ellipse without size is a point. It meets the line when the given segment, not its
    // extension, passes through the centre.
    if (a < FlatTolerance) {
        const RS_Vector nearest = l->getNearestPointOnEntity(centre, true);
        if (nearest.valid && nearest.squaredTo(centre) < RS_Const::SquaredTolerance) {
            result.push_back(nearest);
        }
        return result;
    }
    const double b = a * e->getRatio();
    if (b < FlatTolerance) {
        // A flat ellipse is its major axis: meet the line with that segment.
        RS_Line axis(centre - e->getMajorP(), centre + e->getMajorP());
        const RS_VectorSolutions crossing = getIntersectionLineLine(l, &axis);
        if (crossing.size() > 0 && axis.isPointOnEntity(crossing.get(0), OnEntityTolerance)) {
            result.push_back(crossing.get(0));
        }
        return result;
    }
    const RS_Vector majorP = e->getMajorP();
    // Cosine and sine of the major axis angle taken backwards; rotating by them lays the major
    // axis along x. For majorP (0, 5) this is (0, -1), a quarter turn back.
    const RS_Vector toFrame(majorP.x / a, -majorP.y / a);
    RS_Vector s = l->getStartpoint();
    RS_Vector end = l->getEndpoint();
    s.rotate(centre, toFrame);
    end.rotate(centre, toFrame);
    const RS_Vector dir = end - s;
    const RS_Vector w = s - centre;
    const RS_Vector va(dir.x / (a * a), dir.y / (b * b));
    const RS_Vector vb(w.x / (a * a), w.y / (b * b));
    // With the line put into x²/a² + y²/b² = 1, the fractions t solve qa·t² + 2·qb·t + qc = 0. For
    // radii 5 and 3 about the origin and a line (-10, 0)-(10, 0), qa is 16, qb -8 and qc 3. The
    // discriminant is 16, so t is 0.75 and 0.25, and x is 5 and -5.
    const double qa = dir.dotP(va);
    const double qb = dir.dotP(vb);
    const double qc = w.dotP(vb) - 1.0;
    if (qa < RS_Const::SquaredTolerance) {
        // A line without length has no direction to meet the ellipse along.
        return result;
    }
    const double disc = qb * qb - qa * qc;
    if (disc < -EllipseDiscriminantTolerance) {
        return result;
    }
    // A slightly negative discriminant passed the test above as a touch; it is raised to zero so
    // that the root stays a number.
    const double f = std::sqrt(std::max(disc, 0.0)) / qa;
    RS_Vector q1 = s + dir * (-qb / qa + f);
    RS_Vector q2 = s + dir * (-qb / qa - f);
    const RS_Vector back(majorP.x / a, majorP.y / a);
    q1.rotate(centre, back);
    q2.rotate(centre, back);
    result.push_back(q1);
    // On a touch both solutions fall together and are reported once.
    if (q1.squaredTo(q2) > RS_Const::SquaredTolerance) {
        result.push_back(q2);
    }
    return result;
}

RS_VectorSolutions RS_Information::getIntersectionEllipseEllipse(const RS_Ellipse* e1, const RS_Ellipse* e2)
{
    RS_VectorSolutions result;
    if (e1 == nullptr || e2 == nullptr) {
        return result;
    }
    // Equal ellipses share all their points, and no finite list could answer that.
    if (e1->getCenter().squaredTo(e2->getCenter()) < RS_Const::SquaredTolerance
        && e1->getMajorP().squaredTo(e2->getMajorP()) < RS_Const::SquaredTolerance
        && std::fabs(e1->getRatio() - e2->getRatio()) < RatioTolerance) {
        return result;
    }
    // The work is done on copies without a parent, because they are swapped, moved and turned
    // below; the caller's ellipses stay as they are.
    RS_Ellipse first(nullptr, e1->getData());
    RS_Ellipse second(nullptr, e2->getData());
    // A ratio above 1 means that the stored major axis is the shorter one. After the swap the
    // minor radius is the smaller, which the tests for flat ellipses below rely on.
    if (first.getRatio() > 1.0) {
        first.switchMajorMinor();
    }
    if (second.getRatio() > 1.0) {
        second.switchMajorMinor();
    }
    const RS_Vector c1 = first.getCenter();
    const double phi = first.getAngle();
    // Frame of the first ellipse: centred at the origin, major axis along x.
    second.move(-c1);
    second.rotate(RS_Vector(0.0, 0.0), -phi);
    const RS_Vector hk = second.getCenter();
    const double h = hk.x;
    const double k = hk.y;
    const double a1 = first.getMajorRadius();
    const double b1 = first.getMinorRadius();
    const double a2 = second.getMajorRadius();
    const double b2 = second.getMinorRadius();
    const double theta = second.getAngle();

    // Undoes the change of frame in reverse order, first the turn and then the move, and drops
    // points already held, so the branches below can work wholly in the frame of the first
    // ellipse.
    auto mapBack = [&](const RS_VectorSolutions& inFrame) {
        for (std::size_t i = 0; i < inFrame.size(); ++i) {
            RS_Vector p = inFrame.get(static_cast<int>(i));
            p.rotate(phi);
            p.move(c1);
            if (!contains(result, p)) {
                result.push_back(p);
            }
        }
    };

    // A flat first ellipse is replaced by its major axis, which lies along x in this frame.
    if (b1 < FlatTolerance || first.getRatio() < RatioTolerance) {
        RS_Line axis(RS_Vector(-a1, 0.0), RS_Vector(a1, 0.0));
        mapBack(getIntersectionEllipseLine(&axis, &second));
        return result;
    }
    if (b2 < FlatTolerance || second.getRatio() < RatioTolerance) {
        // The axis of a flat second ellipse is built along x, turned and then moved to its centre.
        // Moving it first would make the turn swing it about the origin.
        RS_Line axis(RS_Vector(-a2, 0.0), RS_Vector(a2, 0.0));
        axis.rotate(RS_Vector(0.0, 0.0), theta);
        axis.move(hk);
        RS_EllipseData frameData;
        frameData.center = RS_Vector(0.0, 0.0);
        frameData.majorP = RS_Vector(a1, 0.0);
        frameData.ratio = first.getRatio();
        RS_Ellipse frameFirst(nullptr, frameData);
        mapBack(getIntersectionEllipseLine(&axis, &frameFirst));
        return result;
    }
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const double A2 = 1.0 / (a2 * a2);
    const double B2 = 1.0 / (b2 * b2);
    // The first two values describe x²/a1² + y²/b1² = 1. The other six are the second ellipse's
    // x², half its xy, then y², x, y and the constant. Unturned, with radii 2 and 1 and centre (1,
    // 0), they are 0.25, 0, 1, -0.5, 0 and -0.75.
    const std::vector<double> m = {
        1.0 / (a1 * a1),
        1.0 / (b1 * b1),
        c * c * A2 + s * s * B2,
        (A2 - B2) * c * s,
        s * s * A2 + c * c * B2,
        (-2.0 * k * s * c - 2.0 * h * c * c) * A2 - (-2.0 * k * s * c + 2.0 * h * s * s) * B2,
        (-2.0 * h * s * c - 2.0 * k * s * s) * A2 - (-2.0 * h * s * c + 2.0 * k * c * c) * B2,
        (h * c + k * s) * (h * c + k * s) * A2 + (k * c - h * s) * (k * c - h * s) * B2 - 1.0,
    };
    mapBack(RS_Math::simultaneousQuadraticSolver(m));
    return result;
}

RS_VectorSolutions RS_Information::getIntersectionArcEllipse(RS_Arc* a, RS_Ellipse* e)
{
    if (a == nullptr || e == nullptr) {
        return RS_VectorSolutions();
    }
    // A circle is an ellipse of ratio 1. Its major axis is laid along x, so that the arc's angles
    // can be taken over unchanged. The solver works on full ellipses, so points outside the arc's
    // sweep may come back.
    RS_EllipseData d;
    d.center = a->getCenter();
    d.majorP = RS_Vector(a->getRadius(), 0.0);
    d.ratio = 1.0;
    d.angle1 = a->getAngle1();
    d.angle2 = a->getAngle2();
    d.reversed = a->isReversed();
    RS_Ellipse asEllipse(nullptr, d);
    return getIntersectionEllipseEllipse(e, &asEllipse);
}

RS_VectorSolutions RS_Information::getIntersectionCircleEllipse(RS_Circle* c, RS_Ellipse* e)
{
    if (c == nullptr || e == nullptr) {
        return RS_VectorSolutions();
    }
    // The angles span a full turn, as the circle has no ends.
    RS_EllipseData d;
    d.center = c->getCenter();
    d.majorP = RS_Vector(c->getRadius(), 0.0);
    d.ratio = 1.0;
    d.angle1 = 0.0;
    d.angle2 = RS_Const::TwoPi;
    RS_Ellipse asEllipse(nullptr, d);
    return getIntersectionEllipseEllipse(e, &asEllipse);
}

RS_VectorSolutions RS_Information::createQuadrilateral(const RS_EntityContainer& c)
{
    RS_VectorSolutions result;
    if (c.count() != 4) {
        return result;
    }
    std::vector<RS_Line*> lines;
    for (RS_Entity* e : c) {
        if (e == nullptr || e->rtti() != RS2::EntityLine) {
            return result;
        }
        lines.push_back(static_cast<RS_Line*>(e));
    }
    // The six ways to pair four lines. A trapezoid has one pair of parallel sides and gives five
    // crossings, a parallelogram four; otherwise the extended opposite sides add two crossings to
    // the four corners.
    static const int pairs[6][2] = {{1, 0}, {2, 0}, {2, 1}, {3, 0}, {3, 1}, {3, 2}};
    std::vector<RS_Vector> corners;
    for (const auto& pr : pairs) {
        const RS_VectorSolutions s = getIntersectionLineLine(lines[pr[0]], lines[pr[1]]);
        if (s.size() > 0) {
            corners.push_back(s.get(0));
        }
    }
    // Fewer than four crossings cannot bound a quadrilateral.
    if (corners.size() < 4 || corners.size() > 6) {
        return result;
    }
    // Drop the crossings of extended opposite sides: seen from some side line they lie alone on one side.
    for (RS_Line* side : lines) {
        if (corners.size() <= 4) {
            break;
        }
        // Take the trapezoid (0, 0), (4, 0), (3, 1), (1, 1), whose slanted sides meet at (2, 2).
        // Seen from the upper side, (0, 0) and (4, 0) lie below and (2, 2) lies alone above, so it
        // is dropped. From the lower side all three others lie above, and nothing is dropped.
        const double ref = side->getDirection1();
        std::vector<std::size_t> sideA;
        std::vector<std::size_t> sideB;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const RS_Vector foot = side->getNearestPointOnEntity(corners[i], false);
            const RS_Vector offset = corners[i] - foot;
            if (offset.squared() < OnSideSquared) {
                continue;
            }
            // The remainder brings the difference of angles into half a turn either way; positive
            // means left of the side's direction.
            if (std::remainder(offset.angle() - ref, RS_Const::TwoPi) > 0.0) {
                sideA.push_back(i);
            } else {
                sideB.push_back(i);
            }
            if (sideA.size() + sideB.size() == 3 && (sideA.size() == 1 || sideB.size() == 1)) {
                const std::size_t lone = sideA.size() == 1 ? sideA[0] : sideB[0];
                // Erasing shifts the indices collected for this side, so the loop is left at once
                // and the next side starts with fresh lists.
                corners.erase(corners.begin() + static_cast<long>(lone));
                break;
            }
        }
    }
    RS_Vector centre(0.0, 0.0);
    for (const RS_Vector& v : corners) {
        centre += v;
    }
    // The factor makes this the mean of four corners, the number the loop above works down to.
    centre *= 0.25;
    // Sorting by the angle seen from the centre puts neighbouring corners next to each other,
    // whatever order the lines came in.
    std::stable_sort(corners.begin(), corners.end(), [&centre](const RS_Vector& a, const RS_Vector& b) {
        return centre.angleTo(a) < centre.angleTo(b);
    });
    for (const RS_Vector& v : corners) {
        result.push_back(v);
    }
    return result;
}

bool RS_Information::isPointInsideContour(const RS_Vector& p, RS_EntityContainer* contour, bool* onContour)
{
    if (contour == nullptr) {
        return false;
    }
    // A point outside the contour's box is settled without a ray. The early returns leave
    // onContour unset, so a caller that reads it must give it a value first.
    const RS_Vector lo = contour->getMin();
    const RS_Vector hi = contour->getMax();
    if (p.x < lo.x || p.x > hi.x || p.y < lo.y || p.y > hi.y) {
        return false;
    }
    // Longer than the box is wide, with the added 1 covering a box without width: a width of 4
    // gives a ray of 50. As the ray stays nearly horizontal, it leaves the box.
    const double rayLength = (hi.x - lo.x + 1.0) * 10.0;
    double angle = 0.0;
    int attempts = 0;
    int count = 0;
    bool reliable = true;
    // Counts crossings along a ray. When the ray meets a vertex or a touch whose count is in
    // doubt, everything is counted again along a slightly turned ray. If the last attempt is in
    // doubt too, its count stands.
    do {
        if (onContour != nullptr) {
            *onContour = false;
        }
        RS_Line ray(p, p + RS_Vector::polar(rayLength, angle));
        count = 0;
        reliable = true;
        ++attempts;
        // The walk uses the container's own position, so nothing called inside the loop may start
        // another walk over the same contour.
        for (RS_Entity* e = contour->firstEntity(RS2::ResolveAll); e != nullptr;
             e = contour->nextEntity(RS2::ResolveAll)) {
            const RS_VectorSolutions sol = getIntersection(&ray, e, true);
            const std::size_t looked = std::min<std::size_t>(sol.size(), 2);
            for (std::size_t i = 0; i < looked; ++i) {
                const RS_Vector v = sol.get(static_cast<int>(i));
                if (!v.valid) {
                    continue;
                }
                // The probe itself lies on this entity. The hit is reported through onContour and
                // left out of the count, so a caller that cares about the edge must look at the
                // flag and not at the result.
                if (v.distanceTo(p) < OnContourTolerance) {
                    if (onContour != nullptr) {
                        *onContour = true;
                    }
                    continue;
                }
                const RS2::EntityType t = e->rtti();
                const bool ellipticArc = t == RS2::EntityEllipse && static_cast<RS_Ellipse*>(e)->isEllipticArc();
                if (t == RS2::EntityLine) {
                    auto* line = static_cast<RS_Line*>(e);
                    // At a vertex both edges are hit. Two edges that go down from it add two and
                    // leave the parity as it was, which is right for a corner the ray merely
                    // brushes. An edge that goes up makes the attempt doubtful, which covers a
                    // contour passing through the ray there.
                    if (v.distanceTo(line->getStartpoint()) < OnEntityTolerance) {
                        ++count;
                        if (RS_Math::correctAngle(line->getAngle1()) < RS_Const::Pi) {
                            reliable = false;
                        }
                    } else if (v.distanceTo(line->getEndpoint()) < OnEntityTolerance) {
                        ++count;
                        if (RS_Math::correctAngle(line->getAngle2()) < RS_Const::Pi) {
                            reliable = false;
                        }
                    } else {
                        ++count;
                    }
                } else if (t == RS2::EntityArc || ellipticArc) {
                    // Stays negative when the ray hits the arc away from its ends, which is a
                    // plain crossing. Otherwise it holds the arc's direction at the end that was
                    // hit.
                    double d = -1.0;
                    if (v.distanceTo(e->getStartpoint()) < OnEntityTolerance) {
                        d = e->getDirection1();
                    } else if (v.distanceTo(e->getEndpoint()) < OnEntityTolerance) {
                        d = e->getDirection2();
                    }
                    if (d < 0.0) {
                        ++count;
                    } else if (d >= DirectionTolerance && d < RS_Const::Pi) {
                        ++count;
                        reliable = false;
                    } else if (d < DirectionTolerance || d > RS_Const::TwoPi - DirectionTolerance) {
                        // With a horizontal direction at its end, the arc bends towards its
                        // centre. A centre above means that the arc leaves upwards and is handled
                        // like a rising edge; one that bends down is not counted.
                        if (e->getCenter().y > v.y) {
                            ++count;
                            reliable = false;
                        }
                    }
                } else if (t == RS2::EntityCircle || t == RS2::EntityEllipse) {
                    // The loop comes here for each crossing, so a ray that enters and leaves adds
                    // two in all. A single crossing counts once, as when the probe is inside the
                    // circle, unless the ray touches, which calls for another attempt.
                    if (sol.size() >= 2) {
                        ++count;
                    } else if (sol.isTangent()) {
                        reliable = false;
                    } else {
                        ++count;
                    }
                }
            }
        }
        angle += RayAngleStep;
    } while (!reliable && angle < RS_Const::TwoPi && attempts < MaxRayAttempts);
    // An odd number of crossings means inside.
    return count % 2 == 1;
}

RS_Vector RS_Information::getNearestEndpoint(const RS_Vector& coord, double* dist) const
{
    // This and the queries below pass on to the container given at construction, so they answer
    // for its contents at the time of the call.
    return container.getNearestEndpoint(coord, dist);
}

RS_Vector RS_Information::getNearestPointOnEntity(const RS_Vector& coord, bool onEntity, double* dist,
                                                  RS_Entity** entity) const
{
    return container.getNearestPointOnEntity(coord, onEntity, dist, entity);
}

RS_Entity* RS_Information::getNearestEntity(const RS_Vector& coord, double* dist, RS2::ResolveLevel level) const
{
    return container.getNearestEntity(coord, dist, level);
}
