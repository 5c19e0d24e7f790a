// Includes an engrave layer in jobs or leaves it out.
#pragma once

#include "lc_actionlayermodify.h"

class RS_ActionLayerToggleOutput : public LC_ActionLayerModify {
public:
    RS_ActionLayerToggleOutput(RS_EntityContainer& container, QG_GraphicView& graphicView);

protected:
    void apply(RS_EngraveLayerList& list) override;
};
