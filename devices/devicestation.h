// The program's machines, as the main window reaches them: a small front over the station's rooms (the port and its
// bytes, the gate to the machine rules, the laser-mode question, the job, the device list with the connection, what
// the station knows of the machine, and the commands that move the machine or turn on its power, each passed through
// the gate). Everything runs on the GUI thread; the window shows what the station decides.
#pragma once

#include <QCoreApplication>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QString>
#include <memory>
#include <optional>

#include "controllerhost.h"
#include "laserdef.h"
#include "lc_jobplacement.h"
#include "machineprogrammeasure.h"
#include "machinerules.h"
#include "stationcommand.h"
#include "stationcommands.h"
#include "stationrooms.h"

class ControllerHost;
class DeviceStationDrawing;
class DeviceStationWindow;
class LaserDevice;
class LC_VeltraRecording;
class QSerialPortInfo;
class StationDeviceList;
class StationDevices;
class StationGate;
class StationJob;
class StationLaserMode;
class StationMachine;
class StationPort;

class DeviceStation : public QObject {
    // Its messages are the main window's, as the users' translations know them.
    Q_DECLARE_TR_FUNCTIONS(MainWindow)
public:
    using DevicePtr = std::shared_ptr<LaserDevice>;

    // The station owns the machine's port; the host hears the controllers of the devices connected here.
    DeviceStation(DeviceStationWindow& window, DeviceStationDrawing& drawing, ControllerHost* host);
    ~DeviceStation() override;
    DeviceStation(const DeviceStation&) = delete;
    DeviceStation& operator=(const DeviceStation&) = delete;

    // Whether the stock set-up has placed the work: until then the CNC record takes the device's work area too.
    bool stockPlacesWork() const;

    // --- Device list and presets ---
    QList<DevicePtr> getDeviceList() const;
    QList<DevicePtr>& devices();
    DevicePtr getCurrentDevice() const;
    bool isDeviceOpen() const;
    // The four presets, built on the first call and kept.
    QList<DevicePtr> getPresetDeviceList();
    // Appends a copy of the preset with its own identifier.
    void addDeviceFromPresetList(int index);
    void addDeviceToDeviceList(const QString& controlType, const QString& deviceType, const QString& displayName,
                               double width, double height, LaserDef::LaserOrigin origin);
    // The connected device is rewritten or removed only when its link may change (never under a job): false when
    // refused, and told.
    bool modifyDeviceFromDeviceList(int index, const QString& controlType, const QString& deviceType,
                                    const QString& displayName, double width, double height,
                                    LaserDef::LaserOrigin origin);
    bool removeDeviceFromDeviceList(int index);
    void appendDeviceToDeviceList(const DevicePtr& device);
    void modifyDeviceCutOrigin(int index, int cutOrigin);
    void modifyDeviceJobOrigin(int index, int alignH, int alignV);
    // The next time the device's laser mode does not fit the work, the user is asked again.
    void forgetLaserModeAnswers(int index);
    // Moves the device to the front; the canvas is laid out for it, in its first mode, unless another one is
    // connected.
    void selectDeviceFromDeviceList(int index);
    // At start, once the settings file has filled the list: the canvas laid out for the first device, in the mode
    // it was left in.
    void layOutStartDevice();
    // A mode of the device the pages are laid out for: the connected one, otherwise the selected (first listed)
    // one, which needs no connection.
    void onDeviceModeIndexChanged(int index);
    // Closes the current device's link and the port, unasked (the window's end); stops its controller talking to
    // the host.
    void closeDevice();
    // At the window's end: no controller reports to it any more, and the lists are emptied.
    void releaseAll();

    // --- Connection ---
    // Connects the listed device through the port at portPath (port: its system entry, null for a path the
    // system does not list), lays the canvas out for it in the mode it was left in and, once its link is open, asks
    // whether to home it. Its controller writes to the port through the station alone.
    void connectDevicePort(int deviceIndex, const QSerialPortInfo& port, const QString& portPath);
    // The user's disconnect, judged by the rules (never under a job); true when no device stays connected.
    bool disconnectUSBDevice();
    bool isPortOpen() const;
    // An upload to the mill runs: its controller asks the firmware or sends the blocks.
    bool isUploading() const;
    // The mill's upload of a program a page loaded and measured: checked as its Start is, then stored on the mill
    // if its firmware takes files. Needs an open device; returns whether it was sent (or waits).
    bool sendFile(const MachineProgramMeasure::Program& program, const QString& target);
    // The drawing's job, written as Start writes it, measured and stored the same way.
    bool sendDrawingJob(const QString& target);
    // Stops the upload at once, its receiver told to drop it.
    void cancelSendFile();

    // The commands that move the machine or turn on its power, each asked of the machine rules first.
    StationCommands& commands() { return *commandRoom; }

    // --- The job ---
    // Writes the current drawing's job (the G-code machines) and starts it once it is whole, or lets the vendor
    // controller write it; a file given is a program, measured here. Needs an open device.
    void produceStart(const QString& filename);
    // A start of the drawing's job the user took back before it was written: the pages leave their asked look.
    void dropJobStart();
    // A program a page loaded and measured (the CNC page's, the visualizer's).
    void startProgram(MachineRules::Path from, const MachineProgramMeasure::Program& program);
    // The camera-alignment target's job, which goes over the box (output points) placed as placement says: its file
    // at path on the G-code machines, its calls (vendorJob) streamed to the vendor controller.
    void startAlignment(const QString& path, const std::shared_ptr<const LC_VeltraRecording>& vendorJob,
                        const LC_JobPlacement& placement, QPointF low, QPointF high);
    // Pause and resume of the job; a job paused while it is still being written reaches the machine paused.
    void producePause();
    void produceResume();
    // A job still being written never reaches the machine.
    void cancelJobWrite();
    bool isJobWriting() const;
    // The file of the drawing's job last handed to the machine; empty before one.
    QString designJobFile() const;

    // --- The window's end, an act on the machine like the link's ---
    // What is on the current device's machine: a job (from its Start on, being written or waiting for the laser mode
    // too), a frame, or nothing.
    enum class Work { None, Job, Frame };
    Work workOnMachine() const;
    // Stops it as Stop does, held first: the machine is reset once it stands still (stoppingAfterHold until then),
    // its spindle and laser off.
    void stopHeld();
    bool stoppingAfterHold() const;

    // --- The machine's laser mode ---
    // The machine's laser mode as last known, which the laser switch shows: its $32 as read, accepted or sent by the
    // program, or on a machine that reports no $32 the last switch it took; off while nothing is known of the
    // machine the pages are laid out for.
    bool machineLaserModeOn() const;
    // Tells the pages machineLaserModeOn(), e.g. after a switch that was not sent.
    void showLaserMode();
    // Work waits for the machine to answer the "$32" line sent for it.
    bool isJobWaitingForLaserMode() const;
    // Commands that wait their turn behind it, it included.
    int commandsWaitingForLaserMode() const;

    // --- The machine's lock ---
    // The current device's lock (alarm) as its controller tells it: the ways out it leaves (reset first) and whether
    // an unlock asks its caution first (position lost); none while it is not locked.
    std::optional<MachineLock> machineLock() const;

private:
    StationRooms rooms;
    std::unique_ptr<StationDeviceList> deviceList;
    std::unique_ptr<StationPort> port;
    std::unique_ptr<StationDevices> deviceRoom;
    std::unique_ptr<StationMachine> machine;
    std::unique_ptr<StationLaserMode> laserMode;
    std::unique_ptr<StationGate> gate;
    std::unique_ptr<StationJob> job;
    std::unique_ptr<StationCommands> commandRoom;
};
