// Sets an engrave layer's Z offset in mm.
#pragma once

#include "lc_actionlayermodify.h"

class RS_ActionLayerModifyZOffset : public LC_ActionLayerModify {
public:
    RS_ActionLayerModifyZOffset(RS_EntityContainer& container, QG_GraphicView& graphicView);

    void setTargetZOffset(double v) { value = v; }

protected:
    void apply(RS_EngraveLayerList& list) override;

private:
    double value = 0.0;
};
