// Deletes the selection, undoably, as soon as it starts.
#pragma once

#include "rs_actioninterface.h"

class RS_ActionModifyDelete : public RS_ActionInterface {
public:
    RS_ActionModifyDelete(RS_EntityContainer& container, QG_GraphicView& graphicView);

    void init(int status = 0) override;
    void trigger() override;
};
