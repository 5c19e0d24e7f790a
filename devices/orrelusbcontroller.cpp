// The GRBL controller of the maker's USB laser family.
#include "orrelusbcontroller.h"

OrrelUSBController::OrrelUSBController(QObject* parent) : GRBLController(parent) {}

void OrrelUSBController::onCmdTouchClicked(const MachinePass&) { writer.writeRaw(QByteArray(kTouchCommand)); }

void OrrelUSBController::resetStopped()
{
    writer.writeRealtime(kStopByte);
    GRBLController::resetStopped();
}
