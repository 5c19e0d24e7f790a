// The widgets at a logical pixel ratio of 1.5, in a child process whose primary screen is 2160 lines high.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTabBar>

#include "childrun.h"
#include "fluappbar.h"
#include "flucheckbox.h"
#include "fludimension.h"
#include "fluhomebutton.h"
#include "flulineedit.h"
#include "flupushbutton.h"
#include "fluscale.h"
#include "flutext.h"
#include "flutoolbutton.h"
#include "fluwindow.h"
#include "testoutput.h"
#include "widgettesting.h"

namespace {
// Checks text, sheet and widget sizes at ratio 1.5 in a second process, which the parent test
// starts with this variable set and two offscreen screens. The child tests are plain tests without
// a fixture, so each one begins by skipping outside the child and then makes sure the application
// exists. They share the FluDimension singleton, so a test that switches the screen has to switch
// back before it ends.
const char* const kScaledChildVariable = "TK_VELUMKIT_SCALED_WIDGETS";

bool inScaledChild() { return qEnvironmentVariableIsSet(kScaledChildVariable); }
} // namespace

TEST(ScaledWidgets, RunAtRatioOneAndAHalfInAChild)
{
    // Keeps a child from starting a child of its own.
    if (inScaledChild())
        GTEST_SKIP() << "inside a child";
    // The offscreen platform takes the screen named first in name order as primary.
    const QString platform =
        offscreenPlatform(QStringLiteral("screens_scaled_widgets.json"), QStringLiteral(R"({"screens":[
        {"name":"main","x":0,"y":0,"width":3840,"height":2160,"logicalDpi":96,"dpr":1},
        {"name":"side","x":3840,"y":0,"width":1920,"height":1080,"logicalDpi":96,"dpr":1}]})"));
    const ChildRun run = runChild(QStringLiteral("ScaledWidgetsChild.*"),
                                  {{QString::fromLatin1(kScaledChildVariable), QStringLiteral("1")},
                                   {QStringLiteral("QT_QPA_PLATFORM"), platform}});
    // Five is the number of ScaledWidgetsChild tests; a new one needs this count raised.
    EXPECT_TRUE(run.passed(5)) << run.output.toStdString();
}

TEST(ScaledWidgetsChild, TextSizesAndSheets)
{
    if (!inScaledChild())
        GTEST_SKIP() << "runs in a child process";
    ensureFluApplication();
    // Checks the screen before the ratio, so a platform that picked the wrong primary screen is
    // told apart from a wrong calculation.
    ASSERT_EQ(QGuiApplication::primaryScreen()->size().height(), 2160);
    ASSERT_FLOAT_EQ(FluDimension::getInstance()->getLogicPixelRatio(), 1.5f);
    FluText text(QStringLiteral("Speed"));
    EXPECT_EQ(text.font().pixelSize(), 21);
    // The second argument decides about scaling: with true, 12 becomes 12 * 1.5 = 18, and with
    // false it stays 12.
    text.setTextSize(12, true);
    EXPECT_EQ(text.font().pixelSize(), 18);
    text.setTextSize(12, false);
    EXPECT_EQ(text.font().pixelSize(), 12);
    text.applyStyleSheet();
    // The sheet still carries 21 although the font was last set to 12, so setTextSize does not
    // feed the sheet.
    EXPECT_TRUE(text.styleSheet().contains(QStringLiteral("font-size:21px")));

    FluLineEdit edit;
    edit.applyStyleSheet();
    EXPECT_TRUE(edit.styleSheet().contains(QStringLiteral("border: 1px solid")));
    EXPECT_TRUE(edit.styleSheet().contains(QStringLiteral("border-radius: 3px")));
    EXPECT_TRUE(edit.styleSheet().contains(QStringLiteral("font-size: 19px")));
    FluScale::setFixedSize(&edit, 100, 20);
    EXPECT_EQ(edit.size(), QSize(150, 30));

    FluToolButton tool;
    tool.applyStyleSheet();
    EXPECT_TRUE(tool.styleSheet().contains(QStringLiteral("border-radius:6px")));
    EXPECT_TRUE(tool.styleSheet().contains(QStringLiteral("font-size:21px")));
}

