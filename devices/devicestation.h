// The program's machines: the device list and its presets, the connection over the serial port the window owns,
// the bytes to and from it, the job start, and the hand-over of the chosen device's settings to the job writers
// and to its controller. Everything runs on the GUI thread; the window shows what the station decides.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSerialPort>
#include <QSizeF>
#include <QString>
#include <QTransform>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "laserdef.h"
#include "laserdevicemode.h"
#include "laserdevicesettings.h"
#include "lc_device.h"
#include "lc_gcodejob.h"
#include "lc_jobplacement.h"
#include "lc_machinesettings.h"
#include "machinepass.h"
#include "machinerules.h"

class ControllerHost;
class DeviceStationDrawing;
class DeviceStationWindow;
class LaserDevice;
class LC_VeltraRecording;
class QSerialPortInfo;
class RS_Graphic;

class DeviceStation : public QObject {
    // Its messages are the main window's, as the users' translations know them.
    Q_DECLARE_TR_FUNCTIONS(MainWindow)
public:
    using DevicePtr = std::shared_ptr<LaserDevice>;

    // The link to every serial machine: 115200 baud, 8 data bits, no parity, 1 stop bit, no flow control.
    static constexpr qint32 kSerialBaudRate = 115200;
    // A port that vanished (a machine restarting into its loader) is looked for again this often.
    static constexpr int kReconnectIntervalMs = 300;
    // Progress of a job being written is posted at most this often.
    static constexpr qint64 kJobWritePostIntervalMs = 100;

    // The port stays the window's; the host hears the controllers of the devices connected here.
    DeviceStation(DeviceStationWindow& window, DeviceStationDrawing& drawing, ControllerHost* host, QSerialPort& port);
    ~DeviceStation() override;
    DeviceStation(const DeviceStation&) = delete;
    DeviceStation& operator=(const DeviceStation&) = delete;

    // The probe feed in mm/min of a probe speed choice.
    static int probeFeedOf(int speed);

    // --- The settings the job writers read, handed over at once ---
    // The station alone writes the machine's part of them (LC_MachineSettings): the page matrix, the S scale, the
    // laser mode and the limits, from the device and from what the machine answers.
    // A mode's job settings over the values in settings.
    static void putMode(LC_Device::Settings& settings, const LaserDevice& device, const LaserDeviceMode& mode);
    // The device's rotary settings and axis directions.
    static void putRotary(LC_Device::Settings& settings, const LaserDevice& device);
    // The device the jobs are made for: named in their header, and the kind of job the preview follows.
    static void putJobDevice(LC_Device::Settings& settings, const LaserDevice& device);
    // Hands the job writers the mode's settings (none: the mode's stay as they are) and, withDevice, the
    // device's rotary settings and name in one go; then sets the origins and the process for the active page.
    void handOverSettings(const LaserDevice& device, const LaserDeviceMode* mode, bool withDevice = true);
    // The stock set-up has placed the work on the stock, whose corner or centre is the origin the CNC jobs are
    // written from: the CNC record lays the drawing on the machine's axes as drawn from now on, whatever device is
    // laid out; the laser record keeps following the device.
    void placeWorkOnStock();
    // Whether the stock set-up has placed the work: until then the CNC record takes the device's work area too.
    bool stockPlacesWork() const { return stockPageMatrix.has_value(); }

    // --- Device list and presets ---
    QList<DevicePtr> getDeviceList() const { return deviceList; }
    QList<DevicePtr>& devices() { return deviceList; }
    DevicePtr getCurrentDevice() const { return currentDevice; }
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

