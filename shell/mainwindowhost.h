// The main window as the host of the controllers of the devices it connects (their news go to its status topics,
// and their alerts open after the reply that caused them has been handled; their bytes go to the station's port), as
// the window of its device station (the page record laid out for a device, the connection's notes and alerts), and
// as the station's way to the drawing (the facade's origin and process tools, its current drawing and writer).
#pragma once

#include <QPointer>

#include "controllerhost.h"
#include "devicestationdrawing.h"
#include "devicestationwindow.h"
#include "mainwindow.h"

class MainWindowHost : public ControllerHost, public DeviceStationWindow, public DeviceStationDrawing {
public:
    explicit MainWindowHost(MainWindow* window) : window(window) {}

    void updateCoordInfo() override;
    void updateMachineStateInfo() override;
    void updateProduceStateInfo() override;
    void updateFileLineCountInfo() override;
    void updateProbeCoordInfo(double x, double y, double z) override;
    void updateMessageResponseInfo(const QString& request, const QString& response) override;
    void updateTableDataInfo(int index, const QString& response) override;
    void dialogDeviceError(const QString& kind, int code) override;
    void dialogJobHeld(Controller* controller, int question, const QString& kind, int code) override;
    void dialogToolChange(Controller* controller, int question, int tool) override;
    void questionPassed(Controller* controller, int question) override;
    void dialogMachineLocked(Controller* controller, const MachineLock& lock) override;
    void reportProblem(const QString& text) override;
    void jobEnded(LaserDef::JobEnding ending, const QList<RefusedJobLine>& refusedLines) override;
    QString getCacheDir() const override;
    void noteOwnLine(const QString& line, const QString& why) override;
    void updateSendFileCountInfo(qint64 maximum, qint64 value) override;
    void transferEnded(TransferKind kind, bool ok, const QString& message) override;
    void updateConnectStateInfo(bool connected) override;
    void showToast(bool ok, const QString& text) override;

    // --- The device station's window ---
    bool isLaserMode() const override;
    void setDeviceSwitchLaser(bool laser) override;
    void setLaserPageRect(const QRectF& rect) override;
    void applyActivePageRecord(bool zoom) override;
    void setModeSelectorVisible(bool visible) override;
    void showDeviceModes(const LaserDeviceSettings& settings) override;
    int currentModeIndex() const override;
    void setCurrentModeIndex(int index) override;
    void showConnected(bool connected) override;
    void showNote(bool ok, const QString& text) override;
    void updateJobWriteInfo(double share) override;
    void updateSpindleStateInfo(bool on) override;
    void updateSpindleSpeedInfo(int speed) override;
    void updateLaserModeInfo(bool on) override;
    void updateProduceEstimatedInfo(long estimatedMs) override;
    void updateMachineSettingsInfo() override;
    void updateSendFileEndInfo(bool stored) override;
    void noteConsoleLineRefused(const QString& reason) override;
    void askInTurn(std::function<void()> ask) override;
    void askHomeInTurn() override;
    void connectionBroken(int error, const QString& text) override;
    void dialogDeviceProblem(const QString& text) override;
    void tellRefusalOfClick(const QString& text) override;
    void dialogMachineLockRefusal(const QString& text) override;
    bool acceptMachinePowerScale(int machineScale, int deviceScale, bool spindle) override;
    LaserDeviceSettings::LaserModeChoice askMachineLaserMode() override;
    bool askMachineLaserModeOff() override;
    QString fileFailureText(LC_FileFailure failure, const std::string& detail) const override;

    // --- The device station's drawing ---
    void setProcessType(RS2::ProcessType type) override;
    void setCutOrigin(int origin) override;
    void setJobOrigin(int origin) override;
    RS_Graphic* currentDrawing() const override;
    bool isWriting() const override;
    bool startWriting(const QC_ExportRunner::Taker& take) override;

private:
    QPointer<MainWindow> window;
};
