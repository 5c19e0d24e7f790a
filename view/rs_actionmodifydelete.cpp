// Delete tool.
#include "rs_actionmodifydelete.h"

#include "qg_graphicview.h"
#include "rs_modification.h"

// Runs entirely from init: after the base set-up it calls trigger, which removes the selection and
// finishes the tool without waiting for the mouse.
RS_ActionModifyDelete::RS_ActionModifyDelete(RS_EntityContainer& c, QG_GraphicView& view)
    : RS_ActionInterface("Delete Entities", c, view)
{
    actionType = RS2::ActionModifyDeleteQuick;
}

void RS_ActionModifyDelete::init(int status)
{
    RS_ActionInterface::init(status);
    trigger();
}

void RS_ActionModifyDelete::trigger()
{
    RS_Modification(container, &graphicView, true).remove();
    finish(false);
}
