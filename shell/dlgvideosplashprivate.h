// Children of the start-up splash: the frame label over the background picture, the close timer and the
// animation when there is one.
#pragma once

#include <QObject>
#include <QPixmap>

class DlgVideoSplash;
class FluText;
class QMovie;
class QTimer;

class DlgVideoSplashPrivate : public QObject {
    Q_OBJECT
public:
    explicit DlgVideoSplashPrivate(DlgVideoSplash* q) : q_ptr(q) {}

    void setupUi();

    DlgVideoSplash* q_ptr = nullptr;
    FluText* frameLabel = nullptr;
    QPixmap background;
    QTimer* closeTimer = nullptr;
    QMovie* movie = nullptr;
};
