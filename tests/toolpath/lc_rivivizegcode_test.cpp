// Job writer: the file frame, layer walk, move words, vector paths and CNC passes, checked line by line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include <QImage>

#include "gcode_job_support.h"
#include "lc_devicetestdoor.h"
#include "lc_clipperpaths.h"
#include "lc_jobbox.h"
#include "lc_millcut.h"
#include "rs_arc.h"
#include "rs_character.h"
#include "rs_circle.h"
#include "rs_clipart.h"
#include "rs_constants.h"
#include "rs_ellipse.h"
#include "rs_group.h"
#include "rs_polybezier.h"
#include "rs_polyline.h"
#include "rs_text.h"
#include "rs_toolpathconfig.h"
#include "rs_utility.h"

using namespace gcodetest;

namespace {

LC_Device::Settings laser(RS2::CutOrigin origin = RS2::CutOriginAbsolute)
{
    LC_Device::Settings d;
    d.processType = RS2::ProcessLaser;
    d.cutOrigin = origin;
    return d;
}

LC_Device::Settings cnc()
{
    LC_Device::Settings d;
    d.processType = RS2::ProcessCNC;
    return d;
}

// Lines between the header's "G00 G17 G40 G21 G54" and the end's "M9".
std::vector<std::string> body(const std::vector<std::string>& lines)
{
    auto from = std::find(lines.begin(), lines.end(), "G00 G17 G40 G21 G54");
    auto to = std::find(lines.begin(), lines.end(), "M9");
    if (from == lines.end() || to == lines.end() || to < from) {
        return {};
    }
    return std::vector<std::string>(from + 1, to);
}

bool contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

} // namespace

TEST(GCodeJobFrame, FirstExampleGivesExactlyItsLines)
{
    Drawing d;
    RS_EngraveConfig* c01 = d.layer(2, "C01");
    d.line({0, 0}, {10, 0}, c01);

    const std::vector<std::string> expected = {"; TavrinKep job",
                                               "; GRBL device profile, absolute coords",
                                               "; Bounds: X0 Y0 to X10 Y0",
                                               "",
                                               "G00 G17 G40 G21 G54",
                                               "G90",
                                               "M4",
                                               "; Cut @ 80 mm/sec, 40% power",
                                               "M8",
                                               "G0 X0Y0",
                                               "; Layer C01",
                                               "G1 X10F4800S4800",
                                               "M9",
                                               "G1 S0",
                                               "M5",
                                               "G90",
                                               "M2"};
    EXPECT_EQ(generate(d.graphic, laser()), expected);

    LC_RivivIzeGCode writer(laser(), LC_Stock::Settings());
    writer.generate(&d.graphic);
    // 10 mm at 80 mm/s.
    EXPECT_NEAR(writer.getEstimatedTime(), 0.125, 1e-12);
}

TEST(GCodeJobFrame, TheFirstLineNamesTheMachineTheJobWasMadeFor)
{
    Drawing d;
    d.line({0, 0}, {10, 0}, d.layer(2, "C01"));
    struct Case {
        const char* device;
        const char* line;
    };
    const Case cases[] = {
        {"Bench laser", "; TavrinKep job for Bench laser"},
        {"", "; TavrinKep job"},
        {" \t", "; TavrinKep job"},
        // A name stays one comment: what follows a line break in it is no command.
        {"Mine\nG1 X999", "; TavrinKep job for Mine G1 X999"},
    };
    const std::vector<std::string> unnamed = generate(d.graphic, laser());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        LC_Device::Settings device = laser();
        device.deviceName = c.device;
        const std::vector<std::string> lines = generate(d.graphic, device);
        ASSERT_EQ(lines.size(), unnamed.size());
        EXPECT_EQ(lines.front(), c.line);
        EXPECT_TRUE(std::equal(lines.begin() + 1, lines.end(), unnamed.begin() + 1));
    }
}

TEST(GCodeJobFrame, CurrentPositionJobMovesRelativeAndReturns)
{
    Drawing d;
    RS_EngraveConfig* c01 = d.layer(2, "C01");
    d.line({5, 5}, {15, 5}, c01);

    const auto lines = generate(d.graphic, laser(RS2::CutOriginCurrent));
    EXPECT_EQ(lines[1], "; GRBL device profile, current position");
    EXPECT_EQ(lines[2], "; Bounds: X0 Y0 to X10 Y0");
    EXPECT_EQ(body(lines)[0], "G91");
    // The head starts on the drawing's minimum corner, which is the line's start.
    EXPECT_TRUE(contains(lines, "G0 X0Y0"));
    EXPECT_TRUE(contains(lines, "G1 X10F4800S4800"));
    auto back = std::find(lines.begin(), lines.end(), "; return to starting pos");
    ASSERT_NE(back, lines.end());
    EXPECT_EQ(*(back + 1), "G0 X-10Y0");
    EXPECT_EQ(lines.back(), "M2");
}

