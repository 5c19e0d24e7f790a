// A machine that speaks the GRBL text protocol over the main window's serial port: its link opened in named steps,
// lines counted against the machine's receive buffer, replies and status reports read back, the machine commands
// and job streaming.
#pragma once

#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <functional>
#include <optional>

#include "controller.h"
#include "jobspindle.h"
#include "lc_jobplacement.h"
#include "machineline.h"

class GRBLController : public Controller {
    Q_OBJECT
public:
    // The machine's receive buffer holds 128 bytes; one stays free so a line never fills it completely.
    static constexpr int kBufferSize = 127;
    static constexpr int kPollIntervalMs = 300;
    // The longest line that can ever be written: it and its carriage return must fit an empty buffer.
    static constexpr int kMaxLineLength = kBufferSize - 1;
    // Realtime bytes: acted on by the machine at once, never queued or counted.
    static constexpr char kStatusQuery = MachineLine::kStatusQuery;
    static constexpr char kFeedHold = MachineLine::kFeedHold;
    static constexpr char kCycleStart = MachineLine::kCycleStart;
    static constexpr char kSoftReset = MachineLine::kSoftReset;
    static constexpr char kJogCancel = MachineLine::kJogCancel;
    // What a soft reset leaves in the sent queue until the machine's greeting answers it.
    static constexpr int kResetRecordLength = 9;
    static inline const char* kResetRecord = "[CTRL+X]";
    // Table indexes of lines that are not job lines; only the sign matters to the protocol.
    static constexpr int kPlainLine = -1;
    static constexpr int kOffsetQuery = -2;
    static constexpr int kMotionLine = -3;
    // The frame's laser-off line and its check: their refusals are retried, not shown.
    static constexpr int kLaserOffLine = -4;
    // How often switching the laser off after a frame is tried before the user is told.
    static constexpr int kLaserOffAttempts = 5;
    // The settings query of the link's opening; its reply gives the machine's S range ($30) and homing ($22).
    static constexpr int kSettingsQuery = -5;
    // The mode's end lines sent after a job: a refusal of one counts with the job's refused lines, which are told
    // once every end line is answered.
    static constexpr int kJobEndLine = -6;
    // The machine's laser mode setting.
    static constexpr int kLaserModeSetting = 32;
    // The laser switch's line (GRBL's laser mode, or the mill's own command): a refusal is told in words.
    static constexpr int kLaserSwitchLine = -7;
    // The machine's laser mode setting ($32) on and off.
    static constexpr const char* kLaserModeOnLine = "$32=1";
    static constexpr const char* kLaserModeOffLine = "$32=0";
    // The job's spindle started again before its next line (JobSpindle): not a line from outside the job.
    static constexpr int kSpindleRestartLine = -8;
    // The spindle stopped for a job's tool change.
    static constexpr int kToolSpindleLine = -12;
    // A part of a page button's fixed sequence (the touch-off): the next part waits for its "ok".
    static constexpr int kSequenceLine = -13;
    // The parser-state query of the link's opening ("$G"), answered before the offsets.
    static constexpr int kModesQuery = -9;
    // The build-info query of a connection's first read ("$I"): which of the presets' own words the firmware takes.
    static constexpr int kBuildInfoLine = -11;
    static constexpr const char* kBuildInfoQuery = "$I";
    // The machine's homing setting: where it is on, a locked machine is homed rather than unlocked.
    static constexpr int kHomingSetting = 22;
    // The line that sets the distance mode and units again after a probe or touch-off: refused (the machine in
    // alarm after a failed probe), it is sent again once the machine reports itself at rest, a few times at most.
    static constexpr int kModalRestoreLine = -10;
    static constexpr int kModalRestoreAttempts = 3;
    // Poll ticks without a status report before the query is sent again: a lost report must not end the poll.
    static constexpr int kSilentPollTicks = 3;
    // Poll ticks a job or frame waits for the machine to come to rest before it is refused (about a minute).
    static constexpr int kRestWaitTicks = 200;
    // Poll ticks the opening link waits for a status report, which shows that what waited in the port from before
    // has been read, before it resets the machine anyway (a board that restarts as its port opens answers late).
    static constexpr int kSettleWaitTicks = 10;
    // Poll ticks a reset waits for the machine's greeting before the link is used again without it.
    static constexpr int kResetWaitTicks = 10;
    // Poll ticks the settings query waits for its "ok" before it is asked again (about three seconds: a machine
    // prints its settings in well under one), and how often it is asked before the user is told that the machine's
    // settings are not known.
    static constexpr int kSettingsWaitTicks = 10;
    static constexpr int kSettingsAttempts = 3;
    // Poll ticks the modes and offsets queries wait for their answers before the link is used without them.
    static constexpr int kModesWaitTicks = 10;

