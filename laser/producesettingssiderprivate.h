// Children of the layer parameter form.
#pragma once

#include <QObject>

#include "fluthemetype.h"

// Gathers the child widgets of the layer form and its small display state in one object, which the
// form owns through a unique_ptr, so the form's public header can do without the widget classes.
// The widget pointers are null after construction and must not be used until the form has been
// built.
class FluCheckBox;
class FluComboBox;
class FluDoubleSpinBox;
class FluGridLayout;
class FluHBoxLayout;
class FluLineEdit;
class FluText;
class FluToolButton;
class FluVBoxLayout;
class ProduceSettingsSider;

class ProduceSettingsSiderPrivate : public QObject {
    Q_OBJECT
public:
    // Passes no QObject parent, since the form's unique_ptr is the owner. q is a plain back
    // pointer and stays valid because the form destroys this object.
    explicit ProduceSettingsSiderPrivate(ProduceSettingsSider* q) : q_ptr(q) {}

    void setupUi();
    void retranslateUi();
    void applyStyleSheet();

    ProduceSettingsSider* q_ptr = nullptr;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluVBoxLayout* layout = nullptr;
    FluGridLayout* grid = nullptr;
    FluHBoxLayout* titleRow = nullptr;
    FluText* labTitle = nullptr;
    FluText* labMaterial = nullptr;
    FluToolButton* btnExpand = nullptr;
    FluText* labColor = nullptr;
    FluText* colorValue = nullptr;
    FluText* labName = nullptr;
    FluLineEdit* edtName = nullptr;
    FluText* labMode = nullptr;
    FluComboBox* cmbMode = nullptr;
    FluText* labSpeed = nullptr;
    FluDoubleSpinBox* spbSpeed = nullptr;
    FluText* labPower = nullptr;
    FluDoubleSpinBox* spbPower = nullptr;
    FluText* labInterval = nullptr;
    FluDoubleSpinBox* spbInterval = nullptr;
    FluText* labImageMode = nullptr;
    FluComboBox* cmbImageMode = nullptr;
    FluCheckBox* chkZOffset = nullptr;
    FluDoubleSpinBox* spbZOffset = nullptr;
    FluCheckBox* chkOvercut = nullptr;
    FluDoubleSpinBox* spbOvercut = nullptr;
    FluCheckBox* chkOverscan = nullptr;
    FluDoubleSpinBox* spbOverscan = nullptr;
    FluCheckBox* chkBridge = nullptr;
    FluText* labBridgeSize = nullptr;
    FluDoubleSpinBox* spbBridgeSize = nullptr;
    FluText* labBridgeSpacing = nullptr;
    FluDoubleSpinBox* spbBridgeSpacing = nullptr;
    FluCheckBox* chkAir = nullptr;
    FluText* ditherPicture = nullptr;
    // Starts outside the image mode, which is 2 in setLayerMode().
    int layerMode = 0;
    // Kept as #RRGGBB text, whereas setLayerColor() takes a packed number.
    QString colorName = QStringLiteral("#5B8FF9");
};
