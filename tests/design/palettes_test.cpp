// The palettes no page shows yet: the design palette over a real project tab of the facade (anchors, typed
// moves, locked sizes, turns and mirrors), the jog palette against a stand-in main window, and the scan-offset
// row's number texts; with pictures of how they look.
#include <QTest>
#include <gtest/gtest.h>

#include "facade_tab.h"
#include "fake_windows.h"
#include "flubasepoint.h"
#include "fludoublespinbox.h"
#include "flueventbus.h"
#include "fluradiobutton.h"
#include "flutoolbutton.h"
#include "lc_device.h"
#include "lc_devicetestdoor.h"
#include "page_pictures.h"
#include "palettedesign.h"
#include "palettemove.h"
#include "scanwidgetitem.h"

namespace {

class PaletteDesignTest : public ::testing::Test {
protected:
    PaletteDesignTest() : palette(*tab.facade) { LC_DeviceTestDoor::setMatrix(1, 0, 0, 1, 0, 0); }
    // The five fields in the order X, Y, W, H, R.
    QList<FluDoubleSpinBox*> fields() const { return palette.findChildren<FluDoubleSpinBox*>(); }
    void publish(double x, double y, double w, double h)
    {
        palette.setParamsW(w);
        palette.setParamsH(h);
        palette.setParamsX(x);
        palette.setParamsY(y);
    }

    FacadeTab tab;
    PaletteDesign palette;
};

} // namespace

