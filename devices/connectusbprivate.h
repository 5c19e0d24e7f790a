// Children of the serial page of the connect dialog.
#pragma once

#include <QObject>

#include "flulocaletype.h"

class ConnectUSB;
class FluComboBox;
class FluToolButton;
class QLabel;

class ConnectUSBPrivate : public QObject {
    Q_OBJECT
public:
    explicit ConnectUSBPrivate(ConnectUSB* q) : q_ptr(q) {}

    void setupUi();
    void retranslateUi();
    void applyStyleSheet();
    void createConnections();

    ConnectUSB* q_ptr = nullptr;
    QLabel* serialCaption = nullptr;
    FluComboBox* serialCombo = nullptr;
    FluToolButton* serialRefresh = nullptr;
    QLabel* deviceCaption = nullptr;
    FluComboBox* deviceCombo = nullptr;
    FluToolButton* deviceRefresh = nullptr;
    FluLocaleType::LocaleMode localeMode = FluLocaleType::en_US;
};
