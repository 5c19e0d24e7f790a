// The vendor controller against a controller emulated over UDP on 127.0.0.1: the link opened by name or
// address, frames, jog keys and speeds as the controller receives them, the status poll, a job to its end, a
// controller that falls silent, and every library call on the controller's own thread, one at a time.
#include <QFile>
#include <QPointer>
#include <QSerialPortInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>

#include "comport.h"
#include "laserdef.h"
#include "laserdevice.h"
#include "lc_jobplacement.h"
#include "machinepasstestdoor.h"
#include "ptypair.h"
#include "recordinghost.h"
#include "usbcom.h"
#include "veltracontroller.h"
#include "veltralink.h"
#include "vtcontroller.h"

namespace {
constexpr int kVeltraWaitMs = 30000;

std::int64_t septetsAt(const Bytes& frame, std::size_t offset) { return readSeptets5(frame.data() + offset); }

// The frames of one kind the controller received, in order.
std::vector<Bytes> framesStartingWith(const std::vector<Bytes>& frames, unsigned char first)
{
    std::vector<Bytes> out;
    for (const Bytes& frame : frames) {
        if (!frame.empty() && frame[0] == first)
            out.push_back(frame);
    }
    return out;
}

// A short job in the link library's records, written as the job writer writes one.
bool writeSquare(QString& error, int sides = 4)
{
    bool ok = VT_StrtWFile(nullptr) == 0 && VT_wMoveTo(0.0, 0.0) == 0;
    for (int i = 0; ok && i < sides; ++i)
        ok = VT_wLineTo(i % 2 ? 0.0 : 10.0, i % 4 < 2 ? 0.0 : 10.0) == 0;
    ok = ok && VT_wSetFileEnd() == 0;
    if (!ok)
        error = QStringLiteral("the link refused a record");
    return ok;
}

class VeltraUdpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        controller = new VeltraController();
        host.attach(*controller);
        host.controller = controller;
        controller->moveBackThread();
        controller->setLinkAddress(QStringLiteral("127.0.0.1"));
        controller->onCmdOpenClicked(false);
        ASSERT_TRUE(waitFor([this] { return !host.connectStates.isEmpty(); }));
        ASSERT_TRUE(host.connectStates.first());
        ASSERT_TRUE(controller->isOpen());
    }
    void TearDown() override
    {
        delete controller;
        VT_Close();
    }

    bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, kVeltraWaitMs); }

    PortLock lock;
    VtUdpController emulator;
    RecordingHost host;
    VeltraController* controller = nullptr;
};
} // namespace

TEST(VeltraNames, PortNamesGiveTheLibrarysLinkNumbers)
{
    struct Case {
        const char* name;
        int number;
    };
    const Case cases[] = {
        {"", 0},      {"COM4", 4},    {"com2", 2},         {"Com12", 12},   {"com", -1},
        {"COMx", -1}, {"ttyUSB0", 3}, {"/dev/ttyUSB1", 4}, {"ttyACM0", -1}, {"/dev/cu.usbserial", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(VeltraController::linkNumberOf(QLatin1String(c.name)), c.number) << c.name;

    struct Key {
        const char* axis;
        int down;
        int up;
    };
    for (const Key k : {Key{"X+", 17, 1}, Key{"X-", 16, 0}, Key{"Y+", 18, 2}, Key{"Y-", 19, 3}, Key{"Z+", 20, 4},
                        Key{"Z-", 21, 5}, Key{"A+", 0, 0}}) {
        EXPECT_EQ(VeltraController::keyCode(QLatin1String(k.axis), true), k.down) << k.axis;
        EXPECT_EQ(VeltraController::keyCode(QLatin1String(k.axis), false), k.up) << k.axis;
    }
}

TEST(VeltraOpen, ASerialNameOpensItsLinkNumberAndAFailureIsShown)
{
    RecordingHost host;
    VeltraController controller;
    host.attach(controller);
    host.controller = &controller;
    // No such device here: the open fails, but the library was asked for link 4 (the serial device 1).
    controller.setLinkAddress(QStringLiteral("COM4"));
    controller.onCmdOpenClicked(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host.connectStates.isEmpty(); }, kVeltraWaitMs));
    EXPECT_FALSE(host.connectStates.first());
    EXPECT_EQ(m_ComMgr.linkMode(), 0);
    EXPECT_EQ(m_ComMgr.portNumber(), 4);
    ASSERT_FALSE(host.toasts.isEmpty());
    EXPECT_FALSE(host.toasts.first().first);
    EXPECT_FALSE(controller.isOpen());

    // A name the library cannot reach is said, not silently dropped.
    host.toasts.clear();
    host.connectStates.clear();
    controller.setLinkAddress(QStringLiteral("/dev/cu.usbserial"));
    controller.onCmdOpenClicked(false);
    ASSERT_EQ(host.toasts.size(), 1);
    EXPECT_TRUE(host.toasts.first().second.contains(QStringLiteral("cu.usbserial")));
    EXPECT_EQ(host.connectStates, QList<bool>{false});
}

