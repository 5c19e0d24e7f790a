// Children of the serial page of the connect dialog.
#pragma once

#include <QObject>

#include "flulocaletype.h"

class ConnectUSB;
class FluComboBox;
class FluLineEdit;
class FluToolButton;
class QLabel;

class ConnectUSBPrivate : public QObject {
    Q_OBJECT
public:
    explicit ConnectUSBPrivate(ConnectUSB* q) : q_ptr(q) {}

    void setupUi();
    void retranslateUi();
    // The typed-port field, offered unless the chosen device is reached over its own link.
    void showPathField();
    void applyStyleSheet();
    void createConnections();

    ConnectUSB* q_ptr = nullptr;
    QLabel* serialCaption = nullptr;
    FluComboBox* serialCombo = nullptr;
    FluToolButton* serialRefresh = nullptr;
    // A port path typed by hand, for links the system does not list (a pseudo-terminal, a named link).
    FluLineEdit* pathEdit = nullptr;
    // The chosen device is reached over the vendor controller's own USB link, without a port.
    bool ownLink = false;
    QLabel* deviceCaption = nullptr;
    FluComboBox* deviceCombo = nullptr;
    FluToolButton* deviceRefresh = nullptr;
    FluLocaleType::LocaleMode localeMode = FluLocaleType::en_US;
};
