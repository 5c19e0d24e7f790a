// The views' one listener of the machine's read-out topics.
#include "machinereadoutfeed.h"

#include <QCoreApplication>
#include <QLatin1String>
#include <QList>
#include <utility>

#include "controller.h"
#include "fluevent.h"
#include "laserdef.h"
#include "machinereadoutwindow.h"
#include "rs_vector.h"

namespace {
// Axes 0, 1 and 2 are lengths and any later axis is an angle. With 25.4 mm per unit, 50.8 on axis
// 0 shows as 2, while 90 on axis 3 stays 90.
constexpr int kFeedLengthAxes = 3;

// Millimetres per shown unit of the axis: the lengths in the unit asked for, the rotary axis in degrees.
double unitOfAxis(int axis, double mmPerUnit) { return axis < kFeedLengthAxes ? mmPerUnit : 1.0; }

// QT_TRANSLATE_NOOP only marks a word for the translation files and leaves it in the source
// language; text() translates it on each call. This context must stay the same as the literal in
// every marking, or the lookup finds no translation and shows the source word.
const char* const kStatusContext = "MachineStatus";
const char* const kOfflineWord = QT_TRANSLATE_NOOP("MachineStatus", "Offline");
const char* const kUnknownWord = QT_TRANSLATE_NOOP("MachineStatus", "Unknown");
const char* const kStartingWord = QT_TRANSLATE_NOOP("MachineStatus", "Starting");

// The word for each state a controller reports. The firmware's sub-states read as words too: a hold still
// slowing down, and the door's stages (closed and ready to resume, open, opened while the head stops, closed
// while the machine resumes).
const struct {
    int state;
    const char* word;
} kStateWords[] = {
    {LaserDef::IDLE, QT_TRANSLATE_NOOP("MachineStatus", "Idle")},
    {LaserDef::RUN, QT_TRANSLATE_NOOP("MachineStatus", "Run")},
    {LaserDef::HOLD0, QT_TRANSLATE_NOOP("MachineStatus", "Hold")},
    {LaserDef::HOLD1, QT_TRANSLATE_NOOP("MachineStatus", "Hold: stopping")},
    {LaserDef::JOG, QT_TRANSLATE_NOOP("MachineStatus", "Jog")},
    {LaserDef::ALARM, QT_TRANSLATE_NOOP("MachineStatus", "Alarm")},
    {LaserDef::DOOR0, QT_TRANSLATE_NOOP("MachineStatus", "Door: closed")},
    {LaserDef::DOOR1, QT_TRANSLATE_NOOP("MachineStatus", "Door Open")},
    {LaserDef::DOOR2, QT_TRANSLATE_NOOP("MachineStatus", "Door: stopping")},
    {LaserDef::DOOR3, QT_TRANSLATE_NOOP("MachineStatus", "Door: resuming")},
    {LaserDef::QUEUE, QT_TRANSLATE_NOOP("MachineStatus", "Queue")},
    {LaserDef::CHECK, QT_TRANSLATE_NOOP("MachineStatus", "Checking")},
    {LaserDef::HOME, QT_TRANSLATE_NOOP("MachineStatus", "Homing")},
    {LaserDef::SLEEP, QT_TRANSLATE_NOOP("MachineStatus", "Sleep")},
};
} // namespace

// UNKNOWN has no row in the table but still counts as known, so a caller that needs a definite
// state has to exclude it as well, as onMachineStateInfoEvent does.
bool MachineStatus::isKnownState(int state)
{
    if (state == LaserDef::UNKNOWN)
        return true;
    for (const auto& entry : kStateWords) {
        if (entry.state == state)
            return true;
    }
    return false;
}

// The order of the checks is the precedence: no connection hides everything else, and a starting
// job hides the controller's state. A connected machine in IDLE with a job in Job::Starting reads
// "Starting", not "Idle". A state without a row, UNKNOWN included, falls through to the last word.
QString MachineStatus::text() const
{
    if (!connected)
        return QCoreApplication::translate(kStatusContext, kOfflineWord);
    if (job == Job::Starting)
        return QCoreApplication::translate(kStatusContext, kStartingWord);
    for (const auto& entry : kStateWords) {
        if (entry.state == state)
            return QCoreApplication::translate(kStatusContext, entry.word);
    }
    return QCoreApplication::translate(kStatusContext, kUnknownWord);
}

double MachinePosition::shownMachine(int axis, double mmPerUnit) const
{
    return machine.at(axis) / unitOfAxis(axis, mmPerUnit);
}

// Both values are in millimetres, so the offset is taken off before the unit is applied: machine
// 100 and offset 49.2 at 25.4 mm per unit show 2.
double MachinePosition::shownWork(int axis, double mmPerUnit) const
{
    return (machine.at(axis) - offset.at(axis)) / unitOfAxis(axis, mmPerUnit);
}

// A total of 0 gives 0 rather than a division by zero. The factor 100.0 keeps the arithmetic in
// floating point, so 1 of 3 gives about 33.3. The result is not capped at 100.
double MachineProgress::sentPercent() const { return total > 0 ? sent * 100.0 / total : 0.0; }

