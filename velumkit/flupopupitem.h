// One row of a combo box's popup: an optional glyph and a text on a plate that turns blue under the pointer.
#pragma once

#include "fluicontype.h"
#include "flupickerrow.h"

class VELUMKIT_EXPORT FluPopupItem : public FluPickerRow {
    Q_OBJECT
public:
    explicit FluPopupItem(QWidget* parent = nullptr);

    void setIcon(FluIconType::IconName icon);
};
