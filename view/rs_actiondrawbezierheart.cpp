// Heart tool.
#include "rs_actiondrawbezierheart.h"

#include "qg_graphicview.h"
#include "rs_polybezier.h"

namespace {
// The outline is drawn in a 24-unit box with y down, then enlarged this many times.
constexpr double HeartScale = 3.0;
// Both lobes are arcs of this radius.
constexpr double HeartLobeRadius = 7.59;
} // namespace

RS_ActionDrawBezierHeart::RS_ActionDrawBezierHeart(RS_EntityContainer& c, QG_GraphicView& view)
    : LC_ActionDrawBase("Draw hearts", c, view)
{
    actionType = RS2::ActionDrawBezierHeart;
}

void RS_ActionDrawBezierHeart::init(int status)
{
    RS_ActionInterface::init(status);
    trigger();
}

void RS_ActionDrawBezierHeart::trigger()
{
    RS_PreviewActionInterface::trigger();
    auto* heart = new RS_Polybezier(&container);
    heart->moveTo(RS_Vector(12.0, 3.0));
    heart->arcToR(HeartLobeRadius, HeartLobeRadius, 0.0, 0, 1, RS_Vector(10.11, -1.8));
    heart->cubicToR(RS_Vector(2.52, 1.8), RS_Vector(2.52, 5.4), RS_Vector(0.0, 9.0));
    heart->cubicToR(RS_Vector(-1.77, 2.7), RS_Vector(-6.32, 5.4), RS_Vector(-10.11, 7.2));
    heart->cubicToR(RS_Vector(-3.79, -1.8), RS_Vector(-8.34, -4.5), RS_Vector(-10.11, -7.2));
    heart->cubicToR(RS_Vector(-2.52, -3.6), RS_Vector(-2.52, -7.2), RS_Vector(0.0, -9.0));
    heart->arcTo(HeartLobeRadius, HeartLobeRadius, 0.0, 0, 1, RS_Vector(12.0, 3.0));
    heart->closePath();
    heart->update();

    const RS_Vector insertion = graphicView.getBaseInsertPoint();
    heart->move(insertion);
    // Drawn with y down as on screen; the drawing's y runs up. The box's corner before the mirror stays put.
    const RS_Vector min = heart->getMin();
    const RS_Vector max = heart->getMax();
    heart->mirror(min, RS_Vector(max.x, min.y));
    heart->scale(min, RS_Vector(HeartScale, HeartScale));
    // Like the other drawing tools' shapes, the heart goes on the active layers with the active pen.
    takeActiveLayerAndPen(heart, false);
    addWithUndo(heart);
    finishSelecting(heart);
    graphicView.moveRelativeZero(insertion);
    reportEntity(heart);
}
