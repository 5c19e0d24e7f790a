// Fit-the-page zoom tool.
#include "rs_actionzoompage.h"

#include "qg_graphicview.h"

// Carries out the whole zoom within init, after the base set-up, and finishes at once without
// waiting for input.
RS_ActionZoomPage::RS_ActionZoomPage(RS_EntityContainer& c, QG_GraphicView& view)
    : RS_ActionInterface("Zoom page", c, view)
{
    actionType = RS2::ActionZoomPage;
}

void RS_ActionZoomPage::init(int s)
{
    RS_ActionInterface::init(s);
    trigger();
}

void RS_ActionZoomPage::trigger()
{
    graphicView.zoomPage(true, true, true);
    finish(false);
}
