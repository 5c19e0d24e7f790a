// The machine's read-outs as the views show them: hears the position, state, connection, line-count, job,
// spindle-switch, spindle-speed and laser-mode topics of the event bus, reads the values once through the read-out role (the
// switch's and the laser mode's come with their topics) and hands them on as plain values.
#pragma once

#include <QObject>
#include <QPointF>
#include <QString>
#include <QVariantMap>
#include <array>

#include "laserdef.h"
#include "lc_jobplacement.h"

// Where the head stands: machine coordinates and the stored work offset, X, Y and Z in mm, the rotary axis A in
// degrees.
struct MachinePosition {
    std::array<double, 4> machine{};
    std::array<double, 4> offset{};

    // An axis shown in a unit of mmPerUnit millimetres (1 for mm, 25.4 for inches); the rotary axis keeps degrees.
    double shownMachine(int axis, double mmPerUnit) const;
    double shownWork(int axis, double mmPerUnit) const;
};

// How far the job's lines have gone: of the total, those sent and the one the machine last answered.
struct MachineProgress {
    int total = 0;
    int sent = 0;
    int answered = 0;

    // The share sent in percent; none for a job without lines.
    double sentPercent() const;
};

// What a view says about the machine: the state it last reported, or that none is connected, and where the
// controller's job stands as the views show it.
struct MachineStatus {
    // The controller's job as a view shows it. Starting: Start was taken and nothing of the job runs yet (a question
    // open, the job written, the machine coming to rest, or held before its first line): the idle look, Start
    // waits. Running: the job is on the machine (Start pauses). Paused: held, by Pause, the machine or a refused line
    // (Start resumes).
    // Numbered as the views number their job states.
    enum class Job { Idle = 0, Running = 1, Paused = 2, Starting = 3 };

    bool connected = false;
    int state = LaserDef::UNKNOWN;
    Job job = Job::Idle;

    // In the interface language: "Offline" without a connection, "Starting" while a job starts, else the state's
    // word ("Unknown" for a state no report has given).
    QString text() const;
    // Whether state is one a controller reports (or the unknown one), so that it has a word of its own.
    static bool isKnownState(int state);
};

class MachineReadoutFeed : public QObject {
    Q_OBJECT
public:
    // How a job ended: ran to its end, stopped or cut off, or refused before any of it reached the machine.
    enum class JobEnd { Completed, CutOff, NotStarted };
    Q_ENUM(JobEnd)

    explicit MachineReadoutFeed(QObject* parent = nullptr);
    ~MachineReadoutFeed() override;

    // As the read-out role has it now; not connected while no window is installed.
    static MachineStatus status();
    // How far (drawing mm) a job drawn where the drawing lies moves to where the connected machine will run it, by
    // its head and work offset as last reported; none while no machine is connected.
    static QPointF jobShift(const LC_JobPlacement& placement);
    // The machine's laser mode as last known, for a view that opens; off while no window is installed.
    static bool laserModeOn();
    // How the views show a job in the controller's phase: the one mapping from phase to look.
    static MachineStatus::Job jobOf(LaserDef::JobPhase phase);
    // The job as a view that asked for it shows it now; a view that did not ask shows none, so that it never takes
    // another view's job for its own.
    static MachineStatus::Job askedJob(bool asked);

signals:
    void positionChanged(const MachinePosition& position);
    // The last reported machine state (LaserDef::MachineState); unknown without a window to read it from.
    void machineStateChanged(int state);
    // A connect or disconnect, a new machine state, or a job record (its phase may have changed).
    void statusChanged(const MachineStatus& status);
    // The machine left a hold it reported (a feed hold or the door's) for another state it reports: a Hold button
    // shows the hold released.
    void holdReleased();
    void progressChanged(const MachineProgress& progress);
    // The controller said the job has started on the machine: nothing before (a question, the laser mode's answer,
    // the job's write, the machine coming to rest) counts as running.
    void jobStarted();
    // The controller said the job is over, and how.
    void jobEnded(MachineReadoutFeed::JobEnd end);
    // The settings that jobs are written and timed with changed (the S scale, the machine's limits): what a view
    // showed of a job by them is out of date.
    void machineSettingsChanged();
    // The spindle's switch as the machine was last told, e.g. still off after a switch-on was refused.
    void spindleSwitched(bool on);
    // The spindle's speed (S) as the machine was last told, e.g. the one before after a speed was refused.
    void spindleSpeedTold(int speed);
    // The machine's laser mode as last known (on: laser use): after a laser switch refused or not taken, a "$32"
    // line, connecting, another device.
    void laserModeChanged(bool on);

private:
    Q_INVOKABLE void onDeviceCoordInfoEvent(QVariantMap data);
    Q_INVOKABLE void onMachineStateInfoEvent(QVariantMap data);
    Q_INVOKABLE void onWindowConnectEvent(QVariantMap data);
    Q_INVOKABLE void onFileLineCountInfoEvent(QVariantMap data);
    Q_INVOKABLE void onProduceStateInfoEvent(QVariantMap data);
    Q_INVOKABLE void onMachineSettingsInfoEvent(QVariantMap data);
    Q_INVOKABLE void onSpindleStateInfoEvent(QVariantMap data);
    Q_INVOKABLE void onSpindleSpeedInfoEvent(QVariantMap data);
    Q_INVOKABLE void onLaserModeInfoEvent(QVariantMap data);

    // The last state a report gave (no report nor an unknown value counts), for the hold's release.
    int reportedState = LaserDef::UNKNOWN;
};

Q_DECLARE_METATYPE(MachinePosition)
Q_DECLARE_METATYPE(MachineProgress)
Q_DECLARE_METATYPE(MachineStatus)
