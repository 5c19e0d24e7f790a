// Children, item lists and popup settings of the material combo box.
#pragma once

#include <QObject>
#include <QString>

#include "flupickeritems.h"

class FluMaterialComboBox;
class FluMaterialPopup;
class QHBoxLayout;
class QLabel;

class FluMaterialComboBoxPrivate : public QObject {
    Q_OBJECT
public:
    explicit FluMaterialComboBoxPrivate(FluMaterialComboBox* q) : q_ptr(q) {}

    FluMaterialComboBox* q_ptr = nullptr;
    QHBoxLayout* layout = nullptr;
    QLabel* iconLabel = nullptr;
    QLabel* textLabel = nullptr;
    QLabel* arrowLabel = nullptr;
    FluMaterialPopup* popup = nullptr;
    // Item picture paths and texts, and the current item.
    FluPickerItems<QString> items;
    int popupFixedWidth = 180;
    int popupFixedCandidate = 3;
    int itemIconSize = 40;
    int iconSize = 40;
};
