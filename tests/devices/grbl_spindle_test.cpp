// A mill's job goes on only behind a spindle at the job's speed: after a tool change, or a spindle word from outside
// the job while it runs (the switch, the speed, the console), the controller starts the spindle again at the job's
// speed, the way the job turns it (M3 or M4), and waits for it before the job's next line; a laser's beam is never
// switched on that way.
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

#include "grblpeer.h"
#include "jobfile.h"
#include "lasercontroller.h"
#include "lc_device.h"
#include "lc_spindlestart.h"
#include "machinepasstestdoor.h"
#include "ptypair.h"
#include "recordinghost.h"

namespace {
constexpr int kSpindleWaitMs = 10000;

const QString kSpinUpStart = QStringLiteral("M3 S400");
const QString kSpinUpDwell = QStringLiteral("G4 P%1").arg(LC_SpindleStart::SpinUpSeconds);

// The spindle started as the job writer starts it, then cuts: one line for each X.
QStringList millJob(int cuts)
{
    QStringList lines{QStringLiteral("G90"), QStringLiteral("G0 Z10"), kSpinUpStart, kSpinUpDwell,
                      QStringLiteral("G1 Z-1F100S400")};
    for (int i = 1; i <= cuts; ++i)
        lines.append(QStringLiteral("G1X%1F500").arg(i));
    return lines;
}

// A controller connected to the peer through a real pseudo-terminal pair, reset and unlocked, making jobs of the
// process type given.
class SpindleStreamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        processBefore = LC_Device::getProcessType();
        ASSERT_TRUE(pty.isReady());
        peer = std::make_unique<GrblPeer>(pty.machineEnd());
        ASSERT_TRUE(peer->isOpen());
        host.attach(controller);
        ASSERT_TRUE(host.linkTo(pty.programEnd(), &controller));
        controller.onCmdOpenClicked(true);
        ASSERT_TRUE(waitFor([this] { return peer->lines.contains(QStringLiteral("$X")); })) << "waiting for the unlock";
        ASSERT_TRUE(waitFor([this] { return controller.getSentQueue().isEmpty(); })) << "waiting for the answers";
        peer->lines.clear();
    }
    void TearDown() override { LC_Device::setProcessType(processBefore); }

    QString jobFile(const QStringList& lines)
    {
        const QString path = writeJobFile(host.getCacheDir(), QStringLiteral("spindle.nc"), lines);
        EXPECT_FALSE(path.isEmpty()) << "writing the job file";
        return path;
    }

    bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, kSpindleWaitMs); }

    // What the machine got between the first line equal to touch and the job's line that follows the one before it.
    QStringList linesBetween(const QString& touch, const QStringList& job) const
    {
        const int at = peer->lines.indexOf(touch);
        if (at < 1)
            return {QStringLiteral("(not sent after a job line)")};
        const QString next = job.value(job.indexOf(peer->lines.at(at - 1)) + 1);
        const int to = peer->lines.indexOf(next, at + 1);
        return to < 0 ? QStringList{QStringLiteral("(no job line after it)")} : peer->lines.mid(at + 1, to - at - 1);
    }

    RS2::ProcessType processBefore = RS2::ProcessLaser;
    PtyPair pty;
    std::unique_ptr<GrblPeer> peer;
    RecordingHost host;
    LaserController controller;
};
} // namespace

