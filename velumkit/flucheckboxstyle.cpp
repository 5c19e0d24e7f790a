// Proxy style of one check box: a check glyph coloured by the checked state, then the text beside it.
#include "flucheckboxstyle.h"

#include <QPainter>
#include <QStyleOptionButton>

#include "fluglyph.h"
#include "fluscale.h"
#include "fluthemefollow.h"

namespace {
constexpr int kCheckLabelSpacing = 10;
constexpr int kCheckGlyphPixelSize = 16;
// The text starts this much closer than indicator plus spacing, so it sits against the glyph.
constexpr int kCheckTextPull = 2;
} // namespace

FluCheckBoxStyle::FluCheckBoxStyle(QStyle* /*style*/) : QProxyStyle(nullptr)
{
    // The look is the same in both themes; the mode is only kept.
    FluThemeFollow::follow(this, &m_themeMode, [] {});
}

int FluCheckBoxStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (metric == PM_IndicatorWidth || metric == PM_IndicatorHeight)
        return m_indicatorSize;
    if (metric == PM_CheckBoxLabelSpacing)
        return FluScale::scaled(kCheckLabelSpacing);
    return QProxyStyle::pixelMetric(metric, option, widget);
}

void FluCheckBoxStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const
{
    if (element != CE_CheckBox) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (!button || button->version < 1)
        return;
    const QRect r = button->rect;
    painter->save();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter->save();
    // The same glyph for on, off and partly checked; only its colour tells them apart.
    painter->setPen(QColor((button->state & State_On) ? "#34AEFF" : "#999999"));
    painter->setFont(FluGlyph::font(FluScale::scaled(kCheckGlyphPixelSize)));
    painter->drawText(QRectF(r.x(), r.y(), r.height(), r.height()), Qt::AlignCenter,
                      FluGlyph::text(FluIconType::Check));
    painter->restore();
    painter->setPen(QColor((button->state & State_Enabled) ? "#000000" : "#B6B6B6"));
    const int textLeft = m_indicatorSize + FluScale::scaled(kCheckLabelSpacing) - kCheckTextPull;
    painter->drawText(r.translated(textLeft, 0), Qt::AlignLeft | Qt::AlignVCenter, button->text);
    painter->restore();
}