TEST_F(VeltraUdpTest, FramesMoveRoundTheBoxAbsoluteOrFromTheHead)
{
    controller->onCmdFrameClicked(LC_JobPlacement::From::Machine, 5, 5, 10, 20, 110, 70, testPass());
    ASSERT_TRUE(waitFor([&] { return framesStartingWith(emulator.frames(), 0xD9).size() == 5; }));
    std::vector<Bytes> moves = framesStartingWith(emulator.frames(), 0xD9);
    const std::int64_t absolute[5][2] = {{10, 20}, {110, 20}, {110, 70}, {10, 70}, {10, 20}};
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(moves[i].size(), 13u);
        EXPECT_EQ(moves[i][1], 0x10);
        EXPECT_EQ(moves[i][2], 0); // to the position
        EXPECT_EQ(septetsAt(moves[i], 3), absolute[i][0] * 1000) << i;
        EXPECT_EQ(septetsAt(moves[i], 8), absolute[i][1] * 1000) << i;
    }
    controller->onCmdFrameClicked(LC_JobPlacement::From::FromHead, 5, 5, 10, 20, 110, 70, testPass());
    ASSERT_TRUE(waitFor([&] { return framesStartingWith(emulator.frames(), 0xD9).size() == 11; }));
    moves = framesStartingWith(emulator.frames(), 0xD9);
    const std::int64_t relative[6][2] = {{5, 15}, {100, 0}, {0, 50}, {-100, 0}, {0, -50}, {-5, -15}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(moves[5 + i][2], 2); // by the distance
        EXPECT_EQ(septetsAt(moves[5 + i], 3), relative[i][0] * 1000) << i;
        EXPECT_EQ(septetsAt(moves[5 + i], 8), relative[i][1] * 1000) << i;
    }
}

// A frame is on the controller while the head traces it: from the command on, before its first move has gone, through
// every status read that finds the head moving, until a read after its last move finds it at rest; then the next
// frame goes as the first did.
TEST_F(VeltraUdpTest, AFrameIsOnTheControllerUntilTheHeadHasTracedIt)
{
    // The head moves until the test stops it.
    emulator.setMoveReads(1000000);
    EXPECT_FALSE(controller->frameOnMachine());
    controller->onCmdFrameClicked(LC_JobPlacement::From::Machine, 5, 5, 10, 20, 110, 70, testPass());
    EXPECT_TRUE(controller->frameOnMachine());
    ASSERT_TRUE(waitFor([&] { return framesStartingWith(emulator.frames(), 0xD9).size() == 5; }))
        << "waiting for the frame's moves";
    const int reads = emulator.statusReads();
    ASSERT_TRUE(waitFor([&] { return emulator.statusReads() >= reads + 3; })) << "waiting for the status poll";
    EXPECT_TRUE(controller->frameOnMachine());
    ASSERT_TRUE(waitFor([&] { return controller->getMachineState() == LaserDef::RUN; })) << "the head moving";
    EXPECT_TRUE(controller->frameOnMachine());

    emulator.endMoves();
    ASSERT_TRUE(waitFor([&] { return !controller->frameOnMachine(); })) << "waiting for the frame's end";
    EXPECT_GT(emulator.statusReads(), reads + 3);
    ASSERT_TRUE(waitFor([&] { return controller->getMachineState() == LaserDef::IDLE; })) << "at rest";

    // A frame whose head never reads as moving ends with the first read after its last move.
    emulator.setMoveReads(0);
    controller->onCmdFrameClicked(LC_JobPlacement::From::FromHead, 5, 5, 10, 20, 110, 70, testPass());
    EXPECT_TRUE(controller->frameOnMachine());
    ASSERT_TRUE(waitFor([&] { return !controller->frameOnMachine(); })) << "waiting for the second frame's end";
    EXPECT_EQ(framesStartingWith(emulator.frames(), 0xD9).size(), 11u);

    // Nothing is known of a frame on a link that closes.
    emulator.setMoveReads(1000000);
    controller->onCmdFrameClicked(LC_JobPlacement::From::Machine, 5, 5, 10, 20, 110, 70, testPass());
    ASSERT_TRUE(waitFor([&] { return framesStartingWith(emulator.frames(), 0xD9).size() == 16; }));
    EXPECT_TRUE(controller->frameOnMachine());
    controller->onCmdCloseClicked();
    ASSERT_TRUE(waitFor([&] { return !controller->isOpen(); }));
    EXPECT_FALSE(controller->frameOnMachine());
}

