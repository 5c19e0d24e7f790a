// Job preview points: the head's path as one coloured line strip, the layers in the order of the job the machine
// gets (kept aside, never written into the drawing), picture runs along the scan patterns, and the time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <vector>

#include <QImage>

#include "job_drawing.h"
#include "lc_positionjob.h"
#include "lc_previewpicture.h"
#include "lc_rivivizeposition.h"
#include "rs_arc.h"
#include "rs_group.h"
#include "lc_devicetestdoor.h"

namespace {

using jobtest::JobDrawing;
using PreviewRun = LC_RivivIzePosition::ColorSegment;

// One point of the strip with its colour in whole steps of 1/255.
struct Point {
    double x, y;
    int red, green, blue;
    bool operator==(const Point& o) const
    {
        return std::fabs(x - o.x) < 1e-5 && std::fabs(y - o.y) < 1e-5 && red == o.red && green == o.green
            && blue == o.blue;
    }
};

std::ostream& operator<<(std::ostream& out, const Point& p)
{
    return out << "(" << p.x << ", " << p.y << " rgb " << p.red << " " << p.green << " " << p.blue << ")";
}

constexpr Point travelAt(double x, double y) { return {x, y, 216, 216, 212}; }
constexpr Point redAt(double x, double y) { return {x, y, 255, 0, 0}; }
constexpr Point whiteAt(double x, double y) { return {x, y, 255, 255, 255}; }

std::vector<Point> pointsOf(const std::vector<float>& xyz, const std::vector<float>& rgb)
{
    EXPECT_EQ(xyz.size(), rgb.size());
    EXPECT_EQ(xyz.size() % 3, 0u);
    std::vector<Point> points;
    for (std::size_t k = 0; k + 2 < xyz.size() && k + 2 < rgb.size(); k += 3) {
        EXPECT_EQ(xyz[k + 2], 0.0f);
        points.push_back({xyz[k], xyz[k + 1], static_cast<int>(std::lround(rgb[k] * 255)),
                          static_cast<int>(std::lround(rgb[k + 1] * 255)),
                          static_cast<int>(std::lround(rgb[k + 2] * 255))});
    }
    return points;
}

class PreviewTest : public ::testing::Test {
protected:
    std::vector<Point> preview()
    {
        LC_RivivIzePosition writer(device);
        writer.generate(&d.graphic);
        std::vector<float> xyz;
        std::vector<float> rgb;
        writer.savedPosition(&xyz, &rgb);
        EXPECT_EQ(writer.pointCount(), 0u) << "the writer hands its points out";
        seconds = writer.estimatedSeconds();
        wholeSeconds = writer.getEstimatedTime();
        order = writer.layerOrder();
        return pointsOf(xyz, rgb);
    }

    JobDrawing d;
    LC_Device::Settings device;
    double seconds = -1;
    long wholeSeconds = -1;
    std::map<int, int> order;
};

} // namespace

// Compared and printed by the assertions, found by argument lookup.
bool operator==(const LC_RivivIzePosition::ColorSegment& a, const LC_RivivIzePosition::ColorSegment& b)
{
    return a.kind == b.kind && a.color == b.color && a.pixLen == b.pixLen;
}

void PrintTo(const LC_RivivIzePosition::ColorSegment& s, std::ostream* out)
{
    static const char* const names[] = {"X", "Y", "D", "V", "H"};
    *out << names[s.kind] << "(" << s.color << ", " << s.pixLen << ")";
}

TEST_F(PreviewTest, AnEmptyDrawingIsTheStartPointAlone)
{
    EXPECT_EQ(preview(), std::vector<Point>{travelAt(0, 0)});
    EXPECT_EQ(seconds, 0.0);
    EXPECT_TRUE(order.empty());
}

TEST_F(PreviewTest, ALineIsTwoTravelPointsThenTwoRedOnes)
{
    d.line(RS_Vector(0, 0), RS_Vector(10, 0), d.layer(2, "C01", 0));
    EXPECT_EQ(preview(), (std::vector<Point>{travelAt(0, 0), travelAt(0, 0), redAt(0, 0), redAt(10, 0)}));
    // 10 mm at 80 mm/s.
    EXPECT_DOUBLE_EQ(seconds, 0.125);
    EXPECT_EQ(wholeSeconds, 0);
}

