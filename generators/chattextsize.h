// How much room a chat text takes: wrapped to a width, or, on one line, its advance.
#pragma once

#include <QFont>
#include <QSize>
#include <QString>

namespace ChatTextSize {
QSize measure(const QFont& font, int maxWidth, const QString& text);
} // namespace ChatTextSize
