// Select-all tool.
#include "rs_actionselectall.h"

#include "qg_graphicview.h"
#include "rs_selection.h"

RS_ActionSelectAll::RS_ActionSelectAll(RS_EntityContainer& c, QG_GraphicView& view, bool s)
    : RS_PreviewActionInterface("Select All Entities", c, view), select(s)
{
    actionType = RS2::ActionSelectAll;
}

void RS_ActionSelectAll::trigger()
{
    RS_Selection(container, &graphicView).selectAll(select, false);
    deletePreview();
    updateSelectedEntities();
    drawPreview();
    RS_ActionInterface::finish(false);
}
