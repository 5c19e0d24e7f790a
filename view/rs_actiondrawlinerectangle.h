// Draws one rectangle by a mouse drag between two corners; Shift makes it a square.
#pragma once

#include "lc_actiondragshape.h"

class RS_ActionDrawLineRectangle : public LC_ActionDragShape {
public:
    RS_ActionDrawLineRectangle(RS_EntityContainer& container, QG_GraphicView& graphicView);

protected:
    void addRubberBand(RS_EntityContainerBuilder& builder, const RS_Vector& first,
                       const RS_Vector& second) const override;
    // A closed polyline through the first corner, (x2, y1), the second corner and (x1, y2).
    RS_Entity* createShape(const RS_Vector& first, const RS_Vector& second) override;
};
