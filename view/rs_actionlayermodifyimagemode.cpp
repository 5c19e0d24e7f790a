// Modify layer image mode tool.
#include "rs_actionlayermodifyimagemode.h"

#include "rs_engravelayerlist.h"

// Fills in the one step LC_ActionLayerModify leaves open, giving the list the stored dithering;
// newsprint applies until another is set.
RS_ActionLayerModifyImageMode::RS_ActionLayerModifyImageMode(RS_EntityContainer& c, QG_GraphicView& view)
    : LC_ActionLayerModify("Modify layer image mode", RS2::ActionLayerModifyImageMode, false, c, view)
{}

void RS_ActionLayerModifyImageMode::apply(RS_EngraveLayerList& list) { list.modifyLayerImageMode(layerId(), value); }
