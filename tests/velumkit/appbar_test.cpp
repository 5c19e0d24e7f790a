// App bar: project tabs, window buttons and flags, border hover, double-click, the close policy and the animated
// close, offscreen; the real window-manager moves live in the X11 test.
#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QHoverEvent>
#include <QLabel>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QTabBar>
#include <QtTest/qtestspontaneevent.h>

#include "fluappbar.h"
#include "fluiconbutton.h"
#include "flutext.h"
#include "fluwindow.h"
#include "fluwindowbutton.h"
#include "testoutput.h"
#include "widgettesting.h"

namespace {
using namespace WidgetTesting;

// Puts a FluAppBar on a plain window and checks what it does to that window: flags, margins,
// cursor, maximised state and closing. The helpers reach the bar's inner widgets through
// findChild, by type or object name, so those names and the creation order are part of what the
// tests rely on. Hover, close and double-click events are sent to the window rather than to the
// bar, and take effect before the send returns, so each check can follow at once. The animated
// close runs on a manual clock instead of real time, and the last test renders a whole FluWindow
// in both themes.
QTabBar* projectTabs(FluAppBar* bar) { return bar->findChild<QTabBar*>(QStringLiteral("ProjectTabBar")); }

// The tests index this list: 0 add, 1 workflow, 2 minimise, 3 maximise. The close button is a
// FluIconButton and so is not in it.
QList<FluWindowButton*> windowButtons(FluAppBar* bar) { return bar->findChildren<FluWindowButton*>(); }

void hoverAt(QWidget* window, QPoint pos)
{
    // The old position is given as equal to the new one, so only the position itself can decide
    // the outcome.
    QHoverEvent hover(QEvent::HoverMove, QPointF(pos), window->mapToGlobal(QPointF(pos)), QPointF(pos));
    QApplication::sendEvent(window, &hover);
}

// A close the window system asks for, as when the user closes from the task bar.
bool spontaneousClose(QWidget* window)
{
    // A new event starts out accepted, so a false result means that a handler refused it.
    QCloseEvent close;
    QSpontaneKeyEvent::setSpontaneous(&close);
    // Goes through notify because sendEvent would clear the spontaneous mark again.
    QCoreApplication::instance()->notify(window, &close);
    return close.isAccepted();
}

class FluAppBarTest : public ThemedTest {
protected:
    void SetUp() override
    {
        ThemedTest::SetUp();
        // Sized before the bar is built: the first test expects the bar to be 800 wide without any
        // resize or show.
        window.resize(800, 500);
        // The window owns the bar and is itself a member, so each test gets a new pair and nothing
        // is deleted by hand.
        bar = new FluAppBar(&window);
    }

    QWidget window;
    FluAppBar* bar = nullptr;
};
} // namespace

