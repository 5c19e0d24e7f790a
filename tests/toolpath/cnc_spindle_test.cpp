// The spindle of a mill's job: started at the speed the cutter cuts at, and given the time to reach it, before every
// move below the stock's top, in every kind of CNC job; the estimate holds the wait.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "gcode_job_support.h"
#include "lc_filefailure.h"
#include "lc_rivivizegcode.h"
#include "lc_stock.h"
#include "lc_gcodetimer.h"
#include "lc_spindlestart.h"
#include "rs_group.h"
#include "rs_polyline.h"
#include "rs_toolpathconfig.h"

using gcodetest::Drawing;
using gcodetest::has;
using gcodetest::squareOutline;
using gcodetest::words;

namespace {

constexpr int kMachineScale = 1000; // S of full speed

LC_Device::Settings mill()
{
    LC_Device::Settings d;
    d.processType = RS2::ProcessCNC;
    d.powerValueMax = kMachineScale;
    return d;
}

// What a GRBL machine does with the spindle while it reads the job, from the stock's top (Z0) down.
struct SpindleRun {
    int spinUps = 0;            // dwells with the spindle turning
    int movesBelowTop = 0;      // Z moves that end below the top
    std::vector<double> speeds; // the S in force at each such move
    // Lines that go below the top without the spindle turning at its speed after a dwell, or dwell too short.
    std::vector<std::string> faults;
    std::size_t firstBelowTop = 0; // the line index of the first move below the top
    std::size_t firstSpinUp = 0;   // the line index of the first "M3 S"
};

SpindleRun runSpindle(const std::vector<std::string>& lines)
{
    SpindleRun run;
    bool relative = false;
    double z = 0.0;
    bool on = false;
    double s = 0.0;
    double atSpeed = -1.0; // the S the spindle has had its dwell at
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string& line = lines[k];
        if (line.empty() || line[0] == ';') {
            continue;
        }
        relative = line.find("G91") != std::string::npos || (relative && line.find("G90") == std::string::npos);
        const auto w = words(line);
        if (has(w, 'S') && w.at('S') != s) {
            s = w.at('S');
            atSpeed = -1.0;
        }
        if (has(w, 'M') && w.at('M') == 3.0) {
            on = true;
            if (run.firstSpinUp == 0 && has(w, 'S')) {
                run.firstSpinUp = k;
            }
        }
        if (has(w, 'M') && w.at('M') == 5.0) {
            on = false;
            atSpeed = -1.0;
        }
        if (has(w, 'G') && w.at('G') == 4.0) {
            if (!has(w, 'P') || w.at('P') < LC_SpindleStart::SpinUpSeconds) {
                run.faults.push_back(line + " (too short)");
            }
            if (on) {
                atSpeed = s;
                ++run.spinUps;
            }
        }
        if (!has(w, 'Z')) {
            continue;
        }
        z = relative ? z + w.at('Z') : w.at('Z');
        if (z < -1e-9) {
            if (run.movesBelowTop++ == 0) {
                run.firstBelowTop = k;
            }
            run.speeds.push_back(s);
            if (!on || !(s > 0.0) || atSpeed != s) {
                run.faults.push_back(line);
            }
        }
    }
    return run;
}

using MakeJob = std::function<void(Drawing&, RS_ToolpathConfig&, LC_Device::Settings&)>;

struct SpindleCase {
    const char* name;
    MakeJob make;
    int spinUps;
    std::vector<double> speeds; // each speed the cutter goes down at, in order, once each
};

// Contours 3 mm deep, in three passes.
constexpr double kCutDepth = 3.0;

