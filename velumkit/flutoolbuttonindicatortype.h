// The drop-down indicator a tool button may carry: none, a corner triangle, or a glyph column beside the content.
#pragma once

#include <QObject>

#include "velumkit_global.h"

namespace FluToolButtonIndicatorType {
Q_NAMESPACE_EXPORT(VELUMKIT_EXPORT)

enum IndicatorMode : int {
    None = 0,
    General = 1,
    Separate = 2,
    SeparateMove = 3,
};
Q_ENUM_NS(IndicatorMode)
} // namespace FluToolButtonIndicatorType
