// Drag tools: the two points, the Shift constraint, the rubber band and the one new shape.
#include "lc_actiondragshape.h"

#include "qc_applicationwindow.h"
#include "qg_graphicview.h"
#include "rs_entitycontainerbuilder.h"
#include "rs_preview.h"

namespace {
// A drag shorter than this (squared) made no shape.
constexpr double DragShapeMinSquared = 1e-20;
} // namespace

LC_ActionDragShape::LC_ActionDragShape(const char* name, RS_EntityContainer& c, QG_GraphicView& view)
    : LC_ActionDrawBase(name, c, view)
{}

RS_Vector LC_ActionDragShape::constrained(const RS_Vector& first, const RS_Vector& second) const
{
    // A square whose side is the horizontal distance, reaching down when dragged to the right.
    return RS_Vector(second.x, first.y - (second.x - first.x));
}

RS_Vector LC_ActionDragShape::withShift(const RS_Vector& p, RS2::Modifiers modifiers) const
{
    if ((modifiers & RS2::ShiftModifier) != 0 && points.first.valid) {
        return constrained(points.first, p);
    }
    return p;
}

void LC_ActionDragShape::placeOriginMarker(const RS_Vector& second) { graphicView.moveRelativeZero(second); }

void LC_ActionDragShape::mousePressEvent(double x, double y, RS2::MouseButtons buttons, RS2::Modifiers modifiers)
{
    const RS_Vector p = snapPoint(x, y);
    coordinateEvent(p.x, p.y, buttons, modifiers);
}

void LC_ActionDragShape::mouseReleaseEvent(double x, double y, RS2::MouseButtons buttons, RS2::Modifiers modifiers)
{
    const RS_Vector p = snapPoint(x, y);
    coordinateEvent(p.x, p.y, buttons, modifiers);
}

void LC_ActionDragShape::mouseMoveEvent(double x, double y, RS2::MouseButtons buttons, RS2::Modifiers modifiers)
{
    if ((buttons & RS2::LeftButton) == 0) {
        return;
    }
    const RS_Vector p = snapPoint(x, y);
    if (getStatus() != SetSecondPoint || !points.first.valid) {
        return;
    }
    points.second = withShift(p, modifiers);
    deletePreview();
    RS_EntityContainerBuilder builder(*preview);
    addRubberBand(builder, points.first, points.second);
    drawPreview();
    afterRubberBand();
}

void LC_ActionDragShape::coordinateEvent(double x, double y, RS2::MouseButtons, RS2::Modifiers modifiers)
{
    const RS_Vector p(x, y);
    switch (getStatus()) {
    case SetFirstPoint:
        points.first = p;
        if (marksFirstPoint()) {
            graphicView.moveRelativeZero(p);
        }
        setStatus(SetSecondPoint);
        break;
    case SetSecondPoint:
        points.second = withShift(p, modifiers);
        trigger();
        break;
    default:
        break;
    }
}

void LC_ActionDragShape::trigger()
{
    RS_PreviewActionInterface::trigger();
    // A tool ended before its drag (the next shape tool starting) has no second point: nothing to add.
    if (!points.first.valid || !points.second.valid || points.first.squaredTo(points.second) < DragShapeMinSquared) {
        finish(false);
        return;
    }
    RS_Entity* shape = createShape(points.first, points.second);
    takeActiveLayerAndPen(shape, false);
    addWithUndo(shape);
    finishSelecting(shape);
    placeOriginMarker(points.second);
    reportEntity(shape);
    QC_ApplicationWindow::getAppWindow()->switchAppWinSelectTool();
}
