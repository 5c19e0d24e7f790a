// Moves the selection so that its box starts at a given point.
#pragma once

#include "lc_actionmodifyselection.h"
#include "rs_modification.h"

class RS_ActionModifyMove : public LC_ActionModifySelection {
public:
    RS_ActionModifyMove(RS_EntityContainer& container, QG_GraphicView& graphicView);

    // The selection's box will start at (x, y).
    void setTargetPoint(double x, double y);
    // Moves the selection and reports its new box to the facade.
    void trigger() override;

    const RS_MoveData& getData() const { return data; }

private:
    RS_MoveData data;
};
