// Maps the flattened outlines of shapes to the screen, for painting.
#include "lc_screenoutline.h"

#include <cstddef>

#include <QPainterPath>

#include "lc_polygon.h"
#include "rs_graphicview.h"
#include "rs_painter.h"
#include "rs_vector.h"

namespace LC_ScreenOutline {

void append(QPainterPath& path, const Clip::PathsD& outlines, const RS_GraphicView& view, bool closed)
{
    for (const Clip::PathD& outline : outlines) {
        // An empty path has no front() to start from and adds no subpath.
        if (outline.empty()) {
            continue;
        }
        const RS_Vector start = view.toGui(RS_Vector(outline.front().x, outline.front().y));
        // moveTo() starts a new subpath, so no line joins one outline to the next; the loop then
        // goes on from the second point.
        path.moveTo(start.x, start.y);
        for (std::size_t k = 1; k < outline.size(); ++k) {
            const RS_Vector p = view.toGui(RS_Vector(outline[k].x, outline[k].y));
            path.lineTo(p.x, p.y);
        }
        if (closed) {
            path.closeSubpath();
        }
    }
}

void draw(RS_Painter& painter, const Clip::PathsD& outlines, const RS_GraphicView& view, bool closed)
{
    QPainterPath path;
    append(path, outlines, view, closed);
    painter.drawPath(path, RS2::Outline);
}

LC_Polygon toScreen(const Clip::PathsD& outlines, const RS_GraphicView& view)
{
    LC_Polygon screen;
    // The guard comes first because front() needs at least one path.
    if (outlines.empty()) {
        return screen;
    }
    // Later paths are ignored, and the first point is not repeated at the end.
    for (const Clip::PointD& p : outlines.front()) {
        screen.push_back(view.toGui(RS_Vector(p.x, p.y)));
    }
    return screen;
}

} // namespace LC_ScreenOutline
