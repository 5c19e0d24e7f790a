// The GRBL controller's protocol without a port: buffer counting, reply completion, status reports, banners,
// machine reports and the machine commands' text, checked on what the controller writes.
#include <QFile>
#include <QList>
#include <QMap>
#include <QPointF>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>

#include "grblcontroller.h"
#include "lasercontroller.h"
#include "lc_device.h"
#include "lc_devicetestdoor.h"
#include "lc_jobplacement.h"
#include "lc_machinesettings.h"
#include "machinepasstestdoor.h"
#include "orrelusbcontroller.h"
#include "recordinghost.h"
#include "rs_constants.h"

namespace {
// The GRBL controller with its line writer open to the tests of the protocol itself.
struct SendingController : GRBLController {
    using GRBLController::onTimerStateQuery;
    int sendCommand(QString command, int tableIndex, bool echo, bool queueOnly)
    {
        return writer.send(std::move(command), tableIndex, echo, queueOnly);
    }
    int sendCommands(const QString& text, int tableIndex) { return writer.sendLines(text, tableIndex); }
};

// A laser controller whose poll the tests tick.
struct PolledLaserController : LaserController {
    using GRBLController::onTimerStateQuery;
};

// A controller that believes its port open, writing to a recorder.
template <typename C = SendingController> struct OpenController {
    RecordingHost host;
    C controller;
    OpenController()
    {
        host.attach(controller);
        host.controller = &controller;
        controller.onCmdOpenClicked(false);
    }
    void reply(const QString& line) { controller.handleMessage(line); }
};

QString lineOf(int length, QChar fill = u'X') { return QStringLiteral("G1") + QString(length - 2, fill); }

// A job file of these lines in the host's cache folder.
// The command settings with the frame's low beam chosen, the rest as they start.
Controller::CommandSettings lowBeamFrame()
{
    Controller::CommandSettings chosen;
    chosen.frameLowBeam = true;
    return chosen;
}

QString jobFile(const RecordingHost& host, const QStringList& lines)
{
    const QString path = host.getCacheDir() + QStringLiteral("/job.nc");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write((lines.join(u'\n') + u'\n').toLatin1());
    return path;
}

const QStringList kTwoMoves{QStringLiteral("G1X1F100"), QStringLiteral("G1X2F100")};
} // namespace

TEST(GrblSending, BufferCountsEveryLineWithItsCarriageReturn)
{
    OpenController<> c;
    EXPECT_EQ(c.controller.sendCommand(lineOf(126), -1, false, false), GRBLController::Written);
    EXPECT_EQ(c.controller.parts().writer.bufferLength(), 127);
    EXPECT_EQ(c.controller.sendCommand(QStringLiteral("G0X1"), -1, false, false), GRBLController::Queued);
    EXPECT_EQ(c.host.writtenLines(), QStringList{lineOf(126)});
    c.reply(QStringLiteral("ok"));
    EXPECT_EQ(c.host.writtenLines().last(), QStringLiteral("G0X1"));
    EXPECT_EQ(c.controller.parts().writer.bufferLength(), 5);
}

TEST(GrblSending, BlockOfLinesLeavesOnePerReply)
{
    OpenController<> c;
    c.controller.sendCommands(QStringLiteral("G0X1\nG0X2\nG0X3"), -1);
    EXPECT_EQ(c.host.writtenLines(), QStringList{QStringLiteral("G0X1")});
    c.reply(QStringLiteral("ok"));
    EXPECT_EQ(c.host.writtenLines(), (QStringList{QStringLiteral("G0X1"), QStringLiteral("G0X2")}));
    c.reply(QStringLiteral("ok"));
    EXPECT_EQ(c.host.writtenLines().last(), QStringLiteral("G0X3"));
    EXPECT_TRUE(c.controller.parts().writer.pending().isEmpty());
}

TEST(GrblSending, ReplyOfSeveralLinesReachesTheConsoleAsOne)
{
    OpenController<> c;
    c.controller.onCmdSendMessageClicked(QStringLiteral("$g"), testPass());
    EXPECT_EQ(c.host.writtenLines(), QStringList{QStringLiteral("$G")});
    c.reply(QStringLiteral("[MSG:Reset to continue]"));
    c.reply(QStringLiteral("[GC:G0 G54 G17 G21 G90 G94 M5 M9 T0 F0 S0]"));
    EXPECT_TRUE(c.host.responses.isEmpty());
    c.reply(QStringLiteral("ok"));
    ASSERT_EQ(c.host.responses.size(), 1);
    EXPECT_EQ(c.host.responses.first().first, QStringLiteral("$G"));
    EXPECT_EQ(c.host.responses.first().second, QStringLiteral("[GC:G0 G54 G17 G21 G90 G94 M5 M9 T0 F0 S0]; ok"));
}

TEST(GrblSending, ErrorReplyCompletesTheLineAndOpensTheAlert)
{
    OpenController<> c;
    c.controller.onCmdSendMessageClicked(QStringLiteral("G5"), testPass());
    c.controller.sendCommand(QStringLiteral("G0X1"), -1, false, true);
    c.reply(QStringLiteral("error:2"));
    ASSERT_EQ(c.host.deviceErrors.size(), 1u);
    EXPECT_EQ(c.host.deviceErrors[0].kind, QStringLiteral("error"));
    EXPECT_EQ(c.host.deviceErrors[0].code, 2);
    ASSERT_EQ(c.host.responses.size(), 1);
    EXPECT_EQ(c.host.responses.first().second, QStringLiteral("error:2"));
    EXPECT_EQ(c.host.writtenLines().last(), QStringLiteral("G0X1"));
}

TEST(GrblSending, LinesToAClosedPortAreLostAndReleaseNothing)
{
    OpenController<> c;
    c.controller.onCmdCloseClicked();
    EXPECT_EQ(c.controller.linkPhase(), Controller::LinkPhase::Closed);
    EXPECT_EQ(c.controller.sendCommand(QStringLiteral("G0X1"), -1, false, false), GRBLController::Written);
    EXPECT_TRUE(c.controller.parts().writer.sent().isEmpty());
    EXPECT_TRUE(c.host.written.isEmpty());
    c.controller.onCmdOpenClicked(false);
    c.reply(QStringLiteral("ok"));
    EXPECT_TRUE(c.host.written.isEmpty());
}

TEST(GrblSending, LineTooLongForTheBufferIsRefusedAndBlocksNothing)
{
    OpenController<> c;
    EXPECT_EQ(c.controller.sendCommand(lineOf(127), -1, false, false), GRBLController::Rejected);
    ASSERT_EQ(c.host.problems.size(), 1);
    EXPECT_TRUE(c.host.problems.first().contains(QStringLiteral("126")));
    EXPECT_TRUE(c.controller.parts().writer.pending().isEmpty());
    c.controller.sendCommands(lineOf(10) + QStringLiteral("\n") + lineOf(200) + QStringLiteral("\nG0X3"), -1);
    c.reply(QStringLiteral("ok"));
    c.reply(QStringLiteral("ok"));
    EXPECT_EQ(c.host.writtenLines().last(), QStringLiteral("G0X3"));
}

