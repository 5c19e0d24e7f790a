// Arc entity: bulge conversions, angle bookkeeping, nearest-point queries, offsets and transforms.
#include "rs_arc.h"

#include <cmath>

#include "lc_clipperpaths.h"
#include "lc_screenoutline.h"
#include "rs_constants.h"
#include "rs_math.h"
#include "rs_matrix.h"


// Keeps a circular arc as centre, radius, two angles and a direction flag, and answers geometric
// queries from these alone. End points are computed from the angles on demand, while the bounding
// box is stored, so an edit must shift it or calculate it again. Edits that move an end go through
// the bulge: it is read from the current arc, then the arc is rebuilt from two points and that
// bulge. Queries that need a counter-clockwise sweep swap the two angles of a reversed arc first.
// A full turn has no usable bulge, so the edits that rebuild from one handle it separately
// beforehand.
bool RS_ArcData::isValid() const
{
    // The remainder measures the gap to the nearest whole turn, so 0.1 and 0.1 + 2π count as the
    // same angle and fail the test.
    return center.valid && radius > RS_Const::Tolerance
        && std::fabs(std::remainder(angle1 - angle2, RS_Const::TwoPi)) > RS_Const::AngleTolerance;
}

RS_Arc::RS_Arc() : RS_AtomicEntity(nullptr) {}

// The angles are stored as given, without correctAngles; only the box is derived here.
RS_Arc::RS_Arc(RS_EntityContainer* parentContainer, const RS_ArcData& d) : RS_AtomicEntity(parentContainer), data(d)
{
    calculateBorders();
}

// The caller owns the returned copy.
RS_Entity* RS_Arc::clone() const
{
    auto* copy = new RS_Arc(*this);
    copy->initId();
    return copy;
}

double RS_Arc::getLength() const { return data.radius * getAngleLength(); }

RS_Vector RS_Arc::getStartpoint() const { return data.center + RS_Vector::polar(data.radius, data.angle1); }
RS_Vector RS_Arc::getEndpoint() const { return data.center + RS_Vector::polar(data.radius, data.angle2); }

double RS_Arc::getDirection1() const
{
    return RS_Math::correctAngle(data.reversed ? data.angle1 - RS_Const::HalfPi : data.angle1 + RS_Const::HalfPi);
}

// The signs are opposite to those at the start because the tangent points back into the arc. A
// counter-clockwise arc from 0 to π/2 leaves its start at π/2 and its end at 0.
double RS_Arc::getDirection2() const
{
    return RS_Math::correctAngle(data.reversed ? data.angle2 + RS_Const::HalfPi : data.angle2 - RS_Const::HalfPi);
}

RS_VectorSolutions RS_Arc::getRefPoints() const
{
    return RS_VectorSolutions({getStartpoint(), getEndpoint(), data.center});
}

RS_Vector RS_Arc::getNearestEndpoint(const RS_Vector& coord, double* dist) const
{
    const RS_Vector start = getStartpoint();
    const RS_Vector end = getEndpoint();
    // Squared distances are enough to choose the end; the root is taken only when the caller wants
    // the distance.
    const double toStart = coord.squaredTo(start);
    const double toEnd = coord.squaredTo(end);
    // A tie gives the start point.
    if (toEnd < toStart) {
        if (dist != nullptr) {
            *dist = std::sqrt(toEnd);
        }
        return end;
    }
    if (dist != nullptr) {
        *dist = std::sqrt(toStart);
    }
    return start;
}

RS_Vector RS_Arc::getNearestPointOnEntity(const RS_Vector& coord, bool onEntity, double* dist, RS_Entity** entity) const
{
    if (entity != nullptr) {
        *entity = const_cast<RS_Arc*>(this);
    }
    const RS_Vector v = coord - data.center;
    // A point on the centre is taken at angle 0.
    const double a = (v.x == 0.0 && v.y == 0.0) ? 0.0 : v.angle();
    // The nearest point of the full circle lies on the ray from the centre through coord. If that
    // angle is outside the sweep, one of the two ends is nearest instead, unless the caller
    // accepts points off the arc.
    if (!onEntity || RS_Math::isAngleBetween(a, data.angle1, data.angle2, data.reversed)) {
        const RS_Vector result = data.center + RS_Vector::polar(data.radius, a);
        if (dist != nullptr) {
            *dist = result.distanceTo(coord);
        }
        return result;
    }
    return getNearestEndpoint(coord, dist);
}

