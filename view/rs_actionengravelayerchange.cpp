// Change engrave layer tool.
#include "rs_actionengravelayerchange.h"

#include "qg_graphicview.h"

// Collects the destination in data through setTargetLayer; trigger then passes it to
// RS_Modification and closes with endEdit, so the layer must be set before triggering.
RS_ActionEngraveLayerChange::RS_ActionEngraveLayerChange(RS_EntityContainer& c, QG_GraphicView& view)
    : LC_ActionModifySelection("Change Engrave Layer", RS2::ActionEngraveLayerChange, c, view)
{}

void RS_ActionEngraveLayerChange::setTargetLayer(int id)
{
    // All four fields are written, so nothing from an earlier setting survives.
    data.copies = 0;
    data.toActivePen = false;
    data.toActiveLayer = false;
    data.targetLayer = id;
}

void RS_ActionEngraveLayerChange::trigger()
{
    RS_Modification(container, &graphicView, true).changeEngraveLayer(data);
    endEdit();
}
