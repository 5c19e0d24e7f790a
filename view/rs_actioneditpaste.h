// Pastes the clipboard centred on the last mouse position as soon as it starts.
#pragma once

#include "rs_previewactioninterface.h"

class RS_ActionEditPaste : public RS_PreviewActionInterface {
public:
    RS_ActionEditPaste(RS_EntityContainer& container, QG_GraphicView& graphicView);

    void init(int status = 0) override;
    // The pasted entities come in selected, as one undo step; an empty clipboard adds nothing.
    void trigger() override;
};
