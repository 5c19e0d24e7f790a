// Children of the Wi-Fi page of the connect dialog.
#pragma once

#include <QObject>

#include "flulocaletype.h"

// Holds the widgets of the Wi-Fi page and builds, labels, styles and connects them on behalf of
// the page that owns it.
class ConnectWiFi;
class FluComboBox;
class FluToolButton;
class QLabel;

class ConnectWiFiPrivate : public QObject {
    Q_OBJECT
public:
    explicit ConnectWiFiPrivate(ConnectWiFi* q) : q_ptr(q) {}

    void setupUi();
    void retranslateUi();
    void applyStyleSheet();
    void createConnections();
    void setNetworkEnabled(bool enabled);

    ConnectWiFi* q_ptr = nullptr;
    // The widget pointers are null until setupUi fills them, so the other methods may run only
    // after it.
    QLabel* networkCaption = nullptr;
    FluComboBox* networkCombo = nullptr;
    FluToolButton* networkRefresh = nullptr;
    QLabel* deviceCaption = nullptr;
    FluComboBox* deviceCombo = nullptr;
    FluToolButton* deviceRefresh = nullptr;
    FluLocaleType::LocaleMode localeMode = FluLocaleType::en_US;
};
