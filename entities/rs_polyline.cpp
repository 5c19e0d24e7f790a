// Polyline entity: segments from vertices and bulges, the closing segment, transforms, offsets and painting.
#include "rs_polyline.h"

#include <cmath>
#include <memory>

#include <QPainterPath>

#include "lc_clipperpaths.h"
#include "lc_polygon.h"
#include "lc_screenoutline.h"
#include "lc_toolpathpreview.h"
#include "rs_arc.h"
#include "rs_constants.h"
#include "rs_graphicview.h"
#include "rs_line.h"
#include "rs_math.h"
#include "rs_painter.h"
#include "rs_toolpathconfig.h"

namespace {
// A point this close to a segment lies on it.
constexpr double OnSegmentTolerance = 1e-4;
// Intersections nearer than this (squared) to the reference end do not count as a corner.
constexpr double MinCornerSquared = 1.5e-15;
// Cross products, squared lengths and centre distances below this are zero: the segments give no meeting point.
constexpr double SegmentZero = 1e-12;

// Null gives false here and in isArcSegment(), so intersect() with a missing segment matches none
// of its cases and returns no points.
bool isLineSegment(const RS_Entity* e) { return e != nullptr && e->rtti() == RS2::EntityLine; }
bool isArcSegment(const RS_Entity* e) { return e != nullptr && e->rtti() == RS2::EntityArc; }

// ---- Segment helpers of the offset: polylines hold only lines and arcs. ----

std::vector<RS_Vector> lineLine(const RS_Vector& a1, const RS_Vector& a2, const RS_Vector& b1, const RS_Vector& b2)
{
    const RS_Vector da = a2 - a1;
    const RS_Vector db = b2 - b1;
    // Both lines count as endless: t is not held to 0..1, and intersect() does the bounding
    // afterwards. The cross product is zero for parallel lines and also when either segment has no
    // length.
    const double cross = da.x * db.y - da.y * db.x;
    if (std::fabs(cross) < SegmentZero) {
        return {};
    }
    const RS_Vector w = b1 - a1;
    // Crossing with db removes the unknown along the second line. For (0,0)-(4,0) and
    // (1,-1)-(1,1), cross is 8 and w is (1,-1), so t = 2 / 8 = 0.25 and the point is (1,0).
    const double t = (w.x * db.y - w.y * db.x) / cross;
    return {a1 + da * t};
}

// Puts the endless line a1 + t * d into the circle's equation and solves the quadratic a * t^2 + b
// * t + cc = 0. A negative discriminant means the line misses the circle.
std::vector<RS_Vector> lineCircle(const RS_Vector& a1, const RS_Vector& a2, const RS_Vector& c, double r)
{
    const RS_Vector d = a2 - a1;
    const RS_Vector f = a1 - c;
    const double a = d.squared();
    // The squared length is a divisor below, so a line shorter than about 1e-6 gives no point.
    if (a < SegmentZero) {
        return {};
    }
    const double b = 2.0 * f.dotP(d);
    const double cc = f.squared() - r * r;
    const double disc = b * b - 4.0 * a * cc;
    if (disc < 0.0) {
        return {};
    }
    const double root = std::sqrt(disc);
    // A line that just touches the circle gives one point instead of the same point twice.
    if (root == 0.0) {
        return {a1 + d * (-b / (2.0 * a))};
    }
    return {a1 + d * ((-b - root) / (2.0 * a)), a1 + d * ((-b + root) / (2.0 * a))};
}

std::vector<RS_Vector> circleCircle(const RS_Vector& c1, double r1, const RS_Vector& c2, double r2)
{
    const RS_Vector v = c2 - c1;
    const double d = v.magnitude();
    // No meeting point when the circles are apart or one lies inside the other. Coinciding centres
    // are refused too, because d is a divisor below.
    if (d < SegmentZero || d > r1 + r2 || d < std::fabs(r1 - r2)) {
        return {};
    }
    // The distance from c1, along the line of centres, to the chord through both crossings; h is
    // half that chord. For centres (0,0) and (6,0) with both radii 5, a = 36 / 12 = 3 and h = 4,
    // giving (3,4) and (3,-4).
    const double a = (r1 * r1 - r2 * r2 + d * d) / (2.0 * d);
    // Near tangency rounding can push the difference just below zero, which would turn the root
    // into NaN.
    const double h = std::sqrt(std::max(0.0, r1 * r1 - a * a));
    const RS_Vector u = v / d;
    const RS_Vector p = c1 + u * a;
    const RS_Vector n(-u.y, u.x);
    if (h == 0.0) {
        return {p};
    }
    return {p + n * h, p - n * h};
}

bool liesOn(const RS_Entity* e, const RS_Vector& p)
{
    double d = RS_Entity::NoDistance;
    e->getNearestPointOnEntity(p, true, &d, nullptr);
    return d <= OnSegmentTolerance;
}

// Intersections of two line or arc segments; bounded keeps only points on both.
std::vector<RS_Vector> intersect(const RS_Entity* a, const RS_Entity* b, bool bounded)
{
    std::vector<RS_Vector> points;
    if (isLineSegment(a) && isLineSegment(b)) {
        points = lineLine(a->getStartpoint(), a->getEndpoint(), b->getStartpoint(), b->getEndpoint());
    } else if (isLineSegment(a) && isArcSegment(b)) {
        points = lineCircle(a->getStartpoint(), a->getEndpoint(), b->getCenter(), b->getRadius());
    } else if (isArcSegment(a) && isLineSegment(b)) {
        points = lineCircle(b->getStartpoint(), b->getEndpoint(), a->getCenter(), a->getRadius());
    } else if (isArcSegment(a) && isArcSegment(b)) {
        points = circleCircle(a->getCenter(), a->getRadius(), b->getCenter(), b->getRadius());
    }
    // Without bounding, lines are endless and arcs are whole circles. offset() relies on this for
    // corners that two segments reach only once they are extended.
    if (!bounded) {
        return points;
    }
    std::vector<RS_Vector> kept;
    for (const RS_Vector& p : points) {
        if (liesOn(a, p) && liesOn(b, p)) {
            kept.push_back(p);
        }
    }
    return kept;
}

// The tangent directions at the two ends of a segment, each pointing from its end into the segment.
double direction1(const RS_Entity* e)
{
    return isLineSegment(e) ? e->getStartpoint().angleTo(e->getEndpoint()) : e->getDirection1();
}

double direction2(const RS_Entity* e)
{
    // Looks back from the end: the line (0,0)-(10,0) has direction1 0 and direction2 pi.
    return isLineSegment(e) ? e->getEndpoint().angleTo(e->getStartpoint()) : e->getDirection2();
}

void reverseSegment(RS_Entity* e)
{
    if (isLineSegment(e)) {
        auto* line = static_cast<RS_Line*>(e);
        // Kept aside because the next call overwrites the start point.
        const RS_Vector start = line->getStartpoint();
        line->setStartpoint(line->getEndpoint());
        line->setEndpoint(start);
    } else {
        e->revertDirection();
    }
}

// Moves a segment |distance| towards coord: a line sideways, an arc by changing its radius.
void offsetSegment(RS_Entity* e, const RS_Vector& coord, double distance)
{
    if (isLineSegment(e)) {
        auto* line = static_cast<RS_Line*>(e);
        const RS_Vector normal = line->getNormalVector();
        // A line without a usable direction has no normal, so it stays where it is.
        if (!normal.valid) {
            return;
        }
        // The sign of the dot product tells on which side of the line coord lies; a coord exactly
        // on the line counts as the normal's side. Taking the absolute distance keeps a negative
        // value from flipping that side.
        const double side = (coord - line->getStartpoint()).dotP(normal) < 0.0 ? -1.0 : 1.0;
        line->move(normal * (side * std::fabs(distance)));
    } else {
        e->offset(coord, distance);
    }
}

void trimStart(RS_Entity* e, const RS_Vector& p)
{
    // The trim functions belong to RS_AtomicEntity, so the cast holds only after isAtomic() has
    // said yes.
    if (e != nullptr && e->isAtomic()) {
        static_cast<RS_AtomicEntity*>(e)->trimStartpoint(p);
    }
}

void trimEnd(RS_Entity* e, const RS_Vector& p)
{
    if (e != nullptr && e->isAtomic()) {
        static_cast<RS_AtomicEntity*>(e)->trimEndpoint(p);
    }
}

// The segment from one vertex to the next: a line, or the arc that the bulge describes.
struct SegmentShape {
    // Tells which of the two records below is filled; the other keeps its default value.
    bool arc = false;
    RS_LineData line;
    RS_ArcData arcData;
};

// Both createVertex() and the pending-segment code take their geometry from here. The deferred end
// point and box match the segments made later only as long as both keep using it.
SegmentShape segmentShape(const RS_Vector& from, const RS_Vector& to, double bulge)
{
    SegmentShape shape;
    if (std::fabs(bulge) < RS_Polyline::MinBulge) {
        shape.line = RS_LineData(from, to, GeneralLine);
        return shape;
    }
    // A bulge is the tangent of a quarter of the arc's included angle, positive for
    // counter-clockwise, so atan gives that quarter back.
    const double quarter = std::atan(bulge);
    const double halfChord = from.distanceTo(to) / 2.0;
    const double radius = std::fabs(halfChord / std::sin(2.0 * quarter));
    // The distance from the middle of the chord to the centre. Near a half circle it approaches
    // zero and rounding could make the difference negative, hence fabs.
    double h = std::sqrt(std::fabs(radius * radius - halfChord * halfChord));
    // Beyond a half circle the centre lies on the other side of the chord.
    if (std::fabs(4.0 * quarter) > RS_Const::Pi) {
        h = -h;
    }
    const double chordAngle = from.angleTo(to);
    const double toCentre = bulge > 0.0 ? chordAngle + RS_Const::HalfPi : chordAngle - RS_Const::HalfPi;
    // From (0,0) to (2,0) with bulge 0.5 the radius is 1 / 0.8 = 1.25 and h is 0.75, so the centre
    // is (1,0.75). Bulge 2 gives the same radius, but its included angle exceeds pi, so h is
    // negated and the centre is (1,-0.75).
    const RS_Vector centre = (from + to) / 2.0 + RS_Vector::polar(h, toCentre);
    shape.arc = true;
    shape.arcData = RS_ArcData(centre, radius, centre.angleTo(from), centre.angleTo(to), bulge < 0.0);
    return shape;
}

// Hands fn a parentless stand-in of the segment, which is not kept, and returns the segment's end.
template <typename Fn> RS_Vector withStandIn(const SegmentShape& shape, Fn&& fn)
{
    if (shape.arc) {
        const RS_Arc arc(nullptr, shape.arcData);
        fn(static_cast<const RS_Entity&>(arc));
        // Taken from the arc rather than from the target vertex, since the two may differ by
        // rounding and the following segment has to start where this one really ends.
        return arc.getEndpoint();
    }
    const RS_Line line(nullptr, shape.line);
    fn(static_cast<const RS_Entity&>(line));
    return line.getEndpoint();
}

// The candidate farthest from ref, when it is not on ref itself.
bool farthestFrom(const std::vector<RS_Vector>& points, const RS_Vector& ref, RS_Vector& out)
{
    // Below every squared distance, so the first candidate wins and an empty list returns false.
    // The output may be written even when the result is false, so callers use it only on true.
    double best = -1.0;
    for (const RS_Vector& p : points) {
        const double d = p.squaredTo(ref);
        if (d > best) {
            best = d;
            out = p;
        }
    }
    return best > MinCornerSquared;
}
} // namespace

