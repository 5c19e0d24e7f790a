// Circle tool.
#include "rs_actiondrawcircle.h"

#include "qg_graphicview.h"
#include "rs_circle.h"

namespace {
constexpr double FixedCircleRadius = 25.0;
} // namespace

RS_ActionDrawCircle::RS_ActionDrawCircle(RS_EntityContainer& c, QG_GraphicView& view)
    : LC_ActionDrawBase("Draw circles", c, view)
{
    actionType = RS2::ActionDrawCircle;
}

void RS_ActionDrawCircle::init(int status)
{
    RS_ActionInterface::init(status);
    trigger();
}

void RS_ActionDrawCircle::trigger()
{
    RS_PreviewActionInterface::trigger();
    auto* circle = new RS_Circle(&container, RS_CircleData(RS_Vector(0.0, 0.0), FixedCircleRadius));
    const RS_Vector insertion = graphicView.getBaseInsertPoint();
    circle->move(insertion + RS_Vector(FixedCircleRadius, -FixedCircleRadius));
    // Like every other drawing tool's shape, the circle goes on the active layers with the active pen.
    takeActiveLayerAndPen(circle, false);
    addWithUndo(circle);
    finishSelecting(circle);
    graphicView.moveRelativeZero(insertion);
}
