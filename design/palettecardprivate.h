// Children of the device card, its event-bus subscriptions and the theme and language it last applied.
#pragma once

#include <QObject>
#include <QVariantMap>

#include "flulocaletype.h"
#include "fluthemetype.h"

class FluEvent;
class FluText;
class FluToolButton;
class MachineReadoutFeed;
class PaletteCard;
class QWidget;

class PaletteCardPrivate : public QObject {
    Q_OBJECT
public:
    explicit PaletteCardPrivate(PaletteCard* q) : q_ptr(q) {}

    void setupUi(QWidget* card);
    void retranslateUi(QWidget* card);
    void applyStyleSheet(QWidget* card);
    // Shows the picture at path, trunc(96 × ratio) pixels square.
    void showPicture(const QString& path);

    // The current device's picture and name, or the invitation to connect without one.
    void showCurrentDevice();

    // "WindowConnect": {"ConnectState": 0 disconnected, 1 connected}.
    Q_INVOKABLE void onWindowConnectEvent(QVariantMap data);
    // "DeviceListInfo": the device list changed, and with it perhaps the current device.
    Q_INVOKABLE void onDeviceListInfoEvent(QVariantMap data);

    PaletteCard* q_ptr = nullptr;
    QWidget* body = nullptr;
    FluText* picture = nullptr;
    FluText* textName = nullptr;
    // The machine's name the card shows; empty while it shows the invitation to connect.
    QString deviceName;
    FluToolButton* buttonConnect = nullptr;
    FluText* textStatus = nullptr;
    FluToolButton* buttonManage = nullptr;
    FluEvent* connectEvent = nullptr;
    FluEvent* listEvent = nullptr;
    // The machine's state, or that none is connected, for the status text.
    MachineReadoutFeed* feed = nullptr;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluLocaleType::LocaleMode localeMode = FluLocaleType::en_US;
};
