// One tall row of the material popup: picture, text and a check mark on the current material.
#pragma once

#include "flupickerrow.h"

class VELUMKIT_EXPORT FluMaterialPopupItem : public FluPickerRow {
    Q_OBJECT
public:
    explicit FluMaterialPopupItem(QWidget* parent = nullptr);

    // Loads the picture at path and squeezes it into a square of the row's icon size.
    void setIcon(const QString& path);
    // Unscaled size of later pictures; the label keeps the size the row was built with.
    void setIconSize(int size);

private:
    int m_iconSize = 40;
};
