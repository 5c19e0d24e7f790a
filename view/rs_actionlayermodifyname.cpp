// Modify layer name tool.
#include "rs_actionlayermodifyname.h"

#include "rs_engravelayerlist.h"

// apply gives the stored name to the layer that layerId selects, so setTargetName has to be called
// before it runs.
RS_ActionLayerModifyName::RS_ActionLayerModifyName(RS_EntityContainer& c, QG_GraphicView& view)
    : LC_ActionLayerModify("Modify layer name", RS2::ActionLayerModifyName, false, c, view)
{}

void RS_ActionLayerModifyName::apply(RS_EngraveLayerList& list) { list.modifyLayerName(layerId(), value); }
