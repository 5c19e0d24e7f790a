// The base of every machine controller: state, pushed settings, the poll timer and the rotary conversions.
#include "controller.h"

#include <QThread>
#include <cmath>

#include "controllerhost.h"

namespace {
// Below this a ratio counts as 0 or 1 when a rotary feed is converted.
constexpr double kRatioTolerance = 1e-10;
constexpr double kDegreesPerTurn = 360.0;
} // namespace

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

double Controller::lengthToDegree(double length) const
{
    if (!rotaryMode)
        return length;
    return length / (rotaryTurningDiameter() * M_PI) * kDegreesPerTurn;
}

double Controller::speedToDegree(QPointF from, QPointF to, double feed) const
{
    if (rotaryMode)
        return feed;
    const double dx = to.x() - from.x();
    const double dy = to.y() - from.y();
    const double length = std::hypot(dx, dy);
    if (length == 0.0)
        return feed;
    const double g = std::abs(dx) / length;
    if (std::abs(g - 1.0) < kRatioTolerance)
        return feed;
    if (std::abs(g) < kRatioTolerance)
        return feed * kDegreesPerTurn / (rotaryTurningDiameter() * M_PI);
    return feed * g;
}
