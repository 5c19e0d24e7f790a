// Job streaming against the scripted GRBL peer over a pseudo-terminal pair: lines released as replies come,
// hold points, pause and resume, tool change, errors and alarms that hold the job, stops, resets and a cut link.
#include <QCoreApplication>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

#include "grblpeer.h"
#include "grblprotocol.h"
#include "jobfile.h"
#include "lc_device.h"
#include "lc_devicetestdoor.h"
#include "lc_jobplacement.h"
#include "lc_machinesettings.h"
#include "lc_rivivizeeraaligngcode.h"
#include "lasercontroller.h"
#include "machineline.h"
#include "machinepasstestdoor.h"
#include "ptypair.h"
#include "recordinghost.h"

namespace {
// The job's lines as the controller reports them: all, sent, answered.
QList<int> jobLineCounts(const Controller& controller)
{
    const ProduceState state = controller.getProduceState();
    return {state.linesAll, state.linesSent, state.linesAnswered};
}

// A job of count feed moves, each to a place of its own.
QStringList shortJob(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(QStringLiteral("G1X%1Y%2F1000").arg(i % 97).arg(i % 13));
    return lines;
}

constexpr int kWaitMs = 10000;

// Waits for the condition, the event loop running, for at most kWaitMs.
bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, kWaitMs); }

// Counts the ticks of the status poll: the timer events of every timer running at the poll's interval.
class PollTicks : public QObject {
public:
    PollTicks() { QCoreApplication::instance()->installEventFilter(this); }
    ~PollTicks() override { QCoreApplication::instance()->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto* timer = qobject_cast<QTimer*>(watched);
        if (event->type() == QEvent::Timer && timer && timer->interval() == GrblProtocol::kPollIntervalMs)
            ++count;
        return false;
    }
};

// The laser controller with the start and end lines a machine profile would give it.
class StreamingController : public LaserController {
public:
    void setStartGCode(const QString& text) { stream.useScripts({text, stream.modeScripts().end}); }
    void setEndGCode(const QString& text) { stream.useScripts({stream.modeScripts().start, text}); }
};

// A controller connected to the peer through a real pseudo-terminal pair, reset and unlocked.
class StreamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.isReady());
        peer = std::make_unique<GrblPeer>(pty.machineEnd());
        ASSERT_TRUE(peer->isOpen());
        host.attach(controller);
        ASSERT_TRUE(host.linkTo(pty.programEnd(), &controller));
        controller.onCmdOpenClicked(true);
        // Open once the link has read the machine and every line it sent is answered.
        ASSERT_TRUE(QTest::qWaitFor(
            [this] {
                return controller.linkPhase() == Controller::LinkPhase::Ready
                    && controller.parts().writer.sent().isEmpty();
            },
            kWaitMs))
            << "waiting for the link to open";
        EXPECT_FALSE(peer->lines.contains(QStringLiteral("$X")));
        peer->lines.clear();
        host.written.clear();
    }

    QString writeJob(const QStringList& lines)
    {
        const QString path = writeJobFile(host.getCacheDir(), QStringLiteral("job.nc"), lines);
        EXPECT_FALSE(path.isEmpty()) << "writing the job file";
        return path;
    }

    PtyPair pty;
    std::unique_ptr<GrblPeer> peer;
    RecordingHost host;
    StreamingController controller;
};
} // namespace

TEST_F(StreamTest, ThreeHundredLinesStreamWithinTheBufferAndComplete)
{
    controller.setEndGCode(QStringLiteral("M5"));
    const QStringList job = shortJob(300);
    controller.onCmdProduceStartClicked(writeJob(job), testPass());
    ASSERT_TRUE(waitFor([this] { return host.producePosts == 1; }));
    EXPECT_EQ(host.lineCountPosts, 300);
    EXPECT_EQ(host.tableData.size(), 300);
    EXPECT_EQ(host.produceStates.back().finished, 1);
    EXPECT_TRUE(host.problems.isEmpty());
    ASSERT_TRUE(waitFor([this] { return peer->lines.size() == 301; }));
    EXPECT_EQ(peer->lines.mid(0, 300), job);
    EXPECT_EQ(peer->lines.last(), QStringLiteral("M5"));
    EXPECT_FALSE(peer->overflowed);
    EXPECT_LE(peer->maxBufferUse, GrblPeer::kReceiveBuffer);
    EXPECT_EQ(jobLineCounts(controller), (QList<int>{300, 300, 299}));
}

// The machine ends a line at a carriage return as at a line feed: each answers as one line, so the stream must
// send them as lines of their own or it takes their answers for later lines' and overfills the machine's buffer.
TEST_F(StreamTest, AJobFileOfCarriageReturnsAloneStreamsEachLineOnItsOwn)
{
    const QString path = host.getCacheDir() + QStringLiteral("/job.nc");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("G1X1F1000\rG1X2\rG1X3\r");
    file.close();
    controller.onCmdProduceStartClicked(path, testPass());
    ASSERT_TRUE(waitFor([this] { return host.producePosts == 1; }));
    EXPECT_EQ(host.tableData.size(), 3);
    EXPECT_EQ(host.produceStates.back().finished, 1);
    EXPECT_TRUE(host.problems.isEmpty());
    EXPECT_EQ(peer->lines.mid(0, 3), (QStringList{"G1X1F1000", "G1X2", "G1X3"}));
    EXPECT_EQ(jobLineCounts(controller), (QList<int>{3, 3, 2}));
}

TEST_F(StreamTest, HeldLinesFillTheBufferAndEachReplyReleasesMore)
{
    peer->setAutoAnswer(false);
    controller.onCmdProduceStartClicked(writeJob(shortJob(40)), testPass());
    ASSERT_TRUE(waitFor([this] { return peer->heldLines() > 0 && peer->bufferUse() > 100; }));
    // Several lines wait in the machine at once, never more than it holds.
    EXPECT_GT(peer->heldLines(), 3);
    EXPECT_LE(peer->bufferUse(), GrblPeer::kReceiveBuffer);
    const int before = peer->lines.size();
    peer->release(1);
    ASSERT_TRUE(waitFor([this, before] { return peer->lines.size() > before; }));
    peer->setAutoAnswer(true);
    peer->release(peer->heldLines());
    ASSERT_TRUE(waitFor([this] { return host.producePosts == 1; }));
    EXPECT_FALSE(peer->overflowed);
}

TEST_F(StreamTest, ProgramEndHoldsTheRestUntilAnsweredAndEndsTheJob)
{
    peer->setAutoAnswer(false);
    controller.onCmdProduceStartClicked(
        writeJob({QStringLiteral("G1X1F100"), QStringLiteral("M30"), QStringLiteral("G1X2F100")}), testPass());
    ASSERT_TRUE(waitFor([this] { return peer->lines.size() == 2; }));
    EXPECT_EQ(controller.getProduceState().linesSent, 2);
    peer->setState(QStringLiteral("Run"));
    peer->sendLine(QStringLiteral("<Run|MPos:0,0,0,0>"));
    peer->release(2);
    ASSERT_TRUE(waitFor([this] { return controller.jobPhase() == LaserDef::JobPhase::Ending; }));
    peer->sendLine(QStringLiteral("<Idle|MPos:0,0,0,0>"));
    ASSERT_TRUE(waitFor([this] { return host.producePosts == 1; }));
    EXPECT_EQ(controller.jobPhase(), LaserDef::JobPhase::Idle);
    EXPECT_FALSE(peer->lines.contains(QStringLiteral("G1X2F100")));
}

TEST_F(StreamTest, PauseHoldsResumeGoesOn)
{
    peer->setAutoAnswer(false);
    controller.onCmdProduceStartClicked(writeJob(shortJob(60)), testPass());
    ASSERT_TRUE(waitFor([this] { return peer->heldLines() > 2; }));
    controller.onCmdProducePauseClicked(true);
    ASSERT_TRUE(waitFor([this] { return peer->realtime.contains('!'); }));
    const int written = controller.getProduceState().linesSent;
    peer->release(peer->heldLines());
    ASSERT_TRUE(waitFor([this] {
        return controller.jobPhase() == LaserDef::JobPhase::Held && controller.parts().writer.sent().isEmpty();
    }));
    EXPECT_EQ(controller.getProduceState().linesSent, written);
    peer->setAutoAnswer(true);
    controller.onCmdProducePauseClicked(false);
    ASSERT_TRUE(waitFor([this] { return peer->realtime.contains('~'); }));
    ASSERT_TRUE(waitFor([this] { return host.producePosts == 1; }));
    EXPECT_EQ(peer->lines.size(), 60);
}

// The tool change waits for every line before it: nothing of it goes while one is unanswered, the user is asked only
// then, and its line goes without M6 once the user carries on.
TEST_F(StreamTest, AToolChangeWaitsForEveryLineBeforeIt)
{
    peer->setAutoAnswer(false);
    controller.onCmdProduceStartClicked(writeJob({QStringLiteral("G1X1F100"), QStringLiteral("T1M6"),
                                                  QStringLiteral("G1X2F100"), QStringLiteral("G1X3F100")}),
                                        testPass());
    ASSERT_TRUE(waitFor([this] { return peer->lines.size() == 1; }));
    EXPECT_EQ(controller.jobPhase(), LaserDef::JobPhase::Streaming);
    // Several polls go by: still nothing more, and no question while a line is unanswered.
    ASSERT_TRUE(waitFor([this] { return peer->statusQueries > 3; }));
    EXPECT_EQ(peer->lines.size(), 1);
    EXPECT_TRUE(host.toolChanges.empty());
    peer->setAutoAnswer(true);
    peer->release(1);
    ASSERT_TRUE(waitFor([this] { return !host.toolChanges.empty(); }));
    EXPECT_EQ(controller.jobPhase(), LaserDef::JobPhase::ToolChange);
    EXPECT_EQ(host.toolChanges, std::vector<int>{1});
    EXPECT_EQ(peer->lines.size(), 1);
    // The user carries on: the remaining lines go.
    controller.onCmdProducePauseClicked(false);
    ASSERT_TRUE(waitFor([this] { return host.producePosts == 1; }));
    EXPECT_EQ(peer->lines,
              (QStringList{QStringLiteral("G1X1F100"), QStringLiteral("T1"), QStringLiteral("G1X2F100"),
                           QStringLiteral("G1X3F100")}));
}

// A program as CAM posts write it runs as the firmware reads it: the tape marks that start and end the file are no
// lines of the job, a tool change however it is spelt ("T2 M 6", "t3m6") stops the job and goes on without its M6,
// and the program's end ("M 30") ends the job there. The machine refuses nothing of it.
TEST_F(StreamTest, AProgramRunsAsTheFirmwareReadsItsWords)
{
    const QStringList program{QStringLiteral("%"),       QStringLiteral("(made by a CAM post)"),
                              QStringLiteral("G21 G90"), QStringLiteral("G1 X1 F100"),
                              QStringLiteral("T2 M 6"),  QStringLiteral("G1 X2 F100"),
                              QStringLiteral("t3m6"),    QStringLiteral("G1 X3 F100"),
                              QStringLiteral("M 30"),    QStringLiteral("G1 X9 F100"),
                              QStringLiteral("%")};
    controller.onCmdProduceStartClicked(writeJob(program), testPass());
    for (const int tool : {2, 3}) {
        ASSERT_TRUE(waitFor([&] { return !host.toolChanges.empty() && host.toolChanges.back() == tool; }))
            << "waiting for tool " << tool << ": " << peer->lines.join(u'|').toStdString();
        EXPECT_EQ(controller.jobPhase(), LaserDef::JobPhase::ToolChange);
        controller.onCmdProducePauseClicked(false);
    }
    ASSERT_TRUE(waitFor([this] { return !host.endings.empty(); }))
        << "waiting for the job's end: " << peer->lines.join(u'|').toStdString();
    EXPECT_EQ(peer->lines,
              (QStringList{QStringLiteral("G21 G90"), QStringLiteral("G1 X1 F100"), QStringLiteral("T2"),
                           QStringLiteral("G1 X2 F100"), QStringLiteral("T3"), QStringLiteral("G1 X3 F100"),
                           QStringLiteral("M 30")}));
    EXPECT_TRUE(host.heldReports.empty());
    EXPECT_TRUE(host.deviceErrors.empty());
    EXPECT_EQ(host.endings, (std::vector<std::pair<LaserDef::JobEnding, int>>{{LaserDef::JobEnding::Finished, 0}}));
}

