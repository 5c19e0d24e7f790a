// Modify layer negative image tool.
#include "rs_actionlayermodifynegativeimage.h"

#include "rs_engravelayerlist.h"

// apply passes an explicit on or off value instead of flipping the current one; it is off until
// setTargetNegativeImage is called.
RS_ActionLayerModifyNegativeImage::RS_ActionLayerModifyNegativeImage(RS_EntityContainer& c, QG_GraphicView& view)
    : LC_ActionLayerModify("Modify layer negative image", RS2::ActionLayerModifyNegativeImage, false, c, view)
{}

void RS_ActionLayerModifyNegativeImage::apply(RS_EngraveLayerList& list)
{
    list.modifyLayerNegativeImage(layerId(), value);
}
