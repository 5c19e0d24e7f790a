// A controller host that takes every report and does nothing with it; benchmarks override what they measure.
#pragma once

#include "controllerhost.h"

// Gives a controller a host to report to without a window behind it. A subclass overrides only the
// calls it counts or waits for. Problems and device errors are dropped too, so a benchmark must
// detect a failed run by its own flags.
class QuietHost : public ControllerHost {
public:
    void updateCoordInfo() override {}
    void updateMachineStateInfo() override {}
    void updateProduceStateInfo() override {}
    void updateFileLineCountInfo() override {}
    void updateProbeCoordInfo(double, double, double) override {}
    void updateMessageResponseInfo(const QString&, const QString&) override {}
    void updateTableDataInfo(int, const QString&) override {}
    void dialogDeviceError(const QString&, int) override {}
    void dialogJobHeld(Controller*, int, const QString&, int) override {}
    void dialogMachineLocked(Controller*, const MachineLock&) override {}
    void dialogToolChange(Controller*, int, int) override {}
    void reportProblem(const QString&) override {}
    // Callers get an empty path, not a usable folder.
    QString getCacheDir() const override { return QString(); }
};
