// The base of every machine controller: state, pushed settings and the poll timer.
#include "controller.h"

#include <QThread>

#include "controllerhost.h"
#include "lc_device.h"
#include "lc_stock.h"

Controller::Controller(QObject* parent) : QObject(parent)
{
    connect(&statusTimer, &QTimer::timeout, this, [this] { onTimerStateQuery(); });
}

Controller::~Controller()
{
    statusTimer.stop();
    if (workerThread) {
        workerThread->quit();
        workerThread->wait();
    }
}

std::optional<double> Controller::travelHeight()
{
    return LC_Stock::travelHeight(LC_Device::snapshot(), LC_Stock::snapshot());
}

void Controller::moveBackThread()
{
    workerThread = new QThread(this);
    moveToThread(workerThread);
    workerThread->start(QThread::InheritPriority);
}

bool Controller::isOpen() const
{
    const LinkPhase phase = link;
    return phase != LinkPhase::Closed && phase != LinkPhase::Opening;
}

ProduceState Controller::getProduceState() const
{
    ProduceState state = produceState;
    state.phase = shownJobPhase();
    return state;
}

void Controller::noteJobStarting()
{
    if (job != LaserDef::JobPhase::Idle)
        return;
    // A new job's record: the one before it has ended and was told then, not again at this start.
    produceState = ProduceState{};
    enterJob(LaserDef::JobPhase::Starting);
}

void Controller::noteJobNotStarted()
{
    const LaserDef::JobPhase phase = job;
    if (phase != LaserDef::JobPhase::Idle && phase != LaserDef::JobPhase::Starting)
        return;
    produceState = ProduceState{0, ProduceState::kJobNotStarted, 1};
    enterJob(LaserDef::JobPhase::Idle);
}

void Controller::setMachineState(LaserDef::MachineState state)
{
    if (machineState == state)
        return;
    machineState = state;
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

MachineModalState Controller::plannedState() const
{
    MachineModalState state = takenState;
    for (const SentCommand& sent : sentQueue)
        state.apply(sent.command);
    for (const PendingCommand& pending : pendingQueue)
        state.apply(pending.command);
    return state;
}
