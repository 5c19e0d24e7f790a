// Showing one glyph of the icon font as text: the character of an icon name and the font it is drawn in.
#pragma once

#include <QFont>
#include <QLabel>
#include <QString>

#include "fluicon.h"
#include "fluicontype.h"

namespace FluGlyph {
// The one character whose code point is the icon name; None gives a NUL, which shows nothing.
inline QString text(FluIconType::IconName icon) { return QString(QChar(static_cast<char16_t>(icon))); }

inline QFont font(int pixelSize)
{
    QFont font;
    font.setFamily(FluIcon::fontFamily());
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    return font;
}

// Shows the glyph in the label at the label's current pixel size.
inline void showOnLabel(QLabel* label, FluIconType::IconName icon)
{
    const QFont glyphFont = font(label->font().pixelSize());
    label->show();
    label->setFont(glyphFont);
    label->setText(text(icon));
}
} // namespace FluGlyph
