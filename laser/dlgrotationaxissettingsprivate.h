// Children of the rotary settings dialog.
#pragma once

#include <QObject>

#include "fluthemetype.h"

class DlgRotationAxisSettings;
class FluCheckBox;
class FluComboBox;
class FluDoubleSpinBox;
class FluPushButton;
class FluRadioButton;
class FluText;
class QWidget;

// Keeps the dialog's widget pointers and theme out of its public header, which only
// forward-declares this class and so needs no change when a control is added here.
class DlgRotationAxisSettingsPrivate : public QObject {
    Q_OBJECT
public:
    // The dialog is stored as a plain back pointer and not passed on as QObject parent; its
    // unique_ptr member owns this object.
    explicit DlgRotationAxisSettingsPrivate(DlgRotationAxisSettings* q) : q_ptr(q) {}

    void setupUi(QWidget* dialog);
    void retranslateUi();
    void applyStyleSheet(QWidget* dialog);

    DlgRotationAxisSettings* q_ptr = nullptr;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    // This and the pointers below start null, so none may be used before it is assigned.
    QWidget* body = nullptr;
    FluCheckBox* chkEnable = nullptr;
    FluText* labModel = nullptr;
    FluComboBox* cmbModel = nullptr;
    FluText* labMode = nullptr;
    FluRadioButton* rdoChuck = nullptr;
    FluRadioButton* rdoRoller = nullptr;
    QWidget* diameterBox = nullptr;
    FluText* labDiameter = nullptr;
    FluDoubleSpinBox* spbDiameter = nullptr;
    FluText* promptIcon = nullptr;
    FluText* labPrompt = nullptr;
    FluText* preview = nullptr;
    FluPushButton* btnCancel = nullptr;
    FluPushButton* btnOk = nullptr;
};
