// A machine that speaks the GRBL text protocol over the main window's serial port: lines counted against the
// machine's receive buffer, replies and status reports read back, the machine commands and job streaming.
#pragma once

#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <functional>

#include "controller.h"
#include "jobspindle.h"
#include "lc_jobplacement.h"

class GRBLController : public Controller {
    Q_OBJECT
public:
    // The machine's receive buffer holds 128 bytes; one stays free so a line never fills it completely.
    static constexpr int kBufferSize = 127;
    static constexpr int kPollIntervalMs = 300;
    // The longest line that can ever be written: it and its carriage return must fit an empty buffer.
    static constexpr int kMaxLineLength = kBufferSize - 1;
    // Realtime bytes: acted on by the machine at once, never queued or counted.
    static constexpr char kStatusQuery = '?';
    static constexpr char kFeedHold = '!';
    static constexpr char kCycleStart = '~';
    static constexpr char kSoftReset = 0x18;
    static constexpr char kJogCancel = static_cast<char>(0x85);
    // What a soft reset leaves in the sent queue until the machine's banner answers it.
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
    // The settings query sent when the link opens; its reply gives the machine's S range ($30).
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
    // Poll ticks without a status report before the query is sent again: a lost report must not end the poll.
    static constexpr int kSilentPollTicks = 3;
    // Poll ticks a job or frame waits for the machine to come to rest before it is refused (about a minute).
    static constexpr int kRestWaitTicks = 200;
    // Poll ticks a reset waits for the machine's banner before the link is used again without it.
    static constexpr int kResetWaitTicks = 10;
    // Poll ticks the settings query waits for its "ok" before the user is told that the machine's S range
    // ($30) is not known (about three seconds: a machine prints its settings in well under one).
    static constexpr int kSettingsWaitTicks = 10;
    // Poll ticks a stop's unlock ("$X") waits for the machine to confirm it before the user is told that the
    // machine is still locked.
    static constexpr int kUnlockWaitTicks = 10;

    // The firmware's factory limits, which hold until the machine's own settings are read: $110-$112 (mm/min),
    // $120-$122 (mm/s²) and $11 (mm).
    static constexpr double kStockMaxRate = 500.0;
    static constexpr double kStockAcceleration = 10.0;
    static constexpr double kStockJunctionDeviation = 0.010;

    // What sendCommand did with a line.
    enum SendResult { Written = 0, Rejected = 1, Queued = 2 };

    explicit GRBLController(QObject* parent = nullptr);
    ~GRBLController() override;

    bool readsSettingsOnOpen() const override { return readSettingsAfterReset || settingsWaitTicks >= 0; }
    bool settingsKnown() const override { return settingsTaken; }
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
    void onCmdZeroXYClicked() override;
    void onCmdZeroXClicked(double x) override;
    void onCmdZeroYClicked(double y) override;
    void onCmdZeroZClicked() override;
    void onCmdZeroZClicked(double z) override;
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
    void onCmdProducePauseClicked() override;
    void onCmdProduceResumeClicked() override;
    void onCmdProduceStopClicked() override;
    bool isJobRunning() const;
    // Job lines, and the end lines after them, the machine answered with an error report since the job started.
    int getJobErrorCount() const { return jobErrors; }
    const QStringList& getFileLines() const { return fileLines; }
    // The frame's laser still waits to be switched off and checked.
    bool isLaserOffPending() const { return laserOffPending || laserOffChecking; }
    // A job or frame waits for the machine to stop jogging or moving before it is sent.
    bool isWaitingForRest() const { return restWait != RestWait::None; }
    QString getResponseText() const { return responseText; }

protected:
    // --- Sending: reached only through the commands above ---
    int sendCommand(QString command, int tableIndex, bool echo, bool queueOnly);
    int sendCommands(const QString& text, int tableIndex);
    // Lines the program sends on its own: each told to the host with why, and its answer shown.
    int sendOwn(const QString& line, int tableIndex, const QString& why, bool queueOnly = false);
    void sendOwnLines(const QString& text, int tableIndex, const QString& why);
    // Whether a line the laser switch sent turns laser use on.
    virtual bool laserSwitchTurnsOn(const QString& line) const;
    void onCmdXPlusReleased() override;
    void onCmdXMinusReleased() override;
    void onCmdYPlusReleased() override;
    void onCmdYMinusReleased() override;
    void onCmdZPlusReleased() override;
    void onCmdZMinusReleased() override;
    void onCmdAPlusReleased() override;
    void onCmdAMinusReleased() override;
    void jogStep(const QString& direction);
    void probeStepTo(const QString& direction);
    void sendNextFileCommands();
    void completeTransfer();
    // The spindle or beam switched on or off, as the switch sends it.
    void switchSpindle(bool on);
    // Sends each ";"-separated part of a fixed command text on its own.
    void sendCommandParts(const QString& text);
    // Ends a job that cannot go on: the end is posted and the reason reported.
    void abandonJob(const QString& reason);
    void writeRealtime(char byte);
    void writeRaw(const QByteArray& bytes);

    int bufferSize = kBufferSize;
    // The machine's settings, as read when the link opened, hold its laser mode ($32).
    bool takesLaserModeSetting = false;
    QStringList fileLines;
    int pausedSenderState = LaserDef::SENDING;
    bool holding = false;

private:
    // What waits for the machine to be at rest.
    enum class RestWait { None, Job, Frame };

