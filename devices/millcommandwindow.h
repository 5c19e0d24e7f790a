// The main window's mill-command role, for the CNC job page and its produce settings: work zero, tool change,
// positioning, framing a box, spindle speed, probing and uploads. Without an open device each shows the
// not-connected alert.
#pragma once

#include <QString>

#include "installedwindow.h"
#include "laserdef.h"
#include "machineprogrammeasure.h"
#include "machinerules.h"

class MillCommandWindow : public InstalledWindow<MillCommandWindow> {
public:
    virtual ~MillCommandWindow();

    // The work zero of X and Y, or of Z, where the head stands.
    virtual void onDeviceZeroXYClicked() = 0;
    virtual void onDeviceZeroZClicked() = 0;
    // The work zero of one axis set to a machine coordinate in mm (a probed centre or surface).
    virtual void onDeviceZeroXClicked(double x) = 0;
    virtual void onDeviceZeroYClicked(double y) = 0;
    virtual void onDeviceZeroZClicked(double z) = 0;
    // Tool 1 the spindle, 7 the laser module.
    virtual void onDeviceChangeToolClicked(int index) = 0;
    // The head to a machine point in mm.
    virtual void onDeviceMovePositionClicked(double x, double y) = 0;
    // The head back to the work origin, or along one axis.
    virtual void onDeviceMoveOriginClicked() = 0;
    virtual void onDeviceMoveOriginXClicked() = 0;
    virtual void onDeviceMoveOriginYClicked() = 0;
    virtual void onDeviceMoveOriginZClicked() = 0;
    // Traces the box of what a program the page loaded and measured would take the head over, measured as its Start
    // is, once round.
    virtual void onDeviceFrameProgramClicked(const MachineProgramMeasure::Program& program) = 0;
    // In the machine's S units.
    virtual void onDeviceSpindleSpeedChanged(int speed) = 0;

    // Probes towards the edge on that side; results come on "ProbeCoordInfo".
    virtual void onDeviceProbeXMinusClicked() = 0;
    virtual void onDeviceProbeXPlusClicked() = 0;
    virtual void onDeviceProbeYMinusClicked() = 0;
    virtual void onDeviceProbeYPlusClicked() = 0;
    virtual void onDeviceProbeZPlusClicked() = 0;
    // Probe travel and safe height in mm; speed 0 low, 1 medium, 2 fast.
    virtual void onDeviceProbeStepChanged(double step) = 0;
    virtual void onDeviceProbeSafeHeightChanged(double height) = 0;
    virtual void onDeviceProbeSpeedChanged(LaserDef::ProbeSpeed speed) = 0;
    // Uploads a program the page loaded and measured to the machine's own storage under name, checked as its Start
    // would be; progress comes on "SendFileCountInfo", its end on "SendFileEndInfo".
    virtual void onDeviceSendFileClicked(const MachineProgramMeasure::Program& program, const QString& name) = 0;
    // The same of the drawing's job, written as Start writes it when no program is loaded.
    virtual void onDeviceSendDrawingJobClicked(const QString& name) = 0;
    // Stops the upload at once; with nothing to stop, it does nothing (no alert).
    virtual void onDeviceSendFileCancelClicked() = 0;
};
