// Job writer across a machine's modes: a toolpath is milled in depth passes only in a CNC mode and burnt as its
// shape's outline in a laser mode (job, preview and frame alike), a mill's head rises to the safe height before it
// moves in X or Y and before it parks, its Z feeds keep the cutting spindle speed, and every S word stays in the
// machine's scale.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "gcode_job_support.h"
#include "lc_jobbox.h"
#include "lc_millrings.h"
#include "lc_rivivizeposition.h"
#include "rs_constants.h"
#include "rs_polyline.h"
#include "rs_toolpathconfig.h"

using namespace gcodetest;

namespace {

// The layer the shapes are cut on: 40 % of the scale.
constexpr int kModesLayerPower = 40;
// Scales of the mill: its own, and the S1000 a machine's $30 may give.
constexpr int kMillScale = 13000;
constexpr int kAcceptedScale = 1000;
// Not the walk's default, so that a height written from anywhere else shows.
constexpr double kStockSafeHeight = 7.5;

enum class ModesToolpath { None, Contour, Pocket };

const char* toolpathName(ModesToolpath kind)
{
    switch (kind) {
    case ModesToolpath::Contour:
        return "contour";
    case ModesToolpath::Pocket:
        return "pocket";
    default:
        return "no toolpath";
    }
}

// A five-pointed star around (30, 30) on a layer of its own, and a line on another layer: the head travels between
// shapes and layers.
struct StarDrawing {
    Drawing d;
    RS_ToolpathConfig toolpath;
    RS_Polyline* shape = nullptr;

    explicit StarDrawing(ModesToolpath kind, RS_EngraveConfig** starLayer = nullptr)
    {
        RS_EngraveConfig* c01 = d.layer(2, "C01", RS2::EngraveLine, 4800, kModesLayerPower);
        RS_EngraveConfig* c02 = d.layer(4, "C02", RS2::EngraveLine, 1200, kModesLayerPower);
        auto* star = new RS_Polyline(&d.graphic);
        for (int k = 0; k < 10; ++k) {
            const double radius = k % 2 == 0 ? 20.0 : 8.0;
            const double angle = k * RS_Const::Pi / 5.0;
            star->addVertex({30.0 + radius * std::cos(angle), 30.0 + radius * std::sin(angle)});
        }
        star->setClosed(true, 0.0);
        shape = d.add(star, c01);
        d.line({60, 5}, {80, 5}, c02);
        if (kind != ModesToolpath::None) {
            toolpath.type =
                kind == ModesToolpath::Pocket ? RS_ToolpathConfig::PocketType : RS_ToolpathConfig::ContourType;
            toolpath.startDepth = 0.0;
            toolpath.maxDepth = 2.54;
            star->setToolpathConfig(&toolpath);
        }
        if (starLayer != nullptr) {
            *starLayer = c01;
        }
    }
};

// The mill preset in one of its modes: machine coordinates, its Z axis and its own S scale.
LC_Device::Settings millIn(RS2::ProcessType process, int scale)
{
    LC_Device::Settings d;
    d.deviceName = "Drumlin T2/T2S";
    d.processType = process;
    d.enableMachineCoordinates = true;
    d.enableZAxis = true;
    d.powerValueMax = scale;
    return d;
}

LC_Stock::Settings stockAt(double safeHeight)
{
    LC_Stock::Settings s;
    s.safeHeight = safeHeight;
    return s;
}

// The head's place as the lines put it, from where it stood before the job; Z words follow G90/G91 as X and Y do.
struct HeadTracker {
    double x, y, z;
    bool relative = false;

    // Reads one line; true when it moves in X or Y.
    bool read(const std::string& line)
    {
        if (line.empty() || line[0] == ';') {
            return false;
        }
        if (line.find("G90") != std::string::npos) {
            relative = false;
        }
        if (line.find("G91") != std::string::npos) {
            relative = true;
        }
        const auto w = words(line);
        if (has(w, 'Z')) {
            z = relative ? z + w.at('Z') : w.at('Z');
        }
        const bool planar = has(w, 'X') || has(w, 'Y');
        if (has(w, 'X')) {
            x = relative ? x + w.at('X') : w.at('X');
        }
        if (has(w, 'Y')) {
            y = relative ? y + w.at('Y') : w.at('Y');
        }
        return planar;
    }
};

std::vector<float> previewPoints(RS_Graphic& graphic, const LC_Device::Settings& device)
{
    LC_RivivIzePosition writer(device);
    writer.generate(&graphic);
    std::vector<float> xyz;
    std::vector<float> rgb;
    writer.savedPosition(&xyz, &rgb);
    xyz.insert(xyz.end(), rgb.begin(), rgb.end());
    return xyz;
}

} // namespace

