// Mirror tool.
#include "rs_actionmodifymirror.h"

#include "qg_graphicview.h"

// Turns the selection's box into two axis points, which trigger hands to an undoable mirror step.
// Without a box the axis keeps its earlier points.
RS_ActionModifyMirror::RS_ActionModifyMirror(RS_EntityContainer& c, QG_GraphicView& view)
    : LC_ActionModifySelection("Mirror Entities", RS2::ActionModifyMirror, c, view)
{}

void RS_ActionModifyMirror::setTargetAxis(bool vertical)
{
    data.keepSources = false;
    RS_Vector min;
    RS_Vector max;
    if (!selectionBox(min, max)) {
        return;
    }
    // A box from (0, 0) to (10, 4) has its centre at (5, 2): the vertical axis runs from (5, 0) to
    // (5, 4), the horizontal one from (0, 2) to (10, 2).
    const RS_Vector centre = (min + max) / 2.0;
    if (vertical) {
        data.axisStart = RS_Vector(centre.x, min.y);
        data.axisEnd = RS_Vector(centre.x, max.y);
    } else {
        data.axisStart = RS_Vector(min.x, centre.y);
        data.axisEnd = RS_Vector(max.x, centre.y);
    }
}

void RS_ActionModifyMirror::trigger()
{
    RS_Modification(container, &graphicView, true).mirror(data);
    endEdit();
}
