// Image raster output: the run chain, its G-code, placement of the picture, power levels and no drift.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QImage>
#include <QString>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "gcode_burn_machine.h"
#include "lc_devicetestdoor.h"
#include "gcode_job_support.h"
#include "gcode_layer_run.h"
#include "lc_device.h"
#include "lc_gcodejob.h"
#include "lc_rivivizegcode.h"
#include "lc_stock.h"
#include "rs_engraveconfig.h"
#include "rs_graphic.h"
#include "rs_image.h"
#include "rs_polyline.h"

using Segment = LC_RivivIzeGCode::ColorSegment;

// Found by argument lookup from the algorithms, so outside the unnamed namespace.
bool operator==(const Segment& a, const Segment& b) { return a.x == b.x && a.y == b.y && a.power == b.power; }

std::ostream& operator<<(std::ostream& out, const Segment& s)
{
    return out << "(" << s.x << ", " << s.y << ", " << s.power << ")";
}

namespace {

constexpr int kImageId = 3;

class ImageRasterTest : public ::testing::Test {
protected:
    ImageRasterTest()
    {
        auto* config = new RS_EngraveConfig(kImageId);
        config->mode = RS2::EngraveImage;
        config->name = "C01";
        config->speed = 4800;
        config->minPower = 0;
        config->maxPower = 40;
        config->resolution = 10.0;
        config->imageMode = RS2::DitherFloydSteinberg;
        graphic.getEngraveLayerList()->add(config);
        layer = config;
    }

    // The picture saved under a name of this test, placed with its bottom-left at insertion, mmPerPixel wide.
    RS_Image* addImage(const QImage& picture, const RS_Vector& insertion, double mmPerPixel, const char* tag = "")
    {
        return gcodetest::addPicture(graphic, picture, insertion, mmPerPixel, layer, "raster", tag);
    }

    std::vector<std::string> generate() { return runLayerJob(graphic, device, machine); }

    std::vector<std::string> layerMoves() { return movesOfLayer(generate()); }

    // Burnt x intervals per row, touching pieces of one row joined.
    std::map<double, std::vector<std::pair<double, double>>> rows() const
    {
        std::map<double, std::vector<std::pair<double, double>>> out;
        for (const BurnMachine::Burn& b : machine.burns) {
            EXPECT_NEAR(b.y0, b.y1, 1e-9);
            out[std::round(b.y0 * 1000) / 1000].emplace_back(std::min(b.x0, b.x1), std::max(b.x0, b.x1));
        }
        for (auto& row : out) {
            std::vector<std::pair<double, double>>& pieces = row.second;
            std::sort(pieces.begin(), pieces.end());
            std::vector<std::pair<double, double>> joined;
            for (const auto& p : pieces) {
                if (!joined.empty() && p.first <= joined.back().second + 1e-6) {
                    joined.back().second = std::max(joined.back().second, p.second);
                } else {
                    joined.push_back(p);
                }
            }
            pieces = joined;
        }
        return out;
    }

    RS_Graphic graphic;
    RS_EngraveConfig* layer = nullptr;
    LC_Device::Settings device;
    BurnMachine machine;
};

} // namespace

TEST_F(ImageRasterTest, OneRowBlackImageGivesItsSegmentsAndMoves)
{
    std::vector<int> black(10, static_cast<int>(0xFF000000u));
    LC_RivivIzeGCode writer(device, LC_Stock::Settings());
    writer.extractSegment(black.data(), 10, 1, layer);
    const std::vector<Segment> expected = {{-20, 0, 0}, {0, 0, 40}, {9, 0, 40}, {10, 0, 0}, {30, 0, 0}, {30, 1, 0}};
    EXPECT_EQ(writer.rasterSegments(), expected);

    addImage(gcodetest::filledPicture(10, 1, Qt::black), RS_Vector(0, 0), 0.1);
    const std::vector<std::string> moves = layerMoves();
    const std::vector<std::string> written = {"G1 X-2F4800S0", "G1 X2",   "G1 X0.9S4800",
                                              "G1 X0.1",       "G1 X2S0", "G1 Y0.1"};
    EXPECT_EQ(moves, written);
    // The layer keeps its power range; the raster leaves where pixel (0, 0) lies.
    EXPECT_EQ(layer->maxPower, 40);
    EXPECT_EQ(layer->minPower, 0);
    EXPECT_DOUBLE_EQ(layer->imageOrigin.x, 0.0);
    EXPECT_DOUBLE_EQ(layer->imageOrigin.y, 0.0);
    const std::vector<std::string> lines = generate();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "; Image @ 80 mm/sec, 40% power"), lines.end());
}

