// Children of a layer settings page.
#pragma once

#include <QObject>
#include <QString>

#include "fluthemetype.h"
#include "layersettingsform.h"

// Holds the widgets and state that the page's methods share. The pointers are null until setupUi
// runs, and retranslateUi and applyStyleSheet rely on it having run.
class FluCheckBox;
class FluDoubleSpinBox;
class FluLineEdit;
class QLabel;

class LayerSettingsFormPrivate : public QObject {
    Q_OBJECT
public:
    LayerSettingsFormPrivate(LayerSettingsForm* q, LayerSettingsForm::Kind kind) : q_ptr(q), kind(kind) {}

    void setupUi();
    void retranslateUi();
    void applyStyleSheet();

    LayerSettingsForm* q_ptr = nullptr;
    LayerSettingsForm::Kind kind;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    // Written into the style sheet as it stands, so it must be a colour the sheet syntax accepts.
    QString swatch;
    QLabel* title = nullptr;
    QLabel* labColor = nullptr;
    QLabel* colorRect = nullptr;
    QLabel* labName = nullptr;
    FluLineEdit* name = nullptr;
    QLabel* labSpeed = nullptr;
    FluDoubleSpinBox* speed = nullptr;
    QLabel* labPower = nullptr;
    FluDoubleSpinBox* power = nullptr;
    FluCheckBox* air = nullptr;
    // This and the next two stay null except on the line page.
    QLabel* labZAxis = nullptr;
    QLabel* labZOffset = nullptr;
    FluDoubleSpinBox* zOffset = nullptr;
};
