// Undo and redo tool.
#include "rs_actioneditundo.h"

#include "qc_applicationwindow.h"
#include "qg_graphicview.h"
#include "rs_graphic.h"

RS_ActionEditUndo::RS_ActionEditUndo(bool u, RS_EntityContainer& c, QG_GraphicView& view)
    : RS_ActionInterface("Edit Undo", c, view), undo(u)
{
    actionType = u ? RS2::ActionEditUndo : RS2::ActionEditRedo;
}

void RS_ActionEditUndo::init(int status)
{
    RS_ActionInterface::init(status);
    trigger();
}

void RS_ActionEditUndo::trigger()
{
    if (graphic == nullptr) {
        return;
    }
    if (undo) {
        graphic->undo();
    } else {
        graphic->redo();
    }
    graphic->setModified(true);
    graphicView.redraw(RS2::RedrawDrawing);
    finish(false);
    QC_ApplicationWindow::getAppWindow()->setAppWinParamsWidgetShow(false);
}
