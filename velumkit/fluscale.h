// Scaled sizes: an unscaled pixel value times the current logical pixel ratio, truncated toward zero.
#pragma once

#include <QFont>
#include <QWidget>

#include "fludimension.h"
#include "velumkit_global.h"

// A widget whose behaviour follows the logical width it is fixed to (the mode drop-down opens its popup that
// wide); the fixed-size helpers below tell it, whatever the type of the pointer they were handed.
class VELUMKIT_EXPORT FluFixedWidthListener {
public:
    virtual void logicalFixedWidthSet(int width) = 0;

protected:
    virtual ~FluFixedWidthListener();
};

namespace FluScale {
inline int scaled(int value, float ratio) { return static_cast<int>(ratio * static_cast<float>(value)); }

// Reads the ratio at the moment of the call; values set earlier are not revisited.
inline int scaled(int value) { return scaled(value, FluDimension::getInstance()->getLogicPixelRatio()); }

inline float ratio() { return FluDimension::getInstance()->getLogicPixelRatio(); }

// The one way to fix a widget's size given in logical pixels. Qt's own setters take screen pixels: a widget
// sized with them is not scaled, whatever its class.
VELUMKIT_EXPORT void setFixedWidth(QWidget* widget, int width);
VELUMKIT_EXPORT void setFixedHeight(QWidget* widget, int height);
VELUMKIT_EXPORT void setFixedSize(QWidget* widget, int width, int height);

// A copy of the font with only the pixel size changed.
inline QFont withPixelSize(QFont font, int pixelSize)
{
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    return font;
}
} // namespace FluScale
