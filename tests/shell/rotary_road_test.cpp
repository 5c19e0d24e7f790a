// The road a user takes with a rotary machine: the machine's rotary settings reach the job and the frame alike,
// and the scripted machine over a pseudo-terminal pair sees the frame go round the job it then cuts.
#include <QTest>
#include <gtest/gtest.h>

#include "../devices/grblpeer.h"
#include "../devices/ptypair.h"
#include "../devices/rotarymoves.h"
#include "alertrecorder.h"
#include "controller.h"
#include "devicewindowtest.h"
#include "laserdevice.h"
#include "laserdevicesettings.h"
#include "qc_applicationwindow.h"

using RotaryRoadTest = DeviceWindowTest;

// The road a user takes with a chuck: the machine's rotary settings reach the job and the frame alike, and the
// machine sees the frame go round the job it then cuts.
TEST_F(RotaryRoadTest, MachineSeesTheFrameGoRoundTheJob)
{
    PtyPair pty;
    ASSERT_TRUE(pty.isReady());
    GrblPeer peer(pty.machineEnd());
    // In laser mode, so that connecting asks nothing.
    peer.setSetting(32, QStringLiteral("1"));
    // The machine takes G-code again as soon as a jog is answered, so the job follows the frame at once.
    peer.setJogReports(0);
    AlertRecorder alerts;

    window->onProjectTabAddClicked();
    RS_Graphic* drawing = QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument();
    ASSERT_NE(drawing, nullptr);
    const double objectDiameter = 40.0;
    const double quarter = RS_Const::Pi * objectDiameter / 4.0;
    drawRectangle(*drawing, 10.0, 20.0, 110.0, 20.0 + quarter);

    window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Bench laser"), 400,
                                  300, LaserDef::FRONT_LEFT);
    const MainWindow::DevicePtr device = window->getDeviceList().first();
    LaserDeviceSettings settings = device->getDeviceSettings();
    settings.setRotaryMode(true);
    settings.setRotaryIsChuck(true);
    settings.setRotaryObjDiameter(objectDiameter);
    settings.setCutOrigin(LaserDef::CURRENT_POSITION);
    device->setDeviceSettings(settings);
    window->connectUSBDevice(0, pty.programEnd());
    // The link is open once the machine's settings are read and it reports its state.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->getDeviceMachineState() == LaserDef::IDLE; }, kRotaryWaitMs));

    window->onDeviceFrameClicked();
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.lines.filter(QStringLiteral("$J=")).size() == 6; }, kRotaryWaitMs))
        << alerts.messages.join(u'|').toStdString();
    // Nothing but Hold, Resume and Stop reaches the machine until the frame is done.
    const Controller* controller = static_cast<LaserDevice*>(window->getCurrentDevice().get())->getController();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->frameOnMachine(); }, kRotaryWaitMs))
        << "waiting for the frame to be done";
    const int frameEnd = static_cast<int>(peer.lines.size());
    window->onDeviceProduceStartClicked();
    // The job is written on the export worker first: it has ended once its program end was answered.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return peer.lines.mid(frameEnd).contains(QStringLiteral("M2"))
                && window->getDeviceProduceState().finished == 1;
        },
        kRotaryWaitMs))
        << alerts.messages.join(u'|').toStdString();

    MoveReader frame;
    MoveReader job;
    for (int i = 0; i < peer.lines.size(); ++i) {
        const std::string line = peer.lines.at(i).toStdString();
        if (line.rfind("$J=", 0) == 0)
            frame.read(line);
        else if (i >= frameEnd)
            job.read(line);
    }
    expectQuarterTurnRectangle(frame.moves, quarter, "frame");
    expectQuarterTurnRectangle(job.moves, quarter, "job");
}
