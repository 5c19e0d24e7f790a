// Sets the dithering of an image engrave layer; vector layers keep theirs.
#pragma once

#include "lc_actionlayermodify.h"

class RS_ActionLayerModifyImageMode : public LC_ActionLayerModify {
public:
    RS_ActionLayerModifyImageMode(RS_EntityContainer& container, QG_GraphicView& graphicView);

    void setTargetImageMode(RS2::DitheringMode v) { value = v; }

protected:
    void apply(RS_EngraveLayerList& list) override;

private:
    RS2::DitheringMode value = RS2::DitherNewsprint;
};
