// Rectangular array tool.
#include "rs_actionmodifyarray.h"

#include "qg_graphicview.h"
#include "rs_entitycontainerbuilder.h"

// Keeps preview and result apart: previewing draws from its arguments and stores nothing, so
// setTargetArray must still be called before trigger.
RS_ActionModifyArray::RS_ActionModifyArray(RS_EntityContainer& c, QG_GraphicView& view)
    : LC_ActionModifySelection("Array Entities", RS2::ActionModifyArray, c, view)
{}

void RS_ActionModifyArray::setPreviewArray(int rows, int columns, double rowGap, double columnGap)
{
    // The lambda refers to this call's parameters, so it must not outlive the call. With a
    // selection 10 wide and columnGap 2, columns start 12 apart.
    showResult([&](RS_EntityContainerBuilder& builder, RS_EntityContainer& source) {
        builder.addArray(&source, rows, columns, rowGap, columnGap);
    });
}

void RS_ActionModifyArray::setTargetArray(int rows, int columns, double rowGap, double columnGap)
{
    data.copies = 0;
    data.rows = rows;
    data.columns = columns;
    data.rowGap = rowGap;
    data.columnGap = columnGap;
}

void RS_ActionModifyArray::trigger()
{
    RS_Modification(container, &graphicView, true).array(data);
    endEdit();
}
