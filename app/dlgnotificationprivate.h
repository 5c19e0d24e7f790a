// Children of a notification bar.
#pragma once

#include <QObject>

// Keeps the bar's body and label pointers, null until setupUi() fills them; the labels are owned
// by body, not by this object.
class DlgNotification;
class QLabel;
class QWidget;

class DlgNotificationPrivate : public QObject {
    Q_OBJECT
public:
    explicit DlgNotificationPrivate(DlgNotification* q) : q_ptr(q) {}

    void setupUi();
    void applyStyleSheet();

    DlgNotification* q_ptr = nullptr;
    QWidget* body = nullptr;
    QLabel* iconLabel = nullptr;
    QLabel* textLabel = nullptr;
};