    // --- Connection and serial port ---
    // Connects the listed device through the port at portPath (port: its system entry, null for a path the
    // system does not list), lays the canvas out for it in the mode it was left in and, once its link is open, asks
    // whether to home it.
    void connectDevicePort(int deviceIndex, const QSerialPortInfo& port, const QString& portPath);
    void reconnectUSBDevice();
    void disconnectUSBDevice();
    // Dropped while the port is closed or lent to a transfer.
    void serialPortWrite(const QByteArray& bytes);
    // The port for a transfer that runs on a thread of its own; -1: no open port.
    int lendSerialPort();
    void returnSerialPort();
    void onSerialPortReadyRead();
    void onSerialPortError(QSerialPort::SerialPortError error);
    void setDeviceSendFile(bool on) { deviceSendFile = on; }
    bool getDeviceSendFile() const { return deviceSendFile; }
    void setDeviceFlash(bool on) { deviceFlash = on; }
    bool getDeviceFlash() const { return deviceFlash; }
    void setDeviceReconnect(bool on) { deviceReconnect = on; }
    bool getDeviceReconnect() const { return deviceReconnect; }
    // The mill's upload: what the machine said before the first block cannot acknowledge it.
    void sendFile(const QString& filename, const QString& target);
    void flashFirmware(const QString& filename);

    // --- Commands that move the machine or turn on its power ---
    // Each is asked of the machine rules before anything of it is sent, and only the check's pass lets it reach the
    // device: refused, nothing is sent and the user is told why; work that waits for the machine's laser mode goes
    // once the machine takes the answer, and every command given meanwhile waits its turn behind it. Each needs an
    // open device and returns whether it was sent (or waits).
    bool home();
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
    // Focus (or the touch-off) below the head.
    bool focus();
    // A probe step along an axis ('X', 'Y', 'Z') in a direction, and back.
    bool probe(char axis, bool plus);
    bool changeTool(int tool);
    // "Active Laser": the machine between laser and spindle use.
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
    bool isJobWriting() const { return jobWriting; }

    // --- The machine's own settings ---
    // The connected machine's settings as its controller read them: the job's time is estimated at its limits
    // from now on, a maximum S ($30) other than the device's S scale is offered as the device's scale, and its
    // laser mode ($32) is met as below, once the questions open now are answered.
    void takeMachineSettings(const DevicePtr& device, const QMap<int, QString>& settings);
    // Settings the machine accepted ("$n=value" answered "ok"): what the program knows of the machine follows, a
    // new maximum S is offered as above and a laser mode turned off is met as below; a laser job waiting for the
    // laser mode goes once it is on.
    void takeAcceptedSettings(const DevicePtr& device, const QMap<int, QString>& settings);
    // Settings the machine refused: a laser job waiting for its laser mode is not started, and the user told why.
    void takeRefusedSettings(const DevicePtr& device, const QMap<int, QString>& settings);

