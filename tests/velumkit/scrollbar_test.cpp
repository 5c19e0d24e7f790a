// Scroll bar and scroll area: smooth wheel steps and their limits, range animation, the hover expansion, the
// overlay mirror of another area's bar, the context menu, and the area's drag and overshoot settings.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QScroller>
#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "fluscrollarea.h"
#include "fluscrollbar.h"
#include "fluscrollbarstyle.h"
#include "menutesting.h"
#include "messagecatcher.h"
#include "testoutput.h"
#include "widgettesting.h"

namespace {
using namespace WidgetTesting;
using namespace MenuTesting;

// Drives the bars and areas through sent events and checks the values, ranges, signals and colours
// that come out. Tests that step an animation create a ManualAnimationClock before their widgets
// and advance it by hand, so the motion can be looked at halfway and past its end. The fixture
// pins the wheel line count to 3, on which the expected distances rest, and puts the former count
// back afterwards. wheel() hands a turn straight to one widget and reports whether it was
// accepted, and longList() fills a list with as many rows as a test needs.
class FluScrollBarTest : public ThemedTest {
protected:
    void SetUp() override
    {
        ThemedTest::SetUp();
        // The line count belongs to the whole application, not to one widget. Without saving it
        // here, a later test in the same process would inherit the 3 set below, or the 1 that one
        // test sets for itself.
        m_wheelLines = QApplication::wheelScrollLines();
        QApplication::setWheelScrollLines(3);
    }
    void TearDown() override
    {
        QApplication::setWheelScrollLines(m_wheelLines);
        ThemedTest::TearDown();
    }

private:
    int m_wheelLines = 3;
};

// Sends a vertical wheel turn; returns whether the receiver accepted it.
bool wheel(QWidget* widget, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPointF at(2, 2);
    // The turn goes into the angle delta, where 120 is one notch of a common wheel; the pixel
    // delta stays null, as with a plain mouse. A negative delta turns towards larger values.
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    // sendEvent() delivers before it returns, so the event can live on the stack and its accepted
    // flag can be read straight afterwards.
    QApplication::sendEvent(widget, &event);
    return event.isAccepted();
}

// The list has no parent, so the caller owns it; the tests hold it in a unique_ptr.
QListWidget* longList(int rows)
{
    auto* list = new QListWidget();
    for (int i = 0; i < rows; ++i)
        list->addItem(QStringLiteral("Row %1").arg(i));
    return list;
}
} // namespace

TEST_F(FluScrollBarTest, PlainBarDefaults)
{
    FluScrollBar bar;
    EXPECT_EQ(bar.objectName(), QStringLiteral("FluScrollBar"));
    EXPECT_EQ(bar.singleStep(), 1);
    EXPECT_FALSE(bar.getIsAnimation());
    EXPECT_DOUBLE_EQ(bar.getSpeedLimit(), 20.0);
    // With this attribute set a widget promises to paint each of its pixels itself. It has to be
    // off here for what lies behind the bar to show around a thin handle.
    EXPECT_FALSE(bar.testAttribute(Qt::WA_OpaquePaintEvent));
    ASSERT_NE(qobject_cast<FluScrollBarStyle*>(bar.style()), nullptr);
    EXPECT_EQ(bar.style()->pixelMetric(QStyle::PM_ScrollBarExtent), 10);
    EXPECT_EQ(bar.style()->styleHint(QStyle::SH_ScrollBar_LeftClickAbsolutePosition), 1);
    EXPECT_EQ(FluScrollBar(Qt::Horizontal).orientation(), Qt::Horizontal);
    QSignalSpy animation(&bar, &FluScrollBar::pIsAnimationChanged);
    QSignalSpy speed(&bar, &FluScrollBar::pSpeedLimitChanged);
    // Both setters get the value already held, and the counts of 1 show that they notify even when
    // nothing changes.
    bar.setIsAnimation(false);
    bar.setSpeedLimit(20.0);
    EXPECT_EQ(animation.count(), 1);
    EXPECT_EQ(speed.count(), 1);
}

