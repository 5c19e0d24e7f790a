// A stand-in main window in its machine-command role for page tests: records every command; checkDeviceValid and
// the job start answer as the test sets. Installed while it lives.
#pragma once

#include <QString>
#include <functional>

#include "machinecommandwindow.h"
#include "machineprogrammeasure.h"
#include "recorded_calls.h"

class FakeMachineCommandWindow : public RecordingFake<MachineCommandWindow> {
public:
    using RecordingFake::RecordingFake;

    // What checkDeviceValid answers; with alert set a refusal is recorded as the alert.
    bool deviceOpen = true;
    // What the machine does when a job is started, such as refusing it at once.
    std::function<void()> onStart;
    // What the station does first with a job's start: it says that the job is starting.
    std::function<void()> starting;
    // What the controller does with Pause and Resume: it holds the job or lets it go on.
    std::function<void()> pausing;
    std::function<void()> resuming;
    // What the machine does with a console line, such as taking it.
    std::function<void(const QString&)> onSend;
    // The last program started, as the page measured it.
    MachineProgramMeasure::Program lastProgram;

    bool checkDeviceValid(bool alert) override
    {
        if (!deviceOpen && alert)
            log.record("alertNotConnected");
        return deviceOpen;
    }
    void onDeviceMove() override { log.record("onDeviceMove"); }
    void onDeviceHomeClicked() override { log.record("onDeviceHomeClicked"); }
    void onDeviceFocusClicked() override { log.record("onDeviceFocusClicked"); }
    void onDeviceFrameClicked() override { log.record("onDeviceFrameClicked"); }
    void onDeviceAxisMoveLaserOnClicked(bool on) override { log.record("onDeviceAxisMoveLaserOnClicked", on); }
    void onDeviceFrameDone() override { log.record("onDeviceFrameDone"); }
    void onDeviceSpindleStateChanged(bool on) override { log.record("onDeviceSpindleStateChanged", on); }
    void onDeviceActiveLaserClicked(bool on) override { log.record("onDeviceActiveLaserClicked", on); }
    void onDeviceSendMessageClicked(const QString& message) override
    {
        log.recordText("onDeviceSendMessageClicked", message);
        if (onSend)
            onSend(message);
    }

    void onDeviceHoldClicked(bool hold) override { log.record("onDeviceHoldClicked", hold); }
    void onDeviceResetClicked() override { log.record("onDeviceResetClicked"); }
    void onDeviceUnlockClicked() override { log.record("onDeviceUnlockClicked"); }
    void onDeviceProduceStartClicked(const QString& path) override
    {
        log.recordText("onDeviceProduceStartClicked", path);
        if (starting)
            starting();
        if (onStart)
            onStart();
    }
    // Recorded with the road it came by and the file.
    void onDeviceProduceProgramClicked(MachineRules::Path from, const MachineProgramMeasure::Program& program) override
    {
        log.recordText("onDeviceProduceProgramClicked",
                       QLatin1String(MachineRules::nameOf(from)) + QLatin1Char('|') + program.path);
        lastProgram = program;
        if (starting)
            starting();
        if (onStart)
            onStart();
    }
    void onDeviceProducePauseClicked() override
    {
        log.record("onDeviceProducePauseClicked");
        if (pausing)
            pausing();
    }
    void onDeviceProduceResumeClicked() override
    {
        log.record("onDeviceProduceResumeClicked");
        if (resuming)
            resuming();
    }
    void onDeviceProduceStopClicked() override { log.record("onDeviceProduceStopClicked"); }
};
