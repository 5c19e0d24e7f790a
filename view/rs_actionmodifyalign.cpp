// Align tool.
#include "rs_actionmodifyalign.h"

#include "qg_graphicview.h"

// setTargetAlign stores the code and trigger passes it to RS_Modification before endEdit closes
// the edit, so the code must be set first.
RS_ActionModifyAlign::RS_ActionModifyAlign(RS_EntityContainer& c, QG_GraphicView& view)
    : LC_ActionModifySelection("Align Entities", RS2::ActionModifyAlign, c, view)
{}

void RS_ActionModifyAlign::setTargetAlign(int code)
{
    data.copies = 0;
    data.alignCode = code;
}

void RS_ActionModifyAlign::trigger()
{
    RS_Modification(container, &graphicView, true).align(data);
    endEdit();
}
