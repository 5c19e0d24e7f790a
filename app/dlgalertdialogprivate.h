// Children of the alert dialog.
#pragma once

#include <QObject>

class DlgAlertDialog;
class FluPushButton;
class FluText;
class QWidget;

class DlgAlertDialogPrivate : public QObject {
    Q_OBJECT
public:
    explicit DlgAlertDialogPrivate(DlgAlertDialog* q) : q_ptr(q) {}

    void setupUi();
    void retranslateUi();
    void applyStyleSheet();
    void createConnections();
    // Makes the alert tall enough for its title and message.
    void fitHeight();

    DlgAlertDialog* q_ptr = nullptr;
    QWidget* body = nullptr;
    FluText* iconLabel = nullptr;
    FluText* titleLabel = nullptr;
    FluText* messageLabel = nullptr;
    FluPushButton* extraButton = nullptr;
    FluPushButton* cancelButton = nullptr;
    FluPushButton* confirmButton = nullptr;
};
