// Kernel-driven error diffusion: spreads each pixel's quantisation error over its unvisited neighbours.
#include "lc_errordiffusiondithering.h"

#include <algorithm>
#include <cstddef>

// Flattens a weight table into offsets once, so each diffuse() call only walks a short list. The
// constructor locates the current pixel's column and records the non-zero weights relative to it.
// diffuse() adds each channel's scaled error to the pixels at those offsets, in place, so a pixel
// must be read only after the earlier ones were diffused.
LC_ErrorDiffusionDithering::LC_ErrorDiffusionDithering(unsigned char* kernel, unsigned char divisor, bool shift)
    : m_divisor(divisor),
      m_kernel(kernel),
      m_rows(kernel ? kernel[1] : 0),
      m_columns(kernel ? kernel[0] : 0),
      m_anchor(0),
      m_shift(shift)
{
    if (!m_kernel)
        return;
    const unsigned char* weights = m_kernel.get() + kTableHeader;
    // The current pixel sits just left of the first weight of row 0.
    for (int j = 0; j < m_columns; ++j) {
        // With row 0 as 0 0 7 the first weight is at column 2, so the anchor is 1 and the 7 gets
        // dx 1; column 0 of row 1 gets dx -1.
        if (weights[j] != 0) {
            m_anchor = static_cast<unsigned char>(std::max(j - 1, 0));
            break;
        }
    }
    for (int i = 0; i < m_rows; ++i) {
        for (int j = 0; j < m_columns; ++j) {
            const int w = weights[i * m_columns + j];
            if (w != 0)
                m_taps.push_back({j - m_anchor, i, w});
        }
    }
}

LC_ErrorDiffusionDithering::~LC_ErrorDiffusionDithering() = default;

unsigned char* LC_ErrorDiffusionDithering::newTable(std::initializer_list<unsigned char> bytes)
{
    auto table = std::make_unique<unsigned char[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), table.get());
    return table.release();
}

void LC_ErrorDiffusionDithering::diffuse(int* pixels, int oldPixel, int newPixel, int x, int y, int width, int height)
{
    const int errR = ((oldPixel >> 16) & 0xFF) - ((newPixel >> 16) & 0xFF);
    const int errG = ((oldPixel >> 8) & 0xFF) - ((newPixel >> 8) & 0xFF);
    const int errB = (oldPixel & 0xFF) - (newPixel & 0xFF);
    if (errR == 0 && errG == 0 && errB == 0)
        return; // every share would be 0 in either rounding form

    const int divisor = m_divisor;
    auto scale = [&](int share) {
        // For error -1, weight 7 and shift 4 the share is -1, where dividing by 16 would give 0.
        if (m_shift)
            return share >> divisor;               // arithmetic: -1 >> 3 stays -1
        return divisor == 0 ? 0 : share / divisor; // toward zero: -1 / 48 is 0
    };

    for (const Tap& tap : m_taps) {
        const int tx = x + tap.dx;
        const int ty = y + tap.dy;
        // Shares outside the image are dropped; without the tx test they would land in a
        // neighbouring row. dy is never negative, so ty needs no lower bound.
        if (tx < 0 || tx >= width || ty >= height)
            continue;
        int& target = pixels[static_cast<std::size_t>(ty) * static_cast<std::size_t>(width) + tx];
        const unsigned int p = static_cast<unsigned int>(target);
        // Clamping keeps a sum such as 250 + 10 from carrying into the next channel.
        const int r = toByte(static_cast<int>((p >> 16) & 0xFF) + scale(errR * tap.weight));
        const int g = toByte(static_cast<int>((p >> 8) & 0xFF) + scale(errG * tap.weight));
        const int b = toByte(static_cast<int>(p & 0xFF) + scale(errB * tap.weight));
        target = static_cast<int>((p & 0xFF000000u) | (static_cast<unsigned int>(r) << 16)
                                  | (static_cast<unsigned int>(g) << 8) | static_cast<unsigned int>(b));
    }
}
