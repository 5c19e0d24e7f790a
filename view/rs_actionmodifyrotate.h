// Turns the selection about the centre of its box.
#pragma once

#include "lc_actionmodifyselection.h"
#include "rs_modification.h"

class RS_ActionModifyRotate : public LC_ActionModifySelection {
public:
    RS_ActionModifyRotate(RS_EntityContainer& container, QG_GraphicView& graphicView);

    // Counter-clockwise, about the centre of the selection's box.
    void setTargetAngle(double degrees);
    void trigger() override;

    const RS_RotateData& getData() const { return data; }

private:
    RS_RotateData data;
};