TEST_F(ImageRasterTest, WhiteImageWritesOnlyZeroPowerMovesAndTheWidthIsTruncated)
{
    // 25.57 mm at 10 pixels/mm: 255 pixels, so the row with its overscan spans -2 .. 25.5 + 2 mm.
    addImage(gcodetest::filledPicture(2557, 10, Qt::white), RS_Vector(0, 0), 0.01);
    const std::vector<std::string> moves = layerMoves();
    EXPECT_FALSE(moves.empty());
    EXPECT_TRUE(machine.burns.empty());
    EXPECT_NEAR(machine.minX, -2.0, 1e-9);
    EXPECT_NEAR(machine.maxX, 27.5, 1e-9);
    for (const std::string& m : moves) {
        EXPECT_EQ(m.find("S4800"), std::string::npos) << m;
    }
}

TEST_F(ImageRasterTest, OddRowsBurnTheSamePixelsAsEvenRows)
{
    // Columns 0, 3, 4 and 7 black in every row: each row, whichever way it runs, burns those pixels.
    QImage picture = gcodetest::filledPicture(8, 4, Qt::white);
    for (int r = 0; r < 4; ++r) {
        for (int c : {0, 3, 4, 7}) {
            picture.setPixelColor(c, r, Qt::black);
        }
    }
    addImage(picture, RS_Vector(0, 0), 0.1);
    generate();
    const auto burnt = rows();
    ASSERT_EQ(burnt.size(), 4u);
    for (const auto& row : burnt) {
        ASSERT_EQ(row.second.size(), 3u) << row.first;
        const double edges[3][2] = {{0.0, 0.1}, {0.3, 0.5}, {0.7, 0.8}};
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(row.second[k].first, edges[k][0], 1e-9) << row.first;
            EXPECT_NEAR(row.second[k].second, edges[k][1], 1e-9) << row.first;
        }
    }
}

TEST_F(ImageRasterTest, PictureLandsOnItsOutlineWhenTurnedOrMirrored)
{
    // Left half black, at 1 mm a pixel and 1 pixel/mm.
    layer->resolution = 1.0;
    QImage picture = gcodetest::filledPicture(4, 4, Qt::white);
    for (int r = 0; r < 4; ++r) {
        picture.setPixelColor(0, r, Qt::black);
        picture.setPixelColor(1, r, Qt::black);
    }
    picture.setPixelColor(0, 0, Qt::white); // a white top-left corner marks the top
    RS_Image* image = addImage(picture, RS_Vector(0, 0), 1.0);
    generate();
    auto burnt = rows();
    ASSERT_EQ(burnt.size(), 4u);
    for (const auto& row : burnt) {
        ASSERT_EQ(row.second.size(), 1u);
        EXPECT_NEAR(row.second[0].first, row.first == 3.0 ? 1.0 : 0.0, 1e-9) << row.first;
        EXPECT_NEAR(row.second[0].second, 2.0, 1e-9) << row.first;
    }

    // Mirrored about the y axis: the box is -4 .. 0 and the black half on its right.
    image->mirror(RS_Vector(0, 0), RS_Vector(0, 1));
    generate();
    burnt = rows();
    ASSERT_EQ(burnt.size(), 4u);
    for (const auto& row : burnt) {
        ASSERT_EQ(row.second.size(), 1u);
        EXPECT_NEAR(row.second[0].first, -2.0, 1e-9) << row.first;
        EXPECT_NEAR(row.second[0].second, row.first == 3.0 ? -1.0 : 0.0, 1e-9) << row.first;
    }
    image->mirror(RS_Vector(0, 0), RS_Vector(0, 1));

    // Turned a quarter left about the origin: the black half becomes the bottom half of -4 .. 0 by 0 .. 4.
    image->rotate(RS_Vector(0, 0), M_PI / 2);
    generate();
    burnt = rows();
    ASSERT_EQ(burnt.size(), 2u);
    EXPECT_NEAR(burnt.begin()->first, 0.0, 1e-9);
    for (const auto& row : burnt) {
        ASSERT_EQ(row.second.size(), 1u);
        // The white top-left pixel turns to the bottom-left.
        EXPECT_NEAR(row.second[0].first, row.first == 0.0 ? -3.0 : -4.0, 1e-9) << row.first;
        EXPECT_NEAR(row.second[0].second, 0.0, 1e-9) << row.first;
    }
}