TEST_F(PaletteDesignTest, AnchorsShiftWhatIsShown)
{
    EXPECT_EQ(palette.anchor(), FluAnchorPoint::BottomLeft);
    for (FluDoubleSpinBox* field : fields())
        EXPECT_FALSE(field->isEnabled());
    palette.setParamsEditable(true);
    for (FluDoubleSpinBox* field : fields())
        EXPECT_TRUE(field->isEnabled());

    publish(5, 20, 10, 4);
    // Each anchor: the X and Y it shows for the corner (5, 20) of a 10 × 4 box.
    const struct {
        FluAnchorPoint::AnchorPoint anchor;
        double x, y;
    } cases[] = {{FluAnchorPoint::BottomLeft, 5, 20}, {FluAnchorPoint::Center, 0, 18},
                 {FluAnchorPoint::TopRight, -5, 16},  {FluAnchorPoint::Left, 5, 18},
                 {FluAnchorPoint::Bottom, 0, 20},     {FluAnchorPoint::None, 5, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        palette.onParamsBasePointChanged(c.anchor);
        EXPECT_DOUBLE_EQ(palette.shownX(), c.x);
        EXPECT_DOUBLE_EQ(palette.shownY(), c.y);
    }
}

TEST_F(PaletteDesignTest, EntriesEditTheSelection)
{
    tab.addRectangle(RS_Vector(5, 0), 10, 4);
    publish(5, 0, 10, 4);
    palette.setParamsEditable(true);

    // At the centre, w = 10 and x = 5 show X = 0; entering 2 puts the corner at x = 7.
    palette.onParamsBasePointChanged(FluAnchorPoint::Center);
    EXPECT_DOUBLE_EQ(palette.shownX(), 0.0);
    palette.onParamsXValueChanged(2);
    auto [min, max] = tab.selectionBox();
    EXPECT_NEAR(min.x, 7, 1e-6);
    EXPECT_NEAR(min.y, 0, 1e-6);
    // Leaving the field runs the entry again with what it shows: the box stays.
    fields()[0]->setValue(2);
    palette.onParamsXFocusOut();
    EXPECT_NEAR(tab.selectionBox().first.x, 7, 1e-6);

    // Locked, a new width typed into its field scales the height with it.
    fields()[2]->setValue(20);
    palette.onParamsWValueChanged(20);
    EXPECT_DOUBLE_EQ(palette.shownH(), 8.0);
    std::tie(min, max) = tab.selectionBox();
    EXPECT_NEAR(max.x - min.x, 20, 1e-6);
    EXPECT_NEAR(max.y - min.y, 8, 1e-6);
    // Unlocked, the height changes alone.
    auto* lock = palette.findChildren<FluToolButton*>().first();
    emit lock->clicked();
    EXPECT_FALSE(palette.aspectLocked());
    palette.onParamsHValueChanged(2);
    EXPECT_DOUBLE_EQ(palette.shownW(), 20.0);
    std::tie(min, max) = tab.selectionBox();
    EXPECT_NEAR(max.x - min.x, 20, 1e-6);
    EXPECT_NEAR(max.y - min.y, 2, 1e-6);

    // A turn is relative and the field goes back to 0; running it again turns by 0.
    palette.onParamsRValueChanged(90);
    EXPECT_DOUBLE_EQ(palette.shownR(), 0.0);
    std::tie(min, max) = tab.selectionBox();
    EXPECT_NEAR(max.x - min.x, 2, 1e-6);
    EXPECT_NEAR(max.y - min.y, 20, 1e-6);
    palette.onParamsRFocusOut();
    std::tie(min, max) = tab.selectionBox();
    EXPECT_NEAR(max.y - min.y, 20, 1e-6);
}

TEST_F(PaletteDesignTest, ALockedSizeWithoutTheOtherSideKeepsIt)
{
    // Nothing published yet: both sides are 0, a locked width leaves the height at 0 rather than dividing by it.
    palette.onParamsWValueChanged(12);
    EXPECT_DOUBLE_EQ(palette.shownH(), 0.0);
    palette.onParamsHValueChanged(5);
    EXPECT_DOUBLE_EQ(palette.shownW(), 0.0);
}

TEST(PaletteMoveTest, PadDrivesTheMachineAndThePositionFollows)
{
    FakeWindows window;
    PaletteMove palette;
    EXPECT_EQ(palette.positionTexts(), (QStringList{"X: 0.000", "Y: 0.000", "Z: 0.000"}));
    window.machine.machineCoord = {12.3456, -0.0004, 5, 0};
    FluEventBus::getInstance()->post(QStringLiteral("DeviceCoordInfo"), {});
    EXPECT_EQ(palette.positionTexts(), (QStringList{"X: 12.346", "Y: -0.000", "Z: 5.000"}));
    // With no current device the main window reports zeros.
    window.machine.machineCoord = {0, 0, 0, 0};
    FluEventBus::getInstance()->post(QStringLiteral("DeviceCoordInfo"), {});
    EXPECT_EQ(palette.positionTexts(), (QStringList{"X: 0.000", "Y: 0.000", "Z: 0.000"}));

    // Row-major: each button's press and release.
    const QList<FluToolButton*> pad = palette.findChildren<FluToolButton*>();
    ASSERT_EQ(pad.size(), 9);
    const char* const axes[9] = {"AMinus", "YMinus", "APlus", "XMinus", nullptr, "XPlus", "ZPlus", "YPlus", "ZMinus"};
    for (int cell = 0; cell < 9; ++cell) {
        window.calls.clear();
        emit pad[cell]->pressed();
        emit pad[cell]->released();
        if (axes[cell] == nullptr) {
            EXPECT_TRUE(window.calls.isEmpty());
            continue;
        }
        const QString axis = QString::fromLatin1(axes[cell]);
        EXPECT_EQ(window.calls, (QStringList{"onJog" + axis + "Pressed", "onJog" + axis + "Released"})) << cell;
    }
    window.calls.clear();
    emit pad[4]->clicked();
    EXPECT_EQ(window.calls, QStringList{QStringLiteral("onJogStopClicked")});

    // The steps go in millimetres, the speed shown per second goes per minute.
    const QList<FluDoubleSpinBox*> fields = palette.findChildren<FluDoubleSpinBox*>();
    ASSERT_EQ(fields.size(), 3);
    EXPECT_DOUBLE_EQ(fields[2]->maximum(), 200.0);
    window.calls.clear();
    fields[0]->setValue(2.5);
    fields[1]->setValue(0.5);
    fields[2]->setValue(50);
    EXPECT_EQ(
        window.calls,
        (QStringList{"onJogXYStepValueChanged(2.5)", "onJogZStepValueChanged(0.5)", "onJogSpeedValueChanged(3000)"}));
}

TEST(ScanWidgetItemTest, ShowsSixSignificantDigits)
{
    ScanWidgetItem row;
    EXPECT_EQ(row.texts(), (QStringList{"100.00", "100.00", "100.00"}));
    EXPECT_EQ(row.getLayerId(), 0);
    row.setLayerId(6);
    row.setSpeed(100);
    row.setLineOffset(0.125);
    row.setInitialOffset(1234567);
    EXPECT_EQ(row.getLayerId(), 6);
    EXPECT_EQ(row.texts(), (QStringList{"100", "0.125", "1.23457e+06"}));
}

TEST(PalettePictures, DesignAndMovePalettes)
{
    FacadeTab tab;
    FakeWindows window;
    EXPECT_EQ(grabPagePictures(QStringLiteral("palettedesign"), QSize(420, 220),
                               [&] {
                                   auto* palette = new PaletteDesign(*tab.facade);
                                   palette->setParamsEditable(true);
                                   palette->setParamsW(120);
                                   palette->setParamsH(45.5);
                                   return palette;
                               })
                  .size(),
              4);
    EXPECT_EQ(grabPagePictures(QStringLiteral("palettemove"), QSize(340, 260), [] { return new PaletteMove(); }).size(),
              4);
    EXPECT_EQ(grabPagePictures(QStringLiteral("scanwidgetitem"), QSize(300, 28),
                               [] {
                                   auto* row = new ScanWidgetItem();
                                   row->setSpeed(300);
                                   row->setLineOffset(0.125);
                                   row->setInitialOffset(-0.05);
                                   return row;
                               })
                  .size(),
              4);
}
