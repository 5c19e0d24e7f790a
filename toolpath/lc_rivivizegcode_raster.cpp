// G-code job writer, image raster: paints, greys and dithers a picture and sweeps it as runs of equal power.
#include "lc_rivivizegcode.h"

#include <array>
#include <cmath>
#include <limits>

#include <QImage>
#include <QPainter>
#include <QTransform>

#include "lc_imagetransform.h"
#include "rs_engraveconfig.h"
#include "rs_image.h"

namespace {
constexpr unsigned int OpaqueWhite = 0xFFFFFFFFu;
// Lines reserved beyond a raster for the layer and file ends written after it.
constexpr std::size_t LinesAfterRaster = 4096;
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

RS_Vector LC_RivivIzeGCode::ColorSegment::toSegmentPosition(const RS_EngraveConfig* layer) const
{
    return RS_Vector(layer->imageOrigin.x + x / layer->resolution, layer->imageOrigin.y + y / layer->resolution, 0.0);
}

void LC_RivivIzeGCode::writeImage(RS_Image* image)
{
    // The layer header travelled to this image's corner; whatever happens below, the next path must write
    // its own travel.
    const bool headerWentHere = firstMove;
    firstMove = false;
    if (image == nullptr) {
        return;
    }
    RS_EngraveConfig* layer = image->getEngraveConfig(true);
    const QImage* picture = image->getOriginalImage();
    const RS_Vector min = image->getMin();
    const RS_Vector max = image->getMax();
    if (layer == nullptr || picture == nullptr || picture->isNull() || !std::isfinite(layer->resolution)
        || layer->resolution <= 0.0 || !std::isfinite(min.x) || !std::isfinite(min.y) || !std::isfinite(max.x)
        || !std::isfinite(max.y)) {
        return;
    }
    const double res = layer->resolution;

    layer->imageOrigin.x = min.x;
    layer->imageOrigin.y = min.y;
    const RS_Matrix& m = device.matrix;
    if (m.m11() > 0.0 && m.m22() > 0.0) {
        layer->scanQuadrant = 0;
    } else if (m.m11() < 0.0 && m.m22() > 0.0) {
        layer->scanQuadrant = 1;
    } else if (m.m11() < 0.0 && m.m22() < 0.0) {
        layer->scanQuadrant = 2;
    } else if (m.m11() > 0.0 && m.m22() < 0.0) {
        layer->scanQuadrant = 3;
    }

    // Truncated to whole pixels, but a box of exactly n pixels must not lose one to rounding noise
    // (5.1 - 5 is just below 0.1).
    const double columns = std::trunc(res * (max.x - min.x) + PixelSlack);
    const double rows = std::trunc(res * (max.y - min.y) + PixelSlack);
    if (!(columns >= 1.0) || !(rows >= 1.0) || columns > std::numeric_limits<int>::max()
        || rows > std::numeric_limits<int>::max()) {
        return;
    }
    QImage raster(static_cast<int>(columns), static_cast<int>(rows), QImage::Format_ARGB32);
    if (raster.isNull()) {
        return; // more pixels than can be held
    }
    raster.fill(OpaqueWhite);
    {
        // Picture point (u, v), v growing down from the picture's top-left drawn at (0, -height), lies at
        // insertion + (m11·u + m12·v, -m21·u - m22·v) in the drawing; raster row 0 is the box's bottom.
        const RS_ImageData data = image->getData();
        const RS_Matrix& pm = data.matrix;
        const QTransform toRaster(res * pm.m11(), -res * pm.m21(), res * pm.m12(), -res * pm.m22(),
                                  res * (data.insertionPoint.x - min.x), res * (data.insertionPoint.y - min.y));
        QPainter painter(&raster);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.setTransform(toRaster);
        painter.drawImage(QPointF(0.0, -picture->height()), *picture);
    }

    int* pixels = reinterpret_cast<int*>(raster.bits());
    const int width = raster.width();
    const int height = raster.height();
    LC_ImageTransform::grayScale(pixels, width, height, GreyWeight, GreyWeight, GreyWeight, GreyOffset, GreyFactor,
                                 layer->negative, GreyFormula);
    LC_ImageTransform::ditherImage(pixels, width, height, layer->imageMode);

    if (!headerWentHere) {
        append(gcodePathMoveTo(convertToGCode(min), layer));
    }
    const bool zOffset = isLaser() && device.enableZAxis && layer->useZOffset;
    if (zOffset) {
        append(gcodePathMoveZTo(-layer->zOffset, layer));
    }
    imageLine2Line(pixels, width, height, layer);
    if (zOffset) {
        append(gcodePathLineZTo(0.0, layer));
    }
}

void LC_RivivIzeGCode::loadImageL2L(int* pixels, int width, int height, RS_EngraveConfig* layer)
{
    imageLine2Line(pixels, width, height, layer);
}

void LC_RivivIzeGCode::imageLine2Line(int* pixels, int width, int height, RS_EngraveConfig* layer)
{
    rasterSegmentList.clear();
    if (layer == nullptr || !(layer->resolution > 0.0)) {
        return;
    }
    extractSegment(pixels, width, height, layer);

    const int minPower = layer->minPower;
    const int maxPower = layer->maxPower;
    // Room for the raster and what follows it (layer and file end): growing a list of millions of lines
    // by doubling would hold it twice for a moment.
    commandList.reserve(commandList.size() + rasterSegmentList.size() + LinesAfterRaster);
    // Lasers without PWM and pen tools obey M3/M5 alone, whatever S says: the beam is on for burning runs only.
    const bool switchedByM3 = !device.enablePWM;
    bool beamOn = false;
    for (std::size_t k = 0; k < rasterSegmentList.size(); ++k) {
        const RS_Vector p = convertToGCode(rasterSegmentList[k].toSegmentPosition(layer));
        // A move burns with the power of the run it ends.
        layer->maxPower = rasterSegmentList[k == 0 ? 0 : k - 1].power;
        const bool burns = k > 0 && layer->maxPower > 0;
        if (switchedByM3 && burns != beamOn) {
            append(burns ? "M3" : "M5");
            beamOn = burns;
        }
        append(gcodePathLineTo(p, layer));
    }
    if (beamOn) {
        append("M5");
    }
    layer->minPower = minPower;
    layer->maxPower = maxPower;
    std::vector<ColorSegment>().swap(rasterSegmentList);
}

int LC_RivivIzeGCode::getPixelColor(int* pixels, int width, int height, int x, int y, RS_EngraveConfig* layer) const
{
    if (pixels == nullptr || layer == nullptr || x < 0 || y < 0 || x >= width || y >= height) {
        return 0;
    }
    const int pixel = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x];
    return powerOfLevel(levelOfPixel(pixel), layer->minPower, layer->maxPower);
}