    // The firmware's factory limits, which hold until the machine's own settings are read: $110-$112 (mm/min),
    // $120-$122 (mm/s²) and $11 (mm).
    static constexpr double kStockMaxRate = 500.0;
    static constexpr double kStockAcceleration = 10.0;
    static constexpr double kStockJunctionDeviation = 0.010;

    // What sendCommand did with a line.
    // Skipped: nothing was left to send once the comments (and words the firmware does not take) were gone.
    enum SendResult { Written = 0, Rejected = 1, Queued = 2, Skipped = 3 };

    // What the firmware said of itself: a plain GRBL (its build info names no options of its own, or it has none)
    // takes none of the presets' bracketed words ("[STREAM_START]", "[SET_OFFSET]"); one that greets as the vendor's
    // firmware or names options of its own takes them. Unknown until it answered.
    enum class Firmware { Unknown, Plain, OwnWords };

    explicit GRBLController(QObject* parent = nullptr);
    ~GRBLController() override;

    bool readsSettingsOnOpen() const override;
    // The job before, still waiting for its end lines' answers, is told first.
    void noteJobStarting() override;
    // Read since the last reset: its settings, and then its modes.
    bool settingsKnown() const override { return machineSettings.has_value() && link == LinkPhase::Ready; }
    Firmware firmwareKind() const { return firmware; }
    // The firmware takes the presets' bracketed words.
    bool takesOwnWords() const { return firmware == Firmware::OwnWords; }
    int bufferLength() const;

    // --- Replies ---
    void handleMessage(const QString& line) override;
    static bool dataIsReset(const QString& line);
    static bool dataIsFloating(const QString& line);
    static bool dataIsEnd(const QString& line);
    static bool dataIsMessage(const QString& line);
    static bool dataIsConnect(const QString& line);
    // A job file's lines have at least one move that feeds (G1, G2 or G3 with an axis word).
    static bool linesHaveMoves(const QStringList& lines);
    void onTimerStateQuery() override;
    LC_MotionLimits motionLimits() const override { return limits; }
    // The limits the machine's settings ("$n" by number) give; a setting missing or unreadable keeps its value
    // in base.
    static LC_MotionLimits motionLimitsOf(const QMap<int, QString>& settings, LC_MotionLimits base);
    static LC_MotionLimits stockMotionLimits();

    // --- Machine commands ---
    void onCmdOpenClicked(bool reset) override;
    void onCmdCloseClicked() override;
    void onCmdResetClicked() override;
    void grblReset() override;
    void onCmdUnlockClicked() override;
    void onCmdHoldClicked(bool hold) override;
    void onCmdStopClicked() override;
    void onCmdSpindleOff() override;
    void onCmdZeroXYClicked(const MachinePass&) override;
    void onCmdZeroXClicked(double x, const MachinePass&) override;
    void onCmdZeroYClicked(double y, const MachinePass&) override;
    void onCmdZeroZClicked(const MachinePass&) override;
    void onCmdZeroZClicked(double z, const MachinePass&) override;
    void writeLaserMode(bool on, const QString& why) override;
    void onCmdHomeClicked(const MachinePass&) override;
    void onCmdSendMessageClicked(const QString& line, const MachinePass&) override;
    void onCmdChangeToolClicked(int tool, const MachinePass&) override;
    void onCmdSpindleOn(const MachinePass&) override;
    void onCmdSpindleSpeedChanged(int speed, const MachinePass&) override;
    void onCmdActiveLaserClicked(bool on, const MachinePass&) override;
    void onCmdMoveOriginClicked(const MachinePass&) override;
    void onCmdMoveOriginXClicked(const MachinePass&) override;
    void onCmdMoveOriginYClicked(const MachinePass&) override;
    void onCmdMoveOriginZClicked(const MachinePass&) override;
    void onCmdMovePositionClicked(double x, double y, const MachinePass&) override;
    void onCmdTouchClicked(const MachinePass&) override;
    void onCmdProbeXMinusClilcked(const MachinePass&) override;
    void onCmdProbeXPlusClilcked(const MachinePass&) override;
    void onCmdProbeYMinusClilcked(const MachinePass&) override;
    void onCmdProbeYPlusClilcked(const MachinePass&) override;
    void onCmdProbeZMinusClilcked(const MachinePass&) override;
    void onCmdProbeZPlusClilcked(const MachinePass&) override;
    void onCmdFrameClicked(LC_JobPlacement::From from, double startX, double startY, double minX, double minY,
                           double maxX, double maxY, const MachinePass&) override;
    void onCmdFrameWorkBoxClicked(double minX, double minY, double maxX, double maxY, const MachinePass&) override;

