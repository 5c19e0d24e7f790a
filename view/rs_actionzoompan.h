// Pans the view with the mouse until the middle button is released.
#pragma once

#include "rs_actioninterface.h"

class RS_ActionZoomPan : public RS_ActionInterface {
public:
    RS_ActionZoomPan(RS_EntityContainer& container, QG_GraphicView& graphicView);

    void init(int status = 0) override;
    void mousePressEvent(double x, double y, RS2::MouseButtons buttons, RS2::Modifiers modifiers) override;
    void mouseMoveEvent(double x, double y, RS2::MouseButtons buttons, RS2::Modifiers modifiers) override;
    void mouseReleaseEvent(double x, double y, RS2::MouseButtons buttons, RS2::Modifiers modifiers) override;
    void trigger() override;
    void setTargetDelta(double, double) {}

private:
    // Status while the button is down, and once the middle button let go.
    static constexpr int Dragging = 1;
    static constexpr int Ending = 2;

    int x1 = -1;
    int y1 = -1;
    int x2 = -1;
    int y2 = -1;
};
