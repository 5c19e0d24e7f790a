// Copies of the selection turned about a centre: previewed while the parameters change, then applied or dropped.
#pragma once

#include "lc_actionmodifyselection.h"
#include "rs_modification.h"

class RS_ActionModifyArrayCircular : public LC_ActionModifySelection {
public:
    RS_ActionModifyArrayCircular(RS_EntityContainer& container, QG_GraphicView& graphicView);

    // Degrees; copy k is turned by start + k · step for k = 0, 1, … while k < count. second is carried along
    // and not used.
    void setPreviewArrayCircular(double start, double second, double step, double count, const RS_Vector& centre);
    void setTargetArrayCircular(double start, double second, double step, double count, const RS_Vector& centre);
    // Replaces the selection by the copies, as one undo step.
    void trigger() override;

    const RS_ArrayCircularData& getData() const { return data; }

private:
    RS_ArrayCircularData data;
};
