// Acts on the next modal dialog of one class from inside its own loop: the test clicks through it as a user would.
#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

template <class Dialog> void answerNextModal(std::function<void(Dialog&)> act)
{
    auto* poll = new QTimer();
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        act(*dialog);
    });
    poll->start();
}
