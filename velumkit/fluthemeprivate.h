// State of the theme singleton.
#pragma once

#include <QObject>

#include "fluthemetype.h"

// Holds the theme's current mode, Light until changed, apart from FluTheme, whose header only
// forward-declares this class.
class FluTheme;

class FluThemePrivate : public QObject {
    Q_OBJECT
public:
    explicit FluThemePrivate(FluTheme* q) : q_ptr(q) {}

    FluTheme* q_ptr = nullptr;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
};