TEST_F(StreamTest, AnErrorHoldsTheJobAndTheEndReportsIt)
{
    const QStringList job = shortJob(30);
    peer->setReply(job.at(5), {QStringLiteral("error:20")});
    controller.onCmdProduceStartClicked(writeJob(job), testPass());
    ASSERT_TRUE(waitFor([this] {
        return controller.jobPhase() == LaserDef::JobPhase::Refused && controller.parts().writer.sent().isEmpty();
    }));
    ASSERT_EQ(host.heldReports.size(), 1u);
    EXPECT_EQ(host.heldReports[0].kind, QStringLiteral("error"));
    EXPECT_EQ(host.heldReports[0].code, 20);
    EXPECT_TRUE(host.deviceErrors.empty());
    EXPECT_LT(peer->lines.size(), 30);
    controller.onCmdProducePauseClicked(false);
    ASSERT_TRUE(waitFor([this] { return host.producePosts == 1; }));
    EXPECT_EQ(host.produceStates.back().finished, 1);
    // Its end told once, with the line the machine refused.
    ASSERT_TRUE(waitFor([this] { return !host.endings.empty(); })) << "waiting for the job's end to be told";
    EXPECT_EQ(host.endings, (std::vector<std::pair<LaserDef::JobEnding, int>>{{LaserDef::JobEnding::Finished, 1}}));
    EXPECT_TRUE(host.problems.isEmpty()) << host.problems.join(u'|').toStdString();
    EXPECT_EQ(controller.parts().end.errorCount(), 1);

    // The next job starts clean, and its Stop is said once, as the job's end.
    peer->setReply(job.at(5), {});
    peer->lines.clear();
    peer->setReply(QStringLiteral("G1X9Y9F1000"), {QStringLiteral("error:20")});
    controller.onCmdProduceStartClicked(writeJob({QStringLiteral("G1X9Y9F1000"), QStringLiteral("G1X8F10")}),
                                        testPass());
    EXPECT_EQ(controller.parts().end.errorCount(), 0);
    ASSERT_TRUE(waitFor([this] { return host.heldReports.size() == 2; }));
    controller.onCmdProduceStopClicked();
    ASSERT_TRUE(waitFor([this] { return peer->realtime.endsWith(char(0x18)); }));
    EXPECT_EQ(host.producePosts, 2);
    EXPECT_EQ(controller.jobPhase(), LaserDef::JobPhase::Idle);
    EXPECT_EQ(host.endings.size(), 2u);
    EXPECT_EQ(host.endings.back(), (std::pair<LaserDef::JobEnding, int>{LaserDef::JobEnding::Stopped, 0}));
}

// An alarm ends the job in the firmware, which refuses every line after it: the job ends with it (the pages leave
// their running look), nothing offers to go on, and the user is told once, by the machine's lock, that the alarm
// ended the job. The lines already in the machine, refused by the lock, raise no box of their own; a question the
// job asked before passes with it. The program neither resumes nor resets the machine.
// The mode's start lines touch off first and the probe finds nothing: the lock ends the job there. The start lines
// still waiting, and the job's, never reach the locked machine, and what it refuses raises no box of its own.
TEST_F(StreamTest, AnAlarmAmongTheStartLinesWritesNothingMoreIntoTheLock)
{
    const QString probe = QStringLiteral("G38.2Z-5F100");
    controller.setStartGCode(probe + QStringLiteral("\nG0Z5\nG0X1"));
    peer->setReply(probe, {QStringLiteral("ALARM:4"), QStringLiteral("error:9")});
    controller.onCmdProduceStartClicked(writeJob({QStringLiteral("G1X5F100"), QStringLiteral("G1X6F100")}), testPass());
    ASSERT_TRUE(waitFor([&] { return peer->lines.contains(probe); })) << "waiting for the touch-off";
    peer->setState(QStringLiteral("Alarm"));
    ASSERT_TRUE(waitFor([this] { return !host.lockReports.empty(); }))
        << "waiting for the lock to be told: " << peer->lines.join(u'|').toStdString();
    const int asked = peer->statusQueries;
    ASSERT_TRUE(waitFor([&] { return peer->statusQueries >= asked + 2; })) << "waiting for two more reports";
    EXPECT_EQ(peer->lines.mid(peer->lines.indexOf(probe) + 1), QStringList()) << peer->lines.join(u'|').toStdString();
    EXPECT_EQ(controller.jobPhase(), LaserDef::JobPhase::Idle);
    EXPECT_TRUE(host.deviceErrors.empty());
    EXPECT_EQ(host.lockReports.size(), 1u);
    controller.setStartGCode(QString());
    controller.onCmdUnlockClicked(testPass());
    ASSERT_TRUE(waitFor([this] { return peer->getState() == QStringLiteral("Idle"); }));
}

TEST_F(StreamTest, AnAlarmEndsTheJobAndItsLockAloneTellsIt)
{
    // A touch-off as users keep it in a file, then cuts: the probe finds nothing.
    const QString probe = QStringLiteral("G38.2Z-5F100");
    const QStringList job{QStringLiteral("G0Z2"),     probe,
                          QStringLiteral("G0Z2"),     QStringLiteral("G1X5F100"),
                          QStringLiteral("G1X6F100"), QStringLiteral("G1X7F100")};
    for (const bool heldFirst : {false, true}) {
        SCOPED_TRACE(heldFirst ? "held by a refused line first" : "running");
        host.heldReports.clear();
        host.lockReports.clear();
        host.lockEndedJob.clear();
        host.endings.clear();
        host.questions.clear();
        host.passedQuestions.clear();
        peer->realtime.clear();
        peer->setAutoAnswer(false);
        if (heldFirst)
            peer->setReply(job.first(), {QStringLiteral("error:20")});
        peer->setReply(probe, {QStringLiteral("ALARM:4"), QStringLiteral("ok")});
        controller.onCmdProduceStartClicked(writeJob(job), testPass());
        ASSERT_TRUE(waitFor([this] { return peer->heldLines() >= 3; })) << "waiting for the job's first lines";
        peer->release(1);
        if (heldFirst) {
            ASSERT_TRUE(waitFor([this] { return controller.jobPhase() == LaserDef::JobPhase::Refused; }));
            ASSERT_EQ(host.questions.size(), 1u);
        }
        ASSERT_TRUE(waitFor([this] { return !peer->moving(); })) << "waiting for the first move to be done";
        // The probe finds nothing: the machine locks, and refuses what it still holds of the job.
        peer->setState(QStringLiteral("Alarm"));
        peer->setAutoAnswer(true);
        peer->release(peer->heldLines());
        ASSERT_TRUE(waitFor([this] { return !host.lockReports.empty(); }))
            << "waiting for the lock to be told: " << peer->lines.join(u'|').toStdString();
        EXPECT_EQ(controller.jobPhase(), LaserDef::JobPhase::Idle);
        EXPECT_EQ(host.produceStates.back().finished, 1);
        EXPECT_NE(host.produceStates.back().status, ProduceState::kJobCompleted);
        EXPECT_EQ(host.endings,
                  (std::vector<std::pair<LaserDef::JobEnding, int>>{{LaserDef::JobEnding::Alarm, heldFirst ? 1 : 0}}));
        EXPECT_EQ(host.heldReports.size(), heldFirst ? 1u : 0u) << "no box offers to go on after the alarm";
        EXPECT_EQ(host.passedQuestions, host.questions);
        EXPECT_TRUE(host.deviceErrors.empty());
        EXPECT_TRUE(host.problems.isEmpty()) << host.problems.join(u'|').toStdString();
        // Told once, with the probe's alarm, as the end of the job.
        const int asked = peer->statusQueries;
        ASSERT_TRUE(waitFor([&] { return peer->statusQueries >= asked + 2; })) << "waiting for two more reports";
        ASSERT_EQ(host.lockReports.size(), 1u);
        EXPECT_EQ(host.lockReports.front().first, 4);
        EXPECT_EQ(host.lockEndedJob, std::vector<bool>{true});
        EXPECT_FALSE(peer->realtime.contains('~'));
        EXPECT_FALSE(peer->realtime.contains(char(0x18)));
        // The held job's question, answered now, acts on nothing.
        if (heldFirst)
            controller.answerJobQuestion(host.questions.front(), true);
        EXPECT_FALSE(peer->realtime.contains('~'));
        // The user unlocks it.
        controller.onCmdUnlockClicked(testPass());
        ASSERT_TRUE(waitFor([this] { return peer->getState() == QStringLiteral("Idle"); }));
        ASSERT_TRUE(waitFor([this] { return controller.getMachineState() == LaserDef::IDLE; }));
    }
}

// Soft limits on, a move past the machine's travel: the firmware holds what moves, prints ALARM:2 and "Reset to
// continue", and then reads no line and answers no status query until it is reset. The lock is told at once from
// the alarm itself, in a job (which ends with it) or at rest: the reset first, the position kept; the state reads
// Alarm. A Stop then resets it at once (it stands); read again, it is still locked, and its lock is told again
// without the reset, until the user unlocks it.
TEST_F(StreamTest, ALimitsAlarmIsToldAtOnceWithTheResetFirstInAJobAndAtRest)
{
    for (const bool inJob : {true, false}) {
        SCOPED_TRACE(inJob ? "a job past the travel" : "a typed move past the travel at rest");
        host.locks.clear();
        host.endings.clear();
        peer->reported.clear();
        peer->setSetting(20, QStringLiteral("1"));
        peer->setSetting(130, QStringLiteral("60"));
        peer->setMovesPerReport(1);
        peer->setHoldStopReports(2);
        if (inJob) {
            controller.onCmdProduceStartClicked(writeJob({QStringLiteral("G1X-10F1000"), QStringLiteral("G1X-20"),
                                                          QStringLiteral("G1X-70"), QStringLiteral("G1X-30")}),
                                                testPass());
        } else {
            controller.onCmdSendMessageClicked(QStringLiteral("G0X-70"), testPass());
        }
        ASSERT_TRUE(waitFor([this] { return !host.locks.empty(); })) << "waiting for the lock";
        // Told from the alarm itself: the machine answers no status query after it.
        EXPECT_TRUE(peer->waitsForReset());
        EXPECT_FALSE(peer->reported.contains(QStringLiteral("Alarm")));
        EXPECT_EQ(host.locks.front().alarm, 2);
        EXPECT_TRUE(host.locks.front().resetFirst);
        EXPECT_FALSE(host.locks.front().positionLost) << "a soft limit holds the motion before it locks";
        EXPECT_EQ(host.locks.front().endedJob, inJob);
        EXPECT_EQ(controller.getMachineState(), LaserDef::ALARM);
        ASSERT_TRUE(controller.machineLock().has_value());
        EXPECT_TRUE(controller.machineLock()->resetFirst);
        EXPECT_EQ(controller.jobPhase(), LaserDef::JobPhase::Idle);
        if (inJob)
            EXPECT_EQ(host.endings,
                      (std::vector<std::pair<LaserDef::JobEnding, int>>{{LaserDef::JobEnding::Alarm, 0}}));
        EXPECT_TRUE(host.deviceErrors.empty());
        EXPECT_TRUE(host.problems.isEmpty()) << host.problems.join(u'|').toStdString();
        // The poll goes on unanswered: the lock is told once, the state stays Alarm.
        const int asked = peer->statusQueries;
        ASSERT_TRUE(waitFor([&] { return peer->statusQueries >= asked + 2; })) << "waiting for two more queries";
        EXPECT_EQ(host.locks.size(), 1u);
        EXPECT_EQ(controller.getMachineState(), LaserDef::ALARM);

        // Stop on the locked machine resets it at once.
        host.written.clear();
        controller.onCmdProduceStopClicked();
        EXPECT_EQ(host.writtenRealtime(), QByteArray(1, char(0x18)));
        ASSERT_TRUE(waitFor([this] { return host.locks.size() == 2 && controller.machineSettingsRead().known; }))
            << "waiting for the machine read again";
        EXPECT_EQ(host.locks.back().alarm, 2);
        EXPECT_FALSE(host.locks.back().resetFirst);
        EXPECT_FALSE(host.locks.back().endedJob);
        EXPECT_FALSE(controller.machineLock()->resetFirst);
        EXPECT_EQ(host.endings.size(), inJob ? 1u : 0u) << "the job's end is told once";
        controller.onCmdUnlockClicked(testPass());
        ASSERT_TRUE(waitFor([this] { return controller.getMachineState() == LaserDef::IDLE; })) << "unlocking";
        EXPECT_FALSE(controller.machineLock().has_value());
    }
}

