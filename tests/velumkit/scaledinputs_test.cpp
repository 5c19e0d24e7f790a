// The input widgets, pickers and pivot at a logical pixel ratio of 1.5, in a child process whose primary screen is
// 2160 lines high.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStyle>

#include "childrun.h"
#include "flubasefourpoint.h"
#include "flubasepoint.h"
#include "flucombobox.h"
#include "fludimension.h"
#include "fludoublespinbox.h"
#include "flumaterialcombobox.h"
#include "flumaterialpopup.h"
#include "flumodecombobox.h"
#include "flumodepopup.h"
#include "fluorigin.h"
#include "flupivot.h"
#include "flupivotview.h"
#include "flupopup.h"
#include "fluprogressbar.h"
#include "fluscale.h"
#include "fluslider.h"
#include "fluspinbox.h"
#include "testoutput.h"
#include "widgettesting.h"

namespace {
using namespace WidgetTesting;

// Runs in two roles, told apart by this environment variable. In the ordinary run the
// ScaledInputsChild tests skip and one parent test starts the program again, with the variable set
// and an offscreen screen of 3840 by 2160. In that child the parent test skips and the fixture
// first confirms the ratio of 1.5, on which the literal pixel numbers below depend. Fractions are
// cut off, not rounded.
const char* const kScaledInputsVariable = "TK_VELUMKIT_SCALED_INPUTS";

// Only presence counts, so a variable set to an empty string also marks a child.
bool inScaledInputsChild() { return qEnvironmentVariableIsSet(kScaledInputsVariable); }

class ScaledInputsChild : public ThemedTest {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so the bodies need no check of
        // their own.
        if (!inScaledInputsChild())
            GTEST_SKIP() << "runs in a child process";
        ThemedTest::SetUp();
        // A fatal failure here stops the test body, so a wrong screen gives one clear message
        // instead of many wrong sizes.
        ASSERT_FLOAT_EQ(FluDimension::getInstance()->getLogicPixelRatio(), 1.5f);
    }
};

// The combo is shown before the click, and the events are processed before the search. The result
// is null if no popup of that type exists below the combo, so callers assert it first. Popup is
// named by the caller while Combo is deduced.
template <typename Popup, typename Combo> Popup* openPopupOf(Combo* combo)
{
    combo->show();
    click(combo);
    QCoreApplication::processEvents();
    return combo->template findChild<Popup*>();
}
} // namespace

TEST(ScaledInputs, RunAtRatioOneAndAHalfInAChild)
{
    // Keeps a process that already has the variable from starting another one.
    if (inScaledInputsChild())
        GTEST_SKIP() << "inside a child";
    const QString platform =
        offscreenPlatform(QStringLiteral("screens_scaled_inputs.json"), QStringLiteral(R"({"screens":[
        {"name":"main","x":0,"y":0,"width":3840,"height":2160,"logicalDpi":96,"dpr":1}]})"));
    const ChildRun run = runChild(QStringLiteral("ScaledInputsChild.*"),
                                  {{QString::fromLatin1(kScaledInputsVariable), QStringLiteral("1")},
                                   {QStringLiteral("QT_QPA_PLATFORM"), platform}});
    // The 4 is the number of ScaledInputsChild tests and must change when one is added or removed.
    EXPECT_TRUE(run.passed(4)) << run.output.toStdString();
}

