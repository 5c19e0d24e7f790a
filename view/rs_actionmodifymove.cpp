// Move tool.
#include "rs_actionmodifymove.h"

#include "qc_applicationwindow.h"
#include "qg_graphicview.h"
#include "rs_entitycontainer.h"

RS_ActionModifyMove::RS_ActionModifyMove(RS_EntityContainer& c, QG_GraphicView& view)
    : LC_ActionModifySelection("Move Entities", RS2::ActionModifyMove, c, view)
{}

void RS_ActionModifyMove::setTargetPoint(double x, double y)
{
    data.copies = 0;
    RS_Vector min;
    RS_Vector max;
    if (selectionBox(min, max)) {
        data.offset = RS_Vector(x, y) - min;
    }
}

void RS_ActionModifyMove::trigger()
{
    RS_Modification(container, &graphicView, true).move(data);
    endEdit();
    RS_EntityContainer& selected = selectedEntities();
    if (selected.isEmpty()) {
        return;
    }
    // A single entity reports its own kind, so the parameters offer ungrouping only for a group.
    const RS_Entity* single = selected.count() == 1 ? selected.first() : nullptr;
    const RS_Entity& kind = single != nullptr ? *single : selected;
    const RS_Vector min = selected.getMin();
    const RS_Vector max = selected.getMax();
    QC_ApplicationWindow::getAppWindow()->setAppWinEntityParams(min.x, min.y, max.x - min.x, max.y - min.y, 1.0,
                                                                kind.isUngroup() ? 1.0 : 0.0,
                                                                kind.rtti() == RS2::EntityImage ? 1.0 : 0.0);
}