// Every alarm is told with the ways out its meaning leaves: after a limit's (1, 2) the firmware takes nothing until it
// is reset; after one that stopped the axes at once (1, 3), or cut a homing short (6 to 9), where the head stands is
// not known, and an unlock asks its caution first; a soft limit (2) and a probe that failed (4 before it moved, 5 at
// the end of its move) keep the position. An alarm this program does not know is taken as losing it.
TEST_F(StreamTest, EachAlarmIsToldWithTheWaysOutItsMeaningLeaves)
{
    const struct {
        int alarm;
        bool resetFirst;
        bool positionLost;
    } cases[] = {
        {1, true, true},  {2, true, false}, {3, false, true}, {4, false, false}, {5, false, false},
        {6, false, true}, {7, false, true}, {8, false, true}, {9, false, true},  {12, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alarm);
        host.locks.clear();
        peer->setState(QStringLiteral("Alarm"));
        peer->sendLine(QStringLiteral("ALARM:%1").arg(c.alarm));
        ASSERT_TRUE(waitFor([this] { return !host.locks.empty(); })) << "waiting for the lock";
        EXPECT_EQ(host.locks.front().alarm, c.alarm);
        EXPECT_EQ(host.locks.front().resetFirst, c.resetFirst);
        EXPECT_EQ(host.locks.front().positionLost, c.positionLost);
        EXPECT_EQ(controller.getMachineState(), LaserDef::ALARM);
        // The page's Unlock reads the same.
        ASSERT_TRUE(controller.machineLock().has_value());
        EXPECT_EQ(controller.machineLock()->positionLost, c.positionLost);
        EXPECT_EQ(controller.machineLock()->resetFirst, c.resetFirst);
        peer->setState(QStringLiteral("Idle"));
        ASSERT_TRUE(waitFor([this] { return controller.getMachineState() == LaserDef::IDLE; }))
            << "waiting for the machine out of its alarm";
        EXPECT_FALSE(controller.machineLock().has_value());
        EXPECT_EQ(host.locks.size(), 1u);
    }
}

// The firmware answers a status query it reads with a "~" before it resumes: at a program pause (M0, the machine's
// hold complete), the report right after Resume still shows the hold. Resume writes one "~", and the job runs on to
// its end; a second would carry it past its next pause.
TEST_F(StreamTest, ResumingAtAProgramPauseWritesOneResume)
{
    peer->setResumeAfterNextReport(true);
    controller.onCmdProduceStartClicked(
        writeJob({QStringLiteral("G1X1F1000"), QStringLiteral("M0"), QStringLiteral("G1X2F1000"), QStringLiteral("M0"),
                  QStringLiteral("G1X3F1000")}),
        testPass());
    for (int pause = 1; pause <= 2; ++pause) {
        SCOPED_TRACE(pause);
        ASSERT_TRUE(waitFor([this] {
            return controller.jobPhase() == LaserDef::JobPhase::Held && controller.getMachineState() == LaserDef::HOLD0;
        })) << "waiting for the program's pause";
        const int answered = host.tableData.size();
        controller.onCmdProducePauseClicked(false);
        ASSERT_TRUE(waitFor([&] { return host.tableData.size() > answered; })) << "waiting for the pause's answer";
        // Two reports after the resume: the first still shows the hold.
        const int asked = peer->statusQueries;
        ASSERT_TRUE(waitFor([&] { return peer->statusQueries >= asked + 2; })) << "waiting for two reports";
        EXPECT_EQ(peer->realtime.count('~'), pause);
        EXPECT_EQ(peer->droppedResumes, 0);
    }
    ASSERT_TRUE(waitFor([this] { return !host.endings.empty(); })) << "waiting for the job's end";
    EXPECT_EQ(host.endings, (std::vector<std::pair<LaserDef::JobEnding, int>>{{LaserDef::JobEnding::Finished, 0}}));
    EXPECT_EQ(peer->realtime.count('~'), 2);
}

// One question per tool-change stop: a job paused at it and resumed is not asked again, and the question stands
// through the pause. Its answer acts while it stands (Go on while paused resumes and carries the change out); once
// the job has gone on, the same question answered again (a box left over, closed with Stop) does nothing: the job
// cuts on to its end and no reset reaches the machine.
TEST_F(StreamTest, AToolChangeAsksOnceAndAnAnswerAfterItsQuestionDoesNothing)
{
    controller.onCmdProduceStartClicked(
        writeJob({QStringLiteral("G1X1F100"), QStringLiteral("T2M6"), QStringLiteral("G1X2F100"),
                  QStringLiteral("G1X3F100"), QStringLiteral("G1X4F100")}),
        testPass());
    ASSERT_TRUE(waitFor([this] { return !host.toolChanges.empty(); })) << "waiting for the tool change";
    const int asked = host.questions.back();
    for (int pause = 0; pause < 2; ++pause) {
        controller.onCmdProducePauseClicked(true);
        ASSERT_TRUE(waitFor([this] { return peer->getState() == QStringLiteral("Hold:0"); }));
        EXPECT_EQ(controller.jobPhase(), LaserDef::JobPhase::Held);
        EXPECT_TRUE(controller.parts().questions.asks(asked)) << "the question stands while the job is held at it";
        if (pause == 1)
            break;
        controller.onCmdProducePauseClicked(false);
        ASSERT_TRUE(waitFor([this] { return peer->getState() == QStringLiteral("Idle"); }));
        ASSERT_TRUE(waitFor([this] { return controller.jobPhase() == LaserDef::JobPhase::ToolChange; }));
    }
    EXPECT_EQ(host.toolChanges, std::vector<int>{2}) << "asked once";
    EXPECT_TRUE(host.passedQuestions.empty());
    EXPECT_EQ(peer->lines, QStringList{QStringLiteral("G1X1F100")});
    // Go on while held: the job resumes and the change is carried out. The machine keeps the rest of the job.
    peer->setAutoAnswer(false);
    controller.answerJobQuestion(asked, true);
    ASSERT_TRUE(waitFor([this] { return peer->lines.contains(QStringLiteral("G1X2F100")); }))
        << peer->lines.join(u'|').toStdString();
    EXPECT_EQ(host.passedQuestions, std::vector<int>{asked});
    EXPECT_FALSE(controller.parts().questions.asks(asked));
    // The question answered again, with Stop, mid-cut: nothing reaches the machine.
    const qsizetype resets = peer->realtime.count(char(0x18));
    const qsizetype resumes = peer->realtime.count('~');
    controller.answerJobQuestion(asked, false);
    controller.answerJobQuestion(asked, true);
    EXPECT_EQ(controller.jobPhase(), LaserDef::JobPhase::Streaming);
    peer->setAutoAnswer(true);
    peer->release(peer->heldLines());
    ASSERT_TRUE(waitFor([this] { return !host.endings.empty(); })) << peer->lines.join(u'|').toStdString();
    EXPECT_EQ(host.endings, (std::vector<std::pair<LaserDef::JobEnding, int>>{{LaserDef::JobEnding::Finished, 0}}));
    EXPECT_EQ(peer->realtime.count(char(0x18)), resets);
    EXPECT_EQ(peer->realtime.count('~'), resumes);
    EXPECT_EQ(peer->lines.last(), QStringLiteral("G1X4F100"));
    EXPECT_EQ(host.toolChanges, std::vector<int>{2});
}

// A held job's question passes with the page's Resume: its box, answered after it, does nothing while the job runs
// on, and the job runs to its end.
TEST_F(StreamTest, AHeldJobsAnswerAfterThePagesResumeDoesNothing)
{
    const QStringList job = shortJob(30);
    peer->setReply(job.at(5), {QStringLiteral("error:20")});
    controller.onCmdProduceStartClicked(writeJob(job), testPass());
    ASSERT_TRUE(waitFor([this] {
        return controller.jobPhase() == LaserDef::JobPhase::Refused && controller.parts().writer.sent().isEmpty();
    }));
    ASSERT_EQ(host.questions.size(), 1u);
    const int asked = host.questions.front();
    EXPECT_TRUE(controller.parts().questions.asks(asked));
    peer->setAutoAnswer(false);
    controller.onCmdProducePauseClicked(false);
    EXPECT_EQ(host.passedQuestions, std::vector<int>{asked});
    ASSERT_TRUE(waitFor([this] { return peer->heldLines() > 2; })) << "waiting for the job to run on";
    const qsizetype resets = peer->realtime.count(char(0x18));
    const qsizetype resumes = peer->realtime.count('~');
    for (const bool goOn : {false, true})
        controller.answerJobQuestion(asked, goOn);
    EXPECT_EQ(controller.jobPhase(), LaserDef::JobPhase::Streaming);
    peer->setAutoAnswer(true);
    peer->release(peer->heldLines());
    ASSERT_TRUE(waitFor([this] { return !host.endings.empty(); }));
    EXPECT_EQ(host.endings, (std::vector<std::pair<LaserDef::JobEnding, int>>{{LaserDef::JobEnding::Finished, 1}}));
    EXPECT_EQ(peer->realtime.count(char(0x18)), resets);
    EXPECT_EQ(peer->realtime.count('~'), resumes);
}

TEST_F(StreamTest, UnaskedResetAndCutLinkEndTheJobAndSayWhy)
{
    peer->setAutoAnswer(false);
    controller.onCmdProduceStartClicked(writeJob(shortJob(50)), testPass());
    ASSERT_TRUE(waitFor([this] { return peer->heldLines() > 2; }));
    peer->sendLine(QLatin1String(GrblPeer::kBanner));
    ASSERT_TRUE(waitFor([this] { return host.producePosts == 1; }));
    EXPECT_EQ(controller.jobPhase(), LaserDef::JobPhase::Idle);
    EXPECT_EQ(host.problems.size(), 1);

    controller.onCmdProduceStartClicked(writeJob(shortJob(50)), testPass());
    ASSERT_TRUE(waitFor([this] { return controller.getProduceState().linesSent > 2; }));
    controller.onCmdCloseClicked();
    EXPECT_EQ(host.producePosts, 2);
    EXPECT_EQ(host.problems.size(), 2);
    EXPECT_FALSE(controller.isOpen());
    // Nothing restarts it: the replies still coming write no job line.
    const QByteArray written = host.written;
    const int replies = peer->heldLines();
    const int received = host.received.size();
    peer->release(replies);
    ASSERT_TRUE(waitFor([&] { return host.received.size() == received + replies; }));
    EXPECT_EQ(host.written, written);
}

TEST_F(StreamTest, JobsThatCannotRunAreRefusedWithTheirReason)
{
    struct Case {
        const char* name;
        QStringList lines;
    } cases[] = {
        {"empty file", {}},
        {"blank lines", {QStringLiteral("   "), QString()}},
        {"line too long", {QStringLiteral("G1X1F100"), QStringLiteral("G1X") + QString(130, u'1')}},
        {"no moves",
         {QStringLiteral("G90"), QStringLiteral("M3 S0"), QStringLiteral("G1 S0"), QStringLiteral("G92X0Y0"),
          QStringLiteral("G0X10Y10"), QStringLiteral("M5")}},
    };
    for (const Case& k : cases) {
        const int problemsBefore = host.problems.size();
        controller.onCmdProduceStartClicked(writeJob(k.lines), testPass());
        EXPECT_EQ(host.problems.size(), problemsBefore + 1) << k.name;
        EXPECT_EQ(controller.jobPhase(), LaserDef::JobPhase::Idle) << k.name;
    }
    controller.onCmdProduceStartClicked(QString(), testPass());
    controller.onCmdProduceStartClicked(host.getCacheDir() + QStringLiteral("/missing.nc"), testPass());
    EXPECT_EQ(host.problems.size(), 6);
    EXPECT_TRUE(host.written.isEmpty());

    // A closed link: nothing is counted as sent.
    controller.onCmdCloseClicked();
    controller.onCmdProduceStartClicked(writeJob(shortJob(3)), testPass());
    EXPECT_EQ(host.problems.size(), 7);
    EXPECT_EQ(controller.getProduceState().linesSent, 0);
}