RS_Vector RS_Arc::getNearestMiddle(const RS_Vector& coord, double* dist, int middlePoints) const
{
    if (!std::isnormal(data.angle1) && !std::isnormal(data.angle2)) {
        if (dist != nullptr) {
            *dist = NoDistance;
        }
        return RS_Vector(false);
    }
    // From here on the sweep is measured counter-clockwise from s, whichever way the arc runs.
    const double s = data.reversed ? data.angle2 : data.angle1;
    const double other = data.reversed ? data.angle1 : data.angle2;
    double length = std::fmod(other - s + RS_Const::TwoPi, RS_Const::TwoPi);
    if (length < RS_Const::Tolerance) {
        length = RS_Const::TwoPi;
    }
    // The distance written here is provisional; it is overwritten below once the middle point is
    // known.
    const RS_Vector p = getNearestPointOnEntity(coord, true, dist, nullptr);
    const double a = std::fmod(data.center.angleTo(p) - s + RS_Const::TwoPi, RS_Const::TwoPi);
    const int parts = middlePoints + 1;
    // Rounds to the nearest of the equal divisions. On an arc from 0 to π/2 with three middle
    // points there are 4 parts; a point at 0.3π gives 0.6 * 4 + 0.5 = 2.9, so i is 2 and the
    // result lies at π/4.
    int i = static_cast<int>(a / length * parts + 0.5);
    if (i <= 1) {
        i = 1;
    }
    // Divisions 0 and parts are the arc's own ends, not middle points, so both are pulled inward
    // by one.
    if (i == parts) {
        i = parts - 1;
    }
    const RS_Vector result = data.center + RS_Vector::polar(data.radius, s + length * i / parts);
    if (dist != nullptr) {
        *dist = result.distanceTo(coord);
    }
    return result;
}

RS_Vector RS_Arc::getNearestDist(double distance, const RS_Vector& coord, double* dist) const
{
    if (data.radius < RS_Const::Tolerance) {
        if (dist != nullptr) {
            *dist = NoDistance;
        }
        return RS_Vector(false);
    }
    // Arc length divided by radius is the angle to travel: 5 units on radius 10 is 0.5 radians.
    // The result is not limited to the sweep, so a distance longer than the arc lands beyond the
    // other end on the same circle.
    double delta = distance / data.radius;
    if (data.reversed) {
        delta = -delta;
    }
    const RS_Vector start = getStartpoint();
    const RS_Vector end = getEndpoint();
    // Adding delta at the start and subtracting it at the end both lead into the arc, as the sign
    // was already turned for a clockwise one. A tie measures from the end point.
    const double a = coord.squaredTo(start) < coord.squaredTo(end) ? data.angle1 + delta : data.angle2 - delta;
    const RS_Vector result = data.center + RS_Vector::polar(data.radius, a);
    if (dist != nullptr) {
        *dist = result.distanceTo(coord);
    }
    return result;
}

RS_Vector RS_Arc::getNearestDist(double distance, bool startp) const
{
    if (data.radius < RS_Const::Tolerance) {
        return RS_Vector(false);
    }
    const double delta = distance / data.radius;
    double a;
    if (data.reversed) {
        a = startp ? data.angle1 - delta : data.angle2 + delta;
    } else {
        a = startp ? data.angle1 + delta : data.angle2 - delta;
    }
    return data.center + RS_Vector::polar(data.radius, a);
}

