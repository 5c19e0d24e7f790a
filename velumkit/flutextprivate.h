// State of a text label.
#pragma once

#include <QObject>

#include "flutexttype.h"
#include "fluthemetype.h"

// Holds the text type and theme mode from which the label's applyStyleSheet() picks its colour.
class FluText;

class FluTextPrivate : public QObject {
    Q_OBJECT
public:
    explicit FluTextPrivate(FluText* q) : q_ptr(q) {}

    FluText* q_ptr = nullptr;
    FluTextType::TextMode textType = FluTextType::General;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
};
