// Cutting the SVG import's shapes to a region (a nested viewport's or a clip path's).
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <QPainterPath>

#include "clipperd.h"
#include "rs_polybezier.h"

class RS_EntityContainer;

// What a nested viewport shows of its content: a convex outline, counter-clockwise, in drawing millimetres; empty
// when it shows nothing. Shared by every element inside it.
using LC_SvgViewportRegion = std::shared_ptr<const Clip::PathD>;

// One shape the import made, and whether the file fills it: a filled shape is an area, an unfilled one an
// outline.
struct LC_SvgShape {
    std::unique_ptr<RS_Polybezier> path;
    bool filled = true;
};

// Through the polygon kit; also the areas and boxes that clip paths are built from.
class LC_SvgRegionCut {
public:
    using Paths = std::vector<std::unique_ptr<RS_Polybezier>>;
    using Shapes = std::vector<LC_SvgShape>;

    // Regions are cut on this grid of the polygon kit (1/16384 mm): icons are a few millimetres across, finer
    // than the drawing's edits need.
    static constexpr int Precision = 4;

    // The parts of shapes[from...] the region shows, in their place. A shape whose flattened outline lies inside
    // keeps its curves, even where its control points reach out; one that crosses the region's edge is cut there
    // along that outline: a filled closed one to the closed outlines of the area both enclose (the edge's piece
    // among them, as a viewer fills it), an outline or an open one to the pieces of its line inside.
    static void cut(Shapes& shapes, std::size_t from, const Clip::PathsD& region, RS_EntityContainer& target);
    // The area the shapes of one element cover as SVG fills it, by its fill rule across all its sub-paths: what a
    // clip path's child adds to the clip.
    static Clip::PathsD areaOf(Paths& paths, bool evenOdd);
    // The shapes as a painter path, each Bézier piece as its curve: its bounding rect is the curves' own extent,
    // not their control points'.
    static QPainterPath curvesOf(const Shapes& shapes, std::size_t from);
    static QPainterPath curvesOf(const Paths& paths);
    // The outlines of areas as a painter path.
    static QPainterPath outlinesOf(const std::vector<Clip::PathsD>& parts, std::size_t from);
};