TEST(GrblReplies, EachControllerCollectsItsOwnReplyLines)
{
    // Two machines answering at once: the lines before each "ok" belong to the controller that read them.
    OpenController<> first;
    OpenController<> second;
    first.controller.onCmdSendMessageClicked(QStringLiteral("$G"), testPass());
    second.controller.onCmdSendMessageClicked(QStringLiteral("$#"), testPass());
    first.reply(QStringLiteral("[GC:G0 G54 G17 G21 G90 G94 M5 M9 T0 F0 S0]"));
    second.reply(QStringLiteral("[G54:0.000,0.000,0.000]"));
    second.reply(QStringLiteral("[G55:1.000,2.000,3.000]"));
    first.reply(QStringLiteral("ok"));
    EXPECT_TRUE(second.host.responses.isEmpty());
    second.reply(QStringLiteral("ok"));
    ASSERT_EQ(first.host.responses.size(), 1);
    EXPECT_EQ(first.host.responses.first().second, QStringLiteral("[GC:G0 G54 G17 G21 G90 G94 M5 M9 T0 F0 S0]; ok"));
    ASSERT_EQ(second.host.responses.size(), 1);
    EXPECT_EQ(second.host.responses.first().second,
              QStringLiteral("[G54:0.000,0.000,0.000]; [G55:1.000,2.000,3.000]; ok"));
}

TEST(GrblReplies, StatusReportsGivePositionAndState)
{
    struct Case {
        const char* line;
        std::vector<double> position;
        int state;
    } cases[] = {
        {"<Idle|MPos:1.000,2.000,3.000,0.000|FS:0,0>", {1, 2, 3, 0}, LaserDef::IDLE},
        // Three axes keep their Z: a wrong height would misplace every probe and zeroing.
        {"<Run|MPos:1.000,2.000,3.000|FS:500,0>", {1, 2, 3, 0}, LaserDef::RUN},
        {"<Hold:0|MPos:-4.5,0,0,7|FS:0,0>", {-4.5, 0, 0, 7}, LaserDef::HOLD0},
        {"<Door:1|MPos:0,abc,0,0>", {0, 0, 0, 0}, LaserDef::DOOR1},
        {"<Tool|MPos:0,0,0,0>", {0, 0, 0, 0}, LaserDef::UNKNOWN},
        {"<Jog|MPos:10,20,0,0|WCO:1,2,3,4>", {10, 20, 0, 0}, LaserDef::JOG},
    };
    for (const Case& k : cases) {
        OpenController<> c;
        c.reply(QString::fromLatin1(k.line));
        const QList<double> coord = c.controller.getMachineCoord();
        for (int i = 0; i < 4; ++i)
            EXPECT_DOUBLE_EQ(coord.at(i), k.position[i]) << k.line << " axis " << i;
        EXPECT_EQ(c.controller.getMachineState(), k.state) << k.line;
        EXPECT_EQ(c.host.coordPosts, 1) << k.line;
    }
}

// The spindle speed a report gives, as far as an int holds it: a speed no spindle turns at still says it turns.
TEST(GrblReplies, TheReportedSpindleSpeedIsReadWithinWhatAnIntHolds)
{
    const struct {
        const char* line;
        int speed;
    } cases[] = {
        {"<Run|MPos:0,0,0|FS:500,1000>", 1000},
        {"<Run|MPos:0,0,0|FS:500,999.6>", 1000},
        {"<Run|MPos:0,0,0|FS:0,01111111111111111111111111>", INT_MAX},
        {"<Run|MPos:0,0,0|FS:0,1e400>", INT_MAX},
        {"<Run|MPos:0,0,0|FS:0,-1e30>", INT_MIN},
        {"<Run|MPos:0,0,0|FS:0,nan>", 0},
    };
    for (const auto& k : cases) {
        OpenController<> c;
        c.reply(QString::fromLatin1(k.line));
        EXPECT_EQ(c.controller.reportedSpindleSpeed(), k.speed) << k.line;
    }
}

TEST(GrblReplies, StateIsPostedOnlyWhenItChanges)
{
    OpenController<> c;
    c.reply(QStringLiteral("<Idle|MPos:0,0,0,0>"));
    c.reply(QStringLiteral("<Idle|MPos:0,0,0,0>"));
    EXPECT_EQ(c.host.machineStatePosts, 1);
    c.reply(QStringLiteral("<Jog|MPos:0,0,0,0|WCO:1.5,2,3,4>"));
    EXPECT_EQ(c.host.machineStatePosts, 2);
    EXPECT_DOUBLE_EQ(c.controller.getStoredCoord().at(0), 1.5);
}

TEST(GrblReplies, UnaskedBannerEmptiesTheQueues)
{
    OpenController<> c;
    c.controller.sendCommand(lineOf(120), -1, false, false);
    c.controller.sendCommand(QStringLiteral("G0X1"), -1, false, false);
    c.reply(QStringLiteral("<Idle|MPos:0,0,0,0>"));
    c.reply(QStringLiteral("Grbl 1.1h ['$' for help]"));
    EXPECT_EQ(c.controller.jobPhase(), LaserDef::JobPhase::Idle);
    EXPECT_EQ(c.controller.getMachineState(), LaserDef::UNKNOWN);
    // Only the machine's reading is left: the reset dropped the rest, and the machine is read again.
    EXPECT_EQ(c.controller.linkPhase(), Controller::LinkPhase::ReadingSettings);
    ASSERT_EQ(c.controller.parts().writer.sent().size(), 1);
    EXPECT_EQ(c.controller.parts().writer.sent().first().command, QStringLiteral("$$"));
    EXPECT_TRUE(c.controller.parts().writer.pending().isEmpty());
}

TEST(GrblReplies, PollAsksOnceUntilAReportArrives)
{
    OpenController<> c;
    c.controller.onCmdResetClicked();
    c.reply(QStringLiteral("<Idle|MPos:0,0,0,0>")); // ignored while the reset waits
    c.reply(QStringLiteral("ok"));
    c.reply(QStringLiteral("Grbl 1.1h ['$' for help]"));
    c.host.written.clear();
    c.controller.onTimerStateQuery();
    c.controller.onTimerStateQuery();
    EXPECT_EQ(c.host.written, QByteArray("?"));
    c.reply(QStringLiteral("<Idle|MPos:0,0,0,0>"));
    c.controller.onTimerStateQuery();
    EXPECT_EQ(c.host.written, QByteArray("??"));
}

TEST(GrblReplies, MachineReportsAndProbeResults)
{
    OpenController<> c;
    c.controller.sendCommand(QStringLiteral("G0X1"), -1, false, false);
    c.reply(QStringLiteral("ALARM:1"));
    EXPECT_EQ(c.controller.parts().writer.sent().size(), 1);
    // The alarm is told at once, with the lock: a hard limit reports nothing more until it is reset.
    EXPECT_EQ(c.host.lockReports, (std::vector<std::pair<int, bool>>{{1, false}}));
    EXPECT_EQ(c.controller.getMachineState(), LaserDef::ALARM);
    c.reply(QStringLiteral("error:9"));
    EXPECT_TRUE(c.controller.parts().writer.sent().isEmpty());
    // The refused line is told; the lock once.
    ASSERT_EQ(c.host.deviceErrors.size(), 1u);
    EXPECT_EQ(c.host.deviceErrors[0].code, 9);
    c.reply(QStringLiteral("<Alarm|MPos:0,0,0,0>"));
    EXPECT_EQ(c.host.lockReports, (std::vector<std::pair<int, bool>>{{1, false}}));
    c.reply(QStringLiteral("[PRB:1.000,2.000,-3.500,0.000:1]"));
    ASSERT_EQ(c.host.probes.size(), 1u);
    EXPECT_EQ(c.host.probes[0], (std::vector<double>{1, 2, -3.5}));
}

