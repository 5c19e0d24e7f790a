// Slider and progress bar: the slider's metrics, painting and handle-dot transitions; the bar's fill, stripes,
// stripe movement and timer, and repaints only when the fill changes.
#include <gtest/gtest.h>

#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionSlider>

#include "fluprogressbar.h"
#include "fluscale.h"
#include "fluslider.h"
#include "flusliderstyle.h"
#include "testoutput.h"
#include "widgettesting.h"

namespace {
using namespace WidgetTesting;

const QColor kBlue(0x34, 0xAE, 0xFF);
const QColor kStripe(103, 189, 246);
const QColor kTrack(0xE8, 0xE8, 0xE8);
const QColor kRingFill(0xFD, 0xFD, 0xFD);

class FluSliderProgressTest : public ThemedTest {};

// Gives the tests the option the slider paints itself with.
class OpenSlider : public FluSlider {
public:
    using FluSlider::FluSlider;
    QStyleOptionSlider option() const
    {
        QStyleOptionSlider opt;
        initStyleOption(&opt);
        return opt;
    }
};

QImage paintSlider(const OpenSlider& slider, const QStyleOptionSlider& option)
{
    QImage image(slider.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    slider.style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, &slider);
    return image;
}

QPoint handleCentre(const OpenSlider& slider, const QStyleOptionSlider& option)
{
    const QRect handle = slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
    return QPoint((handle.left() + handle.right()) / 2 + 1, (handle.top() + handle.bottom()) / 2 + 1);
}

struct ShownBar {
    ShownBar(int width, int height)
    {
        FluScale::setFixedSize(&bar, width, height);
        bar.show();
    }
    QImage image() { return bar.grab().toImage(); }
    FluProgressBar bar;
};

// Counts the bar's paint events, so a test can wait for the stripe timer to tick.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};
} // namespace

TEST_F(FluSliderProgressTest, SliderMetricsAndAbsoluteClicks)
{
    OpenSlider slider(Qt::Horizontal);
    EXPECT_EQ(slider.orientation(), Qt::Horizontal);
    EXPECT_EQ(FluSlider().orientation(), Qt::Horizontal);
    ASSERT_NE(qobject_cast<FluSliderStyle*>(slider.style()), nullptr);
    EXPECT_EQ(slider.style()->pixelMetric(QStyle::PM_SliderThickness), 20);
    EXPECT_EQ(slider.style()->pixelMetric(QStyle::PM_SliderLength), 20);
    EXPECT_EQ(slider.style()->styleHint(QStyle::SH_Slider_AbsoluteSetButtons), int(Qt::LeftButton));

    slider.setRange(0, 100);
    slider.setFixedSize(220, 20);
    slider.show();
    QSignalSpy moved(&slider, &QSlider::valueChanged);
    click(&slider, QPoint(150, 10));
    // The handle's centre lands on the click: (150 - 10) of 200 pixels of travel.
    EXPECT_NEAR(slider.value(), 70, 1);
    EXPECT_EQ(moved.count(), 1);
}

TEST_F(FluSliderProgressTest, SliderPaintsGrooveFillRingAndRestingDot)
{
    OpenSlider slider(Qt::Horizontal);
    slider.setRange(0, 100);
    slider.setValue(50);
    slider.setFixedSize(220, 20);
    QStyleOptionSlider option = slider.option();
    const QImage image = paintSlider(slider, option);
    const QPoint centre = handleCentre(slider, option);
    // Filled before the handle, bare groove after it.
    EXPECT_TRUE(near(pixel(image, QPoint(40, 10)), kBlue)) << describe(pixel(image, QPoint(40, 10))).toStdString();
    EXPECT_TRUE(near(pixel(image, QPoint(180, 10)), kTrack));
    // Resting dot of radius 18 / 3.8 = 4.7 inside a ring of radius 9.
    EXPECT_TRUE(near(pixel(image, centre), kBlue));
    EXPECT_TRUE(near(pixel(image, centre + QPoint(0, 6)), kRingFill));
    EXPECT_TRUE(near(pixel(image, QPoint(180, 2)), Qt::white));

    FluTheme::getInstance()->setThemeMode(FluThemeType::Dark);
    const QImage dark = paintSlider(slider, option);
    EXPECT_TRUE(near(pixel(dark, QPoint(180, 10)), QColor(0x55, 0x55, 0x55)));
}

