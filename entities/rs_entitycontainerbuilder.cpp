// Container builders: rubber bands, inscribed ellipses, offset outlines on the clipping grid, and arrays.
#include "rs_entitycontainerbuilder.h"

#include <cmath>
#include <memory>
#include <vector>

#include "clipperd.h"
#include "lc_clipperpaths.h"
#include "rs_arc.h"
#include "rs_circle.h"
#include "rs_constants.h"
#include "rs_ellipse.h"
#include "rs_entitycontainer.h"
#include "rs_line.h"
#include "rs_math.h"
#include "rs_polybezier.h"
#include "rs_polyline.h"

namespace {
// Offsets are computed on the 1/128 grid.
constexpr int kOffsetPrecision = 2;
constexpr double kOffsetMiterLimit = 2.0;
// 0 lets the clipping layer choose the round-join tolerance from the offset.
constexpr double kOffsetArcTolerance = 0.0;
// Outline points closer than this to the line through their neighbours are dropped.
constexpr double kOffsetSimplifyEpsilon = 0.1;

// The paths a child contributes to an offset; lines (and other types) contribute none.
Clip::PathsD builderOffsetPaths(const RS_Entity* child)
{
    switch (child->rtti()) {
    case RS2::EntityInsert:
        return LC_ClipperPaths::breakInsert(static_cast<const RS_EntityContainer*>(child));
    case RS2::EntityPolyline:
        return LC_ClipperPaths::breakPolyline(static_cast<const RS_Polyline*>(child));
    case RS2::EntityPolybezier:
        return LC_ClipperPaths::breakPolybezier(static_cast<const RS_Polybezier*>(child));
    case RS2::EntityCharacter:
        return LC_ClipperPaths::breakCharacter(static_cast<const RS_EntityContainer*>(child));
    case RS2::EntityEllipse:
        return LC_ClipperPaths::breakEllipse(static_cast<const RS_Ellipse*>(child));
    // Circles and arcs are outlines too: the circle tool's circles must offset like ellipses.
    case RS2::EntityCircle:
        return LC_ClipperPaths::breakCircle(static_cast<const RS_Circle*>(child));
    case RS2::EntityArc:
        return LC_ClipperPaths::breakArc(static_cast<const RS_Arc*>(child));
    case RS2::EntityText:
        return LC_ClipperPaths::breakText(static_cast<const RS_EntityContainer*>(child));
    case RS2::EntityGroup:
        return LC_ClipperPaths::breakGroup(static_cast<const RS_EntityContainer*>(child));
    case RS2::EntityClipart:
        return LC_ClipperPaths::breakClipart(static_cast<const RS_EntityContainer*>(child));
    default:
        return {};
    }
}

// The children as they are before anything is added, so that a source may also be the target.
std::vector<const RS_Entity*> builderChildrenOf(const RS_EntityContainer* source)
{
    std::vector<const RS_Entity*> children;
    for (const RS_Entity* child : *source) {
        if (child != nullptr) {
            children.push_back(child);
        }
    }
    return children;
}

Clip::JoinType builderJoinFor(int joinType)
{
    switch (joinType) {
    case 0:
        return Clip::JoinType::Miter;
    case 1:
        return Clip::JoinType::Bevel;
    default:
        return Clip::JoinType::Round;
    }
}
} // namespace

void RS_EntityContainerBuilder::addLine(const RS_Vector& start, const RS_Vector& end)
{
    target.addEntity(new RS_Line(&target, start, end));
}

void RS_EntityContainerBuilder::addRectangle(const RS_Vector& c1, const RS_Vector& c2)
{
    const RS_Vector c12(c2.x, c1.y);
    const RS_Vector c21(c1.x, c2.y);
    addLine(c1, c12);
    addLine(c12, c2);
    addLine(c2, c21);
    addLine(c21, c1);
}

