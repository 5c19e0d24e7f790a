// A configured machine as the main window keeps it: identity, model, work area, axes and settings, and the
// commands the main window sends it. This class is a device without a controller (commands do nothing,
// queries answer neutral values); the devices folder derives the device that owns one and registers it.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <boost/uuid/uuid.hpp>
#include <functional>
#include <memory>

#include "laserdef.h"
#include "laserdevicesettings.h"

class QSerialPortInfo;

class LaserDeviceBase : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<std::shared_ptr<LaserDeviceBase>()>;

    // A fresh random identifier, front-left origin, zero strokes, default settings.
    LaserDeviceBase();
    ~LaserDeviceBase() override;

    // The devices folder registers the maker of its device at start; empty restores this class.
    static void setFactory(Factory factory);
    // A new device from the registered maker. It has no QObject parent: shared owners decide its life.
    static std::shared_ptr<LaserDeviceBase> create();

    boost::uuids::uuid getUuid() const { return uuid; }
    void setUuid(const boost::uuids::uuid& id) { uuid = id; }
    QString getDisplayName() const { return displayName; }
    void setDisplayName(const QString& name) { displayName = name; }
    LaserDef::ControlType getControlType() const { return controlType; }
    // Records the type only; the controller is made by initController.
    void setControlType(LaserDef::ControlType type) { controlType = type; }
    QString getDeviceType() const { return deviceType; }
    void setDeviceType(const QString& type) { deviceType = type; }
    // The one machine that works in machine coordinates with Y growing towards the user, and can trace a frame
    // with its beam on.
    bool isDrumlin() const { return deviceType == QLatin1String("Drumlin"); }
    LaserDef::LaserOrigin getLaserOrigin() const { return laserOrigin; }
    void setLaserOrigin(LaserDef::LaserOrigin origin) { laserOrigin = origin; }
    bool getReverseXAxis() const { return reverseX; }
    void setReverseXAxis(bool on) { reverseX = on; }
    bool getReverseYAxis() const { return reverseY; }
    void setReverseYAxis(bool on) { reverseY = on; }
    bool getReverseZAxis() const { return reverseZ; }
    void setReverseZAxis(bool on) { reverseZ = on; }
    double getXAxisStroke() const { return xStroke; }
    void setXAxisStroke(double mm) { xStroke = mm; }
    double getYAxisStroke() const { return yStroke; }
    void setYAxisStroke(double mm) { yStroke = mm; }
    double getZAxisStroke() const { return zStroke; }
    void setZAxisStroke(double mm) { zStroke = mm; }

    // A copy: changing it changes nothing in the device.
    LaserDeviceSettings getDeviceSettings() const { return settings; }
    // Stores a copy; a device with a controller also hands it the rotary and cut-origin values.
    virtual void setDeviceSettings(const LaserDeviceSettings& newSettings) { settings = newSettings; }

    // The device's picture among the program's resources, by exact device type.
    QString getThumbnailPath() const;
    // The picture of a device of unknown type, also shown while no device is current.
    static QString unknownThumbnailPath();

    // --- Controller and link ---
    virtual void initController(LaserDef::ControlType type, const QSerialPortInfo& port);
    virtual bool isOpen() const { return false; }
    virtual bool isClose() const { return false; }
    virtual void setSerialPortOpen(bool open) {}
    virtual void handleMessage(const QString& line) {}
    virtual void handleByteArray(const QByteArray& bytes) {}

    // --- Read-outs; neutral values without a controller ---
    virtual QList<double> getMachineCoord() const { return {0.0, 0.0, 0.0, 0.0}; }
    virtual QList<double> getStoredCoord() const { return {0.0, 0.0, 0.0, 0.0}; }
    virtual ProduceState getProduceState() const { return {}; }
    virtual int getMachineState() const { return LaserDef::UNKNOWN; }
    virtual QList<int> getFileLineCount() const { return {0, 0}; }

    // --- Commands; each reaches the controller of the same name ---
    virtual void onCmdOpenClicked(bool reset) {}
    virtual void onCmdCloseClicked() {}
    virtual void onCmdHomeClicked() {}
    virtual void onCmdHoldClicked(bool hold) {}
    virtual void onCmdResetClicked() {}
    virtual void onCmdUnlockClicked() {}
    virtual void onCmdTouchClicked() {}
    virtual void onCmdFrameClicked(double refX, double refY, double x1, double y1, double x2, double y2) {}
    virtual void onCmdMoveOriginClicked() {}
    virtual void onCmdMoveOriginXClicked() {}
    virtual void onCmdMoveOriginYClicked() {}
    virtual void onCmdMoveOriginZClicked() {}
    virtual void onCmdProbeStepChanged(double step) {}
    virtual void onCmdProbeSafeHeightChanged(double height) {}
    virtual void onCmdProbeSpeedChanged(int feed) {}
    virtual void onCmdProbeXMinusClicked() {}
    virtual void onCmdProbeXPlusClicked() {}
    virtual void onCmdProbeYMinusClicked() {}
    virtual void onCmdProbeYPlusClicked() {}
    virtual void onCmdProbeZMinusClicked() {}
    virtual void onCmdProbeZPlusClicked() {}
    virtual void onCmdSpindleStateChanged(bool on) {}
    virtual void onCmdSpindleSpeedChanged(int speed) {}
    virtual void onCmdProduceStartClicked(const QString& path) {}
    virtual void onCmdProducePauseClicked() {}
    virtual void onCmdProduceResumeClicked() {}
    virtual void onCmdProduceStopClicked() {}
    virtual void onCmdSendMessageClicked(const QString& line) {}
    virtual void onCmdJogXYStepValueChanged(double step) {}
    virtual void onCmdJogZStepValueChanged(double step) {}
    virtual void onCmdJogSpeedValueChanged(double feed) {}
    virtual void onCmdXPlusPressed() {}
    virtual void onCmdXPlusReleased() {}
    virtual void onCmdXMinusPressed() {}
    virtual void onCmdXMinusReleased() {}
    virtual void onCmdYPlusPressed() {}
    virtual void onCmdYPlusReleased() {}
    virtual void onCmdYMinusPressed() {}
    virtual void onCmdYMinusReleased() {}
    virtual void onCmdZPlusPressed() {}
    virtual void onCmdZPlusReleased() {}
    virtual void onCmdZMinusPressed() {}
    virtual void onCmdZMinusReleased() {}
    virtual void onCmdAPlusPressed() {}
    virtual void onCmdAPlusReleased() {}
    virtual void onCmdAMinusPressed() {}
    virtual void onCmdAMinusReleased() {}
    virtual void onCmdStopClicked() {}
    virtual void onCmdMovePositionClicked(double x, double y) {}
    virtual void onCmdModifySpeed(double percent) {}
    virtual void onCmdZeroXYClicked() {}
    virtual void onCmdZeroXClicked(double x) {}
    virtual void onCmdZeroYClicked(double y) {}
    virtual void onCmdZeroZClicked() {}
    virtual void onCmdZeroZClicked(double z) {}
    virtual void onCmdChangeToolClicked(int tool) {}
    virtual void onCmdActiveLaserClicked(bool on) {}
    virtual void onCmdAxisMoveLaserOnClicked(bool on) {}
    virtual void onCmdSendFileClicked(const QString& path, const QString& target) {}
    virtual void onCmdBootClicked() {}
    virtual void onCmdFlashClicked(const QString& firmwarePath) {}
    // A job written straight to a controller that owns its link: the writer runs where the controller's link
    // calls run, and answers false with the reason when the job did not get through.
    using JobWriter = std::function<bool(QString& error)>;
    virtual void onCmdWriteJob(const JobWriter& writer) {}
    // The port or network address as the user gave it, for a controller that opens its link itself.
    virtual void setLinkAddress(const QString& address) {}

private:
    boost::uuids::uuid uuid{};
    QString displayName;
    LaserDef::ControlType controlType = LaserDef::NONE;
    QString deviceType;
    LaserDef::LaserOrigin laserOrigin = LaserDef::FRONT_LEFT;
    bool reverseX = false;
    bool reverseY = false;
    bool reverseZ = false;
    double xStroke = 0.0;
    double yStroke = 0.0;
    double zStroke = 0.0;
    LaserDeviceSettings settings;
};
