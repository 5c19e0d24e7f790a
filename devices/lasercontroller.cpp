// The GRBL controller of the plain laser machines.
#include "lasercontroller.h"

namespace {
// Probe down to the surface, call it the focus height, lift to it.
constexpr const char* kLaserTouchSequence = "G21G38.2Z-85F300; G92Z-4.5; G0Z0";
} // namespace

LaserController::LaserController(QObject* parent) : GRBLController(parent) {}

std::optional<QStringList> LaserController::buttonLines(const MachineButton& button) const
{
    if (button.kind == MachineButton::Kind::Focus)
        return commands.sequenceLines(QLatin1String(kLaserTouchSequence));
    return GRBLController::buttonLines(button);
}
