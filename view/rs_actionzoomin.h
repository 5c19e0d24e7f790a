// Zooms the view in or out by a factor about a centre, then finishes.
#pragma once

#include "rs_actioninterface.h"

class RS_ActionZoomIn : public RS_ActionInterface {
public:
    // center null zooms about the mouse position.
    RS_ActionZoomIn(RS_EntityContainer& container, QG_GraphicView& graphicView, RS2::ZoomDirection direction,
                    RS2::Axis axis, const RS_Vector* center, double factor);

    void init(int status = 0) override;
    // Both axes by the factor; a single axis always by 1.5.
    void trigger() override;

private:
    double factor;
    RS2::ZoomDirection direction;
    RS2::Axis axis;
    RS_Vector center;
};