TEST_F(FluSliderProgressTest, HandleDotGrowsShrinksAndHides)
{
    ManualAnimationClock clock;
    OpenSlider slider(Qt::Horizontal);
    slider.setRange(0, 100);
    slider.setValue(50);
    slider.setFixedSize(220, 20);
    QStyleOptionSlider option = slider.option();
    const QPoint centre = handleCentre(slider, option);
    // The pixel 5 to 6 pixels below the centre: outside the resting (4.7) and pressed (4.0) dots, inside the
    // hovered one (6.4).
    const QPoint probe = centre + QPoint(0, 5);
    auto dotReaches = [&](const QStyleOptionSlider& opt) {
        return near(pixel(paintSlider(slider, opt), probe), kBlue, 40);
    };

    EXPECT_FALSE(dotReaches(option));
    QStyleOptionSlider hovered = option;
    hovered.activeSubControls = QStyle::SC_SliderHandle;
    hovered.state |= QStyle::State_MouseOver;
    paintSlider(slider, hovered);
    clock.advanceBy(300);
    EXPECT_TRUE(dotReaches(hovered));

    QStyleOptionSlider pressed = hovered;
    pressed.state |= QStyle::State_Sunken;
    paintSlider(slider, pressed);
    clock.advanceBy(300);
    EXPECT_FALSE(dotReaches(pressed));
    EXPECT_TRUE(near(pixel(paintSlider(slider, pressed), centre), kBlue));

    // Held with the pointer outside the slider: the ring without the dot.
    QStyleOptionSlider dragged = pressed;
    dragged.state &= ~QStyle::State_MouseOver;
    EXPECT_TRUE(near(pixel(paintSlider(slider, dragged), centre), kRingFill));

    // Released while still hovered: back to the hovered size; the handle no longer active: back to rest.
    paintSlider(slider, hovered);
    clock.advanceBy(300);
    EXPECT_TRUE(dotReaches(hovered));
    paintSlider(slider, option);
    clock.advanceBy(300);
    EXPECT_FALSE(dotReaches(option));
    EXPECT_TRUE(near(pixel(paintSlider(slider, option), centre), kBlue));
}

TEST_F(FluSliderProgressTest, ProgressFillsByValueWithoutClamping)
{
    const struct {
        float minimum, maximum, value;
        int blueUpTo;
    } cases[] = {
        {0, 100, 50, 100},  // half
        {0, 100, 150, 200}, // past the end: filled to the edge
        {0, 100, -10, 0},   // below the minimum: nothing
        {10, 10, 10, 0},    // no range: nothing
        {-50, 50, 0, 100},
    };
    for (const auto& c : cases) {
        ShownBar shown(200, 30);
        shown.bar.setMinimum(c.minimum);
        shown.bar.setMaximum(c.maximum);
        shown.bar.setValue(c.value);
        EXPECT_EQ(shown.bar.value(), c.value);
        const QImage image = shown.image();
        // Along the bar's bottom row, clear of the stripes' slant near the ends.
        const QColor inside = pixel(image, QPoint(c.blueUpTo > 0 ? c.blueUpTo - 20 : 20, 15));
        if (c.blueUpTo > 0)
            EXPECT_TRUE(near(inside, kBlue, 24) || near(inside, kStripe, 24)) << describe(inside).toStdString();
        if (c.blueUpTo < 200)
            EXPECT_TRUE(near(pixel(image, QPoint(c.blueUpTo + 20, 15)), kTrack)) << c.value;
    }
}

TEST_F(FluSliderProgressTest, StripesOnAThirtyPixelBar)
{
    ShownBar shown(200, 30);
    // Phase 0 before the first tick: stripes 12 wide at each edge, leaning 6, every 30 pixels; at half height
    // each spans 3 to 15 pixels past its start.
    const QImage image = shown.image();
    for (int x : {9, 39, 69})
        EXPECT_TRUE(near(pixel(image, QPoint(x, 15)), kStripe))
            << x << describe(pixel(image, QPoint(x, 15))).toStdString();
    for (int x : {24, 54, 84})
        EXPECT_TRUE(near(pixel(image, QPoint(x, 15)), kBlue)) << x;
    // Not past the filled part.
    EXPECT_TRUE(near(pixel(image, QPoint(129, 15)), kTrack));
    saveTestImage(image, QStringLiteral("progress_stripes.png"));
}

