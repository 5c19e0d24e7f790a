// Grey conversion, dithering and colour adjustments of 32-bit 0xAARRGGBB pixel buffers, in place.
#include "lc_imagetransform.h"

#include "lc_atkinsondithering.h"
#include "lc_burkesdithering.h"
#include "lc_floydsteinbergdithering.h"
#include "lc_jarvisjudiceninkedithering.h"
#include "lc_newsprintdithering.h"
#include "lc_ordereddithering.h"
#include "lc_randomdithering.h"
#include "lc_sierra2dithering.h"
#include "lc_sierra3dithering.h"
#include "lc_sierralitedithering.h"
#include "lc_stuckidithering.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace {

const int kMatrixSize = 5; // R, G, B, A and the constant input
// Serves twice: as the white of a dithered pixel and, by XOR, to turn each colour channel c into
// 255 - c with alpha untouched.
const unsigned int kColorMask = 0x00FFFFFFu;
const unsigned int kAlphaMask = 0xFF000000u;
const int kWhiteThreshold = 128;
// A third of a turn on the 0..1 hue circle, the step from the green channel's hue position to
// red's and blue's in saturation().
const float kThird = 0.33333f;
const double kTwoThirds = 0.66666;

// A zero or negative size counts as no pixels, so the loops that use this never touch the buffer.
// Both sides are widened before multiplying, because the product of two large ints could overflow
// int.
std::size_t pixelCount(int width, int height)
{
    if (width <= 0 || height <= 0)
        return 0;
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

int clampByte(int value) { return std::clamp(value, 0, 255); }

int clampByte(float value)
{
    // Clamp in float first: a huge value must not overflow the integer conversion.
    return static_cast<int>(std::clamp(value, 0.0f, 255.0f));
}

int redOf(unsigned int p) { return static_cast<int>((p >> 16) & 0xFF); }
int greenOf(unsigned int p) { return static_cast<int>((p >> 8) & 0xFF); }
int blueOf(unsigned int p) { return static_cast<int>(p & 0xFF); }

// The channels are not masked here: each must already be 0..255, since 256 in green would set a
// bit of red and a negative value would flood the bits above it, alpha included. Callers clamp or
// take the low byte first.
int pack(unsigned int alphaFrom, int r, int g, int b)
{
    return static_cast<int>((alphaFrom & kAlphaMask) | (static_cast<unsigned int>(r) << 16)
                            | (static_cast<unsigned int>(g) << 8) | static_cast<unsigned int>(b));
}

// Applies fn(channel) -> channel to red, green and blue of every pixel, alpha kept.
template <typename Fn> void forEachChannel(int* pixels, int width, int height, Fn fn)
{
    const std::size_t count = pixelCount(width, height);
    for (std::size_t k = 0; k < count; ++k) {
        const unsigned int p = static_cast<unsigned int>(pixels[k]);
        pixels[k] = pack(p, fn(redOf(p)), fn(greenOf(p)), fn(blueOf(p)));
    }
}

// 0.299 R + 0.587 G + 0.114 B truncated, in exact integer arithmetic: the same sum in doubles comes out
// just below the whole number for 65 of the 256 greys (128 gives 127.99999999999999), which turned mid-grey black.
int luminance(unsigned int p) { return (299 * redOf(p) + 587 * greenOf(p) + 114 * blueOf(p)) / 1000; }

} // namespace

