// The machine's laser mode as the station meets it: the question or kept answer, the work waiting for the machine's
// answer, the laser switch, and the note once a kept answer decided.
#include "stationlasermode.h"

#include <QPointer>
#include <utility>

#include "controller.h"
#include "devicestationwindow.h"
#include "laserdevice.h"
#include "laserdevicesettings.h"
#include "lc_device.h"
#include "lc_machinesettings.h"
#include "machineroadmeasure.h"
#include "stationdevicelist.h"
#include "stationmachine.h"
#include "stationrooms.h"

namespace {
StationLaserMode::Met meetingThat(StationLaserMode::Gate gate, const QString& refused = QString(),
                                  bool answered = false)
{
    StationLaserMode::Met met;
    met.gate = gate;
    met.refused = refused;
    met.answered = answered;
    return met;
}
} // namespace

StationLaserMode::StationLaserMode(StationRooms& rooms) : rooms(rooms) {}

void StationLaserMode::setGateCalls(GateCalls calls) { gate = std::move(calls); }

StationLaserMode::Met StationLaserMode::meet(const DevicePtr& device, Asking may, bool forJob)
{
    using Step = MachineRules::LaserModeStep;
    using Choice = LaserDeviceSettings::LaserModeChoice;
    if (!device || device != rooms.list->current() || !device->isOpen())
        return {};
    const MachineRules::Machine now = rooms.machine->machineNow();
    Step step = MachineRules::laserModeStep(now);
    if (step == Step::None)
        return {};
    const bool answered = step == Step::Ask;
    // Nothing pops up on the program's own: the next work the user starts asks.
    if (step == Step::Ask && may == Asking::KeptOnly)
        return {};
    // A meeting queued earlier may run while the question's own loop winds down: the open question decides.
    if (phase == Phase::Asking)
        return meetingThat(Gate::Refused);
    // Work already waits for the machine's answer to a "$32" line: this meeting waits its turn behind it and is met
    // again when that answer comes.
    if (phase == Phase::Holding)
        return meetingThat(Gate::Wait);
    // The line is the laser switch's, and judged as the switch is: no question whose answer could not go.
    const bool on = now.laserWork;
    const MachineButton meeting = MachineButton::laser(MachineButton::Kind::LaserMode, on);
    if (const QString why = gate.judge(MachineRoadMeasure::buttonCommand(*device, meeting), forJob); !why.isEmpty())
        return meetingThat(Gate::Refused, why);
    if (step == Step::Ask) {
        LaserDeviceSettings deviceSettings = device->getDeviceSettings();
        enter(Phase::Asking);
        if (now.laserWork) {
            const Choice choice = rooms.window.askMachineLaserMode();
            enter(Phase::Settled);
            // The answer was about this machine; dismissed, nothing was chosen and the next laser job asks again.
            if (rooms.list->current() != device || choice == Choice::Ask)
                return meetingThat(Gate::Refused);
            deviceSettings.setLaserModeChoice(choice);
            device->setDeviceSettings(deviceSettings);
            // Given just now: the user needs no note of keeping it off, nor of the line this answer sends; a line
            // the kept answer sends later by itself is told.
            if (choice == Choice::KeepOff) {
                enterTold(Kept::KeptOff);
                return {};
            }
            step = Step::TurnOn;
        } else {
            const bool turnOff = rooms.window.askMachineLaserModeOff();
            enter(Phase::Settled);
            // Kept on is no answer to keep: milling never goes so, and the next start asks again.
            if (rooms.list->current() != device || !turnOff)
                return meetingThat(Gate::Refused);
            deviceSettings.setLaserModeOffChoice(LaserDeviceSettings::LaserModeOffChoice::TurnOff);
            device->setDeviceSettings(deviceSettings);
            step = Step::TurnOff;
        }
    }
    if (!device->isOpen())
        return meetingThat(Gate::Refused);
    const QString why = on ? (answered ? tr("laser mode turned on, as you chose for this device")
                                       : tr("laser mode kept on, as chosen for this device"))
                           : (answered ? tr("laser mode turned off for milling, as you chose for this device")
                                       : tr("laser mode kept off for milling, as chosen for this device"));
    // Judged again as the machine stands once the question is answered: the machine may have changed meanwhile.
    const std::weak_ptr<LaserDevice> met = device;
    const QString refused = gate.sendOwn(StationCommand{MachineRules::Path::LaserToggle,
                                                        [met, meeting, on] {
                                                            const DevicePtr judged = met.lock();
                                                            return judged
                                                                ? MachineRoadMeasure::buttonCommand(*judged, meeting)
                                                                : MachineRoadMeasure::laserSwitchCommand(on);
                                                        },
                                                        [on, why](LaserDevice& d, const MachinePass& pass) {
                                                            d.relay(&Controller::writeLaserMode, on, why, pass);
                                                        }},
                                         forJob);
    if (!refused.isEmpty())
        return meetingThat(Gate::Refused, refused, answered);
    if (!answered)
        tell(step == Step::TurnOn ? Kept::TurnedOn : Kept::TurnedOff);
    return meetingThat(Gate::Wait);
}

