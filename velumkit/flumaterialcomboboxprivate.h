// Children, item lists and popup settings of the material combo box.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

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
    QList<QString> itemIcons;
    QList<QString> itemTexts;
    int index = 0;
    int popupFixedWidth = 180;
    int popupFixedCandidate = 3;
    int itemIconSize = 40;
    int iconSize = 40;
};
