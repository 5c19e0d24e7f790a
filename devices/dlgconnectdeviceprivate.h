// Children of the connect dialog.
#pragma once

#include <QObject>

#include "flulocaletype.h"
#include "fluthemetype.h"

// Holds the connect dialog's widgets and modes apart from its public header, which then needs no
// widget types. setupUi creates the widgets and has to run before the other methods, which use
// them unchecked; themeMode has to be set before it, as it styles the dialog at its end.
class ConnectIP;
class ConnectUSB;
class ConnectWiFi;
class DlgConnectDevice;
class FluPushButton;
class FluTabBar;
class FluText;
class QStackedWidget;
class QWidget;

class DlgConnectDevicePrivate : public QObject {
    Q_OBJECT
public:
    explicit DlgConnectDevicePrivate(DlgConnectDevice* q) : q_ptr(q) {}

    void setupUi();
    void retranslateUi();
    void applyStyleSheet();
    void createConnections();

    // Points back to the dialog, which owns this object; not to be deleted here.
    DlgConnectDevice* q_ptr = nullptr;
    QWidget* body = nullptr;
    FluTabBar* tabBar = nullptr;
    QStackedWidget* pages = nullptr;
    ConnectUSB* usbPage = nullptr;
    ConnectWiFi* wifiPage = nullptr;
    ConnectIP* ipPage = nullptr;
    QWidget* unknownRow = nullptr;
    FluText* unknownText = nullptr;
    FluPushButton* createButton = nullptr;
    FluPushButton* findButton = nullptr;
    FluPushButton* cancelButton = nullptr;
    FluPushButton* okButton = nullptr;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluLocaleType::LocaleMode localeMode = FluLocaleType::en_US;
};
