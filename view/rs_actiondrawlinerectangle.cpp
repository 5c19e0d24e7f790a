// Rectangle tool.
#include "rs_actiondrawlinerectangle.h"

#include "rs_entitycontainerbuilder.h"
#include "rs_polyline.h"

// Turns two opposite corners into a rectangle, shown as a rubber band during the drag and built as
// one closed polyline.
RS_ActionDrawLineRectangle::RS_ActionDrawLineRectangle(RS_EntityContainer& c, QG_GraphicView& view)
    : LC_ActionDragShape("Draw rectangles", c, view)
{
    actionType = RS2::ActionDrawLineRectangle;
}

void RS_ActionDrawLineRectangle::addRubberBand(RS_EntityContainerBuilder& builder, const RS_Vector& first,
                                               const RS_Vector& second) const
{
    builder.addRectangle(first, second);
}

RS_Entity* RS_ActionDrawLineRectangle::createShape(const RS_Vector& first, const RS_Vector& second)
{
    auto* rectangle = new RS_Polyline(&container);
    // The corners must go round the box, or the sides would cross: (0, 0) and (30, 20) give (0,
    // 0), (30, 0), (30, 20), (0, 20).
    for (const RS_Vector& corner : {first, RS_Vector(second.x, first.y), second, RS_Vector(first.x, second.y)}) {
        rectangle->addVertex(corner);
    }
    rectangle->setClosed(true);
    rectangle->endPolyline();
    return rectangle;
}
