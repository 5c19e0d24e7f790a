// Sets where jobs start: the head's position, the user origin or the machine's zero.
#pragma once

#include "rs_previewactioninterface.h"

class RS_ActionDeviceModifyCutOrigin : public RS_PreviewActionInterface {
public:
    RS_ActionDeviceModifyCutOrigin(RS_EntityContainer& container, QG_GraphicView& graphicView);

    void setTargetCutOrigin(RS2::CutOrigin v) { value = v; }
    // Stores the setting for every drawing, moves the origin marker; finishes.
    void trigger() override;

private:
    RS2::CutOrigin value = RS2::CutOriginAbsolute;
};
