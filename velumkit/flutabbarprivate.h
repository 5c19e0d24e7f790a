// Children, tabs and state of a segmented tab strip.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include "fluthemetype.h"

class FluTabBar;
class QHBoxLayout;
class QListWidget;

class FluTabBarPrivate : public QObject {
    Q_OBJECT
public:
    explicit FluTabBarPrivate(FluTabBar* q) : q_ptr(q) {}

    // One tab: a first text that is kept but not shown, and the tab text.
    struct ItemModel {
        QString first;
        QString text;
    };

    FluTabBar* q_ptr = nullptr;
    QHBoxLayout* layout = nullptr;
    QListWidget* listWidget = nullptr;
    QList<ItemModel> models;
    int currentIndex = 0;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
};
