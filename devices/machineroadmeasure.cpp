// What the buttons' roads would do to the machine: the lines they write, or their boxes and their moves.
#include "machineroadmeasure.h"

#include <QList>
#include <algorithm>

#include "controller.h"
#include "laserdevice.h"
#include "lc_device.h"
#include "lc_stock.h"
#include "machinelinemeasure.h"
#include "rs_vector.h"

namespace {
// One step of that length from the head along X or Y. The device exchanges plus and minus on a reversed axis: the
// step goes the way the machine is told.
MachineRules::Box stepBox(const LaserDevice& device, char axis, bool plus, double length)
{
    const bool reversed = axis == 'X' ? device.getReverseXAxis() : device.getReverseYAxis();
    const double step = (plus != reversed ? 1.0 : -1.0) * length;
    const QPointF by = axis == 'X' ? QPointF(step, 0.0) : QPointF(0.0, step);
    return MachineRules::Box{LaserDevice::Placement::FromHead, QPointF(std::min(0.0, by.x()), std::min(0.0, by.y())),
                             QPointF(std::max(0.0, by.x()), std::max(0.0, by.y()))};
}
} // namespace

MachineRules::Path MachineRoadMeasure::roadOf(MachineButton::Kind kind)
{
    using Kind = MachineButton::Kind;
    switch (kind) {
    case Kind::Home:
        return Path::Home;
    case Kind::Unlock:
        return Path::Unlock;
    case Kind::Zero:
        return Path::Zero;
    case Kind::Focus:
        return Path::Focus;
    case Kind::Probe:
        return Path::Probe;
    case Kind::MoveOrigin:
        return Path::MoveOrigin;
    case Kind::GoTo:
        return Path::GoTo;
    case Kind::Jog:
        return Path::Jog;
    case Kind::SpindleOn:
    case Kind::SpindleOff:
        return Path::Spindle;
    case Kind::SpindleSpeed:
        return Path::SpindleSpeed;
    case Kind::ChangeTool:
        return Path::ToolChange;
    case Kind::LaserSwitch:
    case Kind::LaserMode:
        return Path::LaserToggle;
    }
    return Path::ConsoleLine;
}

MachineRules::Command MachineRoadMeasure::buttonCommand(const LaserDevice& device, const MachineButton& button)
{
    if (const std::optional<QStringList> lines = device.buttonLines(button))
        return MachineLineMeasure::linesCommand(roadOf(button.kind), MachineLineMeasure::plannedState(device), *lines);
    return roadCommand(device, button);
}

MachineRules::Command MachineRoadMeasure::roadCommand(const LaserDevice& device, const MachineButton& button)
{
    using Kind = MachineButton::Kind;
    const Controller* controller = device.getController();
    Command command = Command::of(roadOf(button.kind));
    switch (button.kind) {
    case Kind::Home:
        command.homes = true;
        break;
    case Kind::Focus:
    case Kind::Probe:
        // A probe down along Z stays where the head stands; along X or Y it goes over its step and back.
        command.box = button.kind == Kind::Focus ? headBox() : probeBox(device, button.axis, button.plus);
        command.moves = true;
        command.movesZ = button.kind == Kind::Focus || button.axis == 'Z';
        command.probes = true;
        break;
    case Kind::MoveOrigin:
        return originCommand(device, button.axis);
    case Kind::GoTo:
        return goToCommand(button.point);
    case Kind::Jog:
        return jogCommand(device, button.axis, button.plus);
    case Kind::SpindleOn:
        command.powers = true;
        if (controller)
            command.highestS = controller->getSpindleSpeed();
        break;
    case Kind::SpindleOff:
        command.switchesOff = true;
        break;
    case Kind::SpindleSpeed:
        // Only a spindle turning is sent the speed; one that is off keeps it for when it is switched on.
        if (controller && controller->getSpindleOn())
            command.highestS = button.number;
        break;
    case Kind::LaserSwitch:
    case Kind::LaserMode:
        return laserSwitchCommand(button.on);
    case Kind::Unlock:
    case Kind::Zero:
    case Kind::ChangeTool:
        break;
    }
    return command;
}

