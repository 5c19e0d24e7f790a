// Cutting the SVG import's shapes to a region.
#include "lc_svgregioncut.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <QPointF>
#include <QPolygonF>

#include "lc_clipperpaths.h"
#include "lc_svgpathbuilder.h"
#include "rs_bezier.h"
#include "rs_entitycontainer.h"

namespace {

// Where a shape lies against a region: a hull inside the region means the curve is, and a hull apart from it
// means none of it is.
enum class SvgRegionSide { Inside, Outside, Across };

std::vector<Clip::PointD> svgControlPoints(const RS_Polybezier& shape)
{
    std::vector<Clip::PointD> points;
    const RS_Vector start = shape.getStartpoint();
    points.emplace_back(start.x, start.y);
    for (const RS_Entity* piece : shape) {
        if (piece != nullptr && piece->rtti() == RS2::EntityBezier) {
            for (const RS_Vector& p : static_cast<const RS_Bezier*>(piece)->getControlPoints()) {
                points.emplace_back(p.x, p.y);
            }
        }
    }
    return points;
}

// Which way c lies from the line a-b: positive to the left.
double svgTurn(const Clip::PointD& a, const Clip::PointD& b, const Clip::PointD& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// A region of one outline that turns left at every corner: a nested viewport's, or a clip path's rect.
bool svgIsConvex(const Clip::PathsD& region)
{
    if (region.size() != 1 || region.front().size() < 3) {
        return false;
    }
    const Clip::PathD& outline = region.front();
    for (std::size_t i = 0; i < outline.size(); ++i) {
        if (svgTurn(outline[i], outline[(i + 1) % outline.size()], outline[(i + 2) % outline.size()]) < 0.0) {
            return false;
        }
    }
    return true;
}

// The convex hull of the points, counter-clockwise; two points or fewer when they lie on one line.
Clip::PathD svgConvexHull(std::vector<Clip::PointD> points)
{
    std::sort(points.begin(), points.end(),
              [](const Clip::PointD& a, const Clip::PointD& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3) {
        return points;
    }
    Clip::PathD hull(2 * points.size());
    std::size_t k = 0;
    for (const Clip::PointD& p : points) {
        while (k >= 2 && svgTurn(hull[k - 2], hull[k - 1], p) <= 0.0) {
            --k;
        }
        hull[k++] = p;
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && svgTurn(hull[k - 2], hull[k - 1], points[i - 1]) <= 0.0) {
            --k;
        }
        hull[k++] = points[i - 1];
    }
    hull.resize(k - 1);
    return hull;
}

double svgLengthOf(const Clip::PathsD& lines)
{
    double length = 0.0;
    for (const Clip::PathD& line : lines) {
        for (std::size_t i = 1; i < line.size(); ++i) {
            length += std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);
        }
    }
    return length;
}

SvgRegionSide svgSideOfConvex(const std::vector<Clip::PointD>& points, const Clip::PathD& region)
{
    // A point within one step of the clipping grid counts as on the edge: a shape that fills its viewport
    // exactly keeps its curves.
    const double onEdge = 1.0 / Clip::ScaleForPrecision(LC_SvgRegionCut::Precision);
    bool allInside = true;
    for (std::size_t i = 0; i < region.size(); ++i) {
        const Clip::PointD& a = region[i];
        const Clip::PointD& b = region[(i + 1) % region.size()];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        if (length == 0.0) {
            continue;
        }
        bool allBeyond = true;
        for (const Clip::PointD& p : points) {
            // Distance to the left of the edge, inside for a counter-clockwise outline.
            const double inward = svgTurn(a, b, p) / length;
            if (inward < -onEdge) {
                allInside = false;
            } else {
                allBeyond = false;
            }
        }
        if (allBeyond) {
            return SvgRegionSide::Outside;
        }
    }
    return allInside ? SvgRegionSide::Inside : SvgRegionSide::Across;
}

// Against any region (holes, several outlines) the polygon kit measures the hull: what of its area and of its
// edges lies outside the region, and what inside. A hull of points in line has edges only.
SvgRegionSide svgSideOfOutlines(const std::vector<Clip::PointD>& points, const Clip::PathsD& region)
{
    const Clip::PathD hull = svgConvexHull(points);
    Clip::PathD edges = hull;
    edges.push_back(hull.front());
    const double step = 1.0 / Clip::ScaleForPrecision(LC_SvgRegionCut::Precision);
    const double areaTolerance = step * svgLengthOf({edges});
    const double lengthTolerance = 4.0 * step;
    const auto nothingOf = [&](Clip::ClipType type) {
        Clip::ClipperD clipper(LC_SvgRegionCut::Precision);
        if (hull.size() >= 3) {
            clipper.AddSubject({hull});
        }
        clipper.AddOpenSubject({edges});
        clipper.AddClip(region);
        Clip::PathsD area;
        Clip::PathsD lines;
        return clipper.Execute(type, Clip::FillRule::NonZero, area, lines)
            && std::fabs(Clip::Area(area)) <= areaTolerance && svgLengthOf(lines) <= lengthTolerance;
    };
    if (nothingOf(Clip::ClipType::Difference)) {
        return SvgRegionSide::Inside;
    }
    return nothingOf(Clip::ClipType::Intersection) ? SvgRegionSide::Outside : SvgRegionSide::Across;
}

SvgRegionSide svgSideOf(const std::vector<Clip::PointD>& points, const Clip::PathsD& region)
{
    if (std::none_of(region.begin(), region.end(), [](const Clip::PathD& outline) { return outline.size() >= 3; })) {
        return SvgRegionSide::Outside;
    }
    return svgIsConvex(region) ? svgSideOfConvex(points, region.front()) : svgSideOfOutlines(points, region);
}

bool svgSamePoint(const Clip::PointD& a, const Clip::PointD& b)
{
    return std::hypot(a.x - b.x, a.y - b.y) <= 1.0 / Clip::ScaleForPrecision(LC_SvgRegionCut::Precision);
}

// A closed outline cut as a line starts and ends where it was closed: the two pieces that meet at that point are
// one line of the outline, and come in as one.
void svgJoinAtSeam(Clip::PathsD& pieces, const Clip::PointD& seam)
{
    std::vector<std::size_t> atSeam;
    for (std::size_t i = 0; i < pieces.size() && atSeam.size() < 2; ++i) {
        if (pieces[i].size() >= 2 && (svgSamePoint(pieces[i].front(), seam) || svgSamePoint(pieces[i].back(), seam))) {
            atSeam.push_back(i);
        }
    }
    if (atSeam.size() < 2) {
        return;
    }
    Clip::PathD& into = pieces[atSeam[0]];
    Clip::PathD outOf = pieces[atSeam[1]];
    if (!svgSamePoint(into.back(), seam)) {
        std::reverse(into.begin(), into.end());
    }
    if (!svgSamePoint(outOf.front(), seam)) {
        std::reverse(outOf.begin(), outOf.end());
    }
    into.insert(into.end(), outOf.begin() + 1, outOf.end());
    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(atSeam[1]));
}

