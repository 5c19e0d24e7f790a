// A mill's job goes on only behind a spindle at the job's speed: after a tool change, or a spindle word from outside
// the job while it runs (the switch, the speed, the console), the controller starts the spindle again at the job's
// speed, the way the job turns it (M3 or M4), and waits for it before the job's next line; a laser's beam is never
// switched on that way.
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>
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

// A controller connected to the peer through a real pseudo-terminal pair, reset and read, making jobs of the process
// type given.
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
        ASSERT_TRUE(waitFor([this] {
            return controller.machineSettingsRead().known && controller.parts().writer.sent().isEmpty();
        })) << "waiting for the link to read the machine";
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
         QStringLiteral("T1"),
         {kSpinUpStart, kSpinUpDwell}},
        // A job that turns its spindle the other way is brought back to speed the same way.
        {"a tool change while an M4 job is paused",
         RS2::ProcessCNC,
         counterClockwise,
         true,
         [](GRBLController& c) { c.onCmdChangeToolClicked(1, testPass()); },
         QStringLiteral("T1"),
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
            controller.onCmdProducePauseClicked(true);
            peer->release(peer->heldLines());
            ASSERT_TRUE(waitFor([this] {
                return controller.jobPhase() == LaserDef::JobPhase::Held && controller.parts().writer.sent().isEmpty();
            })) << "waiting for the hold";
        }
        c.touch(controller);
        peer->setAutoAnswer(true);
        peer->release(peer->heldLines());
        ASSERT_TRUE(waitFor([&] { return peer->lines.contains(c.touchLine); })) << "waiting for the touch";
        if (c.paused) {
            ASSERT_TRUE(waitFor([this] { return controller.parts().writer.sent().isEmpty(); }))
                << "waiting for answers";
            controller.onCmdProducePauseClicked(false);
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
    EXPECT_FALSE(controller.parts().rest.waiting());
    EXPECT_EQ(host.problems, QStringList());
}

// A jog typed into the console is a jog however it is spaced, as the firmware reads it: the spindle switched off before
// the machine reports the jog waits for the jog to be cancelled and the machine to rest, as behind the jog pad's; the
// firmware refuses nothing, and the spindle stops.
TEST_F(SpindleStreamTest, TheSpindleSwitchedOffBehindATypedJogStopsOnceTheJogIsCancelled)
{
    LC_Device::setProcessType(RS2::ProcessCNC);
    // The jogs last until they are cancelled.
    peer->setJogReports(1000000);
    for (const char* typed : {"$J=G91X5F100", "$ j = g91 x5 f100"}) {
        SCOPED_TRACE(typed);
        peer->lockedOut.clear();
        peer->realtime.clear();
        controller.onCmdSpindleOn(testPass());
        ASSERT_TRUE(waitFor([this] { return peer->beamOn(); })) << "waiting for the spindle to start";
        // At once, before the machine has answered the jog or reported it.
        controller.onCmdSendMessageClicked(QString::fromLatin1(typed), testPass());
        controller.onCmdSpindleOff();
        ASSERT_TRUE(waitFor([this] { return !peer->beamOn(); })) << "waiting for the spindle to stop";
        EXPECT_TRUE(peer->realtime.contains(static_cast<char>(0x85)));
        EXPECT_EQ(peer->lockedOut, QStringList());
        EXPECT_EQ(host.problems, QStringList());
        ASSERT_TRUE(waitFor([this] { return !controller.parts().rest.waiting(); })) << "waiting for the rest";
    }
}