RS_Polyline::RS_Polyline(RS_EntityContainer* parentContainer) : LC_Chain(parentContainer) {}

RS_Polyline::RS_Polyline(RS_EntityContainer* parentContainer, const RS_PolylineData& d)
    : LC_Chain(parentContainer), data(d)
{
    calculateBorders();
}

RS_Entity* RS_Polyline::clone() const
{
    // The member-wise copy leaves closingEntity pointing at a child of the original. Its slot is
    // looked up first so that the pointer can be set to the copy's own child.
    const long closingSlot = slotInCopy(closingEntity);
    auto* copy = new RS_Polyline(*this);
    copy->initId();
    copy->closingEntity = closingSlot >= 0 ? copy->entityAt(static_cast<int>(closingSlot)) : nullptr;
    return copy;
}

void RS_Polyline::addEntity(RS_Entity* /*e*/) {}

void RS_Polyline::setStartpoint(const RS_Vector& p)
{
    // Pending segments are built starting from data.startpoint, so they must exist before it
    // changes.
    ensureChildren();
    data.startpoint = p;
    if (!data.endpoint.valid) {
        data.endpoint = p;
    }
}

void RS_Polyline::setClosed(bool closed)
{
    if (closed) {
        data.setFlag(RS2::FlagClosed);
    } else {
        data.delFlag(RS2::FlagClosed);
    }
}

