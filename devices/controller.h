// The base of every machine controller: one virtual operation per machine command (those that never move nor power
// are ControllerCommandsWithoutPass; every other takes the machine rules' pass), what every controller reports back
// (position, work offset, machine state; the link's and job's phases as each controller keeps them), and the settings
// later commands read.
#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointF>
#include <QSerialPortInfo>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "controllercommandswithoutpass.h"
#include "controllerhost.h"
#include "enteronly.h"
#include "laserdef.h"
#include "lc_jobplacement.h"
#include "lc_machinegeometry.h"
#include "lc_motionlimits.h"
#include "machinebutton.h"
#include "machinemodalstate.h"
#include "machinepass.h"
#include "machinetranscript.h"

class ControllerHost;
class ControllerPort;

class Controller : public QObject, public ControllerCommandsWithoutPass {
    Q_OBJECT
public:
    // The link's steps, shared by every controller as far as they mean the same: a controller that opens its link on
    // a thread of its own is Opening until it answers; one on the serial port reads what waited in the port first
    // (Settling), resets the machine and waits for its greeting, reads its settings and then its modes and offsets
    // (after every reset again). Lines go out from ReadingSettings on; commands need an open link.
    enum class LinkPhase { Closed, Opening, Settling, Resetting, ReadingSettings, ReadingModes, Ready };

    // The values the user chose that later commands read when they come: the jog step and feed, the probe step,
    // safe height and feed, and whether a frame traces with the low beam (the frame itself is checked with it).
    // Callers set them whole.
    struct CommandSettings {
        double jogXYStep = 10.0;
        double jogZStep = 10.0;
        double jogFeed = 6000.0;
        double probeStep = 10.0;
        double probeSafeHeight = 10.0;
        int probeFeed = 120;
        bool frameLowBeam = false;
    };

    explicit Controller(QObject* parent = nullptr);
    ~Controller() override = default;

    // What the controller reports to (the main window in the program); null reports nothing.
    void setHost(ControllerHost* newHost) { host = newHost; }
    ControllerHost* getHost() const { return host; }
    // Where the controller's bytes go (the station's port); null writes nothing.
    void setMachinePort(ControllerPort* port) { machinePort = port; }

    // The link is open (it may still be reading the machine): commands go to it.
    bool isOpen() const;
    bool isClose() const { return !isOpen(); }
    // The link's step, which the controller keeps where it changes it.
    virtual LinkPhase linkPhase() const = 0;
    // The machine state is a hold of its motion: a feed hold, stopping or complete, or one of the door's.
    static bool isHoldState(int state);
    // Where the job stands on this controller, as the pages see it.
    virtual LaserDef::JobPhase jobPhase() const = 0;
    // A frame is on the machine: passed and not yet traced whole (its beam off where it had one). A controller that
    // traces its frames at once has none on it between commands.
    virtual bool frameOnMachine() const { return false; }
    // How the machine's settings stand: being read as the link opens (settingsRead follows, empty when they could not
    // be), and known, read from it so the rules can judge the machine as it is. A controller that reads no settings
    // from its machine reads none on opening and goes by the device's alone.
    struct MachineSettingsRead {
        bool readingOnOpen = false;
        bool known = true;
    };
    virtual MachineSettingsRead machineSettingsRead() const { return {}; }
    // The values later commands read, set whole; the machine rules read them too before a command is sent.
    void setCommandSettings(const CommandSettings& values) { pushedSettings = values; }
    const CommandSettings& commandSettings() const { return pushedSettings; }
    // The spindle's speed and state, which the rules read as well.
    int getSpindleSpeed() const { return spindleSpeed; }
    bool getSpindleOn() const { return spindleOn; }
    // A homing or an unlock is on its way to the machine, not answered yet: the lock it lifts holds only until then.
    virtual bool liftingLock() const { return false; }
    // The machine's lock (alarm) as the user is told of it, with the ways out it leaves (reset first, or an unlock
    // that asks its caution where the position is lost); none while it is not locked, or where the controller does
    // not say.
    virtual std::optional<MachineLock> machineLock() const { return std::nullopt; }
    // A stop after a hold (onCmdStopHeldClicked) waits for the machine to stand still: its reset is not written yet.
    virtual bool stoppingAfterHold() const { return false; }
    // The spindle's speed as the machine's last status report gave it (0: stopped, or not reported).
    int reportedSpindleSpeed() const { return reportedSpindle; }
    // The mode's lines streamed before and after a program whose file holds none of them.
    struct JobScripts {
        QString start;
        QString end;
    };
    virtual JobScripts jobScripts() const = 0;
    QSerialPortInfo getPortInfo() const { return portInfo; }

