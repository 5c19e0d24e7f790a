// Children and state of a home-page section button.
#pragma once

#include <QObject>

#include "flubuttonstate.h"
#include "fluthemetype.h"

// Keeps the button's label and layout pointers, which Qt's parent ownership deletes, beside the
// theme mode and the state that eventFilter() changes and applyStyleSheet() reads.
class FluHomeButton;
class QHBoxLayout;
class QLabel;

class FluHomeButtonPrivate : public QObject {
    Q_OBJECT
public:
    explicit FluHomeButtonPrivate(FluHomeButton* q) : q_ptr(q) {}

    FluHomeButton* q_ptr = nullptr;
    QHBoxLayout* layout = nullptr;
    QLabel* captionLabel = nullptr;
    QLabel* iconLabel = nullptr;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluButtonState state;
};
