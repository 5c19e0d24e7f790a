// Holding tabs of contour toolpaths: on each pass below the tabs' top the cutter rises to the top over each tab and
// goes back down after it; passes above it, contours without tabs and pockets are cut as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

#include "gcode_job_support.h"
#include "lc_jobsink.h"
#include "lc_jobwalk.h"
#include "messagecatcher.h"
#include "rs_circle.h"
#include "rs_group.h"
#include "rs_polyline.h"
#include "rs_toolpathconfig.h"

using gcodetest::Drawing;
using gcodetest::squareOutline;

namespace {

// The Z of a walk's passes: each pass's depth and the length cut in it, and each rise onto a tab with the length
// cut at the top.
class TabSink : public LC_JobSink {
public:
    struct Rise {
        std::size_t pass;
        double z;
        double along = 0.0;
    };
    std::vector<double> passZ;
    std::vector<double> passLength;
    std::vector<Rise> rises;
    std::vector<double> downs; // the Z each rise went back down to
    std::vector<double> zFeeds;
    std::vector<int> zPowers;

    void beginLayer(const Layer&) override {}
    void endLayer(const Layer&) override {}
    void beginBlock(const Block&) override {}
    void endBlock(const Block&) override {}
    void travel(const RS_Vector& to, const Feed&) override
    {
        at = to;
        afterCut = false;
    }
    void cut(const RS_Vector& to, const Feed&) override
    {
        const double length = at.valid ? at.distanceTo(to) : 0.0;
        if (!passLength.empty())
            passLength.back() += length;
        if (onTab)
            rises.back().along += length;
        at = to;
        afterCut = true;
    }
    bool arc(const Arc&, const Feed&) override { return false; }
    void circle(const RS_Vector&, double, const Feed&) override {}
    void plunge(double to, double feed, int power) override
    {
        zFeeds.push_back(feed);
        zPowers.push_back(power);
        if (onTab) {
            downs.push_back(to);
            onTab = false;
        } else if (afterCut && to > z) {
            rises.push_back({passZ.size() - 1, to});
            onTab = true;
        } else {
            passZ.push_back(to);
            passLength.push_back(0.0);
        }
        z = to;
    }
    void lift(double to) override
    {
        z = to;
        afterCut = false;
    }
    void beam(bool) override {}
    bool picture(const Picture&) override { return false; }

private:
    RS_Vector at{false};
    double z = 10.0;
    bool afterCut = false;
    bool onTab = false;
};

using MakeShape = std::function<void(Drawing&, RS_EngraveConfig*, RS_ToolpathConfig*)>;

const MakeShape kSquare = [](Drawing& d, RS_EngraveConfig* layer, RS_ToolpathConfig* toolpath) {
    d.add(squareOutline(&d.graphic, 0, 20), layer)->setToolpathConfig(toolpath);
};
// A 30 mm square with a 10 mm hole: two rings, each with its own tabs.
const MakeShape kSquareWithHole = [](Drawing& d, RS_EngraveConfig* layer, RS_ToolpathConfig* toolpath) {
    auto* group = new RS_Group(&d.graphic, true);
    for (RS_Polyline* p : {squareOutline(group, 0, 30), squareOutline(group, 10, 10)}) {
        p->setEngraveConfig(layer);
        group->addEntity(p);
    }
    d.add(group, layer)->setToolpathConfig(toolpath);
};
const MakeShape kCircle = [](Drawing& d, RS_EngraveConfig* layer, RS_ToolpathConfig* toolpath) {
    d.add(new RS_Circle(&d.graphic, RS_CircleData({20, 20}, 10)), layer)->setToolpathConfig(toolpath);
};

struct TabWalk {
    const char* name;
    MakeShape make;
    int type;
    RS2::ContourDirection side;
    bool tabsOn;
    double height;
    int count;
    double width;
    std::vector<double> passZ;
    std::vector<int> risesPerPass;
    double top; // the Z of the rises, or the passes under merged tabs
};

// Cut 3 mm deep from the surface with the 3.175 mm end mill, in passes of 1.27 mm.
const TabWalk kTabWalks[] = {
    {"four 5 mm tabs 1 mm high", kSquare, 0, RS2::ContourOutside, true, 1, 4, 5, {-1.27, -2.54, -3}, {0, 4, 4}, -2},
    {"tabs 0.4 mm high: the full-depth pass only",
     kSquare,
     0,
     RS2::ContourOutside,
     true,
     0.4,
     4,
     5,
     {-1.27, -2.54, -3},
     {0, 0, 4},
     -2.6},
    {"on the path", kSquare, 0, RS2::ContourOnPath, true, 1, 4, 5, {-1.27, -2.54, -3}, {0, 4, 4}, -2},
    {"inside", kSquare, 0, RS2::ContourInside, true, 1, 3, 5, {-1.27, -2.54, -3}, {0, 3, 3}, -2},
    {"a flattened circle", kCircle, 0, RS2::ContourOutside, true, 1, 4, 5, {-1.27, -2.54, -3}, {0, 4, 4}, -2},
    {"a ring and its hole",
     kSquareWithHole,
     0,
     RS2::ContourOutside,
     true,
     1,
     4,
     5,
     {-1.27, -1.27, -2.54, -2.54, -3, -3},
     {0, 0, 4, 4, 4, 4},
     -2},
    {"tabs off", kSquare, 0, RS2::ContourOutside, false, 1, 4, 5, {-1.27, -2.54, -3}, {0, 0, 0}, 0},
    {"no count", kSquare, 0, RS2::ContourOutside, true, 1, 0, 5, {-1.27, -2.54, -3}, {0, 0, 0}, 0},
    // As high as the cut is deep or higher: the outline stays whole over the tabs at every depth.
    {"as high as the cut", kSquare, 0, RS2::ContourOutside, true, 3, 4, 5, {-1.27, -2.54, -3}, {4, 4, 4}, 0},
    {"higher than the cut", kSquare, 0, RS2::ContourOutside, true, 50, 4, 5, {-1.27, -2.54, -3}, {4, 4, 4}, 0},
    // Tabs longer together than the ring are one: the passes below their top run along it.
    {"tabs that meet", kSquare, 0, RS2::ContourOutside, true, 1, 4, 30, {-1.27, -2, -2}, {0, 0, 0}, -2},
    {"a pocket", kSquare, 1, RS2::ContourOutside, true, 1, 4, 5, {-1.27, -2.54, -3}, {0, 0, 0}, 0},
};

TabSink walkTabs(const TabWalk& c, bool tabsOn)
{
    Drawing d;
    RS_EngraveConfig* layer = d.layer(2, "C01");
    RS_ToolpathConfig toolpath;
    toolpath.type = c.type;
    toolpath.contourDirection = c.side;
    toolpath.startDepth = 0.0;
    toolpath.maxDepth = 3.0;
    toolpath.tabsEnabled = tabsOn;
    toolpath.tabsHeight = c.height;
    toolpath.tabsCount = c.count;
    toolpath.tabsWidth = c.width;
    c.make(d, layer, &toolpath);
    LC_JobWalk::Options options;
    options.layerTravels = false;
    LC_JobWalk walk(options);
    TabSink sink;
    walk.walkLayers(d.graphic, sink);
    return sink;
}

} // namespace