void RS_Polyline::setClosed(bool closed, double)
{
    // Pending segments are made first, so that closingEntity is set before the branches below look
    // at it.
    ensureChildren();
    const bool wasClosed = isClosed();
    setClosed(closed);
    if (closed) {
        renewClosingSegment();
        calculateBorders();
    } else if (wasClosed) {
        // Only a closing segment that was actually added is taken away.
        if (closingEntity != nullptr) {
            removeEntity(closingEntity);
            closingEntity = nullptr;
        }
        RS_Entity* lastChild = last();
        // With the closing segment gone, the last child ends at the last vertex again.
        if (lastChild != nullptr && lastChild->isAtomic()) {
            data.endpoint = lastChild->getEndpoint();
        }
        calculateBorders();
    }
}

RS_Entity* RS_Polyline::createVertex(const RS_Vector& v, double bulge, bool prepend)
{
    // A prepended segment runs from the new vertex to the old start, so the chain keeps its
    // direction.
    const RS_Vector from = prepend ? v : data.endpoint;
    const RS_Vector to = prepend ? data.startpoint : v;
    const SegmentShape shape = segmentShape(from, to, bulge);
    RS_Entity* segment =
        shape.arc ? static_cast<RS_Entity*>(new RS_Arc(this, shape.arcData)) : new RS_Line(this, shape.line);
    segment->setSelected(isSelected());
    return segment;
}