TEST_F(ImageRasterTest, NonIntegerResolutionDoesNotDrift)
{
    // 12.7 pixels/mm, runs of three pixels over 100 mm: every run edge is where its pixel edge is.
    const double res = 12.7;
    layer->resolution = res;
    const int w = 1270;
    QImage picture = gcodetest::filledPicture(w, 3, Qt::white);
    for (int c = 0; c < w; ++c) {
        if ((c / 3) % 2 == 0) {
            for (int r = 0; r < 3; ++r) {
                picture.setPixelColor(c, r, Qt::black);
            }
        }
    }
    addImage(picture, RS_Vector(10, 20), 1.0 / res);
    generate();
    ASSERT_GT(machine.burns.size(), 400u);
    double worst = 0.0;
    for (const BurnMachine::Burn& b : machine.burns) {
        for (double x : {b.x0, b.x1}) {
            const double pixels = (x - 10.0) * res;
            worst = std::max(worst, std::fabs(pixels - std::round(pixels)) / res);
        }
    }
    // Within a word's rounding, not a growing sum of them.
    EXPECT_LT(worst, 0.0006);
    const auto burnt = rows();
    ASSERT_FALSE(burnt.empty());
    EXPECT_NEAR(burnt.rbegin()->second.back().second, 10.0 + 1269.0 / res, 0.0006);
}

TEST_F(ImageRasterTest, GreyLevelsGiveIntermediatePowersAndNegativeInvertsThem)
{
    layer->imageMode = RS2::DitherNone;
    addImage(gcodetest::filledPicture(10, 2, QColor(128, 128, 128)), RS_Vector(0, 0), 0.1);
    // Grey 128: level 127 of 255, 40 % x 127 / 255 = 19 %, S2280.
    std::vector<std::string> moves = layerMoves();
    EXPECT_TRUE(std::any_of(moves.begin(), moves.end(),
                            [](const std::string& m) { return m.find("S2280") != std::string::npos; }));
    // Inverted: grey 127, level 128, 20 %, S2400.
    layer->negative = true;
    moves = layerMoves();
    EXPECT_TRUE(std::any_of(moves.begin(), moves.end(),
                            [](const std::string& m) { return m.find("S2400") != std::string::npos; }));
    EXPECT_EQ(layer->maxPower, 40);
}

TEST_F(ImageRasterTest, PixelPowerRule)
{
    LC_RivivIzeGCode writer(device, LC_Stock::Settings());
    struct Case {
        unsigned int pixel;
        int minPower, maxPower, power;
    };
    const Case cases[] = {
        {0xFF000000u, 0, 40, 40},                             // black
        {0xFFFFFFFFu, 0, 40, 0},                              // white
        {0x00000000u, 0, 40, 0},                              // transparent, whatever its colour
        {0x00FF0000u, 10, 40, 0},                             // transparent: off, not the minimum
        {0xFF7F7F7Fu, 0, 40, 20},                             // level 128
        {0xFFFE0000u, 10, 100, 10},                           // level 1: 10 + 90 / 255, truncated
        {0xFFFE0000u, 0, 255, 1},   {0x80000000u, 0, 40, 20}, // half-transparent black: level 128
        {0xFF00FFFFu, 0, 40, 40},                             // only red counts
    };
    for (const Case& c : cases) {
        layer->minPower = c.minPower;
        layer->maxPower = c.maxPower;
        int pixel = static_cast<int>(c.pixel);
        EXPECT_EQ(writer.getPixelColor(&pixel, 1, 1, 0, 0, layer), c.power) << std::hex << c.pixel;
    }
}