TEST(GrblCommands, EachCommandWritesItsText)
{
    struct Case {
        const char* name;
        std::function<void(GRBLController&)> run;
        QStringList lines;
    } cases[] = {
        {"jog X+", [](GRBLController& g) { g.jogMove('X', true, testPass()); }, {"$J=G21G91X10Y0F6000"}},
        {"jog A-", [](GRBLController& g) { g.jogMove('A', false, testPass()); }, {"$J=G21G91A-10F6000"}},
        {"jog press", [](GRBLController& g) { g.jogStop('X', true); }, {}},
        {"fine step, fractional feed",
         [](GRBLController& g) {
             Controller::CommandSettings chosen;
             chosen.jogXYStep = 0.01;
             chosen.jogFeed = 1234.9;
             g.setCommandSettings(chosen);
             g.jogMove('Y', false, testPass());
         },
         {"$J=G21G91X0Y-0.01F1234"}},
        // Each work zero: where the head stands, or at a machine position of its axis.
        {"zero X and Y", [](GRBLController& g) { g.onCmdZeroClicked(0, std::nullopt, testPass()); }, {"G92X0Y0", "$#"}},
        {"zero X",
         [](GRBLController& g) {
             g.handleMessage(QStringLiteral("<Idle|MPos:12.5,0,0,0>"));
             g.onCmdZeroClicked('X', 5, testPass());
         },
         {"G92X7.500000", "$#"}},
        {"zero Y",
         [](GRBLController& g) {
             g.handleMessage(QStringLiteral("<Idle|MPos:12.5,-3,0,0>"));
             g.onCmdZeroClicked('Y', 2, testPass());
         },
         {"G92Y-5.000000", "$#"}},
        {"zero Z", [](GRBLController& g) { g.onCmdZeroClicked('Z', std::nullopt, testPass()); }, {"G92Z0", "$#"}},
        {"zero Z at a position",
         [](GRBLController& g) {
             g.handleMessage(QStringLiteral("<Idle|MPos:0,0,-1.25,0>"));
             g.onCmdZeroClicked('Z', -12.5, testPass());
         },
         {"G92Z11.250000", "$#"}},
        {"zero of an axis it has not",
         [](GRBLController& g) { g.onCmdZeroClicked('A', std::nullopt, testPass()); },
         {}},
        {"probe Z-",
         [](GRBLController& g) {
             g.handleMessage(QStringLiteral("<Idle|MPos:0,0,-1.25,0>"));
             g.onCmdProbeClicked('Z', false, testPass());
         },
         // The machine's own distance mode and units again after the probe's G91.
         {"G21G91G38.2Z-10F120", "G21G53G1X0.000Y0.000F6000S0", "G21G53G1Z-1.250F6000S0", "G90G21"}},
        {"move to origin",
         [](GRBLController& g) { g.onCmdMoveOriginClicked(0, testPass()); },
         {"G21G53G1Z0.000000F6000S0", "G21G54G90G1X0.000000Y0.000000F6000S0"}},
        {"move to origin in X",
         [](GRBLController& g) { g.onCmdMoveOriginClicked('X', testPass()); },
         {"G21G53G1Z0.000000F6000S0", "G21G54G90G1X0F6000S0"}},
        {"move to origin in Y",
         [](GRBLController& g) { g.onCmdMoveOriginClicked('Y', testPass()); },
         {"G21G53G1Z0.000000F6000S0", "G21G54G90G1Y0F6000S0"}},
        {"move to origin in Z",
         [](GRBLController& g) { g.onCmdMoveOriginClicked('Z', testPass()); },
         {"G21G54G90G1Z0F6000S0"}},
        {"move to origin of an axis it has not",
         [](GRBLController& g) { g.onCmdMoveOriginClicked('A', testPass()); },
         {}},
        // A go-to's point is the machine's (the bed as drawn): whatever work offset is set, it is reached.
        {"go-to",
         [](GRBLController& g) { g.onCmdMovePositionClicked(236.84, 211.76, testPass()); },
         {"G21G53G90G1X236.840000Y211.760000F6000S0"}},
        {"touch-off",
         [](GRBLController& g) { g.onCmdTouchClicked(testPass()); },
         {"G21G91G38.2Z-30F100", "G0Z1", "G38.2Z-2F10", "G92Z0", "G90G21"}},
        // The tool is changed by hand with the spindle stopped: the machine is told its number; M6, which plain GRBL
        // refuses, never goes.
        {"tool change", [](GRBLController& g) { g.onCmdChangeToolClicked(2, testPass()); }, {"T2"}},
        {"spindle on and speed",
         [](GRBLController& g) {
             g.onCmdSpindleOn(testPass());
             g.onCmdSpindleSpeedChanged(8000, testPass());
         },
         {"M3 S12000", "S8000"}},
        {"frame from the head",
         [](GRBLController& g) {
             g.onCmdFrameClicked(LC_JobPlacement::From::FromHead, 0, 0, 10, 20, 110, 70, testPass());
         },
         {"$J=G21G91X10.000Y20.000F6000", "$J=G21G91X100.000Y0.000F6000", "$J=G21G91X0.000Y50.000F6000",
          "$J=G21G91X-100.000Y0.000F6000", "$J=G21G91X0.000Y-50.000F6000", "$J=G21G91X-10.000Y-20.000F6000"}},
        // Absolute and user-origin jobs without G53 words move in work coordinates, and so do their frames.
        {"frame at work corners",
         [](GRBLController& g) {
             g.onCmdFrameClicked(LC_JobPlacement::From::FromWorkZero, 0, 0, 1, 2, 3, 4, testPass());
         },
         {"$J=G21G90X1.000Y2.000F6000", "$J=G21G90X3.000Y2.000F6000", "$J=G21G90X3.000Y4.000F6000",
          "$J=G21G90X1.000Y4.000F6000", "$J=G21G90X1.000Y2.000F6000"}},
        {"frame at machine corners",
         [](GRBLController& g) { g.onCmdFrameClicked(LC_JobPlacement::From::Machine, 0, 0, 1, 2, 3, 4, testPass()); },
         {"$J=G21G53G90X1.000Y2.000F6000", "$J=G21G53G90X3.000Y2.000F6000", "$J=G21G53G90X3.000Y4.000F6000",
          "$J=G21G53G90X1.000Y4.000F6000", "$J=G21G53G90X1.000Y2.000F6000"}},
        // The rotary frame goes round the job as the job does: X in mm, Y as degrees of A, at the job's feed
        // (63.75 mm rollers: 20 mm are 35.950 degrees, 50 mm 89.876; 6000 mm/min is 10785.088 degrees/min).
        {"rotary frame from the head",
         [](GRBLController& g) {
             g.setMachineSettings(LC_MachineGeometry(true, false, 63.75, 55.0));
             g.onCmdFrameClicked(LC_JobPlacement::From::FromHead, 0, 0, 10, 20, 110, 70, testPass());
         },
         {"$J=G21G91X10.000A35.950F2683.282", "$J=G21G91X100.000A0.000F6000.000", "$J=G21G91X0.000A89.876F10785.088",
          "$J=G21G91X-100.000A0.000F6000.000", "$J=G21G91X0.000A-89.876F10785.088",
          "$J=G21G91X-10.000A-35.950F2683.282"}},
        {"rotary frame at work corners",
         [](GRBLController& g) {
             g.setMachineSettings(LC_MachineGeometry(true, false, 63.75, 55.0));
             g.onCmdFrameClicked(LC_JobPlacement::From::FromWorkZero, 0, 0, 10, 20, 110, 70, testPass());
         },
         {"$J=G21G90X10.000A35.950F6000.000", "$J=G21G90X110.000A35.950F6000.000",
          "$J=G21G90X110.000A125.826F10785.088", "$J=G21G90X10.000A125.826F6000.000",
          "$J=G21G90X10.000A35.950F10785.088"}},
        // The jog pad moves machine axes by the typed step in their own units, rotary or not.
        {"jog pad with the rotary on",
         [](GRBLController& g) {
             g.setMachineSettings(LC_MachineGeometry(true, false, 63.75, 55.0));
             g.jogMove('Y', true, testPass());
             g.jogMove('A', true, testPass());
         },
         {"$J=G21G91X0Y10F6000", "$J=G21G91A10F6000"}},
    };
    for (const Case& k : cases) {
        OpenController<> c;
        k.run(c.controller);
        // A frame waits for the machine to report that it is at rest.
        c.reply(QStringLiteral("<Idle|MPos:0,0,0,0>"));
        // Every line is answered, so none waits for room.
        for (int guard = 0; guard < 20 && !c.controller.parts().writer.sent().isEmpty(); ++guard)
            c.reply(QStringLiteral("ok"));
        EXPECT_EQ(c.host.writtenLines(), k.lines) << k.name;
    }
}

