// The job views' one listener of the machine's read-out topics.
#include "machinereadoutfeed.h"

#include <QLatin1String>
#include <QList>
#include <utility>

#include "fluevent.h"
#include "laserdef.h"
#include "machinereadoutwindow.h"

namespace {
constexpr int kFeedLengthAxes = 3;

// Millimetres per shown unit of the axis: the lengths in the unit asked for, the rotary axis in degrees.
double unitOfAxis(int axis, double mmPerUnit) { return axis < kFeedLengthAxes ? mmPerUnit : 1.0; }
} // namespace

double MachinePosition::shownMachine(int axis, double mmPerUnit) const
{
    return machine.at(axis) / unitOfAxis(axis, mmPerUnit);
}

double MachinePosition::shownWork(int axis, double mmPerUnit) const
{
    return (machine.at(axis) - offset.at(axis)) / unitOfAxis(axis, mmPerUnit);
}

double MachineProgress::sentPercent() const { return total > 0 ? sent * 100.0 / total : 0.0; }

MachineReadoutFeed::MachineReadoutFeed(QObject* parent) : QObject(parent)
{
    const std::pair<const char*, const char*> subscriptions[] = {
        {"DeviceCoordInfo", "onDeviceCoordInfoEvent"},
        {"MachineStateInfo", "onMachineStateInfoEvent"},
        {"FileLineCountInfo", "onFileLineCountInfoEvent"},
        {"ProduceStateInfo", "onProduceStateInfoEvent"},
    };
    // Each subscription is the feed's child: it leaves the bus with the feed.
    for (const auto& [topic, method] : subscriptions)
        (new FluEvent(QLatin1String(topic), QLatin1String(method), this))->registerAndInit();
}

MachineReadoutFeed::~MachineReadoutFeed() = default;

void MachineReadoutFeed::onDeviceCoordInfoEvent(QVariantMap)
{
    const MachineReadoutWindow* window = MachineReadoutWindow::get();
    if (!window)
        return;
    const QList<double> machine = window->getDeviceMachineCoord();
    const QList<double> offset = window->getDeviceStoredCoord();
    MachinePosition position;
    for (int axis = 0; axis < static_cast<int>(position.machine.size()); ++axis) {
        position.machine.at(axis) = machine.value(axis);
        position.offset.at(axis) = offset.value(axis);
    }
    emit positionChanged(position);
}

void MachineReadoutFeed::onMachineStateInfoEvent(QVariantMap)
{
    const MachineReadoutWindow* window = MachineReadoutWindow::get();
    emit machineStateChanged(window ? window->getDeviceMachineState() : LaserDef::UNKNOWN);
}

void MachineReadoutFeed::onFileLineCountInfoEvent(QVariantMap)
{
    const MachineReadoutWindow* window = MachineReadoutWindow::get();
    if (!window)
        return;
    const QList<int> counts = window->getDeviceFileLineCount();
    emit progressChanged(MachineProgress{counts.value(0), counts.value(1), counts.value(2)});
}

void MachineReadoutFeed::onProduceStateInfoEvent(QVariantMap)
{
    const MachineReadoutWindow* window = MachineReadoutWindow::get();
    if (!window)
        return;
    const ProduceState state = window->getDeviceProduceState();
    if (state.finished == 1)
        emit jobEnded(state.status == ProduceState::kJobCompleted);
}