TEST_F(ScaledInputsChild, AnchorPickersScaleTheirGrid)
{
    FluBasePoint picker;
    EXPECT_EQ(picker.size(), QSize(81, 81));
    EXPECT_EQ(FluBaseFourPoint().size(), QSize(81, 81));
    // Cells of 18 pixels from 1, 31 and 61; gaps of 12 between them.
    const struct {
        QPoint at;
        FluAnchorPoint::AnchorPoint anchor;
    } cases[] = {{{1, 1}, FluAnchorPoint::TopLeft},       {{18, 18}, FluAnchorPoint::TopLeft},
                 {{24, 24}, FluAnchorPoint::TopLeft},     {{40, 40}, FluAnchorPoint::Center},
                 {{78, 61}, FluAnchorPoint::BottomRight}, {{61, 10}, FluAnchorPoint::TopRight}};
    for (const auto& c : cases) {
        click(&picker, c.at);
        EXPECT_EQ(picker.selectedAnchor(), c.anchor) << c.at.x() << "," << c.at.y();
    }
    // Rotated a quarter turn, the cell drawn at the bottom left is the top left one.
    picker.setAngle(90);
    // The getter returns the angle with its sign turned, so 90 reads back as -90.
    EXPECT_EQ(picker.angle(), -90);
    click(&picker, QPoint(10, 70));
    EXPECT_EQ(picker.selectedAnchor(), FluAnchorPoint::TopLeft);
    // Rings 3 pixels wide and dots 7.5 across, outlined by the same 3-pixel pen: blue at the centre and on the
    // ring, a clear band between them.
    picker.setAngle(0);
    picker.setSelectedAnchor(FluAnchorPoint::Center);
    QImage image(picker.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    picker.render(&image);
    saveTestImage(image, QStringLiteral("anchor_ratio_1_5.png"));
    // The middle cell starts at 31 and its centre is 31 + 9 = 40. The dot's radius of 3.75 plus
    // half the pen, 1.5, reaches left to 34.75, while the ring on the cell's edge ends near 32.5.
    // Pixel 33 therefore falls in the clear band.
    EXPECT_TRUE(near(pixel(image, QPoint(39, 39)), QColor(0x34, 0xAE, 0xFF)));
    EXPECT_FALSE(near(pixel(image, QPoint(33, 39)), QColor(0x34, 0xAE, 0xFF), 30));
    EXPECT_TRUE(near(pixel(image, QPoint(31, 39)), QColor(0x34, 0xAE, 0xFF), 40));
}

TEST_F(ScaledInputsChild, PopupSizesScale)
{
    FluComboBox combo;
    FluScale::setFixedSize(&combo, 200, 32);
    EXPECT_EQ(combo.size(), QSize(300, 48));
    combo.setItemTexts(
        {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e")});
    auto* popup = openPopupOf<FluPopup>(&combo);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->size(), QSize(300, 111));
    EXPECT_EQ(popup->pos(), combo.mapToGlobal(QPoint(0, 48 + 6)));

    FluModeComboBox mode;
    mode.setItemTexts(
        {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e")});
    FluScale::setFixedWidth(&mode, 140);
    mode.setPopupFixedWidth(160);
    mode.setPopupAlignment(Qt::AlignRight);
    auto* modePopup = openPopupOf<FluModePopup>(&mode);
    ASSERT_NE(modePopup, nullptr);
    EXPECT_EQ(modePopup->size(), QSize(240, 291));
    // The combo is 140 * 1.5 = 210 wide and the popup 160 * 1.5 = 240. With their right edges
    // aligned the popup starts at 210 - 240 = -30.
    EXPECT_EQ(modePopup->pos(), mode.mapToGlobal(QPoint(-30, mode.height() + 6)));

    FluMaterialComboBox material;
    FluScale::setFixedSize(&material, 200, 56);
    material.setItemTexts({QStringLiteral("a"), QStringLiteral("b")});
    // There are just two items, so the height checked below follows this row count and not the
    // number of entries.
    material.setPopupFixedCandidate(6);
    auto* materialPopup = openPopupOf<FluMaterialPopup>(&material);
    ASSERT_NE(materialPopup, nullptr);
    // Six rows of 56 plus scaled 2, scaled again by the popup.
    EXPECT_EQ(materialPopup->size(), QSize(300, 508));
}

TEST_F(ScaledInputsChild, SpinBoxesSlidersAndOriginScale)
{
    FluDoubleSpinBox spin;
    spin.applyStyleSheet();
    const QString sheet = spin.styleSheet();
    EXPECT_TRUE(sheet.contains(QStringLiteral("spinbox_up_button2_1x.png"))) << sheet.toStdString();
    // A width of 1 becomes 1.5 and is cut back to 1, so thin borders stay one pixel wide.
    EXPECT_TRUE(sheet.contains(QStringLiteral("border:1px solid")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("border-radius:3px")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("font-size:19px")));
    FluSpinBox frameSpin;
    frameSpin.applyStyleSheet();
    EXPECT_TRUE(frameSpin.styleSheet().contains(QStringLiteral("border:1px solid #FFD7D7D7;border-radius:3px")));

    FluSlider slider;
    EXPECT_EQ(slider.style()->pixelMetric(QStyle::PM_SliderThickness), 30);
    FluProgressBar bar;
    FluScale::setFixedHeight(&bar, 20);
    EXPECT_EQ(bar.height(), 30);

    QWidget parent;
    QFont font = parent.font();
    // Pins the size before FluOrigin is built: 13 * 1.5 = 19.5, and the text labels must show 19.
    // Labels named Icon have a size of their own.
    font.setPixelSize(13);
    parent.setFont(font);
    FluOrigin origin(&parent);
    const auto labels = origin.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 8);
    for (QLabel* label : labels) {
        const bool glyph = label->objectName() == QStringLiteral("Icon");
        EXPECT_EQ(label->font().pixelSize(), glyph ? 22 : 19);
    }
}

TEST_F(ScaledInputsChild, PivotBarScales)
{
    ManualAnimationClock clock;
    FluPivot pivot;
    EXPECT_EQ(pivot.height(), 60);
    EXPECT_EQ(pivot.getMarkWidth(), 60);
    pivot.appendPivot(QStringLiteral("Laser"));
    pivot.appendPivot(QStringLiteral("Camera"));
    pivot.resize(500, 60);
    pivot.show();
    pivot.setCurrentIndex(0);
    clock.advanceBy(350);
    auto* view = pivot.findChild<FluPivotView*>();
    QWidget* viewport = view->viewport();
    const QImage image = viewport->grab().toImage();
    // Half the mark's width of 60, so the column sampled runs through its middle, away from both
    // ends. The position is read after the clock has moved on, like the grab, so the two belong
    // together.
    const int x = view->getMarkX() + 30;
    // 4 pixels high (trunc 4.5), its top 6 above the viewport's last line.
    const int last = viewport->height() - 1;
    const QColor blue(0x34, 0xAE, 0xFF);
    // The mark fills the rows from last - 6 to last - 3, which makes four; the two checks after
    // these take the rows just outside it.
    EXPECT_TRUE(near(pixel(image, QPoint(x, last - 6)), blue));
    EXPECT_TRUE(near(pixel(image, QPoint(x, last - 3)), blue));
    EXPECT_FALSE(near(pixel(image, QPoint(x, last - 7)), blue, 30));
    EXPECT_FALSE(near(pixel(image, QPoint(x, last - 2)), blue, 30));
}
