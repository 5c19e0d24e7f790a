// Combines the selected shapes by a boolean operation.
#pragma once

#include "lc_actionmodifyselection.h"
#include "rs_modification.h"

class RS_ActionModifyBoolean : public LC_ActionModifySelection {
public:
    RS_ActionModifyBoolean(RS_EntityContainer& container, QG_GraphicView& graphicView);

    // 1 union, 2 intersection, 3 difference, 4 exclusive or.
    void setTargetBoolean(int operation);
    void trigger() override;

    const RS_BooleanData& getData() const { return data; }

private:
    RS_BooleanData data;
};
