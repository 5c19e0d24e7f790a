// The sixteen looks of the tool button.
#pragma once

#include <QObject>

#include "velumkit_global.h"

namespace FluToolButtonType {
// Numbers the looks from 0 to 15. The values index the colour and radius tables in
// flutoolbutton.cpp, so reordering or adding one means changing those tables too.
Q_NAMESPACE_EXPORT(VELUMKIT_EXPORT)

enum ButtonMode : int {
    General = 0,
    Highlight = 1,
    Menu = 2,
    MenuButton = 3,
    Jog = 4,
    TitleMinimize = 5,
    TitleClose = 6,
    LayerGeneral = 7,
    ChatGPT = 8,
    LayerShow = 9,
    LayerOutput = 10,
    ConnectNone = 11,
    ConnectWiFi = 12,
    BorderButton = 13,
    ImageButton = 14,
    HeaderBack = 15,
};
Q_ENUM_NS(ButtonMode)
} // namespace FluToolButtonType