TEST(GCodeJobModes, ToolpathsAreMilledOnlyInACncModeAndEverySWordStaysInTheScale)
{
    for (const RS2::ProcessType process : {RS2::ProcessCNC, RS2::ProcessLaser}) {
        for (const ModesToolpath kind : {ModesToolpath::None, ModesToolpath::Contour, ModesToolpath::Pocket}) {
            for (const int scale : {kMillScale, kAcceptedScale}) {
                const bool laser = process == RS2::ProcessLaser;
                SCOPED_TRACE(::testing::Message()
                             << (laser ? "laser" : "CNC") << ", " << toolpathName(kind) << ", S" << scale);
                StarDrawing star(kind);
                const LC_Device::Settings device = millIn(process, scale);
                const std::vector<std::string> lines = generate(star.d.graphic, device, stockAt(kStockSafeHeight));
                int zFeeds = 0;
                for (const std::string& line : lines) {
                    const auto w = words(line);
                    if (has(w, 'S')) {
                        EXPECT_GE(w.at('S'), 0.0) << line;
                        EXPECT_LE(w.at('S'), scale) << line;
                    }
                    if (laser) {
                        // No focus offset on these layers: a laser job has no Z word at all.
                        EXPECT_FALSE(has(w, 'Z')) << line;
                    }
                    zFeeds += has(w, 'Z') && line.find("G1") != std::string::npos ? 1 : 0;
                }
                EXPECT_EQ(zFeeds > 0, !laser && kind != ModesToolpath::None);
                if (!laser) {
                    continue;
                }
                // The toolpath stays on the shape and changes nothing of what a laser burns, shows or frames.
                StarDrawing plain(ModesToolpath::None);
                EXPECT_EQ(lines, generate(plain.d.graphic, device, stockAt(kStockSafeHeight)));
                EXPECT_EQ(previewPoints(star.d.graphic, device), previewPoints(plain.d.graphic, device));
                RS_Vector low;
                RS_Vector high;
                RS_Vector plainLow;
                RS_Vector plainHigh;
                ASSERT_TRUE(LC_JobBox::of(star.d.graphic, device, low, high));
                ASSERT_TRUE(LC_JobBox::of(plain.d.graphic, device, plainLow, plainHigh));
                EXPECT_EQ((std::vector<double>{low.x, low.y, high.x, high.y}),
                          (std::vector<double>{plainLow.x, plainLow.y, plainHigh.x, plainHigh.y}));
                EXPECT_EQ(star.shape->getToolpathConfig(true), kind == ModesToolpath::None ? nullptr : &star.toolpath);
            }
        }
    }
}

