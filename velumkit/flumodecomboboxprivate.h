// Children, item lists and popup settings of the mode combo box.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include "fluicontype.h"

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
    QList<FluIconType::IconName> itemIcons;
    QList<QString> itemTexts;
    int itemIconSize = 13;
    int index = 0;
    int popupFixedWidth = 180;
    Qt::Alignment popupAlignment = Qt::AlignLeft;
};