// The bulge describes the segment leaving v, so it is stored and shapes the segment made by the
// next call. Adding (0,0) with bulge 1 and then (2,0) with bulge 0 makes a half circle; the 0
// waits for the third vertex.
RS_Entity* RS_Polyline::addVertex(const RS_Vector& v, double bulge, bool prepend)
{
    ensureChildren();
    if (!data.startpoint.valid) {
        data.startpoint = v;
        data.endpoint = v;
        nextBulge = bulge;
        return nullptr;
    }
    RS_Entity* segment = createVertex(v, nextBulge, prepend);
    if (prepend) {
        RS_EntityContainer::insertEntity(0, segment);
        data.startpoint = v;
    } else {
        // The qualified call is needed: this class's own addEntity() does nothing, and the segment
        // would never join the chain.
        RS_EntityContainer::addEntity(segment);
        data.endpoint = v;
    }
    nextBulge = bulge;
    // The new segment was appended behind the old closing segment. Renewing removes that one and
    // puts a fresh one at the end, starting from the new last vertex.
    if (isClosed()) {
        renewClosingSegment();
        calculateBorders();
    } else if (!autoUpdateBorders) {
        calculateBorders();
    }
    // Otherwise adding the segment has widened the box already: a full recount per vertex made
    // building a long polyline quadratic.
    return segment;
}

