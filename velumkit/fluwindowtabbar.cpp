// Tab bar of the project tabs in the app bar; the first tab is the home tab.
#include "fluwindowtabbar.h"

#include "fluwindowtabbarprivate.h"
#include "fluwindowtabbarstyle.h"

FluWindowTabBar::FluWindowTabBar(QWidget* parent) : QTabBar(parent), d(std::make_unique<FluWindowTabBarPrivate>(this))
{
    setObjectName(QStringLiteral("FluWindowTabBar"));
    auto* tabStyle = new FluWindowTabBarStyle(nullptr);
    tabStyle->setParent(this);
    setStyle(tabStyle);
    setStyleSheet(QStringLiteral("#FluWindowTabBar{background-color:transparent;}"));
    setTabsClosable(true);
}

FluWindowTabBar::~FluWindowTabBar() = default;