void LC_ImageTransform::grayScale(int* pixels, int width, int height, float red, float green, float blue, float offset,
                                  float factor, bool negative, RS2::FormulaMode formula)
{
    float wr = 0.0f;
    float wg = 0.0f;
    float wb = 0.0f;
    switch (static_cast<int>(formula)) {
    case 0:
        wr = 0.333f, wg = 0.333f, wb = 0.333f;
        break;
    case 1:
        wr = 0.333f, wg = 0.444f, wb = 0.222f;
        break;
    case 2:
        wr = 0.299f, wg = 0.587f, wb = 0.114f;
        break;
    case 3:
        // The caller's values are multipliers of an equal share: 1, 1, 1 gives the same weights as
        // formula 0.
        wr = red * 0.333f, wg = green * 0.333f, wb = blue * 0.333f;
        break;
    // An unknown formula keeps the weights at zero, so the grey comes from offset alone.
    default:
        break;
    }
    // Only the weights are scaled; offset keeps its full-scale meaning whatever the factor.
    wr *= factor;
    wg *= factor;
    wb *= factor;

    // The colour matrix of these weights gives red, green and blue one and the same sum and keeps alpha: the sum
    // is made once per pixel, its terms added in the order applyColorMatrix adds them (the terms it adds that are
    // zero change no sum, and a zero's sign no result). A picture of millions of pixels goes through here before
    // every raster job.
    const float constant = 255.0f * offset;
    const std::size_t count = pixelCount(width, height);
    for (std::size_t k = 0; k < count; ++k) {
        unsigned int p = static_cast<unsigned int>(pixels[k]);
        if (negative)
            p ^= kColorMask;
        float sum = static_cast<float>(redOf(p)) * wr;
        sum += static_cast<float>(greenOf(p)) * wg;
        sum += static_cast<float>(blueOf(p)) * wb;
        sum += constant;
        const int level = clampByte(std::round(sum));
        pixels[k] = pack(p, level, level, level);
    }
}

int LC_ImageTransform::applyColorMatrix(int pixel, const float* matrix, int rows, int columns)
{
    rows = std::min(rows, kMatrixSize);
    columns = std::min(columns, kMatrixSize);
    const unsigned int p = static_cast<unsigned int>(pixel);
    const float in[kMatrixSize] = {static_cast<float>(redOf(p)), static_cast<float>(greenOf(p)),
                                   static_cast<float>(blueOf(p)), static_cast<float>((p >> 24) & 0xFF), 255.0f};
    // Outputs the matrix does not reach stay zero: a null matrix gives a fully transparent black
    // pixel, and fewer than four rows give alpha 0.
    float out[kMatrixSize] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    if (matrix) {
        for (int i = 0; i < rows; ++i) {
            float sum = 0.0f;
            // The stride is rows, taken after the limit of 5. In a 5 x 5 matrix element 1 is red's
            // share of the new green, and elements 20 to 22 add a constant to red, green and blue
            // in units of 255.
            for (int j = 0; j < columns; ++j)
                sum += in[j] * matrix[j * rows + i];
            out[i] = sum;
        }
    }
    auto toByte = [](float v) { return clampByte(std::round(v)); };
    const unsigned int a = static_cast<unsigned int>(toByte(out[3]));
    return static_cast<int>((a << 24) | (static_cast<unsigned int>(toByte(out[0])) << 16)
                            | (static_cast<unsigned int>(toByte(out[1])) << 8)
                            | static_cast<unsigned int>(toByte(out[2])));
}

// Pure green has luminance 149 and turns white; pure red has 76 and turns black.
int LC_ImageTransform::transformPixel(int pixel)
{
    const unsigned int p = static_cast<unsigned int>(pixel);
    const unsigned int color = luminance(p) >= kWhiteThreshold ? kColorMask : 0u;
    return static_cast<int>((p & kAlphaMask) | color);
}

// The caller owns the new object. The case numbers are the fixed values of RS2::DitheringMode, and
// 7 has no case of its own because the default already makes its algorithm.
std::unique_ptr<LC_IErrorDiffusion> LC_ImageTransform::getDitheringMode(RS2::DitheringMode mode)
{
    switch (static_cast<int>(mode)) {
    case 0:
        return std::make_unique<LC_AtkinsonDithering>();
    case 1:
        return std::make_unique<LC_JarvisJudiceNinkeDithering>();
    case 2:
        return std::make_unique<LC_RandomDithering>();
    case 3:
        return std::make_unique<LC_StuckiDithering>();
    case 4:
        return std::make_unique<LC_OrderedDithering>();
    case 5:
        return std::make_unique<LC_NewsprintDithering>();
    case 6:
        return nullptr;
    case 8:
        return std::make_unique<LC_BurkesDithering>();
    case 9:
        return std::make_unique<LC_Sierra2Dithering>();
    case 10:
        return std::make_unique<LC_Sierra3Dithering>();
    case 11:
        return std::make_unique<LC_SierraLiteDithering>();
    default:
        return std::make_unique<LC_FloydSteinbergDithering>();
    }
}