TEST(GCodeJobFrame, TheBoundsAreThoseOfWhatTheJobHoldsAsTheFrameIs)
{
    // What burns spans X50-160 and Y50-120; the shapes a job leaves out (a hidden layer's, a hidden fill layer's
    // with its overscan, a layer's that is not in the list) are no part of the bounds. A current-position job starts
    // where its frame does, on the corner of what burns, and counts from there.
    struct Case {
        const char* name;
        RS2::CutOrigin origin;
        bool flipped;
        // Adds what the job leaves out, before the layer that is shown; stray is a layer outside the list.
        std::function<void(Drawing&, RS_EngraveConfig& stray)> leftOut;
        const char* bounds;
    };
    const auto hiddenLayer = [](Drawing& d, RS_EngraveConfig&) {
        RS_EngraveConfig* hidden = d.layer(4, "C02");
        hidden->visible = false;
        d.line({20, 20}, {300, 300}, hidden);
    };
    const std::vector<Case> cases = {
        {"hidden layer", RS2::CutOriginAbsolute, false, hiddenLayer, "; Bounds: X50 Y50 to X160 Y120"},
        {"hidden layer, user origin", RS2::CutOriginUser, false, hiddenLayer, "; Bounds: X50 Y50 to X160 Y120"},
        {"hidden layer, current position", RS2::CutOriginCurrent, false, hiddenLayer, "; Bounds: X0 Y0 to X110 Y70"},
        {"hidden layer, mirrored machine", RS2::CutOriginAbsolute, true, hiddenLayer,
         "; Bounds: X50 Y180 to X160 Y250"},
        // Its shapes lie within what burns: only its overscan could widen the bounds.
        {"hidden fill layer listed first", RS2::CutOriginAbsolute, false,
         [](Drawing& d, RS_EngraveConfig&) {
             RS_EngraveConfig* fill = d.layer(6, "F01", RS2::EngraveFill, 6000);
             fill->visible = false;
             d.line({60, 60}, {70, 70}, fill);
         },
         "; Bounds: X50 Y50 to X160 Y120"},
        {"layer missing from the list", RS2::CutOriginAbsolute, false,
         [](Drawing& d, RS_EngraveConfig& stray) {
             d.line({0, 0}, {300, 300}, &stray);
         },
         "; Bounds: X50 Y50 to X160 Y120"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RS_EngraveConfig stray(40);
        Drawing d;
        c.leftOut(d, stray);
        d.line({50, 50}, {160, 120}, d.layer(2, "C01"));
        LC_Device::Settings device = laser(c.origin);
        if (c.flipped) {
            LC_DeviceTestDoor::setMatrix(device, RS_Matrix(1, 0, 0, -1, 0, 300));
        }
        const auto lines = generate(d.graphic, device);
        EXPECT_EQ(lines[2], c.bounds);

        // The bounds line spans the job's cuts, measured from where the job starts.
        double b[4] = {0, 0, 0, 0};
        ASSERT_EQ(std::sscanf(lines[2].c_str(), "; Bounds: X%lf Y%lf to X%lf Y%lf", &b[0], &b[1], &b[2], &b[3]), 4);
        double lo[2] = {1e300, 1e300};
        double hi[2] = {-1e300, -1e300};
        for (const Move& m : trace(lines)) {
            if (m.motion == 1 && m.s > 0) {
                lo[0] = std::min({lo[0], m.x0, m.x1});
                lo[1] = std::min({lo[1], m.y0, m.y1});
                hi[0] = std::max({hi[0], m.x0, m.x1});
                hi[1] = std::max({hi[1], m.y0, m.y1});
            }
        }
        EXPECT_NEAR(lo[0], b[0], 1e-9);
        EXPECT_NEAR(lo[1], b[1], 1e-9);
        EXPECT_NEAR(hi[0], b[2], 1e-9);
        EXPECT_NEAR(hi[1], b[3], 1e-9);

        // The frame traces the same box: where the job's coordinates are the machine's, as they are; from the head,
        // from its lower corner.
        RS_Vector min;
        RS_Vector max;
        ASSERT_TRUE(LC_JobBox::of(d.graphic, device, min, max));
        const RS_Vector from = c.origin == RS2::CutOriginCurrent ? min : RS_Vector(0.0, 0.0);
        EXPECT_NEAR(min.x - from.x, b[0], 1e-9);
        EXPECT_NEAR(min.y - from.y, b[1], 1e-9);
        EXPECT_NEAR(max.x - from.x, b[2], 1e-9);
        EXPECT_NEAR(max.y - from.y, b[3], 1e-9);
    }

    // A job that holds nothing has the bounds of an empty drawing.
    RS_EngraveConfig unused(40);
    Drawing d;
    hiddenLayer(d, unused);
    EXPECT_EQ(generate(d.graphic, laser())[2], "; Bounds: X0 Y0 to X0 Y0");
}

TEST(GCodeJobFrame, CncJobIsAUserOriginJobWithoutLayerTravel)
{
    Drawing d;
    RS_EngraveConfig* c01 = d.layer(2, "C01");
    RS_ToolpathConfig contour;
    contour.maxDepth = 1.0;
    d.add(squareOutline(&d.graphic, 5, 10), c01)->setToolpathConfig(&contour);

    const auto lines = generate(d.graphic, cnc());
    EXPECT_EQ(lines[1], "; GRBL device profile, user origin");
    const std::vector<std::string> header(lines.begin() + 4, lines.begin() + 10);
    // Up to the safe height before the head moves to the work zero.
    const std::vector<std::string> expected = {"G00 G17 G40 G21 G54",         "G90", "G0 Z10", "G0 X0 Y0", "G91",
                                               "; Cut @ 80 mm/sec, 40% power"};
    EXPECT_EQ(header, expected);
    auto layer = std::find(lines.begin(), lines.end(), "; Cut @ 80 mm/sec, 40% power");
    ASSERT_NE(layer, lines.end());
    EXPECT_EQ(*(layer + 1), "M8");
    EXPECT_EQ(*(layer + 2), "; Layer C01");
    // The toolpath's own tool is asked for (the default end mill's number), with the spindle stopped.
    EXPECT_EQ(*(layer + 3), "M5");
    EXPECT_EQ(*(layer + 4), "T102M6");
    // The layer header travelled nowhere, so the contour travels to its ring's start itself (a cutter's radius
    // beside the square), where the spindle starts.
    EXPECT_EQ(*(layer + 5), "G0 X15.106Y3.416");
    EXPECT_EQ(*(layer + 6), "M3 S4800");
}

TEST(GCodeJobFrame, WithoutPwmTheLaserIsSwitchedAroundEveryEntity)
{
    Drawing d;
    RS_EngraveConfig* c01 = d.layer(2, "C01");
    d.line({0, 0}, {10, 0}, c01);
    d.line({0, 5}, {10, 5}, c01);
    LC_Device::Settings dev = laser();
    dev.enablePWM = false;

    const auto lines = generate(d.graphic, dev);
    const std::vector<std::string> expected = {"G90",     "; Cut @ 80 mm/sec, 40% power",
                                               "M8",      "M5",
                                               "G0 X0Y0", "; Layer C01",
                                               "M3",      "G1 X10F4800S4800",
                                               "M5",      "G0 X0Y5",
                                               "M3",      "G1 X10",
                                               "M5"};
    EXPECT_EQ(body(lines), expected);
    const std::vector<std::string> end(lines.end() - 4, lines.end());
    EXPECT_EQ(end, (std::vector<std::string>{"M9", "G1 S0", "G90", "M2"}));
}

TEST(GCodeJobWords, PowerIsTruncatedAndTinyRelativeWordsKeepTheirSign)
{
    Drawing d;
    RS_EngraveConfig* c01 = d.layer(2, "C01", RS2::EngraveLine, 4800, 29);
    d.line({0, 0}, {10, 0}, c01);
    d.line({9.9996, 0}, {20, 0}, c01);

    const auto lines = generate(d.graphic, laser(RS2::CutOriginCurrent));
    EXPECT_TRUE(contains(lines, "G1 X10F4800S3479"));
    // -0.0004 mm back to the second line's start.
    EXPECT_TRUE(contains(lines, "G0 X-0"));
}

TEST(GCodeJobWords, RotaryAxisWritesDegrees)
{
    Drawing d;
    RS_EngraveConfig* c01 = d.layer(2, "C01");
    const double quarter = RS_Const::Pi * 63.75 / 4.0;
    d.line({0, 0}, {0, quarter}, c01);
    LC_Device::Settings dev = laser();
    dev.rotaryMode = true;

    const auto lines = generate(d.graphic, dev);
    // A pure rotary move runs at the speed turned into degrees per minute.
    const std::string f = LC_RivivIzeGCode::numGCode(4800 * 360.0 / (RS_Const::Pi * 63.75));
    EXPECT_TRUE(contains(lines, "G1 A90F" + f + "S4800")) << ::testing::PrintToString(lines);
}

TEST(GCodeJobLayers, OrderFollowsTheListAndEqualWordsAreNotRepeated)
{
    Drawing d;
    RS_EngraveConfig* first = d.layer(2, "C01");
    RS_EngraveConfig* second = d.layer(4, "C02");
    RS_EngraveConfig* hidden = d.layer(6, "C03");
    // Drawn in the other order: the list decides.
    d.line({0, 10}, {10, 10}, second);
    d.line({0, 0}, {10, 0}, first);
    RS_Line* h = d.line({0, 20}, {10, 20}, hidden);
    h->setVisible(false);

    const auto lines = generate(d.graphic, laser());
    const std::vector<std::string> expected = {"G90",
                                               "M4",
                                               "; Cut @ 80 mm/sec, 40% power",
                                               "M8",
                                               "G0 X0Y0",
                                               "; Layer C01",
                                               "G1 X10F4800S4800",
                                               "; Cut @ 80 mm/sec, 40% power",
                                               "M8",
                                               "G0 X0Y10",
                                               "; Layer C02",
                                               "G1 X10"};
    EXPECT_EQ(body(lines), expected);
    EXPECT_FALSE(contains(lines, "; Layer C03"));
}

TEST(GCodeJobLayers, EntitiesOutsideTheListAndUnknownKindsAreLeftOut)
{
    Drawing d;
    RS_EngraveConfig* c01 = d.layer(2, "C01");
    RS_EngraveConfig stray(40);
    d.line({0, 0}, {10, 0}, c01);
    d.line({0, 5}, {10, 5}, &stray);
    auto* loose = new RS_Line(&d.graphic, RS_Vector(0, 7), RS_Vector(1, 7));
    d.graphic.addEntity(loose);

    const auto lines = generate(d.graphic, laser());
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("G1 X", 0) == 0; }),
              1);
}