void svgAppendCurves(QPainterPath& path, const RS_Polybezier& shape)
{
    for (const RS_Entity* piece : shape) {
        if (piece == nullptr || piece->rtti() != RS2::EntityBezier) {
            continue;
        }
        std::vector<QPointF> p;
        for (const RS_Vector& v : static_cast<const RS_Bezier*>(piece)->getControlPoints()) {
            p.emplace_back(v.x, v.y);
        }
        if (p.size() < 2) {
            continue;
        }
        path.moveTo(p[0]);
        if (p.size() == 3) {
            path.quadTo(p[1], p[2]);
        } else if (p.size() == 4) {
            path.cubicTo(p[1], p[2], p[3]);
        } else {
            path.lineTo(p.back());
        }
    }
}

} // namespace

void LC_SvgRegionCut::cut(Shapes& shapes, std::size_t from, const Clip::PathsD& region, RS_EntityContainer& target)
{
    Shapes shown;
    for (std::size_t s = from; s < shapes.size(); ++s) {
        LC_SvgShape& shape = shapes[s];
        SvgRegionSide side = svgSideOf(svgControlPoints(*shape.path), region);
        Clip::PathsD outline;
        if (side == SvgRegionSide::Across) {
            shape.path->update(); // flattens the curves
            outline = LC_ClipperPaths::breakPolybezier(shape.path.get());
            std::vector<Clip::PointD> points;
            for (const Clip::PathD& line : outline) {
                points.insert(points.end(), line.begin(), line.end());
            }
            side = svgSideOf(points, region);
        }
        if (side == SvgRegionSide::Inside) {
            shown.push_back(std::move(shape));
            continue;
        }
        if (side == SvgRegionSide::Outside) {
            continue;
        }
        // An outline is a line to cut along, whatever it encloses: the region's edge never becomes part of it.
        const bool area = shape.path->isClosed() && shape.filled;
        if (!area && shape.path->isClosed()) {
            for (Clip::PathD& line : outline) {
                if (!line.empty() && (line.front().x != line.back().x || line.front().y != line.back().y)) {
                    line.push_back(line.front());
                }
            }
        }
        Clip::ClipperD clipper(Precision);
        if (area) {
            clipper.AddSubject(outline);
        } else {
            clipper.AddOpenSubject(outline);
        }
        clipper.AddClip(region);
        Clip::PathsD closedPieces;
        Clip::PathsD openPieces;
        if (!clipper.Execute(Clip::ClipType::Intersection, Clip::FillRule::NonZero, closedPieces, openPieces)) {
            continue;
        }
        if (!area && shape.path->isClosed() && !outline.empty() && !outline.front().empty()) {
            svgJoinAtSeam(openPieces, outline.front().front());
        }
        for (const Clip::PathsD* pieces : {&closedPieces, &openPieces}) {
            for (const Clip::PathD& piece : *pieces) {
                if (piece.size() < 2) {
                    continue;
                }
                std::unique_ptr<RS_Polybezier> cutPiece = LC_SvgPathBuilder::newPath(target);
                cutPiece->moveTo(RS_Vector(piece.front().x, piece.front().y));
                for (std::size_t i = 1; i < piece.size(); ++i) {
                    cutPiece->lineTo(RS_Vector(piece[i].x, piece[i].y));
                }
                if (pieces == &closedPieces) {
                    cutPiece->closePath();
                }
                if (cutPiece->count() > 0) {
                    shown.push_back(LC_SvgShape{std::move(cutPiece), shape.filled});
                }
            }
        }
    }
    shapes.resize(from);
    for (LC_SvgShape& shape : shown) {
        shapes.push_back(std::move(shape));
    }
}

