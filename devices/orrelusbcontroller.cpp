// The GRBL controller of the maker's USB laser family.
#include "orrelusbcontroller.h"

OrrelUSBController::OrrelUSBController(QObject* parent) : GRBLController(parent) {}

std::optional<QStringList> OrrelUSBController::buttonLines(const MachineButton& button) const
{
    // Must agree with onCmdTouchClicked, which writes kTouchCommand raw: there are no lines to
    // hand back for measuring.
    if (button.kind == MachineButton::Kind::Focus)
        return std::nullopt;
    return GRBLController::buttonLines(button);
}

void OrrelUSBController::onCmdTouchClicked(const MachinePass&) { writer.writeRaw(QByteArray(kTouchCommand)); }

void OrrelUSBController::resetStopped()
{
    // Handed to the writer first, before the base class does its own part of the reset.
    writer.writeRealtime(kStopByte);
    GRBLController::resetStopped();
}
