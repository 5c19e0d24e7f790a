// One rotary machine's moves as the job and the frame write them: a reader of motion lines that keeps the moves
// between the positions they reach, the rotary cases, and the rectangle both are checked on. Shared by the devices
// suite, which compares the job and the frame, and the main window suite, which drives the road a user takes.
#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#include "lc_device.h"
#include "lc_grblcommand.h"
#include "lc_rivivizegcode.h"
#include "lc_stock.h"
#include "rs_constants.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_polyline.h"

namespace {
constexpr int kRotaryWaitMs = 10000;
// The controller's default jog speed; the job's layer cuts at it too, so that the feeds compare one for one.
constexpr int kRotarySpeed = 6000;
// Both sides write three decimals.
constexpr double kWordTolerance = 0.0015;

// One move as written: what each axis goes by (axes that stay left out) and the feed in force, 0 for a rapid.
struct Move {
    std::map<char, double> by;
    double feed = 0.0;
};

// Follows motion lines (job lines "G0", "G1", with or without "G53", and "$J=" jogs) and keeps the moves between
// the positions they reach, from the first position on: where the head stood before it is no part of either.
class MoveReader {
public:
    void read(std::string line)
    {
        line = line.substr(0, line.find(';'));
        const bool jog = line.rfind("$J=", 0) == 0;
        std::vector<double> g;
        std::map<char, double> axes;
        double f = -1.0;
        const char* p = line.data() + (jog ? 3 : 0);
        const char* end = line.data() + line.size();
        while (p < end) {
            const char letter = *p++;
            double value = 0.0;
            const auto [next, error] = std::from_chars(p, end, value);
            if (error != std::errc() || letter < 'A' || letter > 'Z')
                continue;
            p = next;
            if (letter == 'G')
                g.push_back(value);
            else if (letter == 'F')
                f = value;
            else if (letter == 'X' || letter == 'Y' || letter == 'Z' || letter == 'A')
                axes[letter] = value;
        }
        auto has = [&g](double code) { return std::find(g.begin(), g.end(), code) != g.end(); };
        // A jog's distance mode is its own; the program's is modal.
        bool lineRelative = relative;
        if (has(90) || has(91))
            lineRelative = has(91);
        if (!jog)
            relative = lineRelative;
        if (f >= 0.0 && !jog)
            modalFeed = f;
        if (axes.empty() || !(jog || has(0) || has(1)))
            return;
        Move move;
        move.feed = jog ? f : (has(0) ? 0.0 : modalFeed);
        for (const auto& [axis, value] : axes) {
            const double target = lineRelative ? position[axis] + value : value;
            if (std::abs(target - position[axis]) > 1e-9)
                move.by[axis] = target - position[axis];
            position[axis] = target;
        }
        if (placed && !move.by.empty())
            moves.push_back(move);
        placed = true;
    }

    std::vector<Move> moves;

private:
    std::map<char, double> position;
    bool relative = false;
    bool placed = false;
    double modalFeed = 0.0;
};

std::string describe(const std::vector<Move>& moves)
{
    std::string out;
    for (const Move& m : moves) {
        out += '[';
        for (const auto& [axis, amount] : m.by)
            out += axis + std::to_string(amount);
        out += " F" + std::to_string(m.feed) + "] ";
    }
    return out;
}

struct RotaryCase {
    const char* name;
    bool chuck;
    double rollerDiameter;
    double objectDiameter;
    RS2::CutOrigin origin;
};

LC_Device::Settings rotaryDevice(const RotaryCase& k)
{
    LC_Device::Settings device;
    device.processType = RS2::ProcessLaser;
    device.cutOrigin = k.origin;
    device.rotaryMode = true;
    device.rotaryIsChuck = k.chuck;
    device.rotaryDiameter = k.rollerDiameter;
    device.rotaryObjDiameter = k.objectDiameter;
    return device;
}

// One rectangle from (x0, y0) to (x1, y1) mm, walked from its lower left corner along X first, on a cut layer at
// the jog speed.
void drawRectangle(RS_Graphic& graphic, double x0, double y0, double x1, double y1)
{
    auto* layer = new RS_EngraveConfig(2);
    layer->name = "C01";
    layer->mode = RS2::EngraveLine;
    layer->speed = kRotarySpeed;
    layer->maxPower = 40;
    graphic.getEngraveLayerList()->add(layer);
    auto* outline = new RS_Polyline(&graphic);
    for (const RS_Vector& corner : {RS_Vector(x0, y0), RS_Vector(x1, y0), RS_Vector(x1, y1), RS_Vector(x0, y1)})
        outline->addVertex(corner);
    outline->setClosed(true, 0.0);
    outline->setEngraveConfig(layer);
    outline->calculateBorders();
    graphic.addEntity(outline);
}

// Round the rectangle: X in mm, the rotary by a quarter turn, a rotary move at the speed over the surface.
void expectQuarterTurnRectangle(const std::vector<Move>& moves, double quarter, const char* side)
{
    const double rotaryFeed = kRotarySpeed * 90.0 / quarter;
    const std::vector<Move> expected = {
        {{{'X', 100.0}}, kRotarySpeed},
        {{{'A', 90.0}}, rotaryFeed},
        {{{'X', -100.0}}, kRotarySpeed},
        {{{'A', -90.0}}, rotaryFeed},
    };
    ASSERT_EQ(moves.size(), expected.size()) << side << ": " << describe(moves);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& [axis, amount] = *expected[i].by.begin();
        ASSERT_EQ(moves[i].by.size(), 1u) << side << " move " << i << ": " << describe(moves);
        ASSERT_EQ(moves[i].by.count(axis), 1u) << side << " move " << i << ": " << describe(moves);
        EXPECT_NEAR(moves[i].by.at(axis), amount, kWordTolerance) << side << " move " << i;
        EXPECT_NEAR(moves[i].feed, expected[i].feed, kWordTolerance) << side << " move " << i;
    }
}

// The job's lines for the rectangle.
std::vector<std::string> rectangleJob(const LC_Device::Settings& device, double x0, double y0, double x1, double y1)
{
    RS_Graphic graphic(nullptr);
    drawRectangle(graphic, x0, y0, x1, y1);
    LC_RivivIzeGCode writer(device, LC_Stock::Settings());
    writer.generate(&graphic);
    std::vector<std::string> lines;
    for (const LC_GrblCommand& command : writer.commands())
        lines.push_back(command.toString());
    return lines;
}
} // namespace
