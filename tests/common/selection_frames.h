// The selection frames a canvas shows: every frame in the view's preview overlay, whichever tool put it there, as
// its lower-left and upper-right corners in drawing coordinates.
#pragma once

#include <utility>
#include <vector>

#include "qg_graphicview.h"
#include "rs_entitycontainer.h"
#include "rs_selectedoverlaybox.h"

inline std::vector<std::pair<RS_Vector, RS_Vector>> shownSelectionFrames(QG_GraphicView& view)
{
    std::vector<std::pair<RS_Vector, RS_Vector>> frames;
    for (RS_Entity* shown : *view.getOverlayContainer(RS2::ActionPreview)) {
        if (!shown->isContainer())
            continue;
        for (RS_Entity* e : *static_cast<RS_EntityContainer*>(shown)) {
            if (e->rtti() == RS2::EntitySelectedOverlayBox) {
                const auto* frame = static_cast<RS_SelectedOverlayBox*>(e);
                frames.emplace_back(frame->getBottomLeft(), frame->getTopRight());
            }
        }
    }
    return frames;
}
