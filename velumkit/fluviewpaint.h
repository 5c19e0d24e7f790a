// Painting the list, tree and table views share: item plates, the accent mark, the frame, icon and text.
#pragma once

#include <QColor>
#include <QIcon>
#include <QRect>

class QPainter;
class QStyleOption;
class QStyleOptionViewItem;

namespace FluViewPaint {
// The option as a view item option, when it is one the views paint (version 1 or later); else null.
const QStyleOptionViewItem* itemOption(const QStyleOption* option);
// A plain antialiased fill without an outline.
void fill(QPainter* painter, const QRect& rect, const QColor& colour);
// A plate of radius 4 inset 2 pixels from the item's top and bottom.
void roundedPlate(QPainter* painter, const QRect& rect, const QColor& colour);
// A 3-pixel bar at the item's left, its middle half high.
void selectionMark(QPainter* painter, const QRect& rect, const QColor& colour);
// A rounded frame of radius 3 one pixel inside the rectangle.
void frame(QPainter* painter, const QRect& rect, const QColor& outline, const QColor& fill);
// The item's icon (when it has one) and text (when it has one), unelided.
void iconAndText(QPainter* painter, const QStyleOptionViewItem& item, const QRect& decoration, const QRect& text,
                 QIcon::Mode mode, const QColor& textColour);
// Antialiased shapes, text and pictures.
void smoothHints(QPainter* painter);
} // namespace FluViewPaint