// Hold writes "!" at once, and the Resume clicked right after it is taken: the firmware drops "~" while it still
// slows down into its hold (Hold:1), so the controller writes it again once the machine reports the hold complete.
// Pause and Resume of the job do the same. The job then runs to its end.
TEST_F(StreamTest, AResumeClickedWhileTheMachineStillStopsIsTaken)
{
    const struct {
        const char* name;
        std::function<void(GRBLController&)> hold;
        std::function<void(GRBLController&)> resume;
    } cases[] = {
        {"Hold and Hold again", [](GRBLController& g) { g.onCmdHoldClicked(true); },
         [](GRBLController& g) { g.onCmdHoldClicked(false); }},
        {"Pause and Resume", [](GRBLController& g) { g.onCmdProducePauseClicked(true); },
         [](GRBLController& g) { g.onCmdProducePauseClicked(false); }},
    };
    peer->setMovesPerReport(1);
    peer->setHoldStopReports(2);
    int ended = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        peer->reported.clear();
        controller.onCmdProduceStartClicked(writeJob(shortJob(8)), testPass());
        ASSERT_TRUE(waitFor([this] { return peer->reported.endsWith(QStringLiteral("Run")); })) << "waiting for Run";
        const qsizetype holds = peer->realtime.count(GRBLController::kFeedHold);
        c.hold(controller);
        // Written in the click itself, not on a later turn of the event loop.
        EXPECT_EQ(host.written.count(GRBLController::kFeedHold), holds + 1);
        ASSERT_TRUE(waitFor([this] { return peer->getState() == QStringLiteral("Hold:1"); })) << "waiting for the hold";
        const int dropped = peer->droppedResumes;
        c.resume(controller);
        ASSERT_TRUE(waitFor([&] { return peer->droppedResumes > dropped; })) << "waiting for the dropped resume";
        ASSERT_TRUE(waitFor([&] { return host.producePosts == ended + 1; }))
            << "waiting for the job's end: " << peer->reported.join(u'|').toStdString();
        ++ended;
        EXPECT_TRUE(peer->reported.contains(QStringLiteral("Hold:0")));
        EXPECT_EQ(peer->reported.last(), QStringLiteral("Idle"));
        EXPECT_FALSE(controller.parts().stream.resumeWaiting());
        EXPECT_EQ(host.produceStates.back().status, ProduceState::kJobCompleted);
    }
}

// Resume, Pause and Resume clicked faster than the machine reports: the last report still shows the first hold
// complete, but the second hold has only begun and the firmware drops the second "~". It is written again once a
// report asked after that hold shows it complete, and the job runs to its end.
TEST_F(StreamTest, AResumeAfterAHoldNoReportHasShownYetIsTakenOnceThatHoldIsComplete)
{
    peer->setMovesPerReport(1);
    peer->setHoldStopReports(2);
    controller.onCmdProduceStartClicked(writeJob(shortJob(8)), testPass());
    ASSERT_TRUE(waitFor([this] { return peer->reported.endsWith(QStringLiteral("Run")); })) << "waiting for Run";
    controller.onCmdProducePauseClicked(true);
    ASSERT_TRUE(waitFor([this] { return controller.getMachineState() == LaserDef::HOLD0; }))
        << "waiting for the first hold to be reported complete";
    const int dropped = peer->droppedResumes;
    controller.onCmdProducePauseClicked(false);
    controller.onCmdProducePauseClicked(true);
    controller.onCmdProducePauseClicked(false);
    ASSERT_TRUE(waitFor([&] { return peer->droppedResumes > dropped; })) << "waiting for the dropped resume";
    ASSERT_TRUE(waitFor([this] { return host.producePosts == 1; }))
        << "waiting for the job's end: " << peer->reported.join(u'|').toStdString();
    EXPECT_EQ(host.produceStates.back().status, ProduceState::kJobCompleted);
    EXPECT_FALSE(controller.parts().stream.resumeWaiting());
}

// While the machine still slows down into its hold, a resume waits for the reports the poll brings: one "?" a tick
// at most, not one asked back to back on every report that still says Hold:1.
TEST_F(StreamTest, AResumeWhileTheHoldStillSlowsDownAsksAtThePollsPace)
{
    constexpr int kSlowingReports = 6;
    peer->setMovesPerReport(1);
    peer->setHoldStopReports(kSlowingReports);
    controller.onCmdProduceStartClicked(writeJob(shortJob(8)), testPass());
    ASSERT_TRUE(waitFor([this] { return peer->reported.endsWith(QStringLiteral("Run")); })) << "waiting for Run";
    controller.onCmdProducePauseClicked(true);
    ASSERT_TRUE(waitFor([this] { return peer->getState() == QStringLiteral("Hold:1"); })) << "waiting for the hold";
    PollTicks ticks;
    const int asked = peer->statusQueries;
    const int dropped = peer->droppedResumes;
    controller.onCmdProducePauseClicked(false);
    ASSERT_TRUE(waitFor([&] { return peer->droppedResumes > dropped; })) << "waiting for the dropped resume";
    ASSERT_TRUE(waitFor([this] { return !peer->getState().startsWith(QStringLiteral("Hold")); }))
        << "waiting for the resume to be taken: " << peer->reported.join(u'|').toStdString();
    const int askedDuringResume = peer->statusQueries - asked;
    EXPECT_GE(askedDuringResume, kSlowingReports - 2) << "the machine was asked until its hold was complete";
    // One more than the ticks: the poll's query of the tick the resume came in may still be on its way.
    EXPECT_LE(askedDuringResume, ticks.count + 1) << peer->reported.join(u'|').toStdString();
    ASSERT_TRUE(waitFor([this] { return host.producePosts == 1; })) << "waiting for the job's end";
    EXPECT_EQ(host.produceStates.back().status, ProduceState::kJobCompleted);
}

// A probe, the touch-off and a frame leave the machine's distance mode and units as they were: the probe moves by
// its step in G91 and the touch-off sets mm, so the mode the machine had is set again after them; the frame's jogs
// change neither.
TEST_F(StreamTest, AProbeTouchOffOrFrameLeavesTheDistanceModeAndUnitsAsTheyWere)
{
    const struct {
        const char* name;
        std::function<void(GRBLController&)> command;
    } commands[] = {
        {"probe Z-", [](GRBLController& g) { g.onCmdProbeClicked('Z', false, testPass()); }},
        {"probe X+", [](GRBLController& g) { g.onCmdProbeClicked('X', true, testPass()); }},
        {"touch-off", [](GRBLController& g) { g.onCmdTouchClicked(testPass()); }},
        {"frame",
         [](GRBLController& g) {
             g.onCmdFrameClicked(LC_JobPlacement::From::FromWorkZero, 0, 0, 1, 2, 10, 20, testPass());
         }},
    };
    const struct {
        const char* modes;
        bool relative;
        bool inches;
    } states[] = {{"G90 G21", false, false}, {"G91", true, false}, {"G20", true, true}, {"G90", false, true}};
    for (const auto& state : states) {
        controller.onCmdSendMessageClicked(QLatin1String(state.modes), testPass());
        for (const auto& c : commands) {
            SCOPED_TRACE(std::string(c.name) + " in " + state.modes);
            peer->lines.clear();
            c.command(controller);
            // Every line answered, and the frame's jogs carried out: G-code is refused while the machine jogs.
            ASSERT_TRUE(waitFor([this] {
                return !peer->lines.isEmpty() && controller.parts().writer.sent().isEmpty() && !peer->moving();
            })) << "waiting for the answers";
            EXPECT_EQ(peer->relativeMode(), state.relative) << peer->lines.join(u'|').toStdString();
            EXPECT_EQ(peer->inchUnits(), state.inches) << peer->lines.join(u'|').toStdString();
            EXPECT_EQ(controller.plannedState().relative(), state.relative);
            EXPECT_EQ(controller.plannedState().inches(), state.inches);
        }
    }
    // Back to the firmware's modes for the tests after.
    controller.onCmdSendMessageClicked(QStringLiteral("G90 G21"), testPass());
}

// A probe that finds nothing raises an alarm: the probe's moves back are not sent, nor the line that sets the modes
// back (the locked machine would refuse it), so the probe's G91 stays in force; the user is told once, with the lock.
// Once the user unlocks the machine and it reports itself at rest, the modes are set back on the program's own.
TEST_F(StreamTest, AFailedProbesModesAreSetBackOnceTheMachineIsUnlocked)
{
    const QString probeLine = QStringLiteral("G21G91G38.2Z-10F120");
    peer->setState(QStringLiteral("Alarm"));
    peer->setReply(probeLine, {QStringLiteral("ALARM:4"), QStringLiteral("ok")});
    controller.onCmdProbeClicked('Z', false, testPass());
    ASSERT_TRUE(waitFor([this] { return controller.parts().writer.sent().isEmpty(); }))
        << "waiting for the probe's answers: " << peer->lines.join(u'|').toStdString();
    const int asked = peer->statusQueries;
    ASSERT_TRUE(waitFor([&] { return peer->statusQueries >= asked + 2; })) << "waiting for two reports";
    EXPECT_EQ(peer->lines, (QStringList{probeLine}));
    EXPECT_TRUE(peer->lockedOut.isEmpty()) << peer->lockedOut.join(u'|').toStdString();
    EXPECT_TRUE(controller.plannedState().relative());
    // One word for it all: the lock, with the probe's alarm; no box for each line the alarm refused.
    ASSERT_TRUE(waitFor([this] { return !host.lockReports.empty(); })) << "waiting for the lock to be told";
    EXPECT_EQ(host.lockReports.front().first, 4);
    EXPECT_TRUE(host.deviceErrors.empty());
    controller.onCmdUnlockClicked(testPass());
    ASSERT_TRUE(waitFor([this] { return peer->lines.count(QStringLiteral("G90G21")) == 1; }))
        << "waiting for the modes set back: " << peer->lines.join(u'|').toStdString();
    ASSERT_TRUE(waitFor([this] { return controller.parts().writer.sent().isEmpty(); })) << "waiting for the answer";
    EXPECT_FALSE(controller.plannedState().relative());
    // Taken: not sent again.
    const int queries = peer->statusQueries;
    ASSERT_TRUE(waitFor([&] { return peer->statusQueries >= queries + 2; })) << "waiting for two more reports";
    EXPECT_EQ(peer->lines.count(QStringLiteral("G90G21")), 1);
    EXPECT_TRUE(peer->lockedOut.isEmpty()) << peer->lockedOut.join(u'|').toStdString();
}

// The console lists the program's own lines as they go: the moves back of a probe that found nothing, dropped with
// the alarm before they were written, are never listed as if they had gone.
TEST_F(StreamTest, AProbesLinesDroppedByItsAlarmAreNotListedAsSent)
{
    const QString probeLine = QStringLiteral("G21G91G38.2Z-10F120");
    peer->setState(QStringLiteral("Alarm"));
    peer->setReply(probeLine, {QStringLiteral("ALARM:4"), QStringLiteral("ok")});
    const MachineTranscript& transcript = controller.getTranscript();
    const qsizetype from = transcript.endIndex();
    controller.onCmdProbeClicked('Z', false, testPass());
    ASSERT_TRUE(waitFor([this] { return controller.parts().writer.sent().isEmpty(); }))
        << "waiting for the probe's answers: " << peer->lines.join(u'|').toStdString();
    const int asked = peer->statusQueries;
    ASSERT_TRUE(waitFor([&] { return peer->statusQueries >= asked + 2; })) << "waiting for two reports";
    QStringList own;
    for (qsizetype i = from; i < transcript.endIndex(); ++i) {
        if (transcript.at(i).kind == MachineTranscript::Kind::Own)
            own.append(transcript.at(i).text);
    }
    EXPECT_EQ(own, peer->lines);
    EXPECT_EQ(own, QStringList{probeLine});
    controller.onCmdUnlockClicked(testPass());
    ASSERT_TRUE(waitFor([this] { return peer->lines.count(QStringLiteral("G90G21")) == 1; }))
        << "waiting for the modes set back: " << peer->lines.join(u'|').toStdString();
    ASSERT_TRUE(waitFor([this] { return controller.parts().writer.sent().isEmpty(); })) << "waiting for the answer";
}

