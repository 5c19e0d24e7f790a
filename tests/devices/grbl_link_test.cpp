// The GRBL controller's link in named steps: what waited in the port read before the reset, the reset alone and its
// greeting, the settings, the modes and offsets (and the firmware's build info once); each step's bound and what
// follows it; the machine read again after every reset, never unlocked on the program's own, a lock told once; and
// the settings read on every connection, over a pseudo-terminal pair to the scripted machine, whatever waited in its
// port.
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

// A laser controller whose poll the tests tick.
struct PolledLaser : LaserController {
    using GRBLController::onTimerStateQuery;
};

// A laser controller that believes its port open, writing to a recorder.
struct OpenLaser {
    RecordingHost host;
    PolledLaser controller;
    OpenLaser()
    {
        host.attach(controller);
        host.controller = &controller;
    }
    void reply(const QString& line) { controller.handleMessage(line); }
};

// The link opens in named steps: the controller reads what waited in the port (a greeting printed at power-up)
// before it resets the machine, writes the reset alone, and writes nothing else until the reset's own greeting;
// then it reads the machine's settings, then its build info, modes and offsets, and the link is ready: only then is
// the connection said to have succeeded. Nothing unlocks the machine.
TEST(GrblLink, TheOpeningReadsWhatWaitedResetsAloneAndWaitsForTheGreeting)
{
    OpenLaser c;
    c.controller.onCmdOpenClicked(true);
    using Phase = Controller::LinkPhase;
    EXPECT_EQ(c.controller.linkPhase(), Phase::Settling);
    EXPECT_FALSE(c.controller.machineSettingsRead().known);
    EXPECT_TRUE(c.controller.machineSettingsRead().readingOnOpen);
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
    EXPECT_EQ(c.controller.linkPhase(), Phase::ReadingSettings);
    EXPECT_EQ(c.host.writes.last(), QByteArray("$$\r"));
    // A startup line the firmware ran after its reset reports itself with an "ok" of its own: no answer to "$$".
    c.reply(QStringLiteral(">G20G91:ok"));
    EXPECT_EQ(c.controller.linkPhase(), Phase::ReadingSettings);
    for (const char* line : {"$22=1", "$30=1000", "ok"})
        c.reply(QLatin1String(line));
    EXPECT_FALSE(c.controller.machineSettingsRead().known) << "not before the modes are read";
    EXPECT_EQ(c.controller.linkPhase(), Phase::ReadingModes);
    EXPECT_EQ(c.host.writtenLines().mid(1),
              (QStringList{QStringLiteral("$I"), QStringLiteral("$G"), QStringLiteral("$#")}));
    for (const char* line : {"[VER:1.1h.20190830:]", "[OPT:V,15,128]", "ok"})
        c.reply(QLatin1String(line));
    EXPECT_EQ(c.controller.parts().queries.firmware(), GRBLController::Firmware::Plain);
    EXPECT_TRUE(c.host.toasts.isEmpty()) << "the machine has not been read yet";
    c.reply(QStringLiteral("[GC:G0 G54 G17 G20 G91 G94 M5 M9 T0 F0 S0]"));
    c.reply(QStringLiteral("ok"));
    EXPECT_EQ(c.controller.linkPhase(), Phase::ReadingModes);
    c.reply(QStringLiteral("[G54:1.000,2.000,0.000]"));
    c.reply(QStringLiteral("ok"));
    // The machine's state since the reset is read too: a locked machine is told, not asked to home.
    EXPECT_EQ(c.controller.linkPhase(), Phase::ReadingModes);
    c.reply(QStringLiteral("<Idle|MPos:0,0,0,0>"));
    EXPECT_EQ(c.controller.linkPhase(), Phase::Ready);
    EXPECT_TRUE(c.controller.machineSettingsRead().known);
    EXPECT_FALSE(c.controller.machineSettingsRead().readingOnOpen);
    ASSERT_EQ(c.host.toasts.size(), 1);
    EXPECT_EQ(c.host.toasts.first(), std::make_pair(true, QStringLiteral("Connection successful")));
    EXPECT_FALSE(c.host.writtenLines().contains(QStringLiteral("$X")));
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
// hears no report resets anyway, a reset without a greeting goes on and says so, the settings are asked again and
// at last given up on with words (nothing is known of the machine), and the modes and offsets are done without.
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
    const auto unlocked = greeted;
    const Case cases[] = {
        {"no report while settling", [](OpenLaser&) {}, GRBLController::kSettleWaitTicks, Phase::Resetting,
         QString(QChar(GRBLController::kSoftReset)), nullptr},
        {"no greeting", [](OpenLaser& c) { c.reply(QStringLiteral("<Idle|MPos:0,0,0,0>")); },
         GRBLController::kResetWaitTicks, Phase::ReadingSettings, QStringLiteral("$$"), "did not confirm the reset"},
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
            EXPECT_FALSE(c.controller.machineSettingsRead().known);
            EXPECT_EQ(lines.count(QStringLiteral("$$")), GRBLController::kSettingsAttempts);
            // Nothing outstanding is left to block the buffer.
            EXPECT_TRUE(c.controller.parts().writer.sent().isEmpty());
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
        EXPECT_TRUE(controller.machineSettingsRead().known);
        ASSERT_EQ(reads.size(), 1);
        EXPECT_EQ(reads.first().value(30), QString::number(GrblPeer::kStockSScale));
        EXPECT_EQ(peer.lines.count(QStringLiteral("$$")), c.lostQueries + 1);
        EXPECT_TRUE(peer.swallowed.isEmpty()) << peer.swallowed.toHex().toStdString();
        EXPECT_TRUE(host.problems.isEmpty()) << host.problems.join(u'|').toStdString();
        host.unlink();
    }
}
// Answers what the link asks while it reads the machine, as the firmware does: its settings, its build info when it
// is asked, its modes (with the units given), its offsets, and a status report in the state given.
void answerReading(OpenLaser& c, const char* units = "G21", const char* homing = "$22=0", const char* state = "Idle")
{
    for (const char* line : {homing, "$30=1000", "$32=0", "ok"})
        c.reply(QLatin1String(line));
    if (c.controller.parts().writer.sent().value(0).command == QLatin1String("$I")) {
        for (const char* line : {"[VER:1.1h.20190830:]", "[OPT:V,15,128]", "ok"})
            c.reply(QLatin1String(line));
    }
    c.reply(QStringLiteral("[GC:G0 G54 G17 %1 G90 G94 M5 M9 T0 F0 S0]").arg(QLatin1String(units)));
    c.reply(QStringLiteral("ok"));
    c.reply(QStringLiteral("[G54:0.000,0.000,0.000]"));
    c.reply(QStringLiteral("ok"));
    c.reply(QStringLiteral("<%1|MPos:0,0,0,0>").arg(QLatin1String(state)));
}

