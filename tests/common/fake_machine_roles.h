// The stand-ins of the main window's machine roles together, for the pages that reach the machine in several
// (the design page, the job views): each fake implements its own role, all record into one list, and the fields
// the tests set are reached here by their names.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "fake_device_list_window.h"
#include "fake_jog_window.h"
#include "fake_machine_command_window.h"
#include "fake_machine_mode_window.h"
#include "fake_machine_readout_window.h"
#include "fake_mill_command_window.h"
#include "flueventbus.h"
#include "laserdef.h"
#include "laserdevice.h"
#include "recorded_calls.h"

class FakeMachineRoles {
public:
    // The read-out role's connection is the command role's open device.
    explicit FakeMachineRoles(RecordedCalls* shared = nullptr) : log(shared ? *shared : own)
    {
        readout.connectedFrom = &command.deviceOpen;
        // As the station does: a job taken is starting on the controller, which the pages hear.
        command.starting = [this] { enterPhase(LaserDef::JobPhase::Starting); };
        // As the controller does: Pause holds a job that runs, Resume lets a held one go on.
        command.pausing = [this] {
            if (readout.produce.phase == LaserDef::JobPhase::Streaming)
                enterPhase(LaserDef::JobPhase::Held);
        };
        command.resuming = [this] {
            const LaserDef::JobPhase phase = readout.produce.phase;
            if (phase == LaserDef::JobPhase::Held || phase == LaserDef::JobPhase::Refused)
                enterPhase(LaserDef::JobPhase::Streaming);
        };
    }
    // The controller's job phase changed, and the pages hear it.
    void enterPhase(LaserDef::JobPhase phase)
    {
        readout.produce.phase = phase;
        FluEventBus::getInstance()->post(QStringLiteral("ProduceStateInfo"), {});
    }
    FakeMachineRoles(const FakeMachineRoles&) = delete;
    FakeMachineRoles& operator=(const FakeMachineRoles&) = delete;

    RecordedCalls own;
    RecordedCalls& log;
    QStringList& calls = log.calls;

    FakeDeviceListWindow list{&log};
    FakeMachineReadoutWindow readout{&log};
    FakeMachineModeWindow mode{&log};
    FakeJogWindow jog{&log};
    FakeMachineCommandWindow command{&log};
    FakeMillCommandWindow mill{&log};

    std::shared_ptr<LaserDevice>& device = list.device;
    QList<std::shared_ptr<LaserDevice>>& devices = list.devices;
    QString& thumbnail = list.thumbnail;
    QList<std::shared_ptr<LaserDevice>>& presets = list.presets;
    bool& settingsWritten = list.settingsWritten;
    QString& settingsPath = list.settingsPath;

    ProduceState& produce = readout.produce;
    QList<int>& lineCounts = readout.lineCounts;
    QList<double>& machineCoord = readout.machineCoord;
    QList<double>& storedCoord = readout.storedCoord;
    int& machineState = readout.machineState;
    bool& laserModeOn = readout.laserModeOn;
    QString& jobFile = readout.jobFile;

    bool& modeVisible = mode.modeVisible;
    QList<QString>& modeNames = mode.modeNames;
    int& currentMode = mode.currentMode;
    bool& switchLaser = mode.switchLaser;
    bool& cameraButtonsVisible = mode.cameraButtonsVisible;

    bool& deviceOpen = command.deviceOpen;
    std::function<void()>& onStart = command.onStart;
};
