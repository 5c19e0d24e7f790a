// Toggle layer view tool.
#include "rs_actionlayertoggleview.h"

#include "rs_engravelayerlist.h"

// Needs no setter, because apply has the list flip the layer's current visibility; the layer id is
// its only input.
RS_ActionLayerToggleView::RS_ActionLayerToggleView(RS_EntityContainer& c, QG_GraphicView& view)
    : LC_ActionLayerModify("Toggle layer view", RS2::ActionLayerToggleView, true, c, view)
{}

void RS_ActionLayerToggleView::apply(RS_EngraveLayerList& list) { list.toggleLayerView(layerId()); }
