// Pieces the generators' dialogs share: their number fields, the Cancel/Confirm row and the body's colours.
#pragma once

#include <QString>

class FluDoubleSpinBox;
class FluGridLayout;
class FluHBoxLayout;
class FluPushButton;
class FluText;
class QWidget;

namespace ParamsForm {

// A two-decimal number field of width × height logical pixels, holding value within [minimum, maximum].
FluDoubleSpinBox* numberField(QWidget* parent, double minimum, double maximum, double value, int width = 120,
                              int height = 32);

// The row under a dialog's fields: left (plain) and right (highlighted) buttons of 80 × 32, centred.
struct ButtonRow {
    FluHBoxLayout* layout = nullptr;
    FluPushButton* left = nullptr;
    FluPushButton* right = nullptr;
};
ButtonRow buttonRow(QWidget* parent);

// A parameter form of the creation dialog: a "Body" filling form, holding a bold heading over a grid of label
// and field rows (the caller fills it), then a stretch.
struct FormBody {
    QWidget* body = nullptr;
    FluText* heading = nullptr;
    FluGridLayout* grid = nullptr;
};
FormBody formBody(QWidget* form);

// The body's style: white or #434343 by the theme, so the labels (black or white) stay readable.
QString bodyStyle(bool dark);

} // namespace ParamsForm