// What the page buttons send shows in the console with the button's name, with the machine's answers; a refusal
// and an alarm that answers nothing of its own show too. So does the laser switch.
TEST_F(StreamTest, ThePageButtonsLinesAndTheirAnswersShowInTheConsole)
{
    peer->setReply(QStringLiteral("$J=G21G91X10Y0F6000"), {QStringLiteral("error:15")});
    const MachineTranscript& transcript = controller.getTranscript();
    const qsizetype from = transcript.endIndex();
    controller.jogMove('X', true, testPass());
    controller.onCmdProbeClicked('Z', false, testPass());
    controller.onCmdMovePositionClicked(5, 6, testPass());
    controller.onCmdActiveLaserClicked(false, testPass());
    ASSERT_TRUE(waitFor([this] { return controller.parts().writer.sent().isEmpty(); })) << "waiting for the answers";
    peer->sendLine(QStringLiteral("ALARM:2"));
    ASSERT_TRUE(waitFor([&] { return transcript.at(transcript.endIndex() - 1).text == QStringLiteral("ALARM:2"); }))
        << "waiting for the alarm";
    QStringList own;
    QStringList replies;
    for (qsizetype i = from; i < transcript.endIndex(); ++i) {
        const MachineTranscript::Entry& entry = transcript.at(i);
        if (entry.kind == MachineTranscript::Kind::Own)
            own.append(entry.text + QStringLiteral(" (") + entry.why + QLatin1Char(')'));
        else if (entry.kind == MachineTranscript::Kind::Reply)
            replies.append(entry.text);
    }
    EXPECT_EQ(own.first(), QStringLiteral("$J=G21G91X10Y0F6000 (jog X+)"));
    EXPECT_TRUE(own.contains(QStringLiteral("G21G91G38.2Z-10F120 (probe Z-)"))) << own.join(u'|').toStdString();
    EXPECT_TRUE(own.contains(QStringLiteral("G21G53G90G1X5.000000Y6.000000F6000S0 (go to the point)")))
        << own.join(u'|').toStdString();
    EXPECT_EQ(own.last(), QStringLiteral("$32=0 (Active Laser switched off)"));
    EXPECT_EQ(replies.first(), QStringLiteral("error:15"));
    EXPECT_EQ(replies.size(), own.size() + 1) << replies.join(u'|').toStdString();
    EXPECT_EQ(replies.last(), QStringLiteral("ALARM:2"));
}

namespace {
// The camera-alignment target's job as the wizard writes it: the installed target centred in a 400 × 300 mm area.
QString writeCameraAlignJob(const QString& path, double& x1, double& y1, double& x2, double& y2)
{
    LC_RivivIzeeraAlignGCode maker;
    EXPECT_TRUE(maker.alignTarget().perpare(TK_SOURCE_DIR "/res/data/files/CameraAlign.svg").done);
    maker.alignTarget().setDeviceMatrix(1, 0, 0, 1, 0, 0);
    maker.alignTarget().setDeviceRect(0, 0, 400, 300);
    maker.alignTarget().getBorder(x1, y1, x2, y2);
    LC_Device::Settings machine;
    machine.cutOrigin = RS2::CutOriginAbsolute;
    machine.powerValueMax = 1000;
    const LC_RivivIzeeraAlignGCode::Result result = maker.generate(path.toStdString(), machine);
    EXPECT_TRUE(result.done) << result.error;
    return path;
}
} // namespace

TEST_F(StreamTest, CameraAlignTargetIsFramedAndStreamedToItsEnd)
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    const QString path = writeCameraAlignJob(host.getCacheDir() + QStringLiteral("/CameraAlign.nc"), x1, y1, x2, y2);
    EXPECT_DOUBLE_EQ(x1, 100.0);
    EXPECT_DOUBLE_EQ(y1, 75.0);
    EXPECT_DOUBLE_EQ(x2, 300.0);
    EXPECT_DOUBLE_EQ(y2, 225.0);

    // The target runs at its own place, in work coordinates.
    controller.onCmdFrameClicked(LC_JobPlacement::From::FromWorkZero, x1, y1, x1, y1, x2, y2, testPass());
    ASSERT_TRUE(waitFor([this] { return controller.parts().writer.sent().isEmpty() && !peer->lines.isEmpty(); }));
    const QString frame = peer->lines.join(QLatin1Char('\n'));
    for (const char* corner : {"X100", "X300", "Y75", "Y225"}) {
        EXPECT_TRUE(frame.contains(QLatin1String(corner))) << corner << "\n" << frame.toStdString();
    }
    peer->lines.clear();
    controller.setEndGCode(QStringLiteral("M30\n[STREAM_END]")); // the laser mode's end lines
    // The frame's jog has ended once the machine reported after it.
    const int queries = peer->statusQueries;
    ASSERT_TRUE(waitFor([this, queries] { return peer->statusQueries >= queries + 2; }));

    controller.onCmdProduceStartClicked(path, testPass());
    ASSERT_TRUE(waitFor([this] { return host.producePosts == 1; })) << peer->lines.join(", ").toStdString();
    EXPECT_EQ(host.produceStates.back().finished, 1);
    EXPECT_TRUE(host.problems.isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList job;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        // The machine reads each line without its comments, upper-cased; a comment alone, and a stream mark this
        // plain firmware does not take, send nothing.
        const QString read = MachineLine::of(line);
        if (!read.isEmpty() && !read.startsWith(u'['))
            job << read;
    }
    // The job's lines go out up to its program end, whose answer ends the job; the machine's end lines then
    // close the stream.
    const int programEnd = static_cast<int>(job.indexOf(QStringLiteral("M30")));
    ASSERT_GT(programEnd, 0);
    const QStringList sent = job.mid(0, programEnd + 1) + QStringList{QStringLiteral("M30")};
    ASSERT_TRUE(waitFor([this, &sent] { return peer->lines.size() >= sent.size(); }))
        << sent.size() << " " << peer->lines.size() << " "
        << peer->lines.mid(peer->lines.size() - 5).join(", ").toStdString();
    EXPECT_EQ(peer->lines, sent);
    EXPECT_FALSE(peer->lines.contains(QStringLiteral("[STREAM_START]")));
    EXPECT_FALSE(peer->overflowed);
}

// Jog, then Start at once: the machine still jogs when the job's first line would reach it, and GRBL refuses
// G-code while it jogs. The job waits; nothing is refused and the job runs to its end.
TEST_F(StreamTest, JobStartedWhileAJogRunsWaitsForIdleAndNothingIsLockedOut)
{
    peer->setJogReports(3);
    controller.jogMove('X', true, testPass());
    const QStringList job = shortJob(20);
    controller.onCmdProduceStartClicked(writeJob(job), testPass());
    ASSERT_TRUE(waitFor([this] { return host.producePosts == 1; })) << host.problems.join(u'|').toStdString();
    EXPECT_EQ(host.produceStates.back().status, ProduceState::kJobCompleted);
    EXPECT_TRUE(peer->lockedOut.isEmpty()) << peer->lockedOut.join(u'|').toStdString();
    EXPECT_TRUE(host.heldReports.empty());
    EXPECT_TRUE(host.deviceErrors.empty());
    // The jog was cancelled before the first job line, which came once the machine said Idle after it.
    const qsizetype cancel = peer->raw.indexOf(char(0x85));
    ASSERT_GE(cancel, 0);
    EXPECT_LT(cancel, peer->raw.indexOf(job.first().toLatin1()));
    EXPECT_EQ(peer->lines.mid(1, 20), job);
    EXPECT_TRUE(peer->reported.contains(QStringLiteral("Jog")));
}

TEST_F(StreamTest, FrameStillMovingWhenTheJobStartsIsCutShort)
{
    peer->setJogReports(2);
    controller.onCmdFrameClicked(LC_JobPlacement::From::FromWorkZero, 0, 0, 10, 10, 60, 40, testPass());
    ASSERT_TRUE(waitFor([this] { return peer->reported.endsWith(QStringLiteral("Jog")); }));
    controller.onCmdProduceStartClicked(writeJob(shortJob(5)), testPass());
    ASSERT_TRUE(waitFor([this] { return host.producePosts == 1; })) << host.problems.join(u'|').toStdString();
    EXPECT_EQ(host.produceStates.back().status, ProduceState::kJobCompleted);
    EXPECT_TRUE(peer->lockedOut.isEmpty()) << peer->lockedOut.join(u'|').toStdString();
    // The cancel ended the frame after its first jog had begun: five jogs would report Jog ten times.
    EXPECT_LE(peer->reported.filter(QStringLiteral("Jog")).size(), 3);
    EXPECT_FALSE(peer->moving());
}

// A frame or a job that waits for the machine to come to rest is judged again once it is at rest, as the machine stands
// then (a line typed meanwhile may have switched the beam on): refused then, nothing of it goes, the user is told why,
// and a job ends once, never started; let go, it goes as before.
TEST_F(StreamTest, WhatWaitsForRestIsJudgedAgainWhenItsMovesBegin)
{
    const QString frameRefusal =
        QStringLiteral("The frame was not traced: the spindle or laser is switched on; switch it off first.");
    const QString jobRefusal = QStringLiteral("The job was not started: the spindle or laser is switched on.");
    QString verdict;
    int asked = 0;
    const MachinePass::Judge judge = [&] {
        ++asked;
        return verdict;
    };
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "refused at rest" : "let go at rest");
        host.problems.clear();
        asked = 0;
        // A jog still runs when the frame is clicked: the frame waits for the machine to come to rest.
        peer->setJogReports(3);
        controller.jogMove('X', true, testPass());
        ASSERT_TRUE(waitFor([this] { return peer->reported.endsWith(QStringLiteral("Jog")); }));
        const int jogs = static_cast<int>(peer->lines.filter(QStringLiteral("$J=")).size());
        verdict = refused ? frameRefusal : QString();
        controller.onCmdFrameClicked(LC_JobPlacement::From::FromWorkZero, 10, 10, 10, 10, 60, 40,
                                     MachinePassTestDoor::pass(judge));
        EXPECT_EQ(asked, 0) << "judged again only once the machine is at rest";
        ASSERT_TRUE(waitFor([&] { return !controller.parts().rest.waiting(); }));
        ASSERT_TRUE(waitFor([this] { return controller.parts().writer.sent().isEmpty() && !peer->moving(); }));
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(peer->lines.filter(QStringLiteral("$J=")).size(), refused ? jogs : jogs + 5);
        EXPECT_EQ(host.problems, refused ? QStringList{frameRefusal} : QStringList());

        // A job started while a jog runs waits for rest too.
        controller.jogMove('X', false, testPass());
        ASSERT_TRUE(waitFor([this] { return peer->reported.endsWith(QStringLiteral("Jog")); }));
        const int posts = host.producePosts;
        const qsizetype lines = peer->lines.size();
        verdict = refused ? jobRefusal : QString();
        host.problems.clear();
        controller.onCmdProduceStartClicked(writeJob(shortJob(5)), MachinePassTestDoor::pass(judge));
        ASSERT_TRUE(waitFor([&] { return host.producePosts == posts + 1; })) << "waiting for the job's end";
        EXPECT_EQ(host.produceStates.back().status,
                  refused ? ProduceState::kJobNotStarted : ProduceState::kJobCompleted);
        EXPECT_EQ(peer->lines.mid(lines).filter(QStringLiteral("G1X")).isEmpty(), refused);
        EXPECT_EQ(host.problems, refused ? QStringList{jobRefusal} : QStringList());
    }
}

// Positions come in while the job runs, and the job ends only once the machine has carried out its moves.
TEST_F(StreamTest, PositionsFollowTheRunAndTheEndWaitsForIdle)
{
    peer->setMovesPerReport(1);
    const QStringList job{QStringLiteral("G1X10Y0F1000"), QStringLiteral("G1X20Y5F1000"),
                          QStringLiteral("G1X30Y10F1000"), QStringLiteral("G1X40Y15F1000")};
    controller.onCmdProduceStartClicked(writeJob(job), testPass());
    QList<double> seenX;
    ASSERT_TRUE(waitFor([&] {
        const double x = controller.getMachineCoord().at(0);
        if (controller.parts().stream.isRunning() && !seenX.contains(x))
            seenX.append(x);
        return host.producePosts == 1;
    }));
    EXPECT_GE(seenX.size(), 3);
    EXPECT_DOUBLE_EQ(controller.getMachineCoord().at(0), 40.0);
    EXPECT_FALSE(peer->moving());
    EXPECT_EQ(peer->reported.filter(QStringLiteral("Run")).size(), 4);
}