OpenLaser* openAndRead(OpenLaser& c)
{
    c.controller.onCmdOpenClicked(true);
    c.reply(QStringLiteral("<Idle|MPos:0,0,0,0>"));
    c.reply(QStringLiteral("Grbl 1.1h ['$' for help]"));
    answerReading(c);
    return &c;
}

// Whatever reset the machine (the Reset button, Stop, Ctrl-X typed, a "$RST" typed, the machine on its own), the
// firmware ran its startup lines again and may have restored settings: nothing moves until its settings and modes
// are read again; the build info is not asked again (the firmware is the same), and nothing unlocks the machine.
TEST(GrblLink, EveryResetReadsTheMachineAgainBeforeAnythingMoves)
{
    using Phase = Controller::LinkPhase;
    const struct Case {
        const char* name;
        std::function<void(OpenLaser&)> reset;
        bool greetingAsked; // the program wrote the reset and waits for its greeting
        int settingsQueries = 1;
    } cases[] = {
        {"Reset", [](OpenLaser& c) { c.controller.onCmdResetClicked(); }, true},
        {"Stop",
         [](OpenLaser& c) {
             // Held first, reset once the machine says it stands.
             c.controller.onCmdProduceStopClicked();
             c.reply(QStringLiteral("<Hold:0|MPos:0,0,0,0>"));
         },
         true},
        {"Ctrl-X typed", [](OpenLaser& c) { c.controller.onCmdSendMessageClicked(QString(QChar(0x18)), testPass()); },
         true},
        {"$RST=* typed",
         [](OpenLaser& c) {
             c.controller.onCmdSendMessageClicked(QStringLiteral("$RST=*"), testPass());
             c.reply(QStringLiteral("[MSG:Restoring defaults]"));
             c.reply(QStringLiteral("ok"));
         },
         // Read as soon as it is answered, and again after the reset the firmware makes of it, which drops the
         // first query.
         false, 2},
        {"the machine reset itself", [](OpenLaser&) {}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        OpenLaser c;
        openAndRead(c);
        ASSERT_EQ(c.controller.linkPhase(), Phase::Ready);
        ASSERT_TRUE(c.controller.machineSettingsRead().known);
        c.host.writes.clear();
        c.host.written.clear();
        k.reset(c);
        if (k.greetingAsked)
            EXPECT_EQ(c.controller.linkPhase(), Phase::Resetting);
        c.reply(QStringLiteral("Grbl 1.1h ['$' for help]"));
        EXPECT_FALSE(c.controller.machineSettingsRead().known);
        EXPECT_EQ(c.controller.linkPhase(), Phase::ReadingSettings);
        // A jog given now is refused by the rules (settings not known); the controller's own queue holds only
        // the reading.
        c.reply(QStringLiteral(">G20:ok"));
        answerReading(c, "G20");
        EXPECT_EQ(c.controller.linkPhase(), Phase::Ready);
        EXPECT_TRUE(c.controller.machineSettingsRead().known);
        // The modes the startup line set are what the program goes by now.
        EXPECT_TRUE(c.controller.plannedState().inches());
        const QStringList lines = c.host.writtenLines();
        EXPECT_EQ(lines.count(QStringLiteral("$$")), k.settingsQueries) << lines.join(u'|').toStdString();
        EXPECT_EQ(lines.count(QStringLiteral("$G")), 1);
        EXPECT_EQ(lines.count(QStringLiteral("$I")), 0);
        EXPECT_FALSE(lines.contains(QStringLiteral("$X")));
        // The connection is said to succeed once, not after every reset.
        EXPECT_EQ(c.host.toasts.size(), 1);
    }
}

// A machine found locked at rest (an alarm after a stop in motion, a failed probe, homing asked for at power-up) is
// told once per lock, with the alarm it printed, and offered the way out its settings give (homing where $22=1);
// nothing is unlocked until the user chooses, and a lock left and found again is told again.
TEST(GrblLink, ALockIsToldOnceWithItsAlarmAndNeverUnlockedByTheProgram)
{
    const struct Case {
        const char* name;
        const char* homing;
        const char* alarm; // the alarm line printed before the lock, or none
        std::pair<int, bool> told;
    } cases[] = {
        {"stopped in motion", "$22=0", "ALARM:3", {3, false}},
        {"a probe that found nothing", "$22=0", "ALARM:5", {5, false}},
        {"homing asked for at power-up", "$22=1", nullptr, {0, true}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        OpenLaser c;
        c.controller.onCmdOpenClicked(true);
        c.reply(QStringLiteral("<Idle|MPos:0,0,0,0>"));
        c.reply(QStringLiteral("Grbl 1.1h ['$' for help]"));
        if (k.alarm)
            c.reply(QLatin1String(k.alarm));
        c.reply(QStringLiteral("[MSG:'$H'|'$X' to unlock]"));
        c.reply(QStringLiteral("<Alarm|MPos:0,0,0,0>"));
        EXPECT_TRUE(c.host.lockReports.empty()) << "not before the machine is read";
        answerReading(c, "G21", k.homing, "Alarm");
        ASSERT_EQ(c.host.lockReports.size(), 1u);
        EXPECT_EQ(c.host.lockReports.front(), k.told);
        c.reply(QStringLiteral("<Alarm|MPos:0,0,0,0>"));
        EXPECT_EQ(c.host.lockReports.size(), 1u) << "told once per lock";
        EXPECT_TRUE(c.host.deviceErrors.empty()) << "the alarm is told with the lock, not in a box of its own";
        EXPECT_FALSE(c.host.writtenLines().contains(QStringLiteral("$X")));
        // The user unlocks it; locked again later, it is told again.
        c.controller.onCmdUnlockClicked(testPass());
        EXPECT_EQ(c.host.writtenLines().last(), QStringLiteral("$X"));
        c.reply(QStringLiteral("ok"));
        c.reply(QStringLiteral("<Idle|MPos:0,0,0,0>"));
        c.reply(QStringLiteral("ALARM:2"));
        c.reply(QStringLiteral("<Alarm|MPos:0,0,0,0>"));
        ASSERT_EQ(c.host.lockReports.size(), 2u);
        EXPECT_EQ(c.host.lockReports.back().first, 2);
    }
}
} // namespace grbllink
