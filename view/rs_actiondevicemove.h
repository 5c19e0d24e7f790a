// Sends the machine head to the drawing point clicked on the canvas, click after click.
#pragma once

#include "rs_previewactioninterface.h"

class RS_ActionDeviceMove : public RS_PreviewActionInterface {
public:
    RS_ActionDeviceMove(RS_EntityContainer& container, QG_GraphicView& graphicView);

    // A marker follows the pointer.
    void mouseMoveEvent(double x, double y, RS2::MouseButtons buttons, RS2::Modifiers modifiers) override;
    // The left button asks the main window to move the head to the point, in machine coordinates. Other
    // buttons move nothing: a right click that drives a laser head would surprise the user.
    void mousePressEvent(double x, double y, RS2::MouseButtons buttons, RS2::Modifiers modifiers) override;
    // Ends the tool.
    void trigger() override;
    // The arrow comes back however the tool ends.
    void finish(bool updateToolBar = true) override;
};
