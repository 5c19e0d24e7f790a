// The boxes of the machine belong to its link and the state that raised them, walked through the real main window
// against the scripted GRBL machine over a socat pair: a lock box and a report box go with a disconnect, and the lock
// box's Unlock clicked as the link closes sends nothing into the next link; a problem met goes once its controller is
// replaced; the same words stand once. The lock box offers Reset first where the firmware takes nothing until then,
// and where the position is lost every Unlock (the box's and the page's) asks its caution, a cancelled one from the
// box bringing the choice back while the lock stands.
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

#include "../devices/grblpeer.h"
#include "../devices/scriptedmachine.h"
#include "controller.h"
#include "dlgalertdialog.h"
#include "flupushbutton.h"
#include "flutext.h"
#include "laserdevice.h"
#include "laserwindowtest.h"
#include "machineboxes.h"
#include "machinerules.h"
#include "machineprogrammeasure.h"
#include "open_alert.h"
#include "windowend_answers.h"

// Named, with its tests inside: a unity batch shares one unnamed namespace with the other window tests.
namespace machineboxes {
constexpr int kWaitMs = 20000;
const char* const kLocked = "The machine is locked (alarm)";
const char* const kPositionCaution = "Unlock without its position?";

QWidget* bodyOf(const DlgAlertDialog& box) { return box.findChild<QWidget*>(QStringLiteral("Body")); }
QString titleOf(const DlgAlertDialog& box) { return bodyOf(box)->findChildren<FluText*>().value(1)->text(); }
QString messageOf(const DlgAlertDialog& box) { return bodyOf(box)->findChildren<FluText*>().value(2)->text(); }

// The boxes shown now beside the window, or over it, with that title.
QList<DlgAlertDialog*> shownTitled(const QString& title)
{
    QList<DlgAlertDialog*> shown;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<DlgAlertDialog*>(widget);
        if (box && box->isVisible() && titleOf(*box) == title)
            shown.append(box);
    }
    return shown;
}

// The captions of the box's buttons shown, in their order: extra, negative, positive.
QStringList buttonsOf(const DlgAlertDialog& box)
{
    QStringList captions;
    for (const FluPushButton* button : bodyOf(box)->findChildren<FluPushButton*>()) {
        if (button->isVisibleTo(&box))
            captions.append(button->text());
    }
    return captions;
}

FluPushButton* buttonOf(const DlgAlertDialog& box, const QString& caption)
{
    for (FluPushButton* button : bodyOf(box)->findChildren<FluPushButton*>()) {
        if (button->isVisibleTo(&box) && button->text() == caption)
            return button;
    }
    return nullptr;
}

class MachineBoxesRoadTest : public LaserWindowTest {
protected:
    Controller* controller() const
    {
        const MainWindow::DevicePtr device = window->getCurrentDevice();
        return device ? device->getController() : nullptr;
    }
    // The bench laser connected to the machine, which does not home ($22=0), read and at rest.
    void connectLaser(ScriptedMachine& machine)
    {
        machine.peer.setSetting(22, QStringLiteral("0"));
        restartWindow(false);
        if (window->getDeviceList().isEmpty())
            window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Bench laser"),
                                          400, 300, LaserDef::FRONT_LEFT);
        reconnect(machine);
    }
    void reconnect(ScriptedMachine& machine)
    {
        window->connectUSBDevice(0, machine.pty.programEnd());
        ASSERT_EQ(window->getDeviceConnectType(), 1);
        ASSERT_TRUE(QTest::qWaitFor([this] { return machineRead(*window); }, kWaitMs)) << "waiting for the machine";
        // Read, and polled since: the link's reset is behind it (on a busy machine it may reset again).
        const int polled = machine.peer.statusQueries;
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return machine.peer.statusQueries > polled + 2 && machineRead(*window); }, kWaitMs))
            << "settling";
    }
    // The machine locks with that alarm, and its lock's box stands.
    DlgAlertDialog* lockWith(GrblPeer& peer, int alarm)
    {
        peer.setState(QStringLiteral("Alarm"));
        peer.sendLine(QStringLiteral("ALARM:%1").arg(alarm));
        if (!QTest::qWaitFor([] { return shownTitled(QLatin1String(kLocked)).size() == 1; }, kWaitMs)) {
            ADD_FAILURE() << "waiting for the lock's box";
            return nullptr;
        }
        return shownTitled(QLatin1String(kLocked)).first();
    }
};

