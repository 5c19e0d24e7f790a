// Clip-art tool.
#include "rs_actiondrawclipart.h"

#include <memory>


#include "lc_viewlog.h"
#include "qg_graphicview.h"

RS_ActionDrawClipart::RS_ActionDrawClipart(RS_EntityContainer& c, QG_GraphicView& view)
    : LC_ActionDrawBase("Draw Clipart", c, view)
{
    actionType = RS2::ActionDrawClipart;
}

void RS_ActionDrawClipart::init(int status)
{
    RS_PreviewActionInterface::init(status);
    reset();
}

void RS_ActionDrawClipart::reset()
{
    request = RS_ClipartData();
    placed = nullptr;
    read = LC_FileResult();
}

void RS_ActionDrawClipart::requestClipartOpen(const std::string& path)
{
    request = RS_ClipartData(path, RS_Vector(0.0, 0.0));
}

void RS_ActionDrawClipart::trigger()
{
    RS_PreviewActionInterface::trigger();
    placed = nullptr;
    auto clipart = std::make_unique<RS_Clipart>(&container, request);
    read = clipart->load();
    if (clipart->isEmpty()) {
        // An empty entity would have no box to place, show or save.
        qCWarning(lcView) << "no outline in" << QString::fromStdString(request.file);
        finish(false);
        return;
    }
    takeActiveLayerAndPen(clipart.get(), true);
    // The SVG reader has already turned the picture's y upwards, as the drawing has it.
    clipart->calculateBorders();
    const RS_Vector target = pageCentred(clipart->getMax() - clipart->getMin());
    clipart->move(target - clipart->getMin());

    RS_Clipart* added = clipart.release();
    addWithUndo(added);
    placed = added;
    finishSelecting(added);
    graphicView.moveRelativeZero(target);
    reportEntity(added);
}