// While a job runs, paused or not, something outside it touches the spindle; the job then goes on to its end.
TEST_F(SpindleStreamTest, AMillsSpindleIsStartedAgainBeforeTheJobGoesOn)
{
    const QStringList laserJob{QStringLiteral("G90"),  QStringLiteral("M4"),       QStringLiteral("G1X1F500S400"),
                               QStringLiteral("G1X2"), QStringLiteral("G1X3"),     QStringLiteral("G1X4"),
                               QStringLiteral("G1X5"), QStringLiteral("G1X6S300"), QStringLiteral("M5")};
    QStringList counterClockwise = millJob(40);
    counterClockwise.replace(counterClockwise.indexOf(kSpinUpStart), QStringLiteral("M4 S400"));
    struct Case {
        const char* name;
        RS2::ProcessType process;
        QStringList job;
        bool paused;
        std::function<void(GRBLController&)> touch; // what the user does while the job runs
        QString touchLine;
        QStringList restart; // what the machine gets after that line, before the job's next
    };
    const Case cases[] = {
        {"the spindle switched off while paused",
         RS2::ProcessCNC,
         millJob(40),
         true,
         [](GRBLController& c) { c.onCmdSpindleOff(); },
         QStringLiteral("M5"),
         {kSpinUpStart, kSpinUpDwell}},
        {"the spindle switched off while the job runs",
         RS2::ProcessCNC,
         millJob(40),
         false,
         [](GRBLController& c) { c.onCmdSpindleOff(); },
         QStringLiteral("M5"),
         {kSpinUpStart, kSpinUpDwell}},
        {"another speed typed into the console while paused",
         RS2::ProcessCNC,
         millJob(40),
         true,
         [](GRBLController& c) { c.onCmdSendMessageClicked(QStringLiteral("S100"), testPass()); },
         QStringLiteral("S100"),
         {kSpinUpStart, kSpinUpDwell}},
        {"a tool change while paused",
         RS2::ProcessCNC,
         millJob(40),
         true,
         [](GRBLController& c) { c.onCmdChangeToolClicked(1, testPass()); },
         QStringLiteral("T1M6"),
         {kSpinUpStart, kSpinUpDwell}},
        // A job that turns its spindle the other way is brought back to speed the same way.
        {"a tool change while an M4 job is paused",
         RS2::ProcessCNC,
         counterClockwise,
         true,
         [](GRBLController& c) { c.onCmdChangeToolClicked(1, testPass()); },
         QStringLiteral("T1M6"),
         {QStringLiteral("M4 S400"), kSpinUpDwell}},
        {"a laser's beam switched off while paused",
         RS2::ProcessLaser,
         laserJob,
         true,
         [](GRBLController& c) { c.onCmdSpindleOff(); },
         QStringLiteral("M5"),
         {}},
    };
    int ended = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LC_Device::setProcessType(c.process);
        peer->lines.clear();
        peer->setAutoAnswer(false);
        controller.onCmdProduceStartClicked(jobFile(c.job), testPass());
        ASSERT_TRUE(waitFor([this] { return peer->heldLines() > 4; })) << "waiting for the first lines";
        if (c.paused) {
            controller.onCmdProducePauseClicked();
            peer->release(peer->heldLines());
            ASSERT_TRUE(waitFor([this] {
                return controller.jobPhase() == LaserDef::JobPhase::Held && controller.getSentQueue().isEmpty();
            })) << "waiting for the hold";
        }
        c.touch(controller);
        peer->setAutoAnswer(true);
        peer->release(peer->heldLines());
        ASSERT_TRUE(waitFor([&] { return peer->lines.contains(c.touchLine); })) << "waiting for the touch";
        // The tool change stops the stream until the user carries on, as a pause does.
        if (c.paused || c.touchLine == QStringLiteral("T1M6")) {
            ASSERT_TRUE(waitFor([this] { return controller.getSentQueue().isEmpty(); })) << "waiting for answers";
            controller.onCmdProduceResumeClicked();
        }
        ASSERT_TRUE(waitFor([&] { return host.producePosts == ended + 1; })) << "waiting for the job's end";
        ++ended;
        EXPECT_EQ(linesBetween(c.touchLine, c.job), c.restart) << peer->lines.join(u'|').toStdString();
        // Every job line reached the machine, once.
        for (const QString& line : c.job) {
            const int extra = c.restart.count(line) + (line == c.touchLine ? 1 : 0);
            EXPECT_EQ(peer->lines.count(line), c.job.count(line) + extra) << line.toStdString();
        }
        // The console says why the program sent them.
        const bool told = std::any_of(host.ownLines.cbegin(), host.ownLines.cend(), [&c](const auto& own) {
            return !c.restart.isEmpty() && own.first == c.restart.first();
        });
        EXPECT_EQ(told, !c.restart.isEmpty());
        host.ownLines.clear();
    }
}

