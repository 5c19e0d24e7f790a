// Children and state of a material popup row.
#pragma once

#include <QObject>

#include "fluthemetype.h"

// Plain holder for one row's child widgets and display state; construction stores only the back
// pointer, and the widget pointers stay null until code outside the class assigns them.
class FluMaterialPopupItem;
class QHBoxLayout;
class QLabel;

class FluMaterialPopupItemPrivate : public QObject {
    Q_OBJECT
public:
    explicit FluMaterialPopupItemPrivate(FluMaterialPopupItem* q) : q_ptr(q) {}

    FluMaterialPopupItem* q_ptr = nullptr;
    QHBoxLayout* layout = nullptr;
    QLabel* iconLabel = nullptr;
    QLabel* textLabel = nullptr;
    QLabel* checkLabel = nullptr;
    int iconSize = 40;
    int index = 0;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    bool hovered = false;
};