TEST(GCodeJobModes, TheMillRisesToTheSafeHeightBeforeItMovesInXOrYAndBeforeItParks)
{
    // Wherever a stopped job left the tool (here 1.272 mm deep at X130 Y-22), and whatever cut origin the device
    // keeps for its laser mode, a CNC job lifts first and never travels below the safe height.
    for (const RS2::CutOrigin origin : {RS2::CutOriginCurrent, RS2::CutOriginUser, RS2::CutOriginAbsolute}) {
        for (const bool finish : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "origin " << origin << (finish ? ", parks" : ""));
            StarDrawing star(ModesToolpath::Pocket);
            LC_Device::Settings device = millIn(RS2::ProcessCNC, kMillScale);
            device.cutOrigin = origin;
            device.enableFinish = finish;
            device.finishPosition = RS_Vector(5, 6);
            const std::vector<std::string> lines = generate(star.d.graphic, device, stockAt(kStockSafeHeight));

            HeadTracker head{130.0, -22.0, -1.272};
            bool movedInPlane = false;
            int travels = 0;
            for (const std::string& line : lines) {
                const bool rapid = line.rfind("G0 ", 0) == 0;
                const double zBefore = head.z;
                if (!head.read(line)) {
                    continue;
                }
                if (!movedInPlane || rapid) {
                    EXPECT_GE(zBefore, kStockSafeHeight - 1e-9) << line;
                    EXPECT_GE(head.z, kStockSafeHeight - 1e-9) << line;
                }
                movedInPlane = true;
                travels += rapid ? 1 : 0;
            }
            // Over the star and back out: the line without a toolpath is no part of a mill's job.
            EXPECT_GE(travels, 2);
            // The end: spindle off, absolute words, up, then the park.
            std::vector<std::string> end = {"M5", "G90", "G0 Z7.5"};
            if (finish) {
                end.insert(end.end(), {"; return to user-defined finish pos", "G0 X5 Y6"});
            }
            end.push_back("M2");
            ASSERT_GE(lines.size(), end.size());
            EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<std::ptrdiff_t>(end.size()), lines.end()),
                      end);
        }
    }
}

TEST(GCodeJobZ, EveryZFeedCarriesTheCuttingSpindleSpeedOfAMillAndTheBeamOffOfALaser)
{
    struct Case {
        const char* name;
        RS2::ProcessType process;
        bool focusOffset; // the laser layer is lowered by its Z offset around its cuts
        double spindlePercent;
    };
    const Case cases[] = {
        {"mill pocket", RS2::ProcessCNC, false, kModesLayerPower},
        {"laser focus offset", RS2::ProcessLaser, true, 0.0},
    };
    for (const Case& c : cases) {
        for (const int scale : {kMillScale, kAcceptedScale}) {
            SCOPED_TRACE(::testing::Message() << c.name << ", S" << scale);
            RS_EngraveConfig* starLayer = nullptr;
            StarDrawing star(c.process == RS2::ProcessCNC ? ModesToolpath::Pocket : ModesToolpath::None, &starLayer);
            starLayer->useZOffset = c.focusOffset;
            starLayer->zOffset = 2.0;
            LC_Device::Settings device = millIn(c.process, scale);
            device.enableMachineCoordinates = false;
            int zFeeds = 0;
            for (const std::string& line : generate(star.d.graphic, device, stockAt(kStockSafeHeight))) {
                const auto w = words(line);
                if (!has(w, 'Z') || line.rfind("G1", 0) != 0) {
                    continue;
                }
                ++zFeeds;
                ASSERT_TRUE(has(w, 'S')) << line;
                EXPECT_EQ(w.at('S'), c.spindlePercent * scale / 100.0) << line;
            }
            EXPECT_GT(zFeeds, 0);
        }
    }
}

TEST(GCodeJobModes, ALayerPowerPastItsRangeStaysInTheScale)
{
    // A damaged project file can hold any power: the star's S words stay in the machine's scale, at full or no
    // power (the line beside it keeps its 40 %).
    struct Case {
        int power;
        double s;
    };
    for (const Case c : {Case{250, kAcceptedScale}, Case{101, kAcceptedScale}, Case{-30, 0.0}}) {
        for (const RS2::ProcessType process : {RS2::ProcessCNC, RS2::ProcessLaser}) {
            SCOPED_TRACE(::testing::Message() << c.power << " %, " << (process == RS2::ProcessCNC ? "CNC" : "laser"));
            RS_EngraveConfig* starLayer = nullptr;
            StarDrawing star(ModesToolpath::Pocket, &starLayer);
            starLayer->maxPower = c.power;
            int atClampedPower = 0;
            for (const std::string& line :
                 generate(star.d.graphic, millIn(process, kAcceptedScale), stockAt(kStockSafeHeight))) {
                const auto w = words(line);
                if (has(w, 'S')) {
                    EXPECT_GE(w.at('S'), 0.0) << line;
                    EXPECT_LE(w.at('S'), kAcceptedScale) << line;
                    atClampedPower += w.at('S') == c.s ? 1 : 0;
                }
            }
            EXPECT_GT(atClampedPower, 0);
        }
    }
}
