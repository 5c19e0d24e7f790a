// Ellipse tool.
#include "rs_actiondrawellipse.h"

#include <cmath>

#include "rs_constants.h"
#include "rs_ellipse.h"
#include "rs_entitycontainerbuilder.h"
#include "rs_math.h"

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

RS_Entity* RS_ActionDrawEllipse::createShape(const RS_Vector& first, const RS_Vector& second)
{
    const double dx = std::fabs(first.x - second.x);
    const double dy = std::fabs(first.y - second.y);
    RS_EllipseData data;
    data.center = (first + second) / 2.0;
    if (dx > dy) {
        data.majorP = RS_Vector(dx / 2.0, 0.0);
        data.ratio = dy / dx;
    } else {
        data.majorP = RS_Vector(0.0, dy / 2.0);
        data.ratio = dx / dy;
    }
    data.angle1 = 0.0;
    data.angle2 = RS_Const::TwoPi;
    data.reversed = false;
    auto* ellipse = new RS_Ellipse(&container, data);
    ellipse->setSelected(true);
    ellipse->update();
    return ellipse;
}

void RS_ActionDrawEllipse::afterRubberBand() { updateRelativeOrigin(true); }

void RS_ActionDrawEllipse::placeOriginMarker(const RS_Vector&) { updateRelativeOrigin(false); }
