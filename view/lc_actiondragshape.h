// Base of the tools that draw one shape by a mouse drag from one corner or end to the other.
#pragma once

#include "lc_actiondrawbase.h"

class RS_EntityContainerBuilder;

// Status 0 waits for the press, status 1 for the release; the release adds the shape.
class LC_ActionDragShape : public LC_ActionDrawBase {
public:
    enum Status { SetFirstPoint = 0, SetSecondPoint = 1 };

    LC_ActionDragShape(const char* name, RS_EntityContainer& container, QG_GraphicView& graphicView);

    // Press and release each hand the snapped point on, whatever the button.
    void mousePressEvent(double x, double y, RS2::MouseButtons buttons, RS2::Modifiers modifiers) override;
    void mouseReleaseEvent(double x, double y, RS2::MouseButtons buttons, RS2::Modifiers modifiers) override;
    // With the left button held, the rubber band follows the pointer.
    void mouseMoveEvent(double x, double y, RS2::MouseButtons buttons, RS2::Modifiers modifiers) override;
    // Drawing coordinates: the first point, then the second, which adds the shape.
    void coordinateEvent(double x, double y, RS2::MouseButtons buttons, RS2::Modifiers modifiers) override;
    // Adds the shape between the two points; a drag that ends where it began adds nothing. Finishes.
    void trigger() override;

    RS_Vector getFirstPoint() const { return points.first; }
    RS_Vector getSecondPoint() const { return points.second; }

protected:
    // The second point as Shift turns it: a square box by default.
    virtual RS_Vector constrained(const RS_Vector& first, const RS_Vector& second) const;
    // The outline shown while dragging.
    virtual void addRubberBand(RS_EntityContainerBuilder& builder, const RS_Vector& first,
                               const RS_Vector& second) const = 0;
    // The new entity, in the container but not yet added to it.
    virtual RS_Entity* createShape(const RS_Vector& first, const RS_Vector& second) = 0;
    // The line and the rectangle start from the press point: the job-origin marker goes there at once.
    virtual bool marksFirstPoint() const { return true; }
    // After the rubber band, and after the shape is added.
    virtual void afterRubberBand() {}
    // Where the job-origin marker goes once the shape is added.
    virtual void placeOriginMarker(const RS_Vector& second);

private:
    RS_Vector withShift(const RS_Vector& p, RS2::Modifiers modifiers) const;

    struct Points {
        RS_Vector first = RS_Vector(false);
        RS_Vector second = RS_Vector(false);
    } points;
};
