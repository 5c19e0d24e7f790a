// A picture as a laser sweeps it: painted, grey and dithered, then read into the chain of runs of equal power.
#include "lc_rasterchain.h"

#include <cmath>
#include <limits>

#include <QPainter>
#include <QTransform>

#include "lc_imagetransform.h"
#include "lc_toolpathlog.h"
#include "rs_image.h"

namespace {
constexpr unsigned int OpaqueWhite = 0xFFFFFFFFu;
// Fraction of a pixel below which a raster size counts as whole.
constexpr double PixelSlack = 1e-6;
// Grey conversion of the raster: equal weights, no offset, unit factor.
constexpr float GreyWeight = 1.0f;
constexpr float GreyOffset = 0.0f;
constexpr float GreyFactor = 1.0f;
constexpr RS2::FormulaMode GreyFormula = static_cast<RS2::FormulaMode>(0);

// Pixel power by darkness: level 0 (white or transparent) is off, 1..255 run from minimum to maximum power.
int powerOfLevel(int level, int minPower, int maxPower)
{
    if (level <= 0) {
        return 0;
    }
    return static_cast<int>((maxPower - minPower) * level / 255.0 + minPower);
}

int levelOfPixel(int pixel)
{
    const auto argb = static_cast<unsigned int>(pixel);
    const int alpha = static_cast<int>((argb >> 24) & 0xFFu);
    const int red = static_cast<int>((argb >> 16) & 0xFFu);
    const int darkness = (255 - red) * alpha;
    return darkness < 255 ? 0 : darkness / 255;
}
} // namespace

QImage LC_RasterChain::paint(const RS_Image& image, const RS_Vector& min, const RS_Vector& max, double resolution,
                             bool negative, RS2::DitheringMode dithering)
{
    const QImage* picture = image.getOriginalImage();
    if (picture == nullptr || picture->isNull()) {
        return QImage();
    }
    const double res = resolution;
    // Truncated to whole pixels, but a box of exactly n pixels must not lose one to rounding noise
    // (5.1 - 5 is just below 0.1).
    const double columns = std::trunc(res * (max.x - min.x) + PixelSlack);
    const double rows = std::trunc(res * (max.y - min.y) + PixelSlack);
    if (!(columns >= 1.0) || !(rows >= 1.0) || columns > std::numeric_limits<int>::max()
        || rows > std::numeric_limits<int>::max()) {
        return QImage();
    }
    QImage raster(static_cast<int>(columns), static_cast<int>(rows), QImage::Format_ARGB32);
    if (raster.isNull()) {
        qCWarning(lcToolpath, "A picture of %.0f by %.0f pixels was left out: more than memory holds.", columns, rows);
        return raster;
    }
    raster.fill(OpaqueWhite);
    {
        // Picture point (u, v), v growing down from the picture's top-left drawn at (0, -height), lies at
        // insertion + (m11·u + m12·v, -m21·u - m22·v) in the drawing; raster row 0 is the box's bottom.
        const RS_ImageData data = image.getData();
        const RS_Matrix& pm = data.matrix;
        const QTransform toRaster(res * pm.m11(), -res * pm.m21(), res * pm.m12(), -res * pm.m22(),
                                  res * (data.insertionPoint.x - min.x), res * (data.insertionPoint.y - min.y));
        QPainter painter(&raster);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.setTransform(toRaster);
        painter.drawImage(QPointF(0.0, -picture->height()), *picture);
    }
    int* pixels = reinterpret_cast<int*>(raster.bits());
    LC_ImageTransform::grayScale(pixels, raster.width(), raster.height(), GreyWeight, GreyWeight, GreyWeight,
                                 GreyOffset, GreyFactor, negative, GreyFormula);
    LC_ImageTransform::ditherImage(pixels, raster.width(), raster.height(), dithering);
    return raster;
}

int LC_RasterChain::pixelLevel(int pixel) { return levelOfPixel(pixel); }

int LC_RasterChain::pixelPower(int pixel, int minPower, int maxPower)
{
    return powerOfLevel(levelOfPixel(pixel), minPower, maxPower);
}

void LC_RasterChain::add(std::vector<Segment>& chain, int x, int y, int power)
{
    if (!chain.empty()) {
        const Segment& last = chain.back();
        if (last.x == x && last.y == y && last.power == power) {
            return;
        }
    }
    chain.push_back({x, y, power});
}

LC_RasterChain::LC_RasterChain(int minPower, int maxPower, bool overscanRows, int overscanWidth)
    : overscan(overscanRows), overscanPixels(overscanWidth)
{
    for (int level = 0; level < 256; ++level) {
        powers[level] = powerOfLevel(level, minPower, maxPower);
    }
}

void LC_RasterChain::row(const int* pixels, int width, int y, std::vector<Segment>& chain)
{
    const int w = width;
    const int ov = overscanPixels;
    const bool odd = (y & 1) != 0;
    const int* line = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
    if (overscan) {
        add(chain, odd ? w + ov : -ov, y, 0);
    }
    for (int i = 0; i < w; ++i) {
        const int c = odd ? w - 1 - i : i;
        const int q = powers[levelOfPixel(line[c])];
        // Pixel c covers [c, c + 1]: going left, its run begins at its right edge.
        const int edge = odd ? c + 1 : c;
        if (i == 0 || q != previous) {
            add(chain, edge, y, q);
        }
        if (i == w - 1) {
            add(chain, odd ? 1 : w - 1, y, q);
        }
        previous = q;
    }
    add(chain, odd ? 0 : w, y, 0);
    if (overscan) {
        add(chain, odd ? -ov : w + ov, y, 0);
    }
    add(chain, odd ? (overscan ? -ov : 0) : (overscan ? w + ov : w), y + 1, 0);
}
