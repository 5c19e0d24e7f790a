// Range, value and stripe state of a progress bar.
#pragma once

#include <QObject>
#include <QTimer>

class FluProgressBar;

class FluProgressBarPrivate : public QObject {
    Q_OBJECT
public:
    explicit FluProgressBarPrivate(FluProgressBar* q) : q_ptr(q) {}

    FluProgressBar* q_ptr = nullptr;
    float maximum = 100.0F;
    float minimum = 0.0F;
    float value = 50.0F;
    // Pixel offset of the stripes, advanced by the timer.
    int stripePhase = 0;
    // A tenth of the bar's height when it was last shown.
    float stripeUnit = 1.0F;
    QTimer timer;
};
