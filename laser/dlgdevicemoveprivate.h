// Children of the device control panel.
#pragma once

#include <QObject>

class DlgDeviceMove;
class JobControlView;

class DlgDeviceMovePrivate : public QObject {
    Q_OBJECT
public:
    explicit DlgDeviceMovePrivate(DlgDeviceMove* q) : q_ptr(q) {}

    // The body follows the theme and the language itself, the window title included.
    void setupUi(QWidget* dialog);

    DlgDeviceMove* q_ptr = nullptr;
    JobControlView* body = nullptr;
};
