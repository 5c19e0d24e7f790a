// The GRBL controller's link in named steps: what waited in the port read before the reset, the reset alone and its
// greeting, the unlock, the settings, the modes and offsets; each step's bound and what follows it; and the settings
// read on every connection, over a pseudo-terminal pair to the scripted machine, whatever waited in its port.
#include <QList>
#include <QMap>
#include <QSerialPort>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "grblpeer.h"
#include "lasercontroller.h"
#include "machinepasstestdoor.h"
#include "ptypair.h"
#include "recordinghost.h"

// Named, with its tests inside: a unity batch shares one unnamed namespace with the other tests of the folder.
namespace grbllink {
constexpr int kLinkWaitMs = 10000;

// A laser controller that believes its port open, writing to a recorder.
struct OpenLaser {
    RecordingHost host;
    LaserController controller;
    OpenLaser()
    {
        host.attach(controller);
        host.controller = &controller;
    }
    void reply(const QString& line) { controller.handleMessage(line); }
};

// The link opens in named steps: the controller reads what waited in the port (a greeting printed at power-up)
// before it resets the machine, writes the reset alone, and writes nothing else until the reset's own greeting;
// then it unlocks the laser, reads the machine's settings, then its modes and offsets, and the link is ready.
TEST(GrblLink, TheOpeningReadsWhatWaitedResetsAloneAndWaitsForTheGreeting)
{
    OpenLaser c;
    c.controller.onCmdOpenClicked(true);
    using Phase = Controller::LinkPhase;
    EXPECT_EQ(c.controller.linkPhase(), Phase::Settling);
    EXPECT_FALSE(c.controller.settingsKnown());
    EXPECT_TRUE(c.controller.readsSettingsOnOpen());
    EXPECT_EQ(c.host.writes, QList<QByteArray>{QByteArray("?")});
    // What waited in the port: the greeting of the machine's power-up, and an answer to another program.
    c.reply(QStringLiteral("Grbl 1.1h ['$' for help]"));
    c.reply(QStringLiteral("ok"));
    EXPECT_EQ(c.host.writes.size(), 1);
    c.reply(QStringLiteral("<Idle|MPos:0,0,0,0>"));
    EXPECT_EQ(c.controller.linkPhase(), Phase::Resetting);
    EXPECT_EQ(c.host.writes.last(), QByteArray(1, GRBLController::kSoftReset));
    // Nothing goes while the reset waits for its greeting: the reset would drop it. A command given now is lost.
    c.controller.jogMove('X', true, testPass());
    c.controller.onTimerStateQuery();
    c.reply(QStringLiteral("ok"));
    c.reply(QStringLiteral("<Idle|MPos:0,0,0,0>"));
    EXPECT_EQ(c.host.writes.size(), 2);
    c.reply(QStringLiteral("Grbl 1.1h ['$' for help]"));
    EXPECT_EQ(c.controller.linkPhase(), Phase::Unlocking);
    EXPECT_EQ(c.host.writes.last(), QByteArray("$X\r"));
    c.reply(QStringLiteral("[MSG:Caution: Unlocked]"));
    c.reply(QStringLiteral("ok"));
    EXPECT_EQ(c.controller.linkPhase(), Phase::ReadingSettings);
    EXPECT_EQ(c.host.writes.last(), QByteArray("$$\r"));
    for (const char* line : {"$22=1", "$30=1000", "ok"})
        c.reply(QLatin1String(line));
    EXPECT_TRUE(c.controller.settingsKnown());
    EXPECT_EQ(c.controller.linkPhase(), Phase::ReadingModes);
    EXPECT_EQ(c.host.writtenLines().mid(2), (QStringList{QStringLiteral("$G"), QStringLiteral("$#")}));
    c.reply(QStringLiteral("[GC:G0 G54 G17 G20 G91 G94 M5 M9 T0 F0 S0]"));
    c.reply(QStringLiteral("ok"));
    EXPECT_EQ(c.controller.linkPhase(), Phase::ReadingModes);
    c.reply(QStringLiteral("[G54:1.000,2.000,0.000]"));
    c.reply(QStringLiteral("ok"));
    EXPECT_EQ(c.controller.linkPhase(), Phase::Ready);
    EXPECT_FALSE(c.controller.readsSettingsOnOpen());
    EXPECT_TRUE(c.controller.plannedState().inches());
    EXPECT_TRUE(c.controller.plannedState().relative());
    // The reset went out alone, and only the lines the console shows with why followed it.
    for (const QByteArray& write : c.host.writes) {
        if (write.contains(GRBLController::kSoftReset))
            EXPECT_EQ(write.size(), 1) << write.toHex().toStdString();
    }
    EXPECT_TRUE(c.host.problems.isEmpty()) << c.host.problems.join(u'|').toStdString();
}

// Each step of the opening has its bound, counted in poll ticks, and what happens when it runs out: an opening that
// hears no report resets anyway, a reset without a greeting goes on and says so, an unlock unanswered counts as
// refused, the settings are asked again and at last given up on with words (nothing is known of the machine), and
// the modes and offsets are done without.
TEST(GrblLink, EachStepHasItsBoundAndWhatFollowsIt)
{
    using Phase = Controller::LinkPhase;
    struct Case {
        const char* name;
        std::function<void(OpenLaser&)> reach;
        int ticks;
        Phase after;
        QString written; // the last line or byte written once the bound ran out
        const char* told;
    };
    const auto greeted = [](OpenLaser& c) {
        c.reply(QStringLiteral("<Idle|MPos:0,0,0,0>"));
        c.reply(QStringLiteral("Grbl 1.1h ['$' for help]"));
    };
    const auto unlocked = [greeted](OpenLaser& c) {
        greeted(c);
        c.reply(QStringLiteral("ok"));
    };
    const Case cases[] = {
        {"no report while settling", [](OpenLaser&) {}, GRBLController::kSettleWaitTicks, Phase::Resetting,
         QString(QChar(GRBLController::kSoftReset)), nullptr},
        {"no greeting", [](OpenLaser& c) { c.reply(QStringLiteral("<Idle|MPos:0,0,0,0>")); },
         GRBLController::kResetWaitTicks, Phase::Unlocking, QStringLiteral("$X"), "did not confirm the reset"},
        {"no answer to the unlock", greeted, GRBLController::kUnlockWaitTicks, Phase::ReadingSettings,
         QStringLiteral("$$"), nullptr},
        {"no answer to the settings query", unlocked, GRBLController::kSettingsWaitTicks, Phase::ReadingSettings,
         QStringLiteral("$$"), nullptr},
        {"no answer to the settings query, three times", unlocked,
         GRBLController::kSettingsWaitTicks * GRBLController::kSettingsAttempts, Phase::Ready, QStringLiteral("$$"),
         "did not answer the settings query ($$), asked 3 times"},
        {"no answer to the modes",
         [unlocked](OpenLaser& c) {
             unlocked(c);
             c.reply(QStringLiteral("$22=1"));
             c.reply(QStringLiteral("ok"));
         },
         GRBLController::kModesWaitTicks, Phase::Ready, QStringLiteral("$#"), nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        OpenLaser c;
        QList<QMap<int, QString>> reads;
        QObject::connect(&c.controller, &Controller::settingsRead,
                         [&](const QMap<int, QString>& read) { reads.append(read); });
        c.controller.onCmdOpenClicked(true);
        k.reach(c);
        const Phase before = c.controller.linkPhase();
        for (int tick = 1; tick < k.ticks; ++tick)
            c.controller.onTimerStateQuery();
        EXPECT_EQ(c.controller.linkPhase(), before);
        c.controller.onTimerStateQuery();
        EXPECT_EQ(c.controller.linkPhase(), k.after);
        const QStringList lines = c.host.writtenLines();
        if (k.written.size() == 1 && k.written.at(0) == QChar(GRBLController::kSoftReset))
            EXPECT_TRUE(c.host.written.endsWith(GRBLController::kSoftReset));
        else
            EXPECT_EQ(lines.value(lines.size() - 1), k.written) << lines.join(u'|').toStdString();
        const bool told =
            k.told && !c.host.problems.isEmpty() && c.host.problems.last().contains(QLatin1String(k.told));
        EXPECT_EQ(told, k.told != nullptr) << c.host.problems.join(u'|').toStdString();
        if (k.after == Phase::Ready && QLatin1String(k.name).contains(QLatin1String("settings"))) {
            // Nothing is known: the station hears it, and nothing reads the machine's settings any longer.
            ASSERT_EQ(reads.size(), 1);
            EXPECT_TRUE(reads.first().isEmpty());
            EXPECT_FALSE(c.controller.settingsKnown());
            EXPECT_EQ(lines.count(QStringLiteral("$$")), GRBLController::kSettingsAttempts);
            // Nothing outstanding is left to block the buffer.
            EXPECT_TRUE(c.controller.getSentQueue().isEmpty());
        }
    }
}

// The machine's settings are read on every connection however the machine was found: its greeting from power-up
// waiting in the port, nothing waiting (started long before), a settings query lost on the way (asked again), or a
// The reset drops nothing the program wrote: nothing goes with it or before its greeting.
TEST(GrblLink, EveryConnectionReadsTheSettingsOrSaysWhyNot)
{
    const struct Case {
        const char* name;
        bool greetingWaits;
        int lostQueries; // "$$" receipts the machine does not answer
    } cases[] = {
        {"its greeting waits in the port", true, 0},
        {"nothing waits in the port", false, 0},
        {"the first settings query is lost", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PtyPair pty;
        ASSERT_TRUE(pty.isReady());
        GrblPeer peer(pty.machineEnd(), c.greetingWaits ? GrblPeer::PowerUp::Greeting : GrblPeer::PowerUp::LongAgo);
        ASSERT_TRUE(peer.isOpen());
        RecordingHost host;
        LaserController controller;
        host.attach(controller);
        peer.ignoreNext(QStringLiteral("$$"), c.lostQueries);
        QList<QMap<int, QString>> reads;
        QObject::connect(&controller, &Controller::settingsRead,
                         [&](const QMap<int, QString>& read) { reads.append(read); });
        ASSERT_TRUE(host.linkTo(pty.programEnd(), &controller));
        controller.onCmdOpenClicked(true);
        // Each lost query waits out its bound before it is asked again.
        const int boundMs =
            kLinkWaitMs + (c.lostQueries + 1) * GRBLController::kSettingsWaitTicks * GRBLController::kPollIntervalMs;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return controller.linkPhase() == Controller::LinkPhase::Ready && !reads.isEmpty(); }, boundMs))
            << "waiting for the link to open: " << peer.lines.join(u'|').toStdString();
        EXPECT_TRUE(controller.settingsKnown());
        ASSERT_EQ(reads.size(), 1);
        EXPECT_EQ(reads.first().value(30), QString::number(GrblPeer::kStockSScale));
        EXPECT_EQ(peer.lines.count(QStringLiteral("$$")), c.lostQueries + 1);
        EXPECT_TRUE(peer.swallowed.isEmpty()) << peer.swallowed.toHex().toStdString();
        EXPECT_TRUE(host.problems.isEmpty()) << host.problems.join(u'|').toStdString();
        host.unlink();
    }
}
} // namespace grbllink
