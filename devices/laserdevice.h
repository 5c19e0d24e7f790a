// A machine with its controller: made by control type, handed the rotary and cut-origin settings, every
// command relayed with reversed axes exchanged, and frames outside the work area refused.
#pragma once

#include <memory>

#include "laserdevicebase.h"

class Controller;

class LaserDevice : public LaserDeviceBase {
    Q_OBJECT
public:
    explicit LaserDevice(QObject* parent = nullptr);
    ~LaserDevice() override;

    // The controller the device talks to, or null before the first initController.
    Controller* getController() const { return controller.get(); }
    // A copy with a new identifier and no controller: a preset added to the device list twice makes two devices.
    std::shared_ptr<LaserDevice> clone() const;

    void setDeviceSettings(const LaserDeviceSettings& newSettings) override;
    void initController(LaserDef::ControlType type, const QSerialPortInfo& port) override;
    bool isOpen() const override;
    bool isClose() const override;
    void setSerialPortOpen(bool open) override;
    void handleMessage(const QString& line) override;
    void handleByteArray(const QByteArray& bytes) override;

    QList<double> getMachineCoord() const override;
    QList<double> getStoredCoord() const override;
    ProduceState getProduceState() const override;
    int getMachineState() const override;
    QList<int> getFileLineCount() const override;

    void onCmdOpenClicked(bool reset) override;
    void onCmdCloseClicked() override;
    void onCmdHomeClicked() override;
    void onCmdHoldClicked(bool hold) override;
    void onCmdResetClicked() override;
    void onCmdUnlockClicked() override;
    void onCmdTouchClicked() override;
    void onCmdFrameClicked(double refX, double refY, double x1, double y1, double x2, double y2) override;
    void onCmdMoveOriginClicked() override;
    void onCmdMoveOriginXClicked() override;
    void onCmdMoveOriginYClicked() override;
    void onCmdMoveOriginZClicked() override;
    void onCmdProbeStepChanged(double step) override;
    void onCmdProbeSafeHeightChanged(double height) override;
    void onCmdProbeSpeedChanged(int feed) override;
    void onCmdProbeXMinusClicked() override;
    void onCmdProbeXPlusClicked() override;
    void onCmdProbeYMinusClicked() override;
    void onCmdProbeYPlusClicked() override;
    void onCmdProbeZMinusClicked() override;
    void onCmdProbeZPlusClicked() override;
    void onCmdSpindleStateChanged(bool on) override;
    void onCmdSpindleSpeedChanged(int speed) override;
    void onCmdProduceStartClicked(const QString& path) override;
    void onCmdProducePauseClicked() override;
    void onCmdProduceResumeClicked() override;
    void onCmdProduceStopClicked() override;
    void onCmdSendMessageClicked(const QString& line) override;
    void onCmdJogXYStepValueChanged(double step) override;
    void onCmdJogZStepValueChanged(double step) override;
    void onCmdJogSpeedValueChanged(double feed) override;
    void onCmdXPlusPressed() override;
    void onCmdXPlusReleased() override;
    void onCmdXMinusPressed() override;
    void onCmdXMinusReleased() override;
    void onCmdYPlusPressed() override;
    void onCmdYPlusReleased() override;
    void onCmdYMinusPressed() override;
    void onCmdYMinusReleased() override;
    void onCmdZPlusPressed() override;
    void onCmdZPlusReleased() override;
    void onCmdZMinusPressed() override;
    void onCmdZMinusReleased() override;
    void onCmdAPlusPressed() override;
    void onCmdAPlusReleased() override;
    void onCmdAMinusPressed() override;
    void onCmdAMinusReleased() override;
    void onCmdStopClicked() override;
    void onCmdMovePositionClicked(double x, double y) override;
    void onCmdModifySpeed(double percent) override;
    void onCmdZeroXYClicked() override;
    void onCmdZeroXClicked(double x) override;
    void onCmdZeroYClicked(double y) override;
    void onCmdZeroZClicked() override;
    void onCmdZeroZClicked(double z) override;
    void onCmdChangeToolClicked(int tool) override;
    void onCmdActiveLaserClicked(bool on) override;
    void onCmdAxisMoveLaserOnClicked(bool on) override;
    void onCmdSendFileClicked(const QString& path, const QString& target) override;
    void onCmdBootClicked() override;
    void onCmdFlashClicked(const QString& firmwarePath) override;
    void onCmdWriteJob(const JobWriter& writer) override;
    void setLinkAddress(const QString& address) override;

private:
    // The settings' rotary and cut-origin values, handed to the controller.
    void pushSettings();
    // Stops the controller's timers and deletes it; the device then has none.
    void releaseController();
    // The work area's X or Y range for the origin corner and the axis' reversal.
    void workRange(bool xAxis, double& low, double& high) const;

    std::unique_ptr<Controller> controller;
};