    void handleStatusReport(const QString& line);
    void completeReply(const QString& line);
    void runJobSteps(int tableIndex, const QString& command);
    void holdJobFor(const QString& kind, int code);
    // An end line sent after the job is still waiting to be written or answered.
    bool jobEndLinesOutstanding() const;
    // Tells the ended job's refused lines, once: in one message with their count, or nothing when there were none.
    void tellRefusedLines();
    void checkResetBanner(const QString& line);
    // The machine is back from a reset: commands flow again, and what was asked for after it is sent.
    void resetConfirmed();
    void sendLaserOff();
    // A G92 line that sets a work offset, then the query that reads the offsets back.
    void sendZeroing(const QString& offsetLine);
    void checkLaserOffReply(const QString& reply);
    // Writes "?" and counts it; reports answer the newest query.
    void askStatus();
    void askStatusUnlessAsked();
    // GRBL refuses G-code while it jogs: every written line is answered, any jog cancelled, and then runs
    // once a status report asked for after the cancel says the machine is idle.
    void waitForRest(RestWait what, std::function<void()> then);
    void advanceRestWait();
    void checkRestReport(LaserDef::MachineState state);
    // The machine is at rest: what waited for it runs.
    void reachRest();
    void refuseRestWait(const QString& reason);
    // The job's lines, read and checked, go out from here once the machine is at rest.
    void beginStreaming();
    void readMachineSettings(const QString& reply);
    // A "$n=value" line the machine answered: accepted, it changes what the program knows of the machine; either
    // way the answer goes out as a signal.
    void checkSettingWrite(const QString& line, const QString& reply);
    // The stop's unlock was confirmed, refused or never answered: the user is told which.
    void endUnlockWait(bool unlocked);
    // The settings query went unanswered: it is dropped and the user told.
    void giveUpSettings();
    // A frame jog on the rotary: to target (G90) or by it (G91), in the job's axis words and at the job's feed
    // for the move from one corner to the next.
    QString rotaryFrameJog(const char* modes, QPointF target, QPointF from, QPointF to) const;
    // The frames once round their box, as their commands (and their wait for rest) start them.
    void traceFrame(LC_JobPlacement::From from, double startX, double startY, double minX, double minY, double maxX,
                    double maxY);
    void traceWorkBox(double minX, double minY, double maxX, double maxY);
    // True when the machine is at rest for a frame; otherwise the frame is refused (a job runs) or waits for rest
    // and comes again.
    bool frameAtRest(std::function<void()> again);
    // Up to the travel height first, where the jobs are a mill's.
    void riseForFrame();
    // The low beam on when the user chose it for moves; says whether it is.
    bool startFrameBeam();
    void endFrameBeam(bool laserOn);
    // Once round the box in absolute jogs with these distance and coordinate words.
    void traceCorners(const char* modes, double minX, double minY, double maxX, double maxY);

    // Program end (M2, M30), the points after which the next job line waits for the answer (those and M6),
    // and tool change; M20, M300 and M62 are none of them.
    static const QRegularExpression& programEndPattern();
    static const QRegularExpression& holdPointPattern();
    static const QRegularExpression& toolChangePattern();
    // A stream marker line ("[STREAM_START]", "[STREAM_END]"): a frame of the stream, moving nothing.
    static bool isStreamMarker(const QString& line);
    // Whether the job's lines already hold every line of the start or end text, as the job writer prints the
    // mode's: the controller then does not send them a second time.
    static bool linesHold(const QStringList& lines, const QString& text);

    // Collected reply lines of the oldest sent line.
    QString responseText;
    bool releasingPending = false;
    int jobErrors = 0;
    // The ended job's refused lines are still to be told: its end lines are not all answered yet.
    bool refusalsUntold = false;
    bool jobHeldByReport = false;
    bool laserOffPending = false;
    bool laserOffChecking = false;
    int laserOffTries = 0;
    // Status queries written, and the query the last report answered.
    int queriesSent = 0;
    int queryAnswered = 0;
    // The queries written when the machine last answered a line: only a report asked for after that shows the
    // machine after it (one asked before may show it idle before the line's move began).
    int queriesAtLastAnswer = 0;
    int silentTicks = 0;
    int resetWaitTicks = 0;
    RestWait restWait = RestWait::None;
    std::function<void()> afterRest;
    bool restCancelSent = false;
    // Reports that answer this query or a later one show the machine after the cancel.
    int restQuery = 0;
    int restWaitTicks = 0;
    // Set while a job or frame that waited for rest runs.
    bool atRest = false;
    // The job was paused while it waited for rest: a hold the machine reports is that pause (a later resume has
    // gone out behind it), not a hold the job found.
    bool restHoldIsOurs = false;
    // The job reached rest while paused: its start lines and first job lines go once it is resumed.
    bool streamOnResume = false;
    // The spindle as the job's lines left it, started again before the next job line where something else may have
    // stopped it.
    JobSpindle jobSpindle;
    // The start and end lines this job is wrapped in: none that its file holds already.
    QString jobStartGCode;
    QString jobEndGCode;
    // The job ends on an idle report that answers this query or a later one: asked after the last reply.
    int finishQuery = 0;
    bool readSettingsAfterReset = false;
    LC_MotionLimits limits = stockMotionLimits();
    // Poll ticks the settings query has waited for its answer; -1 while none waits.
    int settingsWaitTicks = -1;
    // The machine answered the settings query on this link.
    bool settingsTaken = false;
    // The reset was confirmed by a banner and nothing has been answered since: a second banner then is the
    // reset's own (the first was printed at power-up and waited in the port), not a new reset.
    bool freshFromReset = false;
    // The reset of a stop is followed by an unlock: the user is told it was confirmed, or not.
    bool unlockAfterStop = false;
    // The stop came while the machine moved (or a job ran): its position may be lost.
    bool stoppedInMotion = false;
    // Poll ticks the stop's unlock has waited for its confirmation; -1 while none waits. Reports that answer
    // unlockQuery or a later query show the machine after the unlock was written.
    int unlockWaitTicks = -1;
    int unlockQuery = 0;
};