void LC_ImageTransform::ditherImage(int* pixels, int width, int height, RS2::DitheringMode mode)
{
    const int modeValue = static_cast<int>(mode);
    // Leaving here also keeps the null algorithm of mode 6 from reaching the diffuse call below.
    if (modeValue == 6)
        return;
    // One object serves the whole picture, so whatever state an algorithm holds lasts from the
    // first pixel to the last.
    std::unique_ptr<LC_IErrorDiffusion> algorithm = getDitheringMode(mode);
    if (width <= 0 || height <= 0)
        return;
    // The threshold matrices read the pixel as it stands; everything else quantises first.
    const bool thresholdMatrix = modeValue == 4 || modeValue == 5;
    // Stepping a row pointer avoids computing y * width in int, which could overflow on a very
    // large picture.
    int* row = pixels;
    for (int y = 0; y < height; ++y, row += width) {
        for (int x = 0; x < width; ++x) {
            // Read at the pixel's own turn, not in advance: diffuse gets the whole buffer and may
            // already have changed this pixel while handling an earlier one.
            const int before = row[x];
            int quantised = 0;
            if (!thresholdMatrix) {
                quantised = transformPixel(before);
                // Stored before diffuse runs, so the algorithm finds the black or white value in
                // the buffer and gets the old value as an argument, from which it can take the
                // error.
                row[x] = quantised;
            }
            algorithm->diffuse(pixels, before, quantised, x, y, width, height);
        }
    }
}

// Gives one channel, in whole percent, from its hue position t in 0..1: a rise from p to q over
// the first sixth, q up to one half, a fall back to p by two thirds, then p. With p = 0.25, q =
// 0.75 and t = 0.125 the rise gives 0.625, stored as 62 because the fraction is cut off.
void LC_ImageTransform::HSLtoRGB_Subfunction(unsigned int& out, const float& q, const float& p, const float& t)
{
    // The floor at zero matters when t lies between kTwoThirds and the true two thirds: the
    // falling branch then dips just below p, and converting a negative double to unsigned is
    // undefined.
    auto percent = [](double v) { return static_cast<unsigned int>(std::max(0.0, v * 100.0)); };
    if (6.0f * t < 1.0f)
        out = percent(p + (q - p) * 6.0f * t);
    else if (2.0f * t < 1.0f)
        out = percent(q);
    else if (3.0f * t < 2.0f)
        out = percent(p + (kTwoThirds - t) * (q - p) * 6.0);
    else
        out = percent(p);
}

void LC_ImageTransform::applyRGBCurve(int* pixels, int width, int height, const int* curve)
{
    if (!curve)
        return;
    // c is 0..255, so 256 entries cover each lookup. The mask wraps rather than clamps: an entry
    // of 256 gives 0, not 255.
    forEachChannel(pixels, width, height, [curve](int c) { return curve[c] & 0xFF; });
}

void LC_ImageTransform::applyChannelCurves(int* pixels, int width, int height, const int* red, const int* green,
                                           const int* blue)
{
    const std::size_t count = pixelCount(width, height);
    for (std::size_t k = 0; k < count; ++k) {
        const unsigned int p = static_cast<unsigned int>(pixels[k]);
        // Each curve that is given needs 256 entries, and its values wrap to the low byte as in
        // applyRGBCurve.
        const int r = red ? (red[redOf(p)] & 0xFF) : redOf(p);
        const int g = green ? (green[greenOf(p)] & 0xFF) : greenOf(p);
        const int b = blue ? (blue[blueOf(p)] & 0xFF) : blueOf(p);
        pixels[k] = pack(p, r, g, b);
    }
}

void LC_ImageTransform::brightness(int* pixels, int width, int height, int delta)
{
    // Channels clamp separately, so a pixel near the limit can shift in hue, and a later opposite
    // delta does not bring clipped values back.
    forEachChannel(pixels, width, height, [delta](int c) { return clampByte(c + delta); });
}

void LC_ImageTransform::contrast(int* pixels, int width, int height, float amount)
{
    // Distances from mid-scale are multiplied by amount: with 2, a channel of 204 goes from 0.8 to
    // 1.1 and clamps to 255, while 51 goes from 0.2 to -0.1 and clamps to 0. An amount of 0 makes
    // each channel 127, as 127.5 is truncated.
    forEachChannel(pixels, width, height, [amount](int c) {
        const double v = ((c / 255.0 - 0.5) * amount + 0.5) * 255.0;
        return clampByte(static_cast<float>(v));
    });
}