TEST(GrblCommands, StopEmptiesOnlyThePendingLines)
{
    OpenController<> c;
    c.controller.sendCommand(lineOf(100), -1, false, false);
    c.controller.sendCommand(lineOf(50), -1, false, false);
    c.controller.onCmdStopClicked();
    EXPECT_TRUE(c.controller.parts().writer.pending().isEmpty());
    EXPECT_EQ(c.controller.parts().writer.sent().size(), 1);
    EXPECT_TRUE(c.host.written.endsWith(char(0x85)));
}

// The laser's reset is followed by the reading of its settings, never by an unlock; the USB laser stops with its own
// byte before the reset and has a touch-off of its own; the laser's touch-off goes one part at a time, each once the
// one before is answered, and a part refused ends it there.
TEST(GrblVariants, ResetReadsTheLaserAgainAndTheUsbLaserStopsWithItsOwnByte)
{
    OpenController<PolledLaserController> laser;
    laser.controller.onCmdOpenClicked(true);
    // What waited in the port is read first: the reset follows the first report.
    EXPECT_EQ(laser.host.written, QByteArray("?"));
    laser.reply(QStringLiteral("<Idle|MPos:0,0,0,0>"));
    EXPECT_EQ(laser.host.written, QByteArray("?\x18"));
    laser.reply(QStringLiteral("Grbl 1.1h ['$' for help]"));
    EXPECT_EQ(laser.host.written, QByteArray("?\x18$$\r"));

    OpenController<OrrelUSBController> usb;
    usb.controller.onCmdProduceStopClicked();
    // Held first; the stop byte goes with the reset once the machine stands.
    EXPECT_EQ(usb.host.written, QByteArray("!?"));
    usb.reply(QStringLiteral("<Hold:0|MPos:0,0,0,0>"));
    EXPECT_EQ(usb.host.written, QByteArray("!?\x19\x18"));
    usb.reply(QStringLiteral("Grbl 1.1h ['$' for help]"));
    EXPECT_EQ(usb.host.written, QByteArray("!?\x19\x18$$\r"));
    usb.host.written.clear();
    const int outstanding = usb.controller.parts().writer.sent().size();
    usb.controller.onCmdTouchClicked(testPass());
    EXPECT_EQ(usb.host.written, QByteArray("[PROBE]\r"));
    EXPECT_EQ(usb.controller.parts().writer.sent().size(), outstanding);

    OpenController<PolledLaserController> touch;
    touch.controller.onCmdTouchClicked(testPass());
    EXPECT_EQ(touch.host.writtenLines(), QStringList{QStringLiteral("G21G38.2Z-85F300")});
    for (int answered = 0; answered < 3; ++answered)
        touch.reply(QStringLiteral("ok"));
    EXPECT_EQ(touch.host.writtenLines(),
              (QStringList{QStringLiteral("G21G38.2Z-85F300"), QStringLiteral("G92Z-4.5"), QStringLiteral("G0Z0"),
                           QStringLiteral("G90G21")}));

    // A probe that finds nothing: its alarm ends the touch-off there; nothing goes into the locked machine, and the
    // modes are set back once it is at rest again.
    OpenController<PolledLaserController> failed;
    failed.controller.onCmdTouchClicked(testPass());
    failed.reply(QStringLiteral("ALARM:5"));
    failed.reply(QStringLiteral("ok"));
    EXPECT_EQ(failed.host.writtenLines(), (QStringList{QStringLiteral("G21G38.2Z-85F300")}));
    failed.reply(QStringLiteral("<Alarm|MPos:0,0,0,0>"));
    EXPECT_EQ(failed.host.lockReports.size(), 1u);
    EXPECT_EQ(failed.host.writtenLines(), (QStringList{QStringLiteral("G21G38.2Z-85F300")}));
    EXPECT_TRUE(failed.host.deviceErrors.empty());
    failed.reply(QStringLiteral("<Idle|MPos:0,0,0,0>"));
    EXPECT_EQ(failed.host.writtenLines(), (QStringList{QStringLiteral("G21G38.2Z-85F300"), QStringLiteral("G90G21")}));
}

TEST(GrblRotary, LengthAndFeedTurnIntoDegreesOnlyWithTheRotary)
{
    GRBLController c;
    EXPECT_DOUBLE_EQ(c.lengthToDegree(12.5), 12.5);
    EXPECT_DOUBLE_EQ(c.speedToDegree(QPointF(0, 0), QPointF(0, 10), 900), 900);
    LC_MachineGeometry rotary;
    rotary.rotary = true;
    c.setMachineSettings(rotary);
    EXPECT_NEAR(c.lengthToDegree(12.5), 22.47, 0.005);
    rotary.chuck = true;
    c.setMachineSettings(rotary);
    EXPECT_NEAR(c.lengthToDegree(55.0 * RS_Const::Pi), 360.0, 1e-9);
    // The feed counts on X when X moves; a move of the rotary alone turns it into degrees per minute.
    EXPECT_DOUBLE_EQ(c.speedToDegree(QPointF(0, 0), QPointF(3, 4), 900), 540);
    EXPECT_NEAR(c.speedToDegree(QPointF(0, 0), QPointF(0, 55.0 * RS_Const::Pi), 900), 900 * 360 / (55.0 * RS_Const::Pi),
                1e-9);
}

// The frame's beam is the same share of full power on every machine, 120 of 1000 of the scale the jobs are written
// with, never above it: a machine that takes S0 to S100 gets S12, not the S120 that would be past its full power.
TEST(GrblFrame, TheLowBeamIsOneShareOfTheScale)
{
    const LC_Device::Settings before = LC_Device::snapshot();
    for (const auto& [scale, line] :
         {std::pair{1000, "M4 S120"}, {255, "M4 S31"}, {100, "M4 S12"}, {12000, "M4 S1440"}}) {
        SCOPED_TRACE(scale);
        LC_MachineSettings machine = LC_Device::machine();
        machine.powerValueMax = scale;
        LC_DeviceTestDoor::setMachine(machine);
        OpenController<> c;
        c.controller.setCommandSettings(lowBeamFrame());
        c.controller.onCmdFrameClicked(LC_JobPlacement::From::FromWorkZero, 0, 0, 0, 0, 10, 10, testPass());
        c.reply(QStringLiteral("<Idle|MPos:0,0,0,0>"));
        ASSERT_FALSE(c.host.writtenLines().isEmpty());
        EXPECT_EQ(c.host.writtenLines().first(), QLatin1String(line));
    }
    LC_DeviceTestDoor::restore(before);
}

