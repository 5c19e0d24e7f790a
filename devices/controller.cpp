// The base of every machine controller: state, pushed settings and the poll timer.
#include "controller.h"

#include <QThread>

#include "controllerhost.h"
#include "lc_device.h"
#include "lc_stock.h"

Controller::Controller(QObject* parent) : QObject(parent)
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

void Controller::setMachineState(LaserDef::MachineState state)
{
    if (machineState == state)
        return;
    machineState = state;
    if (host)
        host->updateMachineStateInfo();
}
