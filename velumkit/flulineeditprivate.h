// State of a one-line text input.
#pragma once

#include <QObject>

#include "flueditorstate.h"
#include "fluthemetype.h"

// Holds the theme that applyStyleSheet() styles by and the focus and hover state eventFilter()
// updates; owned by the FluLineEdit at q_ptr.
class FluLineEdit;

class FluLineEditPrivate : public QObject {
    Q_OBJECT
public:
    explicit FluLineEditPrivate(FluLineEdit* q) : q_ptr(q) {}

    FluLineEdit* q_ptr = nullptr;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluEditorState state;
};