TEST_F(MachineBoxesRoadTest, TheLinksBoxesGoWithItAndAStaleUnlockSendsNothing)
{
    ScriptedMachine machine;
    ASSERT_TRUE(machine.isReady());
    GrblPeer& peer = machine.peer;
    ASSERT_NO_FATAL_FAILURE(connectLaser(machine));
    const QPointer<DlgAlertDialog> lock = lockWith(peer, 3);
    ASSERT_FALSE(lock.isNull());
    window->getMachineBoxes().tellReport(QStringLiteral("error"), 9);
    const QString problem = QStringLiteral("The machine did not confirm the reset; commands are sent to it again.");
    window->getMachineBoxes().tellProblem(problem);
    const QPointer<DlgAlertDialog> report = shownTitled(QStringLiteral("Error")).value(0);
    // A problem's box has no heading: its words say what was not done.
    const QPointer<DlgAlertDialog> met = shownTitled(QString()).value(0);
    ASSERT_FALSE(report.isNull());
    ASSERT_FALSE(met.isNull());
    EXPECT_EQ(messageOf(*met), problem);
    const qsizetype written = peer.lines.size();

    // Unlock clicked on the lock's box as the link closes: the box goes, and its answer reaches no link.
    QPointer<FluPushButton> unlock = buttonOf(*lock, QStringLiteral("Unlock"));
    ASSERT_FALSE(unlock.isNull());
    window->disconnectUSBDevice();
    ASSERT_EQ(window->getDeviceConnectType(), 0);
    if (unlock)
        emit unlock->clicked();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lock.isNull() && report.isNull(); }, kWaitMs))
        << "the lock's and the report's boxes stood through the disconnect";
    // The link's own end is told as a problem met: it stays until the next connection.
    EXPECT_FALSE(met.isNull());

    // Connected again to the machine, now at rest: nothing of the old link is asked, sent or shown.
    peer.setState(QStringLiteral("Idle"));
    ASSERT_NO_FATAL_FAILURE(reconnect(machine));
    ASSERT_TRUE(QTest::qWaitFor([&] { return met.isNull(); }, kWaitMs)) << "the old link's problem stood";
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.statusQueries > 2; }, kWaitMs));
    EXPECT_FALSE(peer.lines.mid(written).contains(QStringLiteral("$X")))
        << peer.lines.mid(written).join(u'|').toStdString();
    EXPECT_TRUE(shownTitled(QLatin1String(kLocked)).isEmpty());
    EXPECT_EQ(openAlert(), nullptr);
    window->disconnectUSBDevice();
}

// Unlock answered on a refusal's box just before the link closes: the unlock it left for after the box has its turn
// once the link has gone, and then does nothing: nothing is sent, and no question about the link is asked.
TEST_F(MachineBoxesRoadTest, AnUnlockAnsweredAsTheLinkClosesDoesNothingOnceItHasGone)
{
    ScriptedMachine machine;
    ASSERT_TRUE(machine.isReady());
    GrblPeer& peer = machine.peer;
    ASSERT_NO_FATAL_FAILURE(connectLaser(machine));
    // A lock Unlock is the way out of: the firmware reads lines.
    ASSERT_NE(lockWith(peer, 3), nullptr);
    const qsizetype written = peer.lines.size();
    WindowEndAnswers answers(true);
    answers.expect({{QLatin1String(kLocked), QStringLiteral("Unlock")}});
    EXPECT_EQ(window->getMachineBoxes().offerUnlock(QStringLiteral("The jog was not sent: the machine is locked.")),
              QDialog::Accepted);
    window->disconnectUSBDevice();
    ASSERT_EQ(window->getDeviceConnectType(), 0);
    // What the answer left for later has had its turn once a question asked after it has had its own.
    bool turned = false;
    window->askInTurn([&turned] { turned = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return turned; }, kWaitMs)) << "waiting for the questions' turns";
    EXPECT_EQ(answers.asked, QStringList{QLatin1String(kLocked)}) << answers.asked.join(u'|').toStdString();
    EXPECT_FALSE(peer.lines.mid(written).contains(QStringLiteral("$X")))
        << peer.lines.mid(written).join(u'|').toStdString();
}

