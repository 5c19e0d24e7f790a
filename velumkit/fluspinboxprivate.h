// Children, bounds and state of a spin box; the edit's text is the only store of the value.
#pragma once

#include <QObject>

#include "flubuttonstate.h"
#include "fluthemetype.h"

class FluControlArrow;
class FluSpinBox;
class QLineEdit;

class FluSpinBoxPrivate : public QObject {
    Q_OBJECT
public:
    explicit FluSpinBoxPrivate(FluSpinBox* q) : q_ptr(q) {}

    FluSpinBox* q_ptr = nullptr;
    QLineEdit* edit = nullptr;
    FluControlArrow* upArrow = nullptr;
    FluControlArrow* downArrow = nullptr;
    double singleStep = 1.0;
    double maximum = 99.9;
    double minimum = 0.0;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluButtonState state;
};
