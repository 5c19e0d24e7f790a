// Trace tool.
#include "rs_actiondrawpotrace.h"

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <vector>

#include <QImage>

#include "lc_potrace.h"
#include "lc_viewlog.h"
#include "qg_graphicview.h"
#include "rs_group.h"
#include "rs_image.h"
#include "rs_matrix.h"
#include "rs_polybezier.h"

namespace {
// Channel weights of the grey that is compared with the threshold.
constexpr double TraceRedWeight = 0.344;
constexpr double TraceGreenWeight = 0.5;
constexpr double TraceBlueWeight = 0.156;
constexpr int TraceWhite = 255;
constexpr int TraceLevels = 256;

// The weighted grey of the channels as they show over white.
int greyOnWhite(QRgb pixel)
{
    const double alpha = qAlpha(pixel) / 255.0;
    auto towardWhite = [alpha](int channel) { return static_cast<int>(channel * alpha + (1.0 - alpha) * TraceWhite); };
    return static_cast<int>(TraceRedWeight * towardWhite(qRed(pixel)) + TraceGreenWeight * towardWhite(qGreen(pixel))
                            + TraceBlueWeight * towardWhite(qBlue(pixel)));
}

bool greyIsInk(int grey, const RS_ActionDrawPotrace::Request& settings)
{
    int level = static_cast<int>(static_cast<float>(grey) * settings.contrast + settings.brightness);
    // Near-white folds over white, so that it never counts as ink.
    if (static_cast<float>(TraceWhite) - settings.whiten < static_cast<float>(level)
        && static_cast<float>(level) < static_cast<float>(TraceWhite) + settings.whiten) {
        level = 2 * TraceWhite - level;
    }
    level = std::max(level, 0);
    return std::min(level, TraceWhite) < settings.threshold;
}

// isInk by table look-ups for opaque pixels, nearly all of most pictures: over white an opaque channel keeps its
// level, so each weighted channel and each grey's verdict is worked out once instead of once per pixel.
class InkRule {
public:
    explicit InkRule(const RS_ActionDrawPotrace::Request& settings) : settings(settings)
    {
        for (int level = 0; level < TraceLevels; ++level) {
            red[level] = TraceRedWeight * level;
            green[level] = TraceGreenWeight * level;
            blue[level] = TraceBlueWeight * level;
            inkGrey[level] = greyIsInk(level, settings);
        }
    }

    bool operator()(QRgb pixel) const
    {
        if (qAlpha(pixel) != TraceWhite) {
            return greyIsInk(greyOnWhite(pixel), settings);
        }
        return inkGrey[static_cast<int>(red[qRed(pixel)] + green[qGreen(pixel)] + blue[qBlue(pixel)])];
    }

private:
    const RS_ActionDrawPotrace::Request& settings;
    std::array<double, TraceLevels> red{};
    std::array<double, TraceLevels> green{};
    std::array<double, TraceLevels> blue{};
    std::array<bool, TraceLevels> inkGrey{};
};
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
    return greyIsInk(greyOnWhite(pixel), settings);
}

std::unique_ptr<LC_Potrace> RS_ActionDrawPotrace::inkBitmap(const QImage& picture, const Request& settings)
{
    // Both formats read as non-premultiplied QRgb, and most loaded pictures come in one of them.
    const QImage argb = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
        ? picture
        : picture.convertToFormat(QImage::Format_ARGB32);
    if (argb.isNull() && !picture.isNull()) {
        return nullptr; // no memory for the converted copy
    }
    const int w = argb.width();
    const int h = argb.height();
    std::unique_ptr<LC_Potrace> bitmap;
    std::vector<unsigned char> line;
    try {
        bitmap = std::make_unique<LC_Potrace>(w, h);
        line.resize(static_cast<std::size_t>(std::max(w, 0)));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    const InkRule ink(settings);
    for (int y = 0; y < h; ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(argb.constScanLine(h - 1 - y));
        for (int x = 0; x < w; ++x) {
            line[static_cast<std::size_t>(x)] = ink(pixels[x]) ? 1 : 0;
        }
        bitmap->setLine(y, line.data());
    }
    return bitmap;
}

void RS_ActionDrawPotrace::trigger()
{
    RS_PreviewActionInterface::trigger();
    RS_Vector insertion(0.0, 0.0);
    // Bitmap pixels to drawing units.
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
        placement.setPos(insertion);
    }

    const QImage picture(QString::fromStdString(request.imagePath));
    if (picture.isNull()) {
        qCWarning(lcView) << "no picture to trace in" << QString::fromStdString(request.imagePath);
        return;
    }
    if (!request.useSelectedImage && page.hasArea()) {
        // The bitmap's corner goes onto the page's corner, wherever that lies. Without a page the outlines keep
        // one unit per pixel.
        placement = RS_Matrix(page.width / picture.width(), 0.0, 0.0, page.height / picture.height(), page.x, page.y);
    }
    const std::unique_ptr<LC_Potrace> bitmap = inkBitmap(picture, request);
    if (!bitmap) {
        qCWarning(lcView) << "no memory for a bitmap of" << picture.size();
        return;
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

    // The points are placed as the paths are built, so that every curve is flattened once, where it ends up.
    auto* group = new RS_Group(&container, true);
    group->reserve(traced.outlines.size());
    for (const LC_Potrace::Outline& outline : traced.outlines) {
        auto* path = new RS_Polybezier(group);
        path->moveTo(placement.map(outline.start));
        for (const LC_Potrace::Segment& segment : outline.segments) {
            if (segment.corner) {
                path->lineTo(placement.map(segment.points[1]));
                path->lineTo(placement.map(segment.points[2]));
            } else {
                path->cubicTo(placement.map(segment.points[0]), placement.map(segment.points[1]),
                              placement.map(segment.points[2]));
            }
        }
        takeActiveLayerAndPen(path, false);
        path->update();
        group->addEntity(path);
    }
    // Each path widened the group's box as it came, unless this thread leaves borders to be worked out later.
    if (!RS_EntityContainer::isAutoUpdateBorders()) {
        group->calculateBorders();
    }
    addWithUndo(group);
    finishSelecting(group);
    graphicView.moveRelativeZero(insertion);
    reportEntity(group);
}
