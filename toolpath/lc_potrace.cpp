// Tracing ink bitmaps with potrace.
#include "lc_potrace.h"

#include <potracelib.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <type_traits>

// Packs ink pixels into lines of machine words and has potrace turn them into closed outlines.
// setInk and setLine fill the words, isInk reads them back, and trace lends the same memory to the
// library without a copy, which is why the word types must match here. trace changes nothing in
// the object, so more ink can be added and the bitmap traced again.
static_assert(std::is_same<potrace_word, unsigned long>::value, "the bitmap is handed over as potrace words");

namespace {
constexpr int PotraceBitsPerWord = static_cast<int>(sizeof(potrace_word) * CHAR_BIT);
// The first pixel of a word is its most significant bit.
constexpr potrace_word PotraceFirstPixelBit = potrace_word(1) << (PotraceBitsPerWord - 1);

struct PotraceParamsDeleter {
    void operator()(potrace_param_t* p) const { potrace_param_free(p); }
};
struct PotraceStateDeleter {
    void operator()(potrace_state_t* s) const { potrace_state_free(s); }
};

RS_Vector potracePoint(const potrace_dpoint_t& p) { return RS_Vector(p.x, p.y); }
} // namespace

// One size below 1 zeroes both, so every bounds check then fails. Words are rounded up: at 64
// bits, 65 pixels take (65 + 63) / 64 = 2. The members must stay declared in this order, as words
// is sized from those before it.
LC_Potrace::LC_Potrace(int width, int height)
    : w(width > 0 && height > 0 ? width : 0),
      h(width > 0 && height > 0 ? height : 0),
      wordsPerLine(static_cast<std::size_t>((w + PotraceBitsPerWord - 1) / PotraceBitsPerWord)),
      words(wordsPerLine * static_cast<std::size_t>(h), 0)
{}

void LC_Potrace::setInk(int x, int y)
{
    if (x < 0 || y < 0 || x >= w || y >= h) {
        return;
    }
    // With 64-bit words, x = 70 falls in word 1, at the top bit shifted right by 6.
    words[static_cast<std::size_t>(y) * wordsPerLine + static_cast<std::size_t>(x / PotraceBitsPerWord)] |=
        PotraceFirstPixelBit >> (x % PotraceBitsPerWord);
}

bool LC_Potrace::isInk(int x, int y) const
{
    if (x < 0 || y < 0 || x >= w || y >= h) {
        return false;
    }
    return (words[static_cast<std::size_t>(y) * wordsPerLine + static_cast<std::size_t>(x / PotraceBitsPerWord)]
            & (PotraceFirstPixelBit >> (x % PotraceBitsPerWord)))
        != 0;
}

// Replaces the whole line, clearing ink set there before, whereas setInk only adds.
void LC_Potrace::setLine(int y, const unsigned char* ink)
{
    if (y < 0 || y >= h) {
        return;
    }
    potrace_word* line = words.data() + static_cast<std::size_t>(y) * wordsPerLine;
    for (std::size_t k = 0; k < wordsPerLine; ++k) {
        const int first = static_cast<int>(k) * PotraceBitsPerWord;
        // At width 70 and 64-bit words, the second word holds pixels 64 to 69 and is shifted up by
        // 58. A word holds at least one pixel, so the shift stays below the word's width.
        const int last = std::min(first + PotraceBitsPerWord, w);
        potrace_word word = 0;
        for (int x = first; x < last; ++x) {
            word = (word << 1) | potrace_word(ink[x] != 0);
        }
        // A short last word keeps its pixels in the top bits.
        line[k] = word << (PotraceBitsPerWord - (last - first));
    }
}

LC_Potrace::Result LC_Potrace::trace(int turdSize, double alphaMax) const
{
    Result result;
    if (w == 0 || h == 0) {
        result.traced = true; // nothing to trace is traced to nothing
        return result;
    }
    std::unique_ptr<potrace_param_t, PotraceParamsDeleter> params(potrace_param_default());
    if (!params) {
        result.error = std::strerror(errno);
        return result;
    }
    params->turdsize = turdSize;
    params->alphamax = alphaMax;

    potrace_bitmap_t bitmap{};
    bitmap.w = w;
    bitmap.h = h;
    bitmap.dy = static_cast<int>(wordsPerLine);
    // The library reads the bitmap only.
    bitmap.map = const_cast<potrace_word*>(words.data());

    // Cleared so that an error left by an earlier call is not reported as this one's.
    errno = 0;
    std::unique_ptr<potrace_state_t, PotraceStateDeleter> state(potrace_trace(params.get(), &bitmap));
    // A state may exist and still be incomplete; its paths are then dropped with it.
    if (!state || state->status != POTRACE_STATUS_OK) {
        result.error = errno != 0 ? std::strerror(errno) : "the bitmap could not be traced";
        return result;
    }
    // The list is walked flat, holes included, and a path's sign is not carried into its outline.
    for (const potrace_path_t* p = state->plist; p != nullptr; p = p->next) {
        const potrace_curve_t& curve = p->curve;
        if (curve.n <= 0) {
            continue;
        }
        Outline outline;
        // The curve is closed and stores only segment ends, so the last end is the start.
        outline.start = potracePoint(curve.c[curve.n - 1][2]);
        outline.segments.reserve(static_cast<std::size_t>(curve.n));
        for (int i = 0; i < curve.n; ++i) {
            Segment segment;
            segment.corner = curve.tag[i] == POTRACE_CORNER;
            for (int k = 0; k < 3; ++k) {
                segment.points[k] = potracePoint(curve.c[i][k]);
            }
            outline.segments.push_back(segment);
        }
        result.outlines.push_back(std::move(outline));
    }
    result.traced = true;
    return result;
}
