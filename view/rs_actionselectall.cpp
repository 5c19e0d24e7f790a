// Select-all tool.
#include "rs_actionselectall.h"

#include "qc_applicationwindow.h"
#include "qg_graphicview.h"
#include "rs_entitycontainer.h"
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
    // The main window's selection follows, as after a click or a window selection: its box and the bar.
    QC_ApplicationWindow* app = QC_ApplicationWindow::getAppWindow();
    const RS_EntityContainer& selected = selectedEntities();
    if (selected.isEmpty()) {
        app->setAppWinParamsWidgetShow(false);
    } else {
        reportBox(selected.getMin(), selected.getMax(), selected.count(),
                  selected.count() == 1 ? selected.first() : nullptr);
        app->setAppWinParamsWidgetShow(true);
    }
    RS_ActionInterface::finish(false);
}
