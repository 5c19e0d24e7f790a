// A mill's job cuts the toolpaths in the order of the drawing's toolpath list, whatever the order of their shapes
// and layers, and leaves out a toolpath switched off, saying so when that leaves nothing to cut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gcode_job_support.h"
#include "lc_exportcontent.h"
#include "lc_jobwalk.h"
#include "lc_rivivizegcode.h"
#include "lc_stock.h"
#include "rs_toolpathconfig.h"
#include "rs_toolpathlist.h"

using gcodetest::Drawing;
using gcodetest::squareOutline;

namespace {

LC_Device::Settings orderMill()
{
    LC_Device::Settings d;
    d.processType = RS2::ProcessCNC;
    d.powerValueMax = 1000;
    return d;
}

// Three squares in drawing order A (x 0, layer C01), B (x 100, layer C02), C (x 200, layer C01), each with a contour
// of its own whose tool is numbered 3, 4 and 5: the job's tool changes tell the order it cuts them in.
struct OrderDrawing {
    Drawing d;
    std::vector<RS_ToolpathConfig*> toolpaths;
    std::vector<RS_Entity*> squares;
    RS_EngraveConfig* first = nullptr;
    RS_EngraveConfig* second = nullptr;

    OrderDrawing()
    {
        first = d.layer(2, "C01", RS2::EngraveLine, 600, 40);
        second = d.layer(4, "C02", RS2::EngraveLine, 600, 40);
        RS_EngraveConfig* layers[] = {first, second, first};
        for (int k = 0; k < 3; ++k) {
            auto* toolpath = new RS_ToolpathConfig;
            toolpath->tool.number = 3 + k;
            toolpath->maxDepth = 1.0;
            d.graphic.getToolpathList()->add(toolpath);
            toolpaths.push_back(toolpath);
            RS_Entity* square = d.add(squareOutline(&d.graphic, 100.0 * k, 20), layers[k]);
            square->setToolpathConfig(toolpath);
            squares.push_back(square);
        }
    }

    // The tools the job asks for, in order.
    std::vector<std::string> toolChanges()
    {
        std::vector<std::string> changes;
        for (const std::string& line : gcodetest::generate(d.graphic, orderMill())) {
            if (line.size() > 2 && line[0] == 'T' && line.compare(line.size() - 2, 2, "M6") == 0) {
                changes.push_back(line);
            }
        }
        return changes;
    }

    LC_JobWalk::Plan plan()
    {
        LC_JobWalk::Options options;
        options.cncPasses = true;
        options.toolpathsOnly = true;
        return LC_JobWalk(options).plan(d.graphic);
    }
};

} // namespace

TEST(CncToolpathOrder, ToolpathsAreMilledInTheOrderOfTheListAcrossLayers)
{
    OrderDrawing o;
    EXPECT_EQ(o.toolChanges(), (std::vector<std::string>{"T3M6", "T4M6", "T5M6"}));

    // C, B, A: the first layer opens again after the second, each time with the shapes of its toolpath.
    o.d.graphic.getToolpathList()->arrange({o.toolpaths[2], o.toolpaths[1], o.toolpaths[0]});
    const LC_JobWalk::Plan plan = o.plan();
    ASSERT_EQ(plan.layers.size(), 3u);
    const struct {
        const RS_EngraveConfig* layer;
        RS_Entity* square;
    } expected[] = {{o.first, o.squares[2]}, {o.second, o.squares[1]}, {o.first, o.squares[0]}};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(plan.layers[k].config, expected[k].layer) << k;
        EXPECT_EQ(plan.layers[k].entities, std::vector<RS_Entity*>{expected[k].square}) << k;
    }
    EXPECT_EQ(o.toolChanges(), (std::vector<std::string>{"T5M6", "T4M6", "T3M6"}));

    // Two toolpaths of one layer next to each other in the list: the layer is opened once for both.
    o.d.graphic.getToolpathList()->arrange({o.toolpaths[0], o.toolpaths[2], o.toolpaths[1]});
    const LC_JobWalk::Plan joined = o.plan();
    ASSERT_EQ(joined.layers.size(), 2u);
    EXPECT_EQ(joined.layers[0].entities, (std::vector<RS_Entity*>{o.squares[0], o.squares[2]}));
    EXPECT_EQ(o.toolChanges(), (std::vector<std::string>{"T3M6", "T5M6", "T4M6"}));
}

TEST(CncToolpathOrder, AToolpathSwitchedOffIsLeftOutAndSaidWhenNothingIsLeft)
{
    OrderDrawing o;
    o.toolpaths[1]->enabled = false;
    EXPECT_EQ(o.toolChanges(), (std::vector<std::string>{"T3M6", "T5M6"}));
    LC_RivivIzeGCode writer(orderMill(), LC_Stock::Settings());
    writer.generate(&o.d.graphic);
    EXPECT_EQ(writer.content().written, 2u);
    EXPECT_EQ(writer.content().toolpathsOff, 1u);

    for (RS_ToolpathConfig* toolpath : o.toolpaths)
        toolpath->enabled = false;
    LC_RivivIzeGCode none(orderMill(), LC_Stock::Settings());
    none.generate(&o.d.graphic);
    EXPECT_TRUE(none.content().holdsNothing());
    EXPECT_EQ(none.content().nothing(), LC_ExportContent::Nothing::ToolpathsOff);
    EXPECT_EQ(none.content().toolpathsOff, 3u);
    EXPECT_EQ(none.content().withoutToolpath, 0u);

    // A laser burns the outlines, toolpaths on or off.
    LC_Device::Settings laser = orderMill();
    laser.processType = RS2::ProcessLaser;
    LC_RivivIzeGCode burn(laser, LC_Stock::Settings());
    burn.generate(&o.d.graphic);
    EXPECT_EQ(burn.content().written, 3u);
}
