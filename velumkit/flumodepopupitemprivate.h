// Children and state of a mode popup row.
#pragma once

#include <QObject>

#include "fluthemetype.h"

// Holds the widgets, item position, theme and hover flag of one mode popup row; the constructor
// stores only the back pointer, so the widget pointers start out null.
class FluModePopupItem;
class QHBoxLayout;
class QLabel;

class FluModePopupItemPrivate : public QObject {
    Q_OBJECT
public:
    explicit FluModePopupItemPrivate(FluModePopupItem* q) : q_ptr(q) {}

    FluModePopupItem* q_ptr = nullptr;
    QHBoxLayout* layout = nullptr;
    QLabel* iconLabel = nullptr;
    QLabel* textLabel = nullptr;
    QLabel* checkLabel = nullptr;
    int index = 0;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    bool hovered = false;
};
