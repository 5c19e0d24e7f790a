// The vendor's laser controller cards, driven through the controller link library. The library is not
// re-entrant and blocks its caller, so every call of it (commands, the status poll, the job) runs on the
// controller's own thread, one after another; what the poll reads goes to the program on the GUI thread.
#pragma once

#include <QMutex>
#include <QObject>
#include <QTimer>
#include <atomic>
#include <functional>

#include "controller.h"
#include "enteronly.h"
#include "lc_jobplacement.h"

class QThread;

class VeltraController : public Controller {
    Q_OBJECT
public:
    static constexpr int kPollIntervalMs = 300;
    // The manual move speed of a jog key, in millimetres per second.
    static constexpr double kJogSpeed = 200.0;
    // The controller reports its job's progress in tenths of a percent.
    static constexpr int kProgressScale = 1000;
    // The library's link modes.
    static constexpr int kUsbOrSerial = 0;
    static constexpr int kNetwork = 1;
    // Serial device n of the system is the library's link number n + 3; 0 to 2 select USB.
    static constexpr int kFirstSerialLink = 3;

    explicit VeltraController(QObject* parent = nullptr);
    ~VeltraController() override;

    // The library's link number of a port name: no port 0 (USB), "COMn" n, a serial device "ttyUSBn" (with or
    // without its folder) n + 3; -1 for a name the library cannot reach.
    static int linkNumberOf(const QString& portName);

    // Its library calls block: they run on a thread of the controller's own, which this starts.
    void moveBackThread();
    QThread* linkThread() const { return workerThread; }

    LinkPhase linkPhase() const override { return link; }
    LaserDef::JobPhase jobPhase() const override { return job; }
    // A frame is on the controller from its command until a status read after its last move finds the head at rest
    // (or the link closes, or the controller stops answering).
    bool frameOnMachine() const override { return frame.now() != FrameStep::None; }
    QList<double> getMachineCoord() const override;
    ProduceState getProduceState() const override;
    void noteJobStart(bool taken) override;
    // The controller takes no G-code: no modes, no lines of text, no start and end lines.
    MachineModalState plannedState() const override;
    const MachineTranscript& getTranscript() const override;
    JobScripts jobScripts() const override { return {}; }
    void setOwnReason(const QString&) override {}

    void onCmdOpenClicked(bool reset) override;
    void onCmdCloseClicked() override;
    void onCmdProducePauseClicked(bool pause) override;
    void onCmdProduceStopClicked() override;
    // speed in millimetres per minute; the library takes millimetres per second.
    void onCmdModifySpeed(double speed) override;
    void onCmdHomeClicked(const MachinePass&) override;
    void onCmdTouchClicked(const MachinePass&) override;
    void onCmdFrameClicked(LC_JobPlacement::From from, double startX, double startY, double minX, double minY,
                           double maxX, double maxY, const MachinePass&) override;
    void onCmdProduceStartClicked(const QString& path, const MachinePass&) override;
    void onCmdMovePositionClicked(double x, double y, const MachinePass&) override;
    void writeJob(const JobWriter& writer, const MachinePass&) override;
    // A key held moves the head until it is let go: its press moves, its release stops.
    bool jogsOnRelease() const override { return false; }
    void jogMove(char axis, bool plus, const MachinePass&) override { jogKey(axis, plus, true); }
    void jogStop(char axis, bool plus) override { jogKey(axis, plus, false); }

    // The key code of a jog direction ("X+" ... "Z-") pressed or released; 0 for any other text.
    static int keyCode(const QString& axis, bool pressed);

    // Tests watch every library call: probe(true) before it, probe(false) after it, on the calling thread.
    void setCallProbe(std::function<void(bool)> newProbe) { probe = std::move(newProbe); }
    bool isWritingJob() const { return linkWork == LinkWork::WritingJob; }

private:
    // The status poll's tick, queued from the poll timer to the link's thread.
    void onTimerStateQuery();
    // What the link's thread is busy with: the poll, or a job being written, which holds the link.
    enum class LinkWork { Polling, WritingJob };

    // The one place where the link's work changes.
    void enter(LinkWork next) { linkWork.enter(next, {}); }
    // Where the frame stands: none; its moves queued for the link; its moves sent, the head tracing them.
    enum class FrameStep { None, Sending, Tracing };
    // The one place where the frame's step changes; from the GUI thread as the frame comes, from the link's after.
    void enterFrame(FrameStep next);
    // A jog key's press or release on the machine's own axis.
    void jogKey(char axis, bool plus, bool pressed);
    void jogStep(const QString& axis, bool pressed);
    // Runs work on the controller's thread, after what is already queued there.
    void onLink(std::function<void()> work);
    // Runs report on the thread the controller was made on (the host's).
    void toHost(std::function<void()> report);
    // One library call, watched by the probe.
    template <class Call> int call(Call libraryCall);
    void openLink(int mode, int number, const QByteArray& address);
    void closeLink();
    void poll();
    void announce(bool ok, const QString& success, const QString& failure);
    // Every change of the link's phase, with what it tells the host: Opening while the library opens the link, Ready
    // once it opened (or its controller answers again), Settling while an open link's controller does not answer (the
    // poll goes on and commands still go; the last good values stay), Closed.
    void enterLink(LinkPhase next);
    // Every change of the job's phase; stateMutex held. The pages hear at once of a job that starts, holds or runs
    // again, and of its end with the poll's read that found it.
    void enterJob(LaserDef::JobPhase next);
    // The job's phase from one to the other (paused or resumed); a job in another phase (ended meanwhile, or none)
    // stays as it is. On the link's thread.
    void enterJobFrom(LaserDef::JobPhase from, LaserDef::JobPhase to);

    // Made on the constructing thread and kept there: the context of what goes back to the host.
    QObject hostContext;
    mutable QMutex stateMutex;
    std::function<void(bool)> probe;
    struct LinkWorkKey {
    private:
        LinkWorkKey() {}
        friend void VeltraController::enter(LinkWork);
    };
    EnterOnly<std::atomic<LinkWork>, LinkWorkKey> linkWork{LinkWork::Polling};
    // The user stopped the job that runs: its end, when the controller reports it, is a stop. Link thread only.
    bool stopAsked = false;
    // A tick that finds a poll still waiting queues no second one.
    std::atomic<bool> pollQueued{false};
    QThread* workerThread = nullptr;
    // The link's and the job's phases; read from the link's thread too.
    struct LinkKey {
    private:
        LinkKey() {}
        friend void VeltraController::enterLink(LinkPhase);
    };
    EnterOnly<std::atomic<LinkPhase>, LinkKey> link{LinkPhase::Closed};
    struct JobKey {
    private:
        JobKey() {}
        friend void VeltraController::enterJob(LaserDef::JobPhase);
    };
    EnterOnly<std::atomic<LaserDef::JobPhase>, JobKey> job{LaserDef::JobPhase::Idle};
    struct FrameKey {
    private:
        FrameKey() {}
        friend void VeltraController::enterFrame(FrameStep);
    };
    EnterOnly<std::atomic<FrameStep>, FrameKey> frame{FrameStep::None};
    // No job runs: a controller that says so is not news.
    ProduceState produceState{0, 0, 1};
    QList<int> fileLineCount{0, 0, 0};
    QTimer statusTimer;
};
