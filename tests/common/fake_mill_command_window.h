// A stand-in main window in its mill-command role for the CNC views' tests: records every command. Installed while
// it lives.
#pragma once

#include <QList>
#include <QString>

#include "machineprogrammeasure.h"
#include "millcommandwindow.h"
#include "recorded_calls.h"

// Turns the milling commands of a view into lines of a log, which may be one shared with other
// fakes, as FakeMachineRoles does by passing its own. No command has an answer or changes a
// machine state here, so a test reads the log afterwards. Programs are the exception to plain
// logging: a line holds just a short text of them, and those sent as files are also kept whole in
// sentPrograms.
class FakeMillCommandWindow : public RecordingFake<MillCommandWindow> {
public:
    using RecordingFake::RecordingFake;

    void onDeviceZeroXYClicked() override { log.record("onDeviceZeroXYClicked"); }
    void onDeviceZeroZClicked() override { log.record("onDeviceZeroZClicked"); }
    void onDeviceChangeToolClicked(int index) override { log.record("onDeviceChangeToolClicked", index); }
    void onDeviceMovePositionClicked(double x, double y) override { log.record("onDeviceMovePositionClicked", x, y); }
    void onDeviceMoveOriginClicked() override { log.record("onDeviceMoveOriginClicked"); }
    // Recorded with the program's lines.
    void onDeviceFrameProgramClicked(const MachineProgramMeasure::Program& program) override
    {
        // The lines are joined into one text, so "G0 X1" and "G1 X2" are logged as "G0 X1|G1 X2";
        // the program's path is not in it.
        log.recordText("onDeviceFrameProgramClicked", program.lines.join(QLatin1Char('|')));
    }
    void onDeviceSpindleSpeedChanged(int speed) override { log.record("onDeviceSpindleSpeedChanged", speed); }

    void onDeviceZeroXClicked(double x) override { log.record("onDeviceZeroXClicked", x); }
    void onDeviceZeroYClicked(double y) override { log.record("onDeviceZeroYClicked", y); }
    // Shares its logged name with the overload without arguments above; the number tells them
    // apart.
    void onDeviceZeroZClicked(double z) override { log.record("onDeviceZeroZClicked", z); }
    void onDeviceMoveOriginXClicked() override { log.record("onDeviceMoveOriginXClicked"); }
    void onDeviceMoveOriginYClicked() override { log.record("onDeviceMoveOriginYClicked"); }
    void onDeviceMoveOriginZClicked() override { log.record("onDeviceMoveOriginZClicked"); }
    void onDeviceProbeXMinusClicked() override { log.record("onDeviceProbeXMinusClicked"); }
    void onDeviceProbeXPlusClicked() override { log.record("onDeviceProbeXPlusClicked"); }
    void onDeviceProbeYMinusClicked() override { log.record("onDeviceProbeYMinusClicked"); }
    void onDeviceProbeYPlusClicked() override { log.record("onDeviceProbeYPlusClicked"); }
    void onDeviceProbeZPlusClicked() override { log.record("onDeviceProbeZPlusClicked"); }
    void onDeviceProbeStepChanged(double step) override { log.record("onDeviceProbeStepChanged", step); }
    void onDeviceProbeSafeHeightChanged(double height) override
    {
        log.record("onDeviceProbeSafeHeightChanged", height);
    }
    void onDeviceProbeSpeedChanged(LaserDef::ProbeSpeed speed) override
    {
        // Cast because the log is given the enum's number, not its name.
        log.record("onDeviceProbeSpeedChanged", static_cast<int>(speed));
    }
    void onDeviceSendFileClicked(const MachineProgramMeasure::Program& program, const QString& name) override
    {
        // Path and name go into one text, as in "a.nc|b.nc". The program is then appended, so the
        // last entry of sentPrograms belongs to the latest such line.
        log.recordText("onDeviceSendFileClicked", program.path + QLatin1Char('|') + name);
        sentPrograms.append(program);
    }
    void onDeviceSendDrawingJobClicked(const QString& name) override
    {
        // Adds nothing to sentPrograms, as no program is handed over; a test that counts uploads
        // of both kinds has to use the log.
        log.recordText("onDeviceSendDrawingJobClicked", name);
    }
    void onDeviceSendFileCancelClicked() override { log.record("onDeviceSendFileCancelClicked"); }

    // The programs handed to the uploads, as measured.
    QList<MachineProgramMeasure::Program> sentPrograms;
};