    virtual void handleMessage(const QString& line) {}
    void handleByteArray(const QByteArray& bytes) {}
    void setPortInfo(const QSerialPortInfo& info) { portInfo = info; }
    // The port or address as the user gave it, read by controllers that open their link themselves.
    void setLinkAddress(const QString& address) { linkAddress = address; }
    virtual QList<double> getMachineCoord() const { return machineCoord; }
    QList<double> getStoredCoord() const { return storedCoord; }
    // The machine has reported its work offset (getStoredCoord) since this controller was made.
    bool knowsWorkOffset() const { return workOffsetKnown; }
    // The job's flags and its line counts, with the job's phase as the pages show it.
    virtual ProduceState getProduceState() const = 0;
    // Taken: Start was taken for a job that is not streaming yet (a question open, the laser mode being set, the job
    // being written), so the pages say it is starting; only a controller without a job takes it. Not taken: a job
    // refused before any of it reached the machine has ended without starting; a job the machine runs is not touched.
    virtual void noteJobStart(bool taken) = 0;
    int getMachineState() const { return machineState; }

    // The lines a button writes to the machine now, built here alone: the station measures them as the same lines
    // typed, one after another, and the button's command then writes exactly them. None where the button is no line
    // of this controller's (a link call, a bracketed word written raw): the station measures its road instead.
    virtual std::optional<QStringList> buttonLines(const MachineButton&) const { return std::nullopt; }

    // --- Commands that move the machine or turn on its power: only with the machine rules' pass ---
    virtual void onCmdHomeClicked(const MachinePass&) {}
    // The alarm lock lifted: it moves nothing, and never reaches a machine that runs a job.
    virtual void onCmdUnlockClicked(const MachinePass&) {}
    // The work zero of X and Y (axis 0) or of one axis ('X', 'Y', 'Z'): where the head stands, or at a machine
    // position of that axis (at). Later moves count from it.
    virtual void onCmdZeroClicked(char axis, std::optional<double> at, const MachinePass&) {}
    // Focus, or the touch-off of the surface below the head.
    virtual void onCmdTouchClicked(const MachinePass&) {}
    // Traces the box from (minX, minY) to (maxX, maxY) once round, its corners counted from where from says; from the
    // head the frame begins and ends at (startX, startY), which stands for the head's place.
    virtual void onCmdFrameClicked(LC_JobPlacement::From from, double startX, double startY, double minX, double minY,
                                   double maxX, double maxY, const MachinePass&)
    {}
    // The head to the work origin along X and Y (axis 0) or one axis ('X', 'Y', 'Z').
    virtual void onCmdMoveOriginClicked(char axis, const MachinePass&) {}
    // A probe step toward the axis's ('X', 'Y', 'Z') plus or minus end, on the machine's own axis.
    virtual void onCmdProbeClicked(char axis, bool plus, const MachinePass&) {}
    virtual void onCmdSpindleOn(const MachinePass&) {}
    // A spindle turning is sent the speed; one that is off keeps it for when it is switched on.
    virtual void onCmdSpindleSpeedChanged(int speed, const MachinePass&) { spindleSpeed = speed; }
    virtual void onCmdProduceStartClicked(const QString& path, const MachinePass&) {}
    // A program's lines as the page that loaded them measured them: exactly these are streamed.
    virtual void onCmdProduceProgramClicked(const QStringList& lines, const MachinePass&) {}
    virtual void onCmdSendMessageClicked(const QString& line, const MachinePass&) {}
    virtual void onCmdChangeToolClicked(int tool, const MachinePass&) {}
    // Stores a program on the mill, which runs it from there as a job: checked as the job would be.
    virtual void onCmdSendFileClicked(const QString& file, const QString& target, const MachinePass&) {}
    // Switches the machine between laser and spindle use.
    virtual void onCmdActiveLaserClicked(bool on, const MachinePass&) {}
    // The machine's laser mode ($32) as the program meets it for the work laid out, with why: the switch's line,
    // judged as the switch is.
    virtual void writeLaserMode(bool on, const QString& why, const MachinePass&) {}
    virtual void onCmdMovePositionClicked(double x, double y, const MachinePass&) {}
    // The jog key's event that moves the machine, on the machine's own axis ('X', 'Y', 'Z', 'A'): its release on a
    // controller that steps, its press on one that moves while the key is held (jogsOnRelease).
    virtual void jogMove(char axis, bool plus, const MachinePass&) {}
    // A job written straight to the controller (controllers that own their link); others have none to write.
    using JobWriter = std::function<bool(QString& error)>;
    virtual void writeJob(const JobWriter& writer, const MachinePass&) {}

