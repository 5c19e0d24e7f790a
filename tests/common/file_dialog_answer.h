// Answers the next modal file dialog from inside its own loop: chooses a path, or cancels with an empty one.
#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

// Arms a check that answers the next file dialog: chooses the path, or cancels when it is empty.
inline void answerNextFileDialog(const QString& path, bool* seen = nullptr)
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
            *seen = true;
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    poll->start();
}
