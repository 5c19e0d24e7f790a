// Anchors of a rectangle a picker offers: none, then the nine points row by row from the top left.
#pragma once

#include <QObject>

#include "velumkit_global.h"

namespace FluAnchorPoint {
Q_NAMESPACE_EXPORT(VELUMKIT_EXPORT)

// Row-major: anchor = 3 * row + column + 1.
enum AnchorPoint : int {
    None = 0,
    TopLeft = 1,
    Top = 2,
    TopRight = 3,
    Left = 4,
    Center = 5,
    Right = 6,
    BottomLeft = 7,
    Bottom = 8,
    BottomRight = 9,
};
Q_ENUM_NS(AnchorPoint)

enum Mode : int {
    Full = 0,
    Frame = 1,
    Line = 2,
};
Q_ENUM_NS(Mode)
} // namespace FluAnchorPoint