TEST_F(FluScrollBarTest, WheelStepsPlayedSmoothly)
{
    // Without a modifier a notch moves the wheel lines times the single step: 3 x 20 = 60, and a
    // turn of 40 with step 1 moves 40 / 120 x 3 = 1. With Ctrl or Shift the page step counts
    // instead, 10 by Qt's default: a turn of 30 gives a quarter page, 2.5 cut to 2, and ten
    // notches in one event still move a single page.
    const struct {
        int delta;
        Qt::KeyboardModifiers modifiers;
        int singleStep;
        int moved;
    } cases[] = {
        {-120, Qt::NoModifier, 20, 60},       {120, Qt::NoModifier, 20, -60},    {-120, Qt::ControlModifier, 20, 10},
        {-120, Qt::ShiftModifier, 1, 10},     {-30, Qt::ControlModifier, 20, 2}, {-1200, Qt::ControlModifier, 20, 10},
        {1200, Qt::ControlModifier, 20, -10}, {-40, Qt::NoModifier, 1, 1},
    };
    for (const auto& c : cases) {
        // A new clock and bar for each case keep the pending distance of one turn out of the next.
        ManualAnimationClock clock;
        FluScrollBar bar(Qt::Vertical);
        bar.setRange(0, 1000);
        bar.setSingleStep(c.singleStep);
        bar.setValue(500);
        QSignalSpy values(&bar, &QScrollBar::valueChanged);
        EXPECT_TRUE(wheel(&bar, c.delta, c.modifiers));
        clock.advanceBy(150);
        // Halfway through the 300 ms the bar is on its way.
        if (std::abs(c.moved) > 2) {
            // A move of 1 has no whole value between start and end, and a move of 2 has just one,
            // which rounding may skip; the condition leaves both out.
            EXPECT_NE(bar.value(), 500) << c.delta;
            EXPECT_NE(bar.value(), 500 + c.moved) << c.delta;
        }
        // 150 + 200 = 350 ms, past the end of the animation, so the exact target must be reached.
        clock.advanceBy(200);
        EXPECT_EQ(bar.value(), 500 + c.moved) << c.delta << " " << int(c.modifiers);
        EXPECT_GE(values.count(), 1);
    }
}

TEST_F(FluScrollBarTest, FastNotchesRestartOnceTooFarAhead)
{
    ManualAnimationClock clock;
    // One line per notch and the default single step of 1 make each notch worth exactly 1, so
    // notches and distance can be compared directly.
    QApplication::setWheelScrollLines(1);
    FluScrollBar bar(Qt::Vertical);
    bar.setRange(0, 1000);
    bar.setValue(500);
    // The clock stands still, so the bar has not moved when the next notch comes: after 21 notches the pending
    // distance passes 20 steps and the target starts again from where the bar is.
    for (int notch = 0; notch < 25; ++notch)
        wheel(&bar, -120);
    EXPECT_EQ(bar.value(), 500);
    clock.advanceBy(400);
    // The first 21 of the 25 notches are dropped by the restart and the last 4 count from 500,
    // which gives 504.
    EXPECT_EQ(bar.value(), 504);
    // A larger limit lets the target run further ahead.
    bar.setSpeedLimit(100);
    // The pending distance grows to 25 at most, below the limit of 100, so no notch is lost: 504 +
    // 25 = 529.
    for (int notch = 0; notch < 25; ++notch)
        wheel(&bar, -120);
    clock.advanceBy(400);
    EXPECT_EQ(bar.value(), 529);
}

TEST_F(FluScrollBarTest, WheelPastTheEndIsLeftForTheParent)
{
    // An ignored wheel event from the window system travels on to the parent (tried under X11 elsewhere).
    FluScrollBar bar(Qt::Vertical);
    bar.setRange(0, 100);
    bar.setValue(0);
    EXPECT_FALSE(wheel(&bar, 120));
    EXPECT_TRUE(wheel(&bar, -120));
    // No event loop has run since the accepted turn, so its motion is still pending. The next
    // check therefore shows that the end is judged from the value just set and not from that
    // earlier target.
    bar.setValue(100);
    EXPECT_FALSE(wheel(&bar, -120));
    EXPECT_TRUE(wheel(&bar, 120));
}

