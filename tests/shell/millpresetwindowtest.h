// A main window whose mill preset is connected to the scripted GRBL machine over a socat pair, in its CNC mode, and
// the wait until the machine has answered everything sent since, with no question open.
#pragma once

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "../devices/grblpeer.h"
#include "../devices/ptypair.h"
#include "laserwindowtest.h"
#include "lc_device.h"
#include "lc_machinesettings.h"
#include "main_window_road.h"

class MillPresetWindowTest : public LaserWindowTest {
protected:
    static constexpr int MillPreset = 3; // Drumlin T2/T2S: CNC first, 280 x 200 mm below its rear zero
    static constexpr int LinkWaitMs = 20000;

    // The mill preset connected to the machine at the end of pty, in its CNC mode, settled.
    void connectMill(PtyPair& pty, GrblPeer& peer)
    {
        restartWindow(false);
        clickNewProject(*window);
        window->addDeviceFromPresetList(MillPreset);
        window->connectUSBDevice(static_cast<int>(window->getDeviceList().size()) - 1, pty.programEnd());
        ASSERT_EQ(window->getDeviceConnectType(), 1);
        ASSERT_TRUE(QTest::qWaitFor(
            [] { return LC_Device::machine().laserMode != LC_MachineSettings::LaserMode::Unknown; }, LinkWaitMs))
            << "waiting for the machine's settings";
        ASSERT_FALSE(window->getDeviceSwitchLaser());
        settle(peer);
    }
    // Two rounds of two reports with no question open.
    void settle(GrblPeer& peer)
    {
        for (int round = 0; round < 2; ++round) {
            const int queries = peer.statusQueries;
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return peer.statusQueries >= queries + 2 && !QApplication::activeModalWidget(); }, LinkWaitMs))
                << "settling";
        }
    }
};
