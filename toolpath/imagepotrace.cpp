// Traces the dark pixels of a grey picture into outlines with potrace, for the trace preview.
#include "imagepotrace.h"

#include <potracelib.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "lc_toolpathlog.h"

namespace {

constexpr int BitsPerWord = static_cast<int>(sizeof(potrace_word) * CHAR_BIT);
// The first pixel of a word is its most significant bit.
constexpr potrace_word FirstPixelBit = potrace_word(1) << (BitsPerWord - 1);

struct ParamsDeleter {
    void operator()(potrace_param_t* p) const { potrace_param_free(p); }
};
struct StateDeleter {
    void operator()(potrace_state_t* s) const { potrace_state_free(s); }
};

QPainterPath pathOf(const potrace_path_t* list)
{
    QPainterPath path;
    for (const potrace_path_t* p = list; p != nullptr; p = p->next) {
        const potrace_curve_t& curve = p->curve;
        if (curve.n <= 0) {
            continue;
        }
        auto at = [](const potrace_dpoint_t& d) { return QPointF(d.x, d.y); };
        path.moveTo(at(curve.c[curve.n - 1][2]));
        for (int i = 0; i < curve.n; ++i) {
            const potrace_dpoint_t* c = curve.c[i];
            if (curve.tag[i] == POTRACE_CORNER) {
                path.lineTo(at(c[1]));
                path.lineTo(at(c[2]));
            } else {
                path.cubicTo(at(c[0]), at(c[1]), at(c[2]));
            }
        }
    }
    return path;
}

} // namespace

ImagePotrace::ImagePotrace(QObject* parent) : QThread(parent) {}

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
    // Row y of the picture is bitmap line y, so the outlines come out in the picture's own coordinates.
    const int dy = (w + BitsPerWord - 1) / BitsPerWord;
    std::vector<potrace_word> words;
    try {
        words.assign(static_cast<std::size_t>(dy) * static_cast<std::size_t>(h), 0);
    } catch (const std::bad_alloc&) {
        qCWarning(lcToolpath, "Error allocating bitmap: %s", std::strerror(ENOMEM));
        return;
    }
    const bool grey8 = picture->format() == QImage::Format_Grayscale8;
    for (int y = 0; y < h; ++y) {
        potrace_word* line = words.data() + static_cast<std::size_t>(y) * dy;
        const uchar* greyLine = grey8 ? picture->constScanLine(y) : nullptr;
        for (int x = 0; x < w; ++x) {
            const int level = grey8 ? greyLine[x] : static_cast<int>(picture->pixel(x, y) & 0xFF);
            if (level < threshold) {
                line[x / BitsPerWord] |= FirstPixelBit >> (x % BitsPerWord);
            }
        }
    }
    potrace_bitmap_t bitmap{};
    bitmap.w = w;
    bitmap.h = h;
    bitmap.dy = dy;
    bitmap.map = words.data();

    std::unique_ptr<potrace_param_t, ParamsDeleter> params(potrace_param_default());
    if (!params) {
        qCWarning(lcToolpath, "Error allocating parameters: %s", std::strerror(errno));
        return;
    }
    params->turdsize = turdSize;
    params->alphamax = alphaMax;

    errno = 0;
    std::unique_ptr<potrace_state_t, StateDeleter> state(potrace_trace(params.get(), &bitmap));
    if (!state || state->status != POTRACE_STATUS_OK) {
        qCWarning(lcToolpath, "Error tracing bitmap: %s", std::strerror(errno));
        return;
    }
    words.clear();
    path = pathOf(state->plist);
    emit notify();
}
