// Modify layer mode tool.
#include "rs_actionlayermodifymode.h"

#include "rs_engravelayerlist.h"

// Hands the stored burn mode to the list for the layer given by layerId; line mode until another
// is set.
RS_ActionLayerModifyMode::RS_ActionLayerModifyMode(RS_EntityContainer& c, QG_GraphicView& view)
    : LC_ActionLayerModify("Modify layer mode", RS2::ActionLayerModifyMode, true, c, view)
{}

void RS_ActionLayerModifyMode::apply(RS_EngraveLayerList& list) { list.modifyLayerMode(layerId(), value); }
