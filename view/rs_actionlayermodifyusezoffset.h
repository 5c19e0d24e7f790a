// Turns an engrave layer's Z offset on or off.
#pragma once

#include "lc_actionlayermodify.h"

class RS_ActionLayerModifyUseZOffset : public LC_ActionLayerModify {
public:
    RS_ActionLayerModifyUseZOffset(RS_EntityContainer& container, QG_GraphicView& graphicView);

    void setTargetUseZOffset(bool v) { value = v; }

protected:
    void apply(RS_EngraveLayerList& list) override;

private:
    bool value = false;
};
