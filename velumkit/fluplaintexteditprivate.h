// State of a multi-line text input.
#pragma once

#include <QObject>

#include "flueditorstate.h"
#include "fluthemetype.h"

// Keeps the theme mode and the editor state, which the editor's event filter feeds with event
// types to learn when to restyle.
class FluPlainTextEdit;

class FluPlainTextEditPrivate : public QObject {
    Q_OBJECT
public:
    explicit FluPlainTextEditPrivate(FluPlainTextEdit* q) : q_ptr(q) {}

    FluPlainTextEdit* q_ptr = nullptr;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluEditorState state;
};