// A reset (the CNC views' Reset, a typed Ctrl-X) resets the machine at once, while it moves too, which leaves it in
// alarm; once read again and unlocked by the user, the link takes jogs and console lines as before.
TEST_F(StreamTest, AfterAResetInMotionTheLinkTakesCommandsAgain)
{
    peer->setMovesPerReport(1);
    controller.onCmdProduceStartClicked(writeJob(shortJob(40)), testPass());
    ASSERT_TRUE(waitFor([this] { return peer->reported.contains(QStringLiteral("Run")); }));
    controller.onCmdResetClicked();
    ASSERT_TRUE(waitFor([this] { return !host.lockReports.empty() && controller.machineSettingsRead().known; }));
    controller.onCmdUnlockClicked(testPass());
    ASSERT_TRUE(waitFor([this] { return peer->lines.contains(QStringLiteral("$X")); }));
    ASSERT_TRUE(waitFor([this] { return controller.parts().writer.sent().isEmpty(); }));
    EXPECT_EQ(peer->getState(), QStringLiteral("Idle"));
    controller.jogMove('X', true, testPass());
    controller.onCmdSendMessageClicked(QStringLiteral("$G"), testPass());
    ASSERT_TRUE(
        waitFor([this] { return !host.responses.isEmpty() && host.responses.last().first == QStringLiteral("$G"); }));
    EXPECT_TRUE(host.responses.last().second.endsWith(QStringLiteral("ok")));
    EXPECT_TRUE(peer->lines.contains(QStringLiteral("$J=G21G91X10Y0F6000")));
    EXPECT_TRUE(peer->lockedOut.isEmpty());
    // The alarm of the reset was the machine's answer to the stop, not a fault to report.
    EXPECT_TRUE(host.deviceErrors.empty());
}

namespace {
// A plain laser linked to a scripted machine of its own, reset and read: plain GRBL, or a firmware of the vendor's
// own that takes the stream marks.
struct LinkedLaser {
    explicit LinkedLaser(bool ownWords = false) : peer(pty.machineEnd())
    {
        peer.setOwnWords(ownWords);
        host.attach(controller);
        linked = pty.isReady() && peer.isOpen() && host.linkTo(pty.programEnd(), &controller);
        controller.onCmdOpenClicked(true);
    }
    // The job file in the host's cache folder.
    QString writeJob(const QStringList& lines)
    {
        return writeJobFile(host.getCacheDir(), QStringLiteral("job.nc"), lines);
    }
    bool connected()
    {
        return linked
            && QTest::qWaitFor(
                   [this] {
                       return controller.machineSettingsRead().known && controller.parts().writer.sent().isEmpty();
                   },
                   kWaitMs);
    }

    PtyPair pty;
    GrblPeer peer;
    RecordingHost host;
    StreamingController controller;
    bool linked = false;
};
} // namespace

// The mode's stream marks go only to a firmware that takes them, one start mark before the first move and one end
// mark after the last, whether the job written for the mode holds them already or not; a plain GRBL, which would
// refuse them (error:1), is sent none and nothing is refused.
TEST(GrblMarks, EachStreamCarriesOneStartAndOneEndMarkWhereTheFirmwareTakesThem)
{
    const QStringList moves = shortJob(6);
    const struct {
        const char* name;
        QStringList job;
    } jobs[] = {
        {"written for the mode",
         QStringList{QStringLiteral("; USER START SCRIPT"), QStringLiteral("[STREAM_START]"),
                     QStringLiteral("; USER START SCRIPT"), QStringLiteral("M3")}
             + moves
             + QStringList{QStringLiteral("M5"), QStringLiteral("; USER END SCRIPT"), QStringLiteral("[STREAM_END]"),
                           QStringLiteral("; USER END SCRIPT"), QStringLiteral("M2")}},
        {"a program without marks", moves + QStringList{QStringLiteral("M2")}},
    };
    for (const bool ownWords : {true, false}) {
        LinkedLaser link(ownWords);
        ASSERT_TRUE(link.connected()) << "waiting for the link to open";
        EXPECT_EQ(link.controller.parts().queries.takesOwnWords(), ownWords);
        link.controller.setStartGCode(QStringLiteral("[STREAM_START]"));
        link.controller.setEndGCode(QStringLiteral("[STREAM_END]"));
        int posts = 0;
        for (const auto& c : jobs) {
            SCOPED_TRACE(std::string(c.name) + (ownWords ? ", its own firmware" : ", plain GRBL"));
            link.peer.lines.clear();
            link.controller.onCmdProduceStartClicked(link.writeJob(c.job), testPass());
            ASSERT_TRUE(QTest::qWaitFor([&] { return link.host.producePosts == posts + 1; }, kWaitMs))
                << "waiting for the job's end";
            ++posts;
            ASSERT_TRUE(QTest::qWaitFor([&] { return link.controller.parts().writer.sent().isEmpty(); }, kWaitMs))
                << "waiting for the end lines";
            const QStringList& got = link.peer.lines;
            EXPECT_EQ(got.count(QStringLiteral("[STREAM_START]")), ownWords ? 1 : 0) << got.join(u'|').toStdString();
            EXPECT_EQ(got.count(QStringLiteral("[STREAM_END]")), ownWords ? 1 : 0) << got.join(u'|').toStdString();
            if (ownWords) {
                EXPECT_LT(got.indexOf(QStringLiteral("[STREAM_START]")), got.indexOf(moves.first()));
                EXPECT_GT(got.indexOf(QStringLiteral("[STREAM_END]")), got.indexOf(moves.last()));
            }
            // Comments never reach the machine.
            EXPECT_TRUE(got.filter(QStringLiteral("USER")).isEmpty());
            EXPECT_EQ(link.host.produceStates.back().status, ProduceState::kJobCompleted);
            EXPECT_TRUE(link.host.problems.isEmpty()) << link.host.problems.join(u'|').toStdString();
            EXPECT_TRUE(link.host.toasts.size() == 1) << "only the connection's";
            EXPECT_TRUE(link.host.deviceErrors.empty());
        }
    }
}

// A firmware that takes marks but refuses one says so as it comes, in a note that takes no click: a mark moves
// nothing and never holds the job. The job's refused lines, its end lines' too, are counted in the one message that
// ends the job; a refused job line holds it.
TEST(GrblMarks, ARefusedMarkIsToldAsItComesAndRefusedLinesOnceWithTheirCount)
{
    const QStringList job = shortJob(12);
    struct Case {
        const char* name;
        QStringList refused;
        int held; // the job is held once per refused job line while it runs, and goes on when resumed
        int count;
        int marksTold;
    };
    const Case cases[] = {
        {"none", {}, 0, 0, 0},
        {"the start mark", {QStringLiteral("[STREAM_START]")}, 0, 0, 1},
        {"the end mark", {QStringLiteral("[STREAM_END]")}, 0, 0, 1},
        {"both marks", {QStringLiteral("[STREAM_START]"), QStringLiteral("[STREAM_END]")}, 0, 0, 2},
        {"a job line and both end lines", {job.at(4), QStringLiteral("M5"), QStringLiteral("[STREAM_END]")}, 1, 2, 1},
    };
    LinkedLaser link(true);
    ASSERT_TRUE(link.connected()) << "waiting for the link to open";
    GrblPeer& peer = link.peer;
    RecordingHost& host = link.host;
    link.controller.setStartGCode(QStringLiteral("[STREAM_START]"));
    link.controller.setEndGCode(QStringLiteral("M5\n[STREAM_END]"));
    int posts = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& line : c.refused)
            peer.setReply(line, {QStringLiteral("error:1")});
        host.problems.clear();
        host.endings.clear();
        host.heldReports.clear();
        host.deviceErrors.clear();
        host.toasts.clear();
        peer.lines.clear();
        link.controller.onCmdProduceStartClicked(link.writeJob(job), testPass());
        for (int held = 0; held < c.held; ++held) {
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return static_cast<int>(host.heldReports.size()) == held + 1; }, kWaitMs));
            link.controller.onCmdProducePauseClicked(false);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return host.producePosts == posts + 1; }, kWaitMs));
        ++posts;
        // The message waits for the end lines' answers.
        ASSERT_TRUE(QTest::qWaitFor([&] { return peer.lines.contains(QStringLiteral("[STREAM_END]")); }, kWaitMs));
        ASSERT_TRUE(QTest::qWaitFor([&] { return link.controller.parts().writer.sent().isEmpty(); }, kWaitMs));
        QCoreApplication::processEvents();
        EXPECT_EQ(static_cast<int>(host.heldReports.size()), c.held);
        EXPECT_TRUE(host.deviceErrors.empty()) << host.deviceErrors.size();
        EXPECT_EQ(link.controller.parts().end.errorCount(), c.count);
        EXPECT_EQ(static_cast<int>(host.toasts.size()), c.marksTold);
        for (const auto& toast : host.toasts)
            EXPECT_TRUE(toast.second.contains(QStringLiteral("[STREAM_"))) << toast.second.toStdString();
        // One end per job, with the count of its refused lines (end lines too).
        EXPECT_TRUE(host.problems.isEmpty()) << host.problems.join(u'|').toStdString();
        EXPECT_EQ(host.endings,
                  (std::vector<std::pair<LaserDef::JobEnding, int>>{{LaserDef::JobEnding::Finished, c.count}}));
        for (const QString& line : c.refused)
            peer.setReply(line, {QStringLiteral("ok")});
    }
    // A refusal outside a job is still shown at once.
    peer.setReply(QStringLiteral("M5"), {QStringLiteral("error:1")});
    link.controller.onCmdSendMessageClicked(QStringLiteral("M5"), testPass());
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.deviceErrors.size() == 1; }, kWaitMs));
    EXPECT_TRUE(host.problems.isEmpty());
    EXPECT_EQ(host.endings.size(), 1u);
}

// A firmware that refuses the marks answers the end mark as soon as it reads it, while the moves before it are still
// in its planner: the job goes on cutting to its end instead of holding mid-cut with the beam on.
TEST(GrblMarks, ARefusedMarkNeverHoldsTheJobMidCut)
{
    LinkedLaser link(true);
    ASSERT_TRUE(link.connected()) << "waiting for the link to open";
    GrblPeer& peer = link.peer;
    peer.setPlannerBlocks(15);
    peer.setMovesPerReport(3);
    peer.setReply(QStringLiteral("[STREAM_START]"), {QStringLiteral("error:1")});
    peer.setReply(QStringLiteral("[STREAM_END]"), {QStringLiteral("error:1")});
    QStringList job{QStringLiteral("[STREAM_START]"), QStringLiteral("G90"), QStringLiteral("M4")};
    for (int i = 0; i < 24; ++i)
        job.append(QStringLiteral("G1X%1Y%2S400F3000").arg(150 - i).arg(-109.956 + i));
    job << QStringLiteral("M5") << QStringLiteral("[STREAM_END]") << QStringLiteral("M2");
    link.controller.onCmdProduceStartClicked(link.writeJob(job), testPass());
    ASSERT_TRUE(QTest::qWaitFor([&] { return link.host.producePosts == 1; }, kWaitMs))
        << "waiting for the job's end: " << peer.reported.join(u'|').toStdString();
    EXPECT_TRUE(link.host.heldReports.empty());
    EXPECT_FALSE(peer.realtime.contains(GRBLController::kFeedHold));
    EXPECT_TRUE(peer.reported.filter(QStringLiteral("Hold")).isEmpty()) << peer.reported.join(u'|').toStdString();
    EXPECT_EQ(link.host.produceStates.back().status, ProduceState::kJobCompleted);
    EXPECT_TRUE(link.host.problems.isEmpty()) << link.host.problems.join(u'|').toStdString();
}

