// Children of an engrave-layer row, its layer id, the unit of its speed and the values last applied.
#pragma once

#include <QObject>
#include <QString>

#include "flulocaletype.h"
#include "fluthemetype.h"
#include "rs_units.h"

class EngraveLayerItem;
class FluComboBox;
class FluLineEdit;
class FluToolButton;
class QHBoxLayout;
class QLabel;
class QWidget;

class EngraveLayerItemPrivate : public QObject {
    Q_OBJECT
public:
    explicit EngraveLayerItemPrivate(EngraveLayerItem* q) : q_ptr(q) {}

    void setupUi(QWidget* row);
    void retranslateUi(QWidget* row);
    void applyStyleSheet(QWidget* row);

    EngraveLayerItem* q_ptr = nullptr;
    QHBoxLayout* layout = nullptr;
    QWidget* nameWidget = nullptr;
    QHBoxLayout* nameLayout = nullptr;
    FluToolButton* buttonView = nullptr;
    QLabel* labelName = nullptr;
    FluComboBox* comboMode = nullptr;
    FluLineEdit* editSpeed = nullptr;
    FluLineEdit* editPower = nullptr;
    FluToolButton* buttonOutput = nullptr;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluLocaleType::LocaleMode localeMode = FluLocaleType::en_US;
    int layerId = 0;
    // The mode shown (0 line, 1 fill, 2 image); until the palette sets one the selector names line engraving.
    static constexpr int kModeNotShown = -1;
    int layerMode = kModeNotShown;
    // mm/min per shown speed unit (60: the speed is shown in mm/s).
    double speedScale = RS_Units::SecondsPerMinute;
    // The texts the layer holds as far as this row knows: an edit that leaves them unchanged sends nothing.
    QString appliedSpeed;
    QString appliedPower;
};
