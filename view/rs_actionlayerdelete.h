// Removes every entity of one engrave layer, as one undo step.
#pragma once

#include "rs_actioninterface.h"

class RS_ActionLayerDelete : public RS_ActionInterface {
public:
    RS_ActionLayerDelete(RS_EntityContainer& container, QG_GraphicView& graphicView);

    // The low 16 bits are the engrave layer's id.
    void setTargetId(unsigned id) { targetId = id; }
    // Entities inside groups go too; the groups stay. Finishes.
    void trigger() override;

private:
    unsigned targetId = 0;
};
