// The layer a layer chip shows: six numbered layer colours and the add chip.
#pragma once

#include <QObject>

#include "velumkit_global.h"

namespace FluLayerButtonType {
Q_NAMESPACE_EXPORT(VELUMKIT_EXPORT)

enum ButtonMode : int {
    Layer00 = 0,
    Layer01 = 1,
    Layer02 = 2,
    Layer03 = 3,
    Layer04 = 4,
    Layer05 = 5,
    LayerAdd = 6,
};
Q_ENUM_NS(ButtonMode)
} // namespace FluLayerButtonType
