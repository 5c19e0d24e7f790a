// Process-wide machine and stock settings: defaults, setters, snapshots and the rotary conversion.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>
#include <utility>

#include "lc_device.h"
#include "lc_devicetestdoor.h"
#include "lc_machinesettings.h"
#include "lc_stock.h"
#include "rs.h"
#include "rs_constants.h"
#include "rs_matrix.h"
#include "rs_vector.h"

namespace {

// Every test starts from and leaves the defaults.
struct DeviceStockFixture : ::testing::Test {
    // The settings belong to the process, not to the fixture object, so they are put back on both
    // sides of a test: before it in case something else changed them, after it so that a matrix or
    // rotary mode set here does not reach later tests.
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset()
    {
        LC_DeviceTestDoor::restore(LC_Device::Settings());
        LC_Stock::restore(LC_Stock::Settings());
    }
};


} // namespace

// SetUp has just stored a default-constructed Settings, so these are that struct's initial values
// as seen through the getters.
TEST_F(DeviceStockFixture, DeviceDefaults)
{
    EXPECT_TRUE(LC_Device::getMatrix() == RS_Matrix());
    EXPECT_TRUE(LC_Device::getEnableZAxis());
    EXPECT_EQ(LC_Device::getPowerValueMax(), 12000);
    EXPECT_EQ(LC_Device::getStartGCode(), "");
    EXPECT_EQ(LC_Device::getEndGCode(), "");
    EXPECT_FALSE(LC_Device::getEnableFinish());
    const RS_Vector finish = LC_Device::getFinishPosition();
    // The default finish position is invalid yet still holds zeros, so the flag alone tells it
    // from a real finish at the origin.
    EXPECT_FALSE(finish.valid);
    EXPECT_EQ(finish.x, 0.0);
    EXPECT_EQ(finish.y, 0.0);
    EXPECT_TRUE(LC_Device::getEnablePWM());
    EXPECT_FALSE(LC_Device::getEnableMachineCoordinates());
    EXPECT_FALSE(LC_Device::getMirrorRotaryOutput());
    EXPECT_EQ(LC_Device::getRotaryAxis(), 3);
    EXPECT_DOUBLE_EQ(LC_Device::getRotaryDiameter(), 63.75);
    EXPECT_FALSE(LC_Device::getRotaryIsChuck());
    EXPECT_FALSE(LC_Device::getRotaryMode());
    EXPECT_DOUBLE_EQ(LC_Device::getRotaryObjDiameter(), 55.0);
    EXPECT_DOUBLE_EQ(LC_Device::getRotarySteps(), 360.0);
    EXPECT_EQ(LC_Device::getCutOrigin(), 2);
    EXPECT_EQ(LC_Device::getJobOrigin(), 7);
    EXPECT_EQ(LC_Device::getProcessType(), 1);
    EXPECT_TRUE(LC_Device::getUsePositiveX());
    EXPECT_TRUE(LC_Device::getUsePositiveY());
}

// The conversion is degrees = 360 * length / (pi * diameter) while rotary mode is on. Which
// diameter counts depends on the chuck flag: the rotary's own without it, the object's with it. A
// new snapshot is taken for each check because an earlier one would not see the setter called in
// between.
TEST_F(DeviceStockFixture, RotaryConversion)
{
    // One circumference of the default 63.75 rotary, about 200.28 long.
    const double turn = 63.75 * RS_Const::Pi;
    // With rotary mode off the length comes back unchanged, not as degrees.
    EXPECT_DOUBLE_EQ(LC_Device::snapshot().geometry().lengthToDegree(turn), turn);
    LC_Device::setRotaryMode(true);
    EXPECT_NEAR(LC_Device::snapshot().geometry().lengthToDegree(turn), 360.0, 1e-9);
    EXPECT_NEAR(LC_Device::snapshot().geometry().lengthToDegree(turn / 4), 90.0, 1e-9);
    LC_Device::setRotaryIsChuck(true);
    EXPECT_NEAR(LC_Device::snapshot().geometry().lengthToDegree(55.0 * RS_Const::Pi), 360.0, 1e-9);
    // The same length turns the thinner 55 object further: 360 * 63.75 / 55 is about 417.27
    // degrees.
    EXPECT_NEAR(LC_Device::snapshot().geometry().lengthToDegree(turn), 360.0 * 63.75 / 55.0, 1e-9);
    LC_Device::setRotaryObjDiameter(40.0);
    EXPECT_NEAR(LC_Device::snapshot().geometry().lengthToDegree(40.0 * RS_Const::Pi), 360.0, 1e-9);
}

