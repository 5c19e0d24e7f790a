// Move tool.
#include "rs_actionmodifymove.h"

#include "qg_graphicview.h"
#include "rs_entitycontainer.h"

// Turns a target point into an offset, which trigger applies undoably; without a selection box the
// offset stays as it was.
RS_ActionModifyMove::RS_ActionModifyMove(RS_EntityContainer& c, QG_GraphicView& view)
    : LC_ActionModifySelection("Move Entities", RS2::ActionModifyMove, c, view)
{}

void RS_ActionModifyMove::setTargetPoint(double x, double y)
{
    data.copies = 0;
    RS_Vector min;
    RS_Vector max;
    if (selectionBox(min, max)) {
        // With the box's min corner at (2, 3) and a target of (10, 5) the offset is (8, 2).
        data.offset = RS_Vector(x, y) - min;
    }
}

void RS_ActionModifyMove::trigger()
{
    RS_Modification(container, &graphicView, true).move(data);
    endEdit();
}
