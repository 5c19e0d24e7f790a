// The main window's read-out role: the current device's connection, job state, line counts, coordinates, machine
// state and laser mode as last reported, for the views that show them when they open.
#pragma once

#include <QList>
#include <QString>

#include "installedwindow.h"
#include "laserdef.h"

class MachineReadoutWindow : public InstalledWindow<MachineReadoutWindow> {
public:
    virtual ~MachineReadoutWindow();

    // LaserDef::ConnectType: 1 while the current device's link is open, else 0.
    virtual int getDeviceConnectType() const = 0;

    virtual ProduceState getDeviceProduceState() const = 0;
    virtual QList<int> getDeviceFileLineCount() const = 0;
    // Lists of doubles in mm, X, Y and Z first; zeros without a device.
    virtual QList<double> getDeviceMachineCoord() const = 0;
    virtual QList<double> getDeviceStoredCoord() const = 0;
    // The last reported machine state (1 idle); -1 without a device.
    virtual int getDeviceMachineState() const = 0;
    // The machine's laser mode as last known (on: laser use); off while nothing is known of it.
    virtual bool isMachineLaserModeOn() const = 0;
    // The file of the drawing's job last handed to the machine, as the window wrote it: the lines the machine
    // streams while that job runs. Empty before one.
    virtual QString getDeviceJobFile() const = 0;
};
