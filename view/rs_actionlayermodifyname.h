// Renames one engrave layer.
#pragma once

#include <string>

#include "lc_actionlayermodify.h"

// Keeps the new name between setTargetName and apply.
class RS_ActionLayerModifyName : public LC_ActionLayerModify {
public:
    RS_ActionLayerModifyName(RS_EntityContainer& container, QG_GraphicView& graphicView);

    // The text is copied, so the caller's string need not outlive the call.
    void setTargetName(const std::string& v) { value = v; }

protected:
    void apply(RS_EngraveLayerList& list) override;

private:
    std::string value;
};
