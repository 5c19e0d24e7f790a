// Snapping of mouse positions to end points, centres, intersections, entities and the grid.
#include "rs_snapper.h"

#include <algorithm>
#include <cmath>

#include "qg_graphicview.h"
#include "rs_entitycontainer.h"
#include "rs_grid.h"
#include "rs_math.h"
#include "rs_ellipse.h"

namespace {
// Farther than any squared distance on a canvas: no snap found yet.
constexpr double SnapNoneYet = 1e20;
// Share of a box's size by which crossings may lie outside it.
constexpr double SnapOverlapMargin = 1e-6;

// Distance from p to the box lo-hi; 0 inside.
double snapBoxDistance(const RS_Vector& lo, const RS_Vector& hi, const RS_Vector& p)
{
    const double dx = std::max({lo.x - p.x, 0.0, p.x - hi.x});
    const double dy = std::max({lo.y - p.y, 0.0, p.y - hi.y});
    return std::hypot(dx, dy);
}

// Kinds whose every point lies inside their borders; other kinds (texts with their insertion point,
// unbounded lines, kinds unknown here) may answer from outside them.
bool snapStaysInBorders(RS2::EntityType type)
{
    switch (type) {
    case RS2::EntityLine:
    case RS2::EntityPoint:
    case RS2::EntityBezier:
    case RS2::EntityArc:
    case RS2::EntityCircle:
    case RS2::EntityEllipse:
    case RS2::EntityImage:
    case RS2::EntityPolyline:
    case RS2::EntityPolybezier:
    case RS2::EntityGroup:
        return true;
    default:
        return false;
    }
}

// Arcs, circles and ellipses also answer with their centre and points of their whole curve.
bool snapHasCentre(RS2::EntityType type)
{
    return type == RS2::EntityArc || type == RS2::EntityCircle || type == RS2::EntityEllipse;
}

// The entity's borders, when it has any.
bool snapBorders(const RS_Entity* e, RS_Vector& lo, RS_Vector& hi)
{
    lo = e->getMin();
    hi = e->getMax();
    return lo.valid && hi.valid && lo.x <= hi.x && lo.y <= hi.y;
}

// Whether anything an entity reports to a nearest-point query (end points, middles, centres, quadrant
// points, points on it, its distance) can lie within range of p.
bool snapMayReach(RS_Entity* e, const RS_Vector& p, double range)
{
    const RS2::EntityType type = e->rtti();
    if (snapHasCentre(type)) {
        const RS_Vector centre = e->getCenter();
        // An ellipse has no one radius: its curve stays within its major radius of the centre.
        const double radius = type == RS2::EntityEllipse ? static_cast<const RS_Ellipse*>(e)->getMajorRadius()
                                                         : std::fabs(e->getRadius());
        return !centre.valid || centre.distanceTo(p) <= range + radius;
    }
    RS_Vector lo;
    RS_Vector hi;
    if (!snapStaysInBorders(type) || !snapBorders(e, lo, hi) || snapBoxDistance(lo, hi, p) <= range) {
        return true;
    }
    // Out of reach by its borders, and so is every plain piece inside them; an arc inside may still
    // reach with its centre.
    if (e->isContainer() && type != RS2::EntityImage) {
        for (RS_Entity* child : *static_cast<RS_EntityContainer*>(e)) {
            if (child == nullptr) {
                continue;
            }
            const RS2::EntityType childType = child->rtti();
            if (childType != RS2::EntityLine && childType != RS2::EntityPoint && childType != RS2::EntityBezier
                && snapMayReach(child, p, range)) {
                return true;
            }
        }
    }
    return false;
}

// Whether an entity may share a point with the box lo-hi.
bool snapMayOverlap(RS_Entity* e, const RS_Vector& lo, const RS_Vector& hi)
{
    RS_Vector elo;
    RS_Vector ehi;
    if (!snapStaysInBorders(e->rtti()) || !snapBorders(e, elo, ehi)) {
        return true;
    }
    // Computed crossings may stray by rounding; a margin keeps them.
    const double margin = SnapOverlapMargin * std::max({1.0, hi.x - lo.x, hi.y - lo.y, ehi.x - elo.x, ehi.y - elo.y});
    return elo.x <= hi.x + margin && lo.x <= ehi.x + margin && elo.y <= hi.y + margin && lo.y <= ehi.y + margin;
}
} // namespace

RS_Snapper::RS_Snapper(RS_EntityContainer& c, QG_GraphicView& view) : container(c), graphicView(view) {}

void RS_Snapper::init()
{
    snapMode = graphicView.getDefaultSnapMode();
    keyEntity = nullptr;
    indicator.snapSpot = RS_Vector(false);
    indicator.snapCoord = RS_Vector(false);
    stepDistance = 1.0;
    indicatorStyle = IndicatorStyle();
}

