// Scroll area whose bars are the library's smooth bars, never shown; optional drag-to-scroll with overshoot.
#pragma once

#include <QScrollArea>
#include <memory>

#include "velumkit_global.h"

class FluScrollAreaPrivate;

class VELUMKIT_EXPORT FluScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit FluScrollArea(QWidget* parent = nullptr);
    ~FluScrollArea() override;

    // Turns dragging with the left mouse button on or off; a press waits pressDelay seconds before it reaches
    // the content.
    void setIsGrabGesture(bool grab, double pressDelay = 0.0);
    void setIsOverShoot(Qt::Orientation orientation, bool overShoot);
    bool getIsOverShoot(Qt::Orientation orientation) const;
    // The range animation of the bar of that orientation; a bar that is not the library's has none.
    void setIsAnimation(Qt::Orientation orientation, bool animation);
    bool getIsAnimation(Qt::Orientation orientation) const;

private:
    std::unique_ptr<FluScrollAreaPrivate> d;
};
