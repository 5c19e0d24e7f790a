// Children and hide timer of a tool tip.
#pragma once

#include <QObject>

class FluToolTip;
class QHBoxLayout;
class QLabel;
class QTimer;
class QWidget;

class FluToolTipPrivate : public QObject {
    Q_OBJECT
public:
    explicit FluToolTipPrivate(FluToolTip* q) : q_ptr(q) {}

    FluToolTip* q_ptr = nullptr;
    QHBoxLayout* outerLayout = nullptr;
    QWidget* body = nullptr;
    QHBoxLayout* bodyLayout = nullptr;
    QLabel* textLabel = nullptr;
    QTimer* hideTimer = nullptr;
    // Nothing sets it, so a shown tip stays until it is hidden.
    int hideDelayMs = 0;
};
