// Grey conversion, dithering and colour adjustments of 32-bit 0xAARRGGBB pixel buffers, in place.
#ifndef LC_IMAGETRANSFORM_H
#define LC_IMAGETRANSFORM_H

#include "lc_ierrordiffusion.h"
#include "rs.h"

#include <memory>

// Every buffer is width x height pixels, row-major, top row first, owned by the caller.
class LC_ImageTransform {
public:
    LC_ImageTransform() = default;
    ~LC_ImageTransform() = default;

    // red, green and blue matter only for formula 3; offset is in full-scale units (1.0 = 255);
    // factor scales the weights; negative inverts red, green and blue first.
    static void grayScale(int* pixels, int width, int height, float red, float green, float blue, float offset,
                          float factor, bool negative, RS2::FormulaMode formula);
    // The pixel as row vector (R, G, B, A, 255) times a row-major matrix; rows and columns at most 5.
    static int applyColorMatrix(int pixel, const float* matrix, int rows, int columns);

    // Mode 6 leaves the buffer as it is; a mode outside 0..11 dithers like 7.
    static void ditherImage(int* pixels, int width, int height, RS2::DitheringMode mode);
    // The algorithm of a mode; null for mode 6.
    static std::unique_ptr<LC_IErrorDiffusion> getDitheringMode(RS2::DitheringMode mode);
    // Black or white by luminance (0.299 R + 0.587 G + 0.114 B, truncated, >= 128 is white); alpha kept.
    static int transformPixel(int pixel);

    static void HSLtoRGB_Subfunction(unsigned int& out, const float& q, const float& p, const float& t);
    // curve: 256 entries serving all three channels; the low byte of each entry is used.
    static void applyRGBCurve(int* pixels, int width, int height, const int* curve);
    // A null curve leaves its channel unchanged.
    static void applyChannelCurves(int* pixels, int width, int height, const int* red, const int* green,
                                   const int* blue);
    static void brightness(int* pixels, int width, int height, int delta);
    static void contrast(int* pixels, int width, int height, float amount);
    static void colorOverlay(int* pixels, int width, int height, int amount, float red, float green, float blue);
    static void saturation(int* pixels, int width, int height, float factor);
};

#endif
