// Boolean tool.
#include "rs_actionmodifyboolean.h"

#include "qg_graphicview.h"

// Stores the operation code in a boolean record, then applies that record to the selection
// undoably and ends the edit; set the operation before triggering.
RS_ActionModifyBoolean::RS_ActionModifyBoolean(RS_EntityContainer& c, QG_GraphicView& view)
    : LC_ActionModifySelection("Boolean Entities", RS2::ActionModifyBoolean, c, view)
{}

void RS_ActionModifyBoolean::setTargetBoolean(int operation)
{
    data.copies = 0;
    data.operation = operation;
}

void RS_ActionModifyBoolean::trigger()
{
    RS_Modification(container, &graphicView, true).boolean(data);
    endEdit();
}
