// Draws one line by a mouse drag; Shift keeps its direction to steps of 15 degrees.
#pragma once

#include "lc_actiondragshape.h"

class RS_ActionDrawLine : public LC_ActionDragShape {
public:
    RS_ActionDrawLine(RS_EntityContainer& container, QG_GraphicView& graphicView);

protected:
    RS_Vector constrained(const RS_Vector& first, const RS_Vector& second) const override;
    void addRubberBand(RS_EntityContainerBuilder& builder, const RS_Vector& first,
                       const RS_Vector& second) const override;
    RS_Entity* createShape(const RS_Vector& first, const RS_Vector& second) override;
};