// A tool change in a job is a point the job stops at, on a firmware that knows no M6 (plain GRBL refuses it with
// error:20): every line before it answered and the machine idle, then the spindle stopped where the job had it
// turning, then the user asked; after the user goes on, the line goes without its M6 (a line of M6 alone tells the
// machine the tool's number), and the spindle starts again at the job's speed with its dwell before the next cut. A
// tool the user put in already needs no stop. A pause alone leaves the spindle turning.
TEST_F(SpindleStreamTest, AToolChangeIsAPointTheJobStopsAt)
{
    LC_Device::setProcessType(RS2::ProcessCNC);
    QStringList changeFirst{QStringLiteral("G90"), QStringLiteral("T1M6"), QStringLiteral("G0 Z10")};
    changeFirst += millJob(6).mid(2);
    const QStringList afterTheCut{QStringLiteral("G1 Z-1F100"), QStringLiteral("G1X9F500")};
    const auto changeAfter = [&afterTheCut](int tool) {
        return millJob(3) + QStringList{QStringLiteral("G0 Z10"), QStringLiteral("T%1M6").arg(tool)} + afterTheCut;
    };
    QStringList changeApart = millJob(3);
    changeApart << QStringLiteral("G0 Z10") << QStringLiteral("T2") << QStringLiteral("M6 (change the cutter!)")
                << afterTheCut;
    const QStringList spinUp{kSpinUpStart, kSpinUpDwell};
    struct Case {
        const char* name;
        QStringList job;
        int toolIn;    // the tool put in with Change Tool before the job; 0 for none
        QString stop;  // the job's tool-change line; empty: paused and resumed
        int toolAsked; // the tool the user is asked for; -1: not asked
        bool stopsSpindle;
        QStringList after; // what the machine gets after the line before the tool change, once the user goes on
    };
    const Case cases[] = {
        {"paused and resumed", millJob(40), 0, QString(), -1, false, {}},
        {"the tool changed before the spindle starts", changeFirst, 0, QStringLiteral("T1M6"), 1, false,
         QStringList{QStringLiteral("T1")} + changeFirst.mid(2)},
        {"M6 on a line of its own, the tool named before", changeApart, 0, QStringLiteral("M6 (change the cutter!)"), 2,
         true, QStringList{QStringLiteral("T2")} + spinUp + afterTheCut},
        {"the tool changed after the spindle started", changeAfter(3), 0, QStringLiteral("T3M6"), 3, true,
         QStringList{QStringLiteral("T3")} + spinUp + afterTheCut},
        {"the tool already in", changeAfter(4), 4, QStringLiteral("T4M6"), -1, false,
         QStringList{QStringLiteral("T4")} + afterTheCut},
    };
    int ended = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each job starts with the spindle stopped, as the one before left it.
        controller.onCmdSpindleOff();
        if (c.toolIn > 0)
            controller.onCmdChangeToolClicked(c.toolIn, testPass());
        ASSERT_TRUE(waitFor([this] { return controller.parts().writer.sent().isEmpty(); })) << "waiting for answers";
        peer->lines.clear();
        host.toolChanges.clear();
        if (c.stop.isEmpty()) {
            peer->setAutoAnswer(false);
            controller.onCmdProduceStartClicked(jobFile(c.job), testPass());
            ASSERT_TRUE(waitFor([this] { return peer->heldLines() > 4; })) << "waiting for the first lines";
            controller.onCmdProducePauseClicked(true);
            peer->setAutoAnswer(true);
            peer->release(peer->heldLines());
            ASSERT_TRUE(waitFor([this] { return controller.parts().writer.sent().isEmpty(); }))
                << "waiting for answers";
            controller.onCmdProducePauseClicked(false);
        } else {
            peer->setMovesPerReport(1);
            controller.onCmdProduceStartClicked(jobFile(c.job), testPass());
            const int before = static_cast<int>(c.job.indexOf(c.stop));
            if (c.toolAsked >= 0) {
                ASSERT_TRUE(waitFor([this] { return !host.toolChanges.empty(); })) << "waiting for the question";
                EXPECT_EQ(host.toolChanges, std::vector<int>{c.toolAsked});
                // Asked only once every line before it was carried out, with the machine standing still and the
                // spindle stopped where it turned.
                EXPECT_FALSE(peer->moving());
                EXPECT_EQ(peer->getState(), QStringLiteral("Idle"));
                EXPECT_FALSE(peer->beamOn());
                EXPECT_EQ(peer->lines.mid(0, before), c.job.mid(0, before));
                EXPECT_EQ(peer->lines.mid(before), c.stopsSpindle ? QStringList{QStringLiteral("M5")} : QStringList())
                    << peer->lines.join(u'|').toStdString();
                EXPECT_EQ(controller.jobPhase(), LaserDef::JobPhase::ToolChange);
                controller.onCmdProducePauseClicked(false);
            }
        }
        ASSERT_TRUE(waitFor([&] { return host.producePosts == ended + 1; })) << "waiting for the job's end";
        ++ended;
        EXPECT_EQ(host.produceStates.back().status, ProduceState::kJobCompleted);
        if (c.stop.isEmpty()) {
            EXPECT_EQ(peer->lines, c.job) << peer->lines.join(u'|').toStdString();
        } else {
            const int before = static_cast<int>(c.job.indexOf(c.stop));
            const int stopped = c.stopsSpindle ? 1 : 0;
            EXPECT_EQ(peer->lines.mid(before + stopped), c.after) << peer->lines.join(u'|').toStdString();
        }
        // No word the firmware refuses went for it.
        EXPECT_TRUE(peer->lines.filter(QRegularExpression(QStringLiteral("M0*6(?!\\d)"))).isEmpty());
        EXPECT_TRUE(host.heldReports.empty());
        EXPECT_TRUE(host.deviceErrors.empty());
    }
}