void RS_Polyline::appendVertexs(const std::vector<std::pair<RS_Vector, double>>& vertices)
{
    if (vertices.empty()) {
        return;
    }
    ensureChildren();
    std::size_t i = 0;
    if (!data.startpoint.valid) {
        data.startpoint = vertices[0].first;
        data.endpoint = vertices[0].first;
        nextBulge = vertices[0].second;
        i = 1;
    }
    // Deferral needs an empty chain, because count() and calculateBorders() answer from the
    // pending vertices alone. Segments pending from an earlier call were made by ensureChildren()
    // above, so a second batch goes through the loop below.
    if (i < vertices.size() && RS_EntityContainer::count() == 0) {
        deferSegments(vertices, i);
        return;
    }
    for (; i < vertices.size(); ++i) {
        RS_Entity* segment = createVertex(vertices[i].first, nextBulge, false);
        data.endpoint = segment->getEndpoint();
        RS_EntityContainer::addEntity(segment);
        nextBulge = vertices[i].second;
    }
    if (isClosed()) {
        renewClosingSegment();
    }
    calculateBorders();
}

void RS_Polyline::deferSegments(const std::vector<std::pair<RS_Vector, double>>& vertices, std::size_t first)
{
    pendingVertices.assign(vertices.begin() + static_cast<std::ptrdiff_t>(first), vertices.end());
    pendingFirstBulge = nextBulge;
    // The selection is recorded now, and makePendingChildren() applies it over the one
    // createVertex() takes from the polyline at that later time.
    pendingSelected = isSelected();
    // The end point and the closing segment as making the segments will give them.
    RS_Vector end = data.endpoint;
    double bulge = nextBulge;
    for (const auto& [to, next] : pendingVertices) {
        end = withStandIn(segmentShape(end, to, bulge), [](const RS_Entity&) {});
        bulge = next;
    }
    data.endpoint = end;
    nextBulge = bulge;
    pendingClosing = false;
    if (isClosed()) {
        withStandIn(segmentShape(end, data.startpoint, bulge),
                    [this](const RS_Entity& closing) { pendingClosing = closing.getLength() > MinClosingLength; });
    }
    // Must come before calculateBorders(), which chooses between pending vertices and real
    // children by this state.
    setChildrenPending(true);
    calculateBorders();
}

void RS_Polyline::makePendingChildren()
{
    const std::vector<std::pair<RS_Vector, double>> vertices = std::move(pendingVertices);
    pendingVertices = {};
    // The segments are made as appendVertexs makes them, each from the end of the one before.
    data.endpoint = data.startpoint;
    // nextBulge already holds the last vertex's bulge since deferral. It is wound back to the
    // first segment's, and the loop brings it forward to the same final value.
    nextBulge = pendingFirstBulge;
    getEntityList().reserve(vertices.size() + (pendingClosing ? 1 : 0));
    for (const auto& [to, next] : vertices) {
        RS_Entity* segment = createVertex(to, nextBulge, false);
        segment->setSelected(pendingSelected);
        data.endpoint = segment->getEndpoint();
        // Appended without the per-segment border update: the box came from the same segments.
        push_back(segment);
        nextBulge = next;
    }
    if (pendingClosing) {
        // Relies on the loop having left data.endpoint at the last vertex and nextBulge at its
        // bulge. data.endpoint is not moved on, since it must stay at the last vertex and not at
        // the end of the closing segment.
        closingEntity = createVertex(data.startpoint, nextBulge, false);
        closingEntity->setSelected(pendingSelected);
        push_back(closingEntity);
    }
}

unsigned RS_Polyline::count() const
{
    if (hasPendingChildren()) {
        // The first vertex is not in the list, so each entry stands for one segment. A closed
        // triangle has two entries plus the closing segment, which makes three.
        return static_cast<unsigned>(pendingVertices.size() + (pendingClosing ? 1 : 0));
    }
    return RS_EntityContainer::count();
}

