// Scaled sizes: an unscaled pixel value times the current logical pixel ratio, truncated toward zero.
#pragma once

#include <QFont>
#include <QWidget>

#include "fludimension.h"

namespace FluScale {
inline int scaled(int value, float ratio) { return static_cast<int>(ratio * static_cast<float>(value)); }

// Reads the ratio at the moment of the call; values set earlier are not revisited.
inline int scaled(int value) { return scaled(value, FluDimension::getInstance()->getLogicPixelRatio()); }

inline float ratio() { return FluDimension::getInstance()->getLogicPixelRatio(); }

// The fixed-size setters every styled widget offers with scaled arguments.
inline void setFixedWidth(QWidget* widget, int width) { widget->setFixedWidth(scaled(width)); }
inline void setFixedHeight(QWidget* widget, int height) { widget->setFixedHeight(scaled(height)); }
inline void setFixedSize(QWidget* widget, int width, int height)
{
    const float r = ratio();
    widget->setFixedSize(scaled(width, r), scaled(height, r));
}

// A copy of the font with only the pixel size changed.
inline QFont withPixelSize(QFont font, int pixelSize)
{
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    return font;
}
} // namespace FluScale