void RS_Snapper::finish()
{
    snapperFinished = true;
    deleteSnapper();
}

void RS_Snapper::deleteSnapper()
{
    clearSnapIndicator();
    graphicView.redraw(RS2::RedrawOverlay);
}

void RS_Snapper::suspend()
{
    indicator.snapSpot = RS_Vector(false);
    indicator.snapCoord = RS_Vector(false);
}

void RS_Snapper::resume() { clearSnapIndicator(); }

void RS_Snapper::drawSnapper() { clearSnapIndicator(); }

void RS_Snapper::clearSnapIndicator()
{
    if (!graphicView.isCleanUp()) {
        graphicView.getOverlayContainer(RS2::Snapper)->clear();
    }
}

RS_Vector RS_Snapper::snapPoint(const RS_Vector& coord, bool setSpot)
{
    if (coord.valid) {
        indicator.snapSpot = coord;
        if (setSpot) {
            indicator.snapCoord = coord;
        }
        clearSnapIndicator();
    }
    return coord;
}

void RS_Snapper::collectInReach(RS_EntityContainer& out, const RS_Vector& coord, double range) const
{
    for (RS_Entity* e : container) {
        if (e != nullptr && snapMayReach(e, coord, range)) {
            out.addEntity(e);
        }
    }
}

RS_Vector RS_Snapper::snapPoint(double x, double y)
{
    indicator.snapSpot = RS_Vector(false);
    indicator.snapCoord = RS_Vector(false);
    const RS_Vector mouse = graphicView.toGraph(static_cast<int>(x), static_cast<int>(y));
    const double range = graphicView.toGraphDX(static_cast<int>(snapMode.rangePixels));
    const double range2 = range * range;
    // Every snap but the intersection is taken only within the catch radius: the entities that cannot
    // reach that far give the same answers from a shorter list.
    RS_EntityContainer near(nullptr, false);
    if (snapMode.snapEndpoint || snapMode.snapCenter || snapMode.snapMiddle || snapMode.snapDistance
        || snapMode.snapOnEntity || snapMode.snapQuadrant || snapMode.snapIntersection) {
        collectInReach(near, mouse, range);
    }

    RS_Vector spot(false);
    double best = SnapNoneYet;
    // Every snap but the intersection must also lie within the catch radius.
    auto consider = [&](const RS_Vector& p, bool inRangeOnly) {
        if (!p.valid) {
            return;
        }
        const double d = mouse.squaredTo(p);
        if (d < best && (!inRangeOnly || d < range2)) {
            spot = p;
            best = d;
        }
    };

    if (snapMode.snapEndpoint) {
        consider(near.getNearestEndpoint(mouse, nullptr), true);
    }
    if (snapMode.snapCenter) {
        consider(near.getNearestCenter(mouse, nullptr), true);
    }
    if (snapMode.snapMiddle) {
        consider(near.getNearestMiddle(mouse, nullptr, middlePoints), true);
    }
    if (snapMode.snapDistance) {
        consider(near.getNearestDist(stepDistance, mouse, nullptr), true);
    }
    if (snapMode.snapIntersection) {
        consider(intersectionNear(mouse, near, range), false);
    }
    if (snapMode.snapOnEntity && (!spot.valid || spot.distanceTo(mouse) > snapMode.entityDistance)) {
        consider(near.getNearestPointOnEntity(mouse, true, nullptr, &keyEntity), true);
    }
    if (snapMode.snapQuadrant) {
        consider(near.getNearestQuadrantpoint(mouse, nullptr), true);
    }
    if (snapMode.snapGrid) {
        consider(snapGrid(mouse), true);
    }

    if (!spot.valid) {
        spot = mouse;
    } else if (snapMode.snapFree) {
        // Free positioning wins once the mouse is more than half a grid cell away from the snap.
        const RS_Vector half = graphicView.getGrid()->getCellVector() * 0.5;
        if (std::fabs(mouse.x - spot.x) > std::fabs(half.x) || std::fabs(mouse.y - spot.y) > std::fabs(half.y)) {
            spot = mouse;
        }
    }
    indicator.snapSpot = spot;

    const RS_Vector zero = graphicView.getRelativeZero();
    const RS_Vector horizontal(spot.x, zero.y, 0.0);
    const RS_Vector vertical(zero.x, spot.y, 0.0);
    switch (snapMode.restriction) {
    case RS2::RestrictHorizontal:
        indicator.snapCoord = horizontal;
        break;
    case RS2::RestrictVertical:
        indicator.snapCoord = vertical;
        break;
    case RS2::RestrictOrthogonal:
        indicator.snapCoord = spot.distanceTo(vertical) < spot.distanceTo(horizontal) ? vertical : horizontal;
        break;
    default:
        indicator.snapCoord = spot;
        break;
    }
    clearSnapIndicator();
    return indicator.snapCoord;
}

