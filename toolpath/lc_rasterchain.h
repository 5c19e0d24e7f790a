// A picture as a laser sweeps it: painted at the layer's resolution, grey and dithered, then read row by row,
// alternating, into the chain of points where runs of equal power begin.
#pragma once

#include <array>
#include <vector>

#include <QImage>

#include "rs.h"
#include "rs_vector.h"

class RS_Image;

class LC_RasterChain {
public:
    // One point of the chain: a run of power (percent) begins at pixel column x, row y. Columns may lie
    // beyond the picture (overscan); a move that ends on a point burns with the power of the point before it.
    struct Segment {
        int x = 0;
        int y = 0;
        int power = 0;
    };

    // The picture of image painted into a white raster of its box from min to max at resolution pixels per mm
    // (column j and row i cover the drawing square from (min.x + j / resolution, min.y + i / resolution), row
    // 0 at the bottom), made grey (inverted first when negative) and dithered. Null when the box holds no
    // whole pixel or more pixels than can be held.
    static QImage paint(const RS_Image& image, const RS_Vector& min, const RS_Vector& max, double resolution,
                        bool negative, RS2::DitheringMode dithering);

    // Darkness of one 0xAARRGGBB pixel, (255 - red) * alpha / 255: 0 for white or transparent (and anything
    // lighter than one level), up to 255 for opaque black.
    static int pixelLevel(int pixel);

    // Power of one pixel by its darkness: white or transparent is off, darker pixels run from minimum to
    // maximum power.
    static int pixelPower(int pixel, int minPower, int maxPower);

    // Appends a point to the chain unless it repeats the chain's last point.
    static void add(std::vector<Segment>& chain, int x, int y, int power);

    LC_RasterChain(int minPower, int maxPower, bool overscan, int overscanPixels);

    // Appends the points of row y (width pixels) to the chain, which ends with the points of the rows
    // before it (at least the last of them).
    void row(const int* pixels, int width, int y, std::vector<Segment>& chain);

private:
    std::array<int, 256> powers{};
    bool overscan;
    int overscanPixels;
    int previous = -1; // power of the pixel read before, across rows
};
