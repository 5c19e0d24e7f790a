// The program's machines, as the main window reaches them: a small front over the station's rooms (the port and its
// bytes, the gate to the machine rules, the laser-mode question, the job, the device list with the connection, and
// what the station knows of the machine), and the commands that move the machine or turn on its power, each built
// here and passed through the gate. Everything runs on the GUI thread; the window shows what the station decides.
#pragma once

#include <QCoreApplication>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QString>
#include <memory>

#include "laserdef.h"
#include "lc_jobplacement.h"
#include "machinerules.h"
#include "stationcommand.h"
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

    // The probe feed in mm/min of a probe speed choice.
    static int probeFeedOf(int speed);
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
    void modifyDeviceFromDeviceList(int index, const QString& controlType, const QString& deviceType,
                                    const QString& displayName, double width, double height,
                                    LaserDef::LaserOrigin origin);
    void removeDeviceFromDeviceList(int index);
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
    // Closes the current device's link and the port; stops its controller talking to the host.
    void closeDevice();
    // At the window's end: no controller reports to it any more, and the lists are emptied.
    void releaseAll();

    // --- Connection ---
    // Connects the listed device through the port at portPath (port: its system entry, null for a path the
    // system does not list), lays the canvas out for it in the mode it was left in and, once its link is open, asks
    // whether to home it. Its controller writes to the port through the station alone.
    void connectDevicePort(int deviceIndex, const QSerialPortInfo& port, const QString& portPath);
    void disconnectUSBDevice();
    bool isPortOpen() const;
    // An upload to the mill runs: its controller asks the firmware or sends the blocks.
    bool isUploading() const;
    // The mill's upload of a program a page loaded and measured: checked as its Start is, then stored on the mill
    // if its firmware takes files. Needs an open device; returns whether it was sent (or waits).
    bool sendFile(const MachineRules::Program& program, const QString& target);
    // Stops the upload at once, its receiver told to drop it.
    void cancelSendFile();
    void flashFirmware(const QString& filename);

    // --- Commands that move the machine or turn on its power ---
    // Each is asked of the machine rules before anything of it is sent, and only the check's pass lets it reach the
    // device: refused, nothing is sent and the user is told why; work that waits for the machine's laser mode goes
    // once the machine takes the answer, and every command given meanwhile waits its turn behind it. Each needs an
    // open device and returns whether it was sent (or waits).
    bool home();
    // The alarm lock lifted ($X): it moves nothing, but never runs between a job's lines.
    bool unlock();
    // A frame over the box (output points) as the job placed so goes over it (placement.framed()), at full speed.
    bool frame(const LC_JobPlacement& placement, QPointF low, QPointF high);
    // A program's box in the work coordinates it moves in, once round.
    bool frameWorkBox(QPointF low, QPointF high);
    // The head to a machine point (mm): reached in machine coordinates, whatever work offset is set.
    bool goTo(QPointF point);
    // The head to the work origin along both axes (axis 0) or one ('X', 'Y', 'Z').
    bool moveOrigin(char axis);
    // A jog key of an axis ('X', 'Y', 'Z', 'A') in a direction, pressed or released. Only the event that moves the
    // machine is asked about: the other (a release that stops a held key) always goes.
    bool jog(char axis, bool plus, bool released);
    // Switched off, the spindle goes off at once, never refused (and again in its turn behind work that waits).
    bool spindle(bool on);
    bool spindleSpeed(int speed);
    // Measured when its turn comes: from where the lines before it leave the head, in the modes they leave.
    bool consoleLine(const QString& line);
    // The work zero set by one of the zeroing commands (send): never under a job on the machine.
    bool zero(const StationCommand::Send& send);
    // Focus (or the touch-off) below the head.
    bool focus();
    // A probe step along an axis ('X', 'Y', 'Z') in a direction, and back.
    bool probe(char axis, bool plus);
    bool changeTool(int tool);
    // "Active Laser": the machine between laser and spindle use. A click that goes is the user's answer for the
    // device, in place of the one kept: the program does not switch the machine back.
    bool activeLaser(bool on);
    // The machine's laser mode as last known, which the laser switch shows: its $32 as read, accepted or sent by the
    // program, or on a machine that reports no $32 the last switch it took; off while nothing is known of the
    // machine the pages are laid out for.
    bool machineLaserModeOn() const;
    // Tells the pages machineLaserModeOn(), e.g. after a switch that was not sent.
    void showLaserMode();
    // The page's frame is done: the beam goes off and the low beam is no longer armed, the program's own lines.
    void frameDone();
    // The machine's reset, which ends the job it holds and drops the lines it was given, a "$32" line too: the work
    // waiting for that line's answer ends unsent with it, as the user asked. Needs an open device.
    void reset();

    // --- The job ---
    // Writes the current drawing's job (the G-code machines) and starts it once it is whole, or lets the vendor
    // controller write it; a file given is a program, measured here. Needs an open device.
    void produceStart(const QString& filename);
    // A program a page loaded and measured (the CNC page's, the visualizer's).
    void startProgram(MachineRules::Path from, const MachineRules::Program& program);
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

    // --- The machine's laser mode ---
    // Work waits for the machine to answer the "$32" line sent for it.
    bool isJobWaitingForLaserMode() const;
    // Commands that wait their turn behind it, it included.
    int commandsWaitingForLaserMode() const;

private:
    StationRooms rooms;
    std::unique_ptr<StationDeviceList> deviceList;
    std::unique_ptr<StationPort> port;
    std::unique_ptr<StationDevices> deviceRoom;
    std::unique_ptr<StationMachine> machine;
    std::unique_ptr<StationLaserMode> laserMode;
    std::unique_ptr<StationGate> gate;
    std::unique_ptr<StationJob> job;
    // The machine the page's last frame went to: only it is switched off once that frame is done.
    std::weak_ptr<LaserDevice> framedDevice;
};
