// The GRBL text protocol's fixed numbers and the reading of its lines, shared by the GRBL controller and its parts:
// the receive buffer, the realtime bytes, the table indexes of the program's own lines, the bounds of each wait, and
// what a reply or a job line is.
#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "machineline.h"

struct GrblProtocol {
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
    // The mode's start lines sent before a job: an alarm drops those still waiting, as it drops the job.
    static constexpr int kJobStartLine = -14;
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
    // The alarms whose meaning the program acts on: a limit switch hit, a move past the machine's travel (after
    // either the firmware takes nothing until it is reset), and a probe that failed before or at the end of its move.
    static constexpr int kHardLimitAlarm = 1;
    static constexpr int kSoftLimitAlarm = 2;
    static constexpr int kProbeInitialAlarm = 4;
    static constexpr int kProbeContactAlarm = 5;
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
    // Poll ticks a stop after a hold waits for the machine to stand still before it resets it all the same (about
    // six seconds), beyond the time its settings let it take to slow down; never more than about a minute.
    static constexpr int kHeldStopTicks = 20;
    static constexpr int kHeldStopMostTicks = 200;

    // The firmware's factory limits, which hold until the machine's own settings are read: $110-$112 (mm/min),
    // $120-$122 (mm/s²) and $11 (mm).
    static constexpr double kStockMaxRate = 500.0;
    static constexpr double kStockAcceleration = 10.0;
    static constexpr double kStockJunctionDeviation = 0.010;

    // What sending a line did with it.
    // Skipped: nothing was left to send once the comments (and words the firmware does not take) were gone.
    enum SendResult { Written = 0, Rejected = 1, Queued = 2, Skipped = 3 };

    // What the firmware said of itself: a plain GRBL (its build info names no options of its own, or it has none)
    // takes none of the presets' bracketed words ("[STREAM_START]", "[SET_OFFSET]"); one that greets as the vendor's
    // firmware or names options of its own takes them. Unknown until it answered.
    enum class Firmware { Unknown, Plain, OwnWords };

    // --- Replies ---
    // The machine's greeting, which ends a soft reset.
    static bool dataIsReset(const QString& line);
    // A message the machine prints on its own; never part of a reply.
    static bool dataIsFloating(const QString& line);
    // The "ok" or "error" that ends a reply.
    static bool dataIsEnd(const QString& line);
    static bool dataIsMessage(const QString& line);
    static bool dataIsConnect(const QString& line);

    // --- Job lines ---
    // A job file's lines have at least one move that feeds or probes (G1, G2, G3 or G38.2 to G38.5 with an axis
    // word).
    static bool linesHaveMoves(const QStringList& lines);
    // A stream marker line ("[STREAM_START]", "[STREAM_END]"): a frame of the stream, moving nothing.
    static bool isStreamMarker(const QString& line);
    // Whether the job's lines already hold every line of the start or end text, as the job writer prints the
    // mode's: the controller then does not send them a second time.
    static bool linesHold(const QStringList& lines, const QString& text);
};