// A soft limit locks the machine until it is reset: the page's Unlock, even where the lock lost the position, asks no
// caution (it would be refused the same); its refusal offers Reset, which resets the machine, not Unlock.
TEST_F(MachineBoxesRoadTest, UntilItsResetTheLocksRefusalOffersResetNotUnlock)
{
    ScriptedMachine machine;
    ASSERT_TRUE(machine.isReady());
    GrblPeer& peer = machine.peer;
    ASSERT_NO_FATAL_FAILURE(connectLaser(machine));
    peer.setSetting(20, QStringLiteral("1"));
    peer.setSetting(130, QStringLiteral("60"));
    // Whatever is asked that the test does not expect is closed unanswered, and kept.
    WindowEndAnswers answers(true);
    window->onDeviceProduceProgramClicked(
        MachineRules::Path::ProgramFile,
        MachineProgramMeasure::programOf(QStringLiteral("job.nc"), {QStringLiteral("G1 X10 Y0 F1000")}));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const std::optional<MachineLock> lock = controller()->machineLock();
            return lock && lock->resetFirst && shownTitled(QLatin1String(kLocked)).size() == 1;
        },
        kWaitMs))
        << "waiting for the soft limit's lock: " << peer.lines.join(u'|').toStdString() << " / asked "
        << answers.asked.join(u'|').toStdString();
    // As the lock of a limit that lost the position would be told.
    window->getMachineBoxes().tellLock(controller(), MachineLock{2, false, true, true, true});
    const qsizetype resets = peer.realtime.count(char(0x18));
    const qsizetype asked = answers.asked.size();

    answers.expect({{QLatin1String(kLocked), QStringLiteral("Reset")}});
    window->onDeviceUnlockClicked();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.done(); }, kWaitMs)) << answers.asked.join(u'|').toStdString();
    EXPECT_EQ(answers.asked.mid(asked), QStringList{QLatin1String(kLocked)}) << answers.asked.join(u'|').toStdString();
    EXPECT_TRUE(answers.messages.value(asked).contains(QStringLiteral("reset it (Reset)")))
        << answers.messages.join(u'|').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.realtime.count(char(0x18)) == resets + 1; }, kWaitMs))
        << "waiting for the reset";
    EXPECT_FALSE(peer.lines.contains(QStringLiteral("$X")));
    window->disconnectUSBDevice();
}

