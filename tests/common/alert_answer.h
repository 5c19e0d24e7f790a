// Reads and answers the next modal alert of the program: what it showed, and the button pressed.
#pragma once

#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <functional>

#include "dlgalertdialog.h"
#include "flupushbutton.h"
#include "flutext.h"
#include "open_alert.h"

// What an alert showed; answered by pressing one of its buttons (or rejected when the button is absent).
struct CaughtAlert {
    bool seen = false;
    QString windowTitle;
    QString title;
    QString message;
    QStringList buttons;
};

enum class AlertAnswer { Confirm, Cancel, Extra };

// Arms a check that runs inside the next modal loop: it reads the alert and answers it; then, when given, arms
// what answers the alert that follows.
inline void answerNextAlert(CaughtAlert& caught, AlertAnswer answer = AlertAnswer::Cancel,
                            std::function<void()> then = {})
{
    auto* poll = new QTimer();
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, [poll, &caught, answer, then] {
        DlgAlertDialog* dialog = openAlert();
        if (!dialog)
            return;
        poll->stop();
        poll->deleteLater();
        caught.seen = true;
        caught.windowTitle = dialog->windowTitle();
        // The frame's title bar has texts and buttons of its own: only the body's count.
        const QWidget* body = dialog->findChild<QWidget*>(QStringLiteral("Body"));
        const QList<FluText*> texts = body->findChildren<FluText*>();
        // Created in this order: icon, title, message.
        caught.title = texts.value(1)->text();
        caught.message = texts.value(2)->text();
        const QList<FluPushButton*> buttons = body->findChildren<FluPushButton*>();
        for (FluPushButton* button : buttons) {
            if (button->isVisibleTo(dialog))
                caught.buttons << button->text();
        }
        // Created in this order: extra, cancel, confirm.
        FluPushButton* pressed = buttons.value(answer == AlertAnswer::Extra        ? 0
                                                   : answer == AlertAnswer::Cancel ? 1
                                                                                   : 2);
        if (pressed && pressed->isVisibleTo(dialog))
            emit pressed->clicked();
        else
            dialog->reject();
        if (then)
            then();
    });
    poll->start();
}

// Saves a picture of the next modal alert as it shows, then reads and answers it as answerNextAlert does.
inline void grabThenAnswerNextAlert(CaughtAlert& caught, const QString& picture,
                                    AlertAnswer answer = AlertAnswer::Cancel)
{
    auto* grab = new QTimer();
    grab->setInterval(0);
    QObject::connect(grab, &QTimer::timeout, [grab, picture, &caught, answer] {
        DlgAlertDialog* dialog = openAlert();
        if (!dialog || !dialog->isVisible())
            return;
        grab->stop();
        grab->deleteLater();
        dialog->grab().save(picture);
        answerNextAlert(caught, answer);
    });
    grab->start();
}