unsigned RS_Polyline::countDeep() const
{
    // Each segment is one line or arc.
    return hasPendingChildren() ? count() : RS_EntityContainer::countDeep();
}

void RS_Polyline::calculateBorders()
{
    if (!hasPendingChildren()) {
        RS_EntityContainer::calculateBorders();
        return;
    }
    // The segments' boxes joined, as the container joins those of its visible children.
    resetBorders();
    if (!isUndone()) {
        auto widen = [this](const RS_Entity& segment) {
            borderMin = RS_Vector::minimum(segment.getMin(), borderMin);
            borderMax = RS_Vector::maximum(segment.getMax(), borderMax);
        };
        RS_Vector end = data.startpoint;
        double bulge = pendingFirstBulge;
        for (const auto& [to, next] : pendingVertices) {
            end = withStandIn(segmentShape(end, to, bulge), widen);
            bulge = next;
        }
        if (pendingClosing) {
            withStandIn(segmentShape(end, data.startpoint, bulge), widen);
        }
    }
    checkBorders();
    clearBordersPending();
}

void RS_Polyline::renewClosingSegment()
{
    ensureChildren();
    if (closingEntity != nullptr) {
        removeEntity(closingEntity);
        closingEntity = nullptr;
    }
    if (!data.startpoint.valid) {
        return;
    }
    // The owning pointer frees a segment that turns out too short; release() hands a kept one over
    // to the container.
    std::unique_ptr<RS_Entity> segment(createVertex(data.startpoint, nextBulge, false));
    // A closing segment from the last vertex back onto the first is not part of the polyline.
    if (segment->getLength() > MinClosingLength) {
        closingEntity = segment.release();
        RS_EntityContainer::addEntity(closingEntity);
    }
}

void RS_Polyline::endPolyline()
{
    // With the one-argument setClosed() only the flag is set, so this call after the last vertex
    // is what adds the closing segment.
    if (isClosed()) {
        renewClosingSegment();
    }
    calculateBorders();
}

void RS_Polyline::removeLastVertex()
{
    RS_Entity* lastChild = last();
    if (lastChild == nullptr) {
        return;
    }
    // Cleared before the removal so that the field does not go on pointing at a child that has
    // left the chain.
    if (lastChild == closingEntity) {
        closingEntity = nullptr;
    }
    removeEntity(lastChild);
    lastChild = last();
    if (lastChild != nullptr && lastChild->isAtomic()) {
        data.endpoint = lastChild->getEndpoint();
    }
    calculateBorders();
}

void RS_Polyline::updateEndpoints()
{
    RS_Entity* firstChild = first();
    if (firstChild != nullptr && firstChild->isAtomic()) {
        setStartpoint(firstChild->getStartpoint());
    }
    // The end is that of the last vertex, not of the closing segment.
    RS_Entity* candidate = last();
    if (isClosed() && candidate != nullptr && candidate == closingEntity) {
        // Steps back to the segment before the closing one. If the closing segment is the only
        // child there is no candidate, and the end point stays as it was.
        candidate = count() >= 2 ? entityAt(static_cast<int>(count()) - 2) : nullptr;
    }
    if (candidate != nullptr && candidate->isAtomic()) {
        data.endpoint = candidate->getEndpoint();
    }
}

double RS_Polyline::getClosingBulge() const
{
    const RS_Entity* lastChild = last();
    if (isClosed() && isArcSegment(lastChild)) {
        return static_cast<const RS_Arc*>(lastChild)->getBulge();
    }
    return 0.0;
}

RS_VectorSolutions RS_Polyline::getRefPoints() const
{
    RS_VectorSolutions ret;
    ret.push_back(data.startpoint);
    for (const RS_Entity* e : *this) {
        if (e != nullptr && e->isAtomic()) {
            ret.push_back(e->getEndpoint());
        }
    }
    ret.push_back(data.endpoint);
    return ret;
}

