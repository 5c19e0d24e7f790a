// Painting the list, tree and table views share: item plates, the accent mark, the frame, icon and text.
#include "fluviewpaint.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace {
constexpr qreal kPlateRadius = 4;
constexpr int kPlateInset = 2;
constexpr qreal kMarkRadius = 3;
constexpr int kMarkLeft = 3;
constexpr int kAccentMarkWidth = 3;
constexpr qreal kFrameRadius = 3;
} // namespace

namespace FluViewPaint {
// The cast gives null for a null option or one of another type, so callers must test the result.
const QStyleOptionViewItem* itemOption(const QStyleOption* option)
{
    const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
    return item && item->version >= 1 ? item : nullptr;
}

void fill(QPainter* painter, const QRect& rect, const QColor& colour)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->fillRect(rect, colour);
    painter->restore();
}

void roundedPlate(QPainter* painter, const QRect& rect, const QColor& colour)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour);
    // The top moves down by the inset, so the height loses it twice: an item 30 high at y 0 gets a
    // plate from 2 to 28.
    painter->drawRoundedRect(QRect(rect.x(), rect.y() + kPlateInset, rect.width(), rect.height() - 2 * kPlateInset),
                             kPlateRadius, kPlateRadius);
    painter->restore();
}

void selectionMark(QPainter* painter, const QRect& rect, const QColor& colour)
{
    const int h = rect.height();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour);
    // The quarter is rounded down and taken off twice, so the gaps above and below stay equal:
    // height 35 gives gaps of 8 and a bar of 19.
    painter->drawRoundedRect(QRect(rect.x() + kMarkLeft, rect.y() + h / 4, kAccentMarkWidth, h - 2 * (h / 4)),
                             kMarkRadius, kMarkRadius);
    painter->restore();
}

void frame(QPainter* painter, const QRect& rect, const QColor& outline, const QColor& fill)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(outline);
    painter->setBrush(fill);
    // The outline is stroked along the shape's edge, one pixel beyond the last column and row of a
    // QRect. The inset keeps it inside: 100 by 40 becomes 98 by 38.
    painter->drawRoundedRect(QRect(rect.x() + 1, rect.y() + 1, rect.width() - 2, rect.height() - 2), kFrameRadius,
                             kFrameRadius);
    painter->restore();
}

void iconAndText(QPainter* painter, const QStyleOptionViewItem& item, const QRect& decoration, const QRect& text,
                 QIcon::Mode mode, const QColor& textColour)
{
    // State_Open picks the icon's On picture, so an expanded item can show a different one.
    if (!item.icon.isNull())
        item.icon.paint(painter, decoration, item.decorationAlignment, mode,
                        (item.state & QStyle::State_Open) ? QIcon::On : QIcon::Off);
    if (!item.text.isEmpty()) {
        // Pen and font are changed for the text alone and put back, so the next item starts with
        // the caller's settings.
        painter->save();
        painter->setPen(textColour);
        painter->setFont(item.font);
        painter->drawText(text, static_cast<int>(item.displayAlignment), item.text);
        painter->restore();
    }
}

void smoothHints(QPainter* painter)
{
    // Unlike the other helpers this one does not save the painter: the hints stay set until the
    // caller restores it.
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
}
} // namespace FluViewPaint
