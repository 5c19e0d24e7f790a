// Snapping of mouse positions to end points, centres, intersections, entities and the grid.
#include "rs_snapper.h"

#include <cmath>

#include "qg_graphicview.h"
#include "rs_entitycontainer.h"
#include "rs_grid.h"
#include "rs_math.h"

namespace {
// Farther than any squared distance on a canvas: no snap found yet.
constexpr double SnapNoneYet = 1e20;
constexpr double SnapDegToRad = M_PI / 180.0;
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

RS_Vector RS_Snapper::snapPoint(double x, double y)
{
    indicator.snapSpot = RS_Vector(false);
    indicator.snapCoord = RS_Vector(false);
    const RS_Vector mouse = graphicView.toGraph(static_cast<int>(x), static_cast<int>(y));
    const double range = graphicView.toGraphDX(static_cast<int>(snapMode.rangePixels));
    const double range2 = range * range;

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
        consider(snapEndpoint(mouse), true);
    }
    if (snapMode.snapCenter) {
        consider(snapCenter(mouse), true);
    }
    if (snapMode.snapMiddle) {
        consider(snapMiddle(mouse), true);
    }
    if (snapMode.snapDistance) {
        consider(snapDist(mouse), true);
    }
    if (snapMode.snapIntersection) {
        consider(snapIntersection(mouse), false);
    }
    if (snapMode.snapOnEntity && (!spot.valid || spot.distanceTo(mouse) > snapMode.entityDistance)) {
        consider(snapOnEntity(mouse), true);
    }
    if (snapMode.snapQuadrant) {
        consider(snapQuadrantpoint(mouse), true);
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
    double degrees = ref.angleTo(coord) / SnapDegToRad;
    degrees -= std::remainder(degrees, angleStep);
    const double angle = degrees * SnapDegToRad;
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
    double dist = RS_Entity::NoDistance;
    RS_Entity* entity = container.getNearestEntity(coord, &dist, level);
    if (entity == nullptr) {
        return nullptr;
    }
    if (RS_EntityContainer* parent = entity->getParent()) {
        parent->findEntity(entity);
    }
    return dist <= getSnapRange() ? entity : nullptr;
}

double RS_Snapper::getSnapRange() const { return (graphicView.getGrid()->getCellVector() * 0.5).magnitude(); }