const SpindleCase kCases[] = {
    {"a contour",
     [](Drawing& d, RS_ToolpathConfig& t, LC_Device::Settings&) {
         d.add(squareOutline(&d.graphic, 0, 20), d.layer(2, "C01", RS2::EngraveLine, 600, 40))->setToolpathConfig(&t);
     },
     1,
     {400}},
    {"a pocket",
     [](Drawing& d, RS_ToolpathConfig& t, LC_Device::Settings&) {
         t.type = RS_ToolpathConfig::PocketType;
         d.add(squareOutline(&d.graphic, 0, 20), d.layer(2, "C01", RS2::EngraveLine, 600, 40))->setToolpathConfig(&t);
     },
     1,
     {400}},
    {"a contour with tabs, over which the cutter rises at the same speed",
     [](Drawing& d, RS_ToolpathConfig& t, LC_Device::Settings&) {
         t.tabsEnabled = true;
         t.tabsWidth = 5.0;
         t.tabsHeight = 1.0;
         t.tabsCount = 4;
         d.add(squareOutline(&d.graphic, 0, 20), d.layer(2, "C01", RS2::EngraveLine, 600, 40))->setToolpathConfig(&t);
     },
     1,
     {400}},
    {"a group with a hole, milled as one shape",
     [](Drawing& d, RS_ToolpathConfig& t, LC_Device::Settings&) {
         RS_EngraveConfig* layer = d.layer(2, "C01", RS2::EngraveLine, 600, 40);
         auto* group = new RS_Group(&d.graphic, true);
         for (RS_Polyline* p : {squareOutline(group, 0, 30), squareOutline(group, 10, 10)}) {
             p->setEngraveConfig(layer);
             group->addEntity(p);
         }
         d.add(group, layer)->setToolpathConfig(&t);
     },
     1,
     {400}},
    {"two shapes at one speed: started once",
     [](Drawing& d, RS_ToolpathConfig& t, LC_Device::Settings&) {
         RS_EngraveConfig* layer = d.layer(2, "C01", RS2::EngraveLine, 600, 40);
         d.add(squareOutline(&d.graphic, 0, 10), layer)->setToolpathConfig(&t);
         d.add(squareOutline(&d.graphic, 30, 10), layer)->setToolpathConfig(&t);
     },
     1,
     {400}},
    {"two layers at two speeds: brought to the second before going down again",
     [](Drawing& d, RS_ToolpathConfig& t, LC_Device::Settings&) {
         d.add(squareOutline(&d.graphic, 0, 10), d.layer(2, "C01", RS2::EngraveLine, 600, 40))->setToolpathConfig(&t);
         d.add(squareOutline(&d.graphic, 30, 10), d.layer(3, "C02", RS2::EngraveLine, 600, 70))->setToolpathConfig(&t);
     },
     2,
     {400, 700}},
    {"a mode without PWM, whose layers stop the spindle as they open",
     [](Drawing& d, RS_ToolpathConfig& t, LC_Device::Settings& device) {
         device.enablePWM = false;
         d.add(squareOutline(&d.graphic, 0, 10), d.layer(2, "C01", RS2::EngraveLine, 600, 40))->setToolpathConfig(&t);
         d.add(squareOutline(&d.graphic, 30, 10), d.layer(3, "C02", RS2::EngraveLine, 600, 40))->setToolpathConfig(&t);
     },
     2,
     {400}},
    {"a line without a toolpath between, on a layer of another speed: left out, the spindle kept turning",
     [](Drawing& d, RS_ToolpathConfig& t, LC_Device::Settings&) {
         d.add(squareOutline(&d.graphic, 0, 10), d.layer(2, "C01", RS2::EngraveLine, 600, 40))->setToolpathConfig(&t);
         d.line({20, 0}, {25, 0}, d.layer(3, "C02", RS2::EngraveLine, 600, 90));
         d.add(squareOutline(&d.graphic, 30, 10), d.layer(4, "C03", RS2::EngraveLine, 600, 40))->setToolpathConfig(&t);
     },
     1,
     {400}},
    {"a power past 100 % from a damaged file: the machine's full speed, never past it",
     [](Drawing& d, RS_ToolpathConfig& t, LC_Device::Settings&) {
         d.add(squareOutline(&d.graphic, 0, 20), d.layer(2, "C01", RS2::EngraveLine, 600, 150))->setToolpathConfig(&t);
     },
     1,
     {1000}},
};

// A case's drawing, toolpath and mill, as it makes them.
struct SpindleJob {
    Drawing d;
    RS_ToolpathConfig toolpath;
    LC_Device::Settings device = mill();

    explicit SpindleJob(const SpindleCase& c)
    {
        toolpath.maxDepth = kCutDepth;
        c.make(d, toolpath, device);
    }
};

std::vector<std::string> spindleJob(const SpindleCase& c)
{
    SpindleJob job(c);
    return gcodetest::generate(job.d.graphic, job.device);
}

} // namespace

TEST(CncSpindle, EveryJobTurnsTheSpindleAtItsSpeedAfterADwellBeforeTheCutterGoesBelowTheTop)
{
    for (const SpindleCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> lines = spindleJob(c);
        const SpindleRun run = runSpindle(lines);
        EXPECT_TRUE(run.faults.empty()) << run.faults.front();
        EXPECT_EQ(run.spinUps, c.spinUps);
        ASSERT_GT(run.movesBelowTop, 0);
        // Nothing goes below the top before the spindle is started.
        EXPECT_LT(run.firstSpinUp, run.firstBelowTop);
        std::vector<double> speeds = run.speeds;
        speeds.erase(std::unique(speeds.begin(), speeds.end()), speeds.end());
        EXPECT_EQ(speeds, c.speeds);
        for (const std::string& line : lines) {
            const auto w = words(line);
            if (has(w, 'S')) {
                EXPECT_GE(w.at('S'), 0.0) << line;
                EXPECT_LE(w.at('S'), kMachineScale) << line;
            }
        }
    }
}

