// The station's hand-over of the device's settings to the job writers, the page records' matrices, and the machine's
// own settings as it reports them.
#include "machinelinemeasure.h"
#include "stationmachine.h"

#include <QPointer>
#include <QRectF>
#include <cmath>
#include <optional>
#include <utility>

#include "controller.h"
#include "controllerhost.h"
#include "devicestationdrawing.h"
#include "devicestationwindow.h"
#include "laserdef.h"
#include "laserdevice.h"
#include "laserdevicesettings.h"
#include "lc_stock.h"
#include "machinemodalstate.h"
#include "machinemodel.h"
#include "rs_math.h"
#include "rs_matrix.h"
#include "rs_vector.h"
#include "stationdevicelist.h"
#include "stationrooms.h"

namespace {
// A switch setting's value: unknown when it is no number.
template <class Switch> Switch switchOf(const QString& value)
{
    bool parsed = false;
    const int number = value.toInt(&parsed);
    if (!parsed)
        return Switch::Unknown;
    return number != 0 ? Switch::On : Switch::Off;
}

// The highest S a machine's $30 lets through; 0 when it is no positive number.
int sScaleOf(const QString& value)
{
    bool parsed = false;
    const int number = RS_Math::heldInt(std::round(value.toDouble(&parsed)));
    return parsed && number > 0 ? number : 0;
}

RS_Matrix machineMatrixOf(const QTransform& m) { return RS_Matrix(m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()); }
} // namespace

LC_MachineSettings::LaserMode StationMachine::laserModeOf(const QString& value)
{
    return switchOf<LC_MachineSettings::LaserMode>(value);
}

int StationMachine::jobOriginOf(const LaserDeviceSettings& settings)
{
    return settings.getAlignV() * 3 + settings.getAlignH() + 1;
}

StationMachine::StationMachine(StationRooms& rooms) : rooms(rooms)
{
    // The stock set-up tells the station below the pages, not through the window.
    QPointer<StationMachine> room(this);
    stockListener = LC_Stock::listenWorkPlaced([room] {
        if (room)
            room->placeWorkOnStock();
    });
}

StationMachine::~StationMachine() { LC_Stock::stopListening(stockListener); }

void StationMachine::setLaserModeNews(LaserModeNews news) { laserModeNews = std::move(news); }

// --- Settings hand-over ---

void StationMachine::putMode(LC_Device::Settings& settings, const LaserDevice& device, const LaserDeviceMode& mode)
{
    // The machine's S scale, once the user took it, holds for every mode: it is one firmware setting.
    settings.powerValueMax =
        MachineRules::acceptedScale(device.getDeviceSettings().sScaleOf(mode), settings.machineSScale);
    settings.enableZAxis = mode.enableZ();
    settings.startGCode = mode.startGCode().toUtf8().toStdString();
    settings.endGCode = mode.endGCode().toUtf8().toStdString();
    settings.enableFinish = mode.enableUserFinish();
    settings.finishPosition = RS_Vector(mode.userFinishPosition().first, mode.userFinishPosition().second, 0.0);
    settings.enablePWM = mode.enablePWM();
    settings.enableMachineCoordinates = MachineModel::of(device).isMill;
    settings.motionLimits = device.getMotionLimits();
}

void StationMachine::putRotary(LC_Device::Settings& settings, const LaserDevice& device)
{
    const LaserDeviceSettings own = device.getDeviceSettings();
    settings.mirrorRotaryOutput = own.getMirrorRotaryOutput();
    settings.rotaryAxis = own.getRotaryAxis();
    settings.rotaryDiameter = own.getRotaryDiameter();
    settings.rotaryIsChuck = own.getRotaryIsChuck();
    settings.rotaryMode = own.getRotaryMode();
    settings.rotaryObjDiameter = own.getRotaryObjDiameter();
    settings.rotarySteps = own.getRotarySteps();
}

void StationMachine::putJobDevice(LC_Device::Settings& settings, const LaserDevice& device)
{
    const QString name = device.getDisplayName().isEmpty() ? device.getDeviceType() : device.getDisplayName();
    settings.deviceName = name.toUtf8().toStdString();
    settings.veltraJobs = device.getControlType() == LaserDef::VELTRA;
}