TEST_F(PreviewTest, TheFirstAndLastMovesAreWhereTheMachinesJobMakesThem)
{
    // A 400 × 300 bed whose origin is the canvas's top right; a line from (10, 20) to (30, 20).
    const RS_Matrix turned(-1, 0, 0, -1, 400, 300);
    const struct {
        const char* what;
        RS_Matrix matrix;
        RS2::CutOrigin origin;
        bool finish;
        bool veltra;
        RS_Vector first;
        RS_Vector last;
    } cases[] = {
        {"absolute: from the origin, stays at the last cut", turned, RS2::CutOriginAbsolute, false, false,
         RS_Vector(400, 300), RS_Vector(30, 20)},
        {"absolute: from the origin back to it", turned, RS2::CutOriginAbsolute, true, false, RS_Vector(400, 300),
         RS_Vector(400, 300)},
        {"as drawn: from the origin back to it", RS_Matrix(), RS2::CutOriginAbsolute, true, false, RS_Vector(0, 0),
         RS_Vector(0, 0)},
        // The frame's lower corner on the machine is the line's right end on the canvas.
        {"from the head: from the frame's corner back to it", turned, RS2::CutOriginCurrent, false, false,
         RS_Vector(30, 20), RS_Vector(30, 20)},
        {"the vendor's job", turned, RS2::CutOriginAbsolute, true, true, RS_Vector(0, 0), RS_Vector(30, 20)},
    };
    d.line(RS_Vector(10, 20), RS_Vector(30, 20), d.layer(2, "C01", 0));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LC_DeviceTestDoor::setMatrix(device, c.matrix);
        device.cutOrigin = c.origin;
        device.enableFinish = c.finish;
        device.finishPosition = RS_Vector(0, 0);
        device.veltraJobs = c.veltra;
        const std::vector<Point> points = preview();
        ASSERT_GE(points.size(), 2u);
        EXPECT_EQ(points.front(), travelAt(c.first.x, c.first.y));
        EXPECT_NEAR(points.back().x, c.last.x, 1e-5);
        EXPECT_NEAR(points.back().y, c.last.y, 1e-5);
    }
}

TEST_F(PreviewTest, ALayerWithoutPowerBurnsWhite)
{
    RS_EngraveConfig* layer = d.layer(2, "C01", 0);
    layer->maxPower = 0;
    d.line(RS_Vector(0, 0), RS_Vector(10, 0), layer);
    EXPECT_EQ(preview(), (std::vector<Point>{travelAt(0, 0), travelAt(0, 0), whiteAt(0, 0), whiteAt(10, 0)}));
}

TEST_F(PreviewTest, EachChangeBetweenTravelAndBurnRepeatsThePointInTheNewColour)
{
    RS_EngraveConfig* layer = d.layer(2, "C01", 0);
    layer->speed = 600; // 10 mm/s
    d.line(RS_Vector(5, 0), RS_Vector(10, 0), layer);
    d.line(RS_Vector(10, 10), RS_Vector(20, 10), layer);
    const std::vector<Point> expected = {travelAt(0, 0),  travelAt(5, 0),   redAt(5, 0),   redAt(10, 0),
                                         travelAt(10, 0), travelAt(10, 10), redAt(10, 10), redAt(20, 10)};
    EXPECT_EQ(preview(), expected);
    // Travels are timed at the layer's speed like burns: 5 + 5 + 10 + 10 mm.
    EXPECT_DOUBLE_EQ(seconds, 3.0);
    EXPECT_EQ(wholeSeconds, 3);
}

