// Flattens drawing entities into double-precision polygon paths for booleans, offsets and scan-line fills,
// and turns result paths back into closed polylines.
#pragma once

#include "clipperd.h"
#include "rs_vector.h"

class LC_Polygon;
class RS_Arc;
class RS_Circle;
class RS_Ellipse;
class RS_Entity;
class RS_EntityContainer;
class RS_Line;
class RS_Polybezier;
class RS_Polyline;

// Stateless: every operation is static and returns paths the caller owns. A path keeps its entity's point
// order; a closed entity gives a path whose last point repeats its first. Curves are sampled by the
// ellipse rule of createEllipse, so circles, arcs and polyline bulges are as fine as ellipses.
class LC_ClipperPaths {
public:
    LC_ClipperPaths() = default;

    // Empties polygon and fills it with the points of an ellipse or elliptic arc: a the major radius,
    // b the minor one, angle the direction of the major axis, angle1/angle2 the parameter range.
    static void createEllipse(LC_Polygon& polygon, const RS_Vector& center, double a, double b, double angle,
                              double angle1, double angle2, bool reversed);

    static Clip::PathsD breakLine(const RS_Line* line);
    static Clip::PathsD breakPolyline(const RS_Polyline* polyline);
    static Clip::PathsD breakEllipse(const RS_Ellipse* ellipse);
    static Clip::PathsD breakCircle(const RS_Circle* circle);
    static Clip::PathsD breakArc(const RS_Arc* arc);
    static Clip::PathsD breakPolygon(const LC_Polygon* polygon);
    static Clip::PathsD breakPolybezier(const RS_Polybezier* polybezier);
    // One path per path-entity child of a glyph (one contour each).
    static Clip::PathsD breakCharacter(const RS_EntityContainer* character);
    // Texts, groups, inserts and clip-art are plain walks of their children.
    static Clip::PathsD breakText(const RS_EntityContainer* text);
    static Clip::PathsD breakGroup(const RS_EntityContainer* group);
    static Clip::PathsD breakInsert(const RS_EntityContainer* insert);
    static Clip::PathsD breakClipart(const RS_EntityContainer* clipart);
    // The paths of all children in child order, each by its type; unknown types add nothing.
    static Clip::PathsD breakEntityContainer(const RS_EntityContainer* container);

    // The outline paths a top-level shape brings to a boolean or an offset: closed shapes and containers of
    // them; lines, points, images and other open or raster entities bring none.
    static Clip::PathsD breakShape(const RS_Entity* shape);
    // Outlines at distance around paths (positive grows, negative shrinks), within 0.001 of it: overlapping
    // paths are united first, corners joined by joinCode (0 miter, 1 bevel, anything else round; round corners
    // within RS_Spline::ChordTolerance of their arcs), and points within 1e-4 of the line through their neighbours
    // dropped.
    static Clip::PathsD offsetOutlines(Clip::PathsD paths, double distance, int joinCode);
    // A new closed polyline through the path's points (straight segments), finished and with the given parent;
    // the caller owns it.
    static RS_Polyline* createClosedPolyline(const Clip::PathD& path, RS_EntityContainer* parent);
};
