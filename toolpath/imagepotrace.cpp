// Traces the dark pixels of a grey picture into outlines with potrace, for the trace preview.
#include "imagepotrace.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "lc_potrace.h"
#include "lc_toolpathlog.h"

namespace {

// Turns the dark pixels of a grey picture into one painter path. run() marks the pixels below the
// threshold as ink in a bitmap and has it traced, then pathOf() converts the outlines into the
// path that getPath() hands out. The bitmap is kept between runs and filled again only for another
// picture or threshold. notify() comes after the path is stored, so a receiver reads the new one.
QPainterPath pathOf(const std::vector<LC_Potrace::Outline>& outlines)
{
    QPainterPath path;
    auto at = [](const RS_Vector& p) { return QPointF(p.x, p.y); };
    for (const LC_Potrace::Outline& outline : outlines) {
        path.moveTo(at(outline.start));
        for (const LC_Potrace::Segment& segment : outline.segments) {
            if (segment.corner) {
                // A corner is two straight lines that meet at points[1]; points[0] is not used for
                // it.
                path.lineTo(at(segment.points[1]));
                path.lineTo(at(segment.points[2]));
            } else {
                path.cubicTo(at(segment.points[0]), at(segment.points[1]), at(segment.points[2]));
            }
        }
    }
    return path;
}

} // namespace

ImagePotrace::ImagePotrace(QObject* parent) : QThread(parent) {}

// Defaulted here because the header only declares LC_Potrace, and deleting the bitmap needs the
// whole class.
ImagePotrace::~ImagePotrace() = default;

void ImagePotrace::run()
{
    if (picture == nullptr) {
        return;
    }
    const int w = picture->width();
    const int h = picture->height();
    if (w <= 0 || h <= 0) {
        path = QPainterPath();
        emit notify();
        return;
    }
    if (!bitmap || bitmapPicture != picture->cacheKey() || bitmapThreshold != threshold) {
        // Row y of the picture is bitmap line y, so the outlines come out in the picture's own coordinates.
        bitmap.reset();
        std::vector<unsigned char> ink;
        try {
            bitmap = std::make_unique<LC_Potrace>(w, h);
            ink.resize(static_cast<std::size_t>(w));
        } catch (const std::bad_alloc&) {
            // If only the ink row failed, a blank bitmap would stay behind, and the old key could
            // match it on a later run.
            bitmap.reset();
            qCWarning(lcToolpath, "Error allocating bitmap: %s", std::strerror(ENOMEM));
            return;
        }
        const bool grey8 = picture->format() == QImage::Format_Grayscale8;
        for (int y = 0; y < h; ++y) {
            const uchar* greyLine = grey8 ? picture->constScanLine(y) : nullptr;
            for (int x = 0; x < w; ++x) {
                const int level = grey8 ? greyLine[x] : static_cast<int>(picture->pixel(x, y) & 0xFF);
                // The comparison is strict: at threshold 128 a level of 127 is ink and 128 is
                // blank.
                ink[static_cast<std::size_t>(x)] = level < threshold ? 1 : 0;
            }
            bitmap->setLine(y, ink.data());
        }
        bitmapPicture = picture->cacheKey();
        bitmapThreshold = threshold;
    }
    const LC_Potrace::Result traced = bitmap->trace(turdSize, alphaMax);
    if (!traced.traced) {
        qCWarning(lcToolpath, "Error tracing bitmap: %s", traced.error.c_str());
        return;
    }
    path = pathOf(traced.outlines);
    emit notify();
}
