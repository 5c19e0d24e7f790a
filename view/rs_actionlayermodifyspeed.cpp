// Modify layer speed tool.
#include "rs_actionlayermodifyspeed.h"

#include "rs_engravelayerlist.h"

// apply forwards the stored speed unchanged for the layer given by layerId, so setTargetSpeed must
// be called first.
RS_ActionLayerModifySpeed::RS_ActionLayerModifySpeed(RS_EntityContainer& c, QG_GraphicView& view)
    : LC_ActionLayerModify("Modify layer speed", RS2::ActionLayerModifySpeed, false, c, view)
{}

void RS_ActionLayerModifySpeed::apply(RS_EngraveLayerList& list) { list.modifyLayerSpeed(layerId(), value); }
