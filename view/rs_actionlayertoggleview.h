// Shows or hides an engrave layer's entities.
#pragma once

#include "lc_actionlayermodify.h"

class RS_ActionLayerToggleView : public LC_ActionLayerModify {
public:
    RS_ActionLayerToggleView(RS_EntityContainer& container, QG_GraphicView& graphicView);

protected:
    void apply(RS_EngraveLayerList& list) override;
};
