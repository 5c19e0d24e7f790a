// Meets every alert that opens while it lives, one at a time, as a user meets a notice: reads it, raises it again
// while it shows, gives it the keyboard if it did not take it, and closes it with Escape; keeps what it found.
#pragma once

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>

#include "dlgalertdialog.h"
#include "flupushbutton.h"
#include "flutext.h"

// What one alert was and how it went.
struct NoticeSeen {
    QPointer<DlgAlertDialog> box;
    // It was made as a notice.
    bool notice = false;
    QString windowTitle;
    QString title;
    QString message;
    // The buttons shown in its body.
    QStringList buttons;
    // It held the keyboard as it opened (active, the focus inside it).
    bool tookKeyboard = false;
    // The most alerts showing its words at once, once it was raised again while it showed.
    int showingAtOnce = 0;
    // One Escape closed it.
    bool closedByEscape = false;
};

class NoticeInspector {
public:
    // Pictures of each alert go to folder, named by pictureName() at the time, when both are set.
    explicit NoticeInspector(QString folder = QString()) : folder(std::move(folder))
    {
        poll.setInterval(1);
        QObject::connect(&poll, &QTimer::timeout, [this] { inspectNext(); });
        poll.start();
    }

    // How the program raises the alert showing now once more; empty when nothing raises it again.
    std::function<void()> raiseAgain;
    std::function<QString()> pictureName;
    QList<NoticeSeen> seen;

private:
    // The alerts showing with those words.
    static int showing(const QString& title, const QString& message)
    {
        int count = 0;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* alert = qobject_cast<DlgAlertDialog*>(window);
            if (alert == nullptr || !alert->isVisible())
                continue;
            const QList<FluText*> texts = alert->findChild<QWidget*>(QStringLiteral("Body"))->findChildren<FluText*>();
            if (texts.value(1)->text() == title && texts.value(2)->text() == message)
                ++count;
        }
        return count;
    }

    void inspectNext()
    {
        if (busy)
            return;
        DlgAlertDialog* box = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* alert = qobject_cast<DlgAlertDialog*>(window);
            if (alert != nullptr && alert->isVisible() && !met.contains(alert))
                box = alert;
        }
        if (box == nullptr)
            return;
        busy = true;
        met.append(box);
        NoticeSeen found;
        found.box = box;
        found.notice = box->isNotice();
        found.windowTitle = box->windowTitle();
        const QWidget* body = box->findChild<QWidget*>(QStringLiteral("Body"));
        const QList<FluText*> texts = body->findChildren<FluText*>();
        // Created in this order: icon, title, message.
        found.title = texts.value(1)->text();
        found.message = texts.value(2)->text();
        for (FluPushButton* button : body->findChildren<FluPushButton*>()) {
            if (button->isVisibleTo(box))
                found.buttons << button->text();
        }
        const auto holdsKeyboard = [box] {
            return box->isActiveWindow() && QApplication::focusWidget() != nullptr
                && QApplication::focusWidget()->window() == box;
        };
        found.tookKeyboard = QTest::qWaitFor(holdsKeyboard, 1000);
        if (!folder.isEmpty() && pictureName) {
            QDir().mkpath(folder);
            box->grab().save(folder + QLatin1Char('/') + pictureName() + QStringLiteral(".png"));
        }
        found.showingAtOnce = showing(found.title, found.message);
        if (raiseAgain) {
            // A second alert of its words, waited on by whoever raised it, is counted and closed so that the
            // inspection goes on.
            const QString title = found.title;
            const QString message = found.message;
            QPointer<DlgAlertDialog> first(box);
            QTimer extra;
            extra.setInterval(1);
            QObject::connect(&extra, &QTimer::timeout, [&found, first, title, message] {
                found.showingAtOnce = std::max(found.showingAtOnce, showing(title, message));
                for (QWidget* window : QApplication::topLevelWidgets()) {
                    auto* alert = qobject_cast<DlgAlertDialog*>(window);
                    if (alert != nullptr && alert != first && alert->isVisible())
                        alert->reject();
                }
            });
            extra.start();
            raiseAgain();
            QCoreApplication::processEvents();
            found.showingAtOnce = std::max(found.showingAtOnce, showing(title, message));
            extra.stop();
        }
        // The user clicks into one that left the keyboard to the page, then presses Escape.
        if (box->isVisible() && !holdsKeyboard()) {
            box->activateWindow();
            // A box that never takes the keyboard still gets the Escape, on itself: closedByEscape tells.
            static_cast<void>(QTest::qWaitFor(holdsKeyboard, 1000));
        }
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target != nullptr && target->window() == box ? target : box, Qt::Key_Escape);
        found.closedByEscape = found.box.isNull() || !found.box->isVisible();
        if (!found.closedByEscape)
            found.box->reject();
        seen.append(found);
        busy = false;
    }

    QString folder;
    QTimer poll;
    bool busy = false;
    QList<QPointer<DlgAlertDialog>> met;
};
