// Undo and redo tool.
#include "rs_actioneditundo.h"

#include <unordered_set>
#include <vector>

#include "qg_graphicview.h"
#include "rs_graphic.h"
#include "rs_selection.h"

// Takes one step through the drawing's history, straight from init, and selects what the step made
// visible. trigger finds those entities by comparing the visible ones before and after the step.
RS_ActionEditUndo::RS_ActionEditUndo(bool u, RS_EntityContainer& c, QG_GraphicView& view)
    : RS_ActionInterface("Edit Undo", c, view), undo(u)
{
    actionType = u ? RS2::ActionEditUndo : RS2::ActionEditRedo;
}

void RS_ActionEditUndo::init(int status)
{
    RS_ActionInterface::init(status);
    trigger();
}

void RS_ActionEditUndo::trigger()
{
    if (graphic == nullptr) {
        return;
    }
    // Must be filled before the step. The stored pointers are only compared later, never followed.
    // With A and B visible before and A and C after, only C counts as brought back.
    std::unordered_set<const RS_Entity*> shownBefore;
    for (const RS_Entity* e : *graphic) {
        if (e != nullptr && e->isVisible()) {
            shownBefore.insert(e);
        }
    }
    if (undo ? graphic->undo() : graphic->redo()) {
        std::vector<RS_Entity*> broughtBack;
        for (RS_Entity* e : *graphic) {
            if (e != nullptr && e->isVisible() && shownBefore.count(e) == 0) {
                broughtBack.push_back(e);
            }
        }
        if (!broughtBack.empty()) {
            // The old selection is cleared first, so that only the entities brought back end up
            // selected.
            RS_Selection(*graphic, &graphicView).selectAll(false, false);
            for (RS_Entity* e : broughtBack) {
                e->setSelected(true);
            }
        }
    }
    graphic->setModified(true);
    graphicView.redraw(RS2::RedrawDrawing);
    finish(false);
}
