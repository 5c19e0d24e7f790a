// Children of the IP page of the connect dialog.
#pragma once

#include <QObject>

class ConnectIP;
class FluLineEdit;
class QLabel;

class ConnectIPPrivate : public QObject {
    Q_OBJECT
public:
    explicit ConnectIPPrivate(ConnectIP* q) : q_ptr(q) {}

    void setupUi();
    // Translated once, at construction.
    void retranslateUi();
    void applyStyleSheet();

    ConnectIP* q_ptr = nullptr;
    QLabel* caption = nullptr;
    FluLineEdit* addressEdit = nullptr;
};
