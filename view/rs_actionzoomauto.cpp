// Fit-the-drawing zoom tool.
#include "rs_actionzoomauto.h"

#include "qg_graphicview.h"

// The fit happens in trigger, which reads both flags as they then stand, so a change to keepRule
// must come before it.
RS_ActionZoomAuto::RS_ActionZoomAuto(RS_EntityContainer& c, QG_GraphicView& view, bool keepAspect, bool keepRuler)
    : RS_ActionInterface("Auto zoom", c, view), keepAspectRatio(keepAspect), keepRule(keepRuler)
{
    actionType = RS2::ActionZoomAuto;
}

void RS_ActionZoomAuto::trigger()
{
    graphicView.zoomAuto(false, keepAspectRatio, keepRule);
    finish(false);
}
