// Text colours of a label: plain or highlighted.
#pragma once

#include <QObject>

#include "velumkit_global.h"

namespace FluTextType {
Q_NAMESPACE_EXPORT(VELUMKIT_EXPORT)

enum TextMode : int {
    General = 0,
    Highlight = 1,
};
Q_ENUM_NS(TextMode)
} // namespace FluTextType