TEST_F(FluAppBarTest, BuildsAFramelessWindowWithHomeTabAndButtons)
{
    EXPECT_EQ(bar->objectName(), QStringLiteral("FluAppBar"));
    EXPECT_EQ(bar->height(), 40);
    EXPECT_EQ(bar->getAppBarHeight(), 40);
    EXPECT_EQ(bar->width(), 800);
    // The top margin equals the bar height, which keeps the window's contents clear of the bar.
    EXPECT_EQ(window.contentsMargins(), QMargins(0, 40, 0, 0));
    const Qt::WindowFlags flags = window.windowFlags();
    for (Qt::WindowType flag : {Qt::FramelessWindowHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                Qt::WindowCloseButtonHint})
        EXPECT_TRUE(flags.testFlag(flag)) << flag;
    EXPECT_EQ(bar->styleSheet(), QStringLiteral("#FluAppBar{background-color:#2D2F33;}"));
    EXPECT_EQ(int(bar->getWindowButtonFlags()), 63);

    QTabBar* tabs = projectTabs(bar);
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(bar->getProjectTabCount(), 1);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Home"));
    EXPECT_TRUE(tabs->tabsClosable());
    // Tabs are closable in general, yet Home must not be. Both sides are checked because the style
    // decides on which side a close button sits.
    EXPECT_EQ(tabs->tabButton(0, QTabBar::RightSide), nullptr);
    EXPECT_EQ(tabs->tabButton(0, QTabBar::LeftSide), nullptr);
    // The narrow limit holds while Home is the only tab; the next test sees it lifted and set
    // again.
    EXPECT_EQ(tabs->maximumWidth(), 56);
    EXPECT_EQ(tabs->height(), 40);

    // Without a window title the title label stays hidden.
    EXPECT_TRUE(bar->findChild<FluText*>()->isHidden());
    const auto buttons = windowButtons(bar);
    ASSERT_EQ(buttons.size(), 4); // add, workflow, minimise, maximise
    EXPECT_TRUE(buttons.at(1)->isHidden());
    EXPECT_EQ(buttons.at(1)->text(), QStringLiteral("Workflow"));
    EXPECT_EQ(buttons.at(1)->size(), QSize(112, 40));
    auto* close = bar->findChild<FluIconButton*>();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->size(), QSize(40, 40));
    EXPECT_EQ(close->getAwesome(), FluIconType::WindowClose);
    EXPECT_EQ(close->font().pixelSize(), 18);
    EXPECT_EQ(close->getLightHoverColor(), QColor(232, 17, 35));
    EXPECT_EQ(close->getDarkIconColor(), QColor(192, 192, 193));
    // In a dialog, Enter can press an auto-default button, which here would close the window.
    EXPECT_FALSE(close->autoDefault());
}

TEST_F(FluAppBarTest, ProjectTabsAddSelectAndCloseBackToHomeWidth)
{
    QSignalSpy current(bar, &FluAppBar::projectTabCurrentChanged);
    QTabBar* tabs = projectTabs(bar);
    // Hidden on purpose, to show that adding a tab brings the tab bar back.
    tabs->hide();
    bar->addProjectTab(QString());
    EXPECT_FALSE(tabs->isHidden());
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Untitled"));
    // The new tab becomes current, so the signal comes once and carries index 1, next to Home at
    // 0.
    ASSERT_EQ(current.count(), 1);
    EXPECT_EQ(current.at(0).at(0).toInt(), 1);
    // 16777215 is Qt's largest widget size, that is, no limit.
    EXPECT_EQ(tabs->maximumWidth(), 16777215);
    bar->addProjectTab(QStringLiteral("Bracket"));
    EXPECT_EQ(bar->getProjectTabCount(), 3);
    EXPECT_EQ(current.last().at(0).toInt(), 2);

    // The project tabs have close buttons; closing one removes it before the signal.
    int widthAtSignal = -1, countAtSignal = -1;
    QList<int> closed;
    QObject::connect(bar, &FluAppBar::projectTabCloseRequested, [&](int index) {
        closed << index;
        // Sampled inside the handler, since a look after the click could not tell whether the
        // removal came before or after the signal.
        widthAtSignal = tabs->maximumWidth();
        countAtSignal = tabs->count();
    });
    auto closeTab = [tabs](int index) {
        auto* button = qobject_cast<QAbstractButton*>(tabs->tabButton(index, QTabBar::RightSide));
        // A failed assertion leaves only this lambda; the test itself goes on, and the missing
        // entry in closed then shows.
        ASSERT_NE(button, nullptr);
        button->click();
    };
    // Closes the last tab first, so index 1 still means the same tab. The count goes from 3 to 2
    // with no width limit, then to 1, where the limit of 56 returns.
    closeTab(2);
    EXPECT_EQ(closed, QList<int>{2});
    EXPECT_EQ(widthAtSignal, 16777215);
    closeTab(1);
    EXPECT_EQ(closed, (QList<int>{2, 1}));
    EXPECT_EQ(countAtSignal, 1);
    EXPECT_EQ(widthAtSignal, 56);
}

