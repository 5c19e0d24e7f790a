// A bitmap of ink pixels traced into closed outlines of lines and cubic curves by the potrace library.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "rs_vector.h"

// Coordinates are in pixels with bitmap line 0 at y 0..1: a picture handed over bottom row first comes back
// with y up, one handed over top row first with y down.
class LC_Potrace {
public:
    struct Segment {
        // A corner runs straight to points[1] and on to points[2]; a curve is the cubic points[0..2].
        bool corner = false;
        RS_Vector points[3];
    };
    struct Outline {
        // Where the last segment ends, so that the outline starts there.
        RS_Vector start;
        std::vector<Segment> segments;
    };
    struct Result {
        bool traced = false;
        std::vector<Outline> outlines;
        std::string error;
    };

    // An empty bitmap; sizes below 1 give a bitmap without pixels.
    LC_Potrace(int width, int height);

    int width() const { return w; }
    int height() const { return h; }
    void setInk(int x, int y);
    bool isInk(int x, int y) const;
    // Line y at once: a non-zero ink[x] is ink, for every x below width(); a line outside the bitmap is ignored.
    void setLine(int y, const unsigned char* ink);

    // turdSize: speckles of up to this many pixels are dropped; alphaMax: the corner threshold (lower keeps
    // more corners). Every other setting is the library's default.
    Result trace(int turdSize, double alphaMax) const;

private:
    int w;
    int h;
    // The library's layout: whole machine words per line, the first pixel in a word's top bit.
    std::size_t wordsPerLine;
    std::vector<unsigned long> words;
};
