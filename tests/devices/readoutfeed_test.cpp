// The job views' read-out feed: the position, state, line-count and job topics posted on the event bus come out
// as plain values read from the read-out role, lengths in the unit asked for and the rotary axis in degrees.
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

#include "fake_machine_readout_window.h"
#include "fake_view_window.h"
#include "flueventbus.h"
#include "laserdef.h"
#include "machinereadoutfeed.h"
#include "viewwindow.h"

namespace {
void postFeedTopic(const char* topic) { FluEventBus::getInstance()->post(QLatin1String(topic), {}); }

class ReadoutFeedTest : public ::testing::Test {
protected:
    FakeMachineReadoutWindow readout;
    MachineReadoutFeed feed;
};
} // namespace

TEST_F(ReadoutFeedTest, PositionComesOutInTheShownUnitWithTheRotaryAxisInDegrees)
{
    readout.machineCoord = {127.0, -50.8, 12.7, 90.0};
    readout.storedCoord = {25.4, 0.0, 2.54, 30.0};
    QSignalSpy positions(&feed, &MachineReadoutFeed::positionChanged);
    postFeedTopic("DeviceCoordInfo");
    ASSERT_EQ(positions.size(), 1);
    const auto position = positions.first().first().value<MachinePosition>();

    // The unit comes from the view role: a window that shows inches.
    FakeViewWindow view;
    view.mm = false;
    const double inch = ViewWindow::installedMmPerUnit();
    const struct {
        double mmPerUnit;
        int axis;
        double machine;
        double work;
    } cases[] = {
        {1.0, 0, 127.0, 101.6}, {1.0, 1, -50.8, -50.8}, {1.0, 2, 12.7, 10.16}, {1.0, 3, 90.0, 60.0},
        {inch, 0, 5.0, 4.0},    {inch, 1, -2.0, -2.0},  {inch, 2, 0.5, 0.4},   {inch, 3, 90.0, 60.0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(position.shownMachine(c.axis, c.mmPerUnit), c.machine, 1e-9) << c.mmPerUnit << " " << c.axis;
        EXPECT_NEAR(position.shownWork(c.axis, c.mmPerUnit), c.work, 1e-9) << c.mmPerUnit << " " << c.axis;
    }
}

TEST_F(ReadoutFeedTest, ShortCoordinateListsReadAsZero)
{
    readout.machineCoord = {3.0};
    readout.storedCoord = {};
    QSignalSpy positions(&feed, &MachineReadoutFeed::positionChanged);
    postFeedTopic("DeviceCoordInfo");
    ASSERT_EQ(positions.size(), 1);
    const auto position = positions.first().first().value<MachinePosition>();
    EXPECT_EQ(position.shownWork(0, 1.0), 3.0);
    for (int axis = 1; axis < 4; ++axis) {
        EXPECT_EQ(position.shownMachine(axis, 1.0), 0.0) << axis;
        EXPECT_EQ(position.shownWork(axis, 1.0), 0.0) << axis;
    }
}

TEST_F(ReadoutFeedTest, ProgressCountsSentLinesOfTheTotal)
{
    const struct {
        QList<int> counts;
        int total;
        int sent;
        int answered;
        double percent;
    } cases[] = {
        {{200, 50, 48}, 200, 50, 48, 25.0},
        {{3, 3, 3}, 3, 3, 3, 100.0},
        // A job without lines has sent no share of it.
        {{0, 0, 0}, 0, 0, 0, 0.0},
        {{}, 0, 0, 0, 0.0},
    };
    for (const auto& c : cases) {
        readout.lineCounts = c.counts;
        QSignalSpy progress(&feed, &MachineReadoutFeed::progressChanged);
        postFeedTopic("FileLineCountInfo");
        ASSERT_EQ(progress.size(), 1);
        const auto value = progress.first().first().value<MachineProgress>();
        EXPECT_EQ(value.total, c.total);
        EXPECT_EQ(value.sent, c.sent);
        EXPECT_EQ(value.answered, c.answered);
        EXPECT_DOUBLE_EQ(value.sentPercent(), c.percent);
    }
}

TEST_F(ReadoutFeedTest, MachineStateFollowsEachReport)
{
    QSignalSpy states(&feed, &MachineReadoutFeed::machineStateChanged);
    readout.machineState = LaserDef::IDLE;
    postFeedTopic("MachineStateInfo");
    readout.machineState = LaserDef::ALARM;
    postFeedTopic("MachineStateInfo");
    ASSERT_EQ(states.size(), 2);
    EXPECT_EQ(states.at(0).first().toInt(), LaserDef::IDLE);
    EXPECT_EQ(states.at(1).first().toInt(), LaserDef::ALARM);
}

// Every state a controller reports reads as a word, the firmware's sub-states included (no "Hold0" or "Door2");
// values no controller reports have none of their own.
TEST(MachineStatusTest, EveryReportedStateReadsAsAWord)
{
    const struct {
        int state;
        const char* word;
    } cases[] = {
        {LaserDef::UNKNOWN, "Unknown"},      {LaserDef::IDLE, "Idle"},
        {LaserDef::ALARM, "Alarm"},          {LaserDef::RUN, "Run"},
        {LaserDef::HOME, "Homing"},          {LaserDef::HOLD0, "Hold"},
        {LaserDef::HOLD1, "Hold: stopping"}, {LaserDef::QUEUE, "Queue"},
        {LaserDef::CHECK, "Checking"},       {LaserDef::DOOR0, "Door: closed"},
        {LaserDef::DOOR1, "Door Open"},      {LaserDef::DOOR2, "Door: stopping"},
        {LaserDef::DOOR3, "Door: resuming"}, {LaserDef::JOG, "Jog"},
        {LaserDef::SLEEP, "Sleep"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(MachineStatus::isKnownState(c.state)) << c.state;
        EXPECT_EQ((MachineStatus{true, c.state}.text()), QLatin1String(c.word)) << c.state;
        EXPECT_EQ((MachineStatus{false, c.state}.text()), QStringLiteral("Offline")) << c.state;
    }
    for (const int state : {0, 15, 99})
        EXPECT_FALSE(MachineStatus::isKnownState(state)) << state;
}

// A job that ran to its end, one stopped or cut off, and one refused before anything reached the machine end
// apart: only the first says it finished, only the last that it never started.
TEST_F(ReadoutFeedTest, OnlyAFinishedJobEndsAndSaysWhetherItRanToItsEnd)
{
    using End = MachineReadoutFeed::JobEnd;
    QSignalSpy ends(&feed, &MachineReadoutFeed::jobEnded);
    readout.produce = ProduceState{};
    readout.produce.moving = 1;
    postFeedTopic("ProduceStateInfo");
    EXPECT_EQ(ends.size(), 0);

    readout.produce.finished = 1;
    for (const int status : {ProduceState::kJobCompleted, 0, ProduceState::kJobNotStarted}) {
        readout.produce.status = status;
        postFeedTopic("ProduceStateInfo");
    }
    ASSERT_EQ(ends.size(), 3);
    EXPECT_EQ(ends.at(0).first().value<End>(), End::Completed);
    EXPECT_EQ(ends.at(1).first().value<End>(), End::CutOff);
    EXPECT_EQ(ends.at(2).first().value<End>(), End::NotStarted);
}

// Without a window to read from, the feed hands on nothing but an unknown state.
TEST(ReadoutFeedAloneTest, WithoutAWindowOnlyTheStateComesOutAsUnknown)
{
    MachineReadoutFeed feed;
    QSignalSpy positions(&feed, &MachineReadoutFeed::positionChanged);
    QSignalSpy progress(&feed, &MachineReadoutFeed::progressChanged);
    QSignalSpy ends(&feed, &MachineReadoutFeed::jobEnded);
    QSignalSpy states(&feed, &MachineReadoutFeed::machineStateChanged);
    for (const char* topic : {"DeviceCoordInfo", "FileLineCountInfo", "ProduceStateInfo", "MachineStateInfo"})
        postFeedTopic(topic);
    EXPECT_EQ(positions.size(), 0);
    EXPECT_EQ(progress.size(), 0);
    EXPECT_EQ(ends.size(), 0);
    ASSERT_EQ(states.size(), 1);
    EXPECT_EQ(states.first().first().toInt(), LaserDef::UNKNOWN);
    // Nor is a laser mode known.
    EXPECT_FALSE(MachineReadoutFeed::laserModeOn());
}

// A feed that is gone hears nothing more.
TEST(ReadoutFeedAloneTest, AFeedThatIsGoneLeavesTheBus)
{
    FakeMachineReadoutWindow readout;
    auto feed = std::make_unique<MachineReadoutFeed>();
    QSignalSpy states(feed.get(), &MachineReadoutFeed::machineStateChanged);
    feed.reset();
    postFeedTopic("MachineStateInfo");
    EXPECT_EQ(states.size(), 0);
}

// Every phase of a controller's job reads as one look, the same for every view: the job starting (its idle look,
// "Starting"), on the machine (Start pauses) or held (Start resumes); and it comes with every job record.
TEST_F(ReadoutFeedTest, EachJobPhaseReadsAsTheLookTheViewsShow)
{
    using Phase = LaserDef::JobPhase;
    using Job = MachineStatus::Job;
    const struct {
        Phase phase;
        Job job;
        const char* word;
    } cases[] = {
        {Phase::Idle, Job::Idle, "Idle"},
        {Phase::Starting, Job::Starting, "Starting"},
        {Phase::Resting, Job::Starting, "Starting"},
        {Phase::Streaming, Job::Running, "Idle"},
        {Phase::ToolChange, Job::Running, "Idle"},
        {Phase::Held, Job::Paused, "Idle"},
        {Phase::Refused, Job::Paused, "Idle"},
        {Phase::Ending, Job::Running, "Idle"},
        {Phase::Closing, Job::Running, "Idle"},
    };
    readout.machineState = LaserDef::IDLE;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.phase));
        EXPECT_EQ(MachineReadoutFeed::jobOf(c.phase), c.job);
        readout.produce = ProduceState{0, 0, 0, c.phase};
        QSignalSpy statuses(&feed, &MachineReadoutFeed::statusChanged);
        postFeedTopic("ProduceStateInfo");
        ASSERT_EQ(statuses.size(), 1);
        EXPECT_EQ(statuses.first().first().value<MachineStatus>().job, c.job);
        EXPECT_EQ(MachineReadoutFeed::status().job, c.job);
        EXPECT_EQ(MachineReadoutFeed::status().text(), QLatin1String(c.word));
    }
    // Without a connection the job's look stays the controller's; the word says the machine is offline.
    readout.connected = false;
    readout.produce.phase = Phase::Starting;
    EXPECT_EQ(MachineReadoutFeed::status().job, Job::Starting);
    EXPECT_EQ(MachineReadoutFeed::status().text(), QStringLiteral("Offline"));
}

// A Hold button shows the hold released once the machine leaves a hold it reported (a feed hold or the door's) for
// another state it reports; a hold not reported, no report, or a value no machine reports release nothing.
TEST_F(ReadoutFeedTest, AHoldIsReleasedWhenTheMachineLeavesItForAnotherReportedState)
{
    const struct {
        int state;
        int released;
    } steps[] = {
        {LaserDef::RUN, 0},   {LaserDef::IDLE, 0},    {LaserDef::HOLD1, 0},
        {LaserDef::HOLD0, 0}, {LaserDef::UNKNOWN, 0}, {0, 0},
        {LaserDef::HOLD0, 0}, {LaserDef::RUN, 1},     {LaserDef::RUN, 1},
        {LaserDef::DOOR1, 1}, {LaserDef::DOOR3, 1},   {LaserDef::ALARM, 2},
        {LaserDef::IDLE, 2},  {LaserDef::HOLD0, 2},   {LaserDef::IDLE, 3},
    };
    QSignalSpy released(&feed, &MachineReadoutFeed::holdReleased);
    int step = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(step++);
        readout.machineState = s.state;
        postFeedTopic("MachineStateInfo");
        EXPECT_EQ(released.size(), s.released);
    }
}
