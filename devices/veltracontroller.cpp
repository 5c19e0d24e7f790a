// The vendor controller: every library call is queued to the controller's thread, so that the GUI's commands,
// the status poll and a job never reach the one link at the same time; the poll skips its tick while a job is
// written, posts what changed, keeps the last good values and tells the user once when the link is lost.
#include "veltracontroller.h"

#include <QFileInfo>
#include <QMutexLocker>
#include <optional>
#include <QRegularExpression>
#include <QThread>

#include "controllerhost.h"
#include "laserdef.h"
#include "lc_deviceslog.h"
#include "rs_units.h"
#include "veltralink.h"

#include <boost/asio/ip/address.hpp>

namespace {
// The library's axis numbers: 5 moves X and Y together; modes move to a position or by a distance.
constexpr int kAxisXY = 5;
constexpr int kMoveTo = 0;
constexpr int kMoveBy = 2;
} // namespace

VeltraController::VeltraController(QObject* parent) : Controller(parent)
{
    // The timer stays on the constructing thread; each tick queues one poll to the link's thread.
    connect(&statusTimer, &QTimer::timeout, &hostContext, [this] {
        if (!pollQueued.exchange(true))
            onLink([this] { onTimerStateQuery(); });
    });
}

VeltraController::~VeltraController()
{
    statusTimer.stop();
    // The link is closed on its own thread after whatever is still queued there, before the members go.
    if (workerThread && workerThread->isRunning() && QThread::currentThread() != workerThread) {
        QMetaObject::invokeMethod(
            this, [this] { closeLink(); }, Qt::BlockingQueuedConnection);
        workerThread->quit();
        workerThread->wait();
    } else if (isOpen()) {
        closeLink();
    }
    // Destroyed on its own thread, or with that thread stopped: its loop ends with it.
    if (workerThread)
        workerThread->quit();
}

void VeltraController::moveBackThread()
{
    workerThread = new QThread(this);
    moveToThread(workerThread);
    workerThread->start(QThread::InheritPriority);
}

int VeltraController::linkNumberOf(const QString& portName)
{
    if (portName.isEmpty())
        return 0;
    static const QRegularExpression windowsName(QStringLiteral("^com(\\d+)$"));
    static const QRegularExpression serialDevice(QStringLiteral("^ttyUSB(\\d+)$"));
    bool ok = false;
    const QRegularExpressionMatch com = windowsName.match(portName.toLower());
    if (com.hasMatch()) {
        const int number = com.captured(1).toInt(&ok);
        return ok ? number : -1;
    }
    const QRegularExpressionMatch device = serialDevice.match(QFileInfo(portName).fileName());
    if (device.hasMatch()) {
        const int number = device.captured(1).toInt(&ok);
        return ok ? number + kFirstSerialLink : -1;
    }
    return -1;
}

int VeltraController::keyCode(const QString& axis, bool pressed)
{
    struct Key {
        const char* axis;
        int down;
        int up;
    };
    static constexpr Key kKeys[] = {{"X+", 17, 1}, {"X-", 16, 0}, {"Y+", 18, 2},
                                    {"Y-", 19, 3}, {"Z+", 20, 4}, {"Z-", 21, 5}};
    for (const Key& key : kKeys) {
        if (axis == QLatin1String(key.axis))
            return pressed ? key.down : key.up;
    }
    return 0;
}

// --- Threads ---