RS_Vector RS_Snapper::intersectionNear(const RS_Vector& coord, RS_EntityContainer& near, double range)
{
    // The entity nearest to coord: among the near ones when it lies within reach, else anywhere.
    double dist = RS_Entity::NoDistance;
    RS_Entity* nearest = near.getNearestEntity(coord, &dist, RS2::ResolveAllButTextImage);
    if (nearest == nullptr || dist > range) {
        dist = RS_Entity::NoDistance;
        nearest = container.getNearestEntity(coord, &dist, RS2::ResolveAllButTextImage);
    }
    if (nearest == nullptr) {
        return RS_Vector(false);
    }
    RS_Entity* top = nearest;
    while (top->getParent() != nullptr && top->getParent() != &container) {
        top = top->getParent();
    }
    // Only what shares some of its box can cross it; the nearest stays the nearest of that list.
    const RS_Vector lo = nearest->getMin();
    const RS_Vector hi = nearest->getMax();
    RS_EntityContainer crossing(nullptr, false);
    for (RS_Entity* e : container) {
        if (e != nullptr && (e == top || snapMayOverlap(e, lo, hi))) {
            crossing.addEntity(e);
        }
    }
    return crossing.getNearestIntersection(coord, nullptr);
}

RS_Vector RS_Snapper::snapFree(const RS_Vector& coord)
{
    keyEntity = nullptr;
    return coord;
}

RS_Vector RS_Snapper::snapEndpoint(const RS_Vector& coord) { return container.getNearestEndpoint(coord, nullptr); }

RS_Vector RS_Snapper::snapCenter(const RS_Vector& coord) { return container.getNearestCenter(coord, nullptr); }

RS_Vector RS_Snapper::snapMiddle(const RS_Vector& coord)
{
    return container.getNearestMiddle(coord, nullptr, middlePoints);
}

RS_Vector RS_Snapper::snapDist(const RS_Vector& coord)
{
    return container.getNearestDist(stepDistance, coord, nullptr);
}

RS_Vector RS_Snapper::snapIntersection(const RS_Vector& coord)
{
    return container.getNearestIntersection(coord, nullptr);
}

RS_Vector RS_Snapper::snapOnEntity(const RS_Vector& coord)
{
    return container.getNearestPointOnEntity(coord, true, nullptr, &keyEntity);
}

RS_Vector RS_Snapper::snapQuadrantpoint(const RS_Vector& coord)
{
    return container.getNearestQuadrantpoint(coord, nullptr);
}

RS_Vector RS_Snapper::snapGrid(const RS_Vector& coord) { return graphicView.getGrid()->snapGrid(coord); }

RS_Vector RS_Snapper::snapToAngle(const RS_Vector& coord, const RS_Vector& ref, double angleStep)
{
    if (snapMode.restriction != RS2::RestrictNothing || snapMode.snapGrid) {
        return coord;
    }
    double degrees = RS_Math::rad2deg(ref.angleTo(coord));
    degrees -= std::remainder(degrees, angleStep);
    const double angle = RS_Math::deg2rad(degrees);
    const RS_Vector p = ref + RS_Vector::polar(ref.distanceTo(coord), angle);

    if (snapMode.snapOnEntity) {
        const RS_Vector onEntity = container.getNearestVirtualIntersection(p, angle, nullptr);
        indicator.snapSpot = onEntity;
        if (onEntity.valid) {
            indicator.snapCoord = onEntity;
            clearSnapIndicator();
        }
        return onEntity;
    }
    if (p.valid) {
        indicator.snapSpot = p;
        indicator.snapCoord = p;
        clearSnapIndicator();
    }
    return p;
}

RS_Entity* RS_Snapper::catchEntity(const RS_Vector& coord, RS2::ResolveLevel level)
{
    // Only what lies within the range can be caught.
    const double range = getSnapRange();
    RS_EntityContainer near(nullptr, false);
    collectInReach(near, coord, range);
    double dist = RS_Entity::NoDistance;
    RS_Entity* entity = near.getNearestEntity(coord, &dist, level);
    if (entity == nullptr) {
        return nullptr;
    }
    if (RS_EntityContainer* parent = entity->getParent()) {
        parent->findEntity(entity);
    }
    return dist <= range ? entity : nullptr;
}

double RS_Snapper::getSnapRange() const { return (graphicView.getGrid()->getCellVector() * 0.5).magnitude(); }
