// Scales the selection to a size about the min corner of its box.
#pragma once

#include "lc_actionmodifyselection.h"
#include "rs_modification.h"

class RS_ActionModifyScale : public LC_ActionModifySelection {
public:
    RS_ActionModifyScale(RS_EntityContainer& container, QG_GraphicView& graphicView);

    // The selection's box takes this size, its min corner staying; a side without extent keeps factor 1.
    void setTargetDimension(double width, double height);
    // Does nothing, and the tool stays, until a size is set.
    void trigger() override;

    const RS_ScaleData& getData() const { return data; }

private:
    RS_ScaleData data;
};
