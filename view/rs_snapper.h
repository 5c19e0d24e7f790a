// Base of every canvas action: turns a mouse position into a drawing point by the snap settings.
#pragma once

#include <string>

#include "rs.h"
#include "rs_pen.h"
#include "rs_snapmode.h"
#include "rs_vector.h"

class QG_GraphicView;
class RS_Entity;
class RS_EntityContainer;

class RS_Snapper {
public:
    RS_Snapper(RS_EntityContainer& container, QG_GraphicView& graphicView);
    virtual ~RS_Snapper() = default;
    RS_Snapper(const RS_Snapper&) = delete;
    RS_Snapper& operator=(const RS_Snapper&) = delete;

    virtual void suspend();
    virtual void resume();

    // Takes the view's default snap mode and forgets the last snap.
    void init();
    void finish();
    void deleteSnapper();
    void drawSnapper();

    void setSnapMode(const RS_SnapMode& mode) { snapMode = mode; }
    const RS_SnapMode& getSnapMode() const { return snapMode; }
    // The restriction travels inside the snap mode.
    void setSnapRestriction(RS2::SnapRestriction) {}
    void setSnapRange(int range) { snapRange = range; }
    RS_Entity* getKeyEntity() const { return keyEntity; }
    // The last snap: the point after the restriction, and the snapped point before it.
    RS_Vector getSnapCoord() const { return indicator.snapCoord; }
    RS_Vector getSnapSpot() const { return indicator.snapSpot; }
    bool isSnapperFinished() const { return snapperFinished; }

    // The snapped drawing point for a mouse position in screen pixels.
    RS_Vector snapPoint(double x, double y);
    // Takes a valid coord as the snap (and as the result point too with setSpot); returns it.
    RS_Vector snapPoint(const RS_Vector& coord, bool setSpot = false);

    RS_Vector snapFree(const RS_Vector& coord);
    RS_Vector snapEndpoint(const RS_Vector& coord);
    RS_Vector snapCenter(const RS_Vector& coord);
    RS_Vector snapMiddle(const RS_Vector& coord);
    RS_Vector snapDist(const RS_Vector& coord);
    RS_Vector snapIntersection(const RS_Vector& coord);
    RS_Vector snapOnEntity(const RS_Vector& coord);
    RS_Vector snapQuadrantpoint(const RS_Vector& coord);
    RS_Vector snapGrid(const RS_Vector& coord);
    // coord moved onto the nearest direction from ref in steps of angleStep degrees.
    RS_Vector snapToAngle(const RS_Vector& coord, const RS_Vector& ref, double angleStep);

    // The entity nearest to coord when it lies within the snap range, else null.
    RS_Entity* catchEntity(const RS_Vector& coord, RS2::ResolveLevel level);
    // Half a grid cell, in drawing units.
    double getSnapRange() const;

protected:
    void clearSnapIndicator();
    // The container's top-level entities whose answers to the nearest-point queries can lie within
    // range of coord, in their order.
    void collectInReach(RS_EntityContainer& out, const RS_Vector& coord, double range) const;
    // The container's nearest intersection, found among the entities that can cross the nearest one.
    RS_Vector intersectionNear(const RS_Vector& coord, RS_EntityContainer& near, double range);

    RS_EntityContainer& container;
    QG_GraphicView& graphicView;
    RS_Entity* keyEntity = nullptr;
    RS_SnapMode snapMode;
    double stepDistance = 1.0;
    // Middle points asked of the middle snap: the plain midpoint.
    int middlePoints = 1;
    int snapRange = 0;
    bool snapperFinished = false;

    struct Indicator {
        RS_Vector snapCoord;
        RS_Vector snapSpot;
    } indicator;

    // How a snap would be marked; the canvas shows no marks, so these are carried only.
    struct IndicatorStyle {
        bool lines = true;
        std::string lineShape = "Crosshair";
        RS_Pen linePen;
        bool points = true;
        std::string pointShape = "Circle";
        RS_Pen pointPen;
    } indicatorStyle;
};
