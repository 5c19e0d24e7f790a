// Base of the tools that hand the selection to the modification service and then show the new selection.
#pragma once

#include <functional>

#include "rs_previewactioninterface.h"

class RS_EntityContainerBuilder;

class LC_ActionModifySelection : public RS_PreviewActionInterface {
public:
    LC_ActionModifySelection(const char* name, RS2::ActionType type, RS_EntityContainer& container,
                             QG_GraphicView& graphicView);

    // Drops the preview and finishes without changing the drawing.
    virtual void abort();

protected:
    // The bounding box of the selected top-level entities (the selected-entities list is refilled); false, with
    // the corners left as they were, when nothing is selected.
    bool selectionBox(RS_Vector& min, RS_Vector& max);
    // Finishes, shows the selection the edit left and reports its box.
    void endEdit();
    // The preview becomes the selection's frame and what build adds from the selected entities.
    void showResult(const std::function<void(RS_EntityContainerBuilder&, RS_EntityContainer& source)>& build);
};
