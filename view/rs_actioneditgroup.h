// Groups the selection into one group, or breaks the selected groups up, when triggered.
#pragma once

#include "lc_actionmodifyselection.h"
#include "rs_modification.h"

class RS_ActionEditGroup : public LC_ActionModifySelection {
public:
    RS_ActionEditGroup(RS_EntityContainer& container, QG_GraphicView& graphicView);

    // True groups, false ungroups; ungrouping until set.
    void setTargetGroup(bool group) { data.makeGroup = group; }
    void trigger() override;

    const RS_GroupData& getData() const { return data; }

private:
    RS_GroupData data;
};