void StationMachine::handOverSettings(const LaserDevice& device, const LaserDeviceMode* mode, bool withDevice)
{
    LC_Device::Settings settings = LC_Device::snapshot();
    if (mode)
        putMode(settings, device, *mode);
    if (withDevice) {
        putRotary(settings, device);
        putJobDevice(settings, device);
    }
    LC_Device::restore(settings, {});
    rooms.window.updateMachineSettingsInfo();
    if (!mode)
        return;
    // The origins and the process go through the drawing's tools, so that the canvas's origin mark follows.
    if (rooms.window.isLaserMode()) {
        const LaserDeviceSettings own = device.getDeviceSettings();
        rooms.drawing.setProcessType(RS2::ProcessLaser);
        rooms.drawing.setCutOrigin(own.getCutOrigin());
        rooms.drawing.setJobOrigin(jobOriginOf(own));
    } else {
        rooms.drawing.setProcessType(RS2::ProcessCNC);
        rooms.drawing.setCutOrigin(RS2::CutOriginUser);
        rooms.drawing.setJobOrigin(RS2::JobOriginCenter);
    }
}

void StationMachine::takeDevicePage(const LaserDevice& device)
{
    devicePageMatrix = MachineModel::of(device).pageMatrix(device);
    devicePageSize = QSizeF(device.getXAxisStroke(), device.getYAxisStroke());
}

void StationMachine::placeWorkOnStock()
{
    stockPageMatrix = QTransform();
    handOverPageMatrix();
}

void StationMachine::handOverPageMatrix()
{
    LC_MachineSettings machine = LC_Device::machine();
    machine.layPage(
        machineMatrixOf(rooms.window.isLaserMode() ? devicePageMatrix : stockPageMatrix.value_or(devicePageMatrix)),
        RS_Vector(devicePageSize.width(), devicePageSize.height()));
    LC_Device::setMachine(machine, {});
}

// --- The machine's own settings ---

std::optional<LaserDeviceMode> StationMachine::laidOutMode(const LaserDevice& device) const
{
    const QList<LaserDeviceMode> modes = device.getDeviceSettings().getDeviceModes();
    const int index = rooms.window.currentModeIndex();
    if (index < 0 || index >= modes.size())
        return std::nullopt;
    return modes.at(index);
}

MachineRules::Machine StationMachine::machineNow() const
{
    MachineRules::Machine machine;
    const LC_MachineSettings known = LC_Device::machine();
    machine.laserMode = known.laserMode;
    machine.homing = known.homing;
    machine.sScale = known.powerValueMax;
    machine.machineSScale = known.machineSScale;
    machine.laserWork = rooms.window.isLaserMode();
    const DevicePtr current = rooms.list->current();
    if (!current)
        return machine;
    machine.device = current.get();
    const Controller* controller = current->getController();
    machine.settingsKnown = controller && controller->machineSettingsRead().known;
    machine.jobOnMachine = controller && controller->jobPhase() != LaserDef::JobPhase::Idle;
    machine.frameOnMachine = controller && controller->frameOnMachine();
    machine.spindleTurning = controller && controller->reportedSpindleSpeed() > 0;
    // Behind a homing or unlock not answered yet, a command waits for it and is judged again at rest.
    machine.locked = controller && controller->getMachineState() == LaserDef::ALARM && !controller->liftingLock();
    if (machine.locked) {
        const std::optional<MachineLock> lock = controller->machineLock();
        machine.resetFirst = lock && lock->resetFirst;
    }
    const MachineModalState planned = MachineLineMeasure::plannedState(*current);
    machine.powered = planned.powered();
    if (const double tip = planned.workZOf(planned.position()[2]); std::isfinite(tip))
        machine.tipWorkZ = tip;
    if (const std::optional<LaserDeviceMode> mode = laidOutMode(*current)) {
        machine.laserWork = !MachineModel::modeMills(*mode);
        machine.zAxis = mode->enableZ();
    }
    const LaserDeviceSettings settings = current->getDeviceSettings();
    machine.laserModeChoice = settings.getLaserModeChoice();
    machine.laserModeOffChoice = settings.getLaserModeOffChoice();
    machine.rotaryAxis = settings.getRotaryMode() || known.reportsRotaryAxis;
    return machine;
}

void StationMachine::forgetMachine()
{
    readOnConnection = false;
    LC_MachineSettings machine = LC_Device::machine();
    machine.laserMode = LC_MachineSettings::LaserMode::Unknown;
    machine.homing = LC_MachineSettings::Homing::Unknown;
    machine.machineSScale = 0;
    machine.reportsRotaryAxis = false;
    LC_Device::setMachine(machine, {});
}

