// Closes every modal window soon after it opens: the benchmarks' roads answer no question (the connection's home
// question among them), and a modal window would hold the road.
#pragma once

#include <QApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>

class ModalCloser {
public:
    explicit ModalCloser(int intervalMs)
    {
        QObject::connect(&timer, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        timer.start(intervalMs);
    }

private:
    QTimer timer;
};
