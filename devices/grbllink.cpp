// The GRBL controller's link in named steps. Every reset, asked for or not, goes back through reading the settings
// and modes: the firmware runs its startup lines again, and "$RST" restores others. An alarm is told as it comes.
#include "grbllink.h"

#include <utility>

#include "controllerhost.h"
#include "grbllinewriter.h"
#include "grblqueries.h"

GrblLink::GrblLink(Needs needs) : needs(std::move(needs)) {}

bool GrblLink::takesLines(LinkPhase phase)
{
    switch (phase) {
    case LinkPhase::ReadingSettings:
    case LinkPhase::ReadingModes:
    case LinkPhase::Ready:
        return true;
    default:
        return false;
    }
}

int GrblLink::bound(LinkPhase phase)
{
    switch (phase) {
    case LinkPhase::Settling:
        return kSettleWaitTicks;
    case LinkPhase::Resetting:
        return kResetWaitTicks;
    case LinkPhase::ReadingSettings:
        return kSettingsWaitTicks;
    case LinkPhase::ReadingModes:
        return kModesWaitTicks;
    default:
        return 0;
    }
}

bool GrblLink::readsSettingsOnOpen() const
{
    switch (phase()) {
    case LinkPhase::Settling:
    case LinkPhase::Resetting:
    case LinkPhase::ReadingSettings:
        return !needs.queries.settings().has_value();
    default:
        return false;
    }
}

bool GrblLink::settingsKnown() const { return needs.queries.settings().has_value() && phase() == LinkPhase::Ready; }

void GrblLink::enter(LinkPhase next)
{
    current.enter(next, {});
    ticks = 0;
    switch (next) {
    case LinkPhase::Closed:
        // The port may carry another machine's link next: a closed controller asks it nothing.
        needs.queries.stopPoll();
        return;
    case LinkPhase::Opening:
        return;
    case LinkPhase::Settling:
        // Its report comes after whatever waited in the port; the poll asks again while none comes.
        needs.queries.stopPoll();
        needs.queries.startPoll();
        needs.queries.askStatus();
        return;
    case LinkPhase::Resetting:
        needs.writer.writeRealtime(kSoftReset);
        needs.machineReset();
        needs.writer.recordReset();
        // The poll's ticks also end a wait for a greeting that never comes.
        needs.queries.startPoll();
        return;
    case LinkPhase::ReadingSettings:
        needs.queries.askSettings();
        return;
    case LinkPhase::ReadingModes:
        needs.queries.askModes();
        return;
    case LinkPhase::Ready:
        enterReady();
        return;
    }
}

void GrblLink::forgetMachine()
{
    enterLock(LockTold::NotLocked);
    enterReported(LaserDef::UNKNOWN);
    // The reset is what the firmware waited for; whether it is still locked its next report says.
    resetOwed = false;
    needs.machineState(LaserDef::UNKNOWN);
}

void GrblLink::open(bool reset)
{
    // Whatever was known belongs to the machine of the link before.
    needs.queries.forgetSettings();
    needs.queries.forgetFirmware();
    announced = false;
    // The machine is reset, and read, once what waited in the port from before is read; without a reset the link
    // is used as the machine stands (a mill's firmware flash), its settings unknown.
    enter(reset ? LinkPhase::Settling : LinkPhase::Ready);
}

void GrblLink::close() { enter(LinkPhase::Closed); }

void GrblLink::reset() { enter(LinkPhase::Resetting); }

void GrblLink::enterReady()
{
    // The pages hear the machine's state from now on, as its last report gave it; what its settings raise (questions
    // in turn) knows whether it is locked.
    needs.machineState(reportedState);
    const std::optional<QMap<int, QString>>& settings = needs.queries.settings();
    if (!settings)
        return;
    needs.settingsRead(*settings);
    // Said once the machine has answered and been read, not when the port opened.
    if (!announced) {
        announced = true;
        if (ControllerHost* host = needs.self.getHost())
            host->showToast(true, tr("Connection successful"));
    }
    tellLockIfLocked();
}

void GrblLink::readAgain()
{
    // Whatever the reset's cause, the machine is read again before anything moves: its settings, then its modes.
    // It is never unlocked on the program's own: a machine left in alarm is shown to the user, who chooses.
    enter(LinkPhase::ReadingSettings);
}

bool GrblLink::tick()
{
    if (phase() == LinkPhase::Closed)
        return false;
    if (phase() != LinkPhase::Ready && ++ticks >= bound(phase())) {
        timedOut();
        if (!takesLines())
            return false;
    }
    return phase() != LinkPhase::Resetting;
}

void GrblLink::timedOut()
{
    switch (phase()) {
    case LinkPhase::Settling:
        // No report came (a board restarting as its port opened, a machine that never reports): reset anyway.
        enter(LinkPhase::Resetting);
        return;
    case LinkPhase::Resetting:
        // A machine that never prints its greeting must not leave every later command dropped.
        needs.writer.dropResetRecord();
        if (ControllerHost* host = needs.self.getHost())
            host->reportProblem(tr("The machine did not confirm the reset; commands are sent to it again."));
        readAgain();
        return;
    case LinkPhase::ReadingSettings:
        retrySettings();
        return;
    case LinkPhase::ReadingModes:
        // Used without them: a move to a place an offset decides is measured as not known.
        needs.queries.dropModes();
        enter(LinkPhase::Ready);
        return;
    default:
        return;
    }
}

