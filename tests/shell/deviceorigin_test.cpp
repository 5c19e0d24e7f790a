// The device's start position, job origin and mode as the main window changes them: stored in the device and
// carried to the canvas, whose origin mark moves with them.
#include <gtest/gtest.h>

#include "devicewindowtest.h"
#include "laserdef.h"
#include "laserdevice.h"
#include "laserdevicemode.h"
#include "laserdevicesettings.h"
#include "lc_device.h"
#include "lc_devicetestdoor.h"
#include "qc_applicationwindow.h"
#include "qg_graphicview.h"
#include "rs.h"
#include "rs_vector.h"

namespace {
// A pixel of the canvas in millimetres is well below this at the window's size.
constexpr double kMarkTolerance = 1.0;

class DeviceOriginTest : public DeviceWindowTest {
protected:
    void SetUp() override
    {
        device = LC_Device::snapshot();
        DeviceWindowTest::SetUp();
        window->resize(1400, 1000);
        window->show();
        window->onProjectTabAddClicked();
        // A 400 × 300 mm laser with its origin at the front left (no mirrored axis), and a CNC mode beside the laser.
        window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Bench laser"), 400,
                                      300, LaserDef::FRONT_LEFT);
        const MainWindow::DevicePtr laser = window->getDeviceList().first();
        LaserDeviceSettings settings = laser->getDeviceSettings();
        LaserDeviceMode cnc;
        cnc.setName(QStringLiteral("CNC"));
        settings.setDeviceModes({LaserDeviceMode(), cnc});
        settings.setCutOrigin(LaserDef::USER_ORIGIN);
        settings.setAlignH(0);
        settings.setAlignV(0);
        laser->setDeviceSettings(settings);
        window->selectDeviceFromDeviceList(0);
    }
    void TearDown() override
    {
        DeviceWindowTest::TearDown();
        LC_DeviceTestDoor::restore(device);
    }

    static RS_Vector mark()
    {
        QG_GraphicView* view = QC_ApplicationWindow::getAppWindow()->getCurrentWindowGraphicView();
        return view ? view->getRelativeZero() : RS_Vector(false);
    }
    static void expectMarkAt(double x, double y)
    {
        const RS_Vector at = mark();
        EXPECT_NEAR(at.x, x, kMarkTolerance);
        EXPECT_NEAR(at.y, y, kMarkTolerance);
    }

    LC_Device::Settings device;
};
} // namespace

TEST_F(DeviceOriginTest, AChangedJobOriginMovesTheCanvasMark)
{
    ASSERT_EQ(LC_Device::getProcessType(), RS2::ProcessLaser);
    expectMarkAt(0, 300);
    // Anchors as seen on screen: left to right, top to bottom of the 400 × 300 mm work area.
    const struct {
        int alignH;
        int alignV;
        RS2::JobOrigin origin;
        double x;
        double y;
    } cases[] = {{1, 1, RS2::JobOriginCenter, 200, 150},
                 {2, 2, RS2::JobOriginBottomRight, 400, 0},
                 {2, 0, RS2::JobOriginTopRight, 400, 300},
                 {0, 2, RS2::JobOriginBottomLeft, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.alignH << "," << c.alignV);
        window->modifyDeviceJobOrigin(0, c.alignH, c.alignV);
        const LaserDeviceSettings stored = window->getDeviceList().first()->getDeviceSettings();
        EXPECT_EQ(stored.getAlignH(), c.alignH);
        EXPECT_EQ(stored.getAlignV(), c.alignV);
        EXPECT_EQ(LC_Device::getJobOrigin(), c.origin);
        expectMarkAt(c.x, c.y);
    }
}

TEST_F(DeviceOriginTest, TheAbsoluteStartPositionPutsTheMarkOnTheMachinesZero)
{
    window->modifyDeviceJobOrigin(0, 1, 1);
    expectMarkAt(200, 150);
    window->modifyDeviceCutOrigin(0, RS2::CutOriginAbsolute);
    EXPECT_EQ(window->getDeviceList().first()->getDeviceSettings().getCutOrigin(), LaserDef::ABSOLUTE_POSITION);
    EXPECT_EQ(LC_Device::getCutOrigin(), RS2::CutOriginAbsolute);
    expectMarkAt(0, 0);
    window->modifyDeviceCutOrigin(0, RS2::CutOriginUser);
    EXPECT_EQ(LC_Device::getCutOrigin(), RS2::CutOriginUser);
    expectMarkAt(200, 150);
    // An index outside the list changes nothing.
    window->modifyDeviceCutOrigin(3, RS2::CutOriginAbsolute);
    EXPECT_EQ(LC_Device::getCutOrigin(), RS2::CutOriginUser);
}

TEST_F(DeviceOriginTest, AModeCarriesItsOriginsToTheCanvas)
{
    window->modifyDeviceJobOrigin(0, 1, 1);
    expectMarkAt(200, 150);
    // CNC work starts from the machine's zero.
    window->onDeviceModeIndexChanged(1);
    EXPECT_EQ(LC_Device::getProcessType(), RS2::ProcessCNC);
    EXPECT_EQ(LC_Device::getCutOrigin(), RS2::CutOriginUser);
    EXPECT_EQ(LC_Device::getJobOrigin(), RS2::JobOriginCenter);
    expectMarkAt(0, 0);
    // Back to the laser: the device's own job origin again.
    window->onDeviceModeIndexChanged(0);
    EXPECT_EQ(LC_Device::getProcessType(), RS2::ProcessLaser);
    expectMarkAt(200, 150);
}
