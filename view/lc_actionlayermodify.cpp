// Engrave-layer setting tools: the shared trigger.
#include "lc_actionlayermodify.h"

#include "qg_graphicview.h"
#include "rs_graphic.h"

LC_ActionLayerModify::LC_ActionLayerModify(const char* name, RS2::ActionType type, bool redraws, RS_EntityContainer& c,
                                           QG_GraphicView& view)
    : RS_ActionInterface(name, c, view), redrawsDrawing(redraws)
{
    actionType = type;
}

void LC_ActionLayerModify::trigger()
{
    if (graphic != nullptr) {
        // A changed layer is a changed project: closing it must ask to save.
        if (graphic->getEngraveLayerList()->getLayerParam(layerId()) != nullptr)
            graphic->setModified(true);
        apply(*graphic->getEngraveLayerList());
        if (redrawsDrawing) {
            graphicView.redraw(RS2::RedrawDrawing);
        }
    }
    finish(false);
}
