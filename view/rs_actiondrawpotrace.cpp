// Trace tool.
#include "rs_actiondrawpotrace.h"

#include <algorithm>
#include <memory>
#include <new>

#include <QImage>
#include <QPainter>

#include "lc_potrace.h"
#include "lc_viewlog.h"
#include "qg_graphicview.h"
#include "rs_group.h"
#include "rs_image.h"
#include "rs_polybezier.h"

namespace {
// Channel weights of the grey that is compared with the threshold.
constexpr double TraceRedWeight = 0.344;
constexpr double TraceGreenWeight = 0.5;
constexpr double TraceBlueWeight = 0.156;
constexpr int TraceWhite = 255;

// The picture with its bottom row first, on white: potrace's first bitmap line is its lowest, so the
// outlines come out with y up as in the drawing.
QImage traceFlippedOnWhite(const QImage& picture)
{
    const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
    QImage flipped(rgba.size(), QImage::Format_RGBA8888);
    flipped.fill(Qt::white);
    QPainter painter(&flipped);
    painter.setTransform(QTransform::fromScale(1.0, -1.0));
    painter.drawImage(QPointF(0.0, -rgba.height()), rgba);
    painter.end();
    return flipped;
}
} // namespace

RS_ActionDrawPotrace::RS_ActionDrawPotrace(RS_EntityContainer& c, QG_GraphicView& view)
    : LC_ActionDrawBase("Draw Potrace", c, view)
{
    actionType = RS2::ActionDrawPotrace;
}

void RS_ActionDrawPotrace::init(int status)
{
    RS_PreviewActionInterface::init(status);
    reset();
}

bool RS_ActionDrawPotrace::isInk(QRgb pixel, const Request& settings)
{
    const double alpha = qAlpha(pixel) / 255.0;
    auto towardWhite = [alpha](int channel) { return static_cast<int>(channel * alpha + (1.0 - alpha) * TraceWhite); };
    const int grey =
        static_cast<int>(TraceRedWeight * towardWhite(qRed(pixel)) + TraceGreenWeight * towardWhite(qGreen(pixel))
                         + TraceBlueWeight * towardWhite(qBlue(pixel)));
    int level = static_cast<int>(static_cast<float>(grey) * settings.contrast + settings.brightness);
    // Near-white folds over white, so that it never counts as ink.
    if (static_cast<float>(TraceWhite) - settings.whiten < static_cast<float>(level)
        && static_cast<float>(level) < static_cast<float>(TraceWhite) + settings.whiten) {
        level = 2 * TraceWhite - level;
    }
    level = std::max(level, 0);
    return std::min(level, TraceWhite) < settings.threshold;
}

void RS_ActionDrawPotrace::trigger()
{
    RS_PreviewActionInterface::trigger();
    RS_Vector insertion(0.0, 0.0);
    RS_Matrix placement;
    const RS_RectF page = graphicView.getPageRect();
    if (request.useSelectedImage) {
        RS_Image* image = nullptr;
        for (RS_Entity* e : container) {
            if (e != nullptr && e->isSelected() && e->rtti() == RS2::EntityImage) {
                image = static_cast<RS_Image*>(e);
                break;
            }
        }
        if (image == nullptr) {
            return;
        }
        insertion = image->getInsertionPoint();
        placement = image->getMatrix();
    }

    const QImage picture(QString::fromStdString(request.imagePath));
    if (picture.isNull()) {
        qCWarning(lcView) << "no picture to trace in" << QString::fromStdString(request.imagePath);
        return;
    }
    const QImage flipped = traceFlippedOnWhite(picture);
    std::unique_ptr<LC_Potrace> bitmap;
    try {
        bitmap = std::make_unique<LC_Potrace>(flipped.width(), flipped.height());
    } catch (const std::bad_alloc&) {
        qCWarning(lcView) << "no memory for a bitmap of" << flipped.size();
        return;
    }
    for (int y = 0; y < flipped.height(); ++y) {
        const auto* line = reinterpret_cast<const uchar*>(flipped.constScanLine(y));
        for (int x = 0; x < flipped.width(); ++x) {
            const uchar* p = line + 4 * x;
            if (isInk(qRgba(p[0], p[1], p[2], p[3]), request)) {
                bitmap->setInk(x, y);
            }
        }
    }
    const LC_Potrace::Result traced = bitmap->trace(request.turdSize, request.alphaMax);
    if (!traced.traced) {
        qCWarning(lcView) << "trace failed:" << QString::fromStdString(traced.error);
        return;
    }
    if (traced.outlines.empty()) {
        // An empty group would have no box to place, show or save.
        finish(false);
        return;
    }

    auto* group = new RS_Group(&container, true);
    for (const LC_Potrace::Outline& outline : traced.outlines) {
        auto* path = new RS_Polybezier(group);
        path->moveTo(outline.start);
        for (const LC_Potrace::Segment& segment : outline.segments) {
            if (segment.corner) {
                path->lineTo(segment.points[1]);
                path->lineTo(segment.points[2]);
            } else {
                path->cubicTo(segment.points[0], segment.points[1], segment.points[2]);
            }
        }
        takeActiveLayerAndPen(path, false);
        path->update();
        group->addEntity(path);
    }
    if (request.useSelectedImage) {
        placement.setPos(insertion);
        group->transform(placement);
    } else if (page.hasArea()) {
        // The bitmap's corner goes onto the page's corner, wherever that lies. Without a page the outlines
        // keep one unit per pixel.
        group->scale(RS_Vector(0.0, 0.0), RS_Vector(page.width / bitmap->width(), page.height / bitmap->height()));
        group->move(RS_Vector(page.x, page.y));
    }
    group->update();
    group->calculateBorders();
    addWithUndo(group);
    finishSelecting(group);
    graphicView.moveRelativeZero(insertion);
    reportEntity(group);
}
