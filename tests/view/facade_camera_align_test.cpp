// The facade's camera-align commands: one maker of each kind, chosen by the last flag; a kind not prepared
// leaves every output as it was; preparing again replaces the maker.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lc_device.h"
#include "lc_devicetestdoor.h"
#include "lc_veltrarecording.h"
#include "machinepasstestdoor.h"
#include "qc_applicationwindow.h"

namespace {

namespace fs = std::filesystem;

// A file of this test's own name under the test output folder.
std::string cameraAlignFile(const std::string& extension)
{
    const fs::path dir = fs::path(TK_TEST_OUTPUT_DIR) / "cameraalign";
    fs::create_directories(dir);
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return (dir / (std::string(info->test_suite_name()) + "_" + info->name() + extension)).string();
}

struct Box {
    double x1 = -7;
    double y1 = -7;
    double x2 = -7;
    double y2 = -7;
    bool operator==(const Box& o) const { return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2; }
};

std::ostream& operator<<(std::ostream& out, const Box& b)
{
    return out << "(" << b.x1 << ", " << b.y1 << ") - (" << b.x2 << ", " << b.y2 << ")";
}

class FacadeCameraAlign : public ::testing::Test {
protected:
    void SetUp() override
    {
        deviceBefore = LC_Device::snapshot();
        target = cameraAlignFile(".svg");
        std::ofstream(target) << R"svg(<svg viewBox="0 0 40 30">
  <path style="fill:none;stroke:#000000;" d="M0,0 L40,0 L40,-30"/>
  <circle style="fill:#000000;stroke:none;" cx="10" cy="-10" r="1"/>
</svg>)svg";
    }
    void TearDown() override { LC_DeviceTestDoor::restore(deviceBefore); }

    Box border(bool gcode) const
    {
        Box b;
        app.slotCameraAlignBorder(b.x1, b.y1, b.x2, b.y2, gcode);
        return b;
    }
    Box points(bool gcode) const
    {
        Box b;
        app.slotCameraAlignProducePoints(b.x1, b.y1, b.x2, b.y2, gcode);
        return b;
    }

    QC_ApplicationWindow app;
    LC_Device::Settings deviceBefore;
    std::string target;
};

TEST_F(FacadeCameraAlign, KindNotPreparedLeavesOutputsAndFilesAlone)
{
    for (const bool gcode : {true, false}) {
        app.slotCameraAlignDeviceMatrix(2, 0, 0, 2, 1, 1, gcode);
        app.slotCameraAlignDeviceRect(0, 0, 100, 100, gcode);
        app.slotCameraAlignEngrave(0, 1200, 50, 1200, 50, 0, false, gcode);
        EXPECT_EQ(border(gcode), Box()) << gcode;
        EXPECT_EQ(points(gcode), Box()) << gcode;
        const std::string job = cameraAlignFile(gcode ? "_gcode.nc" : "_veltra.nc");
        const LC_CameraAlignTarget::Result result = app.slotCameraAlignGenerate(job, gcode);
        EXPECT_FALSE(result.done) << gcode;
        EXPECT_FALSE(result.error.empty()) << gcode;
        EXPECT_FALSE(fs::exists(job)) << gcode;
    }
}

TEST_F(FacadeCameraAlign, FlagPicksTheMakerOfItsKind)
{
    ASSERT_TRUE(app.slotCameraAlignPrepare(target, true).done);
    app.slotCameraAlignDeviceRect(0, 0, 60, 50, true);
    // The vendor kind is not prepared: its outputs stay as they were.
    EXPECT_FALSE(app.cameraAlignReady(false));
    EXPECT_EQ(border(false), Box());
    EXPECT_EQ(border(true), (Box{10, 10, 50, 40}));
    EXPECT_EQ(points(true), (Box{20, 20, 40, 30}));

    ASSERT_TRUE(app.slotCameraAlignPrepare(target, false).done);
    app.slotCameraAlignDeviceMatrix(1, 0, 0, -1, 0, 100, false);
    EXPECT_EQ(border(false), (Box{0, 100, 40, 70}));
    // The G-code maker is untouched by the vendor kind's commands.
    EXPECT_EQ(border(true), (Box{10, 10, 50, 40}));
}