TEST_F(DeviceStockFixture, SettersAndMatrix)
{
    LC_DeviceTestDoor::setMatrix(-1, 0, 0, 1, 0, 0);
    const RS_Matrix flipped = LC_Device::getMatrix();
    EXPECT_LT(flipped.m11(), 0.0); // the image writers' scan quadrant 1
    EXPECT_GT(flipped.m22(), 0.0);

    // The order matters: the translation, added last, acts on a point first and is then scaled.
    // The origin goes to (1, 1) and from there to (2, 3); the opposite order would leave it at (1,
    // 1).
    RS_Matrix expected;
    expected.scale(RS_Vector(2, 3));
    expected.translate(RS_Vector(1, 1));
    LC_DeviceTestDoor::setMatrix(expected);
    EXPECT_TRUE(LC_Device::getMatrix() == expected);
    const RS_Vector mapped = LC_Device::getMatrix().map(RS_Vector(0, 0));
    EXPECT_DOUBLE_EQ(mapped.x, 2.0);
    EXPECT_DOUBLE_EQ(mapped.y, 3.0);

    LC_Device::setStartGCode("G21\nG90");
    LC_Device::setFinishPosition(RS_Vector(10, 20));
    LC_Device::setCutOrigin(RS2::CutOriginUser);
    LC_Device::setJobOrigin(RS2::JobOriginCenter);
    LC_Device::setProcessType(RS2::ProcessCNC);
    LC_DeviceTestDoor::setPowerValueMax(1000);
    EXPECT_EQ(LC_Device::getStartGCode(), "G21\nG90");
    EXPECT_DOUBLE_EQ(LC_Device::getFinishPosition().y, 20.0);
    EXPECT_EQ(LC_Device::getCutOrigin(), RS2::CutOriginUser);
    EXPECT_EQ(LC_Device::getJobOrigin(), RS2::JobOriginCenter);
    EXPECT_EQ(LC_Device::getProcessType(), RS2::ProcessCNC);
    EXPECT_EQ(LC_Device::getPowerValueMax(), 1000);
}

TEST_F(DeviceStockFixture, SnapshotIsDetachedCopy)
{
    LC_DeviceTestDoor::setPowerValueMax(1000);
    LC_Device::setEndGCode("M5");
    // The snapshot must hold its own text and matrix, since the setters below change the
    // process-wide settings while it is still in use.
    const LC_Device::Settings taken = LC_Device::snapshot();
    LC_DeviceTestDoor::setPowerValueMax(255);
    LC_Device::setEndGCode("M2");
    LC_DeviceTestDoor::setMatrix(2, 0, 0, 2, 0, 0);
    EXPECT_EQ(taken.powerValueMax, 1000);
    EXPECT_EQ(taken.endGCode, "M5");
    EXPECT_TRUE(taken.pageMatrix() == RS_Matrix());

    // Restoring writes the whole struct back, so the earlier snapshot undoes the later changes
    // together.
    LC_DeviceTestDoor::restore(taken);
    EXPECT_EQ(LC_Device::getPowerValueMax(), 1000);
    EXPECT_EQ(LC_Device::getEndGCode(), "M5");

    LC_Stock::setSafeHeight(5.0);
    const LC_Stock::Settings stock = LC_Stock::snapshot();
    LC_Stock::setSafeHeight(25.0);
    EXPECT_DOUBLE_EQ(stock.safeHeight, 5.0);
    EXPECT_DOUBLE_EQ(LC_Stock::getSafeHeight(), 25.0);
}

