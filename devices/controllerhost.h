// What a controller needs of the program around it: the status topics, the alerts and the cache folder (its bytes go
// to the port through the sink the station hands it, ControllerPort). The main window is the host in the program;
// tests put a recorder of their own in its place.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "laserdef.h"
#include "transferkind.h"

class Controller;

// A lock the machine reports (alarm), as the user is told of it, with the ways out it leaves.
struct MachineLock {
    int alarm = 0;             // the alarm the machine printed; 0: it printed none
    bool homes = false;        // homing is on ($22=1): Home is a way out beside Unlock
    bool endedJob = false;     // the alarm ended the job that ran
    bool resetFirst = false;   // the firmware takes nothing until it is reset ("Reset to continue": a limit, an abort)
    bool positionLost = false; // where the head stands is not known to the firmware: an unlock asks its caution first
};

// A line of a job the machine refused (error:n), as the user is told of it at the job's end.
struct RefusedJobLine {
    int fileLine = 0; // as the job file numbers it from 1; 0: one of the mode's end lines, which the file does not hold
    QString line;     // as it was written to the machine
    int error = 0;    // the firmware's error number
};

class ControllerHost {
public:
    virtual ~ControllerHost() = default;

    virtual void updateCoordInfo() = 0;
    virtual void updateMachineStateInfo() = 0;
    virtual void updateProduceStateInfo() = 0;
    virtual void updateFileLineCountInfo() = 0;
    virtual void updateProbeCoordInfo(double x, double y, double z) = 0;
    virtual void updateMessageResponseInfo(const QString& request, const QString& response) = 0;
    virtual void updateTableDataInfo(int index, const QString& response) = 0;

    // A machine report (error, alarm, hold or door) outside a job.
    virtual void dialogDeviceError(const QString& kind, int code) = 0;
    // The questions a job asks the user carry their number (question): the answer goes back with it
    // (Controller::answerJobQuestion) and acts only while the controller still asks that question. Once it has
    // passed (answered, the job went on or ended, the link closed) the controller says so (questionPassed) and its
    // box goes unanswered.
    // A line the machine refused held the running job: the user chooses to go on (resume) or to stop it.
    virtual void dialogJobHeld(Controller* controller, int question, const QString& kind, int code) = 0;
    // A job stands at its tool change, the machine idle and its spindle stopped: the user changes the tool (tool -1:
    // the job names none) and goes on (resume) or stops the job.
    virtual void dialogToolChange(Controller* controller, int question, int tool) = 0;
    // The question has passed: its box goes, and nothing answered in it reaches the machine.
    virtual void questionPassed(Controller* controller, int question) {}
    // The machine is locked (alarm): the user is told the alarm's meaning, that it ended the job that ran, and the
    // ways out (reset first where the firmware needs it, then unlock, or home where homing is on). Nothing else
    // unlocks it.
    virtual void dialogMachineLocked(Controller* controller, const MachineLock& lock) = 0;
    // A job the machine took ended: run to its end (with the lines the machine refused), stopped by the user, or by
    // an alarm (which the machine's lock tells). Told once per job, on every page; a job cut off for a reason is told
    // with the reason instead.
    virtual void jobEnded(LaserDef::JobEnding ending, const QList<RefusedJobLine>& refusedLines) {}
    // Something the user asked for was refused or went wrong (a job not started, a line too long, a job
    // that ended with errors or was cut off).
    virtual void reportProblem(const QString& text) = 0;

    virtual QString getCacheDir() const = 0;

    // A line the program sends on its own (not typed or clicked by the user), and why, for the console.
    virtual void noteOwnLine(const QString& line, const QString& why) {}

    // --- File upload and firmware flash (the mill) ---
    // Progress, at most every 100 ms and once at the end: value packets of maximum are acknowledged or on their
    // way.
    virtual void updateSendFileCountInfo(qint64 maximum, qint64 value) {}
    // The upload or flash is over, done or failed (its port taken back already, the station told): the user is told
    // the result (message says what was sent, or why it failed; empty when the user cancelled it).
    virtual void transferEnded(TransferKind kind, bool ok, const QString& message) {}

    // --- Controllers that own their link (the vendor controller) ---
    virtual void updateConnectStateInfo(bool connected) {}
    // A short note: ok shows it as a success, otherwise as a warning.
    virtual void showToast(bool ok, const QString& text) {}
};
