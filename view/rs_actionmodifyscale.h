// Scales the selection to a size about a point of its box: the min corner unless another is named.
#pragma once

#include "lc_actionmodifyselection.h"
#include "rs_modification.h"

class RS_ActionModifyScale : public LC_ActionModifySelection {
public:
    RS_ActionModifyScale(RS_EntityContainer& container, QG_GraphicView& graphicView);

    // The selection's box takes this size; a side without extent keeps factor 1. The point that stays lies
    // across the box by the fractions (0 left or bottom, 1 right or top): the min corner by default.
    void setTargetDimension(double width, double height, double acrossX = 0.0, double upY = 0.0);
    // Does nothing, and the tool stays, until a size is set.
    void trigger() override;

    const RS_ScaleData& getData() const { return data; }

private:
    RS_ScaleData data;
};
