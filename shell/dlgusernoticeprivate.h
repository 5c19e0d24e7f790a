// Children of the user notice and the mask that darkens the main window behind it.
#pragma once

#include <QObject>

class DlgUserNotice;
class FluMaskWidget;
class FluPushButton;
class FluText;
class FluToolButton;
class QPlainTextEdit;
class QWidget;

class DlgUserNoticePrivate : public QObject {
    Q_OBJECT
public:
    explicit DlgUserNoticePrivate(DlgUserNotice* q) : q_ptr(q) {}

    void setupUi();
    void retranslateUi();
    void applyStyleSheet();

    DlgUserNotice* q_ptr = nullptr;
    QWidget* body = nullptr;
    QWidget* titleWidget = nullptr;
    FluText* title = nullptr;
    FluToolButton* closeButton = nullptr;
    FluText* description = nullptr;
    QPlainTextEdit* notice = nullptr;
    FluPushButton* remindLaterButton = nullptr;
    FluPushButton* agreeButton = nullptr;
    FluMaskWidget* mask = nullptr;
};