// The side comes from coord and not from the sign of distance: with radius 10 and distance 3, a
// point outside the circle gives 13, and one inside or on it gives 7. When shrinking would leave
// no radius, it returns false with the arc unchanged.
bool RS_Arc::offset(const RS_Vector& coord, const double& distance)
{
    const double d = coord.distanceTo(data.center);
    const double step = std::fabs(distance);
    if (d > data.radius) {
        data.radius += step;
    } else {
        const double r = data.radius - step;
        if (r < RS_Const::Tolerance) {
            return false;
        }
        data.radius = r;
    }
    calculateBorders();
    return true;
}

// The caller owns the new arcs, which have no parent. The larger one comes first, and the smaller
// one is added only while its radius stays positive: radius 10 gives 14 and 6 at distance 4, but
// just 20 at distance 10.
std::vector<RS_Entity*> RS_Arc::offsetTwoSides(const double& distance) const
{
    std::vector<RS_Entity*> ret;
    ret.push_back(
        new RS_Arc(nullptr, RS_ArcData(data.center, data.radius + distance, data.angle1, data.angle2, data.reversed)));
    if (data.radius > distance) {
        ret.push_back(new RS_Arc(
            nullptr, RS_ArcData(data.center, data.radius - distance, data.angle1, data.angle2, data.reversed)));
    }
    return ret;
}

// Swapping the angles and flipping the flag together cover the same points, so the box and the
// length stay right; only the ends trade places and the bulge changes sign.
void RS_Arc::revertDirection()
{
    std::swap(data.angle1, data.angle2);
    data.reversed = !data.reversed;
}

void RS_Arc::move(const RS_Vector& offset)
{
    data.center.move(offset);
    moveBorders(offset);
}

void RS_Arc::rotate(const RS_Vector& center, const double& angle)
{
    data.center.rotate(center, angle);
    data.angle1 = RS_Math::correctAngle(data.angle1 + angle);
    data.angle2 = RS_Math::correctAngle(data.angle2 + angle);
    // The turned arc may reach its extremes at other axis directions, so the old box cannot simply
    // be turned along.
    calculateBorders();
}

void RS_Arc::rotate(const RS_Vector& center, const RS_Vector& angleVector)
{
    data.center.rotate(center, angleVector);
    const double angle = angleVector.angle();
    data.angle1 = RS_Math::correctAngle(data.angle1 + angle);
    data.angle2 = RS_Math::correctAngle(data.angle2 + angle);
    calculateBorders();
}

void RS_Arc::scale(const RS_Vector& center, const RS_Vector& factor)
{
    // The axis runs through the arc's own centre, so this reflects only the angles and the
    // direction; the centre itself is reflected by the signed factor below. Two negative factors
    // flip the direction twice, which amounts to a half turn.
    if (factor.x < 0.0) {
        mirror(data.center, data.center + RS_Vector(0.0, 1.0));
    }
    if (factor.y < 0.0) {
        mirror(data.center, data.center + RS_Vector(1.0, 0.0));
    }
    data.center.scale(center, factor);
    // Only factor.x sets the radius, so the result is a true scaling just where both factors have
    // the same size.
    data.radius = std::fabs(factor.x * data.radius);
    calculateBorders();
}

void RS_Arc::mirror(const RS_Vector& axisPoint1, const RS_Vector& axisPoint2)
{
    if (!data.center.mirror(axisPoint1, axisPoint2).valid) {
        // Two equal axis points give no axis.
        return;
    }
    // Must come before correctAngles, which reads the flag to tell which angle the sweep starts
    // from.
    data.reversed = !data.reversed;
    // Reflection in an axis of direction m takes angle a to 2m - a: across a vertical axis, m =
    // π/2, angle 0 becomes π. angle1 still belongs to the start point.
    const double m = (axisPoint2 - axisPoint1).angle();
    data.angle1 = RS_Math::correctAngle(2.0 * m - data.angle1);
    data.angle2 = RS_Math::correctAngle(2.0 * m - data.angle2);
    correctAngles();
    calculateBorders();
}

