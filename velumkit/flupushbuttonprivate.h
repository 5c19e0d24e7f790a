// Children and state of a push button.
#pragma once

#include <QObject>

#include "flubuttonstate.h"
#include "flupushbuttontype.h"
#include "fluthemetype.h"

// Holds the layouts, labels and look state that the button's constructor fills in and its methods
// share.
class FluPushButton;
class QHBoxLayout;
class QLabel;

class FluPushButtonPrivate : public QObject {
    Q_OBJECT
public:
    // q is not made the QObject parent, because the button's unique_ptr already owns this object.
    explicit FluPushButtonPrivate(FluPushButton* q) : q_ptr(q) {}

    FluPushButton* q_ptr = nullptr;
    QHBoxLayout* outerLayout = nullptr;
    QHBoxLayout* innerLayout = nullptr;
    QLabel* captionLabel = nullptr;
    QLabel* iconLabel = nullptr;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluPushButtonType::ButtonMode buttonType = FluPushButtonType::General;
    FluButtonState state;
};
