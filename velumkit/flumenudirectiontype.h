// Which edge of a menu panel carries the pointer triangle towards the button that opened it.
#pragma once

#include <QObject>

#include "velumkit_global.h"

namespace FluMenuDirectionType {
Q_NAMESPACE_EXPORT(VELUMKIT_EXPORT)

enum DirectionMode : int {
    None = 0,
    Left = 1,
    Top = 2,
    TopCenter = 3,
    Right = 4,
    Bottom = 5,
};
Q_ENUM_NS(DirectionMode)
} // namespace FluMenuDirectionType
