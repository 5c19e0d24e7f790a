// The main window as the host of the controllers. Alerts are modal: opened from inside a reply they would
// run a nested event loop that reads the next replies into a half-handled one, so they open a moment later.
#include "mainwindowhost.h"

#include <QTimer>

#include "controller.h"

void MainWindowHost::serialPortWrite(const QByteArray& bytes)
{
    if (window)
        window->serialPortWrite(bytes);
}

void MainWindowHost::updateCoordInfo()
{
    if (window)
        window->updateCoordInfo();
}

void MainWindowHost::updateMachineStateInfo()
{
    if (window)
        window->updateMachineStateInfo();
}

void MainWindowHost::updateProduceStateInfo()
{
    if (window)
        window->updateProduceStateInfo();
}

void MainWindowHost::updateFileLineCountInfo()
{
    if (window)
        window->updateFileLineCountInfo();
}

void MainWindowHost::updateProbeCoordInfo(double x, double y, double z)
{
    if (window)
        window->updateProbeCoordInfo(x, y, z);
}

void MainWindowHost::updateMessageResponseInfo(const QString& request, const QString& response)
{
    if (window)
        window->updateMessageResponseInfo(request, response);
}

void MainWindowHost::updateTableDataInfo(int index, const QString& response)
{
    if (window)
        window->updateTableDataInfo(index, response);
}

void MainWindowHost::dialogDeviceError(const QString& kind, int code)
{
    if (!window)
        return;
    QTimer::singleShot(0, window, [w = window, kind, code] {
        if (w)
            w->dialogDeviceError(kind, code);
    });
}

void MainWindowHost::dialogJobHeld(Controller* controller, const QString& kind, int code)
{
    if (!window)
        return;
    QTimer::singleShot(0, window, [w = window, c = QPointer<Controller>(controller), kind, code] {
        if (!w)
            return;
        const bool goOn = w->dialogJobHeld(kind, code) != 0;
        if (!c)
            return;
        if (goOn)
            c->onCmdProduceResumeClicked();
        else
            c->onCmdProduceStopClicked();
    });
}

void MainWindowHost::reportProblem(const QString& text)
{
    if (!window)
        return;
    QTimer::singleShot(0, window, [w = window, text] {
        if (w)
            w->dialogDeviceProblem(text);
    });
}

void MainWindowHost::dialogFrameOutOfBounds()
{
    if (window)
        window->dialogFrameOutOfBounds();
}

void MainWindowHost::machineSettingsRead(const QMap<int, QString>& settings)
{
    if (!window)
        return;
    // May open an alert: after the reply, as every alert.
    QTimer::singleShot(0, window, [w = window, settings] {
        if (w)
            w->onDeviceSettingsRead(settings);
    });
}

QString MainWindowHost::getCacheDir() const { return window ? window->getCacheDir() : QString(); }
