// Pieces the generators' dialogs share: their number fields, the Cancel/Confirm row and the body's colours.
#include "paramsform.h"

#include "dialogbody.h"
#include "fludoublespinbox.h"
#include "flugridlayout.h"
#include "fluhboxlayout.h"
#include "flupushbutton.h"
#include "fluscale.h"
#include "flutext.h"
#include "fluvboxlayout.h"

namespace {
constexpr int kDialogButtonWidth = 80;
constexpr int kDialogButtonHeight = 32;
constexpr int kDialogButtonSpacing = 12;
constexpr int kFieldDecimals = 2;
} // namespace

namespace ParamsForm {

// The order of the setters matters: a Qt double spin box rounds to its decimals and clamps to the
// range it has at that moment, so the value goes last.
FluDoubleSpinBox* numberField(QWidget* parent, double minimum, double maximum, double value, int width, int height)
{
    auto* field = new FluDoubleSpinBox(parent);
    field->setDecimals(kFieldDecimals);
    field->setRange(minimum, maximum);
    field->setValue(value);
    FluScale::setFixedSize(field, width, height);
    field->applyStyleSheet();
    return field;
}

// The layout has no parent yet, so the caller must add it to one. The buttons belong to the given
// parent and still need their texts and connections.
ButtonRow buttonRow(QWidget* parent)
{
    ButtonRow row;
    row.layout = new FluHBoxLayout();
    row.layout->setSpacing(kDialogButtonSpacing);
    row.layout->setContentsMargins(0, 0, 0, 0);
    row.left = new FluPushButton(parent);
    row.left->setButtonType(FluPushButtonType::General);
    row.right = new FluPushButton(parent);
    row.right->setButtonType(FluPushButtonType::Highlight);
    // This stretch and the equal one after the buttons share the spare width, which centres the
    // pair.
    row.layout->addStretch();
    for (FluPushButton* button : {row.left, row.right}) {
        FluScale::setFixedSize(button, kDialogButtonWidth, kDialogButtonHeight);
        button->applyStyleSheet();
        row.layout->addWidget(button);
    }
    row.layout->addStretch();
    return row;
}

FormBody formBody(QWidget* form)
{
    FormBody made;
    made.body = addDialogBody(form);
    auto* column = new FluVBoxLayout(made.body);
    column->setSpacing(12);
    column->setContentsMargins(0, 0, 0, 0);
    made.heading = new FluText(made.body);
    made.heading->setBold(true);
    // Made without a parent; addLayout() below hands it to the column.
    made.grid = new FluGridLayout();
    made.grid->setSpacing(8);
    made.grid->setContentsMargins(0, 0, 0, 0);
    column->addWidget(made.heading);
    column->addLayout(made.grid);
    // Takes up the spare height, so heading and grid stay at the top.
    column->addStretch();
    return made;
}

// The selector matches the object name, so the background does not spread to the labels and fields
// inside the body.
QString bodyStyle(bool dark)
{
    return dark ? QStringLiteral("#Body{background:#434343;}") : QStringLiteral("#Body{background:#FFFFFF;}");
}

} // namespace ParamsForm