// A pause alone leaves the spindle turning (the machine keeps it through a feed hold), and a tool change the job
// makes before it starts the spindle (the design page's) needs nothing: the job's lines come as they are. A tool
// change among the job's own lines after its spindle started brings the spindle back before the next cut.
// The spindle switched off while a jog runs: the firmware refuses G-code in Jog (error:9), so the jog is cancelled
// and M5 goes once the machine reports itself at rest; the spindle stops, nothing was refused.
TEST_F(SpindleStreamTest, TheSpindleSwitchedOffDuringAJogStops)
{
    LC_Device::setProcessType(RS2::ProcessCNC);
    controller.onCmdSpindleOn(testPass());
    ASSERT_TRUE(waitFor([this] { return peer->beamOn(); })) << "waiting for the spindle to start";
    // The jog lasts until it is cancelled.
    peer->setJogReports(1000000);
    controller.jogMove('X', true, testPass());
    ASSERT_TRUE(waitFor([this] { return controller.getMachineState() == LaserDef::JOG; })) << "waiting for the jog";
    controller.onCmdSpindleOff();
    ASSERT_TRUE(waitFor([this] { return !peer->beamOn(); })) << "waiting for the spindle to stop";
    EXPECT_TRUE(peer->realtime.contains(static_cast<char>(0x85)));
    EXPECT_EQ(peer->lockedOut, QStringList());
    EXPECT_FALSE(controller.isWaitingForRest());
    EXPECT_EQ(host.problems, QStringList());
}

TEST_F(SpindleStreamTest, TheJobsOwnLinesNeedNoRestartUnlessItsToolChangeComesAfterTheSpindle)
{
    LC_Device::setProcessType(RS2::ProcessCNC);
    QStringList changeFirst{QStringLiteral("G90"), QStringLiteral("T1M6"), QStringLiteral("G0 Z10")};
    changeFirst += millJob(6).mid(2);
    QStringList changeAfter = millJob(3);
    changeAfter << QStringLiteral("G0 Z10") << QStringLiteral("T2M6") << QStringLiteral("G1 Z-1F100")
                << QStringLiteral("G1X9F500");
    struct Case {
        const char* name;
        QStringList job;
        QString stop; // the line after which the stream waits for the user
        QStringList restart;
    };
    const Case cases[] = {
        {"paused and resumed", millJob(40), QString(), {}},
        {"the tool changed before the spindle starts", changeFirst, QStringLiteral("T1M6"), {}},
        {"the tool changed after the spindle started",
         changeAfter,
         QStringLiteral("T2M6"),
         {kSpinUpStart, kSpinUpDwell}},
    };
    int ended = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        peer->lines.clear();
        if (c.stop.isEmpty()) {
            peer->setAutoAnswer(false);
            controller.onCmdProduceStartClicked(jobFile(c.job), testPass());
            ASSERT_TRUE(waitFor([this] { return peer->heldLines() > 4; })) << "waiting for the first lines";
            controller.onCmdProducePauseClicked();
            peer->setAutoAnswer(true);
            peer->release(peer->heldLines());
        } else {
            controller.onCmdProduceStartClicked(jobFile(c.job), testPass());
            ASSERT_TRUE(waitFor([&] { return peer->lines.contains(c.stop); })) << "waiting for the tool change";
        }
        ASSERT_TRUE(waitFor([this] { return controller.getSentQueue().isEmpty(); })) << "waiting for answers";
        controller.onCmdProduceResumeClicked();
        ASSERT_TRUE(waitFor([&] { return host.producePosts == ended + 1; })) << "waiting for the job's end";
        ++ended;
        const QStringList expected =
            c.job.mid(0, c.job.indexOf(c.stop) + 1) + c.restart + c.job.mid(c.job.indexOf(c.stop) + 1);
        EXPECT_EQ(peer->lines, c.stop.isEmpty() ? c.job : expected) << peer->lines.join(u'|').toStdString();
    }
}
