// Scaled sizes: an unscaled pixel value times the current logical pixel ratio, truncated toward zero.
#pragma once

#include "fludimension.h"

namespace FluScale {
inline int scaled(int value, float ratio) { return static_cast<int>(ratio * static_cast<float>(value)); }

// Reads the ratio at the moment of the call; values set earlier are not revisited.
inline int scaled(int value) { return scaled(value, FluDimension::getInstance()->getLogicPixelRatio()); }

inline float ratio() { return FluDimension::getInstance()->getLogicPixelRatio(); }
} // namespace FluScale
