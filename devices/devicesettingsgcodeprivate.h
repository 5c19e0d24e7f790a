// Children of the device settings' G-code page.
#pragma once

#include <QObject>

#include "fluthemetype.h"

// Keeps the G-code page's widgets and theme mode in one object, so that building, styling and
// theme following work on the same pointers.
class DeviceSettingsGCode;
class FluPlainTextEdit;
class FluText;
class QLabel;

class DeviceSettingsGCodePrivate : public QObject {
    Q_OBJECT
public:
    explicit DeviceSettingsGCodePrivate(DeviceSettingsGCode* q) : q_ptr(q) {}

    void setupUi();
    void applyStyleSheet();
    void createConnections();

    DeviceSettingsGCode* q_ptr = nullptr;
    FluText* title = nullptr;
    QLabel* infoIcon = nullptr;
    FluText* infoText = nullptr;
    FluText* startCaption = nullptr;
    FluPlainTextEdit* startEdit = nullptr;
    FluText* endCaption = nullptr;
    FluPlainTextEdit* endEdit = nullptr;
    // The page's constructor overwrites this with the current theme before setupUi reads it.
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
};
