// Sets which point of the job's box sits at the start position.
#pragma once

#include "rs_previewactioninterface.h"

class RS_ActionDeviceModifyJobOrigin : public RS_PreviewActionInterface {
public:
    RS_ActionDeviceModifyJobOrigin(RS_EntityContainer& container, QG_GraphicView& graphicView);

    void setTargetJobOrigin(RS2::JobOrigin v) { value = v; }
    // Stores the setting for every drawing, moves the origin marker; finishes.
    void trigger() override;

private:
    RS2::JobOrigin value = RS2::JobOriginBottomLeft;
};