// The job's own tool change comes first; the spindle starts, with its dwell, above the first cut at the safe height,
// right before the cutter goes down.
TEST(CncSpindle, TheSpindleStartsAfterTheToolChangeAboveTheFirstCut)
{
    const std::vector<std::string> lines = spindleJob(kCases[0]);
    const auto toolChange = std::find(lines.begin(), lines.end(), "T102M6");
    const auto start = std::find(lines.begin(), lines.end(), "M3 S400");
    ASSERT_NE(toolChange, lines.end());
    ASSERT_NE(start, lines.end());
    EXPECT_LT(toolChange, start);
    // No other spindle word before it: the bare "M3" of old left the spindle at S0 until the plunge.
    EXPECT_EQ(std::count(lines.begin(), start, "M3"), 0);
    ASSERT_LT(start + 3, lines.end());
    // The travel to the ring's start at the safe height, then from there (relative words) to the first pass.
    EXPECT_EQ(*(start - 1), "G0 X20.106Y-1.584");
    EXPECT_EQ(*(start + 1), "G4 P" + std::to_string(LC_SpindleStart::SpinUpSeconds));
    EXPECT_EQ(*(start + 2), "G1 Z-11.27F100S400");
}

// The job's time holds each wait for the spindle: without the dwells it is that much shorter.
TEST(CncSpindle, TheEstimateHoldsEveryDwell)
{
    for (const SpindleCase& c : kCases) {
        SCOPED_TRACE(c.name);
        SpindleJob job(c);
        LC_RivivIzeGCode writer(job.device, LC_Stock::Settings());
        writer.generate(&job.d.graphic);
        LC_GCodeTimer withoutDwells(job.device.motionLimits);
        for (const LC_GrblCommand& line : writer.commands()) {
            if (line.toString().rfind(LC_SpindleStart::DwellWord, 0) != 0) {
                withoutDwells.line(line.toString());
            }
        }
        EXPECT_NEAR(writer.getEstimatedTime() - withoutDwells.seconds(), c.spinUps * LC_SpindleStart::SpinUpSeconds,
                    1e-9);
    }
}

// A laser head has no spindle to wait for: its jobs, toolpaths or not, hold no dwell.
TEST(CncSpindle, ALaserJobWaitsForNoSpindle)
{
    for (const SpindleCase& c : kCases) {
        SCOPED_TRACE(c.name);
        SpindleJob job(c);
        job.device.processType = RS2::ProcessLaser;
        for (const std::string& line : gcodetest::generate(job.d.graphic, job.device)) {
            EXPECT_EQ(line.rfind(LC_SpindleStart::DwellWord, 0), std::string::npos) << line;
        }
    }
}

// A mill's layer at 0 % power would take its cutter into the stock with the spindle stopped: no file of that job is
// made, and a file already at the path stays as it was. A 0 % layer that mills nothing (a line drawn in the air), and
// a laser's 0 % layer, are written as before.
TEST(CncSpindle, ALayerAtNoPowerThatMillsMakesNoFile)
{
    const struct {
        const char* name;
        bool mills;
        bool toolpath;
        bool written;
    } cases[] = {
        {"a contour at 0 %", true, true, false},
        {"a line in the air at 0 %", true, false, true},
        {"a laser's layer at 0 %", false, true, true},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("job.nc"));
        QFile before(path);
        ASSERT_TRUE(before.open(QIODevice::WriteOnly | QIODevice::Truncate));
        before.write("kept\n");
        before.close();
        SpindleJob job({c.name,
                        [&c](Drawing& d, RS_ToolpathConfig& t, LC_Device::Settings& device) {
                            if (!c.mills) {
                                device.processType = RS2::ProcessLaser;
                            }
                            // A contour at 40 % beside it: the job holds something to cut either way.
                            d.add(squareOutline(&d.graphic, 30, 10), d.layer(3, "C02", RS2::EngraveLine, 600, 40))
                                ->setToolpathConfig(&t);
                            RS_EngraveConfig* idle = d.layer(2, "C01", RS2::EngraveLine, 600, 0);
                            if (c.toolpath) {
                                d.add(squareOutline(&d.graphic, 0, 20), idle)->setToolpathConfig(&t);
                            } else {
                                d.line({0, 0}, {5, 0}, idle);
                            }
                        },
                        0,
                        {}});
        LC_RivivIzeGCode writer(job.device, LC_Stock::Settings());
        EXPECT_EQ(writer.saveJob(&job.d.graphic, path.toStdString()), c.written);
        QFile after(path);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        const QByteArray text = after.readAll();
        if (c.written) {
            EXPECT_EQ(writer.saveFailure(), LC_FileFailure::None);
            EXPECT_NE(text, QByteArray("kept\n"));
        } else {
            EXPECT_EQ(writer.saveFailure(), LC_FileFailure::SpindleStopped);
            EXPECT_FALSE(writer.saveError().empty());
            EXPECT_EQ(text, QByteArray("kept\n"));
        }
    }
}
