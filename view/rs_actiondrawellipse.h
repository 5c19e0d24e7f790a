// Draws one whole ellipse inscribed in the box of a mouse drag; Shift makes it a circle.
#pragma once

#include "lc_actiondragshape.h"

class RS_ActionDrawEllipse : public LC_ActionDragShape {
public:
    RS_ActionDrawEllipse(RS_EntityContainer& container, QG_GraphicView& graphicView);

protected:
    void addRubberBand(RS_EntityContainerBuilder& builder, const RS_Vector& first,
                       const RS_Vector& second) const override;
    // The major axis lies along the box's longer side.
    RS_Entity* createShape(const RS_Vector& first, const RS_Vector& second) override;
    bool marksFirstPoint() const override { return false; }
    void afterRubberBand() override;
    void placeOriginMarker(const RS_Vector& second) override;
};