void StationLaserMode::meetInTurn(const DevicePtr& device, Asking may)
{
    QPointer<StationLaserMode> room(this);
    std::weak_ptr<LaserDevice> met = device;
    rooms.window.askInTurn([room, met, may] {
        if (!room)
            return;
        // Refused before any question (a job or a frame on the machine, its lock), the next work the user starts
        // meets the laser mode; an answer that could not go is told.
        const Met meeting = room->meet(met.lock(), may);
        if (meeting.answered && !meeting.refused.isEmpty())
            room->gate.tellProblem(meeting.refused);
    });
}

void StationLaserMode::enter(Phase next)
{
    phase.enter(next, {});
    // Only a holding room keeps work.
    if (phase != Phase::Holding)
        waiting.clear();
}

void StationLaserMode::hold(const StationCommand& command)
{
    waiting.push_back(command);
    enter(Phase::Holding);
}

void StationLaserMode::drop(const QString& reason)
{
    if (phase != Phase::Holding)
        return;
    std::deque<StationCommand> dropped;
    dropped.swap(waiting);
    enter(Phase::Settled);
    for (const StationCommand& command : dropped)
        gate.undo(command.path);
    // Stopped by the user, who needs no reason; otherwise nothing is dropped without a word.
    if (reason.isEmpty())
        return;
    gate.tellProblem(reason);
    if (dropped.size() > 1)
        gate.tellProblem(tr("The commands given while the machine's laser mode was being set were not sent either."));
}

QString StationLaserMode::refusal(MachineRules::Path path) const
{
    const bool laserWork = rooms.machine->machineNow().laserWork;
    QString what;
    if (MachineRules::isJob(path))
        what = laserWork ? tr("the laser job was not started.") : tr("the CNC job was not started.");
    else if (path == MachineRules::Path::Spindle || path == MachineRules::Path::SpindleSpeed)
        what = tr("the spindle was not started.");
    else
        what = tr("the line was not sent.");
    return laserWork ? tr("The machine's laser mode is off ($32=0) and was not turned on: %1").arg(what)
                     : tr("The machine's laser mode is on ($32=1) and was not turned off: %1").arg(what);
}

void StationLaserMode::settingAccepted(const DevicePtr& device)
{
    if (phase == Phase::Holding
        && MachineRules::laserModeStep(rooms.machine->machineNow()) == MachineRules::LaserModeStep::None) {
        // The machine took the laser mode: what waited goes in its order, each asked again as it goes.
        std::deque<StationCommand> next;
        next.swap(waiting);
        enter(Phase::Settled);
        while (!next.empty()) {
            StationCommand command = std::move(next.front());
            next.pop_front();
            // One went back to waiting for the laser mode: the rest keep their turn behind it.
            if (phase == Phase::Holding) {
                waiting.push_back(std::move(command));
                continue;
            }
            gate.decide(command);
        }
        return;
    }
    meetInTurn(device);
}

