// How much room a chat text takes.
#include "chattextsize.h"

#include <QFontMetrics>

QSize ChatTextSize::measure(const QFont& font, int maxWidth, const QString& text)
{
    const QFontMetrics metrics(font);
    const QRect bounds = metrics.boundingRect(QRect(0, 0, maxWidth, metrics.height()),
                                              Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    // One line: as wide as the text itself, not as the box it was laid out in.
    if (bounds.height() < 2 * metrics.height())
        return {metrics.horizontalAdvance(text), bounds.height()};
    return bounds.size();
}
