// Sets how a vector engrave layer burns (line, fill); image layers keep theirs.
#pragma once

#include "lc_actionlayermodify.h"

class RS_ActionLayerModifyMode : public LC_ActionLayerModify {
public:
    RS_ActionLayerModifyMode(RS_EntityContainer& container, QG_GraphicView& graphicView);

    void setTargetMode(RS2::EngraveMode v) { value = v; }

protected:
    void apply(RS_EngraveLayerList& list) override;

private:
    RS2::EngraveMode value = RS2::EngraveLine;
};