TEST(GCodeJobZ, OffsetLayersLowerAndRaiseWithTheBeamOff)
{
    struct Case {
        RS2::CutOrigin origin;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {RS2::CutOriginAbsolute,
         {"G90", "M4", "; Cut @ 80 mm/sec, 40% power", "M8", "G0 X0Y0", "G0 Z-2", "; Layer C01", "", "G1 X10F4800S4800",
          "G1 Z0F500S0", "G0 X0Y5", "G0 Z-2", "G1 X10F4800S4800", "G1 Z0F500S0"}},
        {RS2::CutOriginUser,
         {"G90", "G0 X0 Y0", "G91", "M4", "; Cut @ 80 mm/sec, 40% power", "M8", "G0 X0Y0", "; Layer C01", "G0 Z-2",
          "G1 X10F4800S4800", "G1 Z2F500S0", "G0 X-10Y5", "G0 Z-2", "G1 X10F4800S4800", "G1 Z2F500S0"}},
    };
    for (const Case& c : cases) {
        Drawing d;
        RS_EngraveConfig* c01 = d.layer(2, "C01");
        c01->useZOffset = true;
        c01->zOffset = 2.0;
        d.line({0, 0}, {10, 0}, c01);
        d.line({0, 5}, {10, 5}, c01);
        EXPECT_EQ(body(generate(d.graphic, laser(c.origin))), c.expected) << "origin mode " << c.origin;
    }
}

TEST(GCodeJobZ, NoZOnlyMoveOfALaserJobCarriesPower)
{
    for (RS2::CutOrigin origin : {RS2::CutOriginAbsolute, RS2::CutOriginUser, RS2::CutOriginCurrent}) {
        for (bool pwm : {true, false}) {
            Drawing d;
            RS_EngraveConfig* c01 = d.layer(2, "C01");
            c01->useZOffset = true;
            c01->zOffset = 1.5;
            d.line({0, 0}, {10, 0}, c01);
            d.add(new RS_Circle(&d.graphic, RS_CircleData({20, 20}, 3)), c01);
            auto* ellipse = d.add(new RS_Ellipse(&d.graphic, RS_EllipseData{{40, 0}, {5, 0}, 0.5, 0, 0, false}), c01);
            RS_ToolpathConfig toolpath;
            ellipse->setToolpathConfig(&toolpath);
            LC_Device::Settings dev = laser(origin);
            dev.enablePWM = pwm;
            for (const std::string& line : generate(d.graphic, dev)) {
                const auto w = words(line);
                if (!line.empty() && line[0] != ';' && has(w, 'Z') && !has(w, 'X') && !has(w, 'Y')) {
                    EXPECT_TRUE(!has(w, 'S') || w.at('S') == 0.0) << line;
                }
            }
        }
    }
}

TEST(GCodeJobPaths, CircleEndsInTheJobsDistanceMode)
{
    struct Case {
        RS2::CutOrigin origin;
        std::string circle;
    };
    for (const Case& c :
         {Case{RS2::CutOriginAbsolute, "G3 X15Y10I-5J0S4800F4800"}, Case{RS2::CutOriginUser, "G3 X0Y0I-5J0S4800F4800"},
          Case{RS2::CutOriginCurrent, "G3 X0Y0I-5J0S4800F4800"}}) {
        Drawing d;
        RS_EngraveConfig* c01 = d.layer(2, "C01");
        d.add(new RS_Circle(&d.graphic, RS_CircleData({10, 10}, 5)), c01);
        const auto lines = generate(d.graphic, laser(c.origin));
        auto layer = std::find(lines.begin(), lines.end(), "; Layer C01");
        ASSERT_NE(layer, lines.end());
        EXPECT_EQ(*(layer + 1), c.circle) << "origin mode " << c.origin;
    }
}

TEST(GCodeJobPaths, PolylineBulgesAreCutAsArcs)
{
    struct Case {
        RS2::CutOrigin origin;
        std::vector<std::string> cuts;
    };
    // A straight 10 mm, then a half circle of bulge 1 (counter-clockwise) to (20, 0) around (15, 0), then a
    // quarter circle clockwise (bulge -tan(pi/8)) around (25, 0) up to (25, 5).
    const double quarter = -std::tan(RS_Const::Pi / 8.0);
    for (const Case& c : {Case{RS2::CutOriginAbsolute, {"G1 X10F4800S4800", "G3 X20I5J0", "G2 X25Y5I5J0"}},
                          Case{RS2::CutOriginUser, {"G1 X10F4800S4800", "G3 X10I5J0", "G2 X5Y5I5J0"}}}) {
        Drawing d;
        RS_EngraveConfig* c01 = d.layer(2, "C01");
        auto* p = new RS_Polyline(&d.graphic);
        p->addVertex({0, 0}, 0.0);
        p->addVertex({10, 0}, 1.0);
        p->addVertex({20, 0}, quarter);
        p->addVertex({25, 5}, 0.0);
        d.add(p, c01);
        const auto lines = generate(d.graphic, laser(c.origin));
        auto layer = std::find(lines.begin(), lines.end(), "; Layer C01");
        ASSERT_NE(layer, lines.end());
        EXPECT_EQ(std::vector<std::string>(layer + 1, layer + 4), c.cuts) << "origin mode " << c.origin;
    }
}

TEST(GCodeJobPaths, MirroringMachineTurnsArcsAround)
{
    Drawing d;
    RS_EngraveConfig* c01 = d.layer(2, "C01");
    auto* p = new RS_Polyline(&d.graphic);
    p->addVertex({0, 0}, 1.0);
    p->addVertex({10, 0}, 0.0);
    d.add(p, c01);
    LC_Device::Settings dev = laser();
    LC_DeviceTestDoor::setMatrix(dev, RS_Matrix(1, 0, 0, -1, 0, 100)); // y grows downwards on the machine

    const auto lines = generate(d.graphic, dev);
    // Counter-clockwise in the drawing below the chord; on the machine above y = 100, clockwise.
    EXPECT_TRUE(contains(lines, "G2 X10I5J0F4800S4800")) << ::testing::PrintToString(lines);
}

