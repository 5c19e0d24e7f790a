// Answers the window's questions in the order a test expects them, each with the button of a caption (or with Return,
// which presses what the question takes as its default), keeping every title asked; a question it does not expect
// next is closed unanswered.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <utility>
#include <vector>

#include "dlgalertdialog.h"
#include "flupushbutton.h"
#include "flutext.h"
#include "open_alert.h"

class WindowEndAnswers {
public:
    // The caption that stands for the Return key.
    static constexpr const char* kReturn = "<Return>";

    // modalOnly: the boxes standing beside the window are the test's to answer.
    explicit WindowEndAnswers(bool modalOnly = false) : modalOnly(modalOnly)
    {
        poll.setInterval(1);
        QObject::connect(&poll, &QTimer::timeout, [this] { answerOpen(); });
        poll.start();
    }
    // The questions expected next, each by its title with the caption that answers it.
    void expect(std::vector<std::pair<QString, QString>> steps) { pending = std::move(steps); }
    bool done() const { return pending.empty(); }

    QStringList asked;
    QStringList messages;

private:
    void answerOpen()
    {
        DlgAlertDialog* dialog =
            modalOnly ? qobject_cast<DlgAlertDialog*>(QApplication::activeModalWidget()) : openAlert();
        if (!dialog || !dialog->isVisible() || dialog == answered)
            return;
        answered = dialog;
        const QWidget* body = dialog->findChild<QWidget*>(QStringLiteral("Body"));
        const QString title = body->findChildren<FluText*>().value(1)->text();
        asked << title;
        messages << body->findChildren<FluText*>().value(2)->text();
        if (pending.empty() || pending.front().first != title) {
            dialog->reject();
            return;
        }
        const QString caption = pending.front().second;
        pending.erase(pending.begin());
        if (caption == QLatin1String(kReturn)) {
            // Where the keyboard is: the focused button inside the question, else the question itself.
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus && dialog->isAncestorOf(focus) ? focus : dialog, Qt::Key_Return);
            return;
        }
        for (FluPushButton* button : body->findChildren<FluPushButton*>()) {
            if (button->isVisibleTo(dialog) && button->text() == caption) {
                emit button->clicked();
                return;
            }
        }
        ADD_FAILURE() << "no button " << caption.toStdString() << " in " << title.toStdString();
        dialog->reject();
    }

    const bool modalOnly;
    QTimer poll;
    std::vector<std::pair<QString, QString>> pending;
    QPointer<DlgAlertDialog> answered;
};