Clip::PathsD LC_SvgRegionCut::areaOf(Paths& paths, bool evenOdd)
{
    Clip::PathsD outlines;
    for (std::unique_ptr<RS_Polybezier>& shape : paths) {
        shape->update();
        for (Clip::PathD& outline : LC_ClipperPaths::breakPolybezier(shape.get())) {
            outlines.push_back(std::move(outline));
        }
    }
    return Clip::Union(outlines, evenOdd ? Clip::FillRule::EvenOdd : Clip::FillRule::NonZero, Precision);
}

QPainterPath LC_SvgRegionCut::curvesOf(const Shapes& shapes, std::size_t from)
{
    QPainterPath path;
    for (std::size_t i = from; i < shapes.size(); ++i) {
        svgAppendCurves(path, *shapes[i].path);
    }
    return path;
}

QPainterPath LC_SvgRegionCut::curvesOf(const Paths& paths)
{
    QPainterPath path;
    for (const std::unique_ptr<RS_Polybezier>& shape : paths) {
        svgAppendCurves(path, *shape);
    }
    return path;
}

QPainterPath LC_SvgRegionCut::outlinesOf(const std::vector<Clip::PathsD>& parts, std::size_t from)
{
    QPainterPath path;
    for (std::size_t i = from; i < parts.size(); ++i) {
        for (const Clip::PathD& outline : parts[i]) {
            QPolygonF polygon;
            for (const Clip::PointD& p : outline) {
                polygon << QPointF(p.x, p.y);
            }
            path.addPolygon(polygon);
        }
    }
    return path;
}
