// Moves an engrave layer to another place in the layer order.
#pragma once

#include "lc_actionlayermodify.h"

class RS_ActionLayerModifyIndex : public LC_ActionLayerModify {
public:
    RS_ActionLayerModifyIndex(RS_EntityContainer& container, QG_GraphicView& graphicView);

    void setTargetIndex(int v) { value = v; }

protected:
    void apply(RS_EngraveLayerList& list) override;

private:
    int value = 0;
};
