// The base of every machine controller: state, pushed settings and the poll timer.
#include "controller.h"

#include <QThread>

#include "controllerhost.h"

namespace {
ControllerHost*& hostOfNewControllers()
{
    static ControllerHost* host = nullptr;
    return host;
}
} // namespace

Controller::Controller(QObject* parent) : QObject(parent), host(hostOfNewControllers())
{
    connect(&statusTimer, &QTimer::timeout, this, &Controller::onTimerStateQuery);
}

Controller::~Controller()
{
    statusTimer.stop();
    if (workerThread) {
        workerThread->quit();
        workerThread->wait();
    }
}

void Controller::setDefaultHost(ControllerHost* newHost) { hostOfNewControllers() = newHost; }

ControllerHost* Controller::defaultHost() { return hostOfNewControllers(); }

void Controller::moveBackThread()
{
    workerThread = new QThread(this);
    moveToThread(workerThread);
    workerThread->start(QThread::InheritPriority);
}

void Controller::setMachineState(LaserDef::MachineState state)
{
    if (machineState == state)
        return;
    machineState = state;
    if (host)
        host->updateMachineStateInfo();
}
