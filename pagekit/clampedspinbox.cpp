// A decimal field that holds numbers typed past its range at the nearest bound.
#include "clampedspinbox.h"

#include <algorithm>
#include <cmath>

ClampedSpinBox::ClampedSpinBox(QWidget* parent) : FluDoubleSpinBox(parent) {}

void ClampedSpinBox::commitAll(const QWidget* form)
{
    for (ClampedSpinBox* field : form->findChildren<ClampedSpinBox*>())
        field->interpretText();
}

bool ClampedSpinBox::typedNumber(const QString& text, double& number) const
{
    bool ok = false;
    number = locale().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(number);
}

QValidator::State ClampedSpinBox::validate(QString& text, int& pos) const
{
    const QValidator::State state = FluDoubleSpinBox::validate(text, pos);
    double number = 0.0;
    // Qt refuses the keystroke that takes a number past the range; here it is kept and held at the bound when
    // the edit ends.
    if (state == QValidator::Invalid && typedNumber(text, number))
        return QValidator::Intermediate;
    return state;
}

void ClampedSpinBox::fixup(QString& text) const
{
    double number = 0.0;
    if (typedNumber(text, number)) {
        // A whole-number field drops a typed fraction, as a count is read.
        if (decimals() == 0)
            number = std::trunc(number);
        text = textFromValue(std::clamp(number, minimum(), maximum()));
    } else
        FluDoubleSpinBox::fixup(text);
}