TEST(GrblFrame, LowBeamIsSwitchedOffOnceTheJogsAreDoneAndChecked)
{
    const LC_Device::Settings before = LC_Device::snapshot();
    LC_MachineSettings machine = LC_Device::machine();
    machine.powerValueMax = 1000;
    LC_DeviceTestDoor::setMachine(machine);
    OpenController<> c;
    c.controller.setCommandSettings(lowBeamFrame());
    c.controller.onCmdFrameClicked(LC_JobPlacement::From::FromWorkZero, 0, 0, 0, 0, 10, 10, testPass());
    c.reply(QStringLiteral("<Idle|MPos:0,0,0,0>"));
    EXPECT_EQ(c.host.writtenLines().first(), QStringLiteral("M4 S120"));
    EXPECT_TRUE(c.controller.parts().frame.laserOffPending());
    // The machine is still jogging while it answers: no M5 yet, it would be refused.
    c.reply(QStringLiteral("<Jog|MPos:0,0,0,0>"));
    for (int i = 0; i < 6; ++i)
        c.reply(QStringLiteral("ok"));
    c.reply(QStringLiteral("<Jog|MPos:5,0,0,0>"));
    EXPECT_FALSE(c.host.writtenLines().contains(QStringLiteral("M5")));
    c.reply(QStringLiteral("<Idle|MPos:0,0,0,0>"));
    EXPECT_EQ(c.host.writtenLines().mid(6), (QStringList{QStringLiteral("M5"), QStringLiteral("$G")}));
    // Refused after all: the check shows M4 still modal, so the next idle report tries again.
    c.reply(QStringLiteral("error:9"));
    c.reply(QStringLiteral("[GC:G0 G54 G17 G21 G90 G94 M4 M9 T0 F0 S120]"));
    c.reply(QStringLiteral("ok"));
    EXPECT_TRUE(c.host.deviceErrors.empty());
    c.reply(QStringLiteral("<Idle|MPos:0,0,0,0>"));
    EXPECT_EQ(c.host.writtenLines().mid(8), (QStringList{QStringLiteral("M5"), QStringLiteral("$G")}));
    c.reply(QStringLiteral("ok"));
    c.reply(QStringLiteral("[GC:G0 G54 G17 G21 G90 G94 M5 M9 T0 F0 S0]"));
    c.reply(QStringLiteral("ok"));
    EXPECT_FALSE(c.controller.parts().frame.laserOffPending());
    c.reply(QStringLiteral("<Idle|MPos:0,0,0,0>"));
    EXPECT_EQ(c.host.writtenLines().size(), 10);
    // Lines the program sent on its own, the frame's with the button's name: each told with why, and their answers
    // shown.
    const QString off = QStringLiteral("switching the frame's beam off");
    const QString check = QStringLiteral("checking that the beam is off");
    QList<std::pair<QString, QString>> told;
    for (const QString& line : c.host.writtenLines().mid(0, 6))
        told.append({line, QStringLiteral("Frame")});
    told << std::pair{QStringLiteral("M5"), off} << std::pair{QStringLiteral("$G"), check}
         << std::pair{QStringLiteral("M5"), off} << std::pair{QStringLiteral("$G"), check};
    EXPECT_EQ(c.host.ownLines, told);
    EXPECT_EQ(c.host.responses.size(), 10);
    LC_DeviceTestDoor::restore(before);
}

TEST(GrblReplies, PollAsksAgainWhenAReportIsLost)
{
    OpenController<> c;
    c.reply(QStringLiteral("<Idle|MPos:0,0,0,0>"));
    c.host.written.clear();
    c.controller.onTimerStateQuery();
    for (int tick = 1; tick < GRBLController::kSilentPollTicks; ++tick)
        c.controller.onTimerStateQuery();
    EXPECT_EQ(c.host.written, QByteArray("?"));
    // The report never came: the poll goes on instead of falling silent for good.
    c.controller.onTimerStateQuery();
    EXPECT_EQ(c.host.written, QByteArray("??"));
}

TEST(GrblReplies, AResetNeverAnsweredStopsHoldingBackCommands)
{
    OpenController<PolledLaserController> c;
    c.controller.onCmdOpenClicked(true);
    c.reply(QStringLiteral("<Idle|MPos:0,0,0,0>"));
    c.controller.jogMove('X', true, testPass());
    for (int tick = 1; tick < GRBLController::kResetWaitTicks; ++tick)
        c.controller.onTimerStateQuery();
    EXPECT_TRUE(c.host.writtenLines().isEmpty());
    EXPECT_TRUE(c.host.problems.isEmpty());
    c.controller.onTimerStateQuery();
    ASSERT_EQ(c.host.problems.size(), 1);
    // What follows a reset goes out (the machine read again, never unlocked), and so does the next jog.
    EXPECT_EQ(c.host.writtenLines(), QStringList{QStringLiteral("$$")});
    c.controller.jogMove('X', true, testPass());
    EXPECT_EQ(c.host.writtenLines().last(), QStringLiteral("$J=G21G91X10Y0F6000"));
}

TEST(GrblReplies, SettingsAreReadWhenTheLinkOpens)
{
    OpenController<PolledLaserController> c;
    QList<QMap<int, QString>> settingsReads;
    QObject::connect(&c.controller, &Controller::settingsRead,
                     [&](const QMap<int, QString>& read) { settingsReads.append(read); });
    c.controller.onCmdOpenClicked(true);
    c.reply(QStringLiteral("<Idle|MPos:0,0,0,0>"));
    c.reply(QStringLiteral("Grbl 1.1h ['$' for help]"));
    c.reply(QStringLiteral("[MSG:'$H'|'$X' to unlock]"));
    for (const char* line : {"$0=10", "$30=1000.", "$32=1", "ok"})
        c.reply(QLatin1String(line));
    // The modes and work offsets follow the settings, for the console lines measured by them; the settings are
    // told once the machine is read whole.
    EXPECT_EQ(c.host.writtenLines().mid(1),
              (QStringList{QStringLiteral("$I"), QStringLiteral("$G"), QStringLiteral("$#")}));
    EXPECT_TRUE(settingsReads.isEmpty());
    for (int answer = 0; answer < 3; ++answer)
        c.reply(QStringLiteral("ok"));
    c.reply(QStringLiteral("<Idle|MPos:0,0,0,0>"));
    ASSERT_EQ(settingsReads.size(), 1);
    const QMap<int, QString> expected{
        {0, QStringLiteral("10")}, {30, QStringLiteral("1000.")}, {32, QStringLiteral("1")}};
    EXPECT_EQ(settingsReads.first(), expected);
    EXPECT_FALSE(c.host.writtenLines().contains(QStringLiteral("$X")));
    // The same query typed in the console is the user's: shown there, not read again.
    c.controller.onCmdSendMessageClicked(QStringLiteral("$$"), testPass());
    c.reply(QStringLiteral("$30=255"));
    c.reply(QStringLiteral("ok"));
    EXPECT_EQ(settingsReads.size(), 1);
    EXPECT_EQ(c.host.responses.last().second, QStringLiteral("$30=255; ok"));
}

// A setting written to the machine and answered "ok" is what it holds from then on: the controller's limits follow
// and it is announced; one refused, a start-up line ($N) or a query changes nothing.
TEST(GrblReplies, ASettingTheMachineAcceptsIsAnnounced)
{
    OpenController<> c;
    QList<QMap<int, QString>> accepted;
    QObject::connect(&c.controller, &Controller::settingsAccepted,
                     [&](const QMap<int, QString>& settings) { accepted.append(settings); });
    const struct {
        const char* line;
        const char* reply;
        QMap<int, QString> heard;
        double rateX;
    } cases[] = {
        {"$110=6000", "ok", {{110, QStringLiteral("6000")}}, 6000},
        {"$110=7000", "error:3", {}, 6000},
        {"$N0=G20", "ok", {}, 6000},
        {"$$", "ok", {}, 6000},
        {"$32=1", "ok", {{32, QStringLiteral("1")}}, 6000},
    };
    for (const auto& k : cases) {
        accepted.clear();
        c.controller.onCmdSendMessageClicked(QLatin1String(k.line), testPass());
        c.reply(QLatin1String(k.reply));
        const QList<QMap<int, QString>> heard = k.heard.isEmpty() ? QList<QMap<int, QString>>() : QList{k.heard};
        EXPECT_EQ(accepted, heard) << k.line;
        EXPECT_EQ(c.controller.motionLimits().maxRate[0], k.rateX) << k.line;
    }
}

