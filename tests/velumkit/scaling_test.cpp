// Display scaling: the ratio from the screen height, scaled widget sizes and layout spacings and margins.
// The ratio is fixed by the first screen the process sees, so other screen heights run in a child process
// of this same test program on an offscreen screen of that height.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QWidget>

#include "fludimension.h"
#include "flugridlayout.h"
#include "fluhboxlayout.h"
#include "flupushbutton.h"
#include "fluscale.h"
#include "fluvboxlayout.h"
#include "appsetup.h"
#include "childrun.h"
#include "testoutput.h"

namespace {
// Checks how a screen's height becomes a ratio and how that ratio reaches widgets and layouts. The
// DisplayScaling tests run in the ordinary process, and one of them starts a child for each height
// in the table, passing the height in this variable. The ScaledScreen tests run only there and
// compare with the table row for their height. FluDimension is one object per process, so tests
// that change its screen set the primary one again at the end.
const char* const kChildHeightVariable = "TK_VELUMKIT_SCREEN_HEIGHT";

// One screen height with what it must lead to. fixedWidthOf10 is the pixel width of a widget given
// a fixed width of 10, with the fraction cut off: 10 * 1.1111 = 11.1 gives 11.
struct ScreenCase {
    int height;
    float ratio;
    int fixedWidthOf10;
};

// The ratios fit height / 1440 with a lower limit of 1: 1600 / 1440 = 1.1111 and 2160 / 1440 =
// 1.5, while 1080 would give 0.75 and is held at 1.
const ScreenCase kScreens[] = {
    {1080, 1.0f, 10},
    {1440, 1.0f, 10},
    {1600, 1.1111f, 11},
    {2160, 1.5f, 15},
};

// Gives 0 when the variable is unset or is not a number, so 0 stands for the ordinary process and
// a real height marks a child.
int childScreenHeight() { return qEnvironmentVariableIntValue(kChildHeightVariable); }

// Runs this test program again on one or more offscreen screens, only the ScaledScreen tests.
ChildRun runScaledChild(int height)
{
    // The first screen is primary; the second lets the child switch screens.
    const QString platform = offscreenPlatform(QStringLiteral("screens_%1.json").arg(height),
                                               QStringLiteral(R"({"screens":[
        {"name":"main","x":0,"y":0,"width":%1,"height":%2,"logicalDpi":96,"dpr":1},
        {"name":"side","x":%1,"y":0,"width":1920,"height":1080,"logicalDpi":96,"dpr":1}]})")
                                                   .arg(height * 16 / 9)
                                                   .arg(height));
    // The height reaches the child twice: as the size of its primary screen and as the variable
    // its tests compare with. The width follows as 16:9, for example 2160 * 16 / 9 = 3840, which
    // is also where the second screen begins.
    return runChild(QStringLiteral("ScaledScreen.*"),
                    {{QString::fromLatin1(kChildHeightVariable), QString::number(height)},
                     {QStringLiteral("QT_QPA_PLATFORM"), platform}});
}
} // namespace

TEST(DisplayScaling, RatioFromScreenHeightFormula)
{
    for (const ScreenCase& c : kScreens)
        EXPECT_NEAR(FluDimension::pixelRatioForScreenHeight(c.height), c.ratio, 1e-4) << c.height;
    // Heights below the limit, even 0, give exactly 1, so these compare without a tolerance.
    EXPECT_EQ(FluDimension::pixelRatioForScreenHeight(600), 1.0f);
    EXPECT_EQ(FluDimension::pixelRatioForScreenHeight(0), 1.0f);
}

TEST(DisplayScaling, EveryScreenHeightInAChildProcess)
{
    if (childScreenHeight() != 0)
        GTEST_SKIP() << "inside a child";
    for (const ScreenCase& c : kScreens) {
        const ChildRun run = runScaledChild(c.height);
        // Four is the number of ScaledScreen tests, and it must match whatever the height, so
        // those tests may not skip inside a child.
        EXPECT_TRUE(run.passed(4)) << "screen height " << c.height << ":\n" << run.output.toStdString();
    }
}