TEST_F(PreviewTest, LayersAreShownInTheOrderOfTheMachinesJobWhileTheDrawingKeepsItsOrder)
{
    RS_EngraveConfig* c01 = d.layer(2, "C01", 5);
    RS_EngraveConfig* c02 = d.layer(4, "C02", 7);
    RS_EngraveConfig* unused = d.layer(6, "C03", 9);
    d.line(RS_Vector(0, 0), RS_Vector(1, 0), c02);
    d.line(RS_Vector(0, 1), RS_Vector(1, 1), c01);
    d.line(RS_Vector(0, 2), RS_Vector(1, 2), c02);
    struct Case {
        bool veltraJobs;
        std::map<int, int> order;
        std::vector<double> burnEndsY; // where each line's burn ends, in the order shown
    };
    const Case cases[] = {
        // A G-code job cuts its layers in list order.
        {false, {{2, 0}, {4, 1}}, {1, 0, 2}},
        // The vendor's controller gets them as the drawing meets them.
        {true, {{4, 0}, {2, 1}}, {0, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.veltraJobs ? "vendor job" : "G-code job");
        device.veltraJobs = c.veltraJobs;
        const std::vector<Point> points = preview();
        EXPECT_EQ(order, c.order);
        std::vector<double> ends;
        for (std::size_t k = 1; k < points.size(); ++k) {
            if (points[k] == redAt(1, points[k].y)) {
                ends.push_back(points[k].y);
            }
        }
        EXPECT_EQ(ends, c.burnEndsY);
        EXPECT_EQ(c01->order, 5);
        EXPECT_EQ(c02->order, 7);
        EXPECT_EQ(unused->order, 9);

        // The same through a snapshot of the current device, as the job page asks for it.
        const LC_Device::Settings current = LC_Device::snapshot();
        LC_DeviceTestDoor::restore(device);
        const LC_PositionJob::Result result = LC_PositionJob::preview(d.graphic);
        LC_DeviceTestDoor::restore(current);
        EXPECT_EQ(pointsOf(result.xyz, result.rgb), points);
        EXPECT_EQ(result.layerOrder, order);
        EXPECT_DOUBLE_EQ(result.estimatedTime, seconds);
    }
    // The G-code job itself cuts C01 first.
    const std::vector<std::string> job = gcodetest::generate(d.graphic, LC_Device::Settings());
    const auto layerAt = [&](const char* line) { return std::find(job.begin(), job.end(), line) - job.begin(); };
    EXPECT_LT(layerAt("; Layer C01"), layerAt("; Layer C02"));
}

TEST_F(PreviewTest, AGroupsMembersAreShownLastMemberFirst)
{
    RS_EngraveConfig* layer = d.layer(2, "C01", 0);
    auto* group = new RS_Group(&d.graphic, true);
    for (int k = 0; k < 3; ++k) {
        auto* line = new RS_Line(group, RS_Vector(0, k), RS_Vector(1, k));
        line->setEngraveConfig(layer);
        group->addEntity(line);
    }
    group->calculateBorders();
    d.graphic.addEntity(group);
    const std::vector<Point> points = preview();
    ASSERT_EQ(points.size(), 1u + 3u + 4u + 4u);
    EXPECT_EQ(points[1], travelAt(0, 2));
    EXPECT_EQ(points[3], redAt(1, 2));
    EXPECT_EQ(points[5], travelAt(0, 1));
    EXPECT_EQ(points[9], travelAt(0, 0));
}

TEST_F(PreviewTest, ABulgedPolylineIsShownAsTheArcTheMachineCuts)
{
    RS_EngraveConfig* layer = d.layer(2, "C01", 0);
    auto* polyline = new RS_Polyline(&d.graphic);
    polyline->addVertex(RS_Vector(0, 0), 1.0); // to (10, 0): a half circle below the chord, centre (5, 0)
    polyline->addVertex(RS_Vector(10, 0));
    polyline->addVertex(RS_Vector(10, 5));
    d.add(polyline, layer);
    const std::vector<Point> points = preview();
    ASSERT_GT(points.size(), 8u);
    EXPECT_EQ(points.back(), redAt(10, 5));
    // Every point of the arc lies on its circle, none on the chord between its ends.
    for (std::size_t k = 3; k + 2 < points.size(); ++k) {
        EXPECT_NEAR(std::hypot(points[k].x - 5, points[k].y), 5.0, 1e-4) << k;
    }
    EXPECT_LT(points[points.size() / 2].y, -1.0);
}

TEST_F(PreviewTest, FillRowsAlternateWithoutOverscanAndAFlatShapeHasNone)
{
    RS_EngraveConfig* fill = d.layer(2, "C01", 0, RS2::EngraveFill);
    d.polyline({{0, 0}, {10, 0}, {10, 0.05}, {0, 0.05}}, fill, true);
    EXPECT_EQ(preview(), (std::vector<Point>{travelAt(0, 0), travelAt(0, 0)}));

    d.polyline({{20, 0}, {30, 0}, {30, 0.35}, {20, 0.35}}, fill, true);
    const std::vector<Point> points = preview();
    // Rows lie on the clipping grid of 1/128 mm.
    const auto grid = [](double y) { return std::round(y * 128) / 128; };
    const double y1 = grid(0.1);
    const double y2 = grid(0.2);
    const double y3 = grid(0.3);
    const std::vector<Point> rows = {travelAt(20, y1), redAt(20, y1), redAt(30, y1), travelAt(30, y1),
                                     travelAt(30, y2), redAt(30, y2), redAt(20, y2), travelAt(20, y2),
                                     travelAt(20, y3), redAt(20, y3), redAt(30, y3)};
    ASSERT_EQ(points.size(), 2u + rows.size());
    EXPECT_EQ(std::vector<Point>(points.begin() + 2, points.end()), rows);
}

TEST_F(PreviewTest, PictureRunsFollowTheScanPattern)
{
    const int white = static_cast<int>(0xFFFFFFFFu);
    const int black = static_cast<int>(0xFF000000u);
    const std::vector<int> white3x2(6, white);
    const std::vector<int> white2x2(4, white);
    const std::vector<int> row = {black, black, white};
    using S = PreviewRun;
    const struct {
        const char* name;
        const std::vector<int>& pixels;
        int width, height, pattern;
        bool oneWay;
        std::vector<PreviewRun> expected;
    } cases[] = {
        {"rows",
         white3x2,
         3,
         2,
         0,
         false,
         {S::run(S::XSegment, 0, 3, false), S::separator(S::VSeparator), S::run(S::XSegment, 0, 3, true)}},
        {"rows one way",
         white3x2,
         3,
         2,
         0,
         true,
         {S::run(S::XSegment, 0, 3, false), S::run(S::XSegment, 0, 3, true), S::separator(S::VSeparator),
          S::run(S::XSegment, 0, 3, false), S::run(S::XSegment, 0, 3, true)}},
        {"columns",
         white3x2,
         3,
         2,
         1,
         false,
         {S::run(S::YSegment, 0, 2, false), S::separator(S::HSeparator), S::run(S::YSegment, 0, 2, true),
          S::separator(S::HSeparator), S::run(S::YSegment, 0, 2, false)}},
        {"diagonals",
         white2x2,
         2,
         2,
         2,
         false,
         {S::separator(S::VSeparator), S::run(S::DSegment, 0, 1, false), S::separator(S::HSeparator),
          S::run(S::DSegment, 0, 2, true), S::separator(S::HSeparator), S::run(S::DSegment, 0, 1, false),
          S::separator(S::VSeparator)}},
        // Grey to power: black is the layer's 40 % of the machine's 12000.
        {"runs of power", row, 3, 1, 0, false, {S::run(S::XSegment, 4800, 2, false), S::run(S::XSegment, 0, 1, false)}},
        {"no such pattern", white3x2, 3, 2, 3, false, {}},
    };
    LC_RivivIzePosition writer(device);
    for (const auto& c : cases) {
        RS_EngraveConfig layer(3);
        layer.scanPattern = c.pattern;
        layer.oneDirection = c.oneWay;
        EXPECT_EQ(writer.getSegments(c.pixels.data(), c.width, c.height, layer), c.expected) << c.name;
    }
}

TEST_F(PreviewTest, RunGreysDarkenWithPowerUpToTheLayersMaximum)
{
    const struct {
        int power, full;
        std::uint32_t grey;
    } cases[] = {
        {0, 12000, 0xFFFFFFFFu}, {6000, 12000, 0xFF7F7F7Fu}, {12000, 12000, 0xFF000000u}, {20000, 12000, 0xFF000000u},
        {150, 300, 0xFF7F7F7Fu}, {300, 300, 0xFF000000u},    {0, 0, 0xFFFFFFFFu},         {5, 0, 0xFF000000u},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LC_RivivIzePosition::formatLaserPower(c.power, c.full), c.grey) << c.power << " of " << c.full;
    }
    // Full power is the layer's maximum in machine units with grey to power, else the darkest level.
    LC_RivivIzePosition writer(device);
    RS_EngraveConfig layer(3);
    layer.maxPower = 30;
    layer.greyScalePower = true;
    EXPECT_EQ(writer.fullPowerValue(layer), 3600);
    layer.greyScalePower = false;
    EXPECT_EQ(writer.fullPowerValue(layer), 255);
}

