// Children of the device settings' basic page.
#pragma once

#include <QObject>

#include "fluthemetype.h"

// Keeps the basic page's child pointers, its lists of labels and tool buttons and the theme mode
// in one object, so that its set-up and styling methods can share them and the public header needs
// none of these types.
class DeviceSettingsBase;
class FluBaseFourPoint;
class FluBasePoint;
class FluCheckBox;
class FluComboBox;
class FluDoubleSpinBox;
class FluText;
class FluToolButton;
class LaserModeAnswers;
class QListView;
class QWidget;

class DeviceSettingsBasePrivate : public QObject {
    Q_OBJECT
public:
    // The page is kept as a plain pointer and not made the QObject parent: its unique_ptr alone
    // decides how long this object lives.
    explicit DeviceSettingsBasePrivate(DeviceSettingsBase* q) : q_ptr(q) {}

    void setupUi();
    void applyStyleSheet();
    void createConnections();

    DeviceSettingsBase* q_ptr = nullptr;
    // Null until a widget is assigned.
    FluDoubleSpinBox* widthBox = nullptr;
    FluDoubleSpinBox* heightBox = nullptr;
    FluComboBox* startCombo = nullptr;
    FluBaseFourPoint* workOrigin = nullptr;
    FluBasePoint* jobOrigin = nullptr;
    FluCheckBox* enableZ = nullptr;
    FluCheckBox* reverseZ = nullptr;
    FluCheckBox* enableOffset = nullptr;
    FluDoubleSpinBox* offsetX = nullptr;
    FluDoubleSpinBox* offsetY = nullptr;
    FluCheckBox* returnToEnd = nullptr;
    FluDoubleSpinBox* endX = nullptr;
    FluDoubleSpinBox* endY = nullptr;
    FluCheckBox* enableScan = nullptr;
    QWidget* scanWidget = nullptr;
    QListView* scanList = nullptr;
    LaserModeAnswers* laserModeAnswers = nullptr;
    QList<FluText*> labels;
    QList<FluToolButton*> scanTools;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
};
