// The main window as the host of the controllers of the devices it connects: their bytes go to its serial port,
// their news to its status topics, and their alerts open after the reply that caused them has been handled.
#pragma once

#include <QPointer>

#include "controllerhost.h"
#include "mainwindow.h"

class MainWindowHost : public ControllerHost {
public:
    explicit MainWindowHost(MainWindow* window) : window(window) {}

    void serialPortWrite(const QByteArray& bytes) override;
    void updateCoordInfo() override;
    void updateMachineStateInfo() override;
    void updateProduceStateInfo() override;
    void updateFileLineCountInfo() override;
    void updateProbeCoordInfo(double x, double y, double z) override;
    void updateMessageResponseInfo(const QString& request, const QString& response) override;
    void updateTableDataInfo(int index, const QString& response) override;
    void dialogDeviceError(const QString& kind, int code) override;
    void dialogJobHeld(Controller* controller, const QString& kind, int code) override;
    void reportProblem(const QString& text) override;
    void dialogFrameOutOfBounds() override;
    void machineSettingsRead(const QMap<int, QString>& settings) override;
    QString getCacheDir() const override;
    void updateSendFileCountInfo(qint64 maximum, qint64 value) override;
    int lendPort() override;
    void transferEnded(bool ok, const QString& message) override;
    void requestReconnect() override;
    void updateConnectStateInfo(bool connected) override;
    void showToast(bool ok, const QString& text) override;

private:
    QPointer<MainWindow> window;
};
