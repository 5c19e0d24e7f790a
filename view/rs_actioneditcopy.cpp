// Copy and cut tool.
#include "rs_actioneditcopy.h"

#include "qg_graphicview.h"
#include "rs_modification.h"

// Runs the whole command from init: the base sets the status, then trigger passes the work to
// RS_Modification and finishes without waiting for a mouse event.
RS_ActionEditCopy::RS_ActionEditCopy(bool c, RS_EntityContainer& container, QG_GraphicView& view)
    : RS_ActionInterface("Edit Copy", container, view), copy(c)
{
    actionType = RS2::ActionEditCopy;
}

void RS_ActionEditCopy::init(int status)
{
    RS_ActionInterface::init(status);
    trigger();
}

void RS_ActionEditCopy::trigger()
{
    // The argument asks for a cut, so the stored flag is inverted: copy true passes false.
    RS_Modification(container, &graphicView, true).copy(!copy);
    finish(false);
    graphicView.killSelectActions();
}
