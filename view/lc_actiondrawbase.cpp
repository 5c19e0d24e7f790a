// The shared end of the drawing tools: layers and pen, one undo step, selection and the report.
#include "lc_actiondrawbase.h"

#include <algorithm>
#include <cmath>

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

RS_Vector LC_ActionDrawBase::pageCentred(const RS_Vector& size) const { return pageCentred(graphicView, size); }

RS_Vector LC_ActionDrawBase::pageCentred(const QG_GraphicView& view, const RS_Vector& size)
{
    // A new shape lands where the user looks: the middle of the part of the work area the canvas shows; of the whole
    // work area when none of it is in view; of the view when there is no work area yet (no machine chosen).
    const RS_RectF page = view.getPageRect();
    RS_RectF shown;
    if (view.getWidth() > 0 && view.getHeight() > 0) {
        const RS_Vector a = view.toGraph(0, 0);
        const RS_Vector b = view.toGraph(view.getWidth(), view.getHeight());
        shown = RS_RectF{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    }
    RS_RectF area = page.hasArea() ? page : shown;
    if (page.hasArea() && shown.hasArea()) {
        const double left = std::max(page.x, shown.x);
        const double bottom = std::max(page.y, shown.y);
        const double right = std::min(page.x + page.width, shown.x + shown.width);
        const double top = std::min(page.y + page.height, shown.y + shown.height);
        const RS_RectF visiblePage{left, bottom, right - left, top - bottom};
        if (visiblePage.hasArea()) {
            area = visiblePage;
        }
    }
    return RS_Vector(area.x + (area.width - size.x) / 2.0, area.y + (area.height - size.y) / 2.0);
}
