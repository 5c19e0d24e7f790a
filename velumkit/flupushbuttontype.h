// The twelve looks of the push button.
#pragma once

#include <QObject>

#include "velumkit_global.h"

namespace FluPushButtonType {
Q_NAMESPACE_EXPORT(VELUMKIT_EXPORT)

enum ButtonMode : int {
    General = 0,
    Highlight = 1,
    ProduceStart = 2,
    ProduceStop = 3,
    ConnectNone = 4,
    ConnectUSB = 5,
    ChangeDevice = 6,
    SearchDevice = 7,
    Restore = 8,
    CreateManually = 9,
    HeaderBack = 10,
    SelectFeatures = 11,
};
Q_ENUM_NS(ButtonMode)
} // namespace FluPushButtonType