TEST_F(FluScrollBarTest, RangeClimbsQuietlyWhenAnimated)
{
    ManualAnimationClock clock;
    QWidget host;
    auto* bar = new FluScrollBar(Qt::Vertical, &host);
    bar->setGeometry(0, 0, 10, 200);
    // The bar has to be visible before its range is set, since a hidden one takes the new range at
    // once.
    host.show();
    bar->setIsAnimation(true);
    QSignalSpy ranges(bar, &QScrollBar::rangeChanged);
    QSignalSpy finished(bar, &FluScrollBar::rangeAnimationFinished);
    bar->setRange(0, 400);
    // The signal comes with the call itself. The count stays at 1 during the climb and after it,
    // so listeners are not called for each step of the maximum.
    EXPECT_EQ(ranges.count(), 1);
    clock.advanceBy(125);
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_LT(bar->maximum(), 400);
    EXPECT_EQ(ranges.count(), 1);
    EXPECT_EQ(finished.count(), 0);
    clock.advanceBy(200);
    EXPECT_EQ(bar->maximum(), 400);
    EXPECT_EQ(ranges.count(), 1);
    EXPECT_EQ(finished.count(), 1);

    // The next growth climbs from the last target; a maximum of 0 never animates.
    bar->setRange(0, 600);
    clock.advanceBy(1);
    // One millisecond into the climb the maximum is already at least 400; a climb starting again
    // from 0 would still be near 0 here.
    EXPECT_GE(bar->maximum(), 400);
    clock.advanceBy(300);
    EXPECT_EQ(bar->maximum(), 600);
    bar->setRange(0, 0);
    EXPECT_EQ(bar->maximum(), 0);
    clock.advanceBy(300);
    // Two finished climbs, to 400 and to 600; collapsing to 0 added none.
    EXPECT_EQ(finished.count(), 2);

    // Without the flag, or hidden, the range takes effect at once.
    bar->setIsAnimation(false);
    bar->setRange(0, 250);
    EXPECT_EQ(bar->maximum(), 250);
    bar->setIsAnimation(true);
    // Hiding the parent makes the bar invisible too, although the bar itself was not told to hide.
    host.hide();
    bar->setRange(0, 900);
    EXPECT_EQ(bar->maximum(), 900);
    clock.advanceBy(300);
    EXPECT_EQ(finished.count(), 2);
}

TEST_F(FluScrollBarTest, WidensUnderARestingPointer)
{
    ManualAnimationClock clock;
    FluScrollBar bar(Qt::Vertical);
    bar.setRange(0, 100);
    bar.setFixedSize(10, 200);
    bar.show();
    auto* style = qobject_cast<FluScrollBarStyle*>(bar.style());
    ASSERT_NE(style, nullptr);
    EXPECT_FALSE(style->isExpanded());
    EXPECT_DOUBLE_EQ(style->getSliderExtent(), 2.4);
    const QImage narrow = bar.grab().toImage();

    // underMouse() answers from this attribute, so it is brought in line with the pointer before
    // the enter event here and before the leave event below.
    bar.setAttribute(Qt::WA_UnderMouse);
    sendEnter(&bar);
    // The expand timer runs on real time; the animations on the test's clock.
    ASSERT_TRUE(waitUntil([&] { return style->isExpanded(); }, 5000));
    // The order matters: the animations begin only once the expand timer has fired, so advancing
    // the clock before the wait would move nothing.
    clock.advanceBy(300);
    EXPECT_DOUBLE_EQ(style->getOpacity(), 1.0);
    EXPECT_DOUBLE_EQ(style->getSliderExtent(), 5.0);
    const QImage wide = bar.grab().toImage();
    EXPECT_NE(narrow, wide);
    // The light track fills the bar's side where the thin handle left it bare.
    EXPECT_TRUE(near(pixel(wide, QPoint(1, 100)), QColor(253, 253, 253)));
    saveTestImage(narrow, QStringLiteral("scrollbar_narrow.png"));
    saveTestImage(wide, QStringLiteral("scrollbar_wide.png"));

    bar.setAttribute(Qt::WA_UnderMouse, false);
    // The spy is attached before the leave event so that the first change of opacity is counted;
    // that change is the sign that the fade has begun.
    QSignalSpy fading(style, &FluScrollBarStyle::pOpacityChanged);
    sendLeave(&bar);
    ASSERT_TRUE(waitUntil([&] { return fading.count() > 0; }, 5000));
    // Still drawn while it fades.
    EXPECT_TRUE(style->isExpanded());
    clock.advanceBy(300);
    EXPECT_FALSE(style->isExpanded());
    EXPECT_DOUBLE_EQ(style->getSliderExtent(), 2.4);
    EXPECT_DOUBLE_EQ(style->getOpacity(), 0.0);
}