    // --- Job streaming ---
    void onCmdProduceStartClicked(const QString& path, const MachinePass&) override;
    void onCmdProduceProgramClicked(const QStringList& lines, const MachinePass&) override;
    void onCmdProducePauseClicked() override;
    void onCmdProduceResumeClicked() override;
    void onCmdProduceStopClicked() override;
    // The job's lines went out or wait to: from its rest wait until it has ended.
    bool isJobRunning() const;
    // Job lines, and the end lines after them, the machine answered with an error report since the job started.
    int getJobErrorCount() const { return jobErrors; }
    const QStringList& getFileLines() const { return fileLines; }
    // The frame's laser still waits to be switched off and checked.
    bool isLaserOffPending() const { return beamOff != BeamOff::None; }
    // A job or frame waits for the machine to stop jogging or moving before it is sent.
    bool isWaitingForRest() const { return restWait != RestWait::None; }
    // A resume waits for the machine to finish stopping into its hold: the firmware takes "~" only then.
    bool isResumeWaiting() const { return resume == ResumeWait::UntilHeld; }
    QString getResponseText() const { return responseText; }

protected:
    // --- Sending: reached only through the commands above ---
    int sendCommand(QString command, int tableIndex, bool echo, bool queueOnly);
    int sendCommands(const QString& text, int tableIndex);
    // Lines the program sends on its own, or for a button of a page: each told to the host with why, and its answer
    // shown.
    int sendOwn(const QString& line, int tableIndex, const QString& why, bool queueOnly = false);
    void sendOwnLines(const QString& text, int tableIndex, const QString& why);
    // Whether a line the laser switch sent turns laser use on.
    virtual bool laserSwitchTurnsOn(const QString& line) const;
    // The laser switch's line, told in the console as the user's click.
    void sendLaserSwitch(const QString& line, bool on);
    // The machine's settings, as read when the link opened, hold its laser mode ($32).
    bool takesLaserModeSetting() const;
    LaserDef::JobPhase shownJobPhase() const override;
    void onCmdXPlusReleased() override;
    void onCmdXMinusReleased() override;
    void onCmdYPlusReleased() override;
    void onCmdYMinusReleased() override;
    void onCmdZPlusReleased() override;
    void onCmdZMinusReleased() override;
    void onCmdAPlusReleased() override;
    void onCmdAMinusReleased() override;
    void jogStep(const QString& direction);
    // Up before a move in X or Y: to the travel height above the stock on a mill, to the machine's Z0 on a laser.
    void riseBeforeTravel(const QString& why);
    void probeStepTo(const QString& direction);
    void sendNextFileCommands();
    void completeTransfer();
    // A line that sets a work offset, then the query that reads the offsets back.
    void sendZeroing(const QString& offsetLine);
    // A page button's line: told in the console with the button's name, its answer shown.
    void sendButtonLine(const QString& line, int tableIndex, const QString& why);
    QString buttonReason(const QString& why) const;
    // The spindle or beam switched on or off, as the switch sends it.
    void switchSpindle(bool on);
    // Sends each ";"-separated part of a fixed command text on its own, for a page's button, each once the one before
    // is answered "ok", then sets the distance mode and units the machine had before them again. A part refused, or
    // an alarm on the way, ends it there.
    void sendCommandParts(const QString& text, const QString& why);
    void sendSequence(const QStringList& parts, const QString& why);
    void endSequence();
    // The oldest line waiting for room goes, when there is room and it waits for nothing else.
    void releasePending();
    // A query of the machine's reading (its build info, modes or offsets) is not answered yet.
    bool readingOutstanding() const;
    // Ends a job that cannot go on: the end is posted and the reason reported.
    void abandonJob(const QString& reason);
    // The soft reset, and the steps that follow its greeting.
    void resetMachine();
    // A line of the build info's answer ("$I"), the user's own query's too.
    virtual void readBuildInfo(const QString& line);
    void writeRealtime(char byte);
    void writeRaw(const QByteArray& bytes);
    // The controller's own port use (a mill's transfer): the status poll stops, and its first tick after asks at
    // once.
    void pausePoll();

