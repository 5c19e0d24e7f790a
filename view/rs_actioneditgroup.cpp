// Group tool.
#include "rs_actioneditgroup.h"

#include "qg_graphicview.h"

// Stores the wanted direction in data until trigger, which hands it to RS_Modification and leaves
// the closing steps to endEdit.
RS_ActionEditGroup::RS_ActionEditGroup(RS_EntityContainer& c, QG_GraphicView& view)
    : LC_ActionModifySelection("Group Entities", RS2::ActionEditGroup, c, view)
{
    data.makeGroup = false;
}

void RS_ActionEditGroup::trigger()
{
    RS_Modification(container, &graphicView, true).group(data);
    endEdit();
}