TEST_F(FacadeCameraAlign, PreparingAgainReplacesTheMaker)
{
    for (const bool gcode : {true, false}) {
        ASSERT_TRUE(app.slotCameraAlignPrepare(target, gcode).done);
        app.slotCameraAlignDeviceRect(0, 0, 60, 50, gcode);
        ASSERT_EQ(border(gcode), (Box{10, 10, 50, 40}));
        // A new maker: no centring, and a file that cannot be read leaves it without a target.
        const LC_CameraAlignTarget::Result again = app.slotCameraAlignPrepare(cameraAlignFile("_missing.svg"), gcode);
        EXPECT_FALSE(again.done);
        EXPECT_NE(again.error.find("_missing.svg"), std::string::npos);
        EXPECT_EQ(border(gcode), (Box{0, 0, 0, 0})) << gcode;
        EXPECT_FALSE(app.cameraAlignReady(gcode)) << gcode;
        EXPECT_FALSE(app.slotCameraAlignGenerate(cameraAlignFile(".nc"), gcode).done);
        ASSERT_TRUE(app.slotCameraAlignPrepare(target, gcode).done);
        EXPECT_TRUE(app.cameraAlignReady(gcode)) << gcode;
        EXPECT_EQ(border(gcode), (Box{0, 0, 40, 30})) << gcode;
    }
}

TEST_F(FacadeCameraAlign, GCodeJobWithTheWizardsSpeedAndTheMachineSettings)
{
    LC_Device::setCutOrigin(RS2::CutOriginAbsolute);
    LC_Device::setEnableZAxis(false);
    LC_DeviceTestDoor::setPowerValueMax(1000);
    ASSERT_TRUE(app.slotCameraAlignPrepare(target, true).done);
    app.slotCameraAlignDeviceMatrix(1, 0, 0, 1, 5, 0, true);
    app.slotCameraAlignDeviceRect(0, 0, 40, 30, true);
    app.slotCameraAlignEngrave(9, 1800, 30, 600, 10, 9, true, true);
    const std::string job = cameraAlignFile(".nc");
    const LC_CameraAlignTarget::Result result = app.slotCameraAlignGenerate(job, true);
    ASSERT_TRUE(result.done) << result.error;
    std::ifstream in(job);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    const std::vector<std::string> cuts = {
        "; Cut @ 30 mm/sec, 30% power", "M8", "G0 X5Y0", "; Layer C00", "G1 X45F1800S300", "G1 Y30"};
    const auto at = std::find(lines.begin(), lines.end(), cuts.front());
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(std::vector<std::string>(at, at + static_cast<long>(cuts.size())), cuts);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "; Scan @ 10 mm/sec, 10% power"), lines.end());
}

// Generating the vendor job reaches no controller: its calls are kept for the start, which streams them. Without a
// controller they are not taken, and the reason says so.
TEST_F(FacadeCameraAlign, VendorJobWithoutAControllerSaysItWasNotTaken)
{
    ASSERT_TRUE(app.slotCameraAlignPrepare(target, false).done);
    EXPECT_EQ(app.cameraAlignVendorJob(), nullptr);
    const std::string path = cameraAlignFile(".nc");
    const LC_CameraAlignTarget::Result result = app.slotCameraAlignGenerate(path, false);
    ASSERT_TRUE(result.done) << result.error;
    // The path is the wizard's; the vendor job never goes to a file.
    EXPECT_FALSE(fs::exists(path));
    const std::shared_ptr<const LC_VeltraRecording> job = app.cameraAlignVendorJob();
    ASSERT_NE(job, nullptr);
    EXPECT_FALSE(job->calls().empty());
    std::string error;
    EXPECT_FALSE(LC_VeltraRecording::streamer(job, testPass())(error));
    EXPECT_FALSE(error.empty());
}

} // namespace
