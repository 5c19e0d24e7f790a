// Numeric input of the library's own making: a line edit with up and down arrows, a step and two bounds.
#pragma once

#include <QFrame>
#include <memory>

#include "velumkit_global.h"

class FluSpinBoxPrivate;

class VELUMKIT_EXPORT FluSpinBox : public QFrame {
    Q_OBJECT
public:
    explicit FluSpinBox(QWidget* parent = nullptr);
    ~FluSpinBox() override;

    // Shows the value with two decimals; no clamping, no signal.
    void setValue(double value);
    // The shown text as a number; 0.0 when it is not one.
    double value() const;
    void setSingleStep(int step);
    // Bounds of an arrow step; the shown text is not checked against them.
    void setMaximum(double maximum);
    void setMinimum(double minimum);
    void setEditToolTip(const QString& tip);

    void applyStyleSheet();

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // An arrow step that stayed within the bounds; emitted before the text changes.
    void valueChanged(double val);

public slots:
    void onEditMouseEnter();
    void onEditMouseLeaver();

private:
    void step(double delta);

    std::unique_ptr<FluSpinBoxPrivate> d;
};
