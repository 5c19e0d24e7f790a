// A mill's job holds its toolpaths and nothing else: shapes without a toolpath, fills and pictures are no laser moves
// before the spindle starts, in the exported file, in the job the machine streams and in the frame around it; a
// drawing without a toolpath makes no mill's job at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <QFile>
#include <QString>

#include "gcode_job_support.h"
#include "job_settings_scope.h"
#include "lc_devicetestdoor.h"
#include "lc_exportcontent.h"
#include "lc_filefailure.h"
#include "lc_gcodejob.h"
#include "lc_jobbox.h"
#include "lc_rivivizegcode.h"
#include "lc_rivivizeposition.h"
#include "lc_stock.h"
#include "rs_circle.h"
#include "rs_group.h"
#include "rs_line.h"
#include "rs_polyline.h"
#include "rs_toolpathconfig.h"

using gcodetest::Drawing;
using gcodetest::squareOutline;

namespace {

LC_Device::Settings toolpathsOnlyMill()
{
    LC_Device::Settings d;
    d.processType = RS2::ProcessCNC;
    d.powerValueMax = 1000;
    return d;
}

// What a job does in XY, as the outside reader follows it (modal motion too): its cuts made with the cutter out of
// the stock (at or above its top, Z0), and the box of every point the head is sent to.
struct ToolpathsOnlyRun {
    std::vector<std::string> cutsInTheAir;
    double maxX = -1e300;
    double maxY = -1e300;
    bool spindleStartedFirst = true; // no cut before the first M3
    std::size_t cuts = 0;
};

ToolpathsOnlyRun toolpathsOnlyRun(const std::vector<std::string>& lines, const std::string& tag)
{
    ToolpathsOnlyRun run;
    const gcodetest::OutsideMoves read = gcodetest::outsideMoves(lines, tag);
    if (!read.available) {
        ADD_FAILURE() << read.why;
        return run;
    }
    EXPECT_TRUE(read.why.empty()) << read.why;
    for (const gcodetest::OutsideMove& move : read.moves) {
        for (const double* p : {move.from, move.to}) {
            run.maxX = std::max(run.maxX, p[0]);
            run.maxY = std::max(run.maxY, p[1]);
        }
        const bool inPlane = std::hypot(move.to[0] - move.from[0], move.to[1] - move.from[1]) > 1e-9;
        if (!move.feeds() || !inPlane) {
            continue;
        }
        ++run.cuts;
        if (std::max(move.from[2], move.to[2]) > -1e-9) {
            std::ostringstream cut;
            cut << move.motion << " to X" << move.to[0] << " Y" << move.to[1] << " at Z" << move.to[2];
            run.cutsInTheAir.push_back(cut.str());
        }
        if (move.spindle != "M3" && move.spindle != "M4") {
            run.spindleStartedFirst = false;
        }
    }
    return run;
}

// Two squares with a contour (one alone, one in a group beside a line without one) and, around them, what carries
// no toolpath: a circle on the same layer, a line on another, a square on a fill layer.
void toolpathsOnlyDrawing(Drawing& d, RS_ToolpathConfig& contour)
{
    contour.maxDepth = 2.0;
    RS_EngraveConfig* c01 = d.layer(2, "C01", RS2::EngraveLine, 600, 40);
    d.add(squareOutline(&d.graphic, 0, 20), c01)->setToolpathConfig(&contour);
    d.add(new RS_Circle(&d.graphic, RS_CircleData(RS_Vector(150, 150), 10)), c01);
    d.line({200, 0}, {250, 0}, d.layer(3, "C02", RS2::EngraveLine, 4800, 52));
    d.add(squareOutline(&d.graphic, 300, 20), d.layer(4, "F01", RS2::EngraveFill, 4800, 52));
    auto* group = new RS_Group(&d.graphic, true);
    RS_Polyline* milled = squareOutline(group, 40, 10);
    milled->setEngraveConfig(c01);
    milled->setToolpathConfig(&contour);
    group->addEntity(milled);
    auto* bare = new RS_Line(group, RS_LineData(RS_Vector(40, 120), RS_Vector(90, 120)));
    bare->setEngraveConfig(c01);
    group->addEntity(bare);
    d.add(group, c01);
}

} // namespace

