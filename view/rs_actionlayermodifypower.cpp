// Modify layer power tool.
#include "rs_actionlayermodifypower.h"

#include "rs_engravelayerlist.h"

// The stored percentage goes to the list as it was set, with no clamping here; it is 0 until set.
RS_ActionLayerModifyPower::RS_ActionLayerModifyPower(RS_EntityContainer& c, QG_GraphicView& view)
    : LC_ActionLayerModify("Modify layer power", RS2::ActionLayerModifyPower, false, c, view)
{}

void RS_ActionLayerModifyPower::apply(RS_EngraveLayerList& list) { list.modifyLayerPower(layerId(), value); }