TEST_F(ImageRasterTest, ChainRowEndsAndDuplicatePoints)
{
    LC_RivivIzeGCode writer(device, LC_Stock::Settings());
    // Two rows of a black-white-black picture: the second runs right to left from its right edges.
    const int B = static_cast<int>(0xFF000000u);
    const int W = static_cast<int>(0xFFFFFFFFu);
    std::vector<int> pixels = {B, W, B, B, W, B};
    writer.extractSegment(pixels.data(), 3, 2, layer);
    const std::vector<Segment> expected = {{-20, 0, 0}, {0, 0, 40},  {1, 0, 0},  {2, 0, 40}, {3, 0, 0},
                                           {23, 0, 0},  {23, 1, 0},  {3, 1, 40}, {2, 1, 0},  {1, 1, 40},
                                           {0, 1, 0},   {-20, 1, 0}, {-20, 2, 0}};
    EXPECT_EQ(writer.rasterSegments(), expected);
    // A raster of height 0 has no segment; addSegment drops only an exact repeat of the last one.
    LC_RivivIzeGCode empty(device, LC_Stock::Settings());
    empty.extractSegment(pixels.data(), 3, 0, layer);
    EXPECT_TRUE(empty.rasterSegments().empty());
    empty.addSegment(1, 2, 3);
    empty.addSegment(1, 2, 3);
    empty.addSegment(1, 2, 4);
    EXPECT_EQ(empty.rasterSegments().size(), 2u);
}

TEST_F(ImageRasterTest, SecondImageTravelsToItsCornerAndQuadrantFollowsTheMachine)
{
    addImage(gcodetest::filledPicture(10, 1, Qt::black), RS_Vector(0, 0), 0.1, "a");
    addImage(gcodetest::filledPicture(10, 1, Qt::black), RS_Vector(5, 5), 0.1, "b");
    LC_DeviceTestDoor::setMatrix(device, RS_Matrix(-1, 0, 0, 1, 100, 0));
    const std::vector<std::string> lines = generate();
    // From the first raster's end (97, 0.1) to the second's corner (95, 5) at power 0.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "G1 X-2Y4.9S0"), lines.end());
    EXPECT_EQ(layer->scanQuadrant, 1);
    EXPECT_DOUBLE_EQ(layer->imageOrigin.x, 5.0);
    const auto burnt = rows();
    ASSERT_EQ(burnt.size(), 2u);
    // Mapped through the machine's mirror: the pictures lie at 99 .. 100 and 94 .. 95.
    EXPECT_NEAR(burnt.at(0.0)[0].first, 99.0, 1e-9);
    EXPECT_NEAR(burnt.at(0.0)[0].second, 100.0, 1e-9);
    EXPECT_NEAR(burnt.at(5.0)[0].first, 94.0, 1e-9);
    EXPECT_NEAR(burnt.at(5.0)[0].second, 95.0, 1e-9);
    LC_DeviceTestDoor::setMatrix(device, RS_Matrix(1, 0, 0, -1, 0, 100));
    generate();
    EXPECT_EQ(layer->scanQuadrant, 3);
}

TEST_F(ImageRasterTest, ImageWithoutPictureOrSizeWritesNothing)
{
    auto* image = new RS_Image(&graphic,
                               RS_ImageData(0, RS_Vector(0, 0), RS_Vector(1, 0), RS_Vector(0, 1), RS_Vector(10, 10),
                                            "/nonexistent/picture.png", 50, 50, 0));
    image->setEngraveConfig(layer);
    graphic.addEntity(image);
    EXPECT_TRUE(layerMoves().empty());
    EXPECT_TRUE(machine.burns.empty());
}