    int bufferSize = kBufferSize;
    // The job's lines as the machine reads them, each sent and answered, and the row of the given lines each is.
    QStringList fileLines;
    QList<int> fileRows;

private:
    // What waits for the machine to be at rest, and how far the wait has come: every written line answered
    // (no jog left in the machine's buffer behind the cancel), then the jog cancel written and a report asked
    // after it awaited.
    enum class RestWait { None, Job, Frame, SpindleOff };
    enum class RestStep { Answers, Report };
    // The frame's low beam: switched off once the frame's moves are done, then checked by the parser state.
    enum class BeamOff { None, AfterMoves, Checking };
    // A resume asked for while the machine still slows down into its hold ("Hold:1"), when the firmware drops "~":
    // it is written again once the machine reports the hold complete.
    enum class ResumeWait { None, UntilHeld };
    // A held job and the machine's reports: its hold awaited (the "!" of a Pause or a refused line may not have taken
    // effect, so a Run report may still show the machine before it), reported (the machine said Hold or Door: a Run
    // report now means it was resumed from elsewhere, the console's "~" or its cycle-start button, and the job goes on
    // with it), or given up (an alarm emptied the machine's planner: only Resume goes on).
    enum class HeldReport { Awaited, Reported, GivenUp };
    // A job's tool change is a point the job stops at: every line before it answered and the machine idle, then the
    // spindle stopped, then the user asked; what the user carries on with goes after.
    enum class ToolStep { Draining, StoppingSpindle, Asking };

