// Vertex tool.
#include "rs_actionmodifyrefpoint.h"

#include "qg_graphicview.h"
#include "rs_modification.h"
#include "rs_preview.h"

namespace {
// How close, in screen pixels, a press must come to a point to pick it up.
constexpr double RefPointReach = 6.0;
} // namespace

RS_ActionModifyRefPoint::RS_ActionModifyRefPoint(RS_EntityContainer& c, QG_GraphicView& view)
    : RS_PreviewActionInterface("Modify ref point", c, view)
{
    actionType = RS2::ActionModifyRefPoint;
}

// Converted on each call, so the reach follows the current zoom: at 2 pixels per drawing unit, 6
// pixels are 3 units.
double RS_ActionModifyRefPoint::tolerance() const { return graphicView.toGraphDX(RefPointReach); }

void RS_ActionModifyRefPoint::init(int status)
{
    RS_PreviewActionInterface::init(status);
    // Whatever an earlier start left in the list goes first, so that it holds one entity at most.
    editableEntities->clear();
    updateSelectedEntities();
    RS_EntityContainer& selected = selectedEntities();
    if (selected.count() == 1) {
        RS_Entity* single = selected.first();
        single->setEditable(true);
        editableEntities->addEntity(single);
    }
    graphicView.redraw(RS2::RedrawAll);
}

void RS_ActionModifyRefPoint::mousePressEvent(double x, double y, RS2::MouseButtons buttons, RS2::Modifiers)
{
    if ((buttons & RS2::LeftButton) == 0 || editableEntities->isEmpty()) {
        return;
    }
    double dist = 0.0;
    const RS_Vector nearest = editableEntities->getNearestSelectedRef(graphicView.toGraph(RS_Vector(x, y)), &dist);
    // Compared in pixels, so the reach feels the same at any zoom; a press exactly 6 pixels away
    // already misses.
    if (nearest.valid && graphicView.toGuiDX(dist) < RefPointReach) {
        refPoint = nearest;
    }
}

void RS_ActionModifyRefPoint::mouseMoveEvent(double x, double y, RS2::MouseButtons, RS2::Modifiers)
{
    if (!refPoint.valid) {
        return;
    }
    targetPoint = snapPoint(x, y);
    // The preview is emptied and filled again on each move because the offset is measured from the
    // picked-up point: shifting the previous preview once more would add the offsets up.
    preview->clear();
    preview->addSelectionFrom(container);
    const RS_Vector offset = targetPoint - refPoint;
    const double reach = tolerance();
    for (RS_Entity* e : *preview) {
        e->moveRef(refPoint, offset, reach);
    }
    drawPreview();
}

void RS_ActionModifyRefPoint::mouseReleaseEvent(double x, double y, RS2::MouseButtons buttons, RS2::Modifiers)
{
    if ((buttons & RS2::LeftButton) == 0) {
        return;
    }
    targetPoint = snapPoint(x, y);
    deletePreview();
    // Without a picked-up point the release only clears the preview and records no undo step.
    if (refPoint.valid) {
        RS_MoveRefData data;
        data.ref = refPoint;
        // A point picked up at (4, 4) and dropped at (7, 5) gives the offset (3, 1).
        data.offset = targetPoint - refPoint;
        data.tolerance = tolerance();
        RS_Modification(container, &graphicView, true).moveRef(data);
        updateEditableEntities();
        graphicView.redraw(RS2::RedrawDrawing);
    }
    // Invalid points end the drag: isDragging turns false and moves return early until a press
    // picks up a point again.
    refPoint = RS_Vector(false);
    targetPoint = RS_Vector(false);
}

void RS_ActionModifyRefPoint::trigger()
{
    // The flag is taken off through the list, so this must come before the list is cleared, or the
    // entity would stay editable.
    editableEntities->setEditable(false);
    editableEntities->clear();
    selectedEntities().clear();
    graphicView.redraw(RS2::RedrawDrawing);
}

// The argument is ignored and the base gets false in either case, so suspend's true makes no
// difference.
void RS_ActionModifyRefPoint::finish(bool)
{
    RS_PreviewActionInterface::finish(false);
    trigger();
}

void RS_ActionModifyRefPoint::suspend() { finish(true); }