// Pause at any moment of a job, then resume: the job runs to its end. The machine holds as the firmware does:
// its reports say Hold, the lines already in its planner are still answered, the rest wait in its receive buffer
// until "~" resumes the motion.
TEST(GrblPause, PausedAtAnyMomentAndResumedTheJobRunsToItsEnd)
{
    enum class Moment {
        BeforeFirstLine, // an earlier line is still unanswered: the "!" reaches the machine before any query
        FirstStatusPoll, // the job's first query is out: its report says Idle, taken before the "!"
        WhileJogging,    // the machine still jogs when the job starts
        MidJob,
        AfterLastLine, // every line is written, the machine still moves
    };
    const struct Case {
        const char* name;
        Moment moment;
    } cases[] = {{"before the first line", Moment::BeforeFirstLine},
                 {"during the first status poll", Moment::FirstStatusPoll},
                 {"while a jog ends", Moment::WhileJogging},
                 {"mid-job", Moment::MidJob},
                 {"after the last line is sent", Moment::AfterLastLine}};
    const QStringList job = shortJob(20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkedLaser link;
        ASSERT_TRUE(link.connected());
        GrblPeer& peer = link.peer;
        RecordingHost& host = link.host;
        StreamingController& controller = link.controller;
        const QString path = link.writeJob(job);
        peer.setPlannerBlocks(4);
        switch (c.moment) {
        case Moment::BeforeFirstLine:
            peer.setAutoAnswer(false);
            controller.onCmdSendMessageClicked(QStringLiteral("$G"), testPass());
            ASSERT_TRUE(waitFor([&] { return peer.heldLines() == 1; }));
            controller.onCmdProduceStartClicked(path, testPass());
            controller.onCmdProducePauseClicked(true);
            peer.setAutoAnswer(true);
            peer.release(1);
            break;
        case Moment::FirstStatusPoll:
            controller.onCmdProduceStartClicked(path, testPass());
            controller.onCmdProducePauseClicked(true);
            break;
        case Moment::WhileJogging:
            peer.setJogReports(3);
            controller.jogMove('X', true, testPass());
            ASSERT_TRUE(waitFor([&] { return controller.parts().writer.sent().isEmpty() && peer.moving(); }));
            controller.onCmdProduceStartClicked(path, testPass());
            ASSERT_TRUE(waitFor([&] { return peer.reported.endsWith(QStringLiteral("Jog")); }));
            controller.onCmdProducePauseClicked(true);
            break;
        case Moment::MidJob:
            controller.onCmdProduceStartClicked(path, testPass());
            ASSERT_TRUE(waitFor([&] {
                return controller.getProduceState().linesAnswered >= 6 && peer.reported.endsWith(QStringLiteral("Run"));
            }));
            controller.onCmdProducePauseClicked(true);
            break;
        case Moment::AfterLastLine:
            controller.onCmdProduceStartClicked(path, testPass());
            ASSERT_TRUE(waitFor([&] { return controller.getProduceState().linesSent == job.size(); }));
            controller.onCmdProducePauseClicked(true);
            break;
        }
        // Held: the machine says so, and for two more of its reports nothing more of the job reaches it.
        ASSERT_TRUE(waitFor([&] { return peer.reported.endsWith(QStringLiteral("Hold:0")); }))
            << host.problems.join(u'|').toStdString();
        const int queries = peer.statusQueries;
        ASSERT_TRUE(waitFor([&] { return peer.statusQueries >= queries + 2; }));
        const qsizetype received = peer.lines.size();
        const int written = controller.getProduceState().linesSent;
        const int queriesHeld = peer.statusQueries;
        ASSERT_TRUE(waitFor([&] { return peer.statusQueries >= queriesHeld + 2; }));
        EXPECT_EQ(peer.lines.size(), received);
        EXPECT_EQ(controller.getProduceState().linesSent, written);
        EXPECT_EQ(peer.reported.last(), QStringLiteral("Hold:0"));
        EXPECT_TRUE(controller.parts().stream.isRunning());
        EXPECT_EQ(host.producePosts, 0);

        controller.onCmdProducePauseClicked(false);
        ASSERT_TRUE(waitFor([&] { return host.producePosts == 1; }))
            << controller.getProduceState().linesSent << " of " << job.size() << " lines written; "
            << host.problems.join(u'|').toStdString();
        EXPECT_EQ(host.produceStates.back().status, ProduceState::kJobCompleted);
        EXPECT_EQ(peer.lines.filter(QStringLiteral("G1X")), job);
        EXPECT_TRUE(host.problems.isEmpty()) << host.problems.join(u'|').toStdString();
        EXPECT_TRUE(peer.lockedOut.isEmpty());
        EXPECT_FALSE(peer.moving());
        EXPECT_EQ(peer.getState(), QStringLiteral("Idle"));
    }
}


// Held from elsewhere while the job streams (the console's "!", the Hold button): the controller follows the hold the
// machine reports, no more of the job reaches the machine, and once the machine runs again ("~" from where the hold
// came) the job goes on to its end. The typed "!" goes out at once, though the machine's buffer is full.
TEST(GrblPause, AHoldFromElsewhereHoldsTheJobUntilTheMachineRunsAgain)
{
    const struct Case {
        const char* name;
        std::function<void(GRBLController&)> hold;
        std::function<void(GRBLController&)> resume;
        QByteArray written;
    } cases[] = {
        {"the console", [](GRBLController& g) { g.onCmdSendMessageClicked(QStringLiteral("!"), testPass()); },
         [](GRBLController& g) { g.onCmdSendMessageClicked(QStringLiteral("~"), testPass()); }, "!"},
        {"the Hold button", [](GRBLController& g) { g.onCmdHoldClicked(true); },
         [](GRBLController& g) { g.onCmdHoldClicked(false); }, "!"},
    };
    const QStringList job = shortJob(24);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkedLaser link;
        ASSERT_TRUE(link.connected()) << "waiting for the link to open";
        GrblPeer& peer = link.peer;
        RecordingHost& host = link.host;
        StreamingController& controller = link.controller;
        peer.setPlannerBlocks(4);
        peer.setMovesPerReport(1);
        controller.onCmdProduceStartClicked(link.writeJob(job), testPass());
        ASSERT_TRUE(waitFor([&] {
            return controller.getProduceState().linesAnswered >= 4 && peer.reported.endsWith(QStringLiteral("Run"));
        })) << "waiting for the job to run";
        const int told = host.jobStartPosts;
        c.hold(controller);
        EXPECT_EQ(host.writes.last(), c.written);
        ASSERT_TRUE(waitFor([&] { return controller.getProduceState().phase == LaserDef::JobPhase::Held; }))
            << "waiting for the controller to follow the hold";
        EXPECT_EQ(host.jobStartPosts, told + 1);
        ASSERT_TRUE(waitFor([&] { return peer.reported.endsWith(QStringLiteral("Hold:0")); }))
            << "waiting for the hold to complete";
        // Held: for two more reports nothing more of the job reaches the machine.
        const qsizetype received = peer.lines.size();
        const int written = controller.getProduceState().linesSent;
        const int queries = peer.statusQueries;
        ASSERT_TRUE(waitFor([&] { return peer.statusQueries >= queries + 2; })) << "waiting for two reports held";
        EXPECT_EQ(peer.lines.size(), received);
        EXPECT_EQ(controller.getProduceState().linesSent, written);
        EXPECT_LT(written, job.size());
        EXPECT_EQ(controller.jobPhase(), LaserDef::JobPhase::Held);

        c.resume(controller);
        ASSERT_TRUE(waitFor([&] { return controller.getProduceState().linesSent > written; }))
            << "waiting for the job to go on with the machine";
        EXPECT_EQ(host.jobStartPosts, told + 2);
        ASSERT_TRUE(waitFor([&] { return host.producePosts == 1; })) << "waiting for the job's end";
        EXPECT_EQ(host.produceStates.back().status, ProduceState::kJobCompleted);
        EXPECT_EQ(peer.lines.filter(QStringLiteral("G1X")), job);
        EXPECT_TRUE(host.problems.isEmpty()) << host.problems.join(u'|').toStdString();
    }
}

// A report the machine sent before our Pause's "!" took effect still says Run: it must not resume the paused job.
// Only Resume lets it go on.
TEST(GrblPause, ARunReportedBeforeThePauseTookEffectLeavesTheJobHeld)
{
    LinkedLaser link;
    ASSERT_TRUE(link.connected()) << "waiting for the link to open";
    GrblPeer& peer = link.peer;
    RecordingHost& host = link.host;
    StreamingController& controller = link.controller;
    const QStringList job = shortJob(24);
    peer.setPlannerBlocks(4);
    peer.setMovesPerReport(1);
    controller.onCmdProduceStartClicked(link.writeJob(job), testPass());
    ASSERT_TRUE(waitFor([&] {
        return controller.getProduceState().linesAnswered >= 4 && peer.reported.endsWith(QStringLiteral("Run"))
            && peer.moving();
    })) << "waiting for the job to run";
    // A query the machine answers before it reads the "!" behind it: its report says Run.
    const qsizetype reports = peer.reported.size();
    const int told = host.jobStartPosts;
    controller.onCmdSendMessageClicked(QStringLiteral("?"), testPass());
    controller.onCmdProducePauseClicked(true);
    ASSERT_TRUE(waitFor([&] { return peer.reported.size() > reports; })) << "waiting for the report before the hold";
    ASSERT_EQ(peer.reported.at(reports), QStringLiteral("Run"));
    ASSERT_TRUE(waitFor([&] { return peer.reported.endsWith(QStringLiteral("Hold:0")); }))
        << "waiting for the hold to complete";
    const qsizetype received = peer.lines.size();
    const int queries = peer.statusQueries;
    ASSERT_TRUE(waitFor([&] { return peer.statusQueries >= queries + 2; })) << "waiting for two reports held";
    EXPECT_EQ(controller.jobPhase(), LaserDef::JobPhase::Held);
    EXPECT_EQ(peer.lines.size(), received);
    EXPECT_LT(controller.getProduceState().linesSent, job.size());
    // The pages heard the pause alone: the job never looked running again.
    EXPECT_EQ(host.jobStartPosts, told + 1);

    controller.onCmdProducePauseClicked(false);
    ASSERT_TRUE(waitFor([&] { return host.producePosts == 1; })) << "waiting for the job's end";
    EXPECT_EQ(host.produceStates.back().status, ProduceState::kJobCompleted);
    EXPECT_EQ(peer.lines.filter(QStringLiteral("G1X")), job);
}

// A reset (the CNC views' Reset) resets the machine at once; the program never unlocks it on its own. The machine is
// read again (settings, then modes) before anything moves; a reset that found it moving (a job running, a jog) leaves
// it in alarm, which the user is told once, with the alarm's meaning, its position lost, and asked to unlock; a reset
// at rest or in a complete hold leaves it idle and says nothing. A reset the machine does not answer with its
// greeting is said so, and read again all the same.
TEST(GrblStop, AResetLeavesTheMachineAsTheFirmwareDoesAndReadsItAgain)
{
    enum class Moment { Idle, Running, Jogging, Held };
    const struct Case {
        const char* name;
        Moment moment;
        bool banner; // the reset is answered with the start-up banner
        bool locked;
    } cases[] = {
        {"idle", Moment::Idle, true, false},
        {"running a job", Moment::Running, true, true},
        {"jogging", Moment::Jogging, true, true},
        {"holding a job", Moment::Held, true, false},
        {"running a job, no banner", Moment::Running, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkedLaser link;
        ASSERT_TRUE(link.connected());
        GrblPeer& peer = link.peer;
        peer.setMovesPerReport(1);
        peer.setJogReports(1000);
        peer.setBannerOnReset(c.banner);
        const auto reportedAndRead = [&](const char* word, LaserDef::MachineState state) {
            return QTest::qWaitFor(
                [&] {
                    return peer.reported.endsWith(QLatin1String(word)) && link.controller.getMachineState() == state;
                },
                kWaitMs);
        };
        switch (c.moment) {
        case Moment::Idle:
            ASSERT_TRUE(reportedAndRead("Idle", LaserDef::IDLE)) << "waiting for Idle";
            break;
        case Moment::Jogging:
            link.controller.jogMove('X', true, testPass());
            ASSERT_TRUE(reportedAndRead("Jog", LaserDef::JOG)) << "waiting for Jog";
            break;
        case Moment::Running:
        case Moment::Held: {
            QStringList job;
            for (int i = 0; i < 20; ++i)
                job.append(QStringLiteral("G1X%1F1000").arg(i + 1));
            link.controller.onCmdProduceStartClicked(link.writeJob(job), testPass());
            ASSERT_TRUE(reportedAndRead("Run", LaserDef::RUN)) << "waiting for Run";
            if (c.moment == Moment::Held) {
                link.controller.onCmdProducePauseClicked(true);
                ASSERT_TRUE(reportedAndRead("Hold:0", LaserDef::HOLD0)) << "waiting for Hold:0";
            }
            break;
        }
        }
        const int reads = static_cast<int>(peer.lines.count(QStringLiteral("$$")));
        link.controller.onCmdResetClicked();
        EXPECT_FALSE(link.controller.machineSettingsRead().known) << "nothing moves until the machine is read again";
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return link.controller.linkPhase() == Controller::LinkPhase::Ready
                    && link.controller.machineSettingsRead().known && link.controller.parts().writer.sent().isEmpty()
                    && peer.lines.count(QStringLiteral("$$")) == reads + 1;
            },
            kWaitMs * 2))
            << "waiting for the machine to be read again: " << peer.lines.join(u'|').toStdString();
        if (c.locked) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !link.host.lockReports.empty(); }, kWaitMs))
                << "waiting for the lock to be told";
            EXPECT_EQ(link.host.lockReports.front().first, 3) << "reset while in motion";
            EXPECT_TRUE(link.host.locks.front().positionLost);
            EXPECT_FALSE(link.host.locks.front().resetFirst) << "the reset is behind it";
            ASSERT_TRUE(link.controller.machineLock().has_value());
            EXPECT_TRUE(link.controller.machineLock()->positionLost) << "the page's Unlock asks its caution too";
        }
        EXPECT_EQ(link.host.lockReports.size(), c.locked ? 1u : 0u);
        EXPECT_FALSE(peer.lines.contains(QStringLiteral("$X")));
        EXPECT_EQ(peer.getState(), c.locked ? QStringLiteral("Alarm") : QStringLiteral("Idle"));
        const bool toldNoGreeting =
            std::any_of(link.host.problems.cbegin(), link.host.problems.cend(),
                        [](const QString& p) { return p.contains(QLatin1String("did not confirm the reset")); });
        EXPECT_EQ(toldNoGreeting, !c.banner) << link.host.problems.join(u'|').toStdString();
        EXPECT_TRUE(link.host.deviceErrors.empty());
        // The user unlocks it: it moves again.
        if (c.locked) {
            link.controller.onCmdUnlockClicked(testPass());
            ASSERT_TRUE(QTest::qWaitFor([&] { return peer.getState() == QStringLiteral("Idle"); }, kWaitMs));
        }
    }
}

