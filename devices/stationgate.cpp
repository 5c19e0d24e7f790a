// The gate to the machine rules: a command is judged when its turn comes, and sent with its pass, refused, or held
// until the machine's laser mode is met.
#include "stationgate.h"

#include <QPointer>

#include "controller.h"
#include "devicestationwindow.h"
#include "laserdevice.h"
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
        const MachineRules::Verdict verdict = MachineRules::check(measure(), gate->rooms.machine->machineNow());
        switch (verdict.kind) {
        case MachineRules::Verdict::Kind::Go:
            return QString();
        case MachineRules::Verdict::Kind::Refuse:
            return verdict.reason;
        case MachineRules::Verdict::Kind::LaserMode:
            break;
        }
        // No question is asked of work whose moves are about to begin: the laser mode changed since it was met.
        return gate->rooms.laserMode->refusal(path);
    };
}

bool StationGate::decide(const Command& waiting)
{
    const StationDeviceList::DevicePtr device = rooms.list->current();
    if (!device || !device->isOpen())
        return false;
    const MachineRules::Command command = waiting.measure();
    const MachineRules::Machine now = rooms.machine->machineNow();
    const MachinePass::Judge again = judgeAgain(waiting.path, waiting.measure);
    MachineRules::Verdict verdict = MachineRules::check(
        command, now, [&](const MachinePass& pass) { waiting.send(*device, pass); }, again);
    switch (verdict.kind) {
    case MachineRules::Verdict::Kind::Go:
        rooms.laserMode->noteKeptAnswer(command, now);
        return true;
    case MachineRules::Verdict::Kind::Refuse:
        refuse(waiting.path, verdict.reason, verdict.locked);
        return false;
    case MachineRules::Verdict::Kind::LaserMode:
        break;
    }
    switch (rooms.laserMode->meet(device)) {
    case StationLaserMode::Gate::Go: {
        // Answered so that the work goes as the machine stands: asked again, it passes.
        const bool stillThere = device == rooms.list->current();
        const MachineRules::Command measured = waiting.measure();
        const MachineRules::Machine answered = rooms.machine->machineNow();
        verdict = stillThere ? MachineRules::check(
                      measured, answered, [&](const MachinePass& pass) { waiting.send(*device, pass); }, again)
                             : MachineRules::check(measured, answered);
        if (verdict.kind == MachineRules::Verdict::Kind::Go && stillThere)
            return true;
        if (verdict.kind == MachineRules::Verdict::Kind::Refuse) {
            refuse(waiting.path, verdict.reason, verdict.locked);
            return false;
        }
        break;
    }
    case StationLaserMode::Gate::Wait:
        rooms.laserMode->hold(waiting);
        return true;
    case StationLaserMode::Gate::Refused:
        break;
    }
    refuse(waiting.path, rooms.laserMode->refusal(waiting.path));
    return false;
}

bool StationGate::passLink(const LaserDevice& target, const std::function<void(const MachinePass&)>& change)
{
    MachineRules::Machine now = rooms.machine->machineNow();
    if (!now.device)
        now.device = &target;
    const MachineRules::Verdict verdict =
        MachineRules::check(MachineRules::Command::of(MachineRules::Path::Link), now, change);
    if (verdict.kind == MachineRules::Verdict::Kind::Go)
        return true;
    refuse(MachineRules::Path::Link, verdict.reason, verdict.locked);
    return false;
}

bool StationGate::sendAsItStands(const MachineRules::Command& command, const Send& send)
{
    const StationDeviceList::DevicePtr device = rooms.list->current();
    if (!device || !device->isOpen()) {
        refuse(command.path, tr("The machine was disconnected: the job was not started."));
        return false;
    }
    const MachineRules::Machine now = rooms.machine->machineNow();
    const MachineRules::Verdict verdict = MachineRules::check(
        command, now, [&](const MachinePass& pass) { send(*device, pass); },
        judgeAgain(command.path, [command] { return command; }));
    switch (verdict.kind) {
    case MachineRules::Verdict::Kind::Go:
        rooms.laserMode->noteKeptAnswer(command, now);
        return true;
    case MachineRules::Verdict::Kind::Refuse:
        refuse(command.path, verdict.reason, verdict.locked);
        return false;
    case MachineRules::Verdict::Kind::LaserMode:
        break;
    }
    refuse(command.path, rooms.laserMode->refusal(command.path));
    return false;
}

void StationGate::refuse(MachineRules::Path path, const QString& reason, bool locked)
{
    undo(path);
    // Told in the console it was typed in: a box popping up there would take the next lines typed.
    if (path == MachineRules::Path::ConsoleLine) {
        rooms.window.noteConsoleLineRefused(reason);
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
    // Nor a laser switch a laser mode the machine was never told.
    if (path == MachineRules::Path::LaserToggle)
        rooms.laserMode->show();
    // Nor an upload's notice a transfer that never began.
    if (path == MachineRules::Path::FileUpload)
        rooms.window.updateSendFileEndInfo(false);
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
