// The Cancel and Ok buttons of the device dialogs, made and set out alike.
#include "dialogbuttons.h"

#include "dialogbuttonsize.h"
#include "fluhboxlayout.h"
#include "flupushbutton.h"
#include "fluscale.h"

// Makes a button at the shared dialog size and sets a given pair between two equal stretches,
// which keeps them centred at whatever width the row gets; the returned layout has no parent, so
// the caller must add it to its own.
FluPushButton* dialogButton(FluPushButtonType::ButtonMode type, QWidget* parent)
{
    auto* button = new FluPushButton(parent);
    FluScale::setFixedSize(button, kDialogButtonWidth, kDialogButtonHeight);
    button->setButtonType(type);
    return button;
}

FluHBoxLayout* centredDialogButtons(FluPushButton* cancel, FluPushButton* ok)
{
    auto* buttons = new FluHBoxLayout();
    buttons->setSpacing(12);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    buttons->addStretch();
    return buttons;
}