TEST(JobWalkTabs, PassesBelowTheTabsTopRiseOverEachTab)
{
    for (const TabWalk& c : kTabWalks) {
        SCOPED_TRACE(c.name);
        const TabSink sink = walkTabs(c, c.tabsOn);
        ASSERT_EQ(sink.passZ.size(), c.passZ.size());
        std::vector<int> risesPerPass(c.passZ.size(), 0);
        for (std::size_t k = 0; k < c.passZ.size(); ++k)
            EXPECT_NEAR(sink.passZ[k], c.passZ[k], 1e-6) << "pass " << k;
        for (const TabSink::Rise& rise : sink.rises) {
            ++risesPerPass[rise.pass];
            EXPECT_NEAR(rise.z, c.top, 1e-6);
            // The cutter's centre crosses each tab at the top for the tab's width, the ring's start in none.
            EXPECT_NEAR(rise.along, c.width, 1e-6);
        }
        EXPECT_EQ(risesPerPass, c.risesPerPass);
        ASSERT_EQ(sink.downs.size(), sink.rises.size());
        for (std::size_t k = 0; k < sink.downs.size(); ++k)
            EXPECT_NEAR(sink.downs[k], sink.passZ[sink.rises[k].pass], 1e-6) << "rise " << k;
        // Every Z move at feed runs at the tool's plunge rate with the layer's power.
        for (std::size_t k = 0; k < sink.zFeeds.size(); ++k) {
            EXPECT_DOUBLE_EQ(sink.zFeeds[k], 100.0) << "Z move " << k;
            EXPECT_EQ(sink.zPowers[k], 40) << "Z move " << k;
        }
        // The path along the rings is the one cut without tabs.
        const TabSink plain = walkTabs(c, false);
        ASSERT_EQ(plain.passLength.size(), sink.passLength.size());
        for (std::size_t k = 0; k < plain.passLength.size(); ++k)
            EXPECT_NEAR(sink.passLength[k], plain.passLength[k], 1e-6) << "pass " << k;
    }
}