void LC_RivivIzeGCode::addSegment(int x, int y, int power)
{
    if (!rasterSegmentList.empty()) {
        const ColorSegment& last = rasterSegmentList.back();
        if (last.x == x && last.y == y && last.power == power) {
            return;
        }
    }
    rasterSegmentList.emplace_back(x, y, power);
}

void LC_RivivIzeGCode::extractSegment(int* pixels, int width, int height, RS_EngraveConfig* layer)
{
    if (pixels == nullptr || layer == nullptr || width < 0 || height <= 0) {
        return;
    }
    std::array<int, 256> powers{};
    for (int level = 0; level < 256; ++level) {
        powers[level] = powerOfLevel(level, layer->minPower, layer->maxPower);
    }
    const int ov = overscan ? static_cast<int>(layer->resolution * (overscanTime * (layer->speed / 60.0))) : 0;
    const int w = width;

    int previous = -1;
    for (int y = 0; y < height; ++y) {
        const bool odd = (y & 1) != 0;
        const int* row = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        if (overscan) {
            addSegment(odd ? w + ov : -ov, y, 0);
        }
        for (int i = 0; i < w; ++i) {
            const int c = odd ? w - 1 - i : i;
            const int q = powers[levelOfPixel(row[c])];
            // Pixel c covers [c, c + 1]: going left, its run begins at its right edge.
            const int edge = odd ? c + 1 : c;
            if (i == 0 || q != previous) {
                addSegment(edge, y, q);
            }
            if (i == w - 1) {
                addSegment(odd ? 1 : w - 1, y, q);
            }
            previous = q;
        }
        addSegment(odd ? 0 : w, y, 0);
        if (overscan) {
            addSegment(odd ? -ov : w + ov, y, 0);
        }
        addSegment(odd ? (overscan ? -ov : 0) : (overscan ? w + ov : w), y + 1, 0);
    }
}
