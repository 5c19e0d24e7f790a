// Ellipse tool.
#include "rs_actiondrawellipse.h"

#include "rs_ellipse.h"
#include "rs_entitycontainerbuilder.h"

// Fills the box between two drag corners with an ellipse, handing the same pair of points to the
// preview and to the finished entity.
RS_ActionDrawEllipse::RS_ActionDrawEllipse(RS_EntityContainer& c, QG_GraphicView& view)
    : LC_ActionDragShape("Draw Ellipse", c, view)
{
    actionType = RS2::ActionDrawEllipse;
}

void RS_ActionDrawEllipse::addRubberBand(RS_EntityContainerBuilder& builder, const RS_Vector& first,
                                         const RS_Vector& second) const
{
    builder.addEllipse(first, second);
}

// For corners (0, 0) and (40, 20) the ellipse is centred on (20, 10), with half axes of 20 along x
// and 10 along y.
RS_Entity* RS_ActionDrawEllipse::createShape(const RS_Vector& first, const RS_Vector& second)
{
    auto* ellipse = new RS_Ellipse(&container, RS_Ellipse::inBox(first, second));
    ellipse->setSelected(true);
    ellipse->update();
    return ellipse;
}

void RS_ActionDrawEllipse::afterRubberBand() { updateRelativeOrigin(true); }

void RS_ActionDrawEllipse::placeOriginMarker(const RS_Vector&) { updateRelativeOrigin(false); }
