// Sets an engrave layer's speed in mm/min.
#pragma once

#include "lc_actionlayermodify.h"

// Carries a whole-number speed to apply; a double passed to the setter loses its fraction, so
// 1200.7 becomes 1200.
class RS_ActionLayerModifySpeed : public LC_ActionLayerModify {
public:
    RS_ActionLayerModifySpeed(RS_EntityContainer& container, QG_GraphicView& graphicView);

    void setTargetSpeed(int v) { value = v; }

protected:
    void apply(RS_EngraveLayerList& list) override;

private:
    int value = 0;
};