TEST(CncToolpathsOnly, TheExportTheStreamedJobAndTheFrameHoldTheToolpathsAlone)
{
    Drawing d;
    RS_ToolpathConfig contour;
    toolpathsOnlyDrawing(d, contour);
    const LC_Device::Settings mill = toolpathsOnlyMill();

    // The toolpaths reach no further than the squares and the cutter's radius around them.
    constexpr double Reach = 55.0;
    LC_RivivIzeGCode writer(mill, LC_Stock::Settings());
    writer.generate(&d.graphic);
    EXPECT_EQ(writer.content().written, 2u) << "the two milled squares";
    const std::vector<std::string> exported = gcodetest::generate(d.graphic, mill);
    const ToolpathsOnlyRun run = toolpathsOnlyRun(exported, "exported");
    EXPECT_GT(run.cuts, 0u) << "the squares are milled";
    EXPECT_TRUE(run.cutsInTheAir.empty()) << run.cutsInTheAir.front();
    EXPECT_TRUE(run.spindleStartedFirst);
    EXPECT_LT(run.maxX, Reach);
    EXPECT_LT(run.maxY, Reach);
    for (const std::string& line : exported) {
        EXPECT_EQ(line.find("F4800"), std::string::npos) << "a laser layer's feed: " << line;
    }

    // The machine streams the job the job start writes from the machine's settings: the same lines.
    JobSettingsScope settings;
    LC_DeviceTestDoor::restore(mill);
    const std::string streamed = gcodetest::outputPath("CncToolpathsOnly_streamed.nc");
    const LC_GCodeJob::Result result = LC_GCodeJob::exportFile(d.graphic, streamed);
    ASSERT_TRUE(result.saved) << result.error;
    std::vector<std::string> lines;
    std::istringstream text(gcodetest::readFile(streamed));
    for (std::string line; std::getline(text, line);) {
        lines.push_back(line);
    }
    const ToolpathsOnlyRun streamedRun = toolpathsOnlyRun(lines, "streamed");
    EXPECT_GT(streamedRun.cuts, 0u) << "the squares are milled";
    EXPECT_TRUE(streamedRun.cutsInTheAir.empty()) << streamedRun.cutsInTheAir.front();
    EXPECT_TRUE(streamedRun.spindleStartedFirst);
    EXPECT_LT(streamedRun.maxX, Reach);
    ASSERT_TRUE(result.movesKnown);
    EXPECT_LT(result.movesMax.x, Reach);
    EXPECT_LT(result.movesMax.y, Reach);

    // The frame goes round what the job cuts.
    RS_Vector min;
    RS_Vector max;
    ASSERT_TRUE(LC_JobBox::of(d.graphic, mill, min, max));
    EXPECT_LT(max.x, Reach);
    EXPECT_LT(max.y, Reach);

    // The preview goes where the job goes: over the toolpaths alone.
    LC_RivivIzePosition preview(mill);
    preview.generate(&d.graphic);
    std::vector<float> xyz;
    std::vector<float> rgb;
    preview.savedPosition(&xyz, &rgb);
    ASSERT_GE(xyz.size(), 3u) << "the preview of the milled squares is empty";
    for (std::size_t i = 0; i + 2 < xyz.size(); i += 3) {
        EXPECT_LT(xyz[i], Reach) << "preview point " << i / 3;
        EXPECT_LT(xyz[i + 1], Reach) << "preview point " << i / 3;
    }

    // A laser job of the same drawing still burns every shape.
    LC_Device::Settings laser = mill;
    laser.processType = RS2::ProcessLaser;
    LC_RivivIzeGCode burn(laser, LC_Stock::Settings());
    burn.generate(&d.graphic);
    EXPECT_EQ(burn.content().written, 6u);
}

TEST(CncToolpathsOnly, ADrawingWithoutAToolpathMakesNoMillsJob)
{
    Drawing d;
    d.add(squareOutline(&d.graphic, 0, 20), d.layer(2, "C01", RS2::EngraveLine, 600, 40));
    d.line({200, 0}, {250, 0}, d.layer(3, "C02", RS2::EngraveLine, 4800, 52));
    const LC_Device::Settings mill = toolpathsOnlyMill();
    LC_RivivIzeGCode writer(mill, LC_Stock::Settings());
    writer.generate(&d.graphic);
    EXPECT_TRUE(writer.content().holdsNothing());
    // The shapes are there; the job holds none of them, as none carries a toolpath.
    EXPECT_EQ(writer.content().nothing(), LC_ExportContent::Nothing::NoToolpaths);
    EXPECT_EQ(writer.content().withoutToolpath, 2u);

    JobSettingsScope settings;
    LC_DeviceTestDoor::restore(mill);
    const std::string path = gcodetest::outputPath("CncToolpathsOnly_nothing.nc");
    std::remove(path.c_str());
    const LC_GCodeJob::Result result = LC_GCodeJob::exportFile(d.graphic, path);
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(result.failure, LC_FileFailure::NothingToWrite);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}
