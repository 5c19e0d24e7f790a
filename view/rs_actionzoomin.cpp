// The zoom step of the wheel and of the zoom commands.
#include "rs_actionzoomin.h"

#include "qg_graphicview.h"

namespace {
// One axis zooms by this, whatever factor the action was given.
constexpr double ZoomActionAxisFactor = 1.5;
} // namespace

// The centre is copied, so the caller's vector need not outlive the call; null is kept as an
// invalid vector.
RS_ActionZoomIn::RS_ActionZoomIn(RS_EntityContainer& c, QG_GraphicView& view, RS2::ZoomDirection dir, RS2::Axis ax,
                                 const RS_Vector* centre, double f)
    : RS_ActionInterface("Zoom in", c, view),
      factor(f),
      direction(dir),
      axis(ax),
      center(centre != nullptr ? *centre : RS_Vector(false))
{}

// The zoom is carried out within init, so finish has already been called when init returns.
void RS_ActionZoomIn::init(int s)
{
    RS_ActionInterface::init(s);
    trigger();
}

void RS_ActionZoomIn::trigger()
{
    // Any direction other than In zooms out.
    const bool in = direction == RS2::In;
    switch (axis) {
    case RS2::Both:
        if (in) {
            graphicView.zoomIn(factor, center);
        } else {
            graphicView.zoomOut(factor, center);
        }
        break;
    // A single axis passes neither the action's factor nor its centre to the view.
    case RS2::OnlyX:
        if (in) {
            graphicView.zoomInX(ZoomActionAxisFactor);
        } else {
            graphicView.zoomOutX(ZoomActionAxisFactor);
        }
        break;
    case RS2::OnlyY:
        if (in) {
            graphicView.zoomInY(ZoomActionAxisFactor);
        } else {
            graphicView.zoomOutY(ZoomActionAxisFactor);
        }
        break;
    // Any other axis value zooms nothing, yet the tool still finishes below.
    default:
        break;
    }
    finish(false);
}
