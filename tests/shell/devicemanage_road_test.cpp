// Device Manage's Ok during a job, walked through the real main window against the scripted GRBL machine: with the
// connected device still the one chosen nothing changes, so nothing is refused and the job runs on whole; another
// device chosen is the link's to judge, and is refused under the job.
#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "../devices/grblpeer.h"
#include "../devices/scriptedmachine.h"
#include "alertrecorder.h"
#include "controller.h"
#include "dlgdevicemanage.h"
#include "flupushbutton.h"
#include "laserdevice.h"
#include "laserwindowtest.h"
#include "qc_applicationwindow.h"
#include "rs_graphic.h"

// Named, with its tests inside: a unity batch shares one unnamed namespace with the other window tests.
namespace devicemanage {
constexpr int kWaitMs = 20000;

class DeviceManageRoadTest : public LaserWindowTest {
protected:
    const Controller* controller() const
    {
        const MainWindow::DevicePtr device = window->getCurrentDevice();
        return device ? device->getController() : nullptr;
    }
    // Device Manage opened from the window, the row chosen in its list (-1: none touched), then Ok.
    void okInDeviceManage(int row)
    {
        QTimer::singleShot(0, [row] {
            auto* dialog = qobject_cast<DlgDeviceManage*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr) << "Device Manage did not open";
            if (row >= 0)
                dialog->getList()->setCurrentRow(row);
            for (FluPushButton* button : dialog->findChildren<FluPushButton*>()) {
                if (button->text() == QStringLiteral("Ok")) {
                    emit button->clicked();
                    return;
                }
            }
            ADD_FAILURE() << "no Ok";
            dialog->reject();
        });
        window->onDeviceManage();
    }
};

TEST_F(DeviceManageRoadTest, OkWithTheConnectedDeviceStillChosenRefusesNothingUnderAJob)
{
    ScriptedMachine machine;
    ASSERT_TRUE(machine.isReady());
    GrblPeer& peer = machine.peer;
    restartWindow(false);
    window->onProjectTabAddClicked();
    addCutLines(QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument(), 600,
                {{RS_Vector(10, 10), RS_Vector(40, 30)},
                 {RS_Vector(40, 30), RS_Vector(60, 10)},
                 {RS_Vector(60, 10), RS_Vector(90, 30)}});
    window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Bench laser"), 400,
                                  300, LaserDef::FRONT_LEFT);
    window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Spare laser"), 300,
                                  200, LaserDef::FRONT_LEFT);
    AlertRecorder alerts;
    window->connectUSBDevice(0, machine.pty.programEnd());
    // Read, and asked (as it homes) whether to home it: nothing more is asked from here on but what the test does.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return machineRead(*window) && alerts.titles.contains(QStringLiteral("Device Home")); }, kWaitMs))
        << "waiting for the machine";
    const qsizetype asked = alerts.titles.size();
    peer.setMovesPerReport(1);
    const MainWindow::DevicePtr connected = window->getCurrentDevice();

    const auto startJob = [&] {
        window->onDeviceProduceStartClicked(QString());
        ASSERT_TRUE(QTest::qWaitFor([&] { return peer.reported.endsWith(QStringLiteral("Run")); }, kWaitMs))
            << "waiting for the job to run";
    };
    const auto jobEnded = [&] {
        return controller()->jobPhase() == LaserDef::JobPhase::Idle
            && window->getDeviceProduceState().status == ProduceState::kJobCompleted;
    };
    for (const int row : {-1, 0}) {
        SCOPED_TRACE(row < 0 ? "the list left as it opened" : "the connected device's row clicked");
        ASSERT_NO_FATAL_FAILURE(startJob());
        okInDeviceManage(row);
        QCoreApplication::processEvents();
        EXPECT_EQ(alerts.titles.size(), asked) << alerts.messages.join(u'|').toStdString();
        ASSERT_TRUE(QTest::qWaitFor(jobEnded, kWaitMs)) << "waiting for the job to end whole";
        EXPECT_EQ(alerts.titles.size(), asked) << alerts.messages.join(u'|').toStdString();
        EXPECT_EQ(window->getCurrentDevice(), connected);
        EXPECT_EQ(window->getDeviceConnectType(), 1);
    }

    // Another device chosen under the job would lay the pages out anew: refused, said, and nothing changes.
    ASSERT_NO_FATAL_FAILURE(startJob());
    okInDeviceManage(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.titles.size() > asked; }, kWaitMs)) << "waiting for the refusal";
    EXPECT_EQ(window->getDeviceList().first(), connected);
    EXPECT_EQ(window->getDeviceConnectType(), 1);
    ASSERT_TRUE(QTest::qWaitFor(jobEnded, kWaitMs)) << "waiting for the job to end whole";
    window->disconnectUSBDevice();
}
} // namespace devicemanage
