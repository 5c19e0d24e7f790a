// Children, item lists and state of a combo box.
#pragma once

#include <QObject>

#include "flubuttonstate.h"
#include "flucomboframe.h"
#include "fluicontype.h"
#include "flupickeritems.h"
#include "fluthemetype.h"

class FluComboBox;
class FluPopup;

class FluComboBoxPrivate : public QObject {
    Q_OBJECT
public:
    explicit FluComboBoxPrivate(FluComboBox* q) : q_ptr(q) {}

    FluComboBox* q_ptr = nullptr;
    // Layout, glyph label, text label and arrow.
    FluComboFrame frame;
    FluPopup* popup = nullptr;
    // Item glyphs and texts, and the current item.
    FluPickerItems<FluIconType::IconName> items;
    // Kept for the owner; the popup always takes the combo box's own width.
    int popupFixedWidth = 98;
    int popupFixedCandidate = 3;
    bool popupVisible = true;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluButtonState state;
};
