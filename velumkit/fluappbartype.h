// Which buttons an app bar shows, and whether it frames a window or a dialog.
#pragma once

#include <QFlags>
#include <QObject>

#include "velumkit_global.h"

namespace FluAppBarType {
Q_NAMESPACE_EXPORT(VELUMKIT_EXPORT)

enum ButtonType : int {
    WindowTitleHint = 1,
    ProjectTabBarHint = 2,
    ProjectAddButtonHint = 4,
    MinimizeButtonHint = 8,
    MaximizeButtonHint = 16,
    CloseButtonHint = 32,
};
Q_ENUM_NS(ButtonType)
Q_DECLARE_FLAGS(ButtonTypes, ButtonType)
Q_FLAG_NS(ButtonTypes)

enum BarType : int {
    WindowBar = 1,
    DialogBar = 2,
};
Q_ENUM_NS(BarType)
} // namespace FluAppBarType

Q_DECLARE_OPERATORS_FOR_FLAGS(FluAppBarType::ButtonTypes)
