// One rotary machine seen by the job and by the frame: with the same rotary settings, the G-code job and the
// frame traced before it move the same axes by the same amounts at the same feeds, for rollers and a chuck, from
// the head's position and at absolute corners. The machine is the scripted peer over a pseudo-terminal pair.
#include <QTest>
#include <gtest/gtest.h>

#include "grblcontroller.h"
#include "grblpeer.h"
#include "laserdevice.h"
#include "lc_jobplacement.h"
#include "machinepasstestdoor.h"
#include "ptypair.h"
#include "recordinghost.h"
#include "rotarymoves.h"

TEST(RotaryGeometry, JobAndFrameTurnTheSameAxisByTheSameAmount)
{
    const RotaryCase cases[] = {
        {"rollers, from the head", false, 63.75, 55.0, RS2::CutOriginCurrent},
        // The object's size counts in a chuck; the rollers' must not.
        {"chuck, from the head", true, 80.0, 55.0, RS2::CutOriginCurrent},
        {"rollers, absolute corners", false, 63.75, 55.0, RS2::CutOriginAbsolute},
        {"chuck, absolute corners", true, 80.0, 40.0, RS2::CutOriginAbsolute},
    };

    PtyPair pty;
    ASSERT_TRUE(pty.isReady());
    GrblPeer peer(pty.machineEnd(), GrblPeer::PowerUp::LongAgo);
    ASSERT_TRUE(peer.isOpen());
    RecordingHost host;
    GRBLController controller;
    host.attach(controller);
    ASSERT_TRUE(host.linkTo(pty.programEnd(), &controller));
    controller.onCmdOpenClicked(false);

    for (const RotaryCase& k : cases) {
        SCOPED_TRACE(k.name);
        const double turningDiameter = k.chuck ? k.objectDiameter : k.rollerDiameter;
        // The rectangle is a quarter of the work's circumference high: 90 degrees of the rotary.
        const double quarter = RS_Const::Pi * turningDiameter / 4.0;
        const double minX = 10.0;
        const double minY = 20.0;
        const double maxX = 110.0;
        const double maxY = minY + quarter;

        const LC_Device::Settings device = rotaryDevice(k);
        MoveReader job;
        for (const std::string& line : rectangleJob(device, minX, minY, maxX, maxY))
            job.read(line);

        // The device hands its rotary settings down together.
        controller.setMachineSettings(LC_MachineGeometry(true, k.chuck, k.rollerDiameter, k.objectDiameter));
        peer.lines.clear();
        // As the main window frames: where the job runs, from the drawing's lower corner where a job from the head
        // starts.
        const LC_JobPlacement placed =
            LC_JobPlacement::of(device, RS_Vector(minX, minY), LC_JobPlacement::Writer::GCode);
        controller.onCmdFrameClicked(placed.from(), minX, minY, minX, minY, maxX, maxY, testPass());
        const int jogs = k.origin == RS2::CutOriginCurrent ? 6 : 5;
        ASSERT_TRUE(QTest::qWaitFor([&] { return peer.lines.size() == jogs; }, kRotaryWaitMs))
            << peer.lines.join(u'|').toStdString();
        MoveReader frame;
        for (const QString& line : peer.lines)
            frame.read(line.toStdString());

        expectQuarterTurnRectangle(job.moves, quarter, "job");
        expectQuarterTurnRectangle(frame.moves, quarter, "frame");
    }
}
