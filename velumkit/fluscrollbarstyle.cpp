// Paints a scroll bar as a thin handle along its far edge; expanded, a light track with arrows fades in.
#include "fluscrollbarstyle.h"

#include <QPainter>
#include <QPolygonF>
#include <QPropertyAnimation>
#include <QStyleOptionSlider>
#include <QWidget>

namespace {
// Draws a scroll bar from two animated numbers, the track's opacity and the handle's thickness.
// startExpandAnimation() moves both through their Qt properties, and each opacity step asks the
// registered widget to repaint; drawComplexControl() then uses whatever values stand at that
// moment. The expanded flag decides whether track and arrows are painted at all: it rises as an
// opening starts and falls when a closing ends. Until setScrollBar() has named a widget, the steps
// change the numbers without requesting a repaint.
constexpr int kExpandDurationMs = 250;
constexpr double kNarrowExtent = 2.4;
constexpr qreal kTrackRadius = 6;
const QColor kScrollBarHandle(160, 160, 160);
const QColor kScrollTrack(253, 253, 253);
// Arrow triangles: half their base and the distances of tip and base from their centre line.
constexpr qreal kArrowHalfBase = 4.0;
constexpr qreal kArrowHalfLength = 3.4641016;
constexpr qreal kArrowTipOffset = 4.6188022;
constexpr qreal kArrowBaseOffset = 2.3094011;
// Vertical arrows sit this much below the middle of their button.
constexpr int kArrowDrop = 2;
} // namespace

FluScrollBarStyle::FluScrollBarStyle(QStyle* /*style*/) : QProxyStyle(nullptr) {}

void FluScrollBarStyle::setScrollBar(QWidget* scrollBar) { m_scrollBar = scrollBar; }

bool FluScrollBarStyle::isExpanded() const { return m_expanded; }

double FluScrollBarStyle::getOpacity() const { return m_opacity; }

void FluScrollBarStyle::setOpacity(double opacity)
{
    m_opacity = opacity;
    emit pOpacityChanged();
}

double FluScrollBarStyle::getSliderExtent() const { return m_sliderExtent; }

void FluScrollBarStyle::setSliderExtent(double extent)
{
    m_sliderExtent = extent;
    emit pSliderExtentChanged();
}

int FluScrollBarStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (metric == PM_ScrollBarExtent)
        return m_extent;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int FluScrollBarStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                 QStyleHintReturn* returnData) const
{
    if (hint == SH_ScrollBar_LeftClickAbsolutePosition)
        return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void FluScrollBarStyle::startExpandAnimation(bool expand)
{
    auto animate = [this](const char* property, double from, double to) {
        auto* animation = new QPropertyAnimation(this, property);
        animation->setDuration(kExpandDurationMs);
        animation->setEasingCurve(QEasingCurve::InOutSine);
        animation->setStartValue(from);
        animation->setEndValue(to);
        return animation;
    };
    // Both runs begin at the value held now, not at a fixed end, so a bar left part way does not
    // jump.
    QPropertyAnimation* opacity = animate("pOpacity", m_opacity, expand ? 1.0 : 0.0);
    // Only this run requests repaints. update() merely queues one, so the extent run, started
    // together with it and equally long, has its step included in the same paint.
    connect(opacity, &QPropertyAnimation::valueChanged, this, [this] {
        if (m_scrollBar)
            m_scrollBar->update();
    });
    // Raised before the first step, so the track is painted from the start of the fade.
    if (expand)
        m_expanded = true;
    else
        // The track stays drawn, fading, until it is gone.
        connect(opacity, &QPropertyAnimation::finished, this, [this] { m_expanded = false; });
    // The open handle leaves the gap on both sides: 10 - 2 * 2.5 = 5 pixels, against 2.4 when
    // narrow.
    QPropertyAnimation* extent =
        animate("pSliderExtent", m_sliderExtent, expand ? m_extent - 2 * m_edgeGap : kNarrowExtent);
    // Running animations are left to end; the expand timer keeps openings and closings far enough apart.
    opacity->start(QAbstractAnimation::DeleteWhenStopped);
    // Each call creates two new animations as children of the style; without deletion on stop they
    // would pile up until the style goes.
    extent->start(QAbstractAnimation::DeleteWhenStopped);
}

void FluScrollBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                           const QWidget* widget) const
{
    if (control != CC_ScrollBar) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (!bar)
        return;
    const bool horizontal = bar->orientation == Qt::Horizontal;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    if (m_expanded) {
        painter->setOpacity(m_opacity);
        painter->setBrush(kScrollTrack);
        painter->drawRoundedRect(bar->rect, kTrackRadius, kTrackRadius);
        const QRect a = baseStyle()->subControlRect(CC_ScrollBar, bar, SC_ScrollBarSubLine, widget);
        const QRect b = baseStyle()->subControlRect(CC_ScrollBar, bar, SC_ScrollBarAddLine, widget);
        painter->setBrush(kScrollBarHandle);
        if (horizontal) {
            const qreal t = a.height() / 2;
            const qreal c = a.x() + a.width() / 2;
            const qreal e = b.x() + b.width() / 2;
            painter->drawPolygon(
                QPolygonF({QPointF(c - kArrowHalfLength, t), QPointF(c + kArrowHalfLength, t + kArrowHalfBase),
                           QPointF(c + kArrowHalfLength, t - kArrowHalfBase)}));
            painter->drawPolygon(
                QPolygonF({QPointF(e + kArrowHalfLength, t), QPointF(e - kArrowHalfLength, t + kArrowHalfBase),
                           QPointF(e - kArrowHalfLength, t - kArrowHalfBase)}));
        } else {
            const qreal x = a.width() * 0.5;
            // bottom() is the last pixel inside the rectangle: a button 10 high at top 0 gives (0
            // + 9) / 2 = 4 in whole numbers, and the drop makes it 6.
            const qreal u = (a.top() + a.bottom()) / 2 + kArrowDrop;
            const qreal v = (b.top() + b.bottom()) / 2 + kArrowDrop;
            painter->drawPolygon(
                QPolygonF({QPointF(x, u - kArrowTipOffset), QPointF(x + kArrowHalfBase, u + kArrowBaseOffset),
                           QPointF(x - kArrowHalfBase, u + kArrowBaseOffset)}));
            painter->drawPolygon(
                QPolygonF({QPointF(x, v + kArrowBaseOffset), QPointF(x + kArrowHalfBase, v - kArrowTipOffset),
                           QPointF(x - kArrowHalfBase, v - kArrowTipOffset)}));
        }
    }
    // The handle is painted in both states, so it must not take on the track's fading opacity.
    painter->setOpacity(1.0);
    const QRect s = baseStyle()->subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget);
    const qreal e = m_sliderExtent;
    // The far side stays fixed and the handle grows inwards: in a slider 10 wide at x 0 it covers
    // 5.1 to 7.5 when narrow and 2.5 to 7.5 when open.
    const QRectF handle = horizontal ? QRectF(s.x(), s.y() + s.height() - m_edgeGap - e, s.width(), e)
                                     : QRectF(s.x() + s.width() - m_edgeGap - e, s.y(), e, s.height());
    painter->setBrush(kScrollBarHandle);
    // A radius of half the thickness keeps the ends round at each step of the animation.
    painter->drawRoundedRect(handle, e / 2, e / 2);
    painter->restore();
}
