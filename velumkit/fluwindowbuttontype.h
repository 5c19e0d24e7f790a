// Which colour column a window button of the app bar paints with.
#pragma once

#include <QObject>

#include "velumkit_global.h"

namespace FluWindowButtonType {
Q_NAMESPACE_EXPORT(VELUMKIT_EXPORT)

enum ButtonType : int {
    ProjectAdd = 0,
    Workflow = 1,
};
Q_ENUM_NS(ButtonType)
} // namespace FluWindowButtonType
