// Sets whether an image engrave layer burns its picture inverted.
#pragma once

#include "lc_actionlayermodify.h"

class RS_ActionLayerModifyNegativeImage : public LC_ActionLayerModify {
public:
    RS_ActionLayerModifyNegativeImage(RS_EntityContainer& container, QG_GraphicView& graphicView);

    void setTargetNegativeImage(bool v) { value = v; }

protected:
    void apply(RS_EngraveLayerList& list) override;

private:
    bool value = false;
};
