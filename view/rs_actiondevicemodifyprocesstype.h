// Switches the machine between laser and CNC; the page is fitted again.
#pragma once

#include "rs_previewactioninterface.h"

class RS_ActionDeviceModifyProcessType : public RS_PreviewActionInterface {
public:
    RS_ActionDeviceModifyProcessType(RS_EntityContainer& container, QG_GraphicView& graphicView);

    void setTargetProcessType(RS2::ProcessType v) { value = v; }
    // Stores the setting for every drawing, moves the origin marker and fits the page; finishes.
    void trigger() override;

private:
    RS2::ProcessType value = RS2::ProcessLaser;
};
