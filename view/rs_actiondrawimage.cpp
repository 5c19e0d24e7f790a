// Image tool.
#include "rs_actiondrawimage.h"

#include <QImageReader>

#include "lc_engravepairs.h"
#include "lc_sizef.h"
#include "lc_viewlog.h"
#include "qg_graphicview.h"
#include "rs_creation.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"

namespace {
// Middle of the 0..100 brightness and contrast scales: the picture as it is.
constexpr int ImageNeutralLevel = 50;
} // namespace

RS_ActionDrawImage::RS_ActionDrawImage(RS_EntityContainer& c, QG_GraphicView& view)
    : LC_ActionDrawBase("Draw Image", c, view)
{
    actionType = RS2::ActionDrawImage;
}

void RS_ActionDrawImage::init(int status)
{
    RS_PreviewActionInterface::init(status);
    reset();
}

void RS_ActionDrawImage::reset()
{
    request = RS_ImageData(0, RS_Vector(0.0, 0.0), RS_Vector(1.0, 0.0), RS_Vector(0.0, 1.0), RS_Vector(1.0, 1.0), "",
                           ImageNeutralLevel, ImageNeutralLevel, 0);
    placed = nullptr;
}

// Replaces only these three fields; the axes, brightness and contrast stay as reset left them.
void RS_ActionDrawImage::requestImageOpen(const std::string& file, const std::string& name, double width, double height)
{
    request.file = file;
    request.sourceFile = name;
    request.size = RS_Vector(width, height);
}

void RS_ActionDrawImage::trigger()
{
    // Cleared ahead of the checks, so that a trigger that stops early does not leave getPlaced
    // returning the previous picture.
    placed = nullptr;
    if (request.file.empty()) {
        return;
    }
    deletePreview();
    // The entity would otherwise hold no picture, with its requested size taken for pixels.
    if (!QImageReader(QString::fromStdString(request.file)).canRead()) {
        qCWarning(lcView) << "not a readable picture:" << QString::fromStdString(request.file);
        finish(false);
        return;
    }
    // createImage is handed a pointer to the request, so the wanted size is copied first for the
    // fitting below.
    const RS_Vector fitSize = request.size;
    RS_Image* image = RS_Creation(&container, &graphicView, true).createImage(&request);
    placed = image;

    // With an active engrave layer the picture goes on the image layer of that layer's pair;
    // without a drawing, a list or an active layer this step is skipped.
    RS_EngraveLayerList* list = graphic != nullptr ? graphic->getEngraveLayerList() : nullptr;
    if (list != nullptr && list->getActive() != nullptr) {
        bool created = false;
        RS_EngraveConfig* imageLayer = LC_EngravePairs::imageLayerOf(list, list->getActive()->id, &created);
        // Only a newly made image layer becomes the active one; if the pair already had one, the
        // active layer stays as it is.
        if (created) {
            list->activate(imageLayer);
        }
        image->setEngraveConfig(imageLayer);
    }
    image->setPenToActive(false);
    image->calculateResizeToFit(LC_SizeF(fitSize.x, fitSize.y));
    // Measured after the resize, since centring needs the fitted size. The axes are upright, so
    // the insertion point is the lower left corner and moving it to the target carries the whole
    // box there.
    const RS_Vector target = pageCentred(image->getMax() - image->getMin());
    image->move(target - image->getInsertionPoint());

    finishSelecting(image);
    graphicView.moveRelativeZero(target);
    reportEntity(image);
}
