// Space tool.
#include "rs_actionmodifyspace.h"

#include "qg_graphicview.h"

// Keeps the direction code as a space type, which trigger applies to the selection undoably. The
// code is cast as it stands, so set it before triggering.
RS_ActionModifySpace::RS_ActionModifySpace(RS_EntityContainer& c, QG_GraphicView& view)
    : LC_ActionModifySelection("Space Entities", RS2::ActionModifySpace, c, view)
{}

void RS_ActionModifySpace::setTargetSpace(int code)
{
    data.copies = 0;
    data.spaceType = static_cast<RS2::SpaceType>(code);
}

void RS_ActionModifySpace::trigger()
{
    RS_Modification(container, &graphicView, true).space(data);
    endEdit();
}
