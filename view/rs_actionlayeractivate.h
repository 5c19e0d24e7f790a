// Makes an engrave layer pair the active one, creating it on first use, and moves the selection onto it.
#pragma once

#include "rs_previewactioninterface.h"

class RS_EngraveConfig;
class RS_Layer;

class RS_ActionLayerActivate : public RS_PreviewActionInterface {
public:
    RS_ActionLayerActivate(RS_EntityContainer& container, QG_GraphicView& graphicView);

    // The low 16 bits are the engrave layer's id.
    void setTargetId(unsigned id) { targetId = id; }
    // Activates the CAD layer and engrave layer of the id; the selected entities take them (images the
    // pair's image layer) as one undo step, and the layer takes the burn mode of the first selected entity's
    // layer. Finishes.
    void trigger() override;

private:
    // The layer of the pair, with the colour of its slot, made when missing.
    RS_Layer* cadLayerOf(int id);
    RS_EngraveConfig* engraveLayerOf(int id);
    // The mode of the first selected entity's layer that is not an image layer goes to config.
    void inheritMode(RS_EngraveConfig& config);

    unsigned targetId = 0;
};
