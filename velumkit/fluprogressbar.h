// Rounded progress bar with a blue filled part and light diagonal stripes moving across it while shown.
#pragma once

#include <QWidget>
#include <memory>

#include "velumkit_global.h"

class FluProgressBarPrivate;

class VELUMKIT_EXPORT FluProgressBar : public QWidget {
    Q_OBJECT
public:
    explicit FluProgressBar(QWidget* parent = nullptr);
    ~FluProgressBar() override;

    // Store, and repaint when the filled part changes; no clamping, no signal.
    void setMaximum(float maximum);
    void setMinimum(float minimum);
    void setValue(float value);
    void setRange(float minimum, float maximum, float value);
    float maximum() const;
    float minimum() const;
    float value() const;

    // Starts or stops the stripe movement; showing the bar starts it again.
    void setAnimation(bool animation);
    bool animation() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The stripes are moving and the filled part is wide enough to show them.
    bool stripesShown() const;

    std::unique_ptr<FluProgressBarPrivate> d;
};
