// Delete layer tool.
#include "rs_actionlayerdelete.h"

#include "qg_graphicview.h"
#include "rs_modification.h"

// Passes the chosen layer id to RS_Modification and finishes. init does not trigger it, so
// setTargetId comes first.
RS_ActionLayerDelete::RS_ActionLayerDelete(RS_EntityContainer& c, QG_GraphicView& view)
    : RS_ActionInterface("Delete layer", c, view)
{
    actionType = RS2::ActionLayerDelete;
}

void RS_ActionLayerDelete::trigger()
{
    // Only the low 16 bits count: 0x10004 means layer 4.
    RS_Modification(container, &graphicView, true).removeEngraveLayer(static_cast<int>(targetId & 0xffffu));
    finish(false);
}
