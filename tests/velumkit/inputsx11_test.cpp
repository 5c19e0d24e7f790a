// Combo popups and the scroll bar's wheel under a real X server, where pointer events come from the window system:
// a click outside a popup closes it, a click on a row picks it, and a wheel turn the bar cannot follow reaches the
// bar's parent. The offscreen suite starts this program again under Xvfb for the InputsX11Child tests.
#include <gtest/gtest.h>

#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QWindow>

#include "childrun.h"
#include "flucombobox.h"
#include "flupopup.h"
#include "flupopupitem.h"
#include "fluscrollbar.h"
#include "widgettesting.h"

namespace {
using namespace WidgetTesting;

// Sends real pointer clicks and wheel turns through xdotool and checks how a combo popup and a
// scroll bar answer them. RunUnderXvfb is the entry point: it starts the program again with a
// marker variable set, and the fixture skips its tests unless it sees that marker. Inside the
// child a test shows its window, waits until it is exposed, maps widget points to screen points
// and clicks there. Input comes back through the X server some time after xdotool has ended, so
// results are polled with waitUntil instead of being read at once.
const char* const kInputsX11Variable = "TK_VELUMKIT_INPUTS_X11";
constexpr int kInputsSettleMs = 10000;
// xdotool's wheel buttons.
const char* const kWheelUp = "4";
const char* const kWheelDown = "5";

bool inInputsX11Child() { return qEnvironmentVariableIsSet(kInputsX11Variable); }

// False when the tool cannot start, runs past the time limit or exits with a code other than 0.
bool xdotool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    return tool.waitForFinished(kInputsSettleMs) && tool.exitCode() == 0;
}

// Moves the pointer to a screen point and clicks a button there.
bool clickAt(QPoint global, const char* button = "1")
{
    // The click is sent only after the move succeeded, so a failed move cannot click wherever the
    // pointer happened to be.
    return xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())})
        && xdotool({QStringLiteral("click"), QLatin1String(button)});
}

void showAt(QWidget* window, const QRect& geometry)
{
    window->setGeometry(geometry);
    window->show();
    // windowHandle() is null until the native window exists, hence the check before isExposed(). A
    // click sent before the window is on screen would miss it.
    ASSERT_TRUE(
        waitUntil([&] { return window->windowHandle() && window->windowHandle()->isExposed(); }, kInputsSettleMs));
}

// Counts the wheel events that reach a widget.
class WheelEvents : public QObject {
public:
    explicit WheelEvents(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Wheel)
            ++count;
        // Returning false lets the event go on to the widget, so counting does not change how it
        // is handled.
        return false;
    }
};

class InputsX11Child : public ThemedTest {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so an ordinary run never calls
        // xdotool.
        if (!inInputsX11Child())
            GTEST_SKIP() << "runs under Xvfb in a child process";
        ThemedTest::SetUp();
    }
};
} // namespace

TEST(InputsOnX11, RunUnderXvfb)
{
    if (inInputsX11Child())
        GTEST_SKIP() << "inside the child";
    for (const char* tool : {"Xvfb", "xdotool"})
        ASSERT_FALSE(QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            << tool << " is missing: scripts/setup.sh installs it";
    const ChildRun run = runChild(QStringLiteral("InputsX11Child.*"),
                                  {{QString::fromLatin1(kInputsX11Variable), QStringLiteral("1")},
                                   {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")}},
                                  {QStringLiteral(TK_SOURCE_DIR "/tests/tools/xvfb_run_free.sh"), QStringLiteral("-a"),
                                   QStringLiteral("-s"), QStringLiteral("-screen 0 1280x800x24")});
    // The 2 stands for the two InputsX11Child tests below; change it when one is added or removed.
    EXPECT_TRUE(run.passed(2)) << run.output.toStdString();
}

TEST_F(InputsX11Child, PopupClosesOnAClickOutsideAndPicksOnARow)
{
    QWidget window;
    auto* combo = new FluComboBox(&window);
    combo->setItemTexts({QStringLiteral("Cut"), QStringLiteral("Fill"), QStringLiteral("Image")});
    combo->setGeometry(40, 40, 200, 32);
    combo->applyStyleSheet();
    showAt(&window, QRect(100, 100, 400, 300));
    QSignalSpy changed(combo, &FluComboBox::indexChanged);

    ASSERT_TRUE(clickAt(combo->mapToGlobal(QPoint(100, 16))));
    // The popup is looked up again on each poll, so it may be created as late as the click itself.
    ASSERT_TRUE(waitUntil([&] { return combo->findChild<FluPopup*>() && combo->findChild<FluPopup*>()->isVisible(); },
                          kInputsSettleMs));
    auto* popup = combo->findChild<FluPopup*>();
    // The window covers x 100 to 499 and y 100 to 399, so (900, 600) is outside it yet still on
    // the 1280x800 screen.
    ASSERT_TRUE(clickAt(QPoint(900, 600)));
    EXPECT_TRUE(waitUntil([&] { return !popup->isVisible(); }, kInputsSettleMs));
    EXPECT_EQ(changed.count(), 0);

    ASSERT_TRUE(clickAt(combo->mapToGlobal(QPoint(100, 16))));
    ASSERT_TRUE(waitUntil([&] { return popup->isVisible(); }, kInputsSettleMs));
    FluPopupItem* third = nullptr;
    // Rows are matched by their own index, not by the order findChildren returns them in; index 2
    // is "Image".
    for (auto* row : popup->findChildren<FluPopupItem*>())
        if (row->getIndex() == 2)
            third = row;
    ASSERT_NE(third, nullptr);
    ASSERT_TRUE(waitUntil([&] { return third->isVisible(); }, kInputsSettleMs));
    ASSERT_TRUE(clickAt(third->mapToGlobal(third->rect().center())));
    EXPECT_TRUE(waitUntil([&] { return changed.count() == 1; }, kInputsSettleMs));
    EXPECT_EQ(combo->getIndex(), 2);
    EXPECT_EQ(combo->getText(), QStringLiteral("Image"));
    // Not polled: the popup must already be hidden once the index change has been seen.
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(InputsX11Child, WheelTheBarCannotFollowReachesItsParent)
{
    QWidget window;
    auto* bar = new FluScrollBar(Qt::Vertical, &window);
    bar->setRange(0, 100);
    bar->setGeometry(20, 20, 10, 200);
    WheelEvents parentWheels(&window);
    showAt(&window, QRect(100, 100, 200, 260));
    const QPoint onBar = bar->mapToGlobal(QPoint(5, 100));

    // The value starts at 0, the bottom of the range, so turning up cannot move the bar and the
    // event has to pass on to the window.
    ASSERT_TRUE(clickAt(onBar, kWheelUp));
    EXPECT_TRUE(waitUntil([&] { return parentWheels.count > 0; }, kInputsSettleMs));
    EXPECT_EQ(bar->value(), 0);

    // One turn may have delivered more than one event, so the second half compares with this count
    // instead of a fixed number.
    const int before = parentWheels.count;
    ASSERT_TRUE(clickAt(onBar, kWheelDown));
    EXPECT_TRUE(waitUntil([&] { return bar->value() > 0; }, kInputsSettleMs));
    EXPECT_EQ(parentWheels.count, before);
}
