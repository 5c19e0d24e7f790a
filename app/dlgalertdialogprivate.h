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

    DlgAlertDialog* q_ptr = nullptr;
    QWidget* body = nullptr;
    FluText* iconLabel = nullptr;
    FluText* titleLabel = nullptr;
    FluText* messageLabel = nullptr;
    FluPushButton* extraButton = nullptr;
    FluPushButton* cancelButton = nullptr;
    FluPushButton* confirmButton = nullptr;
};