MachineReadoutFeed::MachineReadoutFeed(QObject* parent) : QObject(parent)
{
    // The handlers are named as text, so the compiler does not notice when one is renamed without
    // its row here.
    const std::pair<const char*, const char*> subscriptions[] = {
        {"DeviceCoordInfo", "onDeviceCoordInfoEvent"},     {"MachineStateInfo", "onMachineStateInfoEvent"},
        {"FileLineCountInfo", "onFileLineCountInfoEvent"}, {"ProduceStateInfo", "onProduceStateInfoEvent"},
        {"WindowConnect", "onWindowConnectEvent"},         {"MachineSettingsInfo", "onMachineSettingsInfoEvent"},
        {"SpindleStateInfo", "onSpindleStateInfoEvent"},   {"SpindleSpeedInfo", "onSpindleSpeedInfoEvent"},
        {"LaserModeInfo", "onLaserModeInfoEvent"},
    };
    // Each subscription is the feed's child: it leaves the bus with the feed.
    for (const auto& [topic, method] : subscriptions)
        (new FluEvent(QLatin1String(topic), QLatin1String(method), this))->registerAndInit();
}

MachineReadoutFeed::~MachineReadoutFeed() = default;

// Reads the window afresh on every call and keeps no copy, so the connection, state and job phase
// are those the window holds at that moment.
MachineStatus MachineReadoutFeed::status()
{
    const MachineReadoutWindow* window = MachineReadoutWindow::get();
    if (!window)
        return {};
    const bool connected = window->getDeviceConnectType() == LaserDef::CONNECTED;
    return {connected, window->getDeviceMachineState(), jobOf(window->getDeviceProduceState().phase)};
}

// When not asked, it answers Idle without looking at the window.
MachineStatus::Job MachineReadoutFeed::askedJob(bool asked) { return asked ? status().job : MachineStatus::Job::Idle; }

MachineStatus::Job MachineReadoutFeed::jobOf(LaserDef::JobPhase phase)
{
    using Job = MachineStatus::Job;
    // Without a default label, compilers that check enum switches can point out a phase added
    // later; the return after the switch covers a value outside the enumerators.
    switch (phase) {
    case LaserDef::JobPhase::Idle:
        return Job::Idle;
    case LaserDef::JobPhase::Starting:
    case LaserDef::JobPhase::Resting:
        return Job::Starting;
    case LaserDef::JobPhase::Held:
    case LaserDef::JobPhase::Refused:
        return Job::Paused;
    case LaserDef::JobPhase::Streaming:
    case LaserDef::JobPhase::ToolChange:
    case LaserDef::JobPhase::Ending:
    case LaserDef::JobPhase::Closing:
        return Job::Running;
    }
    return Job::Idle;
}

bool MachineReadoutFeed::laserModeOn()
{
    const MachineReadoutWindow* window = MachineReadoutWindow::get();
    return window && window->isMachineLaserModeOn();
}

// The shift is zero while offline or without a window. A coordinate list shorter than two entries
// counts as 0 for what it lacks.
QPointF MachineReadoutFeed::jobShift(const LC_JobPlacement& placement)
{
    const MachineReadoutWindow* window = MachineReadoutWindow::get();
    if (!status().connected || !window)
        return QPointF();
    const QList<double> machine = window->getDeviceMachineCoord();
    const QList<double> offset = window->getDeviceStoredCoord();
    const RS_Vector shift = placement.drawingShift(RS_Vector(machine.value(0), machine.value(1)),
                                                   RS_Vector(offset.value(0), offset.value(1)));
    return QPointF(shift.x, shift.y);
}

// The event only says that something changed; the numbers come from the window. An axis missing
// from either list is reported as 0.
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
    const int state = window ? window->getDeviceMachineState() : LaserDef::UNKNOWN;
    emit machineStateChanged(state);
    emit statusChanged(status());
    // UNKNOWN and states without a word leave reportedState alone, so a hold followed by UNKNOWN
    // and then by a state that is no hold still counts as released.
    if (state == LaserDef::UNKNOWN || !MachineStatus::isKnownState(state))
        return;
    const bool released = Controller::isHoldState(reportedState) && !Controller::isHoldState(state);
    // Stored before holdReleased goes out, so a slot that leads back into this handler compares
    // with the new state.
    reportedState = state;
    if (released)
        emit holdReleased();
}

void MachineReadoutFeed::onWindowConnectEvent(QVariantMap) { emit statusChanged(status()); }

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
    // Sent before the early return below, so views still hear of a job that is starting.
    emit statusChanged(status());
    // A job still starting has neither started nor ended, whatever the flags of the job before say.
    if (jobOf(state.phase) == MachineStatus::Job::Starting)
        return;
    // Nothing here remembers what was already told: each event with the job unfinished and moving
    // emits jobStarted, and each finished one emits jobEnded. Listeners must bear repeats.
    if (state.finished != 1) {
        if (state.moving != 0)
            emit jobStarted();
        return;
    }
    if (state.status == ProduceState::kJobCompleted)
        emit jobEnded(JobEnd::Completed);
    else
        emit jobEnded(state.status == ProduceState::kJobNotStarted ? JobEnd::NotStarted : JobEnd::CutOff);
}

void MachineReadoutFeed::onMachineSettingsInfoEvent(QVariantMap) { emit machineSettingsChanged(); }

// An event without "On" reads as switched off, because an empty QVariant converts to false.
void MachineReadoutFeed::onSpindleStateInfoEvent(QVariantMap data)
{
    emit spindleSwitched(data.value(QStringLiteral("On")).toBool());
}

// A missing "Speed", or one that is not a number, is passed on as 0.
void MachineReadoutFeed::onSpindleSpeedInfoEvent(QVariantMap data)
{
    emit spindleSpeedTold(data.value(QStringLiteral("Speed")).toInt());
}

// Passes on the flag the event carries, whereas laserModeOn() asks the window.
void MachineReadoutFeed::onLaserModeInfoEvent(QVariantMap data)
{
    emit laserModeChanged(data.value(QStringLiteral("On")).toBool());
}
