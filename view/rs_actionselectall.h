// Selects or deselects every visible top-level entity, shows the selection's frame and finishes.
#pragma once

#include "rs_previewactioninterface.h"

class RS_ActionSelectAll : public RS_PreviewActionInterface {
public:
    RS_ActionSelectAll(RS_EntityContainer& container, QG_GraphicView& graphicView, bool select);

    // Finishes leaving the frame on screen; it goes when the tool is deleted and the default tool draws its own.
    void trigger() override;

private:
    bool select;
};