void RS_Arc::stretch(const RS_Vector& firstCorner, const RS_Vector& secondCorner, const RS_Vector& offset)
{
    if (getMin().isInWindow(firstCorner, secondCorner) && getMax().isInWindow(firstCorner, secondCorner)) {
        move(offset);
    } else {
        // Each end inside the window moves on its own with the bulge kept. The second step reads
        // the arc as the first one left it, which still has the same end point.
        if (getStartpoint().isInWindow(firstCorner, secondCorner)) {
            moveStartpoint(getStartpoint() + offset);
        }
        if (getEndpoint().isInWindow(firstCorner, secondCorner)) {
            moveEndpoint(getEndpoint() + offset);
        }
    }
    correctAngles();
}

void RS_Arc::transform(const RS_Matrix& m)
{
    // Exact for moves, turns, uniform scales and reflections; under any other matrix the arc keeps its
    // included angle through the mapped end points, so a chain of segments stays joined.
    const double det = m.determinant();
    // The sweep and both ends are read before any field changes, since they are computed from
    // those fields.
    const double angleLength = getAngleLength();
    const RS_Vector start = m.map(getStartpoint());
    const RS_Vector end = m.map(getEndpoint());
    // The ends of a full turn coincide and leave no chord to rebuild from, so centre and radius
    // are mapped directly. The root of the determinant is the length factor: a uniform scale by 2
    // has determinant 4.
    if (angleLength >= RS_Const::TwoPi) {
        data.center = m.map(data.center);
        data.radius *= std::sqrt(std::fabs(det));
        data.angle1 = data.center.angleTo(start);
        data.angle2 = data.angle1;
        if (det < 0.0) {
            data.reversed = !data.reversed;
        }
        correctAngles();
        calculateBorders();
        return;
    }
    // A negative determinant means a reflection, which turns the running direction round and so
    // the sign of the bulge.
    const double bulge = det < 0.0 ? -getBulge() : getBulge();
    createFrom2PBulge(start, end, bulge);
}

void RS_Arc::draw(RS_Painter* painter, RS_GraphicView* view, double& /*patternOffset*/)
{
    if (painter == nullptr || view == nullptr) {
        return;
    }
    // The sweep as the job flattens it, as a polyline's arc of the same sweep shows.
    LC_ScreenOutline::draw(*painter, LC_ClipperPaths::breakArc(this), *view, false);
}

void RS_Arc::createDrawPath(QPainterPath& path, RS_GraphicView* view, double& /*patternOffset*/)
{
    if (view == nullptr) {
        return;
    }
    LC_ScreenOutline::append(path, LC_ClipperPaths::breakArc(this), *view, false);
}

void RS_Arc::calculateBorders()
{
    // The ends alone miss any bulging past them: with radius 10 from π/4 to 3π/4 both ends lie at
    // height 7.07, but the sweep crosses π/2, so the top is 10.
    const RS_Vector start = getStartpoint();
    const RS_Vector end = getEndpoint();
    double minX = std::min(start.x, end.x);
    double minY = std::min(start.y, end.y);
    double maxX = std::max(start.x, end.x);
    double maxY = std::max(start.y, end.y);

    const double s = data.reversed ? data.angle2 : data.angle1;
    const double e = data.reversed ? data.angle1 : data.angle2;
    const RS_Vector& c = data.center;
    const double r = data.radius;
    if (RS_Math::isAngleBetween(RS_Const::HalfPi, s, e, false)) {
        maxY = c.y + r;
    }
    if (RS_Math::isAngleBetween(3.0 * RS_Const::HalfPi, s, e, false)) {
        minY = c.y - r;
    }
    if (RS_Math::isAngleBetween(RS_Const::Pi, s, e, false)) {
        minX = c.x - r;
    }
    if (RS_Math::isAngleBetween(0.0, s, e, false)) {
        maxX = c.x + r;
    }
    borderMin = RS_Vector(minX, minY, 0.0);
    borderMax = RS_Vector(maxX, maxY, 0.0);
}