void RS_EntityContainerBuilder::addIsoscelesTriangle(const RS_Vector& c1, const RS_Vector& c2)
{
    const RS_Vector apex((c1.x + c2.x) / 2.0, c1.y);
    const RS_Vector base(c1.x, c2.y);
    addLine(base, apex);
    addLine(apex, c2);
    addLine(c2, base);
}

void RS_EntityContainerBuilder::addEllipse(const RS_Vector& c1, const RS_Vector& c2)
{
    const double dx = std::fabs(c1.x - c2.x);
    const double dy = std::fabs(c1.y - c2.y);
    if (dx == 0.0 && dy == 0.0) {
        return; // a box without size has no ratio
    }
    RS_EllipseData d;
    d.center = (c1 + c2) / 2.0;
    if (dx > dy) {
        d.majorP = RS_Vector(dx / 2.0, 0.0);
        d.ratio = dy / dx;
    } else {
        d.majorP = RS_Vector(0.0, dy / 2.0);
        d.ratio = dx / dy;
    }
    d.angle1 = 0.0;
    d.angle2 = RS_Const::TwoPi;
    d.reversed = false;
    auto* ellipse = new RS_Ellipse(&target, d);
    ellipse->update();
    target.addEntity(ellipse);
}

void RS_EntityContainerBuilder::addOffset(RS_EntityContainer* source, double distance, int joinType, bool keep)
{
    if (source == nullptr) {
        return;
    }
    Clip::PathsD paths;
    for (const RS_Entity* child : builderChildrenOf(source)) {
        if (keep) {
            RS_Entity* copy = child->cloneAsNew();
            copy->setParent(&target);
            target.addEntity(copy);
        }
        for (Clip::PathD& p : builderOffsetPaths(child)) {
            paths.push_back(std::move(p));
        }
    }
    if (paths.size() >= 2) {
        Clip::ClipperD clipper(kOffsetPrecision);
        clipper.AddSubject(paths);
        Clip::PathsD united;
        clipper.Execute(Clip::ClipType::Union, Clip::FillRule::NonZero, united);
        paths = std::move(united);
    }
    const Clip::PathsD outlines =
        Clip::SimplifyPaths(Clip::InflatePaths(paths, distance, builderJoinFor(joinType), Clip::EndType::Polygon,
                                               kOffsetMiterLimit, kOffsetPrecision, kOffsetArcTolerance),
                            kOffsetSimplifyEpsilon, true);
    for (const Clip::PathD& outline : outlines) {
        auto* polyline = new RS_Polyline(&target);
        for (const Clip::PointD& p : outline) {
            polyline->addVertex(RS_Vector(p.x, p.y, 0.0), 0.0);
        }
        polyline->setClosed(true);
        polyline->endPolyline();
        polyline->setSelected(true);
        target.addEntity(polyline);
    }
}

void RS_EntityContainerBuilder::addArray(RS_EntityContainer* source, int rows, int columns, double gapY, double gapX)
{
    if (source == nullptr) {
        return;
    }
    const RS_Vector size = source->getSize();
    const std::vector<const RS_Entity*> children = builderChildrenOf(source);
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            const RS_Vector offset((size.x + gapX) * i, (size.y + gapY) * j);
            for (const RS_Entity* child : children) {
                RS_Entity* copy = child->cloneAsNew();
                copy->setParent(&target);
                copy->move(offset);
                target.addEntity(copy);
            }
        }
    }
}

void RS_EntityContainerBuilder::addArrayCircular(RS_EntityContainer* source, double startAngle, double /*spare*/,
                                                 double stepAngle, double count, const RS_Vector& center)
{
    if (source == nullptr) {
        return;
    }
    const std::vector<const RS_Entity*> children = builderChildrenOf(source);
    for (long long k = 0; k < count; ++k) {
        const double angle = RS_Math::deg2rad(static_cast<double>(k) * stepAngle + startAngle);
        for (const RS_Entity* child : children) {
            RS_Entity* copy = child->cloneAsNew();
            copy->setParent(&target);
            copy->rotate(center, angle);
            target.addEntity(copy);
        }
    }
}