TEST_F(PreviewTest, AWhitePictureIsWhiteRunsJoinedRowByRowTimedAsTravel)
{
    RS_EngraveConfig* layer = d.layer(3, "C01", 0, RS2::EngraveImage);
    d.image(jobtest::filledPicture(4, 3, Qt::white), RS_Vector(2, 1), 0.1, layer);
    const std::vector<Point> points = preview();
    const std::vector<Point> expected = {travelAt(0, 0), travelAt(2, 1),
                                         // Row 0 forward, one row up, row 1 back, one row up, row 2 forward.
                                         whiteAt(2, 1), whiteAt(2.4, 1), whiteAt(2.4, 1), whiteAt(2.4, 1.1),
                                         whiteAt(2.4, 1.1), whiteAt(2, 1.1), whiteAt(2, 1.1), whiteAt(2, 1.2),
                                         whiteAt(2, 1.2), whiteAt(2.4, 1.2)};
    EXPECT_EQ(points, expected);
    // The travel to the picture at 80 mm/s, then 14 pixels of runs at 50 mm/s.
    EXPECT_NEAR(seconds, std::hypot(2, 1) / 80 + 1.4 / 50, 1e-12);
}

TEST_F(PreviewTest, DarkPixelsAreShownInTheirPowersGrey)
{
    RS_EngraveConfig* layer = d.layer(3, "C01", 0, RS2::EngraveImage);
    layer->imageMode = RS2::DitherNewsprint;
    layer->maxPower = 50;
    QImage picture = jobtest::filledPicture(3, 1, Qt::white);
    picture.setPixel(0, 0, qRgb(0, 0, 0));
    d.image(picture, RS_Vector(0, 0), 0.1, layer);
    const std::vector<Point> points = preview();
    // Black burns at the layer's maximum, 50 % of the machine's: black; the burning run is timed at 80 mm/s.
    const std::vector<Point> expected = {travelAt(0, 0),    travelAt(0, 0),  {0, 0, 0, 0, 0},
                                         {0.1, 0, 0, 0, 0}, whiteAt(0.1, 0), whiteAt(0.3, 0)};
    EXPECT_EQ(points, expected);
    EXPECT_NEAR(seconds, 0.1 / 80 + 0.2 / 50, 1e-12);
}

