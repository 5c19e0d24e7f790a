// Queries over more than one entity: intersections with tangency, trimmability, quadrilaterals, point in contour.
#pragma once

#include "rs.h"
#include "rs_vector.h"
#include "rs_vectorsolutions.h"

class RS_Arc;
class RS_Circle;
class RS_Ellipse;
class RS_Entity;
class RS_EntityContainer;
class RS_Line;

class RS_Information {
public:
    // Intersections of splines through points come from their own code, which registers here once built.
    using SplinePointsIntersectionFn = RS_VectorSolutions (*)(const RS_Entity* e1, const RS_Entity* e2);

    explicit RS_Information(RS_EntityContainer& container);

    static bool isDimension(RS2::EntityType type);
    // True when the entity sits in a plain container, a block, the drawing or a polyline.
    static bool isTrimmable(RS_Entity* e);
    // Whether e1 may be trimmed against e2: segments of one polyline only against their neighbours.
    static bool isTrimmable(RS_Entity* e1, RS_Entity* e2);

    // The points where the two entities meet, in a fixed order, with the tangent flag when they touch.
    // With onEntities false curves count as unbounded (lines infinite, arcs their full circles).
    static RS_VectorSolutions getIntersection(const RS_Entity* e1, const RS_Entity* e2, bool onEntities = false);
    // Two arcs or circles taken as full circles.
    static RS_VectorSolutions getIntersectionArcArc(const RS_Entity* e1, const RS_Entity* e2);
    // Two infinite lines.
    static RS_VectorSolutions getIntersectionLineLine(RS_Line* l1, RS_Line* l2);
    // An infinite line and the arc's full circle.
    static RS_VectorSolutions getIntersectionLineArc(RS_Line* l, RS_Arc* a);
    // Two full ellipses.
    static RS_VectorSolutions getIntersectionEllipseEllipse(const RS_Ellipse* e1, const RS_Ellipse* e2);
    // An infinite line and a full ellipse.
    static RS_VectorSolutions getIntersectionEllipseLine(RS_Line* l, RS_Ellipse* e);
    static RS_VectorSolutions getIntersectionArcEllipse(RS_Arc* a, RS_Ellipse* e);
    static RS_VectorSolutions getIntersectionCircleEllipse(RS_Circle* c, RS_Ellipse* e);

    // The corners of the quadrilateral bounded by the four lines of c, by ascending angle about their centre.
    static RS_VectorSolutions createQuadrilateral(const RS_EntityContainer& c);
    // Whether p lies inside the closed contour, by counting crossings of a ray; onContour tells whether p lies
    // on the contour itself.
    static bool isPointInsideContour(const RS_Vector& p, RS_EntityContainer* contour, bool* onContour = nullptr);

    RS_Vector getNearestEndpoint(const RS_Vector& coord, double* dist = nullptr) const;
    RS_Vector getNearestPointOnEntity(const RS_Vector& coord, bool onEntity = true, double* dist = nullptr,
                                      RS_Entity** entity = nullptr) const;
    RS_Entity* getNearestEntity(const RS_Vector& coord, double* dist = nullptr,
                                RS2::ResolveLevel level = RS2::ResolveAll) const;

    static void setSplinePointsIntersection(SplinePointsIntersectionFn fn);
    // Hands the entity base what it builds on the concrete types: getIntersection and the temporary line and
    // construction line its snapping and window queries use. Called at start (the facade does it when it is
    // made) and by tests that use those queries without a facade; a static initialiser would not do, since
    // the linker may drop it from a static library.
    static void registerServices();

private:
    RS_EntityContainer& container;
};
