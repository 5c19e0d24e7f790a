// Container builders: rubber bands, inscribed ellipses, offset outlines on the clipping grid, and arrays.
#include "rs_entitycontainerbuilder.h"

#include <memory>
#include <vector>

#include "clipperd.h"
#include "lc_clipperpaths.h"
#include "rs_ellipse.h"
#include "rs_entitycontainer.h"
#include "rs_line.h"
#include "rs_math.h"
#include "rs_polyline.h"

namespace {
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
} // namespace

void RS_EntityContainerBuilder::addLine(const RS_Vector& start, const RS_Vector& end)
{
    target.addEntity(new RS_Line(&target, start, end));
}

void RS_EntityContainerBuilder::addRectangle(const RS_Vector& c1, const RS_Vector& c2)
{
    // Each side starts where the last one ends, so the outline closes: c1 (0, 0) and c2 (4, 3)
    // give c12 (4, 0) and c21 (0, 3).
    const RS_Vector c12(c2.x, c1.y);
    const RS_Vector c21(c1.x, c2.y);
    addLine(c1, c12);
    addLine(c12, c2);
    addLine(c2, c21);
    addLine(c21, c1);
}

void RS_EntityContainerBuilder::addIsoscelesTriangle(const RS_Vector& c1, const RS_Vector& c2)
{
    // For c1 (0, 10) and c2 (6, 0) the apex is (3, 10) and the base runs from (0, 0) to c2.
    const RS_Vector apex((c1.x + c2.x) / 2.0, c1.y);
    const RS_Vector base(c1.x, c2.y);
    addLine(base, apex);
    addLine(apex, c2);
    addLine(c2, base);
}

void RS_EntityContainerBuilder::addEllipse(const RS_Vector& c1, const RS_Vector& c2)
{
    if (c1.x - c2.x == 0.0 && c1.y - c2.y == 0.0) {
        return; // a box without size has no ratio
    }
    auto* ellipse = new RS_Ellipse(&target, RS_Ellipse::inBox(c1, c2));
    ellipse->update();
    target.addEntity(ellipse);
}

void RS_EntityContainerBuilder::addOffset(RS_EntityContainer* source, double distance, int joinType, bool keep)
{
    if (source == nullptr) {
        return;
    }
    Clip::PathsD paths;
    // The list is taken once before the loop, so copies added under keep are neither visited nor
    // offset when source is the target. The paths of all children are gathered for a single offset
    // call below.
    for (const RS_Entity* child : builderChildrenOf(source)) {
        if (keep) {
            RS_Entity* copy = child->cloneAsNew();
            copy->setParent(&target);
            target.addEntity(copy);
        }
        for (Clip::PathD& p : LC_ClipperPaths::breakShape(child)) {
            paths.push_back(std::move(p));
        }
    }
    for (const Clip::PathD& outline : LC_ClipperPaths::offsetOutlines(std::move(paths), distance, joinType)) {
        RS_Polyline* polyline = LC_ClipperPaths::createClosedPolyline(outline, &target);
        polyline->setSelected(true);
        target.addEntity(polyline);
    }
}

void RS_EntityContainerBuilder::addArray(RS_EntityContainer* source, int rows, int columns, double gapY, double gapX)
{
    if (source == nullptr) {
        return;
    }
    // Size and children are read before the first copy is added; otherwise a source that is also
    // the target could grow and widen the pitch.
    const RS_Vector size = source->getSize();
    const std::vector<const RS_Entity*> children = builderChildrenOf(source);
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            // The pitch is size plus gap: a source 10 wide with gapX 2 puts its columns at 0, 12
            // and 24. The first copy has offset zero and so lies on the source; zero or negative
            // rows or columns add nothing.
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
    // A fractional count is rounded up: 2.5 gives k = 0, 1 and 2, thus three copies, and zero or
    // less gives none.
    for (long long k = 0; k < count; ++k) {
        // Worked out from k each time, so rounding does not pile up from copy to copy: start 30
        // and step 45 give 120 degrees for k = 2.
        const double angle = RS_Math::deg2rad(static_cast<double>(k) * stepAngle + startAngle);
        for (const RS_Entity* child : children) {
            RS_Entity* copy = child->cloneAsNew();
            copy->setParent(&target);
            copy->rotate(center, angle);
            target.addEntity(copy);
        }
    }
}
