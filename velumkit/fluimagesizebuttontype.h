// The aspect ratios an image-size button offers.
#pragma once

#include <QObject>

#include "velumkit_global.h"

namespace FluImageSizeButtonType {
Q_NAMESPACE_EXPORT(VELUMKIT_EXPORT)

enum ButtonMode : int {
    ImageSize_1_1 = 0,
    ImageSize_1_2 = 1,
    ImageSize_3_2 = 2,
    ImageSize_3_4 = 3,
    ImageSize_16_9 = 4,
    ImageSize_9_16 = 5,
};
Q_ENUM_NS(ButtonMode)
} // namespace FluImageSizeButtonType
