// The shared end of the drawing tools: layers and pen, one undo step, selection and the report.
#include "lc_actiondrawbase.h"

#include "qc_applicationwindow.h"
#include "qg_graphicview.h"
#include "rs_document.h"
#include "rs_entity.h"

LC_ActionDrawBase::LC_ActionDrawBase(const char* name, RS_EntityContainer& c, QG_GraphicView& view)
    : RS_PreviewActionInterface(name, c, view)
{}

void LC_ActionDrawBase::takeActiveLayerAndPen(RS_Entity* e, bool recurse)
{
    e->setLayerToActive(recurse);
    e->setPenToActive(recurse);
}

void LC_ActionDrawBase::addWithUndo(RS_Entity* e)
{
    container.addEntity(e);
    if (document != nullptr) {
        document->startUndoCycle();
        document->addUndoable(e);
        document->endUndoCycle();
    }
}

void LC_ActionDrawBase::finishSelecting(RS_Entity* e)
{
    finish(false);
    selectSingleAndDraw(e);
    graphicView.redraw(RS2::RedrawDrawing);
}

void LC_ActionDrawBase::reportEntity(const RS_Entity* e)
{
    const RS_Vector min = e->getMin();
    const RS_Vector max = e->getMax();
    QC_ApplicationWindow* app = QC_ApplicationWindow::getAppWindow();
    app->setAppWinEntityParams(min.x, min.y, max.x - min.x, max.y - min.y, 1.0, e->isUngroup() ? 1.0 : 0.0,
                               e->rtti() == RS2::EntityImage ? 1.0 : 0.0);
    app->setAppWinParamsWidgetShow(true);
}

RS_Vector LC_ActionDrawBase::pageCentred(const RS_Vector& size) const
{
    // A page whose corner is not the origin still gets the entity in its middle.
    const RS_RectF page = graphicView.getPageRect();
    return RS_Vector(page.x + (page.width - size.x) / 2.0, page.y + (page.height - size.y) / 2.0);
}
