// A decimal field that holds a number typed past its range at the nearest bound and shows it there, so what a
// form reads is always what the field shows.
#pragma once

#include "fludoublespinbox.h"

class ClampedSpinBox : public FluDoubleSpinBox {
    Q_OBJECT
public:
    explicit ClampedSpinBox(QWidget* parent = nullptr);

    // Takes the text every clamped field of form still holds unread (a click on a button leaves the focus where
    // it was), so the values read next are the ones shown.
    static void commitAll(const QWidget* form);

    QValidator::State validate(QString& text, int& pos) const override;
    void fixup(QString& text) const override;

private:
    // The typed number; false when the text is none.
    bool typedNumber(const QString& text, double& number) const;
};
