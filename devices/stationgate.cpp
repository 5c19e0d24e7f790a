// The gate to the machine rules: a command is judged when its turn comes, and sent with its pass, refused, or held
// until the machine's laser mode is met.
#include "stationgate.h"

#include <QPointer>

#include "controller.h"
#include "devicestationwindow.h"
#include "laserdevice.h"
#include "laserdevicesettings.h"
#include "stationdevicelist.h"
#include "stationlasermode.h"
#include "stationmachine.h"
#include "stationrooms.h"

StationGate::StationGate(StationRooms& rooms) : rooms(rooms) {}

bool StationGate::pass(const MachineRules::Command& command, const Send& send)
{
    return pass(
        command.path, [command] { return command; }, send);
}

bool StationGate::pass(MachineRules::Path path, const Measure& measure, const Send& send)
{
    if (!rooms.list->isOpen())
        return false;
    // A job is starting from here until it streams or is refused: the pages say so while a question is open.
    if (MachineRules::isJob(path)) {
        rooms.list->current()->relay(&Controller::noteJobStart, true);
        rooms.window.updateProduceStateInfo();
    }
    // The machine still answers a laser-mode line sent for earlier work: this command waits its turn behind it.
    if (rooms.laserMode->isWaiting()) {
        rooms.laserMode->hold(Command{path, measure, send});
        return true;
    }
    return decide(Command{path, measure, send});
}

MachinePass::Judge StationGate::judgeAgain(MachineRules::Path path, const Measure& measure)
{
    QPointer<StationGate> gate(this);
    const std::weak_ptr<LaserDevice> judged = rooms.list->current();
    return [gate, judged, path, measure]() -> QString {
        const StationDeviceList::DevicePtr device = judged.lock();
        if (!gate || !device || device != gate->rooms.list->current() || !device->isOpen())
            return MachineRules::refusalOf(path, tr("the machine was disconnected"));
        // No question is asked of work whose moves are about to begin.
        return gate->checkInOrder(Command{path, measure, Send()}, Meeting::JudgeOnly).reason;
    };
}

bool StationGate::decide(const Command& waiting)
{
    const StationDeviceList::DevicePtr device = rooms.list->current();
    if (!device || !device->isOpen())
        return false;
    const Outcome outcome = checkInOrder(waiting, Meeting::Ask);
    if (outcome.kind != Outcome::Kind::Refused)
        return true;
    refuse(waiting.path, outcome.reason, outcome.locked);
    return false;
}

bool StationGate::passLink(LaserDevice& target, const std::function<void(const MachinePass&)>& change)
{
    return passStandingIn(MachineRules::Path::Link, target, change);
}

bool StationGate::passWorkMode(LaserDevice& laidOut, const std::function<void(const MachinePass&)>& change)
{
    return passStandingIn(MachineRules::Path::WorkMode, laidOut, change);
}

bool StationGate::passStandingIn(MachineRules::Path path, LaserDevice& standIn,
                                 const std::function<void(const MachinePass&)>& change)
{
    const MachineRules::Command command = MachineRules::Command::of(path);
    const Outcome outcome = checkInOrder(Command{path, [command] { return command; },
                                                 [&change](LaserDevice&, const MachinePass& pass) { change(pass); }},
                                         Meeting::AsItStands, &standIn);
    if (outcome.kind != Outcome::Kind::Refused)
        return true;
    refuse(path, outcome.reason, outcome.locked);
    return false;
}

bool StationGate::sendAsItStands(const MachineRules::Command& command, const Send& send)
{
    const StationDeviceList::DevicePtr device = rooms.list->current();
    if (!device || !device->isOpen()) {
        refuse(command.path, tr("The machine was disconnected: the job was not started."));
        return false;
    }
    const Outcome outcome =
        checkInOrder(Command{command.path, [command] { return command; }, send}, Meeting::AsItStands);
    if (outcome.kind != Outcome::Kind::Refused)
        return true;
    refuse(command.path, outcome.reason, outcome.locked);
    return false;
}

QString StationGate::sendOwn(const Command& command, bool forJob)
{
    const StationDeviceList::DevicePtr device = rooms.list->current();
    if (!device || !device->isOpen())
        return MachineRules::refusalOf(command.path, tr("the machine was disconnected"));
    return checkInOrder(command, Meeting::AsItStands, nullptr, forJob).reason;
}

QString StationGate::judge(const MachineRules::Command& command, bool forJob)
{
    return checkInOrder(Command{command.path, [command] { return command; }, Send()}, Meeting::JudgeOnly, nullptr,
                        forJob)
        .reason;
}

