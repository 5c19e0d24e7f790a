// A machine as the main window keeps it: its stored fields, and its controller, made by control type, handed the
// settings, commands relayed with reversed axes exchanged, and how far a box would leave its work area.
#include "laserdevice.h"

#include <QLoggingCategory>
#include <QRectF>
#include <QTransform>
#include <QStringList>
#include <QSerialPortInfo>
#include <algorithm>

#include "controllerhost.h"
#include "drumlincontroller.h"
#include "lasercontroller.h"
#include "lc_deviceslog.h"
#include "lc_machinegeometry.h"
#include "machinemodel.h"
#include "orrelusbcontroller.h"
#include "veltracontroller.h"

LaserDevice::LaserDevice(QObject* parent) : QObject(parent) {}

LaserDevice::~LaserDevice() { releaseController(); }

std::shared_ptr<LaserDevice> LaserDevice::clone() const
{
    auto copy = std::make_shared<LaserDevice>();
    const boost::uuids::uuid fresh = copy->getUuid();
    static_cast<LaserDeviceRecord&>(*copy) = *this;
    copy->setUuid(fresh);
    copy->setTypedPort(QString());
    return copy;
}

void LaserDevice::setDeviceSettings(const LaserDeviceSettings& newSettings)
{
    settings = newSettings;
    if (controller)
        pushSettings();
}

LC_MotionLimits LaserDevice::getMotionLimits() const
{
    return controller ? controller->motionLimits() : LC_MotionLimits();
}

void LaserDevice::pushSettings()
{
    controller->setMachineSettings(LC_MachineGeometry(settings.getRotaryMode(), settings.getRotaryIsChuck(),
                                                      settings.getRotaryDiameter(), settings.getRotaryObjDiameter()));
}

void LaserDevice::releaseController()
{
    if (!controller)
        return;
    // Its poll must not tick into a half-destroyed object, nor keep talking to the machine.
    controller->onCmdCloseClicked();
    controller.reset();
}

void LaserDevice::initController(LaserDef::ControlType type, const QSerialPortInfo& port, ControllerHost* host,
                                 ControllerPort* machinePort)
{
    if (type < LaserDef::GRBL || type > LaserDef::VELTRA)
        return;
    // A connect makes a new controller each time; the one it replaces must stop first.
    releaseController();
    setControlType(type);
    switch (type) {
    case LaserDef::GRBL:
    case LaserDef::LASER:
        controller = std::make_unique<LaserController>(this);
        break;
    case LaserDef::ORREL:
        controller = std::make_unique<OrrelUSBController>(this);
        break;
    case LaserDef::DRUMLIN: {
        auto mill = std::make_unique<DrumlinController>(this);
        const QList<LaserDeviceMode> modes = getDeviceSettings().getDeviceModes();
        const auto milling = std::find_if(modes.cbegin(), modes.cend(), MachineModel::modeMills);
        if (milling != modes.cend())
            mill->useMillingMode(*milling);
        controller = std::move(mill);
        break;
    }
    case LaserDef::VELTRA: {
        // Its library calls block: they run on a thread of the controller's own.
        auto veltra = std::make_unique<VeltraController>();
        veltra->moveBackThread();
        controller = std::move(veltra);
        break;
    }
    default:
        qCWarning(lcDevices) << "No controller is available for control type" << type;
        return;
    }
    controller->setHost(host);
    controller->setMachinePort(machinePort);
    controller->setPortInfo(port);
    pushSettings();
}

bool LaserDevice::isOpen() const { return controller && controller->isOpen(); }

bool LaserDevice::isClose() const { return controller && controller->isClose(); }

void LaserDevice::handleMessage(const QString& line)
{
    if (controller)
        controller->handleMessage(line);
}

void LaserDevice::handleByteArray(const QByteArray& bytes)
{
    if (controller)
        controller->handleByteArray(bytes);
}

QList<double> LaserDevice::getMachineCoord() const
{
    return controller ? controller->getMachineCoord() : QList<double>{0.0, 0.0, 0.0, 0.0};
}

QList<double> LaserDevice::getStoredCoord() const
{
    return controller ? controller->getStoredCoord() : QList<double>{0.0, 0.0, 0.0, 0.0};
}

ProduceState LaserDevice::getProduceState() const
{
    return controller ? controller->getProduceState() : ProduceState{};
}

int LaserDevice::getMachineState() const
{
    return controller ? controller->getMachineState() : static_cast<int>(LaserDef::UNKNOWN);
}

QList<int> LaserDevice::getFileLineCount() const
{
    if (!controller)
        return {0, 0};
    const ProduceState state = controller->getProduceState();
    return {state.linesAll, state.linesSent, state.linesAnswered};
}

// --- Commands ---

void LaserDevice::changeCommandSettings(const std::function<void(Controller::CommandSettings&)>& change)
{
    if (!controller)
        return;
    Controller::CommandSettings values = controller->commandSettings();
    change(values);
    controller->setCommandSettings(values);
}