TEST_F(ImageRasterTest, TurnedPictureBurnsAsItIsDrawn)
{
    // An "F" of bars, 40 x 60 pixels at 0.25 mm a pixel, turned 30 degrees: the burns drawn back into a
    // picture must show the same turned "F".
    QImage picture = gcodetest::filledPicture(40, 60, Qt::white);
    for (int r = 0; r < 60; ++r) {
        for (int c = 0; c < 40; ++c) {
            const bool stem = c < 10;
            const bool top = r < 10;
            const bool middle = r >= 25 && r < 35 && c < 30;
            if (stem || top || middle) {
                picture.setPixelColor(c, r, Qt::black);
            }
        }
    }
    RS_Image* image = addImage(picture, RS_Vector(20, 10), 0.25);
    image->rotate(RS_Vector(20, 10), M_PI / 6);
    generate();
    ASSERT_FALSE(machine.burns.empty());

    // Burns back into a 10 pixels/mm picture of the drawing from (0, 0) to (40, 40), top row first.
    QImage burnt(400, 400, QImage::Format_RGB32);
    burnt.fill(Qt::white);
    for (const BurnMachine::Burn& b : machine.burns) {
        const int row = 399 - static_cast<int>(std::floor(b.y0 * 10 + 1e-6));
        for (int col = static_cast<int>(std::round(std::min(b.x0, b.x1) * 10));
             col < static_cast<int>(std::round(std::max(b.x0, b.x1) * 10)); ++col) {
            if (row >= 0 && row < 400 && col >= 0 && col < 400) {
                burnt.setPixelColor(col, row, Qt::black);
            }
        }
    }
    EXPECT_TRUE(burnt.save(QString(TK_TEST_OUTPUT_DIR) + "/raster_turned_F_burns.png"));

    // Where the drawing says black is burnt, and white is not, away from the edges of the bars.
    const double c30 = std::cos(M_PI / 6), s30 = std::sin(M_PI / 6);
    int checked = 0, wrong = 0;
    for (int r = 0; r < 60; ++r) {
        for (int c = 0; c < 40; ++c) {
            // Skip pixels next to a change of colour: a pixel of the turned raster straddles them.
            bool edge = false;
            for (int dr = -1; dr <= 1; ++dr) {
                for (int dc = -1; dc <= 1; ++dc) {
                    const int rr = std::clamp(r + dr, 0, 59), cc = std::clamp(c + dc, 0, 39);
                    edge = edge || picture.pixelColor(cc, rr) != picture.pixelColor(c, r);
                }
            }
            if (edge) {
                continue;
            }
            // The pixel's centre in the drawing: right and up from the bottom-left corner, turned.
            const double u = (c + 0.5) * 0.25, v = (59 - r + 0.5) * 0.25;
            const double x = 20 + u * c30 - v * s30, y = 10 + u * s30 + v * c30;
            const bool black = picture.pixelColor(c, r) == QColor(Qt::black);
            // The burn of raster row i runs at its bottom edge: sample half a raster pixel lower.
            const int col = static_cast<int>(std::floor(x * 10)),
                      row = 399 - static_cast<int>(std::floor(y * 10 - 0.5));
            const bool burn = burnt.pixelColor(col, row) == QColor(Qt::black);
            ++checked;
            wrong += black != burn ? 1 : 0;
        }
    }
    EXPECT_GT(checked, 1000);
    EXPECT_LT(wrong, checked / 50) << wrong << " of " << checked;
}

TEST_F(ImageRasterTest, FillAndImageLayersComeOutOfTheJobExport)
{
    auto* fill = new RS_EngraveConfig(2);
    fill->mode = RS2::EngraveFill;
    fill->name = "C00";
    graphic.getEngraveLayerList()->add(fill);
    auto* square = new RS_Polyline(&graphic);
    for (const RS_Vector& c : {RS_Vector(0, 0), RS_Vector(5, 0), RS_Vector(5, 5), RS_Vector(0, 5)}) {
        square->addVertex(c);
    }
    square->setClosed(true, 0.0);
    square->setEngraveConfig(fill);
    graphic.addEntity(square);
    addImage(gcodetest::filledPicture(20, 10, Qt::black), RS_Vector(10, 0), 0.1);

    const std::string path = std::string(TK_TEST_OUTPUT_DIR) + "/raster_job_export.nc";
    const LC_GCodeJob::Result result = LC_GCodeJob::exportFile(graphic, path);
    ASSERT_TRUE(result.saved) << result.error;
    EXPECT_GT(result.estimatedTime, 0.0);
    std::ifstream in(path);
    std::vector<LC_GrblCommand> lines;
    for (std::string line; std::getline(in, line);) {
        lines.emplace_back(line, 0, false);
    }
    std::vector<std::string> texts;
    for (const LC_GrblCommand& c : lines) {
        texts.push_back(c.toString());
    }
    // The image layer comes first in the list, the fill layer second.
    const auto image = std::find(texts.begin(), texts.end(), "; Image @ 80 mm/sec, 40% power");
    const auto scan = std::find(texts.begin(), texts.end(), "; Scan @ 80 mm/sec, 40% power");
    ASSERT_NE(image, texts.end());
    ASSERT_NE(scan, texts.end());
    EXPECT_LT(image, scan);
    machine.run(lines);
    const auto burnt = rows();
    // Ten image rows at 0 .. 0.9 mm burn 10 .. 12 mm; fill rows burn 0 .. 5 mm.
    int imageRows = 0, fillRows = 0;
    for (const auto& row : burnt) {
        for (const auto& piece : row.second) {
            if (piece.first >= 9.999) {
                EXPECT_NEAR(piece.first, 10.0, 1e-6);
                EXPECT_NEAR(piece.second, 12.0, 1e-6);
                ++imageRows;
            } else {
                EXPECT_NEAR(piece.first, 0.0, 1e-6);
                EXPECT_NEAR(piece.second, 5.0, 1e-6);
                ++fillRows;
            }
        }
    }
    EXPECT_EQ(imageRows, 10);
    EXPECT_EQ(fillRows, 49);
}

