// Modify layer use zoffset tool.
#include "rs_actionlayermodifyusezoffset.h"

#include "rs_engravelayerlist.h"

// Carries only the switch; the distance itself travels separately, through
// RS_ActionLayerModifyZOffset, so changing one action leaves the other's value alone.
RS_ActionLayerModifyUseZOffset::RS_ActionLayerModifyUseZOffset(RS_EntityContainer& c, QG_GraphicView& view)
    : LC_ActionLayerModify("Modify layer use zOffset", RS2::ActionLayerModifyUseZOffset, false, c, view)
{}

void RS_ActionLayerModifyUseZOffset::apply(RS_EngraveLayerList& list) { list.modifyLayerUseZOffset(layerId(), value); }
