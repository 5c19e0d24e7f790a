// Select-all, window and single selection over one container.
#include "rs_selection.h"

#include "rs_entitycontainer.h"
#include "rs_graphicview.h"

RS_Selection::RS_Selection(RS_EntityContainer& c, RS_GraphicView* v) : container(&c), graphic(c.getGraphic()), view(v)
{}

void RS_Selection::selectSingle(RS_Entity* e)
{
    if (e == nullptr) {
        return;
    }
    if (view != nullptr) {
        // Taken off the view before the flag flips and drawn again after it, so the repaint shows
        // the new state. The entity itself must survive this call, as it is used below.
        view->deleteEntity(e);
    }
    e->toggleSelected();
    if (view != nullptr) {
        view->drawEntity(e);
    }
}

void RS_Selection::selectAll(bool select, bool editable)
{
    for (RS_Entity* e : *container) {
        // Hidden entities keep both flags. Visible ones get both overwritten, so selectAll(true)
        // with the default also makes them non-editable.
        if (e != nullptr && e->isVisible()) {
            e->setSelected(select);
            e->setEditable(editable);
        }
    }
    if (view != nullptr) {
        view->redraw(RS2::RedrawAll);
    }
}

void RS_Selection::selectWindow(const RS_Vector& corner1, const RS_Vector& corner2, bool select, bool cross,
                                bool toggle)
{
    container->selectWindow(corner1, corner2, select, cross, toggle);
    if (view != nullptr) {
        view->redraw(RS2::RedrawAll);
    }
}
