// Answers the next modal file dialog from inside its own loop: chooses a path, or cancels with an empty one.
#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <functional>

// What the answered dialog showed.
struct SeenFileDialog {
    bool seen = false;
    QString title;
    QString folder; // where it started
};

// Arms a check that answers the next file dialog: tells seen what it shows, then chooses the path, or cancels when
// it is empty.
inline void answerNextFileDialogWith(const QString& path, const std::function<void(const QFileDialog&)>& seen)
{
    auto* poll = new QTimer();
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, [poll, path, seen] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->stop();
        poll->deleteLater();
        if (seen)
            seen(*dialog);
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    poll->start();
}

inline void answerNextFileDialog(const QString& path, SeenFileDialog* seen)
{
    answerNextFileDialogWith(path, [seen](const QFileDialog& dialog) {
        *seen = {true, dialog.windowTitle(), dialog.directory().absolutePath()};
    });
}

inline void answerNextFileDialog(const QString& path, bool* seen = nullptr)
{
    answerNextFileDialogWith(path, [seen](const QFileDialog&) {
        if (seen)
            *seen = true;
    });
}
