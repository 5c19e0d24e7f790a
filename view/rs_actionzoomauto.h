// Fits the drawing into the view, then finishes.
#pragma once

#include "rs_actioninterface.h"

class RS_ActionZoomAuto : public RS_ActionInterface {
public:
    RS_ActionZoomAuto(RS_EntityContainer& container, QG_GraphicView& graphicView, bool keepAspectRatio, bool keepRule);

    void setTargetKeepRule(bool keep) { keepRule = keep; }
    void trigger() override;

private:
    bool keepAspectRatio;
    bool keepRule;
};
