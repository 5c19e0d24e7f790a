// Children, item lists and popup settings of the mode combo box.
#pragma once

#include <QObject>

#include "fluicontype.h"
#include "flupickeritems.h"

class FluModeComboBox;
class FluModePopup;
class QHBoxLayout;
class QLabel;

class FluModeComboBoxPrivate : public QObject {
    Q_OBJECT
public:
    explicit FluModeComboBoxPrivate(FluModeComboBox* q) : q_ptr(q) {}

    FluModeComboBox* q_ptr = nullptr;
    QHBoxLayout* layout = nullptr;
    QLabel* iconLabel = nullptr;
    QLabel* textLabel = nullptr;
    QLabel* arrowLabel = nullptr;
    FluModePopup* popup = nullptr;
    // Item glyphs and texts, and the current item.
    FluPickerItems<FluIconType::IconName> items;
    int itemIconSize = 13;
    int popupFixedWidth = 180;
    Qt::Alignment popupAlignment = Qt::AlignLeft;
};
