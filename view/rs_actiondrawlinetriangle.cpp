// Triangle tool.
#include "rs_actiondrawlinetriangle.h"

#include "qg_graphicview.h"
#include "rs_polyline.h"

// Builds a fixed triangle near the origin, moves it to the insertion point, flips it upright, then
// adds and selects it.
RS_ActionDrawLineTriangle::RS_ActionDrawLineTriangle(RS_EntityContainer& c, QG_GraphicView& view)
    : LC_ActionDrawBase("Draw triangles", c, view)
{
    actionType = RS2::ActionDrawLineTriangle;
}

void RS_ActionDrawLineTriangle::trigger()
{
    RS_PreviewActionInterface::trigger();
    auto* triangle = new RS_Polyline(&container);
    for (const RS_Vector& corner : {RS_Vector(25.0, 0.0), RS_Vector(0.0, 50.0), RS_Vector(50.0, 50.0)}) {
        triangle->addVertex(corner);
    }
    triangle->setClosed(true);
    triangle->endPolyline();
    const RS_Vector insertion = graphicView.getBaseInsertPoint();
    triangle->move(insertion);
    // Built with y down as on screen; the drawing's y runs up.
    triangle->calculateBorders();
    const RS_Vector min = triangle->getMin();
    const RS_Vector max = triangle->getMax();
    // Flips about the horizontal line through the box's lowest y. With the insertion point at
    // (100, 200), the apex stays at (125, 200) while the base goes from y = 250 to y = 150.
    triangle->mirror(min, RS_Vector(max.x, min.y));
    takeActiveLayerAndPen(triangle, false);
    addWithUndo(triangle);
    finishSelecting(triangle);
    graphicView.moveRelativeZero(insertion);
    reportEntity(triangle);
}