TEST(DisplayScaling, NullScreenKeepsRatioAndStillSignals)
{
    if (childScreenHeight() != 0)
        GTEST_SKIP() << "inside a child";
    FluDimension* dimension = FluDimension::getInstance();
    const float before = dimension->getLogicPixelRatio();
    QSignalSpy spy(dimension, &FluDimension::pixelRatioChanged);
    dimension->onCurrentScreenChanged(nullptr);
    // The signal goes out even without a screen and carries the unchanged ratio, so listeners
    // cannot take it as proof of a new value.
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toFloat(), before);
    dimension->calculatePixelRatio(); // no screen: nothing
    EXPECT_EQ(dimension->getLogicPixelRatio(), before);
    // Puts a real screen back, since the singleton would otherwise go into later tests without
    // one. The expected 1.0 needs a primary screen of at most 1440 lines in the ordinary run.
    dimension->onCurrentScreenChanged(QGuiApplication::primaryScreen());
    EXPECT_EQ(dimension->getLogicPixelRatio(), 1.0f);
}

TEST(DisplayScaling, LayoutsAtRatioOneBehaveAsQt)
{
    if (childScreenHeight() != 0)
        GTEST_SKIP() << "inside a child";
    // The numbers below are the plain Qt ones and hold at ratio 1 only, so another ratio ends the
    // test here.
    ASSERT_EQ(FluDimension::getInstance()->getLogicPixelRatio(), 1.0f);
    FluGridLayout grid;
    // Must come before the two single directions: in Qt setSpacing sets both, so calling it last
    // would overwrite the 3 and the 5.
    grid.setSpacing(7);
    grid.setHorizontalSpacing(3);
    grid.setVerticalSpacing(5);
    grid.setContentsMargins(1, 2, 3, 4);
    EXPECT_EQ(grid.horizontalSpacing(), 3);
    EXPECT_EQ(grid.verticalSpacing(), 5);
    EXPECT_EQ(grid.contentsMargins(), QMargins(1, 2, 3, 4));
    FluVBoxLayout vbox;
    vbox.setSpacing(6);
    EXPECT_EQ(vbox.spacing(), 6);
}

// ---- Run only inside a child process, on a screen of TK_VELUMKIT_SCREEN_HEIGHT lines. ----

TEST(ScaledScreen, RatioComesFromThePrimaryScreen)
{
    const int height = childScreenHeight();
    if (height == 0)
        GTEST_SKIP() << "runs in a child process";
    // Confirms that the offscreen setup took effect; otherwise the ratio below would be compared
    // with the wrong table row.
    ASSERT_EQ(QGuiApplication::primaryScreen()->size().height(), height);
    for (const ScreenCase& c : kScreens)
        if (c.height == height)
            EXPECT_NEAR(FluDimension::getInstance()->getLogicPixelRatio(), c.ratio, 1e-4);
}

TEST(ScaledScreen, FixedSizesOfAPushButton)
{
    const int height = childScreenHeight();
    if (height == 0)
        GTEST_SKIP() << "runs in a child process";
    for (const ScreenCase& c : kScreens) {
        if (c.height != height)
            continue;
        FluPushButton button;
        FluScale::setFixedWidth(&button, 10);
        EXPECT_EQ(button.width(), c.fixedWidthOf10);
        FluScale::setFixedSize(&button, 10, 20);
        // A fixed size sets minimum and maximum alike, so it can be read without showing the
        // button. At 1600 lines the height is 1.1111 * 20 = 22.2, cut to 22.
        EXPECT_EQ(button.maximumSize(), QSize(c.fixedWidthOf10, static_cast<int>(c.ratio * 20.0f)));
    }
}

