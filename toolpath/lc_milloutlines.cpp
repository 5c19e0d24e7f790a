// A milled shape's paths, closed ones and open ones.
#include "lc_milloutlines.h"

#include <algorithm>
#include <cmath>

#include "lc_clipperpaths.h"
#include "rs_circle.h"
#include "rs_ellipse.h"
#include "rs_entitycontainer.h"
#include "rs_line.h"
#include "rs_polybezier.h"
#include "rs_polyline.h"

namespace {
// Flattens a shape into point paths and sorts them into closed and open ones. LC_MillOutlines::of
// hands one empty result by reference to collectMillPaths, which picks the flattening by entity
// type and calls itself for the visible children of other containers. Each branch that yields
// paths ends in sortPaths, which drops unusable ones and appends the rest, so nested pieces gather
// in one flat result.
bool isFiniteMillPath(const Clip::PathD& path)
{
    return std::all_of(path.begin(), path.end(),
                       [](const Clip::PointD& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

// A two-point path never counts as closed, while a run A, B, A does.
bool endsMeet(const Clip::PathD& path)
{
    return path.size() > 2
        && std::hypot(path.back().x - path.front().x, path.back().y - path.front().y) <= LC_MillOutlines::ClosingGap;
}

// A path that goes nowhere is no cut.
bool goesSomewhere(const Clip::PathD& path)
{
    // Measured from the first point to each point, not end to end, so a loop that returns to its
    // start still passes.
    return std::any_of(path.begin(), path.end(), [&path](const Clip::PointD& p) {
        return std::hypot(p.x - path.front().x, p.y - path.front().y) > LC_MillOutlines::ClosingGap;
    });
}

// The shape's own closed flag closes a path whose ends lie apart (a closed path's straight closing edge).
void sortPaths(LC_MillOutlines& out, const Clip::PathsD& paths, bool flaggedClosed)
{
    for (const Clip::PathD& path : paths) {
        if (path.empty() || !isFiniteMillPath(path) || !goesSomewhere(path)) {
            continue;
        }
        // With the flag set, (0,0), (10,0), (10,10) goes to closed although its ends lie about
        // 14.1 apart; no closing point is added.
        if (flaggedClosed || endsMeet(path)) {
            out.closed.push_back(path);
        } else {
            out.open.push_back(path);
        }
    }
}

void collectMillPaths(const RS_Entity* shape, LC_MillOutlines& out)
{
    switch (shape->rtti()) {
    case RS2::EntityEllipse:
        // A whole ellipse repeats its first point; an elliptic arc ends where its sweep does.
        sortPaths(out, LC_ClipperPaths::breakEllipse(static_cast<const RS_Ellipse*>(shape)), false);
        break;
    case RS2::EntityBezier: {
        // Each atomic piece adds just its end point to the curve's start, so four pieces give five
        // points and no joint is doubled.
        Clip::PathD path{{shape->getStartpoint().x, shape->getStartpoint().y}};
        for (const RS_Entity* piece : *static_cast<const RS_EntityContainer*>(shape)) {
            if (piece != nullptr && piece->isAtomic()) {
                path.emplace_back(piece->getEndpoint().x, piece->getEndpoint().y);
            }
        }
        sortPaths(out, {path}, false);
        break;
    }
    case RS2::EntityLine:
        sortPaths(out, LC_ClipperPaths::breakLine(static_cast<const RS_Line*>(shape)), false);
        break;
    case RS2::EntityPolyline: {
        const auto* polyline = static_cast<const RS_Polyline*>(shape);
        sortPaths(out, LC_ClipperPaths::breakPolyline(polyline), polyline->isClosed());
        break;
    }
    case RS2::EntityPolybezier: {
        const auto* path = static_cast<const RS_Polybezier*>(shape);
        sortPaths(out, LC_ClipperPaths::breakPolybezier(path), path->isClosed());
        break;
    }
    case RS2::EntityCircle:
        sortPaths(out, LC_ClipperPaths::breakCircle(static_cast<const RS_Circle*>(shape)), true);
        break;
    default:
        // Images are not descended into, and types that are neither listed above nor containers
        // add no paths.
        if (shape->isContainer() && shape->rtti() != RS2::EntityImage) {
            for (const RS_Entity* child : *static_cast<const RS_EntityContainer*>(shape)) {
                if (child != nullptr && child->isVisible()) {
                    collectMillPaths(child, out);
                }
            }
        }
        break;
    }
}
} // namespace

LC_MillOutlines LC_MillOutlines::of(const RS_Entity* shape)
{
    LC_MillOutlines out;
    if (shape != nullptr) {
        collectMillPaths(shape, out);
    }
    return out;
}

// Flattens the whole shape on each call; a null shape gives false.
bool LC_MillOutlines::holdsOpenPath(const RS_Entity* shape) { return !of(shape).open.empty(); }
