// Answers every alert of the main window that opens while it lives (modal, or standing beside the window), keeping what each one said: closed without an
// answer, or the positive button for the titles the test confirms, or the negative one for those it declines; those it
// leaves stay open for the test.
#pragma once

#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <functional>

#include "dlgalertdialog.h"
#include "flupushbutton.h"
#include "flutext.h"
#include "open_alert.h"

class AlertRecorder {
public:
    AlertRecorder()
    {
        poll.setInterval(1);
        QObject::connect(&poll, &QTimer::timeout, [this] {
            DlgAlertDialog* dialog = openAlert();
            if (!dialog)
                return;
            const QWidget* body = dialog->findChild<QWidget*>(QStringLiteral("Body"));
            const QList<FluText*> texts = body->findChildren<FluText*>();
            const QString title = texts.value(1)->text();
            // The test answers these itself.
            if (leaveTitles.contains(title))
                return;
            titles.append(title);
            messages.append(texts.value(2)->text());
            // What the window shows behind the alert while it is open.
            if (beforeAnswer)
                beforeAnswer(title);
            // Created in this order: extra, cancel, confirm.
            FluPushButton* cancel = body->findChildren<FluPushButton*>().value(1);
            FluPushButton* confirm = body->findChildren<FluPushButton*>().value(2);
            if (confirmTitles.contains(title) && confirm && confirm->isVisibleTo(dialog))
                emit confirm->clicked();
            else if (declineTitles.contains(title) && cancel && cancel->isVisibleTo(dialog))
                emit cancel->clicked();
            else
                dialog->reject();
        });
        poll.start();
    }
    QStringList titles;
    QStringList messages;
    QStringList confirmTitles;
    QStringList declineTitles;
    QStringList leaveTitles;
    std::function<void(const QString& title)> beforeAnswer;

private:
    QTimer poll;
};
