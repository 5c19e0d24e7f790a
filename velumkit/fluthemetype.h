// Theme modes of the widget library; a meta-enumeration so the mode travels in queued signals.
#pragma once

#include <QObject>

#include "velumkit_global.h"

namespace FluThemeType {
Q_NAMESPACE_EXPORT(VELUMKIT_EXPORT)

enum ThemeMode : int {
    Light = 0,
    Dark = 1,
};
Q_ENUM_NS(ThemeMode)
} // namespace FluThemeType
