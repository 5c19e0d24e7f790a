// The base of every machine controller: what it reports, and the settings the device pushes down.
#include "controller.h"

#include "controllerhost.h"
#include "lc_device.h"
#include "lc_stock.h"

// Settles what does not depend on the kind of controller: whether the link counts as open, the
// travel height, and how a new machine state reaches the host.
Controller::Controller(QObject* parent) : QObject(parent) {}

std::optional<double> Controller::travelHeight()
{
    return LC_Stock::travelHeight(LC_Device::snapshot(), LC_Stock::snapshot());
}

bool Controller::isOpen() const
{
    // Settling already counts as open, though the machine's settings are not read yet.
    const LinkPhase phase = linkPhase();
    return phase != LinkPhase::Closed && phase != LinkPhase::Opening;
}


void Controller::enterMachineState(LaserDef::MachineState state)
{
    if (machineState == state)
        return;
    machineState.enter(state, {});
    // Told after the state is entered, so the host finds the new one.
    if (host)
        host->updateMachineStateInfo();
}

bool Controller::isHoldState(int state)
{
    switch (state) {
    case LaserDef::HOLD0:
    case LaserDef::HOLD1:
    case LaserDef::DOOR0:
    case LaserDef::DOOR1:
    case LaserDef::DOOR2:
    case LaserDef::DOOR3:
        return true;
    default:
        return false;
    }
}
