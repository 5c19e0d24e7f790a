// Theme and pointer and focus state of a decimal spin box.
#pragma once

#include <QObject>

#include "flueditorstate.h"
#include "fluthemetype.h"

class FluDoubleSpinBox;

class FluDoubleSpinBoxPrivate : public QObject {
    Q_OBJECT
public:
    explicit FluDoubleSpinBoxPrivate(FluDoubleSpinBox* q) : q_ptr(q) {}

    FluDoubleSpinBox* q_ptr = nullptr;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    // Hovered and focused.
    FluEditorState state;
};
