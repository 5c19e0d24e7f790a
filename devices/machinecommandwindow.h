// The main window's machine-command role, for the job views, the laser palette and the console: the commands any
// machine takes and the job's own. Without an open device each shows the not-connected alert.
#pragma once

#include <QString>

#include "installedwindow.h"
#include "machineprogrammeasure.h"
#include "machinereadoutfeed.h"
#include "machinerules.h"

class MachineCommandWindow : public InstalledWindow<MachineCommandWindow> {
public:
    virtual ~MachineCommandWindow();

    // True when a current device is open; otherwise false, after the not-connected alert when alert is set.
    virtual bool checkDeviceValid(bool alert) = 0;

    // The head goes at full speed to the point clicked next on the canvas.
    virtual void onDeviceMove() = 0;
    virtual void onDeviceHomeClicked() = 0;
    virtual void onDeviceFocusClicked() = 0;
    // Frames the drawing's bounding box from its lower-left corner.
    virtual void onDeviceFrameClicked() = 0;
    virtual void onDeviceAxisMoveLaserOnClicked(bool on) = 0;
    // The frame the page started is done: the beam is switched off and the low beam no longer armed (the program's
    // own doing; nothing happens without an open device).
    virtual void onDeviceFrameDone() = 0;
    virtual void onDeviceSpindleStateChanged(bool on) = 0;
    virtual void onDeviceActiveLaserClicked(bool on) = 0;
    // A console line, as typed.
    virtual void onDeviceSendMessageClicked(const QString& message) = 0;
    virtual void onDeviceHoldClicked(bool hold) = 0;
    virtual void onDeviceResetClicked() = 0;
    virtual void onDeviceUnlockClicked() = 0;

    // --- The job ---
    // An empty path: the window writes the current drawing's job itself and starts it only when that succeeded.
    virtual void onDeviceProduceStartClicked(const QString& path) = 0;
    // A program the page loaded and measured, started from that road (the CNC page's program, the visualizer's)
    // once the machine rules let it.
    virtual void onDeviceProduceProgramClicked(MachineRules::Path from,
                                               const MachineProgramMeasure::Program& program) = 0;
    virtual void onDeviceProducePauseClicked() = 0;
    virtual void onDeviceProduceResumeClicked() = 0;
    virtual void onDeviceProduceStopClicked() = 0;
    // Start clicked on a job page whose job stands at job: a running job pauses and a held one resumes. The window
    // is answered only for an idle job, the page's own to start, and only while a device is open (without one the
    // user is told); otherwise null.
    static MachineCommandWindow* startClicked(MachineStatus::Job job);
};
