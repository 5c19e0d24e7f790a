// Companion of a radio button: keeps its text black whatever the theme.
#pragma once

#include <QObject>

#include "fluthemetype.h"

class FluRadioButton;

class FluRadioButtonPrivate : public QObject {
    Q_OBJECT
public:
    explicit FluRadioButtonPrivate(FluRadioButton* q) : q_ptr(q) {}

    FluRadioButton* q_ptr = nullptr;

public slots:
    void onThemeChanged(FluThemeType::ThemeMode themeMode);
};
