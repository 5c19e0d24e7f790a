// State of a menu: the opening snapshot and its offset, the style, the pointer direction.
#pragma once

#include <QObject>
#include <QPixmap>

#include "flumenudirectiontype.h"

// Keeps one menu's state and exposes the picture's vertical offset as a Qt property, so that a
// QPropertyAnimation can write it by name and the menu's paintEvent can read it.
class FluMenu;
class FluMenuStyle;

class FluMenuPrivate : public QObject {
    Q_OBJECT
    Q_PROPERTY(int pAnimationImagePosY READ getAnimationImagePosY WRITE setAnimationImagePosY NOTIFY
                   pAnimationImagePosYChanged)
public:
    explicit FluMenuPrivate(FluMenu* q) : q_ptr(q) {}

    int getAnimationImagePosY() const { return animationImagePosY; }
    // Notifies on every call, even for an unchanged value, and does not repaint; the menu does
    // that itself.
    void setAnimationImagePosY(int posY)
    {
        animationImagePosY = posY;
        emit pAnimationImagePosYChanged();
    }

    FluMenu* q_ptr = nullptr;
    int animationImagePosY = 0;
    // Null means that the menu paints itself normally.
    QPixmap snapshot;
    FluMenuStyle* style = nullptr;
    bool minimumWidthFixed = false;
    FluMenuDirectionType::DirectionMode direction = FluMenuDirectionType::Bottom;

signals:
    void pAnimationImagePosYChanged();
};
