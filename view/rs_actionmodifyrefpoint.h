// Drags one reference point (a vertex, an end, a centre) of the single selected entity, as often as wanted.
#pragma once

#include "rs_previewactioninterface.h"

class RS_ActionModifyRefPoint : public RS_PreviewActionInterface {
public:
    RS_ActionModifyRefPoint(RS_EntityContainer& container, QG_GraphicView& graphicView);

    // Makes the single selected entity editable; with none or several nothing can be dragged.
    void init(int status = 0) override;
    // A press within reach of one of the entity's points picks it up.
    void mousePressEvent(double x, double y, RS2::MouseButtons buttons, RS2::Modifiers modifiers) override;
    void mouseMoveEvent(double x, double y, RS2::MouseButtons buttons, RS2::Modifiers modifiers) override;
    // Puts the point down where the pointer snaps: one undo step.
    void mouseReleaseEvent(double x, double y, RS2::MouseButtons buttons, RS2::Modifiers modifiers) override;
    // Ends vertex editing: the entity is no longer editable and the selection list empties.
    void trigger() override;
    // Leaving the tool, for good or for another tool, always ends vertex editing.
    void finish(bool updateToolBar = true) override;
    void suspend() override;

    bool isDragging() const { return refPoint.valid; }

private:
    // The pick and drag distance in drawing units.
    double tolerance() const;

    RS_Vector refPoint{false};
    RS_Vector targetPoint{false};
};
