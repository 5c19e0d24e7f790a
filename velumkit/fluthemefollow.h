// How a styled widget follows the theme: it keeps a copy of the mode and restyles on every change.
#pragma once

#include <QObject>

#include "flutheme.h"
#include "fluthemetype.h"

namespace FluThemeFollow {
// Copies the current mode into *mode now and on every theme change, then calls react. The connection lives
// as long as context, which must own *mode (the widget owns its companion).
template <typename React> void follow(QObject* context, FluThemeType::ThemeMode* mode, React react)
{
    *mode = FluTheme::getInstance()->getThemeMode();
    QObject::connect(FluTheme::getInstance(), &FluTheme::themeModeChanged, context,
                     [mode, react](FluThemeType::ThemeMode themeMode) {
                         *mode = themeMode;
                         react();
                     });
}

inline int index(FluThemeType::ThemeMode mode) { return mode == FluThemeType::Dark ? 1 : 0; }
} // namespace FluThemeFollow
