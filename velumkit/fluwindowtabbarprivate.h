// Companion of the project tab bar.
#pragma once

#include <QObject>

class FluWindowTabBar;

class FluWindowTabBarPrivate : public QObject {
    Q_OBJECT
public:
    explicit FluWindowTabBarPrivate(FluWindowTabBar* q) : q_ptr(q) {}

    FluWindowTabBar* q_ptr = nullptr;
};
