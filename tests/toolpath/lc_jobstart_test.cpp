// Where a job burns against the box its frame traced: the G-code and vendor jobs over every cut origin, job origin
// and machine placement, with shapes of a hidden layer beside what is shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gcode_job_support.h"
#include "lc_jobbox.h"
#include "lc_rivivizeveltra.h"
#include "rs_circle.h"
#include "rs_matrix.h"
#include "veltra_job_support.h"

using gcodetest::Drawing;

namespace {
// Words carry three decimals.
constexpr double WordTolerance = 1e-3;

struct Box {
    RS_Vector min;
    RS_Vector max;
    bool holds(double x, double y) const
    {
        return x >= min.x - WordTolerance && x <= max.x + WordTolerance && y >= min.y - WordTolerance
            && y <= max.y + WordTolerance;
    }
};

// A rectangle and a circle inside it on a shown layer; what hidden adds lies on a layer whose eye is off.
enum class Hidden { None, LowerLeft, UpperRight };

void draw(Drawing& d, Hidden hidden)
{
    RS_EngraveConfig* shown = d.layer(2, "C01");
    const RS_Vector corners[] = {{60, 50}, {160, 50}, {160, 120}, {60, 120}};
    for (int k = 0; k < 4; ++k) {
        d.line(corners[k], corners[(k + 1) % 4], shown);
    }
    d.add(new RS_Circle(&d.graphic, RS_CircleData({100, 85}, 10)), shown);
    if (hidden == Hidden::None) {
        return;
    }
    RS_EngraveConfig* off = d.layer(4, "C02");
    off->visible = false;
    if (hidden == Hidden::LowerLeft) {
        d.line({10, 10}, {30, 20}, off);
    } else {
        d.line({250, 200}, {300, 260}, off);
    }
}

struct Placement {
    const char* name;
    RS_Matrix matrix;
    bool positiveY = true; // the machine's Y runs up from its zero
};

const char* originName(RS2::CutOrigin origin)
{
    switch (origin) {
    case RS2::CutOriginCurrent:
        return "current position";
    case RS2::CutOriginUser:
        return "user origin";
    default:
        return "absolute";
    }
}
} // namespace

// The frame puts the head at the corner of its box the machine's axes run from when the job is placed from the head
// (the lower one, or the upper one where Y runs below the machine's zero), and traces the machine's own coordinates
// otherwise. Every cut that burns, every vendor line and the vendor's process box must lie inside
// that box, and a job from the head must end where it began.
TEST(JobStart, EveryJobBurnsInsideTheBoxItsFrameTraced)
{
    const Placement placements[] = {
        {"as drawn", RS_Matrix()},
        {"turned", RS_Matrix(-1, 0, 0, -1, 400, 300)},
        {"below the rear zero", RS_Matrix(1, 0, 0, 1, 0, -300), false},
    };
    const Hidden hiddens[] = {Hidden::None, Hidden::LowerLeft, Hidden::UpperRight};
    const char* hiddenNames[] = {"nothing hidden", "hidden shape lower left", "hidden shape upper right"};
    for (const Placement& placement : placements) {
        for (const RS2::CutOrigin origin : {RS2::CutOriginCurrent, RS2::CutOriginUser, RS2::CutOriginAbsolute}) {
            for (int jobOrigin = RS2::JobOriginTopLeft; jobOrigin <= RS2::JobOriginBottomRight; ++jobOrigin) {
                for (int h = 0; h < 3; ++h) {
                    SCOPED_TRACE(std::string(placement.name) + ", " + originName(origin) + ", job origin "
                                 + std::to_string(jobOrigin) + ", " + hiddenNames[h]);
                    Drawing d;
                    draw(d, hiddens[h]);
                    LC_Device::Settings device;
                    device.processType = RS2::ProcessLaser;
                    device.cutOrigin = origin;
                    device.jobOrigin = static_cast<RS2::JobOrigin>(jobOrigin);
                    device.layPage(placement.matrix, RS_Vector(400, 300));
                    ASSERT_EQ(device.positiveY(), placement.positiveY);

                    Box frame;
                    ASSERT_TRUE(LC_JobBox::of(d.graphic, device, frame.min, frame.max));
                    // Where the head stands when the job begins, in machine points.
                    // From the head: the corner the machine's axes run from into the box.
                    const RS_Vector head = origin == RS2::CutOriginAbsolute
                        ? RS_Vector(0.0, 0.0)
                        : RS_Vector(frame.min.x, placement.positiveY ? frame.min.y : frame.max.y);

                    // G-code: a user-origin job goes to the origin itself before it moves relative.
                    const std::vector<std::string> lines = [&] {
                        LC_RivivIzeGCode writer(device, LC_Stock::Settings());
                        writer.generate(&d.graphic);
                        std::vector<std::string> out;
                        for (const LC_GrblCommand& c : writer.commands()) {
                            out.push_back(c.toString());
                        }
                        return out;
                    }();
                    const RS_Vector gcodeStart = origin == RS2::CutOriginCurrent ? head : RS_Vector(0.0, 0.0);
                    const std::vector<gcodetest::Move> moves = gcodetest::trace(lines, gcodeStart.x, gcodeStart.y);
                    ASSERT_FALSE(moves.empty());
                    int burns = 0;
                    for (const gcodetest::Move& m : moves) {
                        if (m.motion != 0 && m.s > 0) {
                            ++burns;
                            EXPECT_TRUE(frame.holds(m.x0, m.y0) && frame.holds(m.x1, m.y1))
                                << "G-code cut from (" << m.x0 << ", " << m.y0 << ") to (" << m.x1 << ", " << m.y1
                                << ") outside the frame (" << frame.min.x << ", " << frame.min.y << ") to ("
                                << frame.max.x << ", " << frame.max.y << ")";
                        }
                    }
                    EXPECT_GT(burns, 0);
                    if (origin == RS2::CutOriginCurrent) {
                        EXPECT_NEAR(moves.back().x1, head.x, WordTolerance);
                        EXPECT_NEAR(moves.back().y1, head.y, WordTolerance);
                    }

                    // Vendor: every position is measured from the head, except in absolute coordinates.
                    LC_RivivIzeVeltra vendor(device);
                    veltratest::RecordingOutput out;
                    ASSERT_TRUE(vendor.write(&d.graphic, out));
                    int vendorCuts = 0;
                    for (const LC_VeltraRecord& r : out.calls) {
                        const bool cut = r.call == LC_VeltraRecord::LineTo;
                        const bool processCorner = r.call == LC_VeltraRecord::SetProcessTopLeft
                            || r.call == LC_VeltraRecord::SetProcessBottomRight;
                        if (!cut && !processCorner) {
                            continue;
                        }
                        vendorCuts += cut ? 1 : 0;
                        const double x = head.x + r.args[0];
                        const double y = head.y + r.args[1];
                        EXPECT_TRUE(frame.holds(x, y))
                            << r.toString() << " at (" << x << ", " << y << ") outside the frame (" << frame.min.x
                            << ", " << frame.min.y << ") to (" << frame.max.x << ", " << frame.max.y << ")";
                    }
                    EXPECT_GT(vendorCuts, 0);
                }
            }
        }
    }
}
