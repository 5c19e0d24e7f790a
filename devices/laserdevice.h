// A configured machine as the main window keeps it: its record (identity, model, work area, axes, settings) and its
// controller, made by control type, handed the rotary settings, every command relayed with reversed
// axes exchanged, and how far a box would leave the work area. Without a controller commands do nothing and the
// read-outs are neutral. The machine rules are asked before any command reaches it (the device station).
#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "controller.h"
#include "laserdef.h"
#include "laserdevicerecord.h"
#include "laserdevicesettings.h"
#include "lc_jobplacement.h"
#include "lc_motionlimits.h"
#include "machinebutton.h"
#include "machinepass.h"

class ControllerHost;
class ControllerPort;
class QSerialPortInfo;

class LaserDevice : public QObject, public LaserDeviceRecord {
    Q_OBJECT
public:
    // A fresh record, no controller.
    explicit LaserDevice(QObject* parent = nullptr);
    ~LaserDevice();

    // Stores a copy and hands the controller, when there is one, the rotary values.
    void setDeviceSettings(const LaserDeviceSettings& newSettings);

    // The controller the device talks to, or null before the first initController.
    Controller* getController() const { return controller.get(); }
    // The machine's rate and acceleration limits as its controller knows them; none without a controller.
    LC_MotionLimits getMotionLimits() const;
    // A copy with a new identifier and no controller: a preset added to the device list twice makes two devices.
    std::shared_ptr<LaserDevice> clone() const;

    // --- Controller and link ---
    // Makes the controller of that control type, which reports to host and writes its bytes to machinePort (the
    // caller keeps both alive while the controller lives); a type without a controller class is only recorded.
    void initController(LaserDef::ControlType type, const QSerialPortInfo& port, ControllerHost* host,
                        ControllerPort* machinePort);
    bool isOpen() const;
    bool isClose() const;
    void handleMessage(const QString& line);
    void handleByteArray(const QByteArray& bytes);

    // The lines the button writes to the machine now (Controller::buttonLines), a jog's or probe step's plus and minus
    // exchanged on a reversed axis as its command exchanges them; none without a controller or where the button is no
    // line.
    std::optional<QStringList> buttonLines(const MachineButton& button) const;

    // --- Read-outs; neutral values without a controller ---
    QList<double> getMachineCoord() const;
    QList<double> getStoredCoord() const;
    ProduceState getProduceState() const;
    int getMachineState() const;
    QList<int> getFileLineCount() const;

    // Where the coordinates of a job's or frame's moves are measured from: the machine's zero, the head, the work
    // zero (the machine's work offset).
    using Placement = LC_JobPlacement::From;
    // How far moves over the box from low to high (mm, as placed) would leave the work area, once placed by the
    // head's position and work offset as the machine last reported them (a box from the work zero is not checked
    // before the machine has reported its offset): empty when they stay inside, otherwise
    // each side they pass and by how much ("by 122.22 mm past its Y+ end"). The machine rules' work-area check.
    QString workAreaOverrun(Placement placement, QPointF low, QPointF high) const;
    // Where a point counted from the placement's origin lies on the machine, less the point: the head's position
    // or the work offset as the machine last reported them, nothing for machine points; none while the work offset
    // has not been reported.
    std::optional<QPointF> placementOffset(Placement placement) const;

    // A command the controller takes as given, with nothing of the device's own to add (no mirrored axis, no frame
    // beam to end): handed to the controller's member with the arguments, or dropped without a controller.
    template <class Owner, class... Params, class... Args> void relay(void (Owner::*command)(Params...), Args&&... args)
    {
        static_assert(std::is_base_of_v<Owner, Controller>, "a controller's command");
        if (controller)
            (static_cast<Owner*>(controller.get())->*command)(std::forward<Args>(args)...);
    }
    // The values later commands read, changed and set whole on the controller; nothing without one.
    void changeCommandSettings(const std::function<void(Controller::CommandSettings&)>& change);
    void onCmdCloseClicked();
    void onCmdProduceStopClicked();
    void onCmdStopHeldClicked();
    // Commands the program gives on its own (not the user): every line they send is shown with why.
    void onOwn(const QString& why, const std::function<void(LaserDevice&)>& command);
    // The event of a jog key ('X', 'Y', 'Z', 'A') that does not move the machine, plus and minus exchanged on a
    // reversed axis.
    void jogStop(char axis, bool plus);
    void onCmdStopClicked();

    // A probe step along an axis ('X', 'Y', 'Z'), plus and minus exchanged on a reversed one.
    void onCmdProbeClicked(char axis, bool plus, const MachinePass& pass);
    // The event of a jog key that moves the machine, plus and minus exchanged on a reversed axis.
    void jogMove(char axis, bool plus, const MachinePass& pass);

private:
    // The settings' rotary values, handed to the controller.
    void pushSettings();
    // The frame's low beam is never carried into what comes next.
    void dropFrameLowBeam();
    // Stops the controller's timers and deletes it; the device then has none.
    void releaseController();
    // The work area's X or Y range in machine coordinates: the work area through the page matrix.
    void workRange(bool xAxis, double& low, double& high) const;

    std::unique_ptr<Controller> controller;
};
