// Job-preview position writer: points and colours of the head's path, picture runs by scan pattern, the time.
#include "lc_rivivizeposition.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include <QImage>

#include "lc_rasterchain.h"
#include "lc_rivivizegcode.h"
#include "lc_rivivizeveltra.h"
#include "lc_stock.h"
#include "rs_engraveconfig.h"
#include "rs_graphic.h"
#include "rs_matrix.h"
#include "rs_units.h"

namespace {
// Scan patterns of a picture's runs.
constexpr int ScanRows = 0;
constexpr int ScanColumns = 1;
constexpr int ScanDiagonals = 2;
// Runs of a darkness level below this burn nothing that shows, when levels are not turned into power.
constexpr int FastLevel = 126;

LC_JobWalk::Options previewWalkOptions(const LC_Device::Settings& device)
{
    LC_JobWalk::Options options;
    // Drawing millimetres: the identity matrix. Scrubbing the preview shows the cuts in the order the machine
    // makes them.
    options.order = device.veltraJobs ? LC_RivivIzeVeltra::JobOrder : LC_RivivIzeGCode::JobOrder;
    options.layerTravels = true;
    options.keepArcs = false;
    options.ownFills = false;
    // A mill's preview shows what its job cuts: the rings of its toolpaths, and nothing else.
    options.cncPasses = device.mills();
    options.toolpathsOnly = device.mills();
    options.fillOverscan = false;
    return options;
}

bool isEven(int n) { return (n & 1) == 0; }

// An output point of the machine's job back in drawing millimetres. A matrix without an inverse is used as it
// is: the point still lands somewhere defined.
RS_Vector drawingPointOf(const RS_Matrix& matrix, const RS_Vector& p)
{
    return (matrix.isInvertible() ? matrix.inverted() : matrix).map(p);
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Runs

void LC_RivivIzePosition::ColorSegment::toPositionNumber(int& x, int& y, int quadrant) const
{
    const int n = pixLen;
    // Signs of the x and y steps per quadrant of a run along a row (x) or a column (y).
    static constexpr std::array<int, 4> AlongX{1, 1, -1, -1};
    static constexpr std::array<int, 4> AlongY{1, -1, -1, 1};
    if (quadrant < 0 || quadrant > 3) {
        return;
    }
    const auto q = static_cast<std::size_t>(quadrant);
    switch (kind) {
    case XSegment:
    case HSeparator:
        x += AlongX[q] * n;
        break;
    case YSegment:
    case VSeparator:
        y += AlongY[q] * n;
        break;
    case DSegment:
        x += AlongX[q] * n;
        y += AlongY[q] * n;
        break;
    }
}

bool LC_RivivIzePosition::ColorSegment::fast(const RS_EngraveConfig& config) const
{
    return config.greyScalePower ? color == 0 : color < FastLevel;
}

// ---------------------------------------------------------------------------------------------------------
// Life cycle

LC_RivivIzePosition::LC_RivivIzePosition() : LC_RivivIzePosition(LC_Device::snapshot()) {}

LC_RivivIzePosition::LC_RivivIzePosition(const LC_Device::Settings& d)
    : device(d), deviceMaxPower(d.powerValueMax), walk(previewWalkOptions(d)), plan(d.motionLimits)
{}

LC_RivivIzePosition::~LC_RivivIzePosition() = default;

void LC_RivivIzePosition::generate(RS_Graphic* graphic)
{
    if (graphic == nullptr) {
        return;
    }
    layerPlaces.clear();
    RS_Vector min;
    RS_Vector max;
    LC_JobWalk::drawingBox(*graphic, min, max);
    // A G-code job starts and ends where the writer of the machine's job puts the head, through the page matrix;
    // the vendor's job starts at the drawing's origin, or at its corner where it counts from that.
    RS_Vector start(0.0, 0.0, 0.0);
    RS_Vector end(false);
    if (!device.veltraJobs) {
        const auto [first, last] = LC_RivivIzeGCode(device, LC_Stock::Settings{}).headEnds(*graphic, &placed);
        start = drawingPointOf(device.pageMatrix(), first);
        start.z = 0.0;
        if (last.valid) {
            end = drawingPointOf(device.pageMatrix(), last);
            end.z = 0.0;
        }
    } else {
        placed = LC_RivivIzeVeltra(device).placementOf(*graphic);
        if (placed.from() != LC_JobPlacement::From::Machine) {
            start = drawingPointOf(device.pageMatrix(), placed.zero());
            start.z = 0.0;
        }
    }
    currentPosition = start;
    positionPathMoveTo(currentPosition, 0);
    walk.walkLayers(*graphic, *this);
    if (end.valid) {
        positionPathMoveTo(end, 0, true);
    }
    estimatedTime += plan.finish();
}

LC_ExportContent LC_RivivIzePosition::content(RS_Graphic& graphic) const { return walk.content(walk.plan(graphic)); }

void LC_RivivIzePosition::savedPosition(std::vector<float>* xyzOut, std::vector<float>* rgbOut)
{
    auto handOut = [](std::vector<float>& own, std::vector<float>* out) {
        if (out != nullptr) {
            if (out->empty()) {
                out->swap(own);
            } else {
                out->insert(out->end(), own.begin(), own.end());
            }
        }
        own.clear();
        own.shrink_to_fit();
    };
    handOut(xyz, xyzOut);
    handOut(rgb, rgbOut);
}

// ---------------------------------------------------------------------------------------------------------
// Points

void LC_RivivIzePosition::addPoint(const RS_Vector& p, std::uint32_t colour)
{
    lastColour = colour;
    xyz.push_back(static_cast<float>(p.x));
    xyz.push_back(static_cast<float>(p.y));
    xyz.push_back(0.0f);
    rgb.push_back(static_cast<float>((colour >> 16) & 0xFFu) / 255.0f);
    rgb.push_back(static_cast<float>((colour >> 8) & 0xFFu) / 255.0f);
    rgb.push_back(static_cast<float>(colour & 0xFFu) / 255.0f);
}

void LC_RivivIzePosition::repeatLast(std::uint32_t colour)
{
    if (xyz.empty()) {
        return;
    }
    const std::size_t n = xyz.size();
    const float x = xyz[n - 3];
    const float y = xyz[n - 2];
    const float z = xyz[n - 1];
    lastColour = colour;
    xyz.push_back(x);
    xyz.push_back(y);
    xyz.push_back(z);
    rgb.push_back(static_cast<float>((colour >> 16) & 0xFFu) / 255.0f);
    rgb.push_back(static_cast<float>((colour >> 8) & 0xFFu) / 255.0f);
    rgb.push_back(static_cast<float>(colour & 0xFFu) / 255.0f);
}

void LC_RivivIzePosition::positionPathMoveTo(const RS_Vector& p, int speed, bool rapid)
{
    if (!LC_JobWalk::isFinite(p)) {
        return;
    }
    // After a burn or a picture's runs the travel starts in its own colour.
    if (laserOn || lastColour != TravelColour) {
        repeatLast(TravelColour);
    }
    addPoint(p, TravelColour);
    estimatedTime += plan.move(currentPosition, p, speed, rapid);
    currentPosition = p;
    laserOn = false;
}

void LC_RivivIzePosition::positionPathLineTo(const RS_Vector& p, int speed, int power)
{
    if (!LC_JobWalk::isFinite(p)) {
        return;
    }
    const std::uint32_t colour = power != 0 ? BurnColour : NoPowerColour;
    if (!laserOn) {
        repeatLast(colour);
    }
    addPoint(p, colour);
    estimatedTime += plan.move(currentPosition, p, speed);
    currentPosition = p;
    laserOn = true;
}

// ---------------------------------------------------------------------------------------------------------
// What the walk tells

void LC_RivivIzePosition::beginLayer(const Layer& layer)
{
    const int place = static_cast<int>(layerPlaces.size());
    layerPlaces.emplace(layer.config.id, place);
    // The opening goes to the first path, which then records no travel of its own.
    if (layer.start.valid) {
        positionPathMoveTo(layer.start, layer.config.speed, true);
    }
}

void LC_RivivIzePosition::endLayer(const Layer&) {}

void LC_RivivIzePosition::beginBlock(const Block&) {}

void LC_RivivIzePosition::endBlock(const Block&) {}

void LC_RivivIzePosition::travel(const RS_Vector& to, const Feed& feed)
{
    // Fill rows travel at their speed, as the job writes them; other travels are rapids.
    positionPathMoveTo(to, feed.speed, !feed.rows);
}

void LC_RivivIzePosition::cut(const RS_Vector& to, const Feed& feed) { positionPathLineTo(to, feed.speed, feed.power); }

// The preview draws arcs as the short lines the walk cuts them into.
bool LC_RivivIzePosition::arc(const Arc&, const Feed&) { return false; }

void LC_RivivIzePosition::circle(const RS_Vector& start, double radius, const Feed& feed)
{
    for (const RS_Vector& p : LC_JobWalk::circlePoints(start, radius)) {
        positionPathLineTo(p, feed.speed, feed.power);
    }
}

// The preview is flat; the walk plans no CNC passes for it.
void LC_RivivIzePosition::plunge(double, double, int) {}

void LC_RivivIzePosition::lift(double) {}

// Fill rows tell burning from travel by their moves.
void LC_RivivIzePosition::beam(bool) {}

bool LC_RivivIzePosition::picture(const Picture& picture)
{
    imageLine2Line(picture);
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Pictures

int LC_RivivIzePosition::getPixelColor(const int* pixels, int width, int column, int row, int minPower, int maxPower,
                                       bool greyToPower) const
{
    const int level = LC_RasterChain::pixelLevel(pixels[static_cast<std::size_t>(row) * width + column]);
    if (level == 0 || !greyToPower) {
        return level;
    }
    const int maxP = static_cast<int>(deviceMaxPower * maxPower / 100.0);
    const int minP = static_cast<int>(deviceMaxPower * minPower / 100.0);
    return static_cast<int>((maxP - minP) * level / 255.0 + minP);
}

int LC_RivivIzePosition::fullPowerValue(const RS_EngraveConfig& config) const
{
    return config.greyScalePower ? static_cast<int>(deviceMaxPower * config.maxPower / 100.0) : 255;
}

std::uint32_t LC_RivivIzePosition::formatLaserPower(int power, int full)
{
    int grey = 0;
    if (full > 0) {
        grey = static_cast<int>(-255.0 / full * power + 255.0);
    } else {
        grey = power > 0 ? 0 : 255;
    }
    grey = std::clamp(grey, 0, 255);
    return 0xFF000000u + static_cast<std::uint32_t>(grey) * 0x010101u;
}

std::array<int, 256> LC_RivivIzePosition::levelPowers(const RS_EngraveConfig& config) const
{
    std::array<int, 256> powers{};
    for (int level = 0; level < 256; ++level) {
        const int grey = 255 - level;
        const int pixel = static_cast<int>(0xFF000000u | (static_cast<unsigned>(grey) << 16));
        powers[static_cast<std::size_t>(level)] =
            getPixelColor(&pixel, 1, 0, 0, config.minPower, config.maxPower, config.greyScalePower);
    }
    return powers;
}

std::vector<LC_RivivIzePosition::ColorSegment> LC_RivivIzePosition::getSegments(const int* pixels, int width,
                                                                                int height,
                                                                                const RS_EngraveConfig& config) const
{
    std::vector<ColorSegment> list;
    const int pattern = config.scanPattern;
    if (pixels == nullptr || width <= 0 || height <= 0
        || (pattern != ScanRows && pattern != ScanColumns && pattern != ScanDiagonals)) {
        return list;
    }
    const std::array<int, 256> powerOfLevel = levelPowers(config);
    const bool oneWay = config.oneDirection;
    // One line: count pixels read from first on by step; a run closes where the power changes, the line's last
    // run after its last pixel.
    auto readLine = [&](ColorSegment::Kind kind, bool reversed, int count, std::size_t first, std::ptrdiff_t step) {
        int length = -1;
        int color = -1;
        std::size_t index = first;
        for (int k = 0; k < count; ++k, index = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(index) + step)) {
            ++length;
            const int d = powerOfLevel[static_cast<std::size_t>(LC_RasterChain::pixelLevel(pixels[index]))];
            if (color != -1 && color != d) {
                list.push_back(ColorSegment::run(kind, color, length, reversed));
                length = 0;
            }
            color = d;
        }
        list.push_back(ColorSegment::run(kind, color, length + 1, reversed));
    };
    const auto w = static_cast<std::ptrdiff_t>(width);
    const auto at = [w](int column, int row) { return static_cast<std::size_t>(row * w + column); };

    if (pattern == ScanRows || pattern == ScanColumns) {
        const bool rows = pattern == ScanRows;
        const int lines = rows ? height : width;
        const int length = rows ? width : height;
        const ColorSegment::Kind kind = rows ? ColorSegment::XSegment : ColorSegment::YSegment;
        const std::ptrdiff_t along = rows ? 1 : w;
        for (int i = 0; i < lines; ++i) {
            const bool reversed = !(isEven(i) || oneWay);
            const std::size_t start = rows ? at(reversed ? width - 1 : 0, i) : at(i, reversed ? height - 1 : 0);
            readLine(kind, reversed, length, start, reversed ? -along : along);
            if (oneWay) {
                list.push_back(ColorSegment::run(kind, 0, length, true));
            }
            if (i < lines - 1) {
                list.push_back(ColorSegment::separator(rows ? ColorSegment::VSeparator : ColorSegment::HSeparator));
            }
        }
        return list;
    }

    // Diagonals: line i holds the pixels whose column and row add up to i.
    list.push_back(ColorSegment::separator(ColorSegment::VSeparator));
    const int shorter = std::min(width, height);
    const int longer = std::max(width, height);
    for (int i = 0; i < width + height - 1; ++i) {
        const int lo = std::max(0, i - height + 1);
        const int hi = i - std::max(0, i - width + 1);
        const bool reversed = !(isEven(i) || oneWay);
        const int first = reversed ? hi : lo;
        // From column j at row i - j to column j + 1 at row i - j - 1.
        readLine(ColorSegment::DSegment, reversed, hi - lo + 1, at(first, i - first), reversed ? w - 1 : 1 - w);
        if (oneWay) {
            list.push_back(ColorSegment::run(ColorSegment::DSegment, 0, hi - lo + 1, true));
        }
        ColorSegment::Kind next = ColorSegment::VSeparator;
        if (i < shorter - 1) {
            next = isEven(i) && !oneWay ? ColorSegment::HSeparator : ColorSegment::VSeparator;
        } else if (i < longer - 1) {
            next = height >= width ? ColorSegment::VSeparator : ColorSegment::HSeparator;
        } else {
            next = isEven(i) && !oneWay ? ColorSegment::VSeparator : ColorSegment::HSeparator;
        }
        list.push_back(ColorSegment::separator(next));
    }
    return list;
}

void LC_RivivIzePosition::imageLine2Line(const Picture& picture)
{
    const RS_EngraveConfig& config = picture.config;
    const QImage& raster = picture.raster;
    const double res = picture.resolution;
    const auto* pixels = reinterpret_cast<const int*>(raster.constBits());
    const std::vector<ColorSegment> list = getSegments(pixels, raster.width(), raster.height(), config);
    // Two points a run: room for them at once, growing as push_back would, so that a large picture moves the
    // points it follows a few times, not once per doubling.
    const std::size_t needed = xyz.size() + 6 * list.size();
    if (needed > xyz.capacity()) {
        const std::size_t room = std::max(needed, 2 * xyz.capacity());
        xyz.reserve(room);
        rgb.reserve(room);
    }
    int x = 0;
    int y = 0;
    double fastPixels = 0.0;
    double burnPixels = 0.0;
    auto pointAt = [&](int column, int row) {
        return walk.map(RS_Vector(picture.min.x + column / res, picture.min.y + row / res, 0.0));
    };
    const bool planned = plan.limitsKnown();
    const int full = fullPowerValue(config);
    LC_PreviewPicture kept = burntPicture(picture);
    kept.firstPoint = static_cast<int>(pointCount());
    bool lineHasRun = false;
    for (const ColorSegment& s : list) {
        if (s.isSeparator() && lineHasRun) {
            kept.lineEnds.push_back(static_cast<int>(pointCount()));
        }
        lineHasRun = !s.isSeparator();
        s.toPositionNumber(x, y, config.scanQuadrant);
        const std::uint32_t grey = formatLaserPower(s.color, full);
        repeatLast(grey);
        const RS_Vector at = pointAt(x, y);
        addPoint(at, grey);
        (s.fast(config) ? fastPixels : burnPixels) += std::abs(s.pixLen);
        if (planned) {
            // The job runs every run at the layer's speed, the blank ones with the beam at zero.
            estimatedTime += plan.move(currentPosition, at, config.speed);
            currentPosition = at;
        }
    }
    if (lineHasRun) {
        kept.lineEnds.push_back(static_cast<int>(pointCount()));
    }
    kept.endPoint = static_cast<int>(pointCount());
    if (!list.empty()) {
        pictures.push_back(std::move(kept));
    }
    if (list.empty() || planned) {
        return;
    }
    currentPosition = pointAt(x, y);
    estimatedTime += fastPixels / res / RasterTravelSpeed;
    // Burning runs are timed at whole millimetres per second; a layer slower than one has its exact speed.
    const int wholeSpeed = RS_Units::wholePerSecond(config.speed);
    if (wholeSpeed > 0) {
        estimatedTime += burnPixels / res / wholeSpeed;
    } else if (config.speed > 0) {
        estimatedTime += burnPixels / res / RS_Units::perMinuteToPerSecond(config.speed);
    }
}

LC_PreviewPicture LC_RivivIzePosition::burntPicture(const Picture& picture) const
{
    const RS_EngraveConfig& config = picture.config;
    const QImage& raster = picture.raster;
    LC_PreviewPicture kept;
    kept.left = picture.min.x;
    kept.bottom = picture.min.y;
    kept.pixelsPerMm = picture.resolution;
    kept.lines = config.scanPattern == ScanColumns ? LC_PreviewPicture::Columns
        : config.scanPattern == ScanDiagonals      ? LC_PreviewPicture::Diagonals
                                                   : LC_PreviewPicture::Rows;
    // The grey of every darkness level, as the runs are coloured.
    const std::array<int, 256> powers = levelPowers(config);
    const int full = fullPowerValue(config);
    std::array<uchar, 256> greyOfLevel{};
    for (std::size_t level = 0; level < greyOfLevel.size(); ++level) {
        greyOfLevel[level] = static_cast<uchar>(formatLaserPower(powers[level], full) & 0xFFu);
    }
    kept.grey = QImage(raster.width(), raster.height(), QImage::Format_Grayscale8);
    if (kept.grey.isNull()) {
        return kept;
    }
    for (int row = 0; row < raster.height(); ++row) {
        const auto* pixels = reinterpret_cast<const int*>(raster.constScanLine(row));
        uchar* greys = kept.grey.scanLine(row);
        for (int column = 0; column < raster.width(); ++column) {
            greys[column] = greyOfLevel[static_cast<std::size_t>(LC_RasterChain::pixelLevel(pixels[column]))];
        }
    }
    return kept;
}