    // Lines are written in the phase (from the unlock on); before, the reset would drop them.
    static bool takesLines(LinkPhase phase);
    // Poll ticks the phase waits for its answer; none for a closed or ready link.
    static int linkBound(LinkPhase phase);
    // The one place where the link's phase changes; each phase's first step is taken here.
    void enterLink(LinkPhase next);
    // The one place where the job's phase changes.
    void enterJob(LaserDef::JobPhase next);
    // A held job back in the phase it was held in, its next lines sent at once.
    void resumeHeldJob();
    // The job follows the machine into a hold it reports (Hold, Door) and out of it when it runs again.
    void followMachineHold(LaserDef::MachineState state);
    // After a reset's greeting (or its bound): the settings and modes read again.
    void afterGreeting();
    // What a reset drops on the machine, and so in what the program knows of it.
    void forgetWhatResetDropped();
    // The link is ready: the pages hear the machine, a connection is announced once, a lock told.
    void enterReady();
    // A startup line's report after a reset (">G21:ok"); a refused one is told.
    void takeStartupReport(const QString& line);
    // A machine locked (alarm) at rest is told once, with the alarm's meaning and the way out the user chooses.
    void tellLockIfLocked();
    bool homesOnUnlock() const;
    // The link's bound for its phase has run out.
    void linkTimedOut();
    void handleStatusReport(const QString& line);
    void completeReply(const QString& line);
    void runJobSteps(int tableIndex, const QString& command);
    // The spindle started again at the job's speed with its dwell where something stopped it; whether those lines
    // still wait to be written, which the job's next line waits behind.
    bool sendSpindleRestart();
    // The job's next line changes the tool and every line before it is answered: the tool change begins.
    void beginToolChange();
    // Takes the tool change's present step (again, after a hold).
    void continueToolChange();
    // A report of the machine during the tool change: idle after the last line, the spindle is stopped next.
    void checkToolReport(LaserDef::MachineState state);
    void askForTool();
    // The tool the job's next line names (its T word); -1 for none.
    int toolNamed() const;
    // The user has changed the tool: its line goes without M6, the spindle starts again before the next cut.
    void finishToolChange();
    void holdJobFor(const QString& kind, int code);
    // An end line sent after the job is still waiting to be written or answered.
    bool jobEndLinesOutstanding() const;
    // Tells the ended job's refused lines, once: in one message with their count, or nothing when there were none.
    void tellRefusedLines();
    // A greeting nobody asked for: the machine reset itself.
    void checkResetBanner(const QString& line);
    // A line the link's opening is waiting for has been answered.
    void takeLinkReply(const SentCommand& done, const QString& completed);
    void sendLaserOff();
    void checkLaserOffReply(const QString& reply);
    // Writes "?" and counts it; reports answer the newest query.
    void askStatus();
    void askStatusUnlessAsked();
    bool queryOutstanding() const { return queriesSent != queryAnswered; }
    // The feed hold's realtime bytes, and the resume written again once the machine's hold is complete.
    void writeHold();
    void writeResume();
    void checkResumeReport(LaserDef::MachineState state);
    // GRBL refuses G-code while it jogs: every written line is answered, any jog cancelled, and then what waited
    // runs once a status report asked for after the cancel says the machine is idle.
    void waitForRest(RestWait what, std::function<void()> then);
    void advanceRestWait();
    void checkRestReport(LaserDef::MachineState state);
    // A jog is running or on its way to the machine: it reports Jog, or one of its lines is not answered yet.
    bool jogInMachine() const;
    // The machine is at rest: what waited for it runs.
    void reachRest();
    void refuseRestWait(const QString& reason);
    // Reads and checks the job's lines, then waits for rest; a refusal ends the job before it started.
    void startJob(QStringList lines, const MachinePass::Judge& again);
    // The job's lines, read and checked, go out from here once the machine is at rest.
    void beginStreaming();
    // The job's start refused with the reason: it ends before it started.
    void refuseJob(const QString& why);
    // A job that waited for the machine to rest ends there without a line sent, told why.
    void endJobUnstarted(const QString& why);
    // Takes the settings the reply prints; false when it prints none.
    bool readMachineSettings(const QString& reply);
    // A "$n=value" line the machine answered: accepted, it changes what the program knows of the machine; either
    // way the answer goes out as a signal.
    void checkSettingWrite(const QString& line, const QString& reply);
    // The settings query went unanswered: asked again, or, after the last attempt, dropped and the user told.
    void retrySettings();
    // Drops the link's own query of this table index from the sent queue; its answer will not come.
    void dropQuery(int tableIndex);
    // A frame jog on the rotary: to target (G90) or by it (G91), in the job's axis words and at the job's feed
    // for the move from one corner to the next.
    QString rotaryFrameJog(const char* modes, QPointF target, QPointF from, QPointF to) const;
    // A frame once round its box, traced once the machine is at rest; refused while a job runs.
    void whenAtRestForFrame(const MachinePass::Judge& again, std::function<void()> trace);
    void traceFrame(LC_JobPlacement::From from, double startX, double startY, double minX, double minY, double maxX,
                    double maxY);
    // Up to the travel height first, where the jobs are a mill's.
    void riseForFrame();
    // The low beam on when the user chose it for moves; says whether it is.
    bool startFrameBeam();
    void endFrameBeam(bool laserOn);
    // Once round the box in absolute jogs with these distance and coordinate words.
    void traceCorners(const char* modes, double minX, double minY, double maxX, double maxY);
    // The distance mode and units the machine has now, as one line that sets them again.
    QString modalRestoreLine() const;
    // Sends the line that sets them again after a page button's lines, until the machine takes it.
    void restoreModes(const QString& line);
    void checkModalRestore(bool refused);
    // A real-time character typed in the console, written at once: a status query counted, a hold, reset or jog
    // cancel as their buttons write them.
    void writeTypedRealtime(char byte);

