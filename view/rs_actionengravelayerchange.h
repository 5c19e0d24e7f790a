// Puts the selection on another engrave layer pair, as one undo step.
#pragma once

#include "lc_actionmodifyselection.h"
#include "rs_modification.h"

class RS_ActionEngraveLayerChange : public LC_ActionModifySelection {
public:
    RS_ActionEngraveLayerChange(RS_EntityContainer& container, QG_GraphicView& graphicView);

    // The pair's vector layer id (even); images go to its image layer. Layers the drawing lacks are left as
    // they were.
    void setTargetLayer(int id);
    void trigger() override;

    const RS_ChangeEngraveLayerData& getData() const { return data; }

private:
    RS_ChangeEngraveLayerData data;
};