void GrblLink::takeReply(const GrblLineWriter::SentCommand& done, const QString& response)
{
    switch (phase()) {
    case LinkPhase::Resetting:
        if (done.command == QLatin1String(kResetRecord))
            readAgain();
        return;
    case LinkPhase::ReadingSettings:
        if (done.tableIndex != kSettingsQuery)
            return;
        // Refused, or answered without a setting (a line lost on the way): asked again.
        if (response.contains(QLatin1String("error"), Qt::CaseInsensitive) || !needs.queries.readSettings(response)) {
            retrySettings();
            return;
        }
        enter(LinkPhase::ReadingModes);
        return;
    case LinkPhase::ReadingModes:
        // The offsets are asked last: their answer ends the opening, once a report has said the machine's state
        // since the reset (a locked machine is told, not asked to home).
        if (done.tableIndex == kOffsetQuery) {
            if (reportedState != LaserDef::UNKNOWN)
                enter(LinkPhase::Ready);
            else
                needs.queries.askStatusUnlessAsked();
        }
        return;
    default:
        return;
    }
}

void GrblLink::retrySettings()
{
    needs.writer.dropWritten(kSettingsQuery);
    if (!needs.queries.settingsAttemptsSpent()) {
        enter(LinkPhase::ReadingSettings);
        return;
    }
    enter(LinkPhase::Ready);
    if (ControllerHost* host = needs.self.getHost()) {
        host->reportProblem(tr("The machine did not answer the settings query ($$), asked %1 times: its "
                               "settings (power scale, homing, speed limits, laser mode) are not known, so "
                               "nothing that moves it or switches on its power is sent. Check its cable and "
                               "connect again.")
                                .arg(kSettingsAttempts));
    }
    needs.settingsRead({});
}

bool GrblLink::takeSettlingReport()
{
    if (phase() != LinkPhase::Settling)
        return false;
    // Everything before this report has been read: the reset's greeting is the next one.
    enter(LinkPhase::Resetting);
    return true;
}

void GrblLink::takeReport(LaserDef::MachineState state)
{
    // The pages hear the machine's state once the link is open: until then nothing may be started on it.
    enterReported(state);
    if (state != LaserDef::ALARM && state != LaserDef::UNKNOWN) {
        enterLock(LockTold::NotLocked);
        lastAlarm = 0;
        alarmEndedJob = false;
        resetOwed = false;
    }
    if (phase() == LinkPhase::Ready) {
        needs.machineState(state);
        tellLockIfLocked();
    } else if (phase() == LinkPhase::ReadingModes && state != LaserDef::UNKNOWN
               && !needs.queries.readingOutstanding()) {
        // The modes and offsets were answered before any report since the reset: this one ends the opening.
        enter(LinkPhase::Ready);
    }
}

void GrblLink::takeAlarm(int code)
{
    lastAlarm = code;
    alarmEndedJob = alarmEndedJob || needs.jobRunning();
    resetOwed = resetOwed || takesNothingUntilReset(code);
    // The firmware is in Alarm from this line on; after a limit's alarm it answers no status query to say so.
    enterReported(LaserDef::ALARM);
    // A new alarm is told again, with its own meaning and ways out.
    enterLock(LockTold::NotLocked);
}

void GrblLink::enterReported(LaserDef::MachineState next) { reportedState.enter(next, {}); }

void GrblLink::tellAlarm()
{
    if (phase() != LinkPhase::Ready)
        return;
    needs.machineState(LaserDef::ALARM);
    tellLockIfLocked();
}

bool GrblLink::takesNothingUntilReset(int alarm) { return alarm == kHardLimitAlarm || alarm == kSoftLimitAlarm; }

bool GrblLink::losesPosition(int alarm)
{
    // A soft limit holds the motion before it locks, and a probe that fails ends its move as planned (or never
    // starts it): the position is kept. Any other alarm, one this program does not know too, is taken as lost.
    return alarm != kSoftLimitAlarm && alarm != kProbeInitialAlarm && alarm != kProbeContactAlarm;
}

std::optional<MachineLock> GrblLink::lock() const
{
    if (reportedState != LaserDef::ALARM)
        return std::nullopt;
    return MachineLock{lastAlarm, needs.queries.homesOnUnlock(), alarmEndedJob, resetOwed, losesPosition(lastAlarm)};
}

void GrblLink::takeStartupReport(const QString& line)
{
    needs.writer.noteReply(line);
    ControllerHost* host = needs.self.getHost();
    if (host)
        host->updateMessageResponseInfo(QString(), line);
    // ">G21G90:ok", or ">block:error:N" when the firmware refused the block.
    const int separator = line.lastIndexOf(QLatin1String(":error:"));
    if (separator < 0 || !host)
        return;
    host->reportProblem(tr("The machine refused its own startup line %1 after its reset (error:%2): the modes it sets "
                           "are not in force. Check the machine's $N settings.")
                            .arg(line.mid(1, separator - 1), line.mid(separator + 7)));
}

void GrblLink::tellLockIfLocked()
{
    // Told once the job its alarm ended is over; a machine read again after a reset, or found locked at rest, once per
    // lock.
    if (reportedState != LaserDef::ALARM || lockTold == LockTold::Told || needs.jobRunning() || !needs.self.getHost())
        return;
    enterLock(LockTold::Told);
}

void GrblLink::enterLock(LockTold next)
{
    lockTold.enter(next, {});
    ControllerHost* host = needs.self.getHost();
    if (next == LockTold::Told && host) {
        host->dialogMachineLocked(&needs.self, *lock());
        // The job's end is told with this lock alone.
        alarmEndedJob = false;
    }
}