TEST(GCodeJobPaths, ClosedPathCutsItsClosingEdge)
{
    Drawing d;
    RS_EngraveConfig* c01 = d.layer(2, "C01");
    auto* path = new RS_Polybezier(&d.graphic);
    path->moveTo({0, 0});
    path->lineTo({10, 0});
    path->lineTo({10, 10});
    path->closePath();
    path->update();
    d.add(path, c01);

    const auto moves = trace(generate(d.graphic, laser()));
    ASSERT_FALSE(moves.empty());
    EXPECT_NEAR(moves.back().x1, 0.0, 1e-9);
    EXPECT_NEAR(moves.back().y1, 0.0, 1e-9);
}

TEST(GCodeJobFill, CircleOnAFillLayerIsFilledInsideItsOutline)
{
    Drawing d;
    RS_EngraveConfig* fill = d.layer(2, "F01", RS2::EngraveFill);
    d.add(new RS_Circle(&d.graphic, RS_CircleData({10, 10}, 5)), fill);

    const auto moves = trace(generate(d.graphic, laser()));
    int burning = 0;
    for (const Move& m : moves) {
        if (m.motion != 1 || m.s == 0.0) {
            continue;
        }
        ++burning;
        EXPECT_NEAR(m.y0, m.y1, 1e-9);
        for (double x : {m.x0, m.x1}) {
            EXPECT_LE(std::hypot(x - 10, m.y0 - 10), 5.0 + 0.02);
        }
    }
    // About 100 rows: a whole fill layer is scanned once per row, alternating, not out and back.
    EXPECT_GT(burning, 95);
}

TEST(GCodeJobFill, GlyphOnAFillLayerKeepsItsCounterEmpty)
{
    Drawing d;
    RS_EngraveConfig* cut = d.layer(2, "C01");
    RS_EngraveConfig* fill = d.layer(4, "F01", RS2::EngraveFill);
    auto* group = new RS_Group(&d.graphic, true);
    auto* glyph = new RS_Character(group);
    auto* outer = new RS_Polybezier(glyph);
    outer->moveTo({0, 0});
    outer->lineTo({10, 0});
    outer->lineTo({10, 10});
    outer->lineTo({0, 10});
    outer->closePath();
    auto* inner = new RS_Polybezier(glyph);
    inner->moveTo({3, 3});
    inner->lineTo({7, 3});
    inner->lineTo({7, 7});
    inner->lineTo({3, 7});
    inner->closePath();
    outer->update();
    inner->update();
    glyph->addEntity(outer);
    glyph->addEntity(inner);
    glyph->setEngraveConfig(fill);
    glyph->calculateBorders();
    group->addEntity(glyph);
    group->RS_Entity::setEngraveConfig(cut);
    group->calculateBorders();
    d.graphic.addEntity(group);

    const auto moves = trace(generate(d.graphic, laser()));
    int burning = 0;
    for (const Move& m : moves) {
        if (m.motion != 1 || m.s == 0.0) {
            continue;
        }
        ++burning;
        const double mx = (m.x0 + m.x1) / 2;
        const bool inHole = mx > 3.05 && mx < 6.95 && m.y0 > 3.05 && m.y0 < 6.95;
        EXPECT_FALSE(inHole) << m.x0 << "," << m.y0 << " -> " << m.x1;
    }
    EXPECT_GT(burning, 100);
}

TEST(GCodeJobCnc, DepthPassesAndFeedsFollowTheToolpath)
{
    // Depths and the tool's feeds as the toolpath dialog and the tool library give them: the first pass one step
    // below the start, the last at the maximum depth, none at the start itself nor deeper; plunges at the plunge
    // rate, cuts at the feed rate.
    struct Case {
        double start;
        double max;
        double feedRate;
        double plungeRate;
        std::vector<double> depths;
    };
    const std::vector<Case> cases = {
        {0.0, 2.54, 500.0, 100.0, {-1.27, -2.54}},
        {0.0, 3.0, 500.0, 100.0, {-1.27, -2.54, -3.0}},
        {0.5, 2.0, 800.0, 60.0, {-1.77, -2.0}},
        {0.0, 1.0, 300.0, 150.0, {-1.0}},
        {2.0, 1.5, 500.0, 100.0, {}},
        {1.5, 1.5, 500.0, 100.0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << " to " << c.max);
        Drawing d;
        RS_EngraveConfig* c01 = d.layer(2, "C01");
        auto* ellipse = d.add(new RS_Ellipse(&d.graphic, RS_EllipseData{{20, 20}, {10, 0}, 0.5, 0, 0, false}), c01);
        RS_ToolpathConfig toolpath;
        toolpath.type = 0;
        toolpath.startDepth = c.start;
        toolpath.maxDepth = c.max;
        // The toolpath's own tool.
        LC_MillCut tool;
        tool.feedRate = c.feedRate;
        tool.plungeRate = c.plungeRate;
        toolpath.tool = tool;
        ellipse->setToolpathConfig(&toolpath);
        // A CNC job writes relative Z words from the safe height.
        double z = 10.0;
        double feed = 0.0;
        std::vector<double> plunges;
        bool retracted = false;
        int cutsBelow = 0;
        for (const std::string& line : generate(d.graphic, cnc())) {
            const auto w = words(line);
            if (has(w, 'F')) {
                feed = w.at('F');
            }
            if (has(w, 'X') || has(w, 'Y')) {
                if (line.rfind("G1 ", 0) == 0 && z < 0.0) {
                    ++cutsBelow;
                    EXPECT_DOUBLE_EQ(feed, c.feedRate) << line;
                }
                continue;
            }
            if (!has(w, 'Z') || line.rfind("G0 Z10", 0) == 0) {
                continue;
            }
            z += w.at('Z');
            if (line.rfind("G1 Z", 0) == 0) {
                EXPECT_DOUBLE_EQ(feed, c.plungeRate) << line;
                // The layer's spindle speed (40 %), as the cuts have it.
                EXPECT_NE(line.find("S4800"), std::string::npos) << line;
                plunges.push_back(z);
            } else {
                retracted = true;
                EXPECT_NEAR(z, 10.0, 1e-6) << line;
            }
        }
        ASSERT_EQ(plunges.size(), c.depths.size());
        for (std::size_t k = 0; k < plunges.size(); ++k) {
            EXPECT_NEAR(plunges[k], c.depths[k], 1e-6);
            EXPECT_LT(plunges[k], 0.0);
            EXPECT_GE(plunges[k], -c.max - 1e-6);
        }
        EXPECT_EQ(cutsBelow > 0, !plunges.empty());
        // Without a pass the head is still at the safe height and the retract is an empty line.
        EXPECT_EQ(retracted, !plunges.empty());
    }
}

