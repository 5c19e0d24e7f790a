// Spreads the selected entities evenly across the selection's box.
#pragma once

#include "lc_actionmodifyselection.h"
#include "rs_modification.h"

class RS_ActionModifySpace : public LC_ActionModifySelection {
public:
    RS_ActionModifySpace(RS_EntityContainer& container, QG_GraphicView& graphicView);

    // 1 horizontal, 2 vertical.
    void setTargetSpace(int code);
    void trigger() override;

    const RS_SpaceData& getData() const { return data; }

private:
    RS_SpaceData data;
};