TEST(ScaledScreen, LayoutSpacingsAndMargins)
{
    const int height = childScreenHeight();
    if (height == 0)
        GTEST_SKIP() << "runs in a child process";
    // The literal numbers below hold for 1.5 only. Other heights end as a success and not as a
    // skip, so the parent still counts four passed tests.
    if (height != 2160) {
        SUCCEED();
        return;
    }
    FluHBoxLayout hbox;
    hbox.setContentsMargins(10, 5, 3, 0);
    // 10 becomes 15, 5 becomes 7.5 and is cut to 7, and 3 becomes 4.5 and is cut to 4.
    EXPECT_EQ(hbox.contentsMargins(), QMargins(15, 7, 4, 0));
    const struct {
        int given, applied;
    } spacings[] = {{6, 9}, {-1, -1}, {-3, -4}, {0, 0}};
    for (const auto& s : spacings) {
        hbox.setSpacing(s.given);
        // spacing() reports the style's value for negative settings; the stored value is what we set.
        QLayout* asLayout = &hbox;
        if (s.applied >= 0)
            EXPECT_EQ(asLayout->spacing(), s.applied) << s.given;
    }
    // Through a Qt base pointer: setSpacing is virtual and scales, setContentsMargins is not.
    QLayout* base = &hbox;
    base->setSpacing(4);
    EXPECT_EQ(hbox.spacing(), 6);
    // The same call on the FluHBoxLayout itself would have given 6 on each side, so code holding a
    // QLayout pointer has to scale its margins first.
    base->setContentsMargins(4, 4, 4, 4);
    EXPECT_EQ(hbox.contentsMargins(), QMargins(4, 4, 4, 4));

    FluGridLayout grid;
    grid.setHorizontalSpacing(10);
    grid.setVerticalSpacing(3);
    grid.setContentsMargins(2, 2, 2, 2);
    EXPECT_EQ(grid.horizontalSpacing(), 15);
    EXPECT_EQ(grid.verticalSpacing(), 4);
    EXPECT_EQ(grid.contentsMargins(), QMargins(3, 3, 3, 3));

    FluVBoxLayout vbox;
    vbox.setContentsMargins(1, 1, 1, 1);
    EXPECT_EQ(vbox.contentsMargins(), QMargins(1, 1, 1, 1)); // int(1.5) = 1

    FluPushButton button;
    button.applyStyleSheet();
    EXPECT_TRUE(button.styleSheet().contains(QStringLiteral("border:1px solid")));
    EXPECT_TRUE(button.styleSheet().contains(QStringLiteral("border-radius:3px")));

    // A scaled button for a person to compare with the ratio-one sheets.
    ensureFluApplication();
    FluPushButton scaled;
    scaled.setButtonType(FluPushButtonType::Highlight);
    scaled.setText(QStringLiteral("Start"));
    scaled.setIcon(FluIconType::Start);
    FluScale::setFixedSize(&scaled, 120, 32);
    scaled.applyStyleSheet();
    // 120 * 1.5 = 180 and 32 * 1.5 = 48.
    EXPECT_EQ(scaled.size(), QSize(180, 48));
    EXPECT_TRUE(saveTestImage(scaled.grab().toImage(), QStringLiteral("pushbutton_ratio_1_5.png")));
}

TEST(ScaledScreen, ScreenChangeRecomputesAndSignals)
{
    const int height = childScreenHeight();
    if (height == 0)
        GTEST_SKIP() << "runs in a child process";
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    FluDimension* dimension = FluDimension::getInstance();
    const float primaryRatio = dimension->getLogicPixelRatio();

    FluHBoxLayout before;
    before.setContentsMargins(10, 10, 10, 10);
    // These margins were scaled with the primary screen's ratio when they were set, and the layout
    // keeps the resulting pixels.
    const QMargins kept = before.contentsMargins();

    QSignalSpy spy(dimension, &FluDimension::pixelRatioChanged);
    dimension->onCurrentScreenChanged(screens.at(1));
    // One signal is expected at every height, also at 1080 and 1440, where the ratio is 1 before
    // and after the switch.
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toFloat(), 1.0f);
    EXPECT_EQ(dimension->getLogicPixelRatio(), 1.0f);
    EXPECT_EQ(before.contentsMargins(), kept); // set earlier, not revisited

    // Goes back to the primary screen, both to check the return and to leave its ratio in place
    // for whatever runs next in this process.
    dimension->onCurrentScreenChanged(screens.at(0));
    EXPECT_EQ(dimension->getLogicPixelRatio(), primaryRatio);
}
