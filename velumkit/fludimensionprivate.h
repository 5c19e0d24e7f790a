// State of the display-scaling singleton.
#pragma once

#include <QObject>

// Remembers the screen being measured and the ratio last computed from it.
class FluDimension;
class QScreen;

class FluDimensionPrivate : public QObject {
    Q_OBJECT
public:
    explicit FluDimensionPrivate(FluDimension* q) : q_ptr(q) {}

    FluDimension* q_ptr = nullptr;
    float logicPixelRatio = 1.0f;
    // Not owned. While it is null, recalculating leaves the ratio unchanged.
    QScreen* screen = nullptr;
};
