// Scan fill: rows 0.1 mm apart clipped to closed outlines; the one routine of fill layers and of shapes' own fills.
#include "lc_scanfill.h"

#include <algorithm>
#include <cmath>

#include "lc_toolpathlog.h"

Clip::PathsD LC_ScanFill::pieces(const RS_Vector& min, const RS_Vector& max, const Clip::PathsD& outlines,
                                 Clip::FillRule rule)
{
    Clip::PathsD pieces;
    if (outlines.empty() || !std::isfinite(min.y) || !std::isfinite(max.y) || !std::isfinite(min.x)
        || !std::isfinite(max.x)) {
        return pieces;
    }
    // An absurdly tall box gets no rows rather than more of them than memory holds.
    if ((max.y - min.y) / Spacing > MaxRows) {
        qCWarning(lcToolpath, "A fill %g mm tall was left out: no machine scans that far.", max.y - min.y);
        return pieces;
    }
    // Repeated addition lets the last row creep up to the top edge (0.1 added 99 times is just below 10), where
    // the clipper would trace the outline's top side: on the clipper's grid the top is left out.
    const double grid = Clip::ScaleForPrecision(ClipPrecision);
    const double topRow = std::round(max.y * grid);
    Clip::PathsD lines;
    for (double y = min.y + Spacing; y < max.y && std::round(y * grid) < topRow; y += Spacing) {
        lines.push_back({Clip::PointD(min.x, y), Clip::PointD(max.x, y)});
    }
    if (lines.empty()) {
        return pieces;
    }
    Clip::ClipperD clipper(ClipPrecision);
    clipper.AddOpenSubject(lines);
    lines.clear();
    clipper.AddClip(outlines);
    Clip::PathsD closed;
    if (!clipper.Execute(Clip::ClipType::Intersection, rule, closed, pieces)) {
        return Clip::PathsD();
    }
    pieces.erase(std::remove_if(pieces.begin(), pieces.end(), [](const Clip::PathD& p) { return p.empty(); }),
                 pieces.end());
    for (Clip::PathD& piece : pieces) {
        if (piece.back().x < piece.front().x) {
            std::reverse(piece.begin(), piece.end());
        }
    }
    std::stable_sort(pieces.begin(), pieces.end(), [](const Clip::PathD& a, const Clip::PathD& b) {
        if (a.front().y != b.front().y) {
            return a.front().y < b.front().y;
        }
        return a.front().x < b.front().x;
    });
    return pieces;
}