void LC_ImageTransform::colorOverlay(int* pixels, int width, int height, int amount, float red, float green, float blue)
{
    const std::size_t count = pixelCount(width, height);
    const float a = static_cast<float>(amount);
    for (std::size_t k = 0; k < count; ++k) {
        const unsigned int p = static_cast<unsigned int>(pixels[k]);
        // amount multiplies the three shares, so 40 with red 0.5 adds 20 to red. Negative products
        // darken; fractions are cut off after clamping.
        pixels[k] =
            pack(p, clampByte(redOf(p) + a * red), clampByte(greenOf(p) + a * green), clampByte(blueOf(p) + a * blue));
    }
}

// Goes through hue, saturation and lightness and back, with saturation scaled in between.
// Lightness and the resulting channels are cut to whole percent, so even factor 1 can change a
// pixel: grey 128 has lightness 50 percent and comes back as 127.
void LC_ImageTransform::saturation(int* pixels, int width, int height, float factor)
{
    const std::size_t count = pixelCount(width, height);
    for (std::size_t k = 0; k < count; ++k) {
        const unsigned int p = static_cast<unsigned int>(pixels[k]);
        const float r = redOf(p) / 255.0f;
        const float g = greenOf(p) / 255.0f;
        const float b = blueOf(p) / 255.0f;
        const float mx = std::max({r, g, b});
        const float mn = std::min({r, g, b});
        const float l = (mx + mn) / 2.0f;
        float s = 0.0f;
        float h = 0.0f;
        // Greys skip this and keep zero saturation and hue, which avoids dividing by a zero
        // spread.
        if (mx != mn) {
            const float d = mx - mn;
            // Neither divisor can be zero here: mx is above mn, so mx + mn is above 0 and, with mx
            // at most 1, 2 - mx - mn is too.
            s = l < 0.5f ? d / (mx + mn) : d / (2.0f - mx - mn);
            // Hue is counted in sixths of a turn from red, with green at 2 and blue at 4.
            if (mx == b)
                h = (r - g) / d + 4.0f;
            else if (mx == g)
                h = (b - r) / d + 2.0f;
            else
                h = (g - b) / d;
            h *= 60.0f;
            // Only the red branch goes negative, when blue exceeds green: -30 degrees becomes 330.
            if (h < 0.0f)
                h += 360.0f;
            h /= 360.0f;
        }
        // The clamp keeps a large factor from pushing saturation past 100 percent and turns a
        // negative one into plain grey.
        const float sPercent = std::clamp(std::trunc(s * 100.0f) * factor, 0.0f, 100.0f);
        const float s2 = sPercent / 100.0f;
        const float l2 = std::trunc(l * 100.0f) / 100.0f;

        unsigned int percent[3];
        if (s2 == 0.0f) {
            percent[0] = percent[1] = percent[2] = static_cast<unsigned int>(std::max(0.0f, l2 * 100.0f));
        } else {
            // q and pp are the highest and lowest channel levels and lie evenly around l2:
            // lightness 0.25 with saturation 0.5 gives 0.375 and 0.125.
            const float q = l2 < 0.5f ? l2 * (1.0f + s2) : l2 + s2 - l2 * s2;
            const float pp = 2.0f * l2 - q;
            // Red sits a third of a turn ahead of the hue and blue a third behind; both are
            // wrapped because HSLtoRGB_Subfunction does not wrap t itself.
            float tr = h + kThird;
            if (tr > 1.0f)
                tr -= 1.0f;
            float tb = h - kThird;
            if (tb < 0.0f)
                tb += 1.0f;
            HSLtoRGB_Subfunction(percent[0], q, pp, tr);
            HSLtoRGB_Subfunction(percent[1], q, pp, h);
            HSLtoRGB_Subfunction(percent[2], q, pp, tb);
        }
        // Percent back to a byte, truncated: 50 gives 127.5 and is stored as 127.
        auto channel = [](unsigned int pc) { return clampByte(static_cast<float>(pc) / 100.0f * 255.0f); };
        pixels[k] = pack(p, channel(percent[0]), channel(percent[1]), channel(percent[2]));
    }
}