TEST(ScaledWidgetsChild, SheetsFollowARatioChange)
{
    if (!inScaledChild())
        GTEST_SKIP() << "runs in a child process";
    ensureFluApplication();
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    FluPushButton button;
    button.applyStyleSheet();
    EXPECT_TRUE(button.styleSheet().contains(QStringLiteral("border-radius:3px")));
    // A sheet built for one ratio is not handed out for another.
    FluDimension::getInstance()->onCurrentScreenChanged(screens.at(1));
    button.applyStyleSheet();
    // A plain expectation, so a failure here still lets the switch back to the first screen run.
    EXPECT_TRUE(button.styleSheet().contains(QStringLiteral("border-radius:2px")));
    // Restores 1.5 for the tests that follow in this process and shows that going back works as
    // well: 2 * 1.5 = 3.
    FluDimension::getInstance()->onCurrentScreenChanged(screens.at(0));
    button.applyStyleSheet();
    EXPECT_TRUE(button.styleSheet().contains(QStringLiteral("border-radius:3px")));
}

TEST(ScaledWidgetsChild, CheckBoxTextOffsetAndGlyphSize)
{
    if (!inScaledChild())
        GTEST_SKIP() << "runs in a child process";
    ensureFluApplication();
    FluCheckBox box(QStringLiteral("Air"));
    EXPECT_EQ(box.font().pixelSize(), 21);
    // Asked without an option or a widget, so the box's style has to answer from what it holds
    // itself.
    EXPECT_EQ(box.style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing), 15);
    EXPECT_EQ(box.style()->pixelMetric(QStyle::PM_IndicatorWidth), 21); // unscaled
    FluScale::setFixedWidth(&box, 100);
    EXPECT_EQ(box.width(), 150);
}

TEST(ScaledWidgetsChild, PicturesAndGlyphBoxes)
{
    if (!inScaledChild())
        GTEST_SKIP() << "runs in a child process";
    ensureFluApplication();
    FluToolButton tool;
    QPixmap wide(40, 10);
    wide.fill(Qt::blue);
    tool.setIcon(wide, 20);
    // The source is 40 by 10 but the result is square, 20 * 1.5 = 30 on a side: the requested size
    // decides, not the shape of the picture.
    EXPECT_EQ(tool.findChildren<QLabel*>().value(0)->pixmap().size(), QSize(30, 30));

    FluHomeButton home;
    home.setIconSize(20);
    QLabel* icon = home.findChildren<QLabel*>().value(0);
    EXPECT_EQ(icon->font().pixelSize(), 30);
    EXPECT_EQ(icon->size(), QSize(20, 20));
}

TEST(ScaledWidgetsChild, AppBarAndTabsScale)
{
    if (!inScaledChild())
        GTEST_SKIP() << "runs in a child process";
    ensureFluApplication();
    FluWindow window;
    FluAppBar* bar = window.getAppBar();
    EXPECT_EQ(bar->height(), 60);
    // The top margin equals the bar's height, so the window's content starts right below the bar;
    // the two must scale together.
    EXPECT_EQ(window.contentsMargins().top(), 60);
    auto* tabs = bar->findChild<QTabBar*>(QStringLiteral("ProjectTabBar"));
    EXPECT_EQ(tabs->maximumWidth(), 84);
    bar->addProjectTab(QStringLiteral("Plate"));
    EXPECT_EQ(tabs->tabRect(0).size(), QSize(84, 60));
    // The added project is the tab at index 1, behind the first one, which keeps the width of 84.
    // A missing tab would give an invalid rectangle and fail here.
    EXPECT_EQ(tabs->tabRect(1).size(), QSize(147, 60));
    window.resize(900, 300);
    window.show();
    EXPECT_TRUE(saveTestImage(window.grab().toImage(), QStringLiteral("frame_ratio_1_5.png")));
}
