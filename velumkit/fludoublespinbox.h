// Qt's decimal spin box with the library's look: image arrows and a border that follows focus and the pointer.
#pragma once

#include <QDoubleSpinBox>
#include <memory>

#include "velumkit_global.h"

class FluDoubleSpinBoxPrivate;

class VELUMKIT_EXPORT FluDoubleSpinBox : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit FluDoubleSpinBox(QWidget* parent = nullptr);
    ~FluDoubleSpinBox() override;

    void applyStyleSheet();

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void focusOut();
    // Return or Enter: the value held when the key arrived, before the box reads its text.
    void valueFinished(double value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::unique_ptr<FluDoubleSpinBoxPrivate> d;
};
