// Result codes of event-bus registration and posting.
#pragma once

#include <QObject>

#include "velumkit_global.h"

namespace FluEventBusType {
Q_NAMESPACE_EXPORT(VELUMKIT_EXPORT)

enum EventBusReturnType : int {
    Success = 0,
    EventInvalid = 1,
    EventNameInvalid = 2,
};
Q_ENUM_NS(EventBusReturnType)
} // namespace FluEventBusType