void LaserDevice::dropFrameLowBeam()
{
    changeCommandSettings([](Controller::CommandSettings& values) { values.frameLowBeam = false; });
}

void LaserDevice::onCmdCloseClicked()
{
    // The low beam of a frame is never carried into the next connection.
    dropFrameLowBeam();
    relay(&Controller::onCmdCloseClicked);
}

void LaserDevice::onCmdProduceStopClicked()
{
    dropFrameLowBeam();
    relay(&Controller::onCmdProduceStopClicked);
}

void LaserDevice::onCmdStopHeldClicked()
{
    dropFrameLowBeam();
    relay(&Controller::onCmdStopHeldClicked);
}

void LaserDevice::onOwn(const QString& why, const std::function<void(LaserDevice&)>& command)
{
    relay(&Controller::setOwnReason, why);
    command(*this);
    relay(&Controller::setOwnReason, QString());
}

// Plus and minus exchange on a reversed axis; a press stays a press, a release a release.
void LaserDevice::jogStop(char axis, bool plus) { relay(&Controller::jogStop, axis, plus != reversed(axis)); }
void LaserDevice::jogMove(char axis, bool plus, const MachinePass& pass)
{
    relay(&Controller::jogMove, axis, plus != reversed(axis), pass);
}

void LaserDevice::onCmdStopClicked()
{
    dropFrameLowBeam();
    relay(&Controller::onCmdStopClicked);
}

// --- Commands with the machine rules' pass ---

void LaserDevice::onCmdProbeClicked(char axis, bool plus, const MachinePass& pass)
{
    relay(&Controller::onCmdProbeClicked, axis, plus != reversed(axis), pass);
}

std::optional<QStringList> LaserDevice::buttonLines(const MachineButton& button) const
{
    if (!controller)
        return std::nullopt;
    // A jog or probe step goes the way its command tells the machine: plus and minus exchanged on a reversed axis.
    MachineButton told = button;
    if (button.kind == MachineButton::Kind::Jog || button.kind == MachineButton::Kind::Probe)
        told.plus = button.plus != reversed(button.axis);
    return controller->buttonLines(told);
}

// --- Frame ---

void LaserDevice::workRange(bool xAxis, double& low, double& high) const
{
    // What the machine reaches is the work area laid on its axes by the page matrix the jobs are written through,
    // not a second reading of the origin and mirror flags that could disagree with it.
    const QRectF area =
        MachineModel::of(*this).pageMatrix(*this).mapRect(QRectF(0.0, 0.0, getXAxisStroke(), getYAxisStroke()));
    low = xAxis ? area.left() : area.top();
    high = xAxis ? area.right() : area.bottom();
}

QString LaserDevice::workAreaOverrun(Placement placement, QPointF low, QPointF high) const
{
    double xLow = 0.0;
    double xHigh = 0.0;
    double yLow = 0.0;
    double yHigh = 0.0;
    workRange(true, xLow, xHigh);
    workRange(false, yLow, yHigh);
    // Sums of reported positions and box corners carry rounding far below a step of any machine.
    constexpr double kSlack = 1e-6;
    QStringList passed;
    const std::optional<QPointF> offset = placementOffset(placement);
    // Where the work zero lies is unknown until the machine reports its offset (the vendor controller never does):
    // only a box larger than the work area is sure to leave it, wherever it starts.
    if (!offset) {
        const auto larger = [&passed](double by, const char* axis) {
            if (by > kSlack)
                passed << tr("by %1 mm along %2 wherever it starts").arg(by, 0, 'f', 2).arg(QLatin1String(axis));
        };
        larger((high.x() - low.x()) - (xHigh - xLow), "X");
        larger((high.y() - low.y()) - (yHigh - yLow), "Y");
        return passed.join(QStringLiteral(", "));
    }
    low += *offset;
    high += *offset;
    const auto side = [&passed](double by, const char* end) {
        if (by > kSlack)
            passed << tr("by %1 mm past its %2 end").arg(by, 0, 'f', 2).arg(QLatin1String(end));
    };
    side(xLow - low.x(), "X-");
    side(high.x() - xHigh, "X+");
    side(yLow - low.y(), "Y-");
    side(high.y() - yHigh, "Y+");
    return passed.join(QStringLiteral(", "));
}

std::optional<QPointF> LaserDevice::placementOffset(Placement placement) const
{
    switch (placement) {
    case Placement::FromHead: {
        const QList<double> head = getMachineCoord();
        return QPointF(head.value(0), head.value(1));
    }
    case Placement::FromWorkZero: {
        if (!controller || !controller->knowsWorkOffset())
            return std::nullopt;
        const QList<double> workOffset = getStoredCoord();
        return QPointF(workOffset.value(0), workOffset.value(1));
    }
    case Placement::Machine:
        break;
    }
    return QPointF();
}
