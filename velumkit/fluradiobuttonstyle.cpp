// Proxy style of one radio button: a grey ring when off, a blue ring with a blue dot when on.
#include "fluradiobuttonstyle.h"

#include <QPainter>
#include <QStyleOptionButton>

#include "fluthemefollow.h"

namespace {
// The ring and dot are drawn at fixed pixel sizes in both themes.
constexpr int kRadioIndicatorSize = 20;
// Replaces the radio indicator's size and drawing and leaves other elements and metrics to the
// base style. With the pen's half width the ring spans 2 * (8 + 1) = 18 pixels, which fits the
// 20-pixel indicator.
constexpr qreal kRingRadius = 8;
constexpr qreal kDotRadius = 4;
constexpr qreal kRingWidth = 2;
} // namespace

FluRadioButtonStyle::FluRadioButtonStyle(QStyle* /*style*/) : QProxyStyle(nullptr)
{
    // The callback is empty because the drawing uses the same colours in both themes.
    FluThemeFollow::follow(this, &m_themeMode, [] {});
}

int FluRadioButtonStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (metric == PM_ExclusiveIndicatorWidth || metric == PM_ExclusiveIndicatorHeight)
        return kRadioIndicatorSize;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

void FluRadioButtonStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                        const QWidget* widget) const
{
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    // Other elements, and options that are not button options, go to the base style, so button is
    // not null below.
    if (element != PE_IndicatorRadioButton || !button || button->version < 1) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QRect r = button->rect;
    // QRect::right() is left + width - 1, hence the + 1: a 20-pixel rect at 0 gives (0 + 19) / 2 +
    // 1 = 10, and the ring runs from 2 to 18.
    const QPointF c((r.left() + r.right()) / 2 + 1, (r.top() + r.bottom()) / 2 + 1);
    const QRectF ring(c.x() - kRingRadius, c.y() - kRingRadius, 2 * kRingRadius, 2 * kRingRadius);
    painter->save();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter->setBrush(Qt::NoBrush);
    if (button->state & State_Off) {
        painter->setPen(QPen(QColor("#A2A2A2"), kRingWidth));
        painter->drawEllipse(ring);
    } else {
        painter->setPen(QPen(QColor("#34AEFF"), kRingWidth));
        painter->drawEllipse(ring);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor("#34AEFF"));
        painter->drawEllipse(QRectF(c.x() - kDotRadius, c.y() - kDotRadius, 2 * kDotRadius, 2 * kDotRadius));
    }
    painter->restore();
}