TEST_F(ImageRasterTest, FillAndImageLayersSwitchTheBeamOnLasersWithoutPwm)
{
    // Without PWM the layer header turns the beam off (M5); each burning row piece and run turns it on again.
    auto* fill = new RS_EngraveConfig(2);
    fill->mode = RS2::EngraveFill;
    fill->name = "C00";
    graphic.getEngraveLayerList()->add(fill);
    auto* square = new RS_Polyline(&graphic);
    for (const RS_Vector& c : {RS_Vector(0, 0), RS_Vector(5, 0), RS_Vector(5, 5), RS_Vector(0, 5)}) {
        square->addVertex(c);
    }
    square->setClosed(true, 0.0);
    square->setEngraveConfig(fill);
    graphic.addEntity(square);
    addImage(gcodetest::filledPicture(20, 10, Qt::black), RS_Vector(10, 0), 0.1);
    device.enablePWM = false;

    generate();
    int imageBurns = 0;
    int fillBurns = 0;
    for (const BurnMachine::Burn& b : machine.burns) {
        (std::min(b.x0, b.x1) >= 9.999 ? imageBurns : fillBurns) += 1;
    }
    EXPECT_GE(imageBurns, 10); // one run per image row
    EXPECT_GE(fillBurns, 40);  // a 5 mm square at 0.1 mm rows
    EXPECT_FALSE(machine.beamOn) << "the job must end with the beam off";
    // Pens and on/off lasers ignore S: lead-ins, run-outs and steps between rows must be made with M5.
    EXPECT_EQ(machine.darkMovesWithBeamOn, 0);
}

TEST_F(ImageRasterTest, PictureFollowsTheMachineTransformAndTheOriginMode)
{
    // Left half black, 4 x 2 pixels at 1 mm a pixel, with its bottom-left at (5, 5).
    layer->resolution = 1.0;
    QImage picture = gcodetest::filledPicture(4, 2, Qt::white);
    for (int r = 0; r < 2; ++r) {
        picture.setPixelColor(0, r, Qt::black);
        picture.setPixelColor(1, r, Qt::black);
    }
    addImage(picture, RS_Vector(5, 5), 1.0);
    // Mirrored in x about x = 25: the black half lands on 16 .. 18 (rows at y 5 and 6).
    LC_DeviceTestDoor::setMatrix(device, RS_Matrix(-1, 0, 0, 1, 25, 0));
    generate();
    auto burnt = rows();
    ASSERT_EQ(burnt.size(), 2u);
    for (const auto& row : burnt) {
        ASSERT_EQ(row.second.size(), 1u) << row.first;
        EXPECT_NEAR(row.second[0].first, 18.0, 1e-9) << row.first;
        EXPECT_NEAR(row.second[0].second, 20.0, 1e-9) << row.first;
    }
    // Current-position mode: the job starts at the picture's corner, so the burns start at 0.
    LC_DeviceTestDoor::setMatrix(device, RS_Matrix());
    device.cutOrigin = RS2::CutOriginCurrent;
    generate();
    burnt = rows();
    ASSERT_EQ(burnt.size(), 2u);
    EXPECT_NEAR(burnt.begin()->first, 0.0, 1e-9);
    for (const auto& row : burnt) {
        ASSERT_EQ(row.second.size(), 1u) << row.first;
        EXPECT_NEAR(row.second[0].first, 0.0, 1e-9) << row.first;
        EXPECT_NEAR(row.second[0].second, 2.0, 1e-9) << row.first;
    }
}