    // --- The machine's laser mode ---
    // Work waits for the machine to answer the "$32" line sent for it.
    bool isJobWaitingForLaserMode() const { return !afterLaserMode.empty(); }
    // Commands that wait their turn behind it, it included.
    int commandsWaitingForLaserMode() const { return static_cast<int>(afterLaserMode.size()); }
    // What the machine rules are told of the machine and the device's answers now.
    MachineRules::Machine machineNow() const;

private:
    // What a command sends once the check lets it go.
    using Send = std::function<void(LaserDevice&, const MachinePass&)>;
    // What a command would do, measured when its turn comes.
    using Measure = std::function<MachineRules::Command()>;
    // The one gate: a command waits its turn behind work that waits for the laser mode, then is decided.
    bool pass(const MachineRules::Command& command, const Send& send);
    bool pass(MachineRules::Path path, const Measure& measure, const Send& send);
    // Asks the rules now and sends, refuses, or meets the machine's laser mode first.
    bool decide(MachineRules::Path path, const Measure& measure, const Send& send);
    // The machine took the laser mode: what waited goes in its order, each asked again.
    void releaseAfterLaserMode();
    // Lays the pages and the job writers out for the device: its work area and matrix in the page records, the mode
    // of that index (the first for an index it has no mode for; none without modes: the laser or CNC choice stays)
    // made the current one, the window's and the device's, then the active record handed to the drawing.
    void layOut(LaserDevice& device, int modeIndex, bool zoom);
    // The device the pages are laid out for: the connected one, otherwise the first listed.
    DevicePtr laidOutDevice() const;
    // The active page record's matrix written to the machine's settings the job writers read.
    void handOverPageMatrix();
    // The machine's limits and laser mode as the device's controller knows them now, for the job writers.
    void knowMachine(const LaserDevice& device, const QMap<int, QString>& settings);
    // The mode the pages are laid out in for the device, if it has that mode.
    std::optional<LaserDeviceMode> laidOutMode(const LaserDevice& device) const;
    // Asks whether to home the device when it is the current one and its link is open.
    void askHomeIfOpen(const DevicePtr& device);
    void offerMachinePowerScale(const DevicePtr& device, const QMap<int, QString>& settings);
    // Where work may go as the machine's laser mode stands.
    enum class LaserModeGate { Go, Wait, Refused };
    // Brings the machine's laser mode in line with the mode laid out, by the machine rules' one rule, with the
    // device's answer (or asks for one), on every change of state: connecting, a mode chosen, a setting accepted,
    // a job's start. Wait: a "$32" line went out and work waits for its answer; Refused: no answer lets the work go
    // (the question was dismissed, or laser mode is kept on while milling).
    LaserModeGate meetLaserMode(const DevicePtr& device);
    // meetLaserMode once the questions open now are answered.
    void meetLaserModeInTurn(const DevicePtr& device);
    // The work waiting for the laser mode does not go, nor what waited behind it; told why, unless the user
    // stopped it.
    void dropStartAfterLaserMode(const QString& reason);
    // Nothing of the command was sent: the user is told why; a job ends before it started, a frame leaves no
    // beam armed.
    void refuse(MachineRules::Path path, const QString& reason);
    // What a command not sent leaves on the pages: a job ended before it started, no beam armed for a frame, the
    // spindle switch as the machine was last told.
    void undo(MachineRules::Path path);
    // Tells the pages that the job ended before it started, and the user why.
    void refuseJob(const QString& reason);
    // Why a drawing that cuts nothing starts no job, on every kind of machine.
    static QString nothingToCutReason();
    // Tells the user what went wrong, once the questions open now are answered.
    void tellProblem(const QString& reason);
    // Why the machine's laser mode is wrong for the work on that road, once no answer lets it go.
    QString laserModeRefusal(MachineRules::Path path) const;
    void startDesignJob();
    void startVeltraJob();
    void writeJobThenStart(RS_Graphic& graphic, const QString& path);
    void onJobWriteProgress(quint64 ticket, double share);
    // The job written to path, with the mode's start and end lines it was written with.
    void onJobWritten(quint64 ticket, const LC_GCodeJob::Result& result, const QString& path, const QString& startLines,
                      const QString& endLines);

    DeviceStationWindow& window;
    DeviceStationDrawing& drawing;
    ControllerHost* host;
    QSerialPort& port;
    QList<DevicePtr> deviceList;
    QList<DevicePtr> presetList;
    DevicePtr currentDevice;
    // The machine the page's last frame went to: only it is switched off once that frame is done.
    std::weak_ptr<LaserDevice> framedDevice;
    QString rememberedPortName;
    QString firmwarePath;
    bool deviceSendFile = false;
    bool deviceFlash = false;
    bool deviceReconnect = false;
    bool serialPortLent = false;
    // The job being written for the machine; a stop or a newer start makes an older ticket's job void.
    quint64 jobWriteTicket = 0;
    bool jobWriting = false;
    bool jobPausedWhileWriting = false;
    // The work that waits for the machine to accept the "$32" line sent for it (the first), and the commands given
    // since, in their order.
    struct AfterLaserMode {
        MachineRules::Path path;
        Measure measure;
        Send send;
    };
    std::deque<AfterLaserMode> afterLaserMode;
    // The laser-mode question is open.
    bool askingLaserMode = false;
    // The last laser switch the connected machine took, for one that reports no $32.
    bool laserSwitchTaken = false;
    // The page records' matrices: the laid-out device's, which the laser record takes, and the stock set-up's,
    // which the CNC record keeps once the stock placed the work (until then the CNC record takes the device's).
    QTransform devicePageMatrix;
    std::optional<QTransform> stockPageMatrix;
    // The laid-out device's work area, the page both matrices lay on the machine's axes.
    QSizeF devicePageSize;
};