    // Lines written while a reason is set are the program's own, not the user's: each is told with it, and its
    // answer shown.
    virtual void setOwnReason(const QString& why) = 0;
    // Which of a jog key's events moves the machine: its release (a step), or its press (moving until the release,
    // which stops it).
    virtual bool jogsOnRelease() const { return true; }
    // The lines typed and sent on the program's own to this connection's machine, and their answers, for the
    // console. GUI thread only.
    virtual const MachineTranscript& getTranscript() const = 0;
    // The device's rotary geometry, handed down together.
    void setMachineSettings(const LC_MachineGeometry& machine) { geometry = machine; }
    // The machine's rate and acceleration limits, for the job's time; none known by default.
    virtual LC_MotionLimits motionLimits() const { return LC_MotionLimits(); }
    // The machine's G-code state once every line given to it so far is done: what it took (the head where it was
    // last reported on the axes no line it took places), with the lines written and waiting applied in their order.
    virtual MachineModalState plannedState() const = 0;

signals:
    // The machine's settings as it printed them ("$n=value"), by number, once the link has read the machine whole
    // (on connecting, and again after every reset); empty when the query went unanswered.
    void settingsRead(const QMap<int, QString>& settings);
    // A setting written to the machine ("$n=value") that it accepted with "ok": what it holds from now on.
    void settingsAccepted(const QMap<int, QString>& settings);
    // A controller that opens its link itself (on a thread of its own) has opened it: the machine answers.
    void linkOpened();
    // A setting written to the machine that it refused: it keeps the value it had.
    void settingsRefused(const QMap<int, QString>& settings);
    // The laser switch's line was answered: on, it turns laser use on; taken, the machine answered "ok" (refused, it
    // stays as it was).
    void laserSwitchAnswered(bool on, bool taken);

public:
    // A Y length of the job as its axis word, and the feed of a move, as the job writer converts them.
    double lengthToDegree(double length) const { return geometry.lengthToDegree(length); }
    double speedToDegree(QPointF from, QPointF to, double feed) const
    {
        return geometry.speedToDegree(to.x() - from.x(), to.y() - from.y(), feed);
    }

protected:
    // The one place where the machine's state changes, from what the machine reports alone; posts
    // "MachineStateInfo" only when it changed.
    void enterMachineState(LaserDef::MachineState state);
    // The Z a frame or a go-to raises the head to before it moves in X or Y: the stock's safe height while the jobs
    // are made for a mill, none for a laser head. Read when the command comes, so the mode and stock set-up chosen
    // since count.
    static std::optional<double> travelHeight();

    ControllerHost* host = nullptr;
    ControllerPort* machinePort = nullptr;
    QSerialPortInfo portInfo;
    QString linkAddress;
    struct MachineStateKey {
    private:
        MachineStateKey() {}
        friend void Controller::enterMachineState(LaserDef::MachineState);
    };
    EnterOnly<LaserDef::MachineState, MachineStateKey> machineState{LaserDef::UNKNOWN};
    QList<double> machineCoord{0.0, 0.0, 0.0, 0.0, 0.0};
    QList<double> storedCoord{0.0, 0.0, 0.0, 0.0, 0.0};
    bool workOffsetKnown = false;
    CommandSettings pushedSettings;
    // The rotary settings the device pushes down.
    LC_MachineGeometry geometry;
    bool spindleOn = false;
    int spindleSpeed = 12000;
    int reportedSpindle = 0;
};
