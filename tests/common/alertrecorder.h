// Answers every alert of the main window that opens while it lives (Cancel), keeping what each one said.
#pragma once

#include <QApplication>
#include <QStringList>
#include <QTimer>

#include "dlgalertdialog.h"
#include "flutext.h"

class AlertRecorder {
public:
    AlertRecorder()
    {
        poll.setInterval(1);
        QObject::connect(&poll, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<DlgAlertDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            const QWidget* body = dialog->findChild<QWidget*>(QStringLiteral("Body"));
            const QList<FluText*> texts = body->findChildren<FluText*>();
            titles.append(texts.value(1)->text());
            messages.append(texts.value(2)->text());
            dialog->reject();
        });
        poll.start();
    }
    QStringList titles;
    QStringList messages;

private:
    QTimer poll;
};
