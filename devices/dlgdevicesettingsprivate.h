// Children of the device settings form.
#pragma once

#include <QObject>

#include "flulocaletype.h"
#include "fluthemetype.h"

// Keeps the settings form's widgets and its copies of the current theme and language, with the
// steps that build, style and connect the form.
class DeviceSettingsBase;
class DeviceSettingsGCode;
class DlgDeviceSettings;
class FluPushButton;
class FluTabBar;
class QStackedWidget;
class QWidget;

class DlgDeviceSettingsPrivate : public QObject {
    Q_OBJECT
public:
    explicit DlgDeviceSettingsPrivate(DlgDeviceSettings* q) : q_ptr(q) {}

    void setupUi();
    void applyStyleSheet();
    void createConnections();

    DlgDeviceSettings* q_ptr = nullptr;
    QWidget* body = nullptr;
    QWidget* functionBody = nullptr;
    FluTabBar* tabBar = nullptr;
    QStackedWidget* pages = nullptr;
    DeviceSettingsBase* basePage = nullptr;
    DeviceSettingsGCode* gcodePage = nullptr;
    FluPushButton* cancelButton = nullptr;
    FluPushButton* okButton = nullptr;
    // The constructor of the dialog replaces this default with the real mode before setupUi, whose
    // styling depends on it; a later theme change has to update it before restyling.
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluLocaleType::LocaleMode localeMode = FluLocaleType::en_US;
};