void StationLaserMode::settingRefused(const DevicePtr& device, const QMap<int, QString>& settings)
{
    if (!device || device != rooms.list->current() || !settings.contains(StationMachine::kLaserModeSetting)
        || phase != Phase::Holding)
        return;
    const bool on = StationMachine::laserModeOf(settings.value(StationMachine::kLaserModeSetting))
        == LC_MachineSettings::LaserMode::On;
    drop(on ? tr("The machine refused to turn its laser mode on ($32=1): the laser job was not started.")
            : tr("The machine refused to turn its laser mode off ($32=0): nothing was sent to mill with it on."));
}

void StationLaserMode::switchAnswered(const DevicePtr& device, bool on, bool taken)
{
    if (device != rooms.list->current())
        return;
    if (taken)
        switchTaken = on;
    show();
}

bool StationLaserMode::machineLaserModeOn() const
{
    const DevicePtr current = rooms.list->current();
    if (!current || rooms.list->laidOut() != current)
        return false;
    switch (LC_Device::machine().laserMode) {
    case LC_MachineSettings::LaserMode::On:
        return true;
    case LC_MachineSettings::LaserMode::Off:
        return false;
    case LC_MachineSettings::LaserMode::Unknown:
        break;
    }
    return switchTaken;
}

void StationLaserMode::show() { rooms.window.updateLaserModeInfo(machineLaserModeOn()); }

void StationLaserMode::newConnection()
{
    switchTaken = false;
    enterTold(std::nullopt);
}

void StationLaserMode::answerBySwitch(LaserDevice& device, bool on)
{
    LaserDeviceSettings settings = device.getDeviceSettings();
    if (rooms.machine->machineNow().laserWork) {
        settings.setLaserModeChoice(on ? LaserDeviceSettings::LaserModeChoice::TurnOn
                                       : LaserDeviceSettings::LaserModeChoice::KeepOff);
        // As with an answer to the question: only keeping it off needs no note later.
        if (!on)
            enterTold(Kept::KeptOff);
    } else if (!on) {
        // Milling never goes with laser mode on: only turning it off is an answer to keep.
        settings.setLaserModeOffChoice(LaserDeviceSettings::LaserModeOffChoice::TurnOff);
    }
    device.setDeviceSettings(settings);
}

void StationLaserMode::forgetAnswers(int index)
{
    const QList<DevicePtr> devices = rooms.list->list();
    if (index < 0 || index >= devices.size())
        return;
    LaserDeviceSettings settings = devices.at(index)->getDeviceSettings();
    settings.forgetLaserModeAnswers();
    devices.at(index)->setDeviceSettings(settings);
    // The answer given next is new: once it is kept, the page is told again.
    if (devices.at(index) == rooms.list->current())
        enterTold(std::nullopt);
}

void StationLaserMode::noteKeptAnswer(const MachineRules::Command& command, const MachineRules::Machine& now)
{
    // Only work that meets the laser mode, going on a machine whose laser mode is off because the device keeps it so.
    if (!MachineRules::meetsLaserMode(command) || !MachineRules::laserModeKeptOff(now))
        return;
    tell(Kept::KeptOff);
}

QString StationLaserMode::noteOf(Kept kept)
{
    switch (kept) {
    case Kept::KeptOff:
        return tr("Laser mode stays off ($32=0), as chosen for this device. \"Ask again\" in the device's settings "
                  "asks once more.");
    case Kept::TurnedOn:
        return tr("Laser mode turned on ($32=1), as chosen for this device.");
    case Kept::TurnedOff:
        return tr("Laser mode turned off ($32=0) for milling, as chosen for this device.");
    }
    return QString();
}

void StationLaserMode::enterTold(std::optional<Kept> next) { told.enter(next, {}); }

void StationLaserMode::tell(Kept kept)
{
    if (told.now() == kept)
        return;
    enterTold(kept);
    // Kept off, a laser job runs without the laser mode: a warning; the others sent what the user chose.
    rooms.window.showNote(kept != Kept::KeptOff, noteOf(kept));
}