TEST_F(FluAppBarTest, CloseButtonAndWindowSystemCloseFollowTheClosePolicy)
{
    window.show();
    auto* close = bar->findChild<FluIconButton*>();
    QSignalSpy closeClicked(bar, &FluAppBar::closeButtonClicked);

    // Default: the window system's close goes ahead and the close button closes.
    EXPECT_TRUE(spontaneousClose(&window));
    EXPECT_EQ(closeClicked.count(), 0);

    // The accepted event above did not hide the window, because hiding is the work of
    // QWidget::close and only the event was sent.
    bar->setIsDefaultClosed(false);
    EXPECT_FALSE(spontaneousClose(&window));
    EXPECT_EQ(closeClicked.count(), 1);
    EXPECT_TRUE(window.isVisible());
    // With the policy off the button asks the owner through the same signal and closes nothing
    // itself.
    close->click();
    EXPECT_EQ(closeClicked.count(), 2);
    EXPECT_TRUE(window.isVisible());

    // A minimised window is restored before the owner is asked.
    window.showMinimized();
    ASSERT_TRUE(window.isMinimized());
    EXPECT_FALSE(spontaneousClose(&window));
    EXPECT_FALSE(window.isMinimized());
    EXPECT_EQ(closeClicked.count(), 3);

    // A close the program asks for goes ahead.
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
    // The count stays at 3 although the policy is still off: close() sends an event without the
    // spontaneous mark.
    EXPECT_EQ(closeClicked.count(), 3);

    bar->setIsDefaultClosed(true);
    window.show();
    close->click();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(FluAppBarTest, TitleFollowsTheWindowTitleAndItsFlag)
{
    auto* title = bar->findChild<FluText*>();
    // The title's own layout is the first item of the bar's layout; its left margin is what the
    // test follows, 20 with the title shown and 0 with it hidden.
    auto* titleLayout = qobject_cast<QHBoxLayout*>(bar->layout()->itemAt(0)->layout());
    ASSERT_NE(titleLayout, nullptr);
    window.setWindowTitle(QStringLiteral("Laser job"));
    EXPECT_EQ(title->text(), QStringLiteral("Laser job"));
    EXPECT_FALSE(title->isHidden());
    EXPECT_EQ(title->font().weight(), QFont::Bold);
    EXPECT_EQ(titleLayout->contentsMargins().left(), 20);

    bar->setWindowButtonFlag(FluAppBarType::WindowTitleHint, false);
    EXPECT_TRUE(title->isHidden());
    EXPECT_EQ(titleLayout->contentsMargins().left(), 0);
    // A new title updates the text of the hidden label but must not bring the label back, as the
    // flag is still off.
    window.setWindowTitle(QStringLiteral("Laser job 2"));
    EXPECT_TRUE(title->isHidden());
    EXPECT_EQ(title->text(), QStringLiteral("Laser job 2"));
    EXPECT_EQ(titleLayout->contentsMargins().left(), 0);

    // Flags govern every button but the workflow button.
    bar->setWindowButtonFlags(FluAppBarType::CloseButtonHint | FluAppBarType::ProjectTabBarHint);
    const auto buttons = windowButtons(bar);
    // isHidden tells an explicit hide even though the window is never shown; isVisible would be
    // false for every button here.
    EXPECT_TRUE(buttons.at(0)->isHidden());
    EXPECT_TRUE(buttons.at(2)->isHidden());
    EXPECT_TRUE(buttons.at(3)->isHidden());
    EXPECT_FALSE(projectTabs(bar)->isHidden());
    EXPECT_FALSE(bar->findChild<FluIconButton*>()->isHidden());
    bar->setWorkflowButtonVisible(true);
    bar->setWindowButtonFlags({});
    EXPECT_FALSE(buttons.at(1)->isHidden());
}

TEST_F(FluAppBarTest, BorderHoverSetsEdgesAndCursorUnlessFixedOrMaximised)
{
    window.show();
    // The last rows pin the limits of the edge strip in the 800 wide window: x 7 and 793 count as
    // border, 8 and 792 do not. Points on two edges at once expect a diagonal cursor.
    const struct {
        QPoint at;
        Qt::CursorShape cursor;
    } cases[] = {
        {{3, 250}, Qt::SizeHorCursor},   {{796, 250}, Qt::SizeHorCursor}, {{400, 3}, Qt::SizeVerCursor},
        {{400, 496}, Qt::SizeVerCursor}, {{3, 3}, Qt::SizeFDiagCursor},   {{796, 496}, Qt::SizeFDiagCursor},
        {{796, 3}, Qt::SizeBDiagCursor}, {{3, 496}, Qt::SizeBDiagCursor}, {{400, 250}, Qt::ArrowCursor},
        {{8, 250}, Qt::ArrowCursor},     {{7, 250}, Qt::SizeHorCursor},   {{792, 250}, Qt::ArrowCursor},
        {{793, 250}, Qt::SizeHorCursor},
    };
    for (const auto& c : cases) {
        // Leaving the border first clears the edges of the previous case, so each row is judged on
        // its own.
        hoverAt(&window, QPoint(400, 250)); // start from the inside
        window.setCursor(Qt::ArrowCursor);
        hoverAt(&window, c.at);
        EXPECT_EQ(window.cursor().shape(), c.cursor) << c.at.x() << "," << c.at.y();
    }

    // Fixed size or maximised: border hovers change neither the edges nor the cursor.
    hoverAt(&window, QPoint(400, 250));
    bar->setIsFixedSize(true);
    // A shape that no border case uses, so finding it unchanged shows that the hover left the
    // cursor alone.
    window.setCursor(Qt::IBeamCursor);
    hoverAt(&window, QPoint(3, 250));
    EXPECT_EQ(window.cursor().shape(), Qt::IBeamCursor);

    bar->setIsFixedSize(false);
    // With the fixed size lifted, only the maximised state can hold the cursor back now.
    window.showMaximized();
    hoverAt(&window, QPoint(3, 250));
    EXPECT_EQ(window.cursor().shape(), Qt::IBeamCursor);
}

TEST_F(FluAppBarTest, FixedSizeKeepsEarlierFlagsAndShowsAVisibleWindowAgain)
{
    QWidget fresh;
    fresh.setWindowFlags(Qt::Window);
    auto* freshBar = new FluAppBar(&fresh);
    // Set after the bar was built, so this flag did not come from the bar and would be lost if the
    // flags were replaced instead of added to.
    fresh.setWindowFlag(Qt::WindowStaysOnTopHint);
    fresh.show();
    QSignalSpy fixedChanged(freshBar, &FluAppBar::pIsFixedSizeChanged);
    freshBar->setIsFixedSize(true);
    // Qt hides a shown widget when its window flags change, so being visible means the window was
    // shown again.
    EXPECT_TRUE(fresh.isVisible());
    EXPECT_TRUE(fresh.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(fresh.windowFlags().testFlag(Qt::FramelessWindowHint));
    // Flags set earlier are not cleared, so the maximise hint of construction stays.
    EXPECT_TRUE(fresh.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(freshBar->getIsFixedSize());
    EXPECT_EQ(fixedChanged.count(), 1);
}

TEST_F(FluAppBarTest, DoubleClickOnTheFreeBarTogglesMaximised)
{
    window.show();
    // The event goes to the window, so the point on the tab bar has to be mapped into window
    // coordinates.
    QTabBar* tabs = projectTabs(bar);
    // On the tab bar: nothing.
    sendMouse(&window, QEvent::MouseButtonDblClick, tabs->mapTo(&window, QPoint(10, 10)));
    EXPECT_FALSE(window.isMaximized());
    // On the free area between the add button and the window buttons.
    sendMouse(&window, QEvent::MouseButtonDblClick, QPoint(400, 20));
    EXPECT_TRUE(window.isMaximized());
    sendMouse(&window, QEvent::MouseButtonDblClick, QPoint(400, 20));
    EXPECT_FALSE(window.isMaximized());
    // Below the bar: nothing.
    sendMouse(&window, QEvent::MouseButtonDblClick, QPoint(400, 200));
    EXPECT_FALSE(window.isMaximized());
}

TEST_F(FluAppBarTest, WindowButtonsMinimiseAndToggleMaximisedWithAFixedGlyph)
{
    window.show();
    const auto buttons = windowButtons(bar);
    FluWindowButton* maximise = buttons.at(3);
    // The same glyph is expected before and after maximising: the button does not switch to a
    // restore symbol.
    EXPECT_EQ(maximise->property("FluIconType").toString(), QString(QChar(0xE940)));
    maximise->click();
    EXPECT_TRUE(window.isMaximized());
    EXPECT_EQ(maximise->property("FluIconType").toString(), QString(QChar(0xE940)));
    maximise->click();
    EXPECT_FALSE(window.isMaximized());
    buttons.at(2)->click();
    EXPECT_TRUE(window.isMinimized());

    QSignalSpy add(bar, &FluAppBar::projectTabAddClicked);
    QSignalSpy workflow(bar, &FluAppBar::workflowButtonClicked);
    buttons.at(0)->click();
    // The workflow button is hidden at this point, but click() asks only whether a button is
    // enabled, so the signal still comes.
    buttons.at(1)->click();
    EXPECT_EQ(add.count(), 1);
    EXPECT_EQ(workflow.count(), 1);
    EXPECT_EQ(bar->getProjectTabCount(), 1); // the add button adds nothing itself
}

TEST_F(FluAppBarTest, PropertiesNotifyOnEverySetAndHeightMovesTheContents)
{
    QSignalSpy stayTop(bar, &FluAppBar::pIsStayTopChanged);
    QSignalSpy onlyMinClose(bar, &FluAppBar::pIsOnlyAllowMinAndCloseChanged);
    QSignalSpy defaultClosed(bar, &FluAppBar::pIsDefaultClosedChanged);
    QSignalSpy height(bar, &FluAppBar::pAppBarHeightChanged);
    bar->setIsStayTop(false);
    // The same value again gives a second signal, so a listener must not take the signal as proof
    // of a change.
    bar->setIsStayTop(false);
    bar->setIsOnlyAllowMinAndClose(true);
    bar->setIsDefaultClosed(true);
    EXPECT_EQ(stayTop.count(), 2);
    EXPECT_EQ(onlyMinClose.count(), 1);
    EXPECT_EQ(defaultClosed.count(), 1);
    EXPECT_TRUE(bar->getIsOnlyAllowMinAndClose());

    bar->setAppBarHeight(52);
    EXPECT_EQ(bar->height(), 52);
    EXPECT_EQ(bar->getAppBarHeight(), 52);
    EXPECT_EQ(window.contentsMargins().top(), 52);
    EXPECT_EQ(height.count(), 1);

    bar->setBarStyle(FluAppBarType::DialogBar);
    EXPECT_EQ(bar->styleSheet(), QStringLiteral("#FluAppBar{background-color:#F7F7F7;}"));
    // A value outside the enumeration gets the default dark style.
    bar->setBarStyle(static_cast<FluAppBarType::BarType>(7));
    EXPECT_EQ(bar->styleSheet(), QStringLiteral("#FluAppBar{background-color:#2D2F33;}"));

    // Shown before the resize, because Qt holds back a hidden widget's resize event until it is
    // shown.
    window.show();
    window.resize(640, 400);
    EXPECT_EQ(bar->width(), 640);
    // Lays the bar out at once; the button rectangles could otherwise still belong to the old
    // width.
    bar->layout()->activate();
    // QRect::right() is the last column inside, so 639 in a width of 640, and one more is the next
    // button's left. Close, maximise and minimise thus stand without gaps from the right edge
    // inwards.
    EXPECT_EQ(bar->getCloseButtonRect().right(), 639);
    EXPECT_EQ(bar->getMaxButtonRect().right() + 1, bar->getCloseButtonRect().left());
    EXPECT_EQ(bar->getMinButtonRect().right() + 1, bar->getMaxButtonRect().left());
}

TEST_F(FluAppBarTest, HomeTabCanBeDisabledAndTabsMadeUnclosable)
{
    bar->addProjectTab(QStringLiteral("One"));
    QTabBar* tabs = projectTabs(bar);
    bar->setProjectHomeTabEnabled(false);
    EXPECT_FALSE(tabs->isTabEnabled(0));
    bar->setProjectTabsClosable(false);
    EXPECT_EQ(tabs->tabButton(1, QTabBar::RightSide), nullptr);
    bar->setProjectTabsClosable(true);
    EXPECT_NE(tabs->tabButton(1, QTabBar::RightSide), nullptr);
    // Making tabs closable again makes QTabBar give every tab a close button, so Home's has to be
    // taken away once more.
    EXPECT_EQ(tabs->tabButton(0, QTabBar::RightSide), nullptr);
    bar->setProjectAddButtonVisible(false);
    EXPECT_TRUE(windowButtons(bar).at(0)->isHidden());
}

TEST_F(FluAppBarTest, AnimatedCloseFadesShrinksAboutTheCentreThenCloses)
{
    // Created before the close starts, so that the animations run on it from their first step.
    ManualAnimationClock clock;
    window.setGeometry(100, 100, 800, 500);
    window.show();
    bar->closeWindow();
    QPropertyAnimation* shrink = nullptr;
    for (auto* animation : window.findChildren<QPropertyAnimation*>())
        if (animation->propertyName() == "geometry")
            shrink = animation;
    ASSERT_NE(shrink, nullptr);
    // 0.7 of the size, centred on ((100 + 899) / 2, (100 + 599) / 2).
    EXPECT_EQ(shrink->endValue().toRect(), QRect(220, 175, 560, 350));
    EXPECT_EQ(shrink->duration(), 250);
    EXPECT_EQ(shrink->easingCurve().type(), QEasingCurve::InOutSine);

    // 125 of 250 ms is half way, where the InOutSine curve is at exactly 0.5.
    clock.advanceBy(125);
    EXPECT_NEAR(window.windowOpacity(), 0.5, 0.02);
    // Midway from 100 to 220 is 160 and from 100 to 175 is 137.5, cut to 137; the width goes from
    // 800 to 680 and the height from 500 to 425.
    EXPECT_EQ(window.geometry(), QRect(160, 137, 680, 425)); // half way
    EXPECT_TRUE(window.isVisible());
    // Brings the total to 325 ms, past the end, and only then is the window closed.
    clock.advanceBy(200);
    EXPECT_FALSE(window.isVisible());

    // A fixed-size window only fades.
    QWidget fixedWindow;
    auto* fixedBar = new FluAppBar(&fixedWindow);
    fixedBar->setIsFixedSize(true);
    fixedWindow.setGeometry(50, 60, 300, 200);
    fixedWindow.show();
    fixedBar->closeWindow();
    for (auto* animation : fixedWindow.findChildren<QPropertyAnimation*>())
        EXPECT_NE(animation->propertyName(), "geometry");
    clock.advanceBy(300);
    EXPECT_FALSE(fixedWindow.isVisible());
}

TEST_F(FluAppBarTest, RenderedFrameInBothThemes)
{
    // Each round builds its own window after the theme is set, so nothing is carried over from the
    // other theme.
    for (FluThemeType::ThemeMode theme : {FluThemeType::Light, FluThemeType::Dark}) {
        FluTheme::getInstance()->setThemeMode(theme);
        FluWindow frame;
        frame.resize(900, 160);
        auto* content = new QLabel(theme == FluThemeType::Dark ? QStringLiteral("  Dark theme: the bar stays dark")
                                                               : QStringLiteral("  Light theme"));
        frame.setCentralWidget(content);
        frame.getAppBar()->addProjectTab(QStringLiteral("Bracket.tkp"));
        // Written as UTF-8 bytes, so the title does not depend on the encoding of the source file.
        frame.getAppBar()->addProjectTab(QString::fromUtf8("\xe6\x9c\xa8\xe7\x9b\x92\xe8\xae\xbe\xe8\xae\xa1"));
        frame.getAppBar()->addProjectTab(QStringLiteral("A project title far too long for its tab"));
        frame.show();
        QCoreApplication::processEvents();
        const QImage image = frame.grab().toImage();
        EXPECT_TRUE(saveTestImage(
            image, theme == FluThemeType::Dark ? "frame_offscreen_dark.png" : "frame_offscreen_light.png"));
        // The bar is dark in both themes and the current tab is lit.
        EXPECT_TRUE(near(pixel(image, QPoint(600, 5)), QColor(0x2D, 0x2F, 0x33)));
    }
}
