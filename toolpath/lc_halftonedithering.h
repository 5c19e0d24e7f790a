// Threshold-matrix dithering: each pixel's mean grey against an 8 x 8 table repeated over the image.
#ifndef LC_HALFTONEDITHERING_H
#define LC_HALFTONEDITHERING_H

#include "lc_ierrordiffusion.h"

#include <initializer_list>
#include <memory>

class LC_HalftoneDithering : public LC_IErrorDiffusion {
public:
    // Takes ownership of matrix: byte 0 columns, byte 1 rows, then the thresholds row-major.
    // mask wraps x and y into the table; the bool is not used.
    LC_HalftoneDithering(unsigned char* matrix, unsigned char mask, bool unused);
    ~LC_HalftoneDithering() override;

    // oldPixel and newPixel are not used: the pixel is read from the buffer.
    void diffuse(int* pixels, int oldPixel, int newPixel, int x, int y, int width, int height) override;

    int threshold(int x, int y) const;

protected:
    // The tables repeat every 8 pixels.
    static constexpr unsigned char kTableMask = 7;

    static unsigned char* newTable(std::initializer_list<unsigned char> bytes);

private:
    static constexpr int kTableHeader = 2; // columns, rows

    unsigned char m_mask;
    std::unique_ptr<unsigned char[]> m_matrix;
    unsigned char m_rows;
    unsigned char m_columns;
};

#endif
