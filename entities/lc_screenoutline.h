// The outline a shape is cut along, as the canvas paints it: the job's flattened paths in screen points.
#pragma once

#include "clipperd.h"

class LC_Polygon;
class QPainterPath;
class RS_GraphicView;
class RS_Painter;

// The canvas draws curves (arcs, circles, ellipses, polyline bulges) from the paths LC_ClipperPaths flattens them into
// for the jobs, so that what the user sees is what the machine cuts: one flattening and one tolerance.
namespace LC_ScreenOutline {

// Appends each path (drawing points) to path in screen points, each as a subpath of its own; closed closes them.
void append(QPainterPath& path, const Clip::PathsD& outlines, const RS_GraphicView& view, bool closed);
// Paints the outlines in the painter's current pen, unfilled.
void draw(RS_Painter& painter, const Clip::PathsD& outlines, const RS_GraphicView& view, bool closed);
// The first path's points in screen points, for the toolpath preview drawn around it; empty without a path.
LC_Polygon toScreen(const Clip::PathsD& outlines, const RS_GraphicView& view);

} // namespace LC_ScreenOutline