RS_Vector RS_Polyline::getNearestRef(const RS_Vector& coord, double* dist) const
{
    // Names RS_Entity's version explicitly, so overrides in the classes between are bypassed;
    // getNearestSelectedRef() does the same.
    return RS_Entity::getNearestRef(coord, dist);
}

RS_Vector RS_Polyline::getNearestSelectedRef(const RS_Vector& coord, double* dist) const
{
    return RS_Entity::getNearestSelectedRef(coord, dist);
}

// ---------------------------------------------------------------------------------------------------------
// Offset

bool RS_Polyline::offset(const RS_Vector& coord, const double& distance)
{
    // Works in passes: orient the chain, offset the segment nearest to coord in a copy, spread the
    // offset to both ends, then join neighbours. This polyline keeps the unmoved segments until
    // the end because the passes compare against them, though segments are reversed in place here.
    const int n = static_cast<int>(count());
    if (n == 0) {
        return false;
    }
    const bool closed = isClosed();

    // Orient the chain so that every segment starts where the previous one ends, and note the joints.
    std::vector<RS_Vector> joints(static_cast<std::size_t>(n), RS_Vector(0.0, 0.0));
    for (int i = 0; i < n; ++i) {
        RS_Entity* e = entityAt(i);
        if (i == 0) {
            if (n > 1) {
                RS_Entity* next = entityAt(1);
                double dStart = NoDistance;
                double dEnd = NoDistance;
                // The first segment has no predecessor, so it is judged by the second: if its
                // start is nearer to that one than its end, it is reversed.
                next->getNearestEndpoint(e->getStartpoint(), &dStart);
                next->getNearestEndpoint(e->getEndpoint(), &dEnd);
                if (dStart < dEnd) {
                    reverseSegment(e);
                }
            }
            continue;
        }
        RS_Entity* prev = entityAt(i - 1);
        double dStart = NoDistance;
        double dEnd = NoDistance;
        prev->getNearestEndpoint(e->getStartpoint(), &dStart);
        prev->getNearestEndpoint(e->getEndpoint(), &dEnd);
        if (dEnd < dStart) {
            reverseSegment(e);
        }
        joints[static_cast<std::size_t>(i - 1)] = (prev->getEndpoint() + e->getStartpoint()) / 2.0;
    }
    if (closed) {
        joints[static_cast<std::size_t>(n - 1)] = (entityAt(n - 1)->getEndpoint() + entityAt(0)->getStartpoint()) / 2.0;
    }

    RS_Entity* nearest = getNearestEntity(coord, nullptr, RS2::ResolveNone);
    if (nearest == nullptr) {
        return false;
    }
    // The slot is needed rather than the pointer, because the segment to move is the one at the
    // same place in the copy.
    const int k = findEntity(nearest);
    if (k < 0) {
        return false;
    }

    std::unique_ptr<RS_Polyline> work(static_cast<RS_Polyline*>(clone()));
    offsetSegment(work->entityAt(k), coord, distance);

    // Backwards from the offset segment: each earlier segment follows its successor.
    for (int i = k; i >= 1; --i) {
        RS_Entity* current = work->entityAt(i);
        RS_Entity* before = work->entityAt(i - 1);
        RS_Vector corner;
        RS_Vector reference;
        // Tests whether the moved segment cuts the unmoved neighbour away from its own start. If
        // so, both are trimmed to that corner and the middle of what remains shows the side to
        // move to.
        if (farthestFrom(intersect(current, entityAt(i - 1), true), current->getStartpoint(), corner)) {
            trimStart(current, corner);
            trimEnd(before, corner);
            reference = current->getMiddlePoint();
        } else {
            reference = current->getStartpoint();
            // Turns the moved start about the old joint onto the matching side of the earlier
            // segment. For (0,0)-(10,0)-(10,10) with the second segment moved to x = 9, (9,0)
            // turns about (10,0) by pi - pi/2 + pi, a clockwise quarter turn, to (10,1), so the
            // first segment moves up.
            reference.rotate(entityAt(i)->getStartpoint(),
                             direction2(entityAt(i - 1)) - direction1(entityAt(i)) + RS_Const::Pi);
        }
        offsetSegment(before, reference, distance);
    }
    // Forwards: each later segment follows its predecessor.
    for (int j = k + 1; j < n; ++j) {
        RS_Entity* previous = work->entityAt(j - 1);
        RS_Entity* current = work->entityAt(j);
        RS_Vector corner;
        RS_Vector reference;
        if (farthestFrom(intersect(previous, entityAt(j), true), previous->getEndpoint(), corner)) {
            trimEnd(previous, corner);
            trimStart(current, corner);
            reference = previous->getMiddlePoint();
        } else {
            reference = previous->getEndpoint();
            // The same turn in the other direction. With the first segment of that example moved
            // to y = 1, (10,1) turns about (10,0) by pi/2 - pi + pi to (9,0), so the second
            // segment moves left.
            reference.rotate(entityAt(j - 1)->getEndpoint(),
                             direction1(entityAt(j)) - direction2(entityAt(j - 1)) + RS_Const::Pi);
        }
        offsetSegment(current, reference, distance);
    }

    // Join neighbours at their corners.
    for (int t = 0; t < n; ++t) {
        if (t == n - 1 && !closed) {
            break;
        }
        RS_Entity* a = work->entityAt(t);
        RS_Entity* b = work->entityAt(t == n - 1 ? 0 : t + 1);
        // A closed chain of one segment would be joined to itself.
        if (a == b) {
            break;
        }
        std::vector<RS_Vector> corners = intersect(a, b, true);
        // On the outer side of a bend the moved segments no longer touch, so their extensions are
        // tried. Neighbours that do not meet even then, such as parallel lines, are left
        // untrimmed.
        if (corners.empty()) {
            corners = intersect(a, b, false);
        }
        if (corners.empty()) {
            continue;
        }
        const RS_Vector& joint = joints[static_cast<std::size_t>(t)];
        RS_Vector best = corners.front();
        // Two crossings are possible once an arc is involved; the one nearest the old joint is the
        // corner. In the example above, the lines y = 1 and x = 9 meet at (9,1), near the old
        // joint (10,0).
        for (const RS_Vector& p : corners) {
            if (p.squaredTo(joint) < best.squaredTo(joint)) {
                best = p;
            }
        }
        trimEnd(a, best);
        trimStart(b, best);
    }

    // Take over the offset segments; the record keeps its end points.
    const int closingSlot = work->closingEntity != nullptr ? work->findEntity(work->closingEntity) : -1;
    clear();
    std::vector<RS_Entity*> segments(work->begin(), work->end());
    // The copy gives up ownership before it is destroyed on return, since its segments now belong
    // to this polyline.
    work->setOwner(false);
    for (RS_Entity* e : segments) {
        e->setParent(this);
        RS_EntityContainer::addEntity(e);
    }
    // Looked up by slot in this chain, because the segments were added in the copy's order.
    closingEntity = closingSlot >= 0 ? entityAt(closingSlot) : nullptr;
    nextBulge = work->nextBulge;
    id = work->getId();
    calculateBorders();
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Painting

void RS_Polyline::appendScreenPath(QPainterPath& path, RS_GraphicView* view) const
{
    // Bulges as the job cuts them, not as their chords.
    LC_ScreenOutline::append(path, LC_ClipperPaths::breakPolyline(this), *view, isClosed());
}

void RS_Polyline::drawToolpathPreview(RS_Painter* painter, RS_GraphicView* view) const
{
    const RS_ToolpathConfig* config = getToolpathConfig(false);
    // An entity without a toolpath configuration has no preview to draw.
    if (config == nullptr || painter == nullptr) {
        return;
    }
    LC_ToolpathPreview::drawOffsets(painter, config->type,
                                    LC_ScreenOutline::toScreen(LC_ClipperPaths::breakPolyline(this), *view),
                                    LC_ToolpathPreview::Distance, isClosed());
}
