// Paints a slider: groove, filled part, handle ring and the handle's dot, whose radius animates with the pointer.
#include "flusliderstyle.h"

#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QStyleOptionSlider>
#include <QWidget>

#include "fluscale.h"
#include "fluthemefollow.h"

namespace {
// Paints a slider and animates the dot in its handle from the paint calls themselves. Each paint
// compares the option's state with the one remembered from the last transition, and a difference
// starts a radius animation; its steps store the radius and request the next paint. Painting
// therefore changes shared state, kept in mutable members. The remembered state has to move on
// with each start, or every repaint would launch another animation.
const char* const kRadiusProperty = "circleRadius";
constexpr double kRadiusPropertyStart = 0.01;
constexpr int kSliderExtent = 20;
const QColor kGroove[2] = {QColor(0xE8, 0xE8, 0xE8), QColor(0x55, 0x55, 0x55)};
const QColor kSliderBlue(0x34, 0xAE, 0xFF);
const QColor kRingOutline(0xE5, 0xE5, 0xE5);
const QColor kRingFill(0xFD, 0xFD, 0xFD);
// The dot's radius as a share of the handle's inner width: resting, under the pointer, pressed.
constexpr double kRestDivisor = 3.8;
// These are divisors, so a larger one means a smaller dot: an inner width of 18 gives radii of
// about 4.7 at rest, 6.4 under the pointer and 4.0 pressed.
constexpr double kHoverDivisor = 2.8;
constexpr double kPressDivisor = 4.5;
} // namespace

FluSliderStyle::FluSliderStyle(QStyle* /*style*/) : QProxyStyle(nullptr)
{
    // The groove colour follows the theme at the next repaint.
    FluThemeFollow::follow(this, &m_themeMode, [] {});
    // The class declares no such property, so this creates a dynamic one; QPropertyAnimation warns
    // when its target lacks the named property. Painting does not read it, as the radius arrives
    // through valueChanged.
    setProperty(kRadiusProperty, kRadiusPropertyStart);
}

int FluSliderStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (metric == PM_SliderThickness || metric == PM_SliderLength)
        return FluScale::scaled(kSliderExtent);
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int FluSliderStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                              QStyleHintReturn* returnData) const
{
    if (hint == SH_Slider_AbsoluteSetButtons)
        return Qt::LeftButton;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void FluSliderStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                        const QWidget* widget) const
{
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_Slider || !slider) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QRect rect = slider->rect;
    const int left = rect.left();
    const int top = rect.top();
    const int w = rect.width();
    const int h = rect.height();
    const QRect handle = subControlRect(CC_Slider, slider, SC_SliderHandle, widget);
    const int hw = handle.width();

    painter->save();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter->setPen(Qt::NoPen);
    painter->setBrush(kGroove[FluThemeFollow::index(m_themeMode)]);
    if (slider->orientation == Qt::Horizontal) {
        // The groove is a quarter of the height, with three eighths above it. For h = 20, y is 7
        // (7.5 cut down), the thickness 5, and the end inset and corner radius are both 2.
        const int y = static_cast<int>(top + 0.375 * h);
        painter->drawRoundedRect(QRect(left + h / 8, y, w - h / 4, h / 4), h / 8, h / 8);
        painter->setBrush(kSliderBlue);
        painter->drawRoundedRect(QRect(left + h / 8, y, handle.left() + 1, h / 4), h / 8, h / 8);
    } else {
        const int x = static_cast<int>(left + 0.375 * w);
        painter->drawRoundedRect(QRect(x, top + w / 8, w / 4, h - w / 4), w / 8, w / 8);
        painter->setBrush(kSliderBlue);
        // The fill runs from the handle to the lower end, where a vertical slider has its minimum
        // unless its appearance is inverted.
        painter->drawRoundedRect(QRect(x, handle.top() + 1, w / 4, h - w / 8 - (handle.top() + 1)), w / 8, w / 8);
    }

    // right() and bottom() name the last pixel inside: a handle from 0 to 19 gives 19 / 2 = 9 in
    // whole numbers, and the added 1 puts the centre at 10.
    const QPointF centre((handle.left() + handle.right()) / 2 + 1, (handle.top() + handle.bottom()) / 2 + 1);
    // One pixel on each side is left for the outline: a handle 20 wide gets a radius of 9.
    const double ring = (hw - 2) / 2;
    painter->setPen(kRingOutline);
    painter->setBrush(kRingFill);
    painter->drawEllipse(centre, ring, ring);
    drawDot(slider, painter, centre, hw, widget);
    painter->restore();
}

void FluSliderStyle::drawDot(const QStyleOptionSlider* slider, QPainter* painter, QPointF centre, int handleWidth,
                             const QWidget* widget) const
{
    const double inner = handleWidth - 2;
    if (m_rememberedState == QStyle::State())
        m_rememberedState = slider->state;
    // Set once, from the first handle width seen. Later widths act only through the animation
    // targets, which are worked out from the current paint.
    if (m_innerRadius == 0.0)
        m_innerRadius = inner / kRestDivisor;

    const bool active = slider->activeSubControls & SC_SliderHandle;
    const bool pressed = slider->state & State_Sunken;
    const bool over = slider->state & State_MouseOver;
    const bool wasPressed = m_rememberedState & State_Sunken;
    const bool wasOver = m_rememberedState & State_MouseOver;
    auto* target = const_cast<QWidget*>(widget);
    bool drawn = true;
    if (active && !over) {
        // Held or active with the pointer outside the slider: the ring alone.
        drawn = false;
    } else if (active && pressed) {
        if (!wasPressed) {
            // A press runs from the hover radius whatever the dot's present size; the other
            // transitions start from the current radius.
            _startRadiusAnimation(inner / kHoverDivisor, inner / kPressDivisor, target);
            m_rememberedState = slider->state;
        }
    } else if (active) {
        // True in two cases: the pointer has just come onto the handle, or the button was released
        // while still over it.
        if (!wasOver || wasPressed) {
            _startRadiusAnimation(m_innerRadius, inner / kHoverDivisor, target);
            m_rememberedState = slider->state;
        }
    } else if (wasPressed || wasOver) {
        _startRadiusAnimation(m_innerRadius, inner / kRestDivisor, target);
        // Only the two flags are cleared. With the pointer on the groove the option can still
        // carry State_MouseOver, and copying that state would start a new animation at every
        // repaint.
        m_rememberedState &= ~(State_Sunken | State_MouseOver);
    }
    // The ring-alone case leaves the remembered state untouched, so a returning pointer is
    // compared with how things stood before it left.
    if (!drawn)
        return;
    painter->setPen(Qt::NoPen);
    painter->setBrush(kSliderBlue);
    painter->drawEllipse(centre, m_innerRadius, m_innerRadius);
}

void FluSliderStyle::_startRadiusAnimation(double from, double to, QWidget* widget) const
{
    // Painting is const, but an animation needs a target it can modify.
    auto* self = const_cast<FluSliderStyle*>(this);
    auto* animation = new QPropertyAnimation(self, kRadiusProperty);
    animation->setEasingCurve(QEasingCurve::InOutSine);
    animation->setStartValue(from);
    animation->setEndValue(to);
    // The animation belongs to the style, so the widget may be destroyed first; the QPointer is
    // null from then on.
    QPointer<QWidget> repaint(widget);
    connect(animation, &QPropertyAnimation::valueChanged, self, [self, repaint](const QVariant& value) {
        self->m_innerRadius = value.toDouble();
        if (repaint)
            repaint->update();
    });
    // A running animation is not stopped: both write the radius until each ends.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}