    // Program end (M2, M30), after which the next job line waits for the answer, and tool change (M6); M20, M300
    // and M62 are none of them.
    static const QRegularExpression& programEndPattern();
    static const QRegularExpression& toolChangePattern();
    // The tool-change line as it goes once the change is carried out: without its M6, which the program does itself.
    QString toolChangedLine() const;
    // A stream marker line ("[STREAM_START]", "[STREAM_END]"): a frame of the stream, moving nothing.
    static bool isStreamMarker(const QString& line);
    // Whether the job's lines already hold every line of the start or end text, as the job writer prints the
    // mode's: the controller then does not send them a second time.
    static bool linesHold(const QStringList& lines, const QString& text);

    // --- The link ---
    Firmware firmware = Firmware::Unknown;
    // Its build info's answer so far names options of the firmware's own.
    bool ownOptionsNamed = false;
    // "Connection successful" has been said for this connection.
    bool announced = false;
    // The state the last status report gave, which the pages hear once the link is ready.
    LaserDef::MachineState reportedState = LaserDef::UNKNOWN;
    // The last alarm the machine printed ("ALARM:n"), 0 when none since it was last out of alarm.
    int lastAlarm = 0;
    // Whether the machine's present lock has been told.
    enum class LockTold { NotLocked, Told };
    LockTold lockTold = LockTold::NotLocked;
    // Poll ticks the link has spent in its phase, against the phase's bound.
    int linkTicks = 0;
    // Settings queries asked since the link's opening, against kSettingsAttempts.
    int settingsAttempts = 0;
    // The machine's settings as it printed them ("$n" by number), with the ones it accepted since; none until it
    // answered the settings query.
    std::optional<QMap<int, QString>> machineSettings;
    LC_MotionLimits limits = stockMotionLimits();

    // --- Replies and the poll ---
    // Collected reply lines of the oldest sent line.
    QString responseText;
    bool releasingPending = false;
    // Status queries written, and the query the last report answered.
    int queriesSent = 0;
    int queryAnswered = 0;
    // The queries written when the machine last answered a line: only a report asked for after that shows the
    // machine after it (one asked before may show it idle before the line's move began).
    int queriesAtLastAnswer = 0;
    int silentTicks = 0;

    // --- The job ---
    // Where a held job goes on when it is resumed: back to its wait for rest, to its first lines (the machine came
    // to rest while it was held: Starting), to its stream, or to its end.
    LaserDef::JobPhase resumeTo = LaserDef::JobPhase::Streaming;
    // How the machine's reports stand to the hold of a held job.
    HeldReport heldReport = HeldReport::Awaited;
    // Where a job's tool change stands (JobPhase::ToolChange): the lines before it answered and the machine idle
    // awaited, the spindle being stopped, or the user asked to change the tool.
    ToolStep toolStep = ToolStep::Draining;
    // Reports that answer this query or a later one show the machine after the last line before the tool change.
    int toolQuery = 0;
    // The job line of the tool change carried out last (it goes without its M6 from then on); -1 for none.
    int toolChangedAt = -1;
    // The tool the user put in at a tool change or with Change Tool on this connection; -1 while not known.
    int toolIn = -1;
    int jobErrors = 0;
    // The spindle as the job's lines left it, started again before the next job line where something else may have
    // stopped it.
    JobSpindle jobSpindle;
    // The start and end lines this job is wrapped in: none that its file holds already.
    QString jobStartGCode;
    QString jobEndGCode;
    // The job ends on an idle report that answers this query or a later one: asked after the last reply.
    int finishQuery = 0;

    // --- Waiting for rest ---
    RestWait restWait = RestWait::None;
    RestStep restStep = RestStep::Answers;
    std::function<void()> afterRest;
    // Reports that answer this query or a later one show the machine after the cancel.
    int restQuery = 0;
    int restWaitTicks = 0;

    // --- The frame's beam, and the resume ---
    BeamOff beamOff = BeamOff::None;
    int laserOffTries = 0;
    ResumeWait resume = ResumeWait::None;
    // Reports that answer this query or a later one show the machine after the last "~".
    int resumeQuery = 0;
    // The distance mode and units still to be set again, and how often it was tried; empty when none is owed.
    QString owedModes;
    int modesRestoreTries = 0;
};
