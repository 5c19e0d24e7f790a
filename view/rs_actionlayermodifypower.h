// Sets an engrave layer's maximum power in percent.
#pragma once

#include "lc_actionlayermodify.h"

class RS_ActionLayerModifyPower : public LC_ActionLayerModify {
public:
    RS_ActionLayerModifyPower(RS_EntityContainer& container, QG_GraphicView& graphicView);

    void setTargetPower(int v) { value = v; }

protected:
    void apply(RS_EngraveLayerList& list) override;

private:
    int value = 0;
};
