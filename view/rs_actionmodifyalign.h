// Lines the selected entities up on an edge or centre of the selection's box.
#pragma once

#include "lc_actionmodifyselection.h"
#include "rs_modification.h"

class RS_ActionModifyAlign : public LC_ActionModifySelection {
public:
    RS_ActionModifyAlign(RS_EntityContainer& container, QG_GraphicView& graphicView);

    // 1 tops, 2 vertical centres, 3 bottoms, 4 left edges, 5 horizontal centres, 6 right edges.
    void setTargetAlign(int code);
    void trigger() override;

    const RS_AlignData& getData() const { return data; }

private:
    RS_AlignData data;
};