TEST(JobWalkTabs, TabsThatMeetAreOneAndTheJobLogSaysSo)
{
    const MessageCatcher messages;
    const auto meeting = std::find_if(std::begin(kTabWalks), std::end(kTabWalks),
                                      [](const TabWalk& c) { return std::string(c.name) == "tabs that meet"; });
    ASSERT_NE(meeting, std::end(kTabWalks));
    walkTabs(*meeting, true);
    const QStringList said = messages.inCategory(QStringLiteral("tk.toolpath"));
    ASSERT_EQ(said.size(), 1) << said.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(said.front().contains(QStringLiteral("The 4 tabs of 30 mm of the toolpath \"Toolpath\" meet")))
        << said.front().toStdString();
}

TEST(JobWalkTabs, TheJobRisesOverTheTabsAtThePlungeRateWithTheCuttingSpindleSpeed)
{
    using gcodetest::has;
    using gcodetest::words;
    Drawing d;
    RS_EngraveConfig* layer = d.layer(2, "C01", RS2::EngraveLine, 600, 40);
    RS_ToolpathConfig toolpath;
    toolpath.maxDepth = 3.0;
    toolpath.tabsEnabled = true;
    toolpath.tabsWidth = 5.0;
    toolpath.tabsHeight = 1.0;
    toolpath.tabsCount = 4;
    kSquare(d, layer, &toolpath);
    LC_Device::Settings mill;
    mill.processType = RS2::ProcessCNC;
    mill.enableZAxis = true;
    mill.powerValueMax = 1000;
    LC_Stock::Settings stock;
    stock.safeHeight = 5.0;
    int plunges = 0;
    std::vector<double> rises; // the Z each rise reached
    double z = 0.0;
    bool relative = false;
    for (const std::string& line : gcodetest::generate(d.graphic, mill, stock)) {
        relative = line.find("G91") != std::string::npos || (relative && line.find("G90") == std::string::npos);
        const auto w = words(line);
        if (has(w, 'S')) {
            EXPECT_GE(w.at('S'), 0.0) << line;
            EXPECT_LE(w.at('S'), 1000.0) << line;
        }
        if (!has(w, 'Z')) {
            continue;
        }
        const double to = relative ? z + w.at('Z') : w.at('Z');
        if (has(w, 'F')) {
            EXPECT_FALSE(has(w, 'X') || has(w, 'Y')) << line;
            // At the plunge rate with the spindle at the layer's 40 % of S1000.
            EXPECT_EQ(w.at('F'), 100.0) << line;
            EXPECT_EQ(w.at('S'), 400.0) << line;
            if (to > z)
                rises.push_back(to);
            else
                ++plunges;
        }
        z = to;
    }
    // Three passes, and back down after each of the eight tabs.
    EXPECT_EQ(plunges, 3 + 8);
    ASSERT_EQ(rises.size(), 8u);
    for (const double top : rises)
        EXPECT_NEAR(top, -2.0, 1e-9);
}
