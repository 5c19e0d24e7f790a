// A job placed from the head: which way it extends on machines whose axes run either way, and the box of every
// point a job sends the head to, which the machine's work area is checked against before the job starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gcode_job_support.h"
#include "lc_jobbox.h"
#include "lc_jobwalk.h"
#include "rs_circle.h"
#include "rs_matrix.h"
#include "rs_polyline.h"

using gcodetest::Drawing;

namespace {
struct Written {
    std::vector<std::string> lines;
    bool boxKnown = false;
    RS_Vector min;
    RS_Vector max;
    LC_JobPlacement::From placement = LC_JobPlacement::From::Machine;
};

Written writeJob(RS_Graphic& graphic, const LC_Device::Settings& device)
{
    LC_RivivIzeGCode writer(device, LC_Stock::Settings());
    writer.generate(&graphic);
    Written out;
    for (const LC_GrblCommand& c : writer.commands()) {
        out.lines.push_back(c.toString());
    }
    out.boxKnown = writer.movesBox(out.min, out.max);
    out.placement = writer.placement().from();
    return out;
}

// A 400 x 300 work area laid on the machine's axes by the matrix.
LC_Device::Settings laserFromTheHead(const RS_Matrix& matrix)
{
    LC_Device::Settings device;
    device.processType = RS2::ProcessLaser;
    device.cutOrigin = RS2::CutOriginCurrent;
    device.layPage(matrix, RS_Vector(400, 300));
    return device;
}
} // namespace

// On a laser whose Y counts up from its zero the job runs up from the head; on the mill, whose Y runs below its
// rear zero (the page matrix moves the drawing below zero), it runs down from it, as its absolute job lies. The
// frame starts on the same corner.
TEST(JobFromTheHead, ExtendsTheWayTheMachinesAxesRun)
{
    struct Case {
        const char* name;
        RS_Matrix matrix;
        bool positiveY;
        const char* bounds;
        double lowY;
        double highY;
    };
    const Case cases[] = {
        {"laser as drawn", RS_Matrix(), true, "; Bounds: X0 Y0 to X110 Y70", 0.0, 70.0},
        {"laser turned", RS_Matrix(-1, 0, 0, -1, 400, 300), true, "; Bounds: X0 Y0 to X110 Y70", 0.0, 70.0},
        {"mill, Y below its rear zero", RS_Matrix(1, 0, 0, 1, 0, -300), false, "; Bounds: X0 Y-70 to X110 Y0", -70.0,
         0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drawing d;
        d.line({50, 50}, {160, 120}, d.layer(2, "C01"));
        const LC_Device::Settings device = laserFromTheHead(c.matrix);
        ASSERT_EQ(device.positiveY(), c.positiveY);
        const Written job = writeJob(d.graphic, device);
        ASSERT_GT(job.lines.size(), 2u);
        EXPECT_EQ(job.lines[2], c.bounds);

        double low = 0.0;
        double high = 0.0;
        const std::vector<gcodetest::Move> moves = gcodetest::trace(job.lines);
        ASSERT_FALSE(moves.empty());
        for (const gcodetest::Move& m : moves) {
            low = std::min({low, m.y0, m.y1});
            high = std::max({high, m.y0, m.y1});
        }
        EXPECT_NEAR(low, c.lowY, 1e-9);
        EXPECT_NEAR(high, c.highY, 1e-9);
        EXPECT_NEAR(moves.back().x1, 0.0, 1e-9);
        EXPECT_NEAR(moves.back().y1, 0.0, 1e-9);

        ASSERT_TRUE(job.boxKnown);
        EXPECT_EQ(job.placement, LC_JobPlacement::From::FromHead);
        EXPECT_NEAR(job.min.y, c.lowY, 1e-9);
        EXPECT_NEAR(job.max.y, c.highY, 1e-9);

        // The frame's box, counted from where the job places it, is the job's.
        RS_Vector min;
        RS_Vector max;
        ASSERT_TRUE(LC_JobBox::of(d.graphic, device, min, max));
        const LC_JobPlacement placed = LC_JobPlacement::ofDrawing(d.graphic, device);
        EXPECT_NEAR(placed.jobPoint(min).y, c.lowY, 1e-9);
        EXPECT_NEAR(placed.jobPoint(max).y, c.highY, 1e-9);
    }
}

// The box holds every point the head is sent to: an arc's bulge and a whole circle, not only their end points;
// a user-origin job's trip to the work zero; none for a job that moves nowhere or turns a rotary axis. Its words
// count from the work zero, unless they count from the head: absolute words without G53 are work coordinates.
TEST(JobMovesBox, HoldsEveryPointTheHeadIsSentTo)
{
    struct Case {
        const char* name;
        RS2::CutOrigin origin;
        bool rotary;
        void (*draw)(Drawing&);
        LC_JobPlacement::From from;
        bool known;
        RS_Vector min;
        RS_Vector max;
    };
    const Case cases[] = {
        {"a line, absolute",
         RS2::CutOriginAbsolute,
         false,
         [](Drawing& d) {
             d.line({20, 30}, {120, 80}, d.layer(2, "C01"));
         },
         LC_JobPlacement::From::FromWorkZero,
         true,
         {20, 30},
         {120, 80}},
        {"a circle, absolute",
         RS2::CutOriginAbsolute,
         false,
         [](Drawing& d) {
             d.add(new RS_Circle(&d.graphic, RS_CircleData({100, 85}, 10)), d.layer(2, "C01"));
         },
         LC_JobPlacement::From::FromWorkZero,
         true,
         {90, 75},
         {110, 95}},
        // A half circle over the top from (60, 50) to (40, 50): its top at Y 60 is passed, its ends are not.
        {"an arc's bulge, from the head",
         RS2::CutOriginCurrent,
         false,
         [](Drawing& d) {
             auto* half = new RS_Polyline(&d.graphic);
             half->addVertex({60, 50}, 1.0);
             half->addVertex({40, 50});
             d.add(half, d.layer(2, "C01"));
         },
         LC_JobPlacement::From::FromHead,
         true,
         {0, 0},
         {20, 10}},
        {"a line, user origin",
         RS2::CutOriginUser,
         false,
         [](Drawing& d) {
             d.line({20, 30}, {120, 80}, d.layer(2, "C01"));
         },
         LC_JobPlacement::From::FromWorkZero,
         true,
         {0, 0},
         {120, 80}},
        {"nothing to cut",
         RS2::CutOriginAbsolute,
         false,
         [](Drawing&) {},
         LC_JobPlacement::From::FromWorkZero,
         false,
         {0, 0},
         {0, 0}},
        {"a rotary job",
         RS2::CutOriginAbsolute,
         true,
         [](Drawing& d) {
             d.line({20, 30}, {120, 80}, d.layer(2, "C01"));
         },
         LC_JobPlacement::From::FromWorkZero,
         false,
         {0, 0},
         {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drawing d;
        c.draw(d);
        LC_Device::Settings device;
        device.processType = RS2::ProcessLaser;
        device.cutOrigin = c.origin;
        device.rotaryMode = c.rotary;
        const Written job = writeJob(d.graphic, device);
        ASSERT_EQ(job.boxKnown, c.known);
        if (!c.known) {
            continue;
        }
        EXPECT_EQ(job.placement, c.from);
        EXPECT_NEAR(job.min.x, c.min.x, 1e-9);
        EXPECT_NEAR(job.min.y, c.min.y, 1e-9);
        EXPECT_NEAR(job.max.x, c.max.x, 1e-9);
        EXPECT_NEAR(job.max.y, c.max.y, 1e-9);
    }
}