MachineRules::Box MachineRoadMeasure::frameBox(const LC_JobPlacement& placement, QPointF low, QPointF high)
{
    // The corners may come in any order (a mirrored machine).
    const RS_Vector min = placement.jobPoint(RS_Vector(std::min(low.x(), high.x()), std::min(low.y(), high.y())));
    const RS_Vector max = placement.jobPoint(RS_Vector(std::max(low.x(), high.x()), std::max(low.y(), high.y())));
    return Box{placement.from(), QPointF(min.x, min.y), QPointF(max.x, max.y)};
}

std::optional<MachineRules::Box> MachineRoadMeasure::jogBox(const LaserDevice& device, char axis, bool plus)
{
    const Controller* controller = device.getController();
    if (!controller || (axis != 'X' && axis != 'Y'))
        return std::nullopt;
    return stepBox(device, axis, plus, controller->commandSettings().jogXYStep);
}

MachineRules::Command MachineRoadMeasure::jogCommand(const LaserDevice& device, char axis, bool plus)
{
    Command command = Command::of(Path::Jog, jogBox(device, axis, plus));
    command.movesZ = axis == 'Z';
    command.usesA = axis == 'A';
    // At the jog's feed, from the tip's depth, the spindle as it stands.
    Command::Travel travel;
    travel.jog = true;
    if (axis == 'X' || axis == 'Y') {
        command.travels.push_back(travel);
    } else if (const Controller* controller = device.getController(); axis == 'Z' && controller) {
        // The machine's Z runs up from the stock: a step toward its minus end takes the tip down by the step.
        if (plus == device.reversed('Z')) {
            travel.alongXY = false;
            travel.descent = controller->commandSettings().jogZStep;
            command.travels.push_back(travel);
        }
    }
    return command;
}

MachineRules::Box MachineRoadMeasure::goToBox(QPointF point)
{
    return Box{LaserDevice::Placement::Machine, point, point};
}

MachineRules::Command MachineRoadMeasure::goToCommand(QPointF point)
{
    Command command = Command::of(Path::GoTo, goToBox(point));
    // A mill's head rises to the travel height first; its move's S0 stops a turning spindle.
    Command::Travel travel;
    travel.lowestWorkZ = LC_Stock::travelHeight(LC_Device::snapshot(), LC_Stock::snapshot());
    travel.spindleOn = false;
    command.travels.push_back(travel);
    return command;
}

std::optional<MachineRules::Box> MachineRoadMeasure::originBox(const LaserDevice& device, char axis)
{
    if (axis != 0 && axis != 'X' && axis != 'Y')
        return std::nullopt;
    // The axis not moved keeps its place, as a work point.
    const QList<double> head = device.getMachineCoord();
    const QList<double> offset = device.getStoredCoord();
    QPointF target(head.value(0) - offset.value(0), head.value(1) - offset.value(1));
    if (axis == 'X' || axis == 0)
        target.setX(0.0);
    if (axis == 'Y' || axis == 0)
        target.setY(0.0);
    return Box{LaserDevice::Placement::FromWorkZero, target, target};
}

MachineRules::Command MachineRoadMeasure::originCommand(const LaserDevice& device, char axis)
{
    Command command = Command::of(Path::MoveOrigin, originBox(device, axis));
    if (axis == 'Z')
        return command;
    // The head rises first, as the go-to does: to the travel height above the stock on a mill, to the machine's Z0
    // otherwise; the S0 of its lines stops a turning spindle.
    Command::Travel travel;
    const std::optional<double> height = LC_Stock::travelHeight(LC_Device::snapshot(), LC_Stock::snapshot());
    travel.lowestWorkZ = height ? *height : MachineLineMeasure::plannedState(device).workZOf(0.0);
    travel.spindleOn = false;
    command.travels.push_back(travel);
    return command;
}

std::optional<MachineRules::Box> MachineRoadMeasure::probeBox(const LaserDevice& device, char axis, bool plus)
{
    const Controller* controller = device.getController();
    if (!controller || (axis != 'X' && axis != 'Y' && axis != 'Z'))
        return std::nullopt;
    if (axis == 'Z')
        return headBox();
    // The probe comes back to where it started: its box is its step's.
    return stepBox(device, axis, plus, controller->commandSettings().probeStep);
}

MachineRules::Box MachineRoadMeasure::headBox() { return Box{LaserDevice::Placement::FromHead, QPointF(), QPointF()}; }

MachineRules::Command MachineRoadMeasure::laserSwitchCommand(bool on)
{
    Command command = Command::of(Path::LaserToggle);
    command.laserModeOn = on;
    return command;
}