// The machine's G-code state follows every line it takes: one answered "ok" counts, one it refuses does not, the
// lines written and waiting count in their order for the next, a reset brings the firmware's defaults back, and the
// "$#" answer and a report at rest say where the offsets and the head are.
TEST(GrblModes, TheMachinesStateFollowsEveryLineItTakes)
{
    OpenController<> c;
    const auto planned = [&c] { return c.controller.plannedState(); };
    c.controller.sendCommand(QStringLiteral("G91"), GRBLController::kPlainLine, false, false);
    EXPECT_TRUE(planned().relative()) << "written, not yet answered";
    c.reply(QStringLiteral("ok"));
    EXPECT_TRUE(planned().relative());
    c.controller.sendCommand(QStringLiteral("G90"), GRBLController::kPlainLine, false, false);
    c.reply(QStringLiteral("error:20"));
    EXPECT_TRUE(planned().relative()) << "a refused line changes nothing";
    // A line waiting behind a full buffer counts after the ones written before it.
    c.controller.sendCommand(lineOf(126), GRBLController::kPlainLine, false, false);
    c.controller.sendCommand(QStringLiteral("G20"), GRBLController::kPlainLine, false, false);
    ASSERT_EQ(c.controller.parts().writer.pending().size(), 1);
    EXPECT_TRUE(planned().inches());
    c.controller.onCmdResetClicked();
    c.reply(QStringLiteral("Grbl 1.1h ['$' for help]"));
    EXPECT_FALSE(planned().relative());
    EXPECT_FALSE(planned().inches());

    // The reset is followed by the machine's reading: its settings, its build info, its modes, its offsets. Where a
    // move goes once the machine said where its offset and the head are; the last probe point the offsets' answer
    // prints again is no new probe.
    for (const char* reply : {"$0=10", "ok", "[VER:1.1h.20190830:]", "ok", "[GC:G0 G54 G17 G21 G90 G94 M5 M9 T0 F0 S0]",
                              "ok", "[G54:10.000,20.000,0.000]", "[G28:0.000,0.000,0.000]", "[PRB:1.000,2.000,3.000:1]",
                              "ok", "<Idle|MPos:0,0,0,0>"})
        c.reply(QLatin1String(reply));
    ASSERT_EQ(c.controller.linkPhase(), Controller::LinkPhase::Ready);
    EXPECT_TRUE(c.host.probes.empty());
    c.controller.onTimerStateQuery();
    c.reply(QStringLiteral("<Idle|MPos:5.000,6.000,0.000|FS:0,0>"));
    MachineModalState state = planned();
    const MachineModalState::Travel travel = state.apply(QStringLiteral("G0 X0 Y0"));
    ASSERT_EQ(travel.kind, MachineModalState::Travel::Kind::Measured);
    EXPECT_EQ(travel.low, QPointF(5, 6));
    EXPECT_EQ(travel.high, QPointF(10, 20));

    // A report asked for before the machine answered a move may show it idle before the move began: the head is
    // where the move goes until a report asked for after the answer says where it stands.
    c.controller.onTimerStateQuery();
    c.controller.sendCommand(QStringLiteral("G91 G0 X10"), GRBLController::kPlainLine, false, false);
    c.reply(QStringLiteral("ok"));
    c.reply(QStringLiteral("<Idle|MPos:5.000,6.000,0.000|FS:0,0>"));
    EXPECT_EQ(planned().position()[0], 15.0);
    c.controller.onTimerStateQuery();
    c.reply(QStringLiteral("<Idle|MPos:14.000,6.000,0.000|FS:0,0>"));
    EXPECT_EQ(planned().position()[0], 14.0);

    // Where the head stands is the last report's only on the axes no line the machine took places: a line written
    // and waiting that homes, or moves an axis from where it is not known, leaves it not known, never the report's.
    c.controller.onCmdSendMessageClicked(QStringLiteral("$H"), testPass());
    EXPECT_TRUE(std::isnan(planned().position()[0])) << "behind a homing not answered yet";
    EXPECT_TRUE(std::isnan(planned().position()[2]));
    c.reply(QStringLiteral("ok"));
    c.controller.onTimerStateQuery();
    c.reply(QStringLiteral("<Idle|MPos:0.000,0.000,-1.000|FS:0,0>"));
    EXPECT_EQ(planned().position()[2], -1.0);
    // A jog cancelled stops the head where no line says: the last report places it, and a relative move written
    // after it counts from there.
    c.controller.onCmdStopClicked();
    c.reply(QStringLiteral("<Jog|MPos:0.000,0.000,-3.000|FS:0,0>"));
    EXPECT_EQ(planned().position()[2], -3.0);
    c.controller.sendCommand(QStringLiteral("G91 G0 Z-1"), GRBLController::kPlainLine, false, false);
    EXPECT_EQ(planned().position()[2], -4.0);
}

// A job has moves when a line feeds or probes along an axis, in work or in machine coordinates (G53); rapids, lines
// that only set offsets and lines without an axis cut nothing. A touch-off routine, rapids around a probe, is a job.
TEST(GrblStreaming, MovesAreFoundInMachineCoordinatesToo)
{
    const struct {
        const char* line;
        bool moves;
    } cases[] = {{"G1X1F100", true},        {"G53 G1 X40Y-170F500S400", true},
                 {"G53 G0", false},         {"G92 X0 Y0", false},
                 {"G10 L20 P1 X0", false},  {"M3 S400", false},
                 {"$J=G91X10F6000", false}, {"G0 Z5", false},
                 {"G38.2 Z-5 F100", true},  {"g 38.3 x10 f100", true},
                 {"G38.2 F100", false}};
    for (const auto& k : cases)
        EXPECT_EQ(GRBLController::linesHaveMoves({QLatin1String(k.line)}), k.moves) << k.line;
    EXPECT_TRUE(GRBLController::linesHaveMoves(
        {QStringLiteral("G0 Z2"), QStringLiteral("G38.2 Z-5 F100"), QStringLiteral("G0 Z2")}));
}

// GRBL refuses G-code with error:9 while it jogs: a job first lets every written line be answered, cancels any
// jog, and starts once a report asked for after the cancel says the machine is idle.
TEST(GrblRest, JobWaitsForTheAnswersTheJogCancelAndAnIdleReport)
{
    OpenController<> c;
    c.controller.jogMove('X', true, testPass());
    c.controller.onCmdProduceStartClicked(jobFile(c.host, kTwoMoves), testPass());
    EXPECT_TRUE(c.controller.parts().stream.isRunning());
    // The jog is still in the machine's buffer: a cancel now would let it start afterwards.
    EXPECT_TRUE(c.host.writtenRealtime().isEmpty());
    c.reply(QStringLiteral("ok"));
    EXPECT_EQ(c.host.writtenRealtime(), QByteArray("\x85?"));
    // Slowing down after the cancel, it still reports Jog.
    c.reply(QStringLiteral("<Jog|MPos:4,0,0,0>"));
    EXPECT_EQ(c.host.writtenLines().size(), 1);
    c.controller.onTimerStateQuery();
    c.reply(QStringLiteral("<Idle|MPos:5,0,0,0>"));
    EXPECT_EQ(c.host.writtenLines().mid(1), kTwoMoves);
    EXPECT_EQ(c.controller.jobPhase(), LaserDef::JobPhase::Streaming);
}

