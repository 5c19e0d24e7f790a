// Children and state of one tab-strip cell.
#pragma once

#include <QObject>

#include "fluthemetype.h"

// Holds pointers to the labels and layout, which the cell owns as their Qt parent, beside the
// index, checked flag and theme mode that the cell's methods read.
class FluTabBarItem;
class QHBoxLayout;
class QLabel;

class FluTabBarItemPrivate : public QObject {
    Q_OBJECT
public:
    explicit FluTabBarItemPrivate(FluTabBarItem* q) : q_ptr(q) {}

    FluTabBarItem* q_ptr = nullptr;
    QHBoxLayout* layout = nullptr;
    QLabel* iconLabel = nullptr;
    QLabel* textLabel = nullptr;
    QLabel* separatorLabel = nullptr;
    int index = 0;
    bool checked = false;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
};
