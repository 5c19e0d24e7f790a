// The station's devices: the list's presets and editing, the layout for a device, the connection over the port (or
// the vendor controller's own link) and the controller's news routed to the rooms that take it. The list itself and
// the current device are the list room's, below every room.
#pragma once

#include <QCoreApplication>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>

#include "laserdef.h"
#include "transferkind.h"

class LaserDevice;
class QSerialPortInfo;
struct StationRooms;

class StationDevices : public QObject {
    // Its messages are the main window's, as the users' translations know them.
    Q_DECLARE_TR_FUNCTIONS(MainWindow)
public:
    using DevicePtr = std::shared_ptr<LaserDevice>;

    explicit StationDevices(StationRooms& rooms);

    // --- The list ---
    // The four presets, built on the first call and kept.
    QList<DevicePtr> presets();
    // Appends a copy of the preset with its own identifier.
    void addFromPreset(int index);
    void add(const QString& controlType, const QString& deviceType, const QString& displayName, double width,
             double height, LaserDef::LaserOrigin origin);
    // The connected device is rewritten or removed only as its link may change (never under a job); false when
    // refused (and told).
    bool modify(int index, const QString& controlType, const QString& deviceType, const QString& displayName,
                double width, double height, LaserDef::LaserOrigin origin);
    bool remove(int index);
    void append(const DevicePtr& device);
    void modifyCutOrigin(int index, int cutOrigin);
    void modifyJobOrigin(int index, int alignH, int alignV);
    // Moves the device to the front; the canvas is laid out for it, in its first mode, unless another one is
    // connected. With a device connected it is judged as the link is: never under a job.
    void select(int index);
    // At start, once the settings file has filled the list: the canvas laid out for the first device, in the mode
    // it was left in.
    void layOutStartDevice();
    // A mode of the device the pages are laid out for, judged by the rules first (never under a job or a frame).
    void chooseMode(int index);

    // --- The connection ---
    // Connects the listed device through the port at portPath (port: its system entry, null for a path the
    // system does not list), lays the canvas out for it in the mode it was left in and, once its link is open, asks
    // whether to home it.
    // Judged by the rules first: no link is opened, closed or switched under a job.
    void connectPort(int deviceIndex, const QSerialPortInfo& port, const QString& portPath);
    // The user's disconnect, judged as connecting is; true when no device stays connected.
    bool disconnectDevice();
    // Closes the current device's link and the port, as a broken port or the window's end does: no question; the
    // work waiting for the laser mode is not started.
    void closeDevice();
    // At the window's end: no controller reports to it any more, and the lists are emptied.
    void releaseAll();
    // The port failed (or vanished): the device is closed and the user told.
    void portBroken(int error, const QString& text);

private:
    // The device is the one connected, with its link open.
    bool connected(const DevicePtr& device) const;
    // The connection itself, once the rules let it go.
    void linkTo(int deviceIndex, const QSerialPortInfo& port, const QString& portPath);
    // The device moved to the front of the list and, unless another is connected, laid out.
    void bringForward(int index);
    // Lays the pages and the job writers out for the device: its work area and matrix in the page records, the mode
    // of that index (the first for an index it has no mode for; none without modes: the laser or CNC choice stays)
    // made the current one, the window's and the device's, then the active record handed to the drawing.
    void layOut(LaserDevice& device, int modeIndex, bool zoom);
    // The mode of that index of the device laid out, once the rules let it go.
    void layOutMode(const DevicePtr& device, int index);
    // The controller of this connection tells the rooms what the machine answers.
    void hearController(const DevicePtr& device);
    // Asks whether to home the device when it is the current one and its link is open.
    void askHomeIfOpen(const DevicePtr& device);
    // The mill's upload is over: the pages hear that it ended.
    void transferEnded(TransferKind kind, bool ok);

    StationRooms& rooms;
    QList<DevicePtr> presetList;
};
