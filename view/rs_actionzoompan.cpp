// Mouse panning: the view follows the pointer once it has moved far enough.
#include "rs_actionzoompan.h"

#include <cstdlib>

#include "qg_graphicview.h"

namespace {
// A smaller pointer move than this does not pan, so that a click does not nudge the view.
constexpr int PanMinPixels = 7;
} // namespace

RS_ActionZoomPan::RS_ActionZoomPan(RS_EntityContainer& c, QG_GraphicView& view)
    : RS_ActionInterface("Zoom Panning", c, view)
{
    actionType = RS2::ActionZoomPan;
}

void RS_ActionZoomPan::init(int s)
{
    RS_ActionInterface::init(s);
    x1 = y1 = x2 = y2 = -1;
    status = 0;
}

void RS_ActionZoomPan::mousePressEvent(double x, double y, RS2::MouseButtons, RS2::Modifiers)
{
    x1 = static_cast<int>(x);
    y1 = static_cast<int>(y);
    setStatus(Dragging);
    graphicView.setPanning(true);
}

void RS_ActionZoomPan::mouseMoveEvent(double x, double y, RS2::MouseButtons, RS2::Modifiers)
{
    x2 = static_cast<int>(x);
    y2 = static_cast<int>(y);
    if (getStatus() == Dragging && (std::abs(x2 - x1) > PanMinPixels || std::abs(y2 - y1) > PanMinPixels)) {
        trigger();
    }
}

void RS_ActionZoomPan::mouseReleaseEvent(double, double, RS2::MouseButtons buttons, RS2::Modifiers)
{
    setStatus((buttons & RS2::MidButton) != 0 ? Ending : 0);
    trigger();
}

void RS_ActionZoomPan::trigger()
{
    if (getStatus() == Dragging && (std::abs(x2 - x1) > PanMinPixels || std::abs(y2 - y1) > PanMinPixels)) {
        graphicView.zoomPan(x2 - x1, y2 - y1);
        x1 = x2;
        y1 = y2;
    } else if (getStatus() == Ending) {
        finish(false);
        graphicView.setPanning(false);
        graphicView.redraw(RS2::RedrawAll);
    }
}