// Every stop (the page's Stop, the window's end, a question's box answered Stop) holds first: the hold goes at once,
// and the reset only once a report after it shows the machine standing still (Hold:0 after its axes slowed down, Idle
// after a cancelled jog), so that the machine keeps its position and is not locked (no ALARM:3). Nothing resumes it
// meanwhile. A machine that stands already (paused, or held by a refused line) is reset at once. The spindle and beam
// are off after the reset, and a job's end is told once, as a stop.
TEST(GrblStop, EveryStopHoldsFirstAndResetsOnceTheMachineStandsStill)
{
    enum class Moment { Idle, Running, Jogging, Framing, Paused, ResumedByATypedLine, RefusedLine };
    enum class Road { PageStop, WindowEnd, QuestionBox };
    const struct Case {
        const char* name;
        Moment moment;
        Road road;
    } cases[] = {
        {"the page's Stop at rest", Moment::Idle, Road::PageStop},
        {"the page's Stop, a job running with its spindle on", Moment::Running, Road::PageStop},
        {"the page's Stop, jogging", Moment::Jogging, Road::PageStop},
        {"the page's Stop, tracing a frame", Moment::Framing, Road::PageStop},
        {"the page's Stop, the job paused", Moment::Paused, Road::PageStop},
        // The machine stood held when last reported, but the "~" typed since sets it moving again.
        {"the page's Stop, a paused job resumed by a typed ~", Moment::ResumedByATypedLine, Road::PageStop},
        {"the window's end at rest", Moment::Idle, Road::WindowEnd},
        {"the window's end, a job running with its spindle on", Moment::Running, Road::WindowEnd},
        {"the window's end, tracing a frame", Moment::Framing, Road::WindowEnd},
        {"the window's end, the job paused", Moment::Paused, Road::WindowEnd},
        {"a refused line's box answered Stop", Moment::RefusedLine, Road::QuestionBox},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkedLaser link;
        ASSERT_TRUE(link.connected());
        GrblPeer& peer = link.peer;
        Controller& controller = link.controller;
        peer.setMovesPerReport(1);
        peer.setJogReports(1000);
        // Three reports slowing down before the hold is complete.
        peer.setHoldStopReports(3);
        const auto reported = [&](const char* word) {
            return QTest::qWaitFor([&] { return peer.reported.endsWith(QLatin1String(word)); }, kWaitMs);
        };
        const bool job = c.moment == Moment::Running || c.moment == Moment::Paused
            || c.moment == Moment::ResumedByATypedLine || c.moment == Moment::RefusedLine;
        if (job) {
            QStringList lines{QStringLiteral("M3S500")};
            for (int i = 0; i < 20; ++i)
                lines.append(QStringLiteral("G1X%1F1000").arg(i + 1));
            if (c.moment == Moment::RefusedLine)
                peer.setReply(lines.at(3), {QStringLiteral("error:20")});
            controller.onCmdProduceStartClicked(link.writeJob(lines), testPass());
            ASSERT_TRUE(QTest::qWaitFor([&] { return peer.moving() && peer.beamOn(); }, kWaitMs))
                << "waiting for the job to cut";
        }
        switch (c.moment) {
        case Moment::Idle:
            ASSERT_TRUE(reported("Idle")) << "waiting for Idle";
            break;
        case Moment::Running:
            break;
        case Moment::Jogging:
            controller.jogMove('X', true, testPass());
            ASSERT_TRUE(reported("Jog")) << "waiting for the jog";
            break;
        case Moment::Framing:
            controller.onCmdFrameClicked(LC_JobPlacement::From::FromWorkZero, 0, 0, 10, 10, 60, 40, testPass());
            ASSERT_TRUE(reported("Jog")) << "waiting for the frame's jog";
            ASSERT_TRUE(controller.frameOnMachine());
            break;
        case Moment::Paused:
        case Moment::ResumedByATypedLine:
            controller.onCmdProducePauseClicked(true);
            ASSERT_TRUE(QTest::qWaitFor([&] { return controller.getMachineState() == LaserDef::HOLD0; }, kWaitMs))
                << "waiting for the hold to be complete";
            if (c.moment == Moment::ResumedByATypedLine)
                controller.onCmdSendMessageClicked(QStringLiteral("~"), testPass());
            break;
        case Moment::RefusedLine:
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return !link.host.questions.empty() && controller.getMachineState() == LaserDef::HOLD0; },
                kWaitMs))
                << "waiting for the refused line's hold";
            break;
        }
        const bool standsAlready = c.moment == Moment::Paused || c.moment == Moment::RefusedLine;
        const qsizetype reports = peer.reported.size();
        const qsizetype resets = peer.realtime.count(char(0x18));
        // The typed "~" may not have reached the peer yet; it is the only one of a fresh link.
        const qsizetype resumes = c.moment == Moment::ResumedByATypedLine ? 1 : peer.realtime.count('~');
        link.host.written.clear();
        switch (c.road) {
        case Road::PageStop:
            controller.onCmdProduceStopClicked();
            break;
        case Road::WindowEnd:
            controller.onCmdStopHeldClicked();
            break;
        case Road::QuestionBox:
            controller.answerJobQuestion(link.host.questions.back(), false);
            break;
        }
        if (standsAlready) {
            EXPECT_EQ(link.host.writtenRealtime(), QByteArray(1, char(0x18))) << "reset at once, nothing else";
        } else {
            EXPECT_TRUE(link.host.writtenRealtime().startsWith('!')) << "the hold first";
            EXPECT_TRUE(controller.stoppingAfterHold());
            // Nothing resumes the machine while it stops: the pages' Resume, the Hold button's, a typed "~", a second
            // Stop.
            controller.onCmdProducePauseClicked(false);
            controller.onCmdHoldClicked(false);
            controller.onCmdSendMessageClicked(QStringLiteral("~"), testPass());
            controller.onCmdProduceStopClicked();
            EXPECT_FALSE(link.host.writtenRealtime().contains('~'));
            EXPECT_FALSE(link.host.writtenRealtime().contains(char(0x18))) << "not reset before it stands";
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return peer.realtime.count(char(0x18)) == resets + 1; }, kWaitMs))
            << "waiting for the reset: " << peer.reported.mid(reports).join(u'|').toStdString();
        EXPECT_FALSE(controller.stoppingAfterHold());
        EXPECT_GT(peer.realtime.lastIndexOf(char(0x18)), peer.realtime.lastIndexOf('!'));
        EXPECT_EQ(peer.realtime.count('~'), resumes);
        // The reset came only after a report of the machine standing still.
        const QStringList seen = peer.reported.mid(reports);
        if (c.moment == Moment::Running)
            EXPECT_TRUE(seen.contains(QStringLiteral("Hold:0"))) << seen.join(u'|').toStdString();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return controller.linkPhase() == Controller::LinkPhase::Ready && controller.machineSettingsRead().known
                    && controller.getMachineState() == LaserDef::IDLE;
            },
            kWaitMs * 2))
            << "waiting for the machine read again, unlocked: " << peer.getState().toStdString();
        EXPECT_TRUE(link.host.lockReports.empty()) << "reset in motion: alarm " << link.host.lockReports.front().first;
        EXPECT_FALSE(peer.beamOn());
        EXPECT_FALSE(controller.getSpindleOn());
        EXPECT_EQ(controller.reportedSpindleSpeed(), 0);
        EXPECT_EQ(controller.jobPhase(), LaserDef::JobPhase::Idle);
        EXPECT_FALSE(controller.frameOnMachine());
        EXPECT_TRUE(link.host.problems.isEmpty()) << link.host.problems.join(u'|').toStdString();
        EXPECT_EQ(link.host.passedQuestions, link.host.questions);
        if (job)
            EXPECT_EQ(link.host.endings,
                      (std::vector<std::pair<LaserDef::JobEnding, int>>{{LaserDef::JobEnding::Stopped, 0}}));
        else
            EXPECT_TRUE(link.host.endings.empty());
    }
}

// The stop's bound grows with the time the machine's own settings let it take to slow down from its fastest rate to
// a stand (the slowest acceleration of its axes), so a slow machine is not reset while it still moves; without
// readable settings it is the plain bound, and never more than about a minute.
TEST(GrblStop, TheStopsBoundGrowsWithTheTimeTheMachineTakesToSlowDown)
{
    using Settings = QMap<int, QString>;
    const auto axes = [](const char* rate, const char* accel, const char* zRate, const char* zAccel) {
        return Settings{{110, QLatin1String(rate)},  {111, QLatin1String(rate)},  {112, QLatin1String(zRate)},
                        {120, QLatin1String(accel)}, {121, QLatin1String(accel)}, {122, QLatin1String(zAccel)}};
    };
    const int plain = GrblProtocol::kHeldStopTicks;
    const struct {
        const char* name;
        std::optional<Settings> settings;
        int ticks;
    } cases[] = {
        {"settings not read", std::nullopt, plain},
        {"the firmware's defaults: 0.83 s", axes("500", "10", "500", "10"), plain + 3},
        {"6000 mm/min at 10 mm/s^2: 10 s", axes("6000", "10", "6000", "10"), plain + 34},
        {"the fastest rate over the gentlest axis", axes("6000", "500", "500", "10"), plain + 34},
        {"a brisk laser: 0.2 s", axes("6000", "500", "6000", "500"), plain + 1},
        {"an acceleration of almost nothing", axes("6000", "0.001", "6000", "0.001"), GrblProtocol::kHeldStopMostTicks},
        {"rates unreadable", axes("x", "10", "x", "10"), plain},
        {"no acceleration", axes("6000", "0", "6000", "0"), plain},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GrblStop::heldStopTicks(c.settings), c.ticks);
    }
}

// A machine that never reports standing still after the hold (its reports say it still slows down) is not left
// waiting: it is reset after the stop's bound all the same, and the alarm of that reset in motion is told once the
// machine is read again, its position lost.
TEST(GrblStop, AStopIsResetAfterItsBoundWhenTheMachineNeverStands)
{
    LinkedLaser link;
    ASSERT_TRUE(link.connected());
    GrblPeer& peer = link.peer;
    peer.setMovesPerReport(1);
    peer.setHoldStopReports(1000);
    QStringList lines;
    for (int i = 0; i < 20; ++i)
        lines.append(QStringLiteral("G1X%1F1000").arg(i + 1));
    link.controller.onCmdProduceStartClicked(link.writeJob(lines), testPass());
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.reported.endsWith(QStringLiteral("Run")); }, kWaitMs))
        << "waiting for Run";
    const int asked = peer.statusQueries;
    const qsizetype resets = peer.realtime.count(char(0x18));
    link.controller.onCmdProduceStopClicked();
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.realtime.count(char(0x18)) > resets; }, kWaitMs))
        << "waiting for the reset after the bound";
    EXPECT_GT(peer.realtime.lastIndexOf(char(0x18)), peer.realtime.lastIndexOf('!'));
    // The poll asked on at its pace (one query a tick, each answered) until the bound ran out.
    EXPECT_GE(peer.statusQueries - asked, GrblProtocol::kHeldStopTicks - 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !link.host.locks.empty(); }, kWaitMs)) << "waiting for the lock";
    EXPECT_EQ(link.host.locks.front().alarm, 3);
    EXPECT_TRUE(link.host.locks.front().positionLost);
    EXPECT_EQ(link.host.endings, (std::vector<std::pair<LaserDef::JobEnding, int>>{{LaserDef::JobEnding::Stopped, 0}}));
}
