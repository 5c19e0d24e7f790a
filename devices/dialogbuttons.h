// The Cancel and Ok buttons of the device dialogs, made and set out alike.
#pragma once

#include "flupushbuttontype.h"

class FluHBoxLayout;
class FluPushButton;
class QWidget;

// A button of the device dialogs' size in the given look.
FluPushButton* dialogButton(FluPushButtonType::ButtonMode type, QWidget* parent);
// Cancel and Ok side by side in the middle of a row, as the dialogs show them under their content.
FluHBoxLayout* centredDialogButtons(FluPushButton* cancel, FluPushButton* ok);