TEST_F(FluScrollBarTest, OverlayMirrorsTheAreasBar)
{
    std::unique_ptr<QListWidget> list(longList(200));
    list->resize(300, 200);
    QScrollBar* origin = list->verticalScrollBar();
    // The list becomes the overlay's parent and deletes it, so the raw pointer needs no cleanup.
    // The list's own bar is switched off from view but goes on holding the range and the value
    // that the overlay copies.
    auto* overlay = new FluScrollBar(origin, list.get());
    EXPECT_EQ(overlay->parentWidget(), list.get());
    EXPECT_EQ(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    list->show();
    QCoreApplication::processEvents();
    // The overlay sits against the right edge over the full height: 300 - 10 = 290, and after the
    // resize below 400 - 10 = 390.
    EXPECT_EQ(overlay->geometry(), QRect(290, 0, 10, 200));
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->maximum(), origin->maximum());
    EXPECT_EQ(overlay->pageStep(), origin->pageStep());

    list->resize(400, 260);
    QCoreApplication::processEvents();
    EXPECT_EQ(overlay->geometry(), QRect(390, 0, 10, 260));

    // Values travel both ways. Setting the overlay moves the list's bar, and moving the list's bar
    // sets the overlay.
    overlay->setValue(40);
    EXPECT_EQ(origin->value(), 40);
    origin->setValue(12);
    EXPECT_EQ(overlay->value(), 12);
    // Fewer rows than fit: the origin's range collapses and the overlay hides.
    list->clear();
    list->addItem(QStringLiteral("Only row"));
    // Item views put off their layout until events are processed, so without this call the old
    // range would still be in place.
    QCoreApplication::processEvents();
    EXPECT_EQ(origin->maximum(), 0);
    EXPECT_FALSE(overlay->isVisible());
}

TEST_F(FluScrollBarTest, OverlayWithoutOriginOrAreaStaysPlain)
{
    MessageCatcher messages;
    std::unique_ptr<QListWidget> list(longList(3));
    // Both bars are declared after the list and so are destroyed before it; a list that died first
    // would delete any child it still had, even one on the stack.
    FluScrollBar noOrigin(nullptr, list.get());
    FluScrollBar noArea(list->verticalScrollBar(), nullptr);
    EXPECT_EQ(messages.matching(QStringLiteral("Invalid origin or parent!")).size(), 2);
    EXPECT_EQ(list->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    noArea.setValue(1);
    EXPECT_EQ(list->verticalScrollBar()->value(), 0);
}

TEST_F(FluScrollBarTest, ContextMenuJumps)
{
    FluScrollBar bar(Qt::Vertical);
    bar.setRange(0, 1000);
    bar.setPageStep(100);
    bar.setSingleStep(10);
    bar.setFixedSize(10, 400);
    bar.show();
    const struct {
        int start;
        const char* entry;
        int value;
    } cases[] = {
        {500, "顶端", 0},       {500, "底部", 1000},    {500, "向上翻页", 400}, {500, "向下翻页", 600},
        {500, "向上滚动", 490}, {500, "向下滚动", 510}, {500, "", 500},
    };
    for (const auto& c : cases) {
        // Each case starts again from its own value, so the jumps do not add up. From 500 a page
        // is 100 and a line is 10.
        bar.setValue(c.start);
        const auto entries = runContextMenu(&bar, QPoint(5, 200), QString::fromUtf8(c.entry));
        EXPECT_EQ(bar.value(), c.value) << c.entry;
        // The separators are counted as entries: seven actions and three separators make 10, which
        // is why the entry for the top is at index 2.
        ASSERT_EQ(entries.size(), 10);
        EXPECT_EQ(entries.at(0).text, QStringLiteral("滚动到此处"));
        EXPECT_EQ(entries.at(2).text, QStringLiteral("顶端"));
    }
    EXPECT_TRUE(bar.findChildren<QMenu*>().isEmpty());
    // Scroll here: the value whose handle starts at the point, as the standard bar maps positions.
    bar.setValue(0);
    QStyleOptionSlider option;
    // initFrom() copies only what any widget has, such as the rectangle and the palette. The
    // slider's own fields must be filled by hand to match the bar, or the handle computed below
    // would differ in length from the real one.
    option.initFrom(&bar);
    option.orientation = Qt::Vertical;
    option.minimum = 0;
    option.maximum = 1000;
    option.pageStep = 100;
    option.sliderPosition = 0;
    const QRect groove = bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, &bar);
    const QRect handle = bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
    // The distance the handle can travel. QRect::bottom() is the last row inside, hence the + 1: a
    // groove of 400 rows from 0 and a handle of 40 would give 399 - 40 + 1 - 0 = 360.
    const int span = groove.bottom() - handle.height() + 1 - groove.y();
    runContextMenu(&bar, QPoint(5, 200), QStringLiteral("滚动到此处"));
    EXPECT_EQ(bar.value(), QStyle::sliderValueFromPosition(0, 1000, 200 - groove.y(), span));
    // Loose bounds beside the exact value: a click at the middle of the bar must land near the
    // middle of the range, even if the formula above were off in the same way as the bar.
    EXPECT_GT(bar.value(), 400);
    EXPECT_LT(bar.value(), 600);

    FluScrollBar across(Qt::Horizontal);
    across.setRange(0, 100);
    across.setFixedSize(300, 10);
    across.show();
    const auto entries = runContextMenu(&across, QPoint(150, 5), QStringLiteral("右边缘"));
    EXPECT_EQ(across.value(), 100);
    const QStringList texts = {QStringLiteral("滚动到此处"), QStringLiteral("-"), QStringLiteral("左边缘"),
                               QStringLiteral("右边缘"),     QStringLiteral("-"), QStringLiteral("向左翻页"),
                               QStringLiteral("向右翻页"),   QStringLiteral("-"), QStringLiteral("向左滚动"),
                               QStringLiteral("向右滚动")};
    QStringList seen;
    for (const auto& entry : entries)
        seen << entry.text;
    EXPECT_EQ(seen, texts);
}