TEST(GrblRest, AReportAskedBeforeTheCancelDoesNotStartTheJob)
{
    OpenController<> c;
    c.reply(QStringLiteral("<Idle|MPos:0,0,0,0>"));
    c.controller.onTimerStateQuery();
    c.controller.onCmdProduceStartClicked(jobFile(c.host, kTwoMoves), testPass());
    // One query at a time: the one already out is answered first; the poll's next tick asks the one that decides,
    // at the poll's pace, not at once on the older report.
    EXPECT_EQ(c.host.writtenRealtime(), QByteArray("?\x85"));
    c.reply(QStringLiteral("<Idle|MPos:0,0,0,0>"));
    EXPECT_TRUE(c.host.writtenLines().isEmpty());
    EXPECT_EQ(c.host.writtenRealtime(), QByteArray("?\x85"));
    c.controller.onTimerStateQuery();
    EXPECT_EQ(c.host.writtenRealtime(), QByteArray("?\x85?"));
    c.reply(QStringLiteral("<Idle|MPos:0,0,0,0>"));
    EXPECT_EQ(c.host.writtenLines(), kTwoMoves);
}

TEST(GrblRest, LockedHeldOrOpenMachineRefusesJobAndFrameWithTheReason)
{
    struct Case {
        const char* state;
        const char* reason;
    } cases[] = {{"Alarm", "alarm"}, {"Hold:0", "feed hold"}, {"Door:1", "door"}, {"Sleep", "asleep"}};
    for (const Case& k : cases) {
        for (const bool job : {true, false}) {
            OpenController<> c;
            if (job)
                c.controller.onCmdProduceStartClicked(jobFile(c.host, kTwoMoves), testPass());
            else
                c.controller.onCmdFrameClicked(LC_JobPlacement::From::FromWorkZero, 0, 0, 1, 2, 3, 4, testPass());
            c.reply(QStringLiteral("<%1|MPos:0,0,0,0>").arg(QLatin1String(k.state)));
            EXPECT_FALSE(c.controller.parts().rest.waiting()) << k.state;
            EXPECT_FALSE(c.controller.parts().stream.isRunning()) << k.state;
            EXPECT_TRUE(c.host.writtenLines().isEmpty()) << k.state;
            ASSERT_EQ(c.host.problems.size(), 1) << k.state;
            const QString problem = c.host.problems.first();
            EXPECT_TRUE(problem.startsWith(job ? QStringLiteral("The job was not started: ")
                                               : QStringLiteral("The frame was not traced: ")))
                << problem.toStdString();
            EXPECT_TRUE(problem.contains(QLatin1String(k.reason))) << problem.toStdString();
            // A refused job ends at once, as one that never started: nothing of it reached the machine.
            EXPECT_EQ(c.host.producePosts, job ? 1 : 0) << k.state;
            EXPECT_EQ(c.host.jobStartPosts, 0) << k.state;
            if (job) {
                EXPECT_EQ(c.host.produceStates.back().finished, 1);
                EXPECT_EQ(c.host.produceStates.back().status, ProduceState::kJobNotStarted);
            }
        }
    }
}

TEST(GrblRest, FrameDuringAJobIsRefusedAndStopEndsAWaitingJob)
{
    OpenController<> c;
    c.controller.onCmdProduceStartClicked(jobFile(c.host, kTwoMoves), testPass());
    c.reply(QStringLiteral("<Idle|MPos:0,0,0,0>"));
    c.controller.onCmdFrameClicked(LC_JobPlacement::From::FromWorkZero, 0, 0, 1, 2, 3, 4, testPass());
    EXPECT_EQ(c.host.problems, QStringList{QStringLiteral("The frame was not traced: a job is running.")});
    EXPECT_EQ(c.host.writtenLines(), kTwoMoves);

    OpenController<> waiting;
    waiting.controller.jogMove('X', true, testPass());
    waiting.controller.onCmdProduceStartClicked(jobFile(waiting.host, kTwoMoves), testPass());
    waiting.controller.onCmdProduceStopClicked();
    EXPECT_FALSE(waiting.controller.parts().rest.waiting());
    EXPECT_FALSE(waiting.controller.parts().stream.isRunning());
    EXPECT_EQ(waiting.host.producePosts, 1);
    // The jog it waited behind is held, and the machine reset once it stands.
    EXPECT_EQ(waiting.host.writtenRealtime(), QByteArray("!?"));
    waiting.reply(QStringLiteral("<Idle|MPos:0,0,0,0>"));
    EXPECT_EQ(waiting.host.writtenRealtime(), QByteArray("!?\x18"));
    waiting.reply(QStringLiteral("Grbl 1.1h ['$' for help]"));
    waiting.reply(QStringLiteral("<Idle|MPos:0,0,0,0>"));
    // Nothing of the job, only the machine's reading after the stop's reset.
    EXPECT_EQ(waiting.host.writtenLines(), (QStringList{QStringLiteral("$J=G21G91X10Y0F6000"), QStringLiteral("$$")}));
}

// The pages show a job running from the moment its first line goes to the machine: not while it waits for the machine
// to come to rest. A job stopped before then never started; a reset ends the job the machine held, as a stop does.
TEST(GrblStreaming, AJobStartsWithItsFirstLineAndEndsWithAReset)
{
    OpenController<> c;
    c.controller.onCmdProduceStartClicked(jobFile(c.host, kTwoMoves), testPass());
    EXPECT_EQ(c.host.jobStartPosts, 0);
    EXPECT_TRUE(c.host.writtenLines().isEmpty());
    c.reply(QStringLiteral("<Idle|MPos:0,0,0,0>"));
    EXPECT_EQ(c.host.jobStartPosts, 1);
    EXPECT_EQ(c.host.writtenLines(), kTwoMoves);
    EXPECT_EQ(c.controller.getProduceState().moving, 1);
    EXPECT_EQ(c.host.producePosts, 0);
    c.controller.onCmdProducePauseClicked(true);
    c.reply(QStringLiteral("<Hold:0|MPos:0.5,0,0,0>"));
    c.controller.onCmdResetClicked();
    EXPECT_FALSE(c.controller.parts().stream.isRunning());
    ASSERT_EQ(c.host.producePosts, 1);
    EXPECT_EQ(c.host.produceStates.back().finished, 1);
    EXPECT_EQ(c.host.produceStates.back().status, 0);
    // A reset with no job ends nothing.
    c.controller.onCmdResetClicked();
    EXPECT_EQ(c.host.producePosts, 1);

    OpenController<> jogging;
    jogging.controller.jogMove('X', true, testPass());
    jogging.controller.onCmdProduceStartClicked(jobFile(jogging.host, kTwoMoves), testPass());
    jogging.reply(QStringLiteral("<Jog|MPos:3,0,0,0>"));
    jogging.controller.onCmdProduceStopClicked();
    EXPECT_EQ(jogging.host.jobStartPosts, 0);
    ASSERT_EQ(jogging.host.producePosts, 1);
    EXPECT_EQ(jogging.host.produceStates.back().status, ProduceState::kJobNotStarted);
}

