// Colour helpers for style-sheet templates.
#pragma once

#include <QColor>
#include <QString>

#include "velumkit_global.h"

class VELUMKIT_EXPORT FluUtils {
public:
    // "#AARRGGBB" in upper case, e.g. red at alpha 128 gives "#80FF0000".
    static QString colorToARGB(const QColor& color);
};
