// Fits the page (the machine's work area) into the view as soon as it starts, then finishes.
#pragma once

#include "rs_actioninterface.h"

class RS_ActionZoomPage : public RS_ActionInterface {
public:
    RS_ActionZoomPage(RS_EntityContainer& container, QG_GraphicView& graphicView);

    void init(int status = 0) override;
    void trigger() override;
};
