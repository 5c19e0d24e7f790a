// One row of the mode popup: glyph, text and a check mark on the current mode.
#pragma once

#include "fluicontype.h"
#include "flupickerrow.h"

class VELUMKIT_EXPORT FluModePopupItem : public FluPickerRow {
    Q_OBJECT
public:
    explicit FluModePopupItem(QWidget* parent = nullptr);

    void setIcon(FluIconType::IconName icon);
    // The glyph's pixel size, scaled.
    void setIconSize(int size);
};
