// Scale tool.
#include "rs_actionmodifyscale.h"

#include "qg_graphicview.h"

// Works out a fixed point and a factor from the selection's box and applies them on trigger. The
// factor starts invalid to mark that no size is set, and a missing box leaves it as it was.
RS_ActionModifyScale::RS_ActionModifyScale(RS_EntityContainer& c, QG_GraphicView& view)
    : LC_ActionModifySelection("Scale Entities", RS2::ActionModifyScale, c, view)
{
    data.factor = RS_Vector(false);
}

void RS_ActionModifyScale::setTargetDimension(double width, double height, double acrossX, double upY)
{
    data.copies = 0;
    RS_Vector min;
    RS_Vector max;
    if (selectionBox(min, max)) {
        // Fractions of 0.5 on a box from (2, 2) to (6, 10) keep the point (4, 6) in place.
        data.origin = RS_Vector(min.x + acrossX * (max.x - min.x), min.y + upY * (max.y - min.y));
        data.factor = RS_Modification::boxScaleFactor(max - min, RS_Vector(width, height));
    }
}

void RS_ActionModifyScale::trigger()
{
    if (!data.factor.valid) {
        return;
    }
    RS_Modification(container, &graphicView, true).scale(data);
    endEdit();
}