void VeltraController::onLink(std::function<void()> work)
{
    QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

void VeltraController::toHost(std::function<void()> report)
{
    QMetaObject::invokeMethod(&hostContext, std::move(report), Qt::QueuedConnection);
}

template <class Call> int VeltraController::call(Call libraryCall)
{
    if (probe)
        probe(true);
    const int result = libraryCall();
    if (probe)
        probe(false);
    return result;
}

void VeltraController::announce(bool ok, const QString& success, const QString& failure)
{
    toHost([this, ok, success, failure] {
        if (host)
            host->showToast(ok, ok ? success : failure);
    });
}

// --- Link ---

// The address the user gave: a network address opens the UDP link; a port name or path the USB or serial link.
void VeltraController::onCmdOpenClicked(bool reset)
{
    Q_UNUSED(reset)
    boost::system::error_code notAddress;
    boost::asio::ip::make_address(linkAddress.toStdString(), notAddress);
    if (!linkAddress.isEmpty() && !notAddress) {
        enterLink(LinkPhase::Opening);
        onLink([this, address = linkAddress.toLatin1()] { openLink(kNetwork, 0, address); });
        return;
    }
    const QString name = !linkAddress.isEmpty() ? linkAddress : portInfo.isNull() ? QString() : portInfo.portName();
    const int number = linkNumberOf(name);
    if (number < 0) {
        // A port the library has no number for would never open: say so instead of staying silent.
        if (host) {
            host->showToast(
                false, tr("The controller cannot be reached through %1: choose its USB or serial port.").arg(name));
            host->updateConnectStateInfo(false);
        }
        return;
    }
    enterLink(LinkPhase::Opening);
    onLink([this, number] { openLink(kUsbOrSerial, number, QByteArray()); });
}

void VeltraController::openLink(int mode, int number, const QByteArray& address)
{
    const int result = call([&] { return VT_Open(mode, number, address.isEmpty() ? nullptr : address.constData()); });
    enterLink(result == 0 ? LinkPhase::Ready : LinkPhase::Closed);
}

void VeltraController::onCmdCloseClicked()
{
    statusTimer.stop();
    onLink([this] { closeLink(); });
}

void VeltraController::closeLink()
{
    call([] { return VT_Close(); });
    // Nothing more is heard of a frame on a closed link.
    enterFrame(FrameStep::None);
    enterLink(LinkPhase::Closed);
}

void VeltraController::enterFrame(FrameStep next) { frame.enter(next, {}); }

void VeltraController::enterLink(LinkPhase next)
{
    const LinkPhase before = link.enter(next, {});
    const bool opened = before == LinkPhase::Opening;
    switch (next) {
    case LinkPhase::Ready:
        if (!opened) {
            // The controller answers again: the pages show the link as they did.
            toHost([this] {
                if (host)
                    host->updateConnectStateInfo(true);
            });
            return;
        }
        break;
    case LinkPhase::Settling:
        // The user hears once that the controller went quiet.
        toHost([this] {
            if (host) {
                host->showToast(false, tr("The controller does not answer."));
                host->updateConnectStateInfo(false);
            }
        });
        return;
    case LinkPhase::Closed:
        if (!opened)
            return;
        break;
    default:
        return;
    }
    // The open ended, one way or the other.
    const bool ok = next == LinkPhase::Ready;
    announce(ok, tr("Connection successful"), tr("Connection failed"));
    toHost([this, ok] {
        if (host)
            host->updateConnectStateInfo(ok);
        // A second open restarts the poll rather than adding one.
        statusTimer.stop();
        if (ok) {
            statusTimer.start(kPollIntervalMs);
            emit linkOpened();
        }
    });
}

// --- Commands ---

void VeltraController::onCmdHomeClicked(const MachinePass&)
{
    onLink([this] { announce(call([] { return VT_HomeXY(); }) == 0, tr("Homing done"), tr("Homing failed")); });
}

void VeltraController::onCmdTouchClicked(const MachinePass&)
{
    onLink([this] { announce(call([] { return VT_FocusZ(); }) == 0, tr("Focusing done"), tr("Focusing failed")); });
}

void VeltraController::onCmdFrameClicked(LC_JobPlacement::From from, double startX, double startY, double minX,
                                         double minY, double maxX, double maxY, const MachinePass&)
{
    struct Move {
        double a;
        double b;
    };
    QList<Move> moves;
    int mode = kMoveTo;
    // The controller's own user origin is not known here: only its points or the head's place are framed from.
    if (from == LC_JobPlacement::From::Machine) {
        moves = {{minX, minY}, {maxX, minY}, {maxX, maxY}, {minX, maxY}, {minX, minY}};
    } else {
        // From the head's place round the frame and back to it.
        mode = kMoveBy;
        moves = {{minX - startX, minY - startY},
                 {maxX - minX, 0.0},
                 {0.0, maxY - minY},
                 {minX - maxX, 0.0},
                 {0.0, minY - maxY},
                 {startX - minX, startY - minY}};
    }
    // On the machine from now on: the gate lets nothing else through until the head has traced it.
    enterFrame(FrameStep::Sending);
    onLink([this, moves, mode] {
        for (const Move& move : moves)
            call([&] { return VT_AxisMove(kAxisXY, mode, move.a, move.b); });
        enterFrame(FrameStep::Tracing);
    });
}

void VeltraController::onCmdProduceStartClicked(const QString& path, const MachinePass&)
{
    // The job is on the controller already: it was written through writeJob.
    Q_UNUSED(path)
}

void VeltraController::onCmdProducePauseClicked(bool pause)
{
    if (pause) {
        onLink([this] {
            if (call([] { return VT_PauseProcess(); }) == 0)
                enterJobFrom(LaserDef::JobPhase::Streaming, LaserDef::JobPhase::Held);
        });
    } else {
        onLink([this] {
            if (call([] { return VT_RestoreProcess(); }) == 0)
                enterJobFrom(LaserDef::JobPhase::Held, LaserDef::JobPhase::Streaming);
        });
    }
}

void VeltraController::enterJobFrom(LaserDef::JobPhase from, LaserDef::JobPhase to)
{
    QMutexLocker lock(&stateMutex);
    if (job == from)
        enterJob(to);
}

void VeltraController::enterJob(LaserDef::JobPhase next)
{
    job.enter(next, {});
    // The end is told with the poll's read that found it, and the flags read there.
    if (next == LaserDef::JobPhase::Idle)
        return;
    // The pages show it running, or offer Resume or Pause, from now on.
    toHost([this] {
        if (host)
            host->updateProduceStateInfo();
    });
}

void VeltraController::onCmdProduceStopClicked()
{
    onLink([this] {
        stopAsked = true;
        call([] { return VT_StopProcess(); });
    });
}

void VeltraController::onCmdMovePositionClicked(double x, double y, const MachinePass&)
{
    onLink([this, x, y] {
        if (call([&] { return VT_AxisMove(kAxisXY, kMoveTo, x, y); }) != 0)
            qCWarning(lcDevices) << "VT_AxisMove Error";
    });
}

void VeltraController::onCmdModifySpeed(double speed)
{
    onLink([this, speed] {
        if (call([&] { return VT_SetEngVel(RS_Units::perMinuteToPerSecond(speed)); }) != 0)
            qCWarning(lcDevices) << "VT_SetEngVel Error";
    });
}

void VeltraController::jogStep(const QString& axis, bool pressed)
{
    const int code = keyCode(axis, pressed);
    onLink([this, code, pressed] {
        // The speed goes before every key: a frame or move may have set another since.
        if (call([] { return VT_SetEngVel(kJogSpeed); }) != 0) {
            qCWarning(lcDevices) << "VT_SetEngVel Error";
            return;
        }
        if (pressed && call([code] { return VT_KeyDown(code); }) != 0)
            qCWarning(lcDevices) << "VT_KeyDown Error";
        if (!pressed && call([code] { return VT_KeyUp(code); }) != 0)
            qCWarning(lcDevices) << "VT_KeyUp Error";
    });
}

void VeltraController::jogKey(char axis, bool plus, bool pressed)
{
    // The controller has keys for X, Y and Z only.
    if (axis != 'X' && axis != 'Y' && axis != 'Z')
        return;
    jogStep(QString(QLatin1Char(axis)) + QLatin1Char(plus ? '+' : '-'), pressed);
}

// --- Job ---

void VeltraController::writeJob(const JobWriter& writer, const MachinePass&)
{
    onLink([this, writer] {
        enter(LinkWork::WritingJob);
        QString error;
        const bool ok = call([&] { return writer(error) ? 0 : 1; }) == 0;
        enter(LinkWork::Polling);
        if (!ok) {
            // The pages leave their running look: this job has ended before it began.
            noteJobStart(false);
            toHost([this, error] {
                if (!host)
                    return;
                host->updateProduceStateInfo();
                host->reportProblem(tr("The job did not reach the controller: %1").arg(error));
            });
            return;
        }
        // A new job runs: its end is reported when the controller says so, once.
        QMutexLocker lock(&stateMutex);
        produceState = ProduceState{1, 0, 0};
        fileLineCount = {kProgressScale, 0, 0};
        stopAsked = false;
        enterJob(LaserDef::JobPhase::Streaming);
    });
}

// --- Status ---

QList<double> VeltraController::getMachineCoord() const
{
    QMutexLocker lock(&stateMutex);
    return machineCoord;
}

MachineModalState VeltraController::plannedState() const
{
    // Nothing but where the head was last reported.
    MachineModalState state;
    const QList<double> head = getMachineCoord();
    state.seedPosition({head.value(0), head.value(1), head.value(2)});
    return state;
}

ProduceState VeltraController::getProduceState() const
{
    QMutexLocker lock(&stateMutex);
    ProduceState state = produceState;
    state.phase = job;
    state.linesAll = fileLineCount.value(0);
    state.linesSent = fileLineCount.value(1);
    state.linesAnswered = fileLineCount.value(2);
    return state;
}

// The job's phase is shared with the link's thread: noted under the lock.
void VeltraController::noteJobStart(bool taken)
{
    QMutexLocker lock(&stateMutex);
    if (taken) {
        if (job != LaserDef::JobPhase::Idle)
            return;
        // A new job's record: the one before it has ended and was told then, not again at this start.
        produceState = ProduceState{};
        enterJob(LaserDef::JobPhase::Starting);
        return;
    }
    if (job != LaserDef::JobPhase::Idle && job != LaserDef::JobPhase::Starting)
        return;
    produceState = ProduceState{0, ProduceState::kJobNotStarted, 1};
    enterJob(LaserDef::JobPhase::Idle);
}

const MachineTranscript& VeltraController::getTranscript() const
{
    static const MachineTranscript none;
    return none;
}

void VeltraController::onTimerStateQuery()
{
    pollQueued = false;
    // A job being written holds the link; its records must not be split by a status read.
    if (isWritingJob() || !isOpen())
        return;
    poll();
}

void VeltraController::poll()
{
    double position[3] = {0.0, 0.0, 0.0};
    bool read = true;
    for (int axis = 0; axis < 3 && read; ++axis)
        read = call([&] { return VT_GetAxisPos(axis + 1, &position[axis]); }) == 0;
    structMachineStatus status{};
    read = read && call([&] { return VT_GetMachineStauts(&status); }) == 0;
    double progress = 0.0;
    // A held job is still the controller's: its end is read as a running one's.
    const bool jobRunning = jobPhase() == LaserDef::JobPhase::Streaming || jobPhase() == LaserDef::JobPhase::Held;
    const bool progressRead = read && jobRunning && call([&] { return VT_ReadProgress(&progress); }) == 0;

    if (!read) {
        // The last good values stay. A frame is no longer known to be traced: kept on, it would hold the link (and
        // every command) for a controller that may never answer again.
        enterFrame(FrameStep::None);
        if (linkPhase() == LinkPhase::Ready)
            enterLink(LinkPhase::Settling);
        return;
    }
    if (linkPhase() == LinkPhase::Settling)
        enterLink(LinkPhase::Ready);
    const ProduceState state{status.moving, status.status1, status.status2};
    bool stateChanged = false;
    bool progressChanged = false;
    std::optional<LaserDef::JobEnding> ended;
    {
        QMutexLocker lock(&stateMutex);
        machineCoord[0] = position[0];
        machineCoord[1] = position[1];
        machineCoord[2] = position[2];
        stateChanged = state.moving != produceState.moving || state.status != produceState.status
            || state.finished != produceState.finished;
        produceState = state;
        if (state.finished == 1 && jobRunning) {
            enterJob(LaserDef::JobPhase::Idle);
            ended = stopAsked ? LaserDef::JobEnding::Stopped : LaserDef::JobEnding::Finished;
            fileLineCount[1] = kProgressScale;
            progressChanged = true;
        } else if (progressRead) {
            const int done = qBound(0, static_cast<int>(progress * 10.0 + 0.5), kProgressScale);
            progressChanged = done != fileLineCount[1];
            fileLineCount[1] = done;
        }
    }
    const bool moving = state.moving != 0;
    // Read after the frame's last move was sent (both run on this thread, in order): at rest, the frame is done.
    if (!moving && frame == FrameStep::Tracing)
        enterFrame(FrameStep::None);
    toHost([this, stateChanged, progressChanged, moving, ended] {
        if (!host)
            return;
        // The pages' word for the machine, and their Start, which waits for a machine at rest.
        enterMachineState(moving ? LaserDef::RUN : LaserDef::IDLE);
        host->updateCoordInfo();
        if (progressChanged)
            host->updateFileLineCountInfo();
        if (stateChanged)
            host->updateProduceStateInfo();
        if (ended)
            host->jobEnded(*ended, {});
    });
}
