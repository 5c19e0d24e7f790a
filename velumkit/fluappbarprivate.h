// Children and state of an app bar, and the window-event handling it does for its window.
#pragma once

#include <QObject>
#include <QPoint>
#include <QtGlobal>

#include "fluappbartype.h"

class FluAppBar;
class FluIconButton;
class FluText;
class FluWindowButton;
class FluWindowTabBar;
class QEvent;
class QHBoxLayout;
class QWidget;

class FluAppBarPrivate : public QObject {
    Q_OBJECT
public:
    explicit FluAppBarPrivate(FluAppBar* q) : q_ptr(q) {}

    QWidget* window() const;
    // The title, the project tabs and the window buttons, which a press on the bar must not move the window through.
    QList<QWidget*> barItems() const;
    // Whether the point (in the window's coordinates) lies on a visible item.
    bool isOverItem(const QWidget* item, QPoint windowPos) const;
    // On the bar itself, not on one of its items.
    bool isOverFreeBar(QPoint windowPos) const;
    Qt::Edges edgesAt(QPoint windowPos) const;
    void applyEdgeCursor(Qt::Edges edges) const;
    void startResize();
    void applyFlags();
    void applyTitleColour();
    // The home tab never has a close button.
    void removeHomeCloseButton();
    void retranslateUi();
    void runCloseButtonAction();
    void toggleMaximized();

    bool handleWindowEvent(QEvent* event);

    FluAppBar* q_ptr = nullptr;
    bool isStayTop = false;
    bool isFixedSize = false;
    bool isDefaultClosed = true;
    bool isOnlyAllowMinAndClose = false;
    int appBarHeight = 40;
    QHBoxLayout* mainLayout = nullptr;
    QHBoxLayout* titleLayout = nullptr;
    FluText* titleLabel = nullptr;
    FluWindowTabBar* projectTabBar = nullptr;
    FluWindowButton* projectAddButton = nullptr;
    FluWindowButton* workflowButton = nullptr;
    FluWindowButton* minButton = nullptr;
    FluWindowButton* maxButton = nullptr;
    FluIconButton* closeButton = nullptr;
    FluAppBarType::ButtonTypes windowButtonFlags = FluAppBarType::ButtonTypes(63);
    FluAppBarType::BarType barType = FluAppBarType::WindowBar;
    int closeWidthFloor = 0;
    qint64 lastPressTime = 0;
    Qt::Edges activeEdges;
    int resizeBorder = 8;
    float pixelRatio = 1.0f;
};
