// Modify layer zoffset tool.
#include "rs_actionlayermodifyzoffset.h"

#include "rs_engravelayerlist.h"

// The distance is kept as a double, so fractions such as 0.25 mm reach the list; it is 0 until
// set.
RS_ActionLayerModifyZOffset::RS_ActionLayerModifyZOffset(RS_EntityContainer& c, QG_GraphicView& view)
    : LC_ActionLayerModify("Modify layer zOffset", RS2::ActionLayerModifyZOffset, false, c, view)
{}

void RS_ActionLayerModifyZOffset::apply(RS_EngraveLayerList& list) { list.modifyLayerZOffset(layerId(), value); }
