// Mirrors the selection about an axis through the centre of its box.
#pragma once

#include "lc_actionmodifyselection.h"
#include "rs_modification.h"

class RS_ActionModifyMirror : public LC_ActionModifySelection {
public:
    RS_ActionModifyMirror(RS_EntityContainer& container, QG_GraphicView& graphicView);

    // True swaps left and right (a vertical axis through the box's centre), false swaps top and bottom.
    void setTargetAxis(bool vertical);
    void trigger() override;

    const RS_MirrorData& getData() const { return data; }

private:
    RS_MirrorData data;
};