TEST_F(FluScrollBarTest, ScrollAreaBarsDragAndOvershoot)
{
    FluScrollArea area;
    EXPECT_EQ(area.objectName(), QStringLiteral("FluScrollArea"));
    // The selector names the object, so the transparent background does not spread to the widgets
    // inside the area.
    EXPECT_EQ(area.styleSheet(), QStringLiteral("#FluScrollArea{background-color:transparent;border:0px;}"));
    ASSERT_NE(qobject_cast<FluScrollBar*>(area.verticalScrollBar()), nullptr);
    ASSERT_NE(qobject_cast<FluScrollBar*>(area.horizontalScrollBar()), nullptr);
    EXPECT_EQ(area.horizontalScrollBar()->orientation(), Qt::Horizontal);
    EXPECT_EQ(area.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(area.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    // Each orientation keeps its own flags, both off at first. The loop leaves the range animation
    // on for both, which the last check of this test builds on.
    for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        EXPECT_FALSE(area.getIsOverShoot(orientation));
        area.setIsOverShoot(orientation, true);
        EXPECT_TRUE(area.getIsOverShoot(orientation));
        area.setIsOverShoot(orientation, false);
        EXPECT_FALSE(area.getIsOverShoot(orientation));
        EXPECT_FALSE(area.getIsAnimation(orientation));
        area.setIsAnimation(orientation, true);
        EXPECT_TRUE(area.getIsAnimation(orientation));
    }
    area.setIsGrabGesture(true, 0.25);
    EXPECT_TRUE(QScroller::hasScroller(area.viewport()));
    const QScrollerProperties properties = QScroller::scroller(area.viewport())->scrollerProperties();
    EXPECT_DOUBLE_EQ(properties.scrollMetric(QScrollerProperties::MousePressEventDelay).toDouble(), 0.25);
    EXPECT_DOUBLE_EQ(properties.scrollMetric(QScrollerProperties::OvershootDragResistanceFactor).toDouble(), 0.35);
    area.setIsGrabGesture(false);

    // A bar of another kind has no range animation to set.
    area.setVerticalScrollBar(new QScrollBar(Qt::Vertical));
    // Replacing the bar has deleted the old one together with the flag the loop left on. The
    // setter must accept a plain bar without effect, and the getter must then answer false.
    area.setIsAnimation(Qt::Vertical, true);
    EXPECT_FALSE(area.getIsAnimation(Qt::Vertical));
}

TEST_F(FluScrollBarTest, ScrollAreaWheelScrollsSmoothly)
{
    ManualAnimationClock clock;
    FluScrollArea area;
    auto* content = new QWidget();
    content->setFixedSize(200, 2000);
    area.setWidget(content);
    area.resize(200, 300);
    area.show();
    // The range of the bars is worked out when the area is laid out, so the events have to run
    // before the maximum is read.
    QCoreApplication::processEvents();
    ASSERT_GT(area.verticalScrollBar()->maximum(), 0);
    area.verticalScrollBar()->setSingleStep(20);
    // The turn goes to the viewport, as under a real pointer, and reaches the bar through the
    // area: 3 lines x 20 = 60, which moves the content up by the same 60.
    wheel(area.viewport(), -120);
    clock.advanceBy(400);
    EXPECT_EQ(area.verticalScrollBar()->value(), 60);
    EXPECT_EQ(content->y(), -60);
}