// The same words told again while they stand bring the one box forward: one report, one problem, one lock box.
TEST_F(MachineBoxesRoadTest, TheSameNoticeStandsOnce)
{
    restartWindow(false);
    MachineBoxes& boxes = window->getMachineBoxes();
    for (int told = 0; told < 2; ++told) {
        boxes.tellReport(QStringLiteral("error"), 20);
        boxes.tellProblem(QStringLiteral("The frame was not traced: a job is running."));
        boxes.tellLock(nullptr, MachineLock{2, false, false, true, true});
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(shownTitled(QStringLiteral("Error")).size(), 1);
    EXPECT_EQ(shownTitled(QString()).size(), 1);
    EXPECT_EQ(shownTitled(QLatin1String(kLocked)).size(), 1);
}

TEST_F(MachineBoxesRoadTest, ALockThatNeedsAResetOffersItFirstAndALostPositionAsksBeforeEveryUnlock)
{
    ScriptedMachine machine;
    ASSERT_TRUE(machine.isReady());
    GrblPeer& peer = machine.peer;
    // As the firmware after a limit's alarm: locked again once reset, until it is unlocked.
    peer.setAlarmAfterReset(true);
    ASSERT_NO_FATAL_FAILURE(connectLaser(machine));
    ASSERT_NE(lockWith(peer, 2), nullptr);
    MachineBoxes& boxes = window->getMachineBoxes();
    boxes.tellLock(controller(), MachineLock{2, false, false, true, true});
    ASSERT_EQ(shownTitled(QLatin1String(kLocked)).size(), 1) << "the lock told again stands once";
    QPointer<DlgAlertDialog> lock = shownTitled(QLatin1String(kLocked)).first();
    EXPECT_EQ(buttonsOf(*lock), (QStringList{QStringLiteral("Close"), QStringLiteral("Reset")}));
    EXPECT_TRUE(messageOf(*lock).contains(QStringLiteral("reset it first"))) << messageOf(*lock).toStdString();
    EXPECT_TRUE(messageOf(*lock).contains(QStringLiteral("Alarm may be unlocked."))) << messageOf(*lock).toStdString();
    const qsizetype resets = peer.realtime.count(char(0x18));
    const qsizetype written = peer.lines.size();

    // Return on the box takes its default, Close: nothing reaches the machine.
    QTest::keyClick(lock.data(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lock.isNull(); }, kWaitMs)) << "Return left the box open";
    EXPECT_EQ(peer.realtime.count(char(0x18)), resets);
    EXPECT_EQ(peer.lines.size(), written);

    // Reset first: the machine is reset, read again, and locked still; its lock offers Unlock now.
    boxes.tellLock(controller(), MachineLock{2, false, false, true, true});
    lock = shownTitled(QLatin1String(kLocked)).value(0);
    ASSERT_FALSE(lock.isNull());
    emit buttonOf(*lock, QStringLiteral("Reset"))->clicked();
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.realtime.count(char(0x18)) == resets + 1; }, kWaitMs))
        << "waiting for the reset";
    ASSERT_TRUE(QTest::qWaitFor([&] { return machineRead(*window) && shownTitled(QLatin1String(kLocked)).size() == 1; },
                                kWaitMs))
        << "waiting for the lock told after the reset";
    // The link read and at rest again, its lock told once: the test's lock takes its place from here on.
    const int polled = peer.statusQueries;
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.statusQueries > polled + 3; }, kWaitMs)) << "settling";
    ASSERT_EQ(shownTitled(QLatin1String(kLocked)).size(), 1);
    // Where the position was lost, each Unlock asks its caution first.
    boxes.tellLock(controller(), MachineLock{2, false, false, false, true});
    lock = shownTitled(QLatin1String(kLocked)).value(0);
    ASSERT_FALSE(lock.isNull());
    EXPECT_EQ(buttonsOf(*lock), (QStringList{QStringLiteral("Close"), QStringLiteral("Unlock")}));
    const qsizetype beforeUnlock = peer.lines.size();

    WindowEndAnswers cautions(true);
    {
        SCOPED_TRACE("the page's Unlock, its caution cancelled");
        cautions.expect({{QLatin1String(kPositionCaution), QStringLiteral("Cancel")}});
        window->onDeviceUnlockClicked();
        ASSERT_TRUE(cautions.done()) << cautions.asked.join(u'|').toStdString();
    }
    {
        SCOPED_TRACE("the box's Unlock, its caution cancelled: the choice comes back");
        cautions.expect({{QLatin1String(kPositionCaution), QStringLiteral("Cancel")}});
        emit buttonOf(*lock, QStringLiteral("Unlock"))->clicked();
        ASSERT_TRUE(QTest::qWaitFor([&] { return cautions.done(); }, kWaitMs))
            << cautions.asked.join(u'|').toStdString();
        ASSERT_TRUE(QTest::qWaitFor([] { return shownTitled(QLatin1String(kLocked)).size() == 1; }, kWaitMs))
            << "the lock's box did not come back";
        EXPECT_EQ(peer.lines.size(), beforeUnlock) << peer.lines.mid(beforeUnlock).join(u'|').toStdString();
    }
    {
        SCOPED_TRACE("the box's Unlock, its caution agreed");
        lock = shownTitled(QLatin1String(kLocked)).first();
        cautions.expect({{QLatin1String(kPositionCaution), QStringLiteral("Unlock")}});
        emit buttonOf(*lock, QStringLiteral("Unlock"))->clicked();
        ASSERT_TRUE(QTest::qWaitFor([&] { return cautions.done(); }, kWaitMs))
            << cautions.asked.join(u'|').toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->getDeviceMachineState() == LaserDef::IDLE; }, kWaitMs))
            << "waiting for the unlock: " << peer.lines.mid(beforeUnlock).join(u'|').toStdString() << " / asked "
            << cautions.asked.join(u'|').toStdString() << " / " << cautions.messages.join(u'|').toStdString();
        EXPECT_EQ(peer.lines.value(beforeUnlock), QStringLiteral("$X"));
    }
    EXPECT_EQ(cautions.asked.count(QLatin1String(kPositionCaution)), 3);
    ASSERT_TRUE(QTest::qWaitFor([] { return shownTitled(QLatin1String(kLocked)).isEmpty(); }, kWaitMs))
        << "the lock's box stood once the machine was unlocked";
    window->disconnectUSBDevice();
}
} // namespace machineboxes