TEST_F(VeltraUdpTest, JogKeysGoWithTheirSpeedAndSpeedsArePerSecond)
{
    controller->jogMove('X', true, testPass());
    controller->jogStop('X', true);
    controller->onCmdModifySpeed(6000);
    controller->onCmdModifySpeed(100);
    ASSERT_TRUE(waitFor([&] {
        return framesStartingWith(emulator.frames(), 0xC9).size() == 4
            && framesStartingWith(emulator.frames(), 0xD8).size() == 2;
    }));
    const std::vector<Bytes> speeds = framesStartingWith(emulator.frames(), 0xC9);
    const std::int64_t expected[4] = {200000, 200000, 100000, 1666};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(septetsAt(speeds[i], 2), expected[i]) << i;
    const std::vector<Bytes> keys = framesStartingWith(emulator.frames(), 0xD8);
    EXPECT_EQ(keys[0], (Bytes{0xD8, 17 + 16}));
    EXPECT_EQ(keys[1], (Bytes{0xD8, 0x30 + 1}));
}

TEST_F(VeltraUdpTest, AJobRunsToItsEndWhichIsReportedOnce)
{
    emulator.setPosition(1500, 2000, -3000);
    // The poll stores what it read before it tells the host, so the controller may show the place before the
    // post arrives: wait for the host to be told, and check what it reads then.
    ASSERT_TRUE(waitFor([&] { return !host.coords.empty() && host.coords.back().value(0) == 1.5; }));
    EXPECT_EQ(host.coords.back().mid(0, 3), (QList<double>{1.5, 2.0, -3.0}));
    EXPECT_EQ(controller->getMachineCoord().mid(0, 3), (QList<double>{1.5, 2.0, -3.0}));
    EXPECT_GT(host.coordPosts, 0);
    // An idle controller that says "finished" is not news; at rest it reads as Idle, as a page's Start needs.
    EXPECT_EQ(host.producePosts, 0);
    EXPECT_EQ(controller->getMachineState(), LaserDef::IDLE);
    EXPECT_GT(host.machineStatePosts, 0);

    emulator.setJobReads(4);
    controller->writeJob([](QString& error) { return writeSquare(error); }, testPass());
    ASSERT_TRUE(waitFor([&] { return controller->getMachineState() == LaserDef::RUN; })) << "the job moving";
    ASSERT_TRUE(waitFor([&] { return host.producePosts > 0 && host.produceStates.back().finished == 1; }));
    ASSERT_TRUE(waitFor([&] { return controller->getMachineState() == LaserDef::IDLE; })) << "at rest after the job";
    EXPECT_EQ(host.produceStates.back().status, ProduceState::kJobCompleted);
    EXPECT_EQ(emulator.jobsEnded(), 1);
    EXPECT_EQ(controller->getProduceState().linesAll, 1000);
    EXPECT_EQ(controller->getProduceState().linesSent, 1000);
    EXPECT_GT(host.lineCountPosts, 1);
    // Later polls that read the same end report nothing more. Each answered poll tells the host its coordinates
    // in the same post as any state change, so three more of those mean three polls' posts have all arrived.
    const int posts = host.producePosts;
    const int reads = emulator.statusReads();
    const int coordPosts = host.coordPosts;
    ASSERT_TRUE(waitFor([&] { return emulator.statusReads() >= reads + 3 && host.coordPosts >= coordPosts + 3; }));
    EXPECT_EQ(host.producePosts, posts);
    EXPECT_TRUE(host.problems.isEmpty());

    controller->onCmdCloseClicked();
    ASSERT_TRUE(waitFor([&] { return !controller->isOpen(); }));
}

