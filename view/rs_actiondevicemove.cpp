// Device-move tool.
#include "rs_actiondevicemove.h"

#include "lc_device.h"
#include "qc_applicationwindow.h"
#include "qg_graphicview.h"
#include "rs_point.h"
#include "rs_preview.h"

// Turns left clicks on the canvas into requests for a head move while a marker follows the
// pointer. A click leaves the tool running, so further clicks send further moves until trigger()
// or finish() ends it.
RS_ActionDeviceMove::RS_ActionDeviceMove(RS_EntityContainer& c, QG_GraphicView& view)
    : RS_PreviewActionInterface("Device move", c, view)
{
    actionType = RS2::ActionDeviceMove;
    graphicView.setCursorShape(RS2::LocationCursor);
}

void RS_ActionDeviceMove::mouseMoveEvent(double x, double y, RS2::MouseButtons, RS2::Modifiers)
{
    deletePreview();
    const RS_Vector at = graphicView.toGraph(RS_Vector(x, y));
    preview->addEntity(new RS_Point(preview.get(), RS_PointData(at, LatestPoint)));
    drawPreview();
}

void RS_ActionDeviceMove::mousePressEvent(double x, double y, RS2::MouseButtons buttons, RS2::Modifiers)
{
    if ((buttons & RS2::LeftButton) == 0) {
        return;
    }
    // Two steps: widget pixels to drawing coordinates, then the device matrix to machine
    // coordinates, which is what the main window's request takes.
    const RS_Vector machine = LC_Device::getMatrix().map(graphicView.toGraph(RS_Vector(x, y)));
    QC_ApplicationWindow::getAppWindow()->requestAppWinDeviceMove(machine.x, machine.y);
}

void RS_ActionDeviceMove::trigger() { finish(false); }

void RS_ActionDeviceMove::finish(bool updateToolBar)
{
    RS_PreviewActionInterface::finish(updateToolBar);
    graphicView.setCursorShape(RS2::ArrowCursor);
}