TEST_F(FluSliderProgressTest, StripesMoveWhileShownAndNeverOnANarrowBar)
{
    // Shown side by side, so both timers tick: the wide bar's stripes move, the narrow one has none to move and
    // is not repainted for them.
    ShownBar wide(200, 30);
    ShownBar narrow(8, 30);
    // Their first paints, as shown.
    QCoreApplication::processEvents();
    PaintCounter widePaints(&wide.bar);
    PaintCounter narrowPaints(&narrow.bar);
    EXPECT_TRUE(wide.bar.animation());
    EXPECT_TRUE(narrow.bar.animation());
    const QImage wideBefore = wide.image();
    const QImage narrowBefore = narrow.image();
    const int widePaintsBefore = widePaints.paints;
    const int narrowPaintsBefore = narrowPaints.paints;
    ASSERT_TRUE(waitUntil([&] { return widePaints.paints >= widePaintsBefore + 3; }, 10000));
    EXPECT_EQ(narrowPaints.paints, narrowPaintsBefore);
    EXPECT_NE(wide.image(), wideBefore);
    EXPECT_EQ(narrow.image(), narrowBefore);
    for (ShownBar* shown : {&wide, &narrow}) {
        shown->bar.hide();
        EXPECT_FALSE(shown->bar.animation());
    }
}

TEST_F(FluSliderProgressTest, ProgressRepaintsOnlyWhenTheFilledPartChanges)
{
    // A job posts its line count many times a second; most posts move the fill by less than a pixel.
    ShownBar shown(200, 30);
    shown.bar.setAnimation(false);
    shown.bar.setRange(0, 3000, 1500);
    QCoreApplication::processEvents();
    PaintCounter counter(&shown.bar);
    struct Case {
        float minimum, maximum, value;
        bool repaints;
    };
    const Case cases[] = {
        {0, 3000, 1501, false},                         // 100.07 pixels: the same 100 filled
        {0, 3000, 1514, false}, {0, 3000, 1515, true},  // 101
        {0, 3000, 1515, false}, {0, 6000, 3030, false}, // the same share of a longer job
        {0, 6000, 6000, true},  {0, 0, 0, true},        // no range: nothing filled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const int before = counter.paints;
        shown.bar.setRange(c.minimum, c.maximum, c.value);
        QCoreApplication::processEvents();
        EXPECT_EQ(counter.paints > before, c.repaints);
        EXPECT_EQ(shown.bar.value(), c.value);
        EXPECT_EQ(shown.bar.maximum(), c.maximum);
    }
    // The single setters store as before.
    shown.bar.setMaximum(100);
    shown.bar.setValue(25);
    shown.bar.setMinimum(5);
    EXPECT_EQ(shown.bar.minimum(), 5);
    EXPECT_EQ(shown.bar.maximum(), 100);
    EXPECT_EQ(shown.bar.value(), 25);
}

TEST_F(FluSliderProgressTest, ShowingStartsTheStripesWhatEverSetAnimationSaid)
{
    FluProgressBar bar;
    bar.setAnimation(false);
    EXPECT_FALSE(bar.animation());
    bar.setAnimation(true);
    EXPECT_TRUE(bar.animation());
    bar.setAnimation(false);
    FluScale::setFixedSize(&bar, 100, 20);
    bar.show();
    EXPECT_TRUE(bar.animation());
    bar.setAnimation(false);
    EXPECT_FALSE(bar.animation());
    // A bar shown while flat has no stripe unit; painting it must not hang or fail.
    FluProgressBar flat;
    FluScale::setFixedSize(&flat, 100, 0);
    flat.show();
    FluScale::setFixedSize(&flat, 100, 20);
    EXPECT_FALSE(flat.grab().toImage().isNull());
}
