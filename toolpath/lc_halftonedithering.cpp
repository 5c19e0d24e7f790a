// Threshold-matrix dithering: each pixel's mean grey against an 8 x 8 table repeated over the image.
#include "lc_halftonedithering.h"

#include <algorithm>
#include <cstddef>

namespace {
// Reduces each pixel to opaque black or white by comparing its mean with a threshold picked by
// position. diffuse() reads and writes only that one pixel and passes no error on, so pixels can
// be processed in any order.
const int kOpaqueBlack = static_cast<int>(0xFF000000u);
const int kOpaqueWhite = static_cast<int>(0xFFFFFFFFu);
} // namespace

LC_HalftoneDithering::LC_HalftoneDithering(unsigned char* matrix, unsigned char mask, bool /*unused*/)
    : m_mask(mask), m_matrix(matrix), m_rows(matrix ? matrix[1] : 0), m_columns(matrix ? matrix[0] : 0)
{}

LC_HalftoneDithering::~LC_HalftoneDithering() = default;

unsigned char* LC_HalftoneDithering::newTable(std::initializer_list<unsigned char> bytes)
{
    auto table = std::make_unique<unsigned char[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), table.get());
    return table.release();
}

int LC_HalftoneDithering::threshold(int x, int y) const
{
    // With mask 7 and 8 columns, pixel (10, 9) wraps to column 2 of row 1, which is byte 2 + 8 + 2
    // = 12.
    return m_matrix[kTableHeader + (y & m_mask) * m_columns + (x & m_mask)];
}

void LC_HalftoneDithering::diffuse(int* pixels, int /*oldPixel*/, int /*newPixel*/, int x, int y, int width,
                                   int /*height*/)
{
    int& pixel = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x];
    if (pixel == 0)
        return; // transparent black stays transparent
    const unsigned int p = static_cast<unsigned int>(pixel);
    const int mean =
        (static_cast<int>((p >> 16) & 0xFF) + static_cast<int>((p >> 8) & 0xFF) + static_cast<int>(p & 0xFF)) / 3;
    // A mean equal to the threshold turns white, and partial alpha becomes fully opaque.
    pixel = mean < threshold(x, y) ? kOpaqueBlack : kOpaqueWhite;
}
