// A mill's job of toolpaths that cut with different tools, read by an outside G-code reader: the job asks for each
// toolpath's tool where the tool before it differs, with the cutter up at the safe height and the spindle stopped,
// starts the spindle and lets it reach its speed before the next cut, and cuts every toolpath at its own depths with
// its own tool.
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "gcode_job_support.h"
#include "lc_jobwalk.h"
#include "lc_millcut.h"
#include "lc_stock.h"
#include "rs_toolpathconfig.h"

using gcodetest::Drawing;
using gcodetest::squareOutline;

namespace {

// The toolpaths' tools: the end mill every library starts with, a wider one of its own number and feeds, and a
// narrow one under the first one's number.
LC_MillCut toolChangeWideMill()
{
    LC_MillCut cut;
    cut.number = 7;
    cut.diameter = 6.0;
    cut.feedRate = 300.0;
    cut.plungeRate = 80.0;
    return cut;
}

// The tool at a place of the cases' table, which the toolpath keeps.
LC_MillCut toolChangeTool(int place)
{
    const LC_MillCut tools[] = {LC_MillCut{}, toolChangeWideMill(), LC_MillCut{1.0, 200.0, 50.0}};
    return tools[place];
}

// One shape of a case: a square of 20 mm at (40 * place, 40 * place), milled with the table's tool at tool by a
// contour or a pocket down to its own depth, on one of two layers.
struct ToolChangeShape {
    int tool;
    int type;
    double maxDepth;
    int layer;
};

struct ToolChangeCase {
    const char* name;
    std::vector<ToolChangeShape> shapes;
    std::vector<int> changes; // the tools the job asks for, in order
};

constexpr double kToolSquareSide = 20.0;
constexpr double kToolSquarePitch = 40.0;
constexpr int kToolContour = RS_ToolpathConfig::ContourType;
constexpr int kToolPocket = RS_ToolpathConfig::PocketType;

const ToolChangeCase kToolChangeCases[] = {
    {"two toolpaths of two tools", {{0, kToolContour, 3.0, 0}, {1, kToolPocket, 2.0, 0}}, {102, 7}},
    {"two toolpaths of one tool: it stays in", {{0, kToolContour, 3.0, 0}, {0, kToolPocket, 2.0, 0}}, {102}},
    {"back to the first tool",
     {{0, kToolContour, 3.0, 0}, {1, kToolContour, 1.5, 0}, {0, kToolPocket, 2.0, 0}},
     {102, 7, 102}},
    {"on two layers, the second tool first", {{1, kToolPocket, 2.0, 0}, {0, kToolContour, 3.0, 1}}, {7, 102}},
    {"two tools of one number that cut differently: asked for again",
     {{0, kToolContour, 3.0, 0}, {2, kToolContour, 1.0, 0}},
     {102, 102}},
};

LC_Device::Settings toolChangeMill()
{
    LC_Device::Settings d;
    d.processType = RS2::ProcessCNC;
    d.powerValueMax = 1000;
    return d;
}

// The job of a case as the G-code writer writes it.
std::vector<std::string> writeToolChangeJob(const ToolChangeCase& c,
                                            std::vector<std::unique_ptr<RS_ToolpathConfig>>& toolpaths)
{
    Drawing d;
    RS_EngraveConfig* layers[] = {d.layer(2, "C01", RS2::EngraveLine, 600, 40),
                                  d.layer(3, "C02", RS2::EngraveLine, 600, 40)};
    for (std::size_t k = 0; k < c.shapes.size(); ++k) {
        const ToolChangeShape& s = c.shapes[k];
        RS_ToolpathConfig& toolpath = *toolpaths.emplace_back(std::make_unique<RS_ToolpathConfig>());
        toolpath.type = s.type;
        toolpath.tool = toolChangeTool(s.tool);
        toolpath.maxDepth = s.maxDepth;
        d.add(squareOutline(&d.graphic, kToolSquarePitch * static_cast<double>(k), kToolSquareSide), layers[s.layer])
            ->setToolpathConfig(&toolpath);
    }
    return gcodetest::generate(d.graphic, toolChangeMill());
}

// The shape whose square (with room for the widest cutter around it) holds an output point; -1 for none. The
// machine's Y runs the other way from the drawing's on the mill, so only X tells the squares apart.
int toolChangeShapeAt(const QJsonArray& point, std::size_t shapes)
{
    const double x = point.at(0).toDouble();
    for (std::size_t k = 0; k < shapes; ++k) {
        const double low = kToolSquarePitch * static_cast<double>(k);
        if (x > low - 5.0 && x < low + kToolSquareSide + 5.0) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

} // namespace

TEST(CncToolChange, EachToolpathIsCutWithItsToolAtItsDepthsBehindAToolChangeAtTheSafeHeight)
{
    const double safeHeight = LC_Stock::Settings().safeHeight;
    for (const ToolChangeCase& c : kToolChangeCases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<RS_ToolpathConfig>> toolpaths;
        const std::vector<std::string> lines = writeToolChangeJob(c, toolpaths);
        const std::string path = gcodetest::outputPath(
            "toolchange_" + QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('_')).toStdString()
            + ".nc");
        ASSERT_TRUE(gcodetest::writeLines(path, lines));
        const gcodetest::OutsideReading reading = gcodetest::runOutsideReader("gcode_toolchanges.js", path);
        if (!reading.available) {
            GTEST_SKIP() << reading.why;
        }
        ASSERT_TRUE(reading.why.empty()) << reading.why;
        const QJsonArray events = reading.result.value(QStringLiteral("events")).toArray();
        ASSERT_FALSE(events.isEmpty()) << path;

        std::vector<int> changes;
        int cutsBelowTop = 0;
        for (const QJsonValue& value : events) {
            const QJsonObject e = value.toObject();
            const QString spindle = e.value(QStringLiteral("spindle")).toString();
            if (e.value(QStringLiteral("kind")).toString() == QStringLiteral("change")) {
                changes.push_back(e.value(QStringLiteral("tool")).toInt());
                // Changed by hand with the cutter clear of the stock and the spindle stopped.
                EXPECT_GE(e.value(QStringLiteral("at")).toArray().at(2).toDouble(), safeHeight - 1e-6) << path;
                EXPECT_EQ(spindle, QStringLiteral("M5")) << path;
                continue;
            }
            const QJsonArray from = e.value(QStringLiteral("from")).toArray();
            const QJsonArray to = e.value(QStringLiteral("to")).toArray();
            const double fromZ = from.at(2).toDouble();
            const double toZ = to.at(2).toDouble();
            const bool movesXY =
                std::hypot(to.at(0).toDouble() - from.at(0).toDouble(), to.at(1).toDouble() - from.at(1).toDouble())
                > 1e-9;
            // The head travels only at the safe height.
            if (e.value(QStringLiteral("motion")).toString() == QStringLiteral("G0") && movesXY) {
                EXPECT_GE(std::min(fromZ, toZ), safeHeight - 1e-6) << path;
            }
            if (toZ >= -1e-9) {
                continue;
            }
            ++cutsBelowTop;
            // In the stock: the spindle turns and has had its time to get to speed since it last started.
            EXPECT_EQ(spindle, QStringLiteral("M3")) << path;
            EXPECT_TRUE(e.value(QStringLiteral("dwelt")).toBool()) << path;
            const int shape = toolChangeShapeAt(to, c.shapes.size());
            ASSERT_GE(shape, 0) << path;
            // With its toolpath's tool, at one of its toolpath's pass depths.
            const int tool = c.shapes[static_cast<std::size_t>(shape)].tool;
            EXPECT_EQ(e.value(QStringLiteral("tool")).toInt(), toolChangeTool(tool).number) << path;
            const RS_ToolpathConfig& toolpath = *toolpaths[static_cast<std::size_t>(shape)];
            bool atAPassDepth = false;
            for (const double depth : LC_JobWalk::passDepths(toolpath.startDepth, toolpath.maxDepth)) {
                atAPassDepth = atAPassDepth || std::fabs(toZ + depth) < 1e-3;
            }
            EXPECT_TRUE(atAPassDepth) << "a cut at Z" << toZ << " in " << path;
        }
        EXPECT_EQ(changes, c.changes) << path;
        EXPECT_GT(cutsBelowTop, 0) << path;
    }
}
