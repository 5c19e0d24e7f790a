// Toggle layer output tool.
#include "rs_actionlayertoggleoutput.h"

#include "rs_engravelayerlist.h"

// Stores no target value: apply asks the list to flip the layer's output, so the result depends on
// the state before.
RS_ActionLayerToggleOutput::RS_ActionLayerToggleOutput(RS_EntityContainer& c, QG_GraphicView& view)
    : LC_ActionLayerModify("Toggle layer output", RS2::ActionLayerToggleOutput, false, c, view)
{}

void RS_ActionLayerToggleOutput::apply(RS_EngraveLayerList& list) { list.toggleLayerOutput(layerId()); }
