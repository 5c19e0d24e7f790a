// Rotate tool.
#include "rs_actionmodifyrotate.h"

#include "qg_graphicview.h"
#include "rs_math.h"

// Records a centre and an angle, which trigger applies as an undoable rotation. Without a
// selection box the angle is still stored, but the centre keeps its earlier value.
RS_ActionModifyRotate::RS_ActionModifyRotate(RS_EntityContainer& c, QG_GraphicView& view)
    : LC_ActionModifySelection("Rotate Entities", RS2::ActionModifyRotate, c, view)
{}

void RS_ActionModifyRotate::setTargetAngle(double degrees)
{
    data.copies = 0;
    RS_Vector min;
    RS_Vector max;
    if (selectionBox(min, max)) {
        data.center = (min + max) / 2.0;
    }
    // The record holds radians: 90 degrees become about 1.5708.
    data.angle = RS_Math::deg2rad(degrees);
}

void RS_ActionModifyRotate::trigger()
{
    RS_Modification(container, &graphicView, true).rotate(data);
    endEdit();
}
