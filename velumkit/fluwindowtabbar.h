// Tab bar of the project tabs in the app bar; the first tab is the home tab.
#pragma once

#include <QTabBar>
#include <memory>

#include "velumkit_global.h"

class FluWindowTabBarPrivate;

class VELUMKIT_EXPORT FluWindowTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit FluWindowTabBar(QWidget* parent = nullptr);
    ~FluWindowTabBar() override;

private:
    std::unique_ptr<FluWindowTabBarPrivate> d;
};