StationGate::Outcome StationGate::checkInOrder(const Command& command, Meeting meeting, LaserDevice* standIn,
                                               bool forJob)
{
    using Kind = MachineRules::Verdict::Kind;
    const StationDeviceList::DevicePtr device = rooms.list->current();
    LaserDevice* const sendTo = device ? device.get() : standIn;
    const Controller* const controller = device ? device->getController() : nullptr;
    const auto machineNow = [this, standIn, forJob, controller] {
        MachineRules::Machine now = rooms.machine->machineNow();
        if (!now.device)
            now.device = standIn;
        // The job this line starts is on its way, none of it on the machine yet: no job the line would run between.
        if (forJob && controller && controller->jobPhase() == LaserDef::JobPhase::Starting)
            now.jobOnMachine = false;
        return now;
    };
    const auto refused = [](const QString& reason, bool locked) {
        return Outcome{Outcome::Kind::Refused, reason, locked};
    };
    // Judged as the machine stands; with Go, sent at once with the pass, which carries the check for when the
    // command's moves begin later. Judging alone sends nothing and tells nothing.
    const auto judge = [&](bool maySend) {
        const MachineRules::Command measured = command.measure();
        const MachineRules::Machine now = machineNow();
        if (meeting == Meeting::JudgeOnly || !maySend)
            return MachineRules::check(measured, now);
        const MachineRules::Verdict verdict = MachineRules::check(
            measured, now, [&](const MachinePass& pass) { command.send(*sendTo, pass); },
            judgeAgain(command.path, command.measure));
        if (verdict.kind == Kind::Go)
            rooms.laserMode->noteKeptAnswer(measured, now);
        return verdict;
    };

    // 1. The rules' refusals, as the machine stands.
    MachineRules::Verdict verdict = judge(true);
    if (verdict.kind == Kind::Go)
        return Outcome();
    if (verdict.kind == Kind::Refuse)
        return refused(verdict.reason, verdict.locked);
    // 2. The machine's laser mode met: asked, or the device's kept answer acted on; otherwise refused.
    if (meeting != Meeting::Ask)
        return refused(rooms.laserMode->refusal(command.path), false);
    const StationLaserMode::Met met =
        rooms.laserMode->meet(device, StationLaserMode::Asking::MayAsk, MachineRules::isJob(command.path));
    switch (met.gate) {
    case StationLaserMode::Gate::Go:
        break;
    case StationLaserMode::Gate::Wait:
        rooms.laserMode->hold(command);
        return Outcome{Outcome::Kind::Waits, QString(), false};
    case StationLaserMode::Gate::Refused:
        // The laser mode's own line refused by the rules, in the words of the switch that does the same: the work
        // that needed it goes no more than it does.
        return refused(met.refused.isEmpty() ? rooms.laserMode->refusal(command.path) : met.refused, false);
    }
    // 3. The rules again, as the machine then stands: answered so that the work goes as it is, it passes. Sent only
    // to the machine the answer was about.
    const bool stillThere = device == rooms.list->current();
    verdict = judge(stillThere);
    if (verdict.kind == Kind::Go && stillThere)
        return Outcome();
    if (verdict.kind == Kind::Refuse)
        return refused(verdict.reason, verdict.locked);
    return refused(rooms.laserMode->refusal(command.path), false);
}

void StationGate::refuse(MachineRules::Path path, const QString& reason, bool locked)
{
    undo(path);
    // Told in the console it was typed in: a box popping up there would take the next lines typed.
    if (path == MachineRules::Path::ConsoleLine) {
        rooms.window.noteConsoleLineRefused(reason);
        return;
    }
    // Judged at the click itself, often in a dialog that stays open (the device list's Edit and Remove): told over
    // it at once, not once it has closed.
    if (path == MachineRules::Path::Link || path == MachineRules::Path::WorkMode) {
        rooms.window.tellRefusalOfClick(reason);
        return;
    }
    if (!locked) {
        tellProblem(reason);
        return;
    }
    // The lock's way out at hand, once the questions open now are answered.
    QPointer<StationGate> gate(this);
    rooms.window.askInTurn([gate, reason] {
        if (gate)
            gate->rooms.window.dialogMachineLockRefusal(reason);
    });
}

void StationGate::undo(MachineRules::Path path)
{
    const StationDeviceList::DevicePtr device = rooms.list->current();
    // A job that never reaches the machine has ended before it started: the pages leave their running look and
    // say so.
    if (MachineRules::isJob(path)) {
        if (device)
            device->relay(&Controller::noteJobStart, false);
        rooms.window.updateProduceStateInfo();
        return;
    }
    // A refused frame must not leave the low beam armed for the next move.
    if ((path == MachineRules::Path::Frame || path == MachineRules::Path::WorkBoxFrame) && device)
        device->changeCommandSettings([](Controller::CommandSettings& values) { values.frameLowBeam = false; });
    // A switch that was clicked on must not show a spindle turning that never started.
    if (path == MachineRules::Path::Spindle) {
        const Controller* controller = device ? device->getController() : nullptr;
        rooms.window.updateSpindleStateInfo(controller && controller->getSpindleOn());
    }
    // Nor a speed control a speed the machine was never told.
    if (path == MachineRules::Path::SpindleSpeed) {
        if (const Controller* controller = device ? device->getController() : nullptr)
            rooms.window.updateSpindleSpeedInfo(controller->getSpindleSpeed());
    }
    // Nor a laser switch a laser mode the machine was never told.
    if (path == MachineRules::Path::LaserToggle)
        rooms.laserMode->show();
    // Nor an upload's notice a transfer that never began.
    if (path == MachineRules::Path::FileUpload)
        rooms.window.updateSendFileEndInfo(false);
    // Nor the mode selector a mode that was never laid out.
    if (path == MachineRules::Path::WorkMode) {
        if (const StationDeviceList::DevicePtr laidOut = rooms.list->laidOut())
            rooms.window.setCurrentModeIndex(laidOut->getDeviceSettings().getCurrentMode());
    }
}

void StationGate::tellProblem(const QString& reason)
{
    // After the reply or click being handled: a modal alert inside it would read the next replies into it.
    QPointer<StationGate> gate(this);
    rooms.window.askInTurn([gate, reason] {
        if (gate)
            gate->rooms.window.dialogDeviceProblem(reason);
    });
}
