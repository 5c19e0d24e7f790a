// Children of the stock form and the theme and language it last applied.
#pragma once

#include <QObject>

#include "flulocaletype.h"
#include "fluthemetype.h"

// Keeps the stock form's widget pointers, theme and language out of the public header, where the
// dialog holds them through a unique_ptr. The members are public, so the dialog can reach them
// directly. The widget types are only declared here, so code that uses a member must include that
// widget's own header.
class ClampedSpinBox;
class DlgStockSetup;
class FluComboBox;
class FluGridLayout;
class FluMaterialComboBox;
class FluPushButton;
class FluText;
class FluToolButton;
class FluVBoxLayout;
class QWidget;

class DlgStockSetupPrivate : public QObject {
    Q_OBJECT
public:
    // Hands no parent to QObject, which leaves the dialog's unique_ptr as the sole owner.
    explicit DlgStockSetupPrivate(DlgStockSetup* q) : q_ptr(q) {}

    void setupUi(QWidget* dialog);
    void retranslateUi(QWidget* dialog);
    void applyStyleSheet(QWidget* dialog);

    // Points back at the owning dialog and must not be deleted through this object.
    DlgStockSetup* q_ptr = nullptr;
    // Null until assigned, like the widget pointers that follow, so none may be used before the
    // form is built.
    QWidget* body = nullptr;
    FluVBoxLayout* bodyLayout = nullptr;
    QWidget* materialWidget = nullptr;
    FluText* textMaterial = nullptr;
    FluText* pictureMaterial = nullptr;
    FluMaterialComboBox* comboMaterial = nullptr;
    FluToolButton* buttonMaterialEdit = nullptr;
    FluGridLayout* settingsGrid = nullptr;
    FluText* textStockSize = nullptr;
    FluText* pictureSize = nullptr;
    FluText* textWidth = nullptr;
    ClampedSpinBox* spinWidth = nullptr;
    FluText* unitWidth = nullptr;
    FluText* textHeight = nullptr;
    ClampedSpinBox* spinHeight = nullptr;
    FluText* unitHeight = nullptr;
    FluText* textThickness = nullptr;
    FluText* pictureZeroZ = nullptr;
    FluText* textThicknessZ = nullptr;
    ClampedSpinBox* spinThickness = nullptr;
    FluText* unitThickness = nullptr;
    FluText* textOrigin = nullptr;
    FluComboBox* comboZeroZ = nullptr;
    FluText* textZeroXY = nullptr;
    FluText* pictureZeroXY = nullptr;
    FluComboBox* comboZeroXY = nullptr;
    FluText* textSafeHeight = nullptr;
    FluText* pictureSafeHeight = nullptr;
    ClampedSpinBox* spinSafeHeight = nullptr;
    FluText* unitSafeHeight = nullptr;
    FluPushButton* buttonCancel = nullptr;
    FluPushButton* buttonOk = nullptr;
    // Light and English stand until another mode is assigned.
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluLocaleType::LocaleMode localeMode = FluLocaleType::en_US;
};