TEST_F(PreviewTest, SavedPointsAreAppendedToArraysThatHoldSome)
{
    d.line(RS_Vector(0, 0), RS_Vector(10, 0), d.layer(2, "C01", 0));
    LC_RivivIzePosition writer(device);
    writer.generate(&d.graphic);
    std::vector<float> xyz = {7, 8, 0};
    std::vector<float> rgb = {0, 0, 0};
    writer.savedPosition(&xyz, &rgb);
    const std::vector<Point> points = pointsOf(xyz, rgb);
    ASSERT_EQ(points.size(), 5u);
    EXPECT_EQ(points[0], (Point{7, 8, 0, 0, 0}));
    EXPECT_EQ(points[4], redAt(10, 0));
    // Handed out once: a second call adds nothing.
    writer.savedPosition(&xyz, &rgb);
    EXPECT_EQ(xyz.size(), 15u);
}

// A picture is kept as the greys its runs burn, row 0 at its bottom, with the strip's points of each of its lines:
// a view that draws the picture instead of its runs cuts it after the lines the slider has reached.
TEST_F(PreviewTest, APictureIsKeptAsTheGreysItBurnsWithItsLinesAmongThePoints)
{
    // Four columns by three rows, every pixel its own grey, so that a turned or flipped copy shows.
    QImage source(4, 3, QImage::Format_ARGB32);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            source.setPixel(column, row, qRgb(40 * column + 10 * row, 40 * column + 10 * row, 40 * column + 10 * row));
    const struct {
        const char* name;
        int pattern;
        bool oneWay;
        LC_PreviewPicture::Lines lines;
        int lineCount;
    } cases[] = {
        {"rows", 0, false, LC_PreviewPicture::Rows, 3},
        {"rows one way", 0, true, LC_PreviewPicture::Rows, 3},
        {"columns", 1, false, LC_PreviewPicture::Columns, 4},
        {"diagonals", 2, false, LC_PreviewPicture::Diagonals, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        JobDrawing drawing;
        RS_EngraveConfig* layer = drawing.layer(3, "C01", 0, RS2::EngraveImage);
        layer->imageMode = RS2::DitherNone;
        layer->scanPattern = c.pattern;
        layer->oneDirection = c.oneWay;
        drawing.image(source, RS_Vector(5, 7), 0.1, layer);
        LC_RivivIzePosition writer(device);
        writer.generate(&drawing.graphic);
        std::vector<float> xyz;
        std::vector<float> rgb;
        writer.savedPosition(&xyz, &rgb);
        const std::vector<Point> points = pointsOf(xyz, rgb);
        const std::vector<LC_PreviewPicture> pictures = writer.takePictures();
        ASSERT_EQ(pictures.size(), 1u);
        const LC_PreviewPicture& kept = pictures.front();
        EXPECT_EQ(kept.lines, c.lines);
        EXPECT_NEAR(kept.left, 5, 1e-9);
        EXPECT_NEAR(kept.bottom, 7, 1e-9);
        EXPECT_NEAR(kept.pixelsPerMm, 10, 1e-9);
        ASSERT_EQ(kept.grey.size(), QSize(4, 3));
        ASSERT_EQ(kept.grey.format(), QImage::Format_Grayscale8);
        // Without grey to power a pixel burns its own darkness: it shows its own grey, the source's bottom row
        // first.
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 4; ++column)
                EXPECT_NEAR(qGray(kept.grey.pixel(column, row)), 40 * column + 10 * (2 - row), 2)
                    << column << "," << row;
        // The runs' points: from the one after the travel to the picture's corner to the strip's end.
        EXPECT_EQ(kept.firstPoint, 2);
        EXPECT_EQ(kept.endPoint, static_cast<int>(points.size()));
        ASSERT_EQ(static_cast<int>(kept.lineEnds.size()), c.lineCount);
        EXPECT_TRUE(std::is_sorted(kept.lineEnds.begin(), kept.lineEnds.end()));
        // A diagonal scan's last step leads nowhere: its last line ends before it.
        EXPECT_LE(kept.lineEnds.back(), kept.endPoint);
        for (int k = 0; k < c.lineCount; ++k) {
            EXPECT_EQ(kept.linesWithin(kept.lineEnds[k]), k + 1) << k;
            EXPECT_EQ(kept.linesWithin(kept.lineEnds[k] - 1), k) << k;
            // The last point of a row or a column lies on it.
            const Point& last = points[static_cast<std::size_t>(kept.lineEnds[k] - 1)];
            if (c.lines == LC_PreviewPicture::Rows)
                EXPECT_NEAR(last.y, 7 + 0.1 * k, 1e-5) << k;
            if (c.lines == LC_PreviewPicture::Columns)
                EXPECT_NEAR(last.x, 5 + 0.1 * k, 1e-5) << k;
        }
        EXPECT_EQ(kept.linesWithin(0), 0);
        // Handed out once.
        EXPECT_TRUE(writer.takePictures().empty());
    }
}

TEST_F(PreviewTest, APicturesPointsFollowTheStripItIsAppendedTo)
{
    LC_PreviewPicture picture;
    picture.firstPoint = 2;
    picture.endPoint = 9;
    picture.lineEnds = {4, 9};
    picture.shift(10);
    EXPECT_EQ(picture.firstPoint, 12);
    EXPECT_EQ(picture.endPoint, 19);
    EXPECT_EQ(picture.lineEnds, (std::vector<int>{14, 19}));
    EXPECT_EQ(picture.linesWithin(13), 0);
    EXPECT_EQ(picture.linesWithin(14), 1);
    EXPECT_EQ(picture.linesWithin(100), 2);
}
