// The GRBL controller's link in named steps: the port opened and what waited in it read, the soft reset and its
// greeting, the machine's settings and then its modes and offsets read (after every reset again), each step with its
// bound and what happens when the bound runs out; and the machine's lock told at once, with the ways out it leaves.
#pragma once

#include <QCoreApplication>
#include <QMap>
#include <QString>
#include <atomic>
#include <functional>
#include <optional>

#include "controller.h"
#include "controllerhost.h"
#include "enteronly.h"
#include "grbllinewriter.h"
#include "grblprotocol.h"

class GrblQueries;

class GrblLink : public GrblProtocol {
    Q_DECLARE_TR_FUNCTIONS(GRBLController)
public:
    using LinkPhase = Controller::LinkPhase;

    struct Needs {
        // Its host is told, and the dialogs name it.
        Controller& self;
        GrblLineWriter& writer;
        GrblQueries& queries;
        // The machine's state as the pages hear it.
        std::function<void(LaserDef::MachineState)> machineState;
        // What a reset drops on the machine is forgotten by every part of the controller.
        std::function<void()> machineReset;
        // The machine is read whole (empty settings: they could not be read).
        std::function<void(const QMap<int, QString>&)> settingsRead;
        // A job runs: its alarm ends it, and the lock is told once it has ended.
        std::function<bool()> jobRunning;
    };

    explicit GrblLink(Needs needs);

    LinkPhase phase() const { return current; }
    // Lines are written in the phase (from the settings' reading on); before, the reset would drop them.
    static bool takesLines(LinkPhase phase);
    bool takesLines() const { return takesLines(phase()); }
    // Poll ticks the phase waits for its answer; none for a closed or ready link.
    static int bound(LinkPhase phase);
    bool readsSettingsOnOpen() const;
    // Read since the last reset: its settings, and then its modes.
    bool settingsKnown() const;

    // A new connection: the machine is reset and read once what waited in the port is read, or used as it stands.
    void open(bool reset);
    void close();
    // The soft reset, whose greeting the link waits for.
    void reset();
    // After a reset's greeting (or its bound, or a "$RST"): the settings and modes read again.
    void readAgain();
    // A tick of the poll; false while no query may go (closed, or waiting for the reset's greeting).
    bool tick();
    // A line the link's opening waits for has been answered with response.
    void takeReply(const GrblLineWriter::SentCommand& done, const QString& response);
    // A status report while the link settles: everything before it is read, and the reset comes next. False in
    // any other phase.
    bool takeSettlingReport();
    // The machine's state as a status report gives it: the pages hear it once the link is ready.
    void takeReport(LaserDef::MachineState state);
    // The machine printed an alarm ("ALARM:n"), which ends a job that runs: it is locked from now on, and reports
    // nothing more after a limit's alarm until it is reset.
    void takeAlarm(int code);
    // The alarm taken is told at once, once the job it ended has ended; a link not ready yet tells it when it is.
    void tellAlarm();
    // The machine's lock as the user is told of it, with the ways out it leaves; none while it is not locked.
    std::optional<MachineLock> lock() const;
    // After these alarms the firmware takes nothing until it is reset ("Reset to continue": a limit switch hit, a
    // move past the travel), and after these its position is no longer known (stopped at once in motion, or homing
    // cut short); 0 stands for a lock found with no alarm printed (the machine not homed since it powered up).
    static bool takesNothingUntilReset(int alarm);
    static bool losesPosition(int alarm);
    // A startup line's report after a reset (">G21:ok"); a refused one is told.
    void takeStartupReport(const QString& line);
    // What a reset drops: the machine's lock and state are no longer known.
    void forgetMachine();

private:
    // The one place where the link's phase changes; each phase's first step is taken here.
    void enter(LinkPhase next);
    // The link is ready: the pages hear the machine, a connection is announced once, a lock told.
    void enterReady();
    // The link's bound for its phase has run out.
    void timedOut();
    // The settings query went unanswered: asked again, or, after the last attempt, dropped and the user told.
    void retrySettings();
    // A machine locked (alarm) at rest is told once, with the alarm's meaning and the way out the user chooses.
    void tellLockIfLocked();

    Needs needs;
    // Read from the pages' side too, through the controller.
    struct LinkKey {
    private:
        LinkKey() {}
        friend void GrblLink::enter(LinkPhase);
    };
    EnterOnly<std::atomic<LinkPhase>, LinkKey> current{LinkPhase::Closed};
    // "Connection successful" has been said for this connection.
    bool announced = false;
    // The state the machine is in as it last said (a status report, or an alarm it printed), which the pages hear
    // once the link is ready; the one place where it changes.
    void enterReported(LaserDef::MachineState next);
    struct ReportedKey {
    private:
        ReportedKey() {}
        friend void GrblLink::enterReported(LaserDef::MachineState);
    };
    EnterOnly<LaserDef::MachineState, ReportedKey> reportedState{LaserDef::UNKNOWN};
    // The last alarm the machine printed ("ALARM:n"), 0 when none since it was last out of alarm.
    int lastAlarm = 0;
    // An alarm since then ended a job: its lock says so, once.
    bool alarmEndedJob = false;
    // An alarm since the last reset leaves the firmware taking nothing until it is reset.
    bool resetOwed = false;
    // Whether the machine's present lock has been told.
    enum class LockTold { NotLocked, Told };
    // The one place where it changes: the lock is told as it is marked told.
    void enterLock(LockTold next);
    struct LockKey {
    private:
        LockKey() {}
        friend void GrblLink::enterLock(LockTold);
    };
    EnterOnly<LockTold, LockKey> lockTold{LockTold::NotLocked};
    // Poll ticks the link has spent in its phase, against the phase's bound.
    int ticks = 0;
};
