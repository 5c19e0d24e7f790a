// Kernel-driven error diffusion: spreads each pixel's quantisation error over its unvisited neighbours.
#ifndef LC_ERRORDIFFUSIONDITHERING_H
#define LC_ERRORDIFFUSIONDITHERING_H

#include "lc_ierrordiffusion.h"

#include <initializer_list>
#include <memory>
#include <vector>

class LC_ErrorDiffusionDithering : public LC_IErrorDiffusion {
public:
    // Takes ownership of kernel: byte 0 columns, byte 1 rows, then rows x columns weights, row 0 = current row.
    // shift true: divisor is a right-shift count; false: an integer divisor.
    LC_ErrorDiffusionDithering(unsigned char* kernel, unsigned char divisor, bool shift);
    ~LC_ErrorDiffusionDithering() override;

    void diffuse(int* pixels, int oldPixel, int newPixel, int x, int y, int width, int height) override;

    static int toByte(int value) { return value < 0 ? 0 : (value > 255 ? 255 : value); }

    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    int anchor() const { return m_anchor; }

protected:
    // Heap copy of a kernel table for the constructor above.
    static unsigned char* newTable(std::initializer_list<unsigned char> bytes);

private:
    static constexpr int kTableHeader = 2; // columns, rows

    struct Tap {
        int dx;
        int dy;
        int weight;
    };

    unsigned char m_divisor;
    std::unique_ptr<unsigned char[]> m_kernel;
    unsigned char m_rows;
    unsigned char m_columns;
    unsigned char m_anchor;
    bool m_shift;
    // The non-zero weights with their offsets, so the per-pixel loop skips the zeros.
    std::vector<Tap> m_taps;
};

#endif