// Pause holds the job and Resume lets it go on, each told to the pages from the controller's job phase; a job stopped
// while held ends as a running one does, once the controller says it has finished.
TEST_F(VeltraUdpTest, PauseAndResumeChangeTheJobsPhaseAndAHeldJobStillEnds)
{
    using Phase = LaserDef::JobPhase;
    const auto phase = [this] { return controller->getProduceState().phase; };
    // Long enough to be paused, resumed and paused again before it would end of itself.
    emulator.setJobReads(100000);
    controller->writeJob([](QString& error) { return writeSquare(error); }, testPass());
    ASSERT_TRUE(waitFor([&] { return phase() == Phase::Streaming && host.jobStartPosts > 0; }))
        << "waiting for the job to run";
    const struct {
        const char* step;
        bool pause;
        Phase phase;
        // The phase changed: the pages are told (a pause of a held job changes nothing they show).
        bool told;
    } steps[] = {
        {"Pause", true, Phase::Held, true},
        {"Resume", false, Phase::Streaming, true},
        {"Pause again", true, Phase::Held, true},
        {"Pause once more", true, Phase::Held, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        const int told = host.jobStartPosts;
        const std::size_t frames = emulator.frames().size();
        controller->onCmdProducePauseClicked(s.pause);
        ASSERT_TRUE(waitFor([&] { return emulator.frames().size() > frames && phase() == s.phase; }))
            << "waiting for the controller to take " << s.step;
        if (s.told)
            ASSERT_TRUE(waitFor([&] { return host.jobStartPosts > told; })) << "waiting for the pages to be told";
    }
    controller->onCmdProduceStopClicked();
    ASSERT_TRUE(waitFor([&] { return phase() == Phase::Idle && host.producePosts > 0; }))
        << "waiting for the held job's end";
    EXPECT_EQ(host.produceStates.back().finished, 1);
}

TEST_F(VeltraUdpTest, ASilentControllerKeepsTheLastValuesAndIsReportedLostOnce)
{
    emulator.setPosition(7000, 8000, 0);
    ASSERT_TRUE(waitFor([&] { return controller->getMachineCoord().value(0) == 7.0; }));
    emulator.setSilent(true);
    ASSERT_TRUE(waitFor([&] { return host.connectStates.size() == 2; }));
    EXPECT_EQ(host.connectStates.last(), false);
    ASSERT_EQ(host.toasts.size(), 2);
    EXPECT_TRUE(host.toasts.last().second.contains(QStringLiteral("does not answer")));
    EXPECT_EQ(controller->getMachineCoord().mid(0, 2), (QList<double>{7.0, 8.0}));
    // Quiet, the link stays open (commands still go) in its own phase until the controller answers again.
    EXPECT_EQ(controller->linkPhase(), Controller::LinkPhase::Settling);
    EXPECT_TRUE(controller->isOpen());
    emulator.setSilent(false);
    ASSERT_TRUE(waitFor([&] { return host.connectStates.size() == 3; }));
    EXPECT_EQ(host.connectStates.last(), true);
    EXPECT_EQ(host.toasts.size(), 2);
    EXPECT_EQ(controller->linkPhase(), Controller::LinkPhase::Ready);
}

TEST_F(VeltraUdpTest, JobPollAndJogNeverOverlapAndAllRunOnTheControllersThread)
{
    std::mutex mutex;
    std::set<QThread*> threads;
    std::atomic<int> inFlight{0};
    std::atomic<int> overlaps{0};
    std::atomic<int> calls{0};
    controller->setCallProbe([&](bool begin) {
        if (begin) {
            if (inFlight.fetch_add(1) != 0)
                ++overlaps;
            ++calls;
            std::lock_guard<std::mutex> guard(mutex);
            threads.insert(QThread::currentThread());
        } else {
            inFlight.fetch_sub(1);
        }
    });
    emulator.setJobReads(2);
    std::atomic<bool> pollDuringJob{false};
    controller->writeJob(
        [&](QString& error) {
            const int reads = emulator.statusReads();
            const bool ok = writeSquare(error, 400);
            pollDuringJob = emulator.statusReads() != reads;
            return ok;
        },
        testPass());
    // The GUI jogs while the job is written and the poll ticks.
    for (int i = 0; i < 20; ++i) {
        controller->jogMove('Y', false, testPass());
        controller->jogStop('Y', false);
        QTest::qWait(0);
    }
    ASSERT_TRUE(waitFor([&] { return emulator.jobsEnded() == 1 && host.producePosts > 0; }));
    ASSERT_TRUE(waitFor([&] { return framesStartingWith(emulator.frames(), 0xD8).size() == 40; }));
    EXPECT_EQ(overlaps, 0);
    EXPECT_FALSE(pollDuringJob);
    EXPECT_GT(calls, 40);
    {
        std::lock_guard<std::mutex> guard(mutex);
        EXPECT_EQ(threads, (std::set<QThread*>{controller->linkThread()}));
    }
    // Its last calls (the close) still reach the probe, which lives no longer than this test.
    delete controller;
    controller = nullptr;
}

TEST(VeltraSerial, ALinuxSerialDeviceOpensTheSerialLinkAndThePollReadsThroughIt)
{
    PtyPair pty;
    ASSERT_TRUE(pty.isReady());
    // The library opens its serial devices under a prefix; the device here is the pair's program end.
    QTemporaryDir devices;
    ASSERT_TRUE(QFile::link(pty.programEnd(), devices.filePath(QStringLiteral("ttyUSB1"))));
    USBCom::setDevicePrefix(devices.filePath(QStringLiteral("ttyUSB")).toStdString());
    VtSerialController emulator(pty.machineEnd().toStdString());
    ASSERT_TRUE(emulator.isOpen());
    emulator.setPosition(4250, -1000, 500);

    RecordingHost host;
    auto* controller = new VeltraController();
    host.attach(*controller);
    host.controller = controller;
    controller->moveBackThread();
    controller->setLinkAddress(QStringLiteral("/dev/ttyUSB1"));
    controller->onCmdOpenClicked(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host.connectStates.isEmpty(); }, kVeltraWaitMs));
    EXPECT_TRUE(host.connectStates.first());
    EXPECT_EQ(m_ComMgr.portNumber(), 4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->getMachineCoord().value(0) == 4.25; }, kVeltraWaitMs));
    EXPECT_EQ(controller->getMachineCoord().mid(0, 3), (QList<double>{4.25, -1.0, 0.5}));
    delete controller;
    USBCom::setDevicePrefix("");
}

TEST(VeltraDevice, AReplacedControllerStopsItsThreadFirst)
{
    LaserDevice device;
    device.initController(LaserDef::VELTRA, QSerialPortInfo(), nullptr, nullptr);
    auto* first = dynamic_cast<VeltraController*>(device.getController());
    ASSERT_NE(first, nullptr);
    QPointer<QThread> thread(first->linkThread());
    ASSERT_TRUE(thread && thread->isRunning());
    device.initController(LaserDef::VELTRA, QSerialPortInfo(), nullptr, nullptr);
    EXPECT_TRUE(thread.isNull());
    ASSERT_NE(dynamic_cast<VeltraController*>(device.getController()), nullptr);
    EXPECT_TRUE(static_cast<VeltraController*>(device.getController())->linkThread()->isRunning());
}
