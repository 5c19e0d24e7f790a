// Modify layer index tool.
#include "rs_actionlayermodifyindex.h"

#include "rs_engravelayerlist.h"

// apply asks the list to move the layer given by layerId to the stored place, which is 0 until
// set.
RS_ActionLayerModifyIndex::RS_ActionLayerModifyIndex(RS_EntityContainer& c, QG_GraphicView& view)
    : LC_ActionLayerModify("Modify layer index", RS2::ActionLayerModifyIndex, true, c, view)
{}

void RS_ActionLayerModifyIndex::apply(RS_EngraveLayerList& list) { list.modifyLayerIndex(layerId(), value, true); }
