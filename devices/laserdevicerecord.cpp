// The device's record: its fields, and the rule that reverses its axes.
#include "laserdevicerecord.h"

#include <boost/uuid/random_generator.hpp>

#include "machinemodel.h"

// Gives each new record a random identifier and works out which axes run backwards. The flags
// derive from control type and corner: axisMirrors computes them, settleAxes stores them and
// reversed looks them up by letter. Pictures and preset corners come from the machine's model.
LaserDeviceRecord::LaserDeviceRecord() : uuid(boost::uuids::random_generator()()) {}

bool LaserDeviceRecord::reversed(char axis) const
{
    switch (axis) {
    case 'X':
        return reverseX;
    case 'Y':
        return reverseY;
    case 'Z':
        return reverseZ;
    default:
        return false;
    }
}

LaserDeviceRecord::AxisMirrors LaserDeviceRecord::axisMirrors(LaserDef::ControlType control,
                                                              LaserDef::LaserOrigin origin)
{
    // These types return before the corner is looked at, so it has no effect on their axes.
    switch (control) {
    case LaserDef::LASER:
        return {true, true, true};
    case LaserDef::VELTRA:
    case LaserDef::DRUMLIN:
        return {false, false, true};
    default:
        break;
    }
    const bool right = origin == LaserDef::REAR_RIGHT || origin == LaserDef::FRONT_RIGHT;
    const bool rear = origin == LaserDef::REAR_LEFT || origin == LaserDef::REAR_RIGHT;
    // GRBL at REAR_RIGHT gives X and Y reversed but not Z; ORREL at FRONT_LEFT gives Z alone.
    return {right, rear, control == LaserDef::ORREL};
}

LaserDef::LaserOrigin LaserDeviceRecord::originOfMirrors(bool x, bool y)
{
    // Inverts the corner rule of axisMirrors: X alone gives FRONT_RIGHT, which maps back to X
    // alone.
    if (y)
        return x ? LaserDef::REAR_RIGHT : LaserDef::REAR_LEFT;
    return x ? LaserDef::FRONT_RIGHT : LaserDef::FRONT_LEFT;
}

LaserDef::LaserOrigin LaserDeviceRecord::originOfStoredFlags() const
{
    const MachineModel& model = MachineModel::of(*this);
    // A preset corner wins over the flags. Ask before settleAxes, which overwrites them.
    return model.hasPreset ? model.preset.origin : originOfMirrors(reverseX, reverseY);
}

void LaserDeviceRecord::settleAxes()
{
    // The setters do not do this themselves, so call it after changing control type or corner.
    const AxisMirrors mirrors = axisMirrors(controlType, laserOrigin);
    reverseX = mirrors.x;
    reverseY = mirrors.y;
    reverseZ = mirrors.z;
}

QString LaserDeviceRecord::getThumbnailPath() const { return QLatin1String(MachineModel::of(*this).picture); }

QString LaserDeviceRecord::unknownThumbnailPath()
{
    return QLatin1String(MachineModel::of(MachineModel::Kind::Other).picture);
}