// The machine answers a line once it is planned, long before it has moved it: the job ends on the first idle
// report asked for after the last answer.
TEST(GrblStreaming, JobEndsOnTheFirstIdleReportAskedAfterTheLastAnswer)
{
    OpenController<> c;
    c.controller.onCmdProduceStartClicked(jobFile(c.host, kTwoMoves), testPass());
    c.reply(QStringLiteral("<Idle|MPos:0,0,0,0>"));
    c.reply(QStringLiteral("ok"));
    // A report asked for before the last answer says idle, as the machine was before the move began.
    c.controller.onTimerStateQuery();
    c.reply(QStringLiteral("ok"));
    EXPECT_EQ(c.controller.jobPhase(), LaserDef::JobPhase::Ending);
    c.reply(QStringLiteral("<Idle|MPos:0,0,0,0>"));
    EXPECT_EQ(c.controller.jobPhase(), LaserDef::JobPhase::Ending);
    c.controller.onTimerStateQuery();
    c.reply(QStringLiteral("<Run|MPos:1,0,0,0>"));
    EXPECT_EQ(c.host.producePosts, 0);
    c.controller.onTimerStateQuery();
    c.reply(QStringLiteral("<Idle|MPos:2,0,0,0>"));
    ASSERT_EQ(c.host.producePosts, 1);
    EXPECT_EQ(c.host.produceStates.back().finished, 1);
    EXPECT_EQ(c.host.produceStates.back().status, ProduceState::kJobCompleted);
    EXPECT_EQ(c.controller.jobPhase(), LaserDef::JobPhase::Idle);
}

TEST(GrblStreaming, AJobPausedAtItsLastAnswerFinishesOnceResumed)
{
    OpenController<> c;
    c.controller.onCmdProduceStartClicked(jobFile(c.host, kTwoMoves), testPass());
    c.reply(QStringLiteral("<Idle|MPos:0,0,0,0>"));
    c.controller.onCmdProducePauseClicked(true);
    c.reply(QStringLiteral("ok"));
    c.reply(QStringLiteral("ok"));
    c.controller.onTimerStateQuery();
    c.reply(QStringLiteral("<Hold:0|MPos:1,0,0,0>"));
    EXPECT_EQ(c.controller.jobPhase(), LaserDef::JobPhase::Held);
    EXPECT_EQ(c.host.producePosts, 0);
    c.controller.onCmdProducePauseClicked(false);
    EXPECT_EQ(c.controller.jobPhase(), LaserDef::JobPhase::Ending);
    c.controller.onTimerStateQuery();
    c.reply(QStringLiteral("<Idle|MPos:2,0,0,0>"));
    ASSERT_EQ(c.host.producePosts, 1);
    EXPECT_EQ(c.host.produceStates.back().status, ProduceState::kJobCompleted);
}

// A job on the machine follows the holds the machine reports, whoever held it (the console, the door, a program
// pause): no line goes while it is held, and it goes on when the machine runs again after a hold it reported. A Run
// report asked before our own Pause's hold took effect, a machine idle after its hold, and one that went into alarm
// leave the job held; a hold report before our Resume took effect does not hold it again. The pages hear each change.
TEST(GrblHold, TheJobFollowsTheHoldsTheMachineReports)
{
    // Long lines: two fill the machine's buffer, the third goes only after an answer.
    const QString padding(36, u'0');
    QStringList job;
    for (int i = 1; i <= 5; ++i)
        job.append(QStringLiteral("G1X%1.%2F1000").arg(i).arg(padding));
    using Phase = LaserDef::JobPhase;
    const struct Case {
        const char* name;
        std::vector<const char*> steps;
        Phase phase;
        int written;
        // Records of a job on the machine the pages were told of: its start, then each hold and each going on.
        int told;
    } cases[] = {
        {"held from the console, answered, then running again", {"<Hold:0>", "ok", "<Run>"}, Phase::Streaming, 3, 3},
        {"held from the console while it still slows down", {"<Hold:1>", "ok"}, Phase::Held, 2, 2},
        {"the door opened and closed", {"<Door:1>", "ok", "<Door:0>"}, Phase::Held, 2, 2},
        {"the door closed and the machine resumed", {"<Door:1>", "ok", "<Door:3>", "<Run>"}, Phase::Streaming, 3, 3},
        {"a Run asked before our Pause's hold", {"Pause", "<Run>", "ok"}, Phase::Held, 2, 2},
        {"our Pause's hold, then running from elsewhere",
         {"Pause", "<Run>", "<Hold:0>", "ok", "<Run>"},
         Phase::Streaming,
         3,
         3},
        {"idle after the hold: nothing was planned", {"<Hold:0>", "ok", "<Idle>"}, Phase::Held, 2, 2},
        {"in alarm while held", {"<Hold:0>", "ok", "<Alarm>", "<Run>"}, Phase::Held, 2, 2},
        {"a hold reported before our Resume was taken",
         {"Pause", "<Hold:0>", "Resume", "<Hold:0>", "ok"},
         Phase::Streaming,
         3,
         3},
        {"held again after our Resume was taken",
         {"Pause", "<Hold:0>", "Resume", "poll", "<Run>", "poll", "<Hold:0>"},
         Phase::Held,
         2,
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenController<> open;
        SendingController& controller = open.controller;
        controller.onCmdProduceStartClicked(jobFile(open.host, job), testPass());
        open.reply(QStringLiteral("<Idle|MPos:0,0,0,0>"));
        ASSERT_EQ(controller.jobPhase(), Phase::Streaming);
        ASSERT_EQ(open.host.writtenLines(), job.mid(0, 2));
        for (const char* step : c.steps) {
            const QLatin1String word(step);
            if (word == QLatin1String("Pause"))
                controller.onCmdProducePauseClicked(true);
            else if (word == QLatin1String("Resume"))
                controller.onCmdProducePauseClicked(false);
            else if (word == QLatin1String("poll"))
                controller.onTimerStateQuery();
            else if (word == QLatin1String("ok"))
                open.reply(word);
            else
                open.reply(QString(word).replace(u'>', QStringLiteral("|MPos:1,0,0,0>")));
        }
        EXPECT_EQ(controller.jobPhase(), c.phase);
        EXPECT_EQ(controller.getProduceState().phase, c.phase);
        EXPECT_EQ(open.host.writtenLines(), job.mid(0, c.written));
        EXPECT_EQ(open.host.jobStartPosts, c.told);
        EXPECT_EQ(open.host.producePosts, 0);
    }
}

// A real-time character typed in the console goes out at once, however full the machine's buffer: as a line it would
// wait for an answer a held machine never gives. A status query typed is counted, so that its report answers it.
TEST(GrblHold, ARealtimeCharacterTypedGoesOutAtOnce)
{
    OpenController<> c;
    const QString full = lineOf(126);
    c.controller.sendCommand(full, -1, false, false);
    ASSERT_EQ(c.controller.parts().writer.bufferLength(), 127);
    for (const char* typed : {"!", "~", "?"})
        c.controller.onCmdSendMessageClicked(QLatin1String(typed), testPass());
    EXPECT_EQ(c.host.writtenRealtime(), QByteArray("!~?"));
    EXPECT_EQ(c.host.writtenLines(), QStringList{full});
    EXPECT_TRUE(c.controller.parts().writer.pending().isEmpty());
    EXPECT_EQ(c.controller.parts().writer.bufferLength(), 127);
    // The report answers the typed query: the poll asks nothing more until it came.
    c.controller.onTimerStateQuery();
    EXPECT_EQ(c.host.writtenRealtime(), QByteArray("!~?"));
    c.reply(QStringLiteral("<Idle|MPos:0,0,0,0>"));
    c.controller.onTimerStateQuery();
    EXPECT_EQ(c.host.writtenRealtime(), QByteArray("!~??"));
    // Typed among other text it is a line like any other.
    c.reply(QStringLiteral("ok"));
    c.controller.onCmdSendMessageClicked(QStringLiteral("$G"), testPass());
    EXPECT_EQ(c.host.writtenLines().last(), QStringLiteral("$G"));
}
