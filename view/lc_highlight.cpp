// Hover highlight container.
#include "lc_highlight.h"

#include "rs_graphicview.h"

// Holds the hover clones and draws them one by one through the view; without a painter or a view
// nothing is drawn.
LC_Highlight::LC_Highlight() : RS_EntityContainer(nullptr, true) {}

void LC_Highlight::addEntity(RS_Entity* e) { RS_EntityContainer::addEntity(e); }

void LC_Highlight::draw(RS_Painter* painter, RS_GraphicView* view, double&)
{
    if (painter == nullptr || view == nullptr) {
        return;
    }
    for (RS_Entity* e : *this) {
        view->drawEntity(painter, e);
    }
}