TEST(GCodeJobWords, EverySWordCountsInTheScaleTheMachineWasGiven)
{
    // A machine whose S1000 stands for full power or speed ($30=1000), taken for the device: the spindle word of a
    // plunge counts in it as the cuts, a pass's steps between rings, arcs, circles and a fill's and a picture's runs
    // do. With whole percentages every S word is a multiple of 10, none above 1000.
    constexpr int kScale = 1000;
    struct Case {
        const char* name;
        RS2::ProcessType process;
        bool zFeeds; // the job moves Z at a feed: a mill's plunges, a laser's raise after a lowered layer
        std::function<void(Drawing&, RS_ToolpathConfig&)> build;
    };
    const auto box = [](RS_EntityContainer* parent, double x0, double y0, double x1, double y1) {
        auto* p = new RS_Polyline(parent, RS_PolylineData(RS_Vector(false), RS_Vector(false), true));
        p->appendVertexs(
            {{RS_Vector(x0, y0), 0.0}, {RS_Vector(x1, y0), 0.0}, {RS_Vector(x1, y1), 0.0}, {RS_Vector(x0, y1), 0.0}});
        return p;
    };
    const std::vector<Case> cases = {
        {"pocket round a hole", RS2::ProcessCNC, true,
         [box](Drawing& d, RS_ToolpathConfig& toolpath) {
             RS_EngraveConfig* c01 = d.layer(2, "C01");
             toolpath.type = 1;
             auto* group = new RS_Group(&d.graphic, true);
             for (RS_Polyline* p : {box(group, 0, 0, 20, 20), box(group, 8, 8, 12, 12)}) {
                 p->setEngraveConfig(c01);
                 group->addEntity(p);
             }
             d.add(group, c01)->setToolpathConfig(&toolpath);
         }},
        {"contour of a circle", RS2::ProcessCNC, true,
         [](Drawing& d, RS_ToolpathConfig& toolpath) {
             toolpath.type = 0;
             d.add(new RS_Circle(&d.graphic, RS_CircleData({20, 20}, 10)), d.layer(2, "C01"))
                 ->setToolpathConfig(&toolpath);
         }},
        {"outlines of a mill without a toolpath", RS2::ProcessCNC, false,
         [](Drawing& d, RS_ToolpathConfig&) {
             RS_EngraveConfig* c01 = d.layer(2, "C01");
             d.line({0, 0}, {10, 0}, c01);
             d.add(new RS_Circle(&d.graphic, RS_CircleData({20, 20}, 5)), c01);
         }},
        {"laser outlines, arcs and a circle", RS2::ProcessLaser, false,
         [](Drawing& d, RS_ToolpathConfig&) {
             RS_EngraveConfig* c01 = d.layer(2, "C01");
             d.line({0, 0}, {10, 0}, c01);
             auto* p = new RS_Polyline(&d.graphic);
             p->addVertex({0, 10}, 0.5);
             p->addVertex({10, 10}, -0.5);
             p->addVertex({20, 10}, 0.0);
             d.add(p, d.layer(4, "C02", RS2::EngraveLine, 1200, 75));
             d.add(new RS_Circle(&d.graphic, RS_CircleData({20, 20}, 5)), c01);
         }},
        {"laser fill layer", RS2::ProcessLaser, false,
         [box](Drawing& d, RS_ToolpathConfig&) {
             d.add(box(&d.graphic, 0, 0, 5, 5), d.layer(6, "F01", RS2::EngraveFill));
         }},
        {"laser picture", RS2::ProcessLaser, false,
         [](Drawing& d, RS_ToolpathConfig&) {
             RS_EngraveConfig* i01 = d.layer(8, "I01", RS2::EngraveImage, 3000, 90);
             i01->minPower = 15;
             QImage picture(20, 4, QImage::Format_ARGB32);
             for (int x = 0; x < picture.width(); ++x) {
                 for (int y = 0; y < picture.height(); ++y) {
                     picture.setPixel(x, y, qRgb(x * 12, x * 12, x * 12));
                 }
             }
             addPicture(d.graphic, picture, RS_Vector(0, 0), 0.5, i01, "sword");
         }},
        {"laser layer lowered by its Z offset", RS2::ProcessLaser, true,
         [](Drawing& d, RS_ToolpathConfig&) {
             RS_EngraveConfig* c01 = d.layer(2, "C01");
             c01->useZOffset = true;
             c01->zOffset = 2.0;
             d.line({0, 0}, {10, 0}, c01);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drawing d;
        RS_ToolpathConfig toolpath;
        c.build(d, toolpath);
        LC_Device::Settings device = c.process == RS2::ProcessCNC ? cnc() : laser();
        device.powerValueMax = kScale;
        int spoken = 0;
        int zFeeds = 0;
        for (const std::string& line : generate(d.graphic, device)) {
            const auto w = words(line);
            if (!has(w, 'S')) {
                continue;
            }
            ++spoken;
            zFeeds += line.rfind("G1 Z", 0) == 0 ? 1 : 0;
            const double value = w.at('S');
            EXPECT_GE(value, 0.0) << line;
            EXPECT_LE(value, kScale) << line;
            EXPECT_EQ(std::fmod(value, kScale / 100), 0.0) << line;
        }
        EXPECT_GT(spoken, 0);
        EXPECT_EQ(zFeeds > 0, c.zFeeds);
    }
}

TEST(GCodeJobWords, RelativeWordsCarryTheirRoundingOverManyMoves)
{
    // 10,000 cuts of 0.1015625 mm: each rounds up by 0.0004 mm, which would add 4 mm if it were kept.
    Drawing d;
    RS_EngraveConfig* c01 = d.layer(2, "C01");
    constexpr int count = 10000;
    constexpr double step = 0.1015625;
    std::vector<std::pair<RS_Vector, double>> vertices;
    for (int k = 0; k <= count; ++k) {
        vertices.emplace_back(RS_Vector(k * step, k * step * 0.5), 0.0);
    }
    auto* p = new RS_Polyline(&d.graphic);
    p->appendVertexs(vertices);
    d.add(p, c01);

    for (RS2::CutOrigin origin : {RS2::CutOriginCurrent, RS2::CutOriginUser}) {
        const auto lines = generate(d.graphic, laser(origin));
        double sumX = 0.0;
        double sumY = 0.0;
        int moves = 0;
        for (const std::string& line : body(lines)) {
            if (line.rfind("G1 X", 0) != 0) {
                continue;
            }
            const auto w = words(line);
            sumX += w.at('X');
            sumY += has(w, 'Y') ? w.at('Y') : 0.0;
            ++moves;
        }
        EXPECT_EQ(moves, count);
        EXPECT_NEAR(sumX, count * step, 0.001) << "origin mode " << origin;
        EXPECT_NEAR(sumY, count * step * 0.5, 0.001) << "origin mode " << origin;
    }
}

TEST(GCodeJobWords, WordNumbersAreTheSharedNumberText)
{
    std::vector<double> values = {0.0,  -0.0,           -0.0004,      0.0005,  12.5,    4800,
                                  1e-9, -1e-9,          0.1015625,    1.0625,  -2.0625, 0.3125,
                                  1e9,  123456789.0005, 3479.9999999, -0.9995, 0.9995,  2.5e-4};
    for (int k = 0; k < 20000; ++k) {
        values.push_back((k - 10000) / 16.0);
        values.push_back(std::sin(k) * std::pow(10.0, k % 9 - 3));
    }
    for (double v : values) {
        EXPECT_EQ(LC_RivivIzeGCode::numGCode(v), RS_Utility::doubleToString(v, 3)) << v;
    }
}

TEST(GCodeJobFrame, UserScriptsAndFinishPosition)
{
    Drawing d;
    RS_EngraveConfig* c01 = d.layer(2, "C01");
    d.line({0, 0}, {10, 0}, c01);
    LC_Device::Settings dev = laser();
    dev.startGCode = "g0 x5";
    dev.endGCode = "; park\nG0 X0";
    dev.enableFinish = true;
    dev.finishPosition = RS_Vector(10, 20);

    const auto lines = generate(d.graphic, dev);
    const std::vector<std::string> start(lines.begin() + 2, lines.begin() + 9);
    EXPECT_EQ(start,
              (std::vector<std::string>{"; Bounds: X0 Y0 to X10 Y0", "", "; USER START SCRIPT", "G0 X5",
                                        "; USER START SCRIPT", "", "G00 G17 G40 G21 G54"}));
    const std::vector<std::string> end(lines.end() - 11, lines.end() - 1);
    EXPECT_EQ(end,
              (std::vector<std::string>{"M9", "G1 S0", "M5", "G90", "; return to user-defined finish pos", "G0 X10 Y20",
                                        "", "; USER END SCRIPT", "; park\nG0 X0", "; USER END SCRIPT"}));
    EXPECT_EQ(lines.back(), "M2");
}

// The job's time at the machine's limits holds every move the job writes: the return to the finish position, from
// rest after the end's M9 and M5, and a user's script move too.
TEST(GCodeJobFrame, TheTimeHoldsTheMovesOfTheFrameAndScripts)
{
    Drawing d;
    d.line({400, 0}, {410, 0}, d.layer(2, "C01"));
    LC_Device::Settings dev = laser();
    dev.motionLimits.maxRate[0] = dev.motionLimits.maxRate[1] = 6000.0;
    dev.motionLimits.acceleration[0] = dev.motionLimits.acceleration[1] = 1000.0;
    dev.motionLimits.junctionDeviation = 0.01;
    auto secondsOf = [&d](const LC_Device::Settings& settings) {
        LC_RivivIzeGCode writer(settings, LC_Stock::Settings());
        writer.generate(&d.graphic);
        return writer.getEstimatedTime();
    };
    const double plain = secondsOf(dev);
    // 100 mm/s after 0.1 s and 5 mm, as long back down.
    auto rapid = [](double length) { return 0.2 + (length - 10.0) / 100.0; };
    dev.enableFinish = true;
    dev.finishPosition = RS_Vector(0, 0);
    const double finished = secondsOf(dev);
    EXPECT_NEAR(finished - plain, rapid(410.0), 1e-9);
    // Straight back the way the head came: it stops at the turn.
    dev.endGCode = "G0 X300 Y0";
    EXPECT_NEAR(secondsOf(dev) - finished, rapid(300.0), 1e-9);
}

TEST(GCodeJobPaths, WholeEllipseIsAClosedOutlineFromTheEndOfItsMajorAxis)
{
    Drawing d;
    RS_EngraveConfig* c01 = d.layer(2, "C01");
    d.add(new RS_Ellipse(&d.graphic, RS_EllipseData{{20, 10}, {8, 0}, 0.5, 0, 0, false}), c01);

    const auto lines = generate(d.graphic, laser());
    auto layer = std::find(lines.begin(), lines.end(), "; Layer C01");
    ASSERT_NE(layer, lines.end());
    EXPECT_EQ(*(layer - 1), "G0 X28Y10");
    const auto moves = trace(lines);
    ASSERT_GT(moves.size(), 8u);
    EXPECT_NEAR(moves.back().x1, 28.0, 1e-9);
    EXPECT_NEAR(moves.back().y1, 10.0, 1e-9);
    for (const Move& m : moves) {
        const double u = (m.x1 - 20) / 8;
        const double v = (m.y1 - 10) / 4;
        EXPECT_NEAR(u * u + v * v, 1.0, 0.001);
    }
}

TEST(GCodeJobLayers, GroupedEntityWithoutLayerTakesThePreviousOnesLayer)
{
    Drawing d;
    d.layer(2, "C01");
    RS_EngraveConfig* c02 = d.layer(4, "C02", RS2::EngraveLine, 1200, 50);
    auto* group = new RS_Group(&d.graphic, true);
    // Children are taken last first: the line on C02, then the one without a layer.
    group->addEntity(new RS_Line(group, RS_Vector(0, 5), RS_Vector(10, 5)));
    auto* onC02 = new RS_Line(group, RS_Vector(0, 0), RS_Vector(10, 0));
    onC02->setEngraveConfig(c02);
    group->addEntity(onC02);
    group->calculateBorders();
    d.graphic.addEntity(group);

    const auto lines = generate(d.graphic, laser());
    const std::vector<std::string> expected = {
        "G90",     "M4",    "; Cut @ 20 mm/sec, 50% power", "M8", "G0 X0Y0", "; Layer C02", "G1 X10F1200S6000",
        "G0 X0Y5", "G1 X10"};
    EXPECT_EQ(body(lines), expected);
}

TEST(GCodeJobFill, GlyphOnAFillLayerInsideATextOnACutLayer)
{
    const std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!std::filesystem::exists(font)) {
        GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    Drawing d;
    RS_EngraveConfig* cut = d.layer(2, "C01");
    RS_EngraveConfig* fill = d.layer(4, "F01", RS2::EngraveFill);
    auto* text = new RS_Text(&d.graphic,
                             RS_TextData(RS_Vector(0, 0), RS_Vector(0, 0), 1.0, 1.0, RS_TextData::VAlignBaseline,
                                         RS_TextData::HAlignLeft, RS_TextData::None, "OI", font, 0.0, 20.0, false,
                                         false, RS2::NoUpdate));
    text->update();
    ASSERT_EQ(text->count(), 2u);
    text->setEngraveConfig(cut);
    RS_Entity* o = text->entityAt(0);
    o->setEngraveConfig(fill);
    text->calculateBorders();
    d.graphic.addEntity(text);
    const RS_Vector oMin = o->getMin();
    const RS_Vector oMax = o->getMax();

    const auto lines = generate(d.graphic, laser());
    // One layer, the cut one: the text lies on it, and its O is filled in place.
    EXPECT_TRUE(contains(lines, "; Layer C01"));
    EXPECT_FALSE(contains(lines, "; Layer F01"));
    const double midX = (oMin.x + oMax.x) / 2;
    const double midY = (oMin.y + oMax.y) / 2;
    int burning = 0;
    int acrossTheCounter = 0;
    for (const Move& m : trace(lines)) {
        if (m.motion != 1 || m.s == 0.0 || m.x1 > oMax.x + 0.01) {
            continue;
        }
        ++burning;
        EXPECT_NEAR(m.y0, m.y1, 1e-9);
        // The counter of the O stays empty: no burn crosses its middle.
        if (std::fabs(m.y0 - midY) < 0.5 && std::min(m.x0, m.x1) < midX && std::max(m.x0, m.x1) > midX) {
            ++acrossTheCounter;
        }
    }
    EXPECT_GT(burning, 2 * (oMax.y - oMin.y) / 0.1 * 0.9);
    EXPECT_EQ(acrossTheCounter, 0);
}

TEST(GCodeJobPaths, MachineCoordinateJobsCutArcsAsLines)
{
    Drawing d;
    RS_EngraveConfig* c01 = d.layer(2, "C01");
    auto* p = new RS_Polyline(&d.graphic);
    p->appendVertexs({{RS_Vector(0, 0), 1.0}, {RS_Vector(10, 0), 0.0}});
    d.add(p, c01);
    d.add(new RS_Circle(&d.graphic, RS_CircleData({30, 0}, 4)), c01);
    LC_Device::Settings dev = laser();
    dev.enableMachineCoordinates = true;

    const auto lines = generate(d.graphic, dev);
    int cuts = 0;
    for (const std::string& line : body(lines)) {
        EXPECT_EQ(line.find("G2"), std::string::npos) << line;
        EXPECT_EQ(line.find("G3"), std::string::npos) << line;
        if (line.rfind("G53 G1 ", 0) == 0) {
            ++cuts;
        }
    }
    EXPECT_GT(cuts, 10);
    EXPECT_TRUE(contains(lines, "G53 G0 X0Y0"));
}

namespace {

// Feed and power in force (modal) on every cutting line with axis words, in job order.
struct ModalCut {
    std::string line;
    double f;
    double s;
};

std::vector<ModalCut> modalCuts(const std::vector<std::string>& lines)
{
    std::vector<ModalCut> cuts;
    double f = -1.0;
    double s = -1.0;
    for (const std::string& line : lines) {
        if (line.empty() || line[0] == ';') {
            continue;
        }
        const auto w = words(line);
        if (has(w, 'F')) {
            f = w.at('F');
        }
        if (has(w, 'S')) {
            s = w.at('S');
        }
        const bool cut = line.rfind("G1 ", 0) == 0 || line.rfind("G2 ", 0) == 0 || line.rfind("G3 ", 0) == 0
            || line.rfind("G53 G1 ", 0) == 0;
        if (cut && (has(w, 'X') || has(w, 'Y') || has(w, 'A'))) {
            cuts.push_back({line, f, s});
        }
    }
    return cuts;
}

} // namespace

TEST(GCodeJobWords, CircleLeavesItsFeedAndPowerKnownToTheNextCut)
{
    // The circle writes its own F and S; a later cut at other values must write them again.
    Drawing d;
    RS_EngraveConfig* a = d.layer(2, "A", RS2::EngraveLine, 4800, 40);
    RS_EngraveConfig* b = d.layer(3, "B", RS2::EngraveLine, 3000, 60);
    RS_EngraveConfig* c = d.layer(4, "C", RS2::EngraveLine, 4800, 40);
    d.line({0, 0}, {10, 0}, a);
    d.add(new RS_Circle(&d.graphic, RS_CircleData({10, 10}, 5)), b);
    d.line({40, 0}, {50, 0}, c);

    const auto cuts = modalCuts(generate(d.graphic, laser()));
    ASSERT_EQ(cuts.size(), 3u);
    EXPECT_EQ(cuts[1].f, 3000.0) << cuts[1].line;
    EXPECT_EQ(cuts[1].s, 7200.0) << cuts[1].line;
    EXPECT_EQ(cuts[2].f, 4800.0) << cuts[2].line;
    EXPECT_EQ(cuts[2].s, 4800.0) << cuts[2].line;
}

TEST(GCodeJobWords, RotaryFeedIsInForceOnEveryCut)
{
    // A feed turned into degrees for a rotary move must not stay in force on the plain X move after it.
    Drawing d;
    RS_EngraveConfig* c01 = d.layer(2, "C01");
    auto* p = new RS_Polyline(&d.graphic);
    const std::vector<RS_Vector> points = {{0, 0}, {0, 10}, {10, 10}, {20, 20}, {30, 20}, {30, 25}};
    for (const RS_Vector& v : points) {
        p->addVertex(v, 0.0);
    }
    d.add(p, c01);
    LC_Device::Settings dev = laser();
    dev.rotaryMode = true;
    dev.rotaryIsChuck = false;
    dev.rotaryDiameter = 50.0;

    const auto cuts = modalCuts(generate(d.graphic, dev));
    ASSERT_EQ(cuts.size(), points.size() - 1);
    for (std::size_t k = 0; k < cuts.size(); ++k) {
        const RS_Vector delta = points[k + 1] - points[k];
        const double ratio = std::fabs(delta.x) / delta.magnitude();
        const double expected = ratio == 1.0 ? 4800.0
            : ratio > 0.0                    ? ratio * 4800.0
                                             : 4800.0 * 360.0 / (RS_Const::Pi * 50.0);
        EXPECT_NEAR(cuts[k].f, expected, 0.001) << cuts[k].line;
    }
}

TEST(GCodeJobPaths, CircleTooSmallForAnArcWritesNoArc)
{
    // A G3 with no centre offset is refused by the controller, which stops the job halfway.
    for (double radius : {0.0, 0.0004}) {
        Drawing d;
        RS_EngraveConfig* c01 = d.layer(2, "C01");
        d.add(new RS_Circle(&d.graphic, RS_CircleData({10, 10}, radius)), c01);
        d.line({0, 0}, {5, 0}, c01);
        LC_RivivIzeGCode writer(laser(), LC_Stock::Settings());
        writer.generate(&d.graphic);
        std::vector<std::string> lines;
        for (const LC_GrblCommand& command : writer.commands()) {
            lines.push_back(command.toString());
        }
        // The dot is inside the bounds but not cut.
        checkWithOutsideReader(lines, BoundsCheck::Within);
        for (const std::string& line : lines) {
            EXPECT_NE(line.rfind("G3", 0), 0u) << "radius " << radius << ": " << line;
        }
        // The line after it still travels to its own start.
        const auto moves = trace(lines);
        ASSERT_FALSE(moves.empty());
        EXPECT_EQ(moves.back().motion, 1);
        EXPECT_NEAR(moves.back().x0, 0.0, 1e-9);
        EXPECT_NEAR(moves.back().y0, 0.0, 1e-9);
    }
}

TEST(GCodeJobFill, OwnFillsSwitchTheLaserWithoutPwm)
{
    // Without PWM the beam burns only between M3 and M5: a shape filled on its own inside a container on a
    // cut layer must switch it on for its rows and off again before the next travel.
    Drawing d;
    RS_EngraveConfig* cut = d.layer(2, "C01");
    RS_EngraveConfig* fill = d.layer(4, "F01", RS2::EngraveFill);
    auto* clipart = new RS_Clipart(&d.graphic, RS_ClipartData("", RS_Vector(0, 0)));
    auto* circle = new RS_Circle(clipart, RS_CircleData({10, 10}, 2));
    clipart->addEntity(circle);
    auto* ellipse = new RS_Ellipse(clipart, RS_EllipseData{{20, 10}, {3, 0}, 0.5, 0, 0, false});
    clipart->addEntity(ellipse);
    clipart->addEntity(new RS_Line(clipart, RS_Vector(0, 20), RS_Vector(30, 20)));
    // The container passes its layer to its children; two of them then get a fill layer of their own.
    d.add(clipart, cut);
    circle->setEngraveConfig(fill);
    ellipse->setEngraveConfig(fill);
    LC_Device::Settings dev = laser();
    dev.enablePWM = false;

    bool on = false;
    double s = 0.0;
    int burning = 0;
    int dark = 0;
    int hotTravel = 0;
    for (const std::string& line : generate(d.graphic, dev)) {
        if (line == "M3") {
            on = true;
        } else if (line == "M5") {
            on = false;
        }
        const auto w = words(line);
        if (has(w, 'S')) {
            s = w.at('S');
        }
        if (!has(w, 'X') && !has(w, 'Y')) {
            continue;
        }
        if (line.rfind("G1", 0) == 0 && s > 0.0) {
            ++burning;
            dark += on ? 0 : 1;
        } else if (line.rfind("G0", 0) == 0 && on) {
            ++hotTravel;
        }
    }
    EXPECT_GT(burning, 60);
    EXPECT_EQ(dark, 0);
    EXPECT_EQ(hotTravel, 0);
}

TEST(GCodeJobPaths, PointThatIsNotANumberIsLeftOutWithoutLosingLaterMoves)
{
    // A broken vertex must not take the X word off the cuts after it, which would burn in the wrong place.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<RS_Vector> points = {{0, 0}, {10, 0}, {nan, 5}, {20, 5}, {20, 10}, {25, 10}};
    for (RS2::CutOrigin origin : {RS2::CutOriginAbsolute, RS2::CutOriginUser}) {
        Drawing d;
        RS_EngraveConfig* c01 = d.layer(2, "C01");
        auto* p = new RS_Polyline(&d.graphic);
        for (const RS_Vector& v : points) {
            p->addVertex(v, 0.0);
        }
        d.add(p, c01);
        d.add(new RS_Circle(&d.graphic, RS_CircleData({nan, 3}, 2)), c01);
        d.add(new RS_Circle(&d.graphic, RS_CircleData({3, 3}, nan)), c01);
        d.line({30, 0}, {40, 0}, c01);
        // A layer that opens with a broken line: the next line still starts where it should.
        RS_EngraveConfig* c02 = d.layer(3, "C02");
        d.line({nan, 0}, {50, 50}, c02);
        d.line({60, 0}, {70, 0}, c02);

        LC_RivivIzeGCode writer(laser(origin), LC_Stock::Settings());
        writer.generate(&d.graphic);
        std::vector<std::string> lines;
        for (const LC_GrblCommand& command : writer.commands()) {
            lines.push_back(command.toString());
            EXPECT_EQ(lines.back().find("NAN"), std::string::npos) << lines.back();
            EXPECT_NE(lines.back().rfind("G3", 0), 0u) << lines.back();
        }
        EXPECT_TRUE(std::isfinite(writer.getEstimatedTime()));
        std::vector<Move> cuts;
        for (const Move& m : trace(lines)) {
            if (m.motion == 1) {
                cuts.push_back(m);
            }
        }
        const std::vector<Move> expected = {{0, 0, 10, 0, 1, 0},    {10, 0, 20, 5, 1, 0}, {20, 5, 20, 10, 1, 0},
                                            {20, 10, 25, 10, 1, 0}, {30, 0, 40, 0, 1, 0}, {60, 0, 70, 0, 1, 0}};
        ASSERT_EQ(cuts.size(), expected.size()) << "origin mode " << origin;
        for (std::size_t k = 0; k < cuts.size(); ++k) {
            EXPECT_NEAR(cuts[k].x0, expected[k].x0, 1e-9) << "origin mode " << origin << ", cut " << k;
            EXPECT_NEAR(cuts[k].y0, expected[k].y0, 1e-9) << "origin mode " << origin << ", cut " << k;
            EXPECT_NEAR(cuts[k].x1, expected[k].x1, 1e-9) << "origin mode " << origin << ", cut " << k;
            EXPECT_NEAR(cuts[k].y1, expected[k].y1, 1e-9) << "origin mode " << origin << ", cut " << k;
        }
    }
}

TEST(GCodeJobPaths, NearlyWholeBulgeWithATinyChordKeepsItsLoop)
{
    // A bulge that goes almost all the way round between two points 0.001 mm apart is a loop of 0.5 mm,
    // not a straight step.
    Drawing d;
    RS_EngraveConfig* c01 = d.layer(2, "C01");
    auto* p = new RS_Polyline(&d.graphic);
    p->addVertex({0, 0}, 1000.0);
    p->addVertex({0.001, 0}, 0.0);
    p->addVertex({5, 0}, 0.0);
    d.add(p, c01);

    const auto lines = generate(d.graphic, laser());
    double minX = 0.0;
    double minY = 0.0;
    for (const Move& m : trace(lines)) {
        minX = std::min(minX, m.x1);
        minY = std::min(minY, m.y1);
    }
    EXPECT_LT(minX, -0.2) << ::testing::PrintToString(lines);
    EXPECT_LT(minY, -0.45);
}

// GRBL refuses a G1 while no feed rate is in force (error 22), even one that moves nothing, such as the end's
// "G1 S0": every job's lines set F before their first G1, a fill layer whose shapes give no rows included.
TEST(GCodeJobWords, NoG1ComesBeforeAFeedRate)
{
    const auto openLineFill = [](Drawing& d) { d.line({0, 0}, {20, 0}, d.layer(4, "F01", RS2::EngraveFill)); };
    const auto cutAndFill = [](Drawing& d) {
        auto* square = new RS_Polyline(&d.graphic);
        square->appendVertexs({{RS_Vector(0, 0), 0.0}, {RS_Vector(20, 0), 0.0}, {RS_Vector(20, 20), 0.0}});
        square->setClosed(true, 0.0);
        d.add(square, d.layer(4, "F01", RS2::EngraveFill));
        d.line({0, 30}, {20, 30}, d.layer(2, "C01"));
    };
    const struct {
        const char* name;
        std::function<void(Drawing&)> build;
        LC_Device::Settings device;
    } jobs[] = {
        {"fill without rows", openLineFill, laser()},
        {"fill without rows, from the head", openLineFill, laser(RS2::CutOriginCurrent)},
        {"cut and fill", cutAndFill, laser()},
        {"cut and fill, user origin", cutAndFill, laser(RS2::CutOriginUser)},
        {"mill", cutAndFill, cnc()},
    };
    // A G1 (or G01) word, not G10 or G17.
    const std::regex g1("G0*1(?![0-9])");
    for (const auto& job : jobs) {
        SCOPED_TRACE(job.name);
        Drawing d;
        job.build(d);
        bool feedSet = false;
        for (const std::string& line : generate(d.graphic, job.device)) {
            const std::string words = line.substr(0, line.find(';'));
            feedSet = feedSet || words.find('F') != std::string::npos;
            EXPECT_TRUE(feedSet || !std::regex_search(words, g1)) << line;
        }
    }
}
