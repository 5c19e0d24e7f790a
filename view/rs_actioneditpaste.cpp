// Paste tool.
#include "rs_actioneditpaste.h"

#include "qg_graphicview.h"
#include "rs_modification.h"

// Pastes straight from init, taking the target point from the view's mouse position at that
// moment, then rebuilds the preview around the result.
RS_ActionEditPaste::RS_ActionEditPaste(RS_EntityContainer& c, QG_GraphicView& view)
    : RS_PreviewActionInterface("Edit Paste", c, view)
{
    actionType = RS2::ActionEditPaste;
}

void RS_ActionEditPaste::init(int status)
{
    RS_PreviewActionInterface::init(status);
    trigger();
}

void RS_ActionEditPaste::trigger()
{
    deletePreview();
    RS_PasteData data;
    data.position = graphicView.getMousePosition();
    RS_Modification(container, &graphicView, true).paste(data);
    finish(false);
    // The paste changed the selection, so the collected entities must be refreshed before
    // drawPreview shows them.
    updateSelectedEntities();
    drawPreview();
}
