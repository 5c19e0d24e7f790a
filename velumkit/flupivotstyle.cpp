// Paints the pivot's tabs: centred text coloured by pressed, current, hovered or resting state; no plates.
#include "flupivotstyle.h"

#include <QPainter>
#include <QStyleOptionViewItem>

#include "fluthemefollow.h"
#include "fluviewpaint.h"

namespace {
const QColor kPivotPressed(0x5A, 0x5A, 0x5A);
// Picked by theme index, like the list backgrounds in the pivot.
const QColor kPivotCurrent[2] = {QColor(0x00, 0x00, 0x00), QColor(0xFF, 0xFF, 0xFF)};
const QColor kPivotResting(0x86, 0x86, 0x8A);
const QColor kPivotMark(0x34, 0xAE, 0xFF);
// The text sits this much above the middle of its tab, clear of the bar.
constexpr int kPivotTextLift = 5;
} // namespace

FluPivotStyle::FluPivotStyle(QStyle* /*style*/) : QProxyStyle(nullptr)
{
    // The callback is empty because drawControl reads m_themeMode afresh for each tab it paints.
    FluThemeFollow::follow(this, &m_themeMode, [] {});
}

QColor FluPivotStyle::getMarkColor() const { return kPivotMark; }

int FluPivotStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    // Qt's common style pads item text by this metric plus one on either side, so a spacing of 5
    // makes a tab 12 pixels wider than its text.
    if (metric == PM_FocusFrameHMargin)
        return pivotSpacing;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

void FluPivotStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const
{
    if (element == PE_Widget || element == PE_PanelItemViewRow)
        return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void FluPivotStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const
{
    if (element == CE_ShapedFrame)
        return;
    // A null result means the option is not an item option; such calls go to the base style.
    const auto* item = FluViewPaint::itemOption(option);
    if (element != CE_ItemViewItem || !item) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    if (item->text.isEmpty())
        return;
    painter->save();
    FluViewPaint::smoothHints(painter);
    QRect text = proxy()->subElementRect(SE_ItemViewItemText, item, widget);
    // The text is centred in what remains, so cutting 5 pixels off the bottom raises it by about
    // half of that.
    text.setBottom(text.bottom() - kPivotTextLift);
    // Pressed is tested first and so wins over current and hovered: even the marked tab turns grey
    // while held. With a negative currentIndex no row matches, leaving hover alone to pick the
    // strong colour.
    QColor colour = kPivotResting;
    if (item->index == pressedIndex)
        colour = kPivotPressed;
    else if (item->index.row() == currentIndex || (item->state & State_MouseOver))
        colour = kPivotCurrent[FluThemeFollow::index(m_themeMode)];
    painter->setPen(colour);
    painter->setFont(item->font);
    painter->drawText(text, Qt::AlignCenter, item->text);
    painter->restore();
}