void StationMachine::knowMachine(const LaserDevice& device, const QMap<int, QString>& settings)
{
    LC_MachineSettings machine = LC_Device::machine();
    // The job's time is estimated at this machine's limits from now on.
    machine.motionLimits = device.getMotionLimits();
    if (settings.contains(kLaserModeSetting))
        machine.laserMode = laserModeOf(settings.value(kLaserModeSetting));
    if (settings.contains(kHomingSetting))
        machine.homing = switchOf<LC_MachineSettings::Homing>(settings.value(kHomingSetting));
    if (settings.contains(kRotaryStepsSetting))
        machine.reportsRotaryAxis = true;
    if (settings.contains(kMaxSSetting)) {
        machine.machineSScale = sScaleOf(settings.value(kMaxSSetting));
        // What the machine reports wins: full power is never above its $30.
        if (const std::optional<LaserDeviceMode> mode = laidOutMode(device))
            machine.powerValueMax =
                MachineRules::acceptedScale(device.getDeviceSettings().sScaleOf(*mode), machine.machineSScale);
    }
    LC_Device::setMachine(machine, {});
    rooms.window.updateMachineSettingsInfo();
    if (laserModeNews.known)
        laserModeNews.known();
}

void StationMachine::takeMachineSettings(const DevicePtr& device, const QMap<int, QString>& settings)
{
    if (!device || device != rooms.list->current())
        return;
    knowMachine(*device, settings);
    // The questions open after the reply that brought the settings, once the questions open now are answered;
    // homing first, only when the machine said that it homes and is not locked (its lock offers homing itself).
    // They are asked on connecting: the machine is read again after every reset, and nothing pops up then.
    const bool connecting = !std::exchange(readOnConnection, true);
    const Controller* controller = device->getController();
    if (connecting && device->isOpen() && LC_Device::machine().homing == LC_MachineSettings::Homing::On
        && !(controller && controller->getMachineState() == LaserDef::ALARM))
        rooms.window.askHomeInTurn();
    if (connecting)
        offerMachinePowerScaleInTurn(device, settings);
    if (laserModeNews.settingsRead)
        laserModeNews.settingsRead(device, connecting);
}

void StationMachine::takeAcceptedSettings(const DevicePtr& device, const QMap<int, QString>& settings)
{
    if (!device || device != rooms.list->current())
        return;
    knowMachine(*device, settings);
    if (settings.contains(kLaserModeSetting) && laserModeNews.laserModeAccepted)
        laserModeNews.laserModeAccepted(device);
    if (settings.contains(kMaxSSetting))
        offerMachinePowerScaleInTurn(device, settings);
}

void StationMachine::offerMachinePowerScaleInTurn(const DevicePtr& device, const QMap<int, QString>& settings)
{
    QPointer<StationMachine> room(this);
    std::weak_ptr<LaserDevice> asked = device;
    rooms.window.askInTurn([room, asked, settings] {
        if (room)
            room->offerMachinePowerScale(asked.lock(), settings);
    });
}

void StationMachine::offerMachinePowerScale(const DevicePtr& device, const QMap<int, QString>& settings)
{
    // The device may have gone, or another one come, since the settings were read: they were this one's.
    if (!device || device != rooms.list->current() || !settings.contains(kMaxSSetting))
        return;
    const int machineScale = sScaleOf(settings.value(kMaxSSetting));
    const std::optional<LaserDeviceMode> mode = laidOutMode(*device);
    if (machineScale <= 0 || !mode)
        return;
    const LaserDeviceSettings known = device->getDeviceSettings();
    const int deviceScale = known.sScaleOf(*mode);
    // A machine value the user already answered by keeping the device's scale is not asked about again.
    if (machineScale == deviceScale || machineScale == known.getKeptAgainstSScale())
        return;
    const bool take = rooms.window.acceptMachinePowerScale(machineScale, deviceScale, MachineModel::modeMills(*mode));
    // ... and while the question was open: the answer was about this one.
    if (rooms.list->current() != device)
        return;
    LaserDeviceSettings deviceSettings = device->getDeviceSettings();
    if (!take) {
        deviceSettings.setKeptAgainstSScale(machineScale);
        device->setDeviceSettings(deviceSettings);
        return;
    }
    // $30 is one setting of the machine: the device writes every mode with it from now on.
    deviceSettings.setMachineSScale(machineScale);
    deviceSettings.setKeptAgainstSScale(0);
    device->setDeviceSettings(deviceSettings);
    if (const std::optional<LaserDeviceMode> now = laidOutMode(*device))
        handOverSettings(*device, &*now, false);
}
