// Runs the job writer for a layer test: the job's lines as text, fed through the burn machine, and one layer's moves.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gcode_burn_machine.h"
#include "lc_grblcommand.h"
#include "lc_rivivizegcode.h"
#include "lc_stock.h"
#include "rs_graphic.h"

// Writes the job for the drawing, runs it on a fresh burn machine and returns its lines as text.
inline std::vector<std::string> runLayerJob(RS_Graphic& graphic, const LC_Device::Settings& device,
                                            BurnMachine& machine)
{
    LC_RivivIzeGCode writer(device, LC_Stock::Settings());
    writer.generate(&graphic);
    // The raster's working list is emptied once its lines are written.
    EXPECT_TRUE(writer.rasterSegments().empty());
    std::vector<std::string> lines;
    for (const LC_GrblCommand& c : writer.commands()) {
        lines.push_back(c.toString());
    }
    machine = BurnMachine();
    machine.run(writer.commands());
    return lines;
}

// The lines between a layer's G91 and its G90.
inline std::vector<std::string> movesOfLayer(const std::vector<std::string>& lines,
                                             const std::string& title = "; Layer C01")
{
    auto open = std::find(lines.begin(), lines.end(), title);
    EXPECT_NE(open, lines.end());
    if (open == lines.end() || ++open == lines.end()) {
        return {};
    }
    EXPECT_EQ(*open, "G91");
    auto close = std::find(open, lines.end(), "G90");
    EXPECT_NE(close, lines.end());
    return std::vector<std::string>(open + 1, close);
}
