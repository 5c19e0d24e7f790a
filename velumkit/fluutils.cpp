// Colour helpers for style-sheet templates.
#include "fluutils.h"

QString FluUtils::colorToARGB(const QColor& color)
{
    // A hex number below 16 has one digit, so alpha 5 must be padded to "05".
    const QString alpha = QString::number(color.alpha(), 16).rightJustified(2, QLatin1Char('0'));
    const QString rgb = color.name(QColor::HexRgb).mid(1);
    return (QLatin1Char('#') + alpha + rgb).toUpper();
}