void RS_Arc::moveStartpoint(const RS_Vector& pos)
{
    // A full turn has no separate ends to move.
    if (getAngleLength() >= RS_Const::TwoPi) {
        return;
    }
    // Read before the rebuild overwrites the angles. With the bulge and the other end kept, radius
    // and centre follow the new chord: a half circle whose chord grows from 2 to 4 goes from
    // radius 1 to 2.
    const double bulge = getBulge();
    if (std::fabs(bulge - RS_Const::HalfPi) < RS_Const::AngleTolerance) {
        return;
    }
    createFrom2PBulge(pos, getEndpoint(), bulge);
    correctAngles();
}

void RS_Arc::moveEndpoint(const RS_Vector& pos)
{
    if (getAngleLength() >= RS_Const::TwoPi) {
        return;
    }
    const double bulge = getBulge();
    createFrom2PBulge(getStartpoint(), pos, bulge);
    correctAngles();
}

double RS_Arc::getArcAngle(const RS_Vector& point) const { return (point - data.center).angle(); }

double RS_Arc::getAngleLength() const
{
    // Subtracts along the running direction, so an arc crossing angle 0 still measures right:
    // counter-clockwise from 3π/2 to π/2 gives π.
    const double d = data.reversed ? RS_Math::correctAngle(data.angle1 - data.angle2)
                                   : RS_Math::correctAngle(data.angle2 - data.angle1);
    if (std::fabs(std::remainder(d, RS_Const::TwoPi)) <= RS_Const::AngleTolerance) {
        return RS_Const::TwoPi;
    }
    return d;
}

double RS_Arc::getBulge() const
{
    // A quarter circle gives about 0.414 and a half circle 1. Towards a full turn the tangent
    // grows without bound, so callers test for that case first.
    const double b = std::tan(getAngleLength() / 4.0);
    return data.reversed ? -b : b;
}

void RS_Arc::correctAngles()
{
    double& s = data.reversed ? data.angle2 : data.angle1;
    double& e = data.reversed ? data.angle1 : data.angle2;
    // Only whole turns are taken off the end angle, so the end point stays where it was.
    e = s + std::fmod(e - s, RS_Const::TwoPi);
    const double running = RS_Math::correctAngle(e - s);
    if (running < RS_Const::AngleTolerance
        && std::fabs(std::remainder(running, RS_Const::TwoPi)) <= RS_Const::AngleTolerance) {
        e += RS_Const::TwoPi;
    }
}

bool RS_Arc::createFrom2PBulge(const RS_Vector& p1, const RS_Vector& p2, double bulge)
{
    const double alpha = std::atan(bulge);
    // The bulge is the tangent of a quarter of the included angle. It must not be zero, as the
    // radius below divides by the sine of half that angle.
    const double theta = 4.0 * alpha;
    data.reversed = bulge < 0.0;

    const RS_Vector middle = (p1 + p2) / 2.0;
    const double h = p1.distanceTo(p2) / 2.0;
    data.radius = std::fabs(h / std::sin(theta / 2.0));
    // Distance from the chord's middle to the centre. For a half circle the difference is zero and
    // rounding may push it below, hence the absolute value under the root.
    const double k = std::sqrt(std::fabs(data.radius * data.radius - h * h));
    // Past a half turn the centre lies on the other side of the chord. From (0,0) to (2,0), bulge
    // 0.414 gives radius 1.414 and centre (1,1), while bulge 2.414 gives the same radius and
    // centre (1,-1).
    const double toCentre = std::fabs(theta) > RS_Const::Pi ? -k : k;
    const double direction = p1.angleTo(p2) + (bulge > 0.0 ? RS_Const::HalfPi : -RS_Const::HalfPi);
    data.center = middle + RS_Vector::polar(toCentre, direction);
    data.angle1 = data.center.angleTo(p1);
    data.angle2 = data.center.angleTo(p2);
    calculateBorders();
    return true;
}