TEST_F(DeviceStockFixture, StockDefaultsAndSetters)
{
    EXPECT_DOUBLE_EQ(LC_Stock::getWidth(), 100.0);
    EXPECT_DOUBLE_EQ(LC_Stock::getHeight(), 100.0);
    EXPECT_DOUBLE_EQ(LC_Stock::getThickness(), 3.0);
    EXPECT_DOUBLE_EQ(LC_Stock::getSafeHeight(), 10.0);
    EXPECT_EQ(LC_Stock::getStockZeroXY(), 0);
    EXPECT_EQ(LC_Stock::getStockZeroZ(), 0);

    // Width and height get different values, so a setter or getter that mixed up the two would
    // show.
    LC_Stock::setWidth(200);
    LC_Stock::setHeight(150);
    LC_Stock::setThickness(6);
    LC_Stock::setStockZeroXY(RS2::StockZeroFrontLeft);
    LC_Stock::setStockZeroZ(RS2::StockZeroBottom);
    EXPECT_DOUBLE_EQ(LC_Stock::getWidth(), 200.0);
    EXPECT_DOUBLE_EQ(LC_Stock::getHeight(), 150.0);
    EXPECT_DOUBLE_EQ(LC_Stock::getThickness(), 6.0);
    EXPECT_EQ(LC_Stock::getStockZeroXY(), RS2::StockZeroFrontLeft);
    EXPECT_EQ(LC_Stock::getStockZeroZ(), RS2::StockZeroBottom);
}

TEST_F(DeviceStockFixture, ExportThreadsReadWholeValuesWhileTheGuiWritesThem)
{
    // The two texts differ in length and are both too long for the usual in-place string buffers,
    // so replacing one by the other touches heap memory that a reader could otherwise catch half
    // changed.
    const std::string shortText(40, 'a');
    const std::string longText(400, 'b');
    LC_Device::setStartGCode(shortText);
    // All six elements are equal in each matrix written, so a read that mixes two writes shows up
    // as unequal elements. Text and matrix are set before the thread starts because the reader
    // would count the defaults as torn.
    LC_DeviceTestDoor::setMatrix(RS_Matrix(3, 3, 3, 3, 3, 3));
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 0; i < 200000; ++i) {
            LC_Device::setStartGCode(i % 2 ? longText : shortText);
            LC_DeviceTestDoor::setMatrix(i % 2 ? RS_Matrix(2, 2, 2, 2, 2, 2) : RS_Matrix(3, 3, 3, 3, 3, 3));
        }
        done = true;
    });
    // Only the reading thread touches this counter, so it needs no atomic.
    int torn = 0;
    while (!done) {
        const std::string text = LC_Device::getStartGCode();
        if (text != shortText && text != longText) {
            ++torn;
        }
        // Text and matrix are fetched by separate calls and may come from different rounds of the
        // writer; each is checked only against itself.
        const RS_Matrix m = LC_Device::getMatrix();
        if (m.m11() != m.m12() || m.m11() != m.m21() || m.m11() != m.m22() || m.m11() != m.dx() || m.m11() != m.dy()) {
            ++torn;
        }
    }
    // The writer uses locals by reference and must end before they do; destroying a thread that
    // was not joined would also terminate the program.
    writer.join();
    EXPECT_EQ(torn, 0);
}

// Whether the jobs are a mill's is asked of the settings; the head's travel height follows that one answer.
TEST_F(DeviceStockFixture, OnlyAMillsJobsTravelAtTheStocksSafeHeight)
{
    // 7.5 differs from the default safe height of 10, so a matching result must come from the
    // stock passed in, not from the process-wide one.
    LC_Stock::Settings stock;
    stock.safeHeight = 7.5;
    const struct {
        RS2::ProcessType process;
        bool mills;
        std::optional<double> height;
    } cases[] = {
        {RS2::ProcessCNC, true, 7.5},
        {RS2::ProcessLaser, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.process);
        LC_Device::Settings device;
        device.processType = c.process;
        EXPECT_EQ(device.mills(), c.mills);
        // For a laser the result is an empty optional, which is not the same as a height of zero.
        EXPECT_EQ(LC_Stock::travelHeight(device, stock), c.height);
    }
    EXPECT_FALSE(LC_Device::Settings().mills()) << "a new device is a laser's";
}

