// A stand-in main window in its read-out role for page tests: answers from fields the test sets. Installed while
// it lives.
#pragma once

#include <QList>
#include <QString>

#include "machinereadoutwindow.h"
#include "recorded_calls.h"

class FakeMachineReadoutWindow : public RecordingFake<MachineReadoutWindow> {
public:
    using RecordingFake::RecordingFake;

    ProduceState produce;
    QList<int> lineCounts{0, 0, 0};
    QList<double> machineCoord{0, 0, 0, 0};
    QList<double> storedCoord{0, 0, 0, 0};
    int machineState = -1;
    bool laserModeOn = false;
    // The drawing's job file the machine was handed.
    QString jobFile;
    // Whether the device's link is open; with connectedFrom set, that flag answers (the machine roles share one).
    bool connected = true;
    const bool* connectedFrom = nullptr;

    ProduceState getDeviceProduceState() const override { return produce; }
    QList<int> getDeviceFileLineCount() const override { return lineCounts; }
    QString getDeviceJobFile() const override { return jobFile; }
    QList<double> getDeviceMachineCoord() const override { return machineCoord; }
    QList<double> getDeviceStoredCoord() const override { return storedCoord; }
    int getDeviceMachineState() const override { return machineState; }
    bool isMachineLaserModeOn() const override { return laserModeOn; }
    int getDeviceConnectType() const override { return (connectedFrom ? *connectedFrom : connected) ? 1 : 0; }
};
