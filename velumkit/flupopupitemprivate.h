// Children and state of a popup row.
#pragma once

#include <QObject>

#include "fluthemetype.h"

// Holds one row's child widgets and state as public fields; construction sets only the back
// pointer and leaves the layout and labels null.
class FluPopupItem;
class QHBoxLayout;
class QLabel;

class FluPopupItemPrivate : public QObject {
    Q_OBJECT
public:
    explicit FluPopupItemPrivate(FluPopupItem* q) : q_ptr(q) {}

    FluPopupItem* q_ptr = nullptr;
    QHBoxLayout* layout = nullptr;
    QLabel* iconLabel = nullptr;
    QLabel* textLabel = nullptr;
    int index = 0;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    bool hovered = false;
};