namespace {
// Whether a type lets anyone write its page matrix or its sides of zero directly.
template <class T, class = void> struct WritesPageDirectly : std::false_type {};
// Chosen only if the assignment compiles for T. A private member and a missing one both drop this
// specialisation during substitution, leaving the false primary template.
template <class T>
struct WritesPageDirectly<T, std::void_t<decltype(std::declval<T&>().matrix = RS_Matrix())>> : std::true_type {};
template <class T, class = void> struct WritesSignDirectly : std::false_type {};
template <class T>
struct WritesSignDirectly<T, std::void_t<decltype(std::declval<T&>().usePositiveY = false)>> : std::true_type {};
} // namespace

// One Y sign: the page matrix and the side of zero each axis's work area lies on are laid together, by layPage alone,
// so no writer (the camera-alignment targets' included) can leave a matrix with the sign of another.
TEST(DeviceSettingsTest, ThePageMatrixAndItsSignsAreLaidTogetherOnly)
{
    // Checked at compile time: making one of these members publicly assignable stops the build.
    static_assert(!WritesPageDirectly<LC_MachineSettings>::value && !WritesPageDirectly<LC_Device::Settings>::value);
    static_assert(!WritesSignDirectly<LC_MachineSettings>::value && !WritesSignDirectly<LC_Device::Settings>::value);
    LC_Device::Settings mill;
    // The matrix shifts Y by -200, so the area from (0, 0) to (280, 200) lands on X 0 to 280 and Y
    // -200 to 0. That makes X positive and Y negative.
    mill.layPage(RS_Matrix(1, 0, 0, 1, 0, -200), RS_Vector(280, 200));
    EXPECT_TRUE(mill.positiveX());
    EXPECT_FALSE(mill.positiveY());
    EXPECT_EQ(mill.pageMatrix().map(RS_Vector(0, 200)), RS_Vector(0, 0));
}

// The stock set-up placing the work tells every listener once, with the values already in place; a listener taken
// off, even by another while it is told, hears nothing more.
TEST_F(DeviceStockFixture, PlacingTheWorkTellsEachListenerOnce)
{
    LC_Stock::Settings placed = LC_Stock::snapshot();
    placed.width = 321.0;
    placed.stockZeroXY = RS2::StockZeroFrontLeft;
    std::vector<double> heardWidths;
    // Declared ahead of the first listener, which captures it by reference; the real id is filled
    // in before placeWork runs the callback.
    int second = 0;
    // The callback calls back into LC_Stock, both to read and to remove a listener, so placeWork
    // has to allow that while it is telling them.
    const int first = LC_Stock::listenWorkPlaced([&] {
        heardWidths.push_back(LC_Stock::getWidth());
        LC_Stock::stopListening(second);
    });
    int secondHeard = 0;
    second = LC_Stock::listenWorkPlaced([&] { ++secondHeard; });
    LC_Stock::placeWork(placed);
    EXPECT_EQ(heardWidths, std::vector<double>{321.0});
    // Zero also relies on listeners being told in the order they registered: the first removes the
    // second before its turn.
    EXPECT_EQ(secondHeard, 0);
    EXPECT_EQ(LC_Stock::getStockZeroXY(), RS2::StockZeroFrontLeft);
    // With both listeners off, the second placing must leave the one recorded width alone, and no
    // callback is left holding references to this test's locals.
    LC_Stock::stopListening(first);
    LC_Stock::placeWork(placed);
    EXPECT_EQ(heardWidths.size(), 1u);
}
