// A scripted GRBL machine for the tests: it speaks GRBL's documented serial protocol on one end of a
// pseudo-terminal pair (a 128-byte receive buffer, "ok", "error:N" and "ALARM:N" replies, the realtime bytes
// "?", "!", "~", 0x18 and 0x85, status reports, its settings and its banner after a reset) and behaves as the
// firmware does around motion: a jog keeps it in Jog and a G-code move in Run until status reports have
// carried them out (a spindle word, when the test asks, waiting unanswered until the motion before it ends), a feed
// hold stops them (reports say Hold:1 while it slows down, in which "~" is dropped, then Hold:0 until "~"; a reset
// before Hold:0 raises the alarm of a reset in motion, printed before its greeting), a program pause (M0) holds it
// once the moves before it are done and is answered once "~" resumes it, soft limits ($20=1) hold a move past the
// machine's travel ($130 to $132, from 0 down to minus the travel, as the firmware counts it) and lock the machine
// (ALARM:2, then "[MSG:Reset to continue]": it reads no line and answers no status query until a reset, and its
// state is Alarm after it), a jog past the travel is refused with error:15, G-code is refused with error:9 while it
// jogs or is in alarm, and "$" commands that need it idle
// are refused with error:8; "$n=value" writes one of its settings (error:2 for a value that is no number, error:3 for
// a setting it has not), "$#" prints its offsets (its work offset as G54's, none else), "$I" its build info, a line of
// a comment alone is answered "ok", a bracketed line refused (error:1) unless it plays a firmware of the vendor's own
// that takes the stream marks, and a feed move without a feed rate refused (error:22; none is in force after a reset
// until a line gives F). Its greeting, printed when it
// powered up, waits in the port until the program reads it; a reset drops whatever came with it until its greeting.
// Time passes only with status reports, so tests decide how long a move is.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSerialPort>
#include <QStringList>
#include <array>
#include <cmath>
#include <initializer_list>

#include "grblplannerclock.h"

class GrblPeer : public QObject {
    Q_OBJECT
public:
    // GRBL's serial receive buffer.
    static constexpr int kReceiveBuffer = 128;
    static constexpr const char* kBanner = "Grbl 1.1h ['$' for help]";
    // The power range ($30) of a machine fresh from the factory: S0 to S1000.
    static constexpr int kStockSScale = 1000;

    // How the program finds the machine: powered up as its port opened, its greeting waiting there, or long ago,
    // nothing waiting.
    enum class PowerUp { Greeting, LongAgo };

    explicit GrblPeer(const QString& ptyPath, PowerUp powerUp = PowerUp::Greeting, QObject* parent = nullptr);
    bool isOpen() const { return port.isOpen(); }

    // --- What the peer received and said ---
    QStringList lines;    // every complete line, in order
    QByteArray realtime;  // every realtime byte, in order
    QByteArray raw;       // everything
    int maxBufferUse = 0; // the most bytes waiting in the receive buffer at once
    bool overflowed = false;
    int statusQueries = 0; // "?" bytes received
    QStringList reported;  // the state word of every status report sent
    QStringList lockedOut; // lines refused with error:9
    // Bytes a reset dropped: those that came with it, before its greeting.
    QByteArray swallowed;
    // "~" bytes dropped because the machine was still slowing down into its hold.
    int droppedResumes = 0;
    // Where each move the machine took goes (X, Y, Z, A), jogs and G-code alike, in order.
    QList<std::array<double, 4>> targets;

    // --- Behaviour ---
    // Answer every line at once (default), or keep lines in the buffer until release().
    void setAutoAnswer(bool on) { autoAnswer = on; }
    // Answers the oldest n held lines.
    void release(int n);
    int heldLines() const { return static_cast<int>(held.size()); }
    int bufferUse() const;
    // Exact replies (each its own line) for an exact received line, instead of the machine's own.
    void setReply(const QString& line, const QStringList& replies) { scripted.insert(line, replies); }
    // The next times receipts of the line go unanswered, as a line lost on the way.
    void ignoreNext(const QString& line, int times) { ignored.insert(line, times); }
    // The state the machine rests in (Idle, Alarm, Hold:0, Door:1, Check, ...); motion shows over it.
    void setState(const QString& word) { state = word; }
    QString getState() const { return state; }
    void setPosition(double x, double y, double z, double a);
    double positionOf(int axis) const { return position[axis]; }
    // Reports this work offset (WCO) from now on, and prints it as G54's in "$#"; moves stay in machine coordinates.
    // The firmware reports its offset from its first status report on: at the machine's zero until one is set.
    void setWorkOffset(double x, double y, double z) { workOffset = QString::asprintf("%.3f,%.3f,%.3f", x, y, z); }
    // Reports with three axes only, as machines without a fourth do.
    void setThreeAxes(bool on) { threeAxes = on; }
    // How many status reports one jog lasts; jogs run one after another (default 1; 0 ends a jog at once).
    void setJogReports(int count) { jogReports = count; }
    // How many G-code moves one status report carries out; 0 carries out all that wait (default).
    void setMovesPerReport(int count) { movesPerReport = count; }
    // How many status reports one G-code move lasts, in Run with the head where the move began until its last
    // (default 0: as many moves as setMovesPerReport says end with each report).
    void setMoveReports(int count) { moveReports = count; }
    // A line with a spindle word (M3, M4, M5) waits in the receive buffer, unanswered, until the G-code motion before
    // it has ended, as the firmware's spindle words do (default off: answered at once).
    void setSpindleWaitsForMotion(bool on) { spindleWaits = on; }
    // Reports that still say Jog after a jog cancel while the machine slows down (default 1).
    void setJogCancelReports(int count) { jogCancelReports = count; }
    // How many status reports a feed hold of moving axes says Hold:1 before it is complete (default 0: at once).
    void setHoldStopReports(int count) { holdStopReports = count; }
    // After a reset the machine is locked until "$X" or "$H".
    void setAlarmAfterReset(bool on) { alarmAfterReset = on; }
    // A "~" that resumes a hold (a program pause too) acts after the next status query: a query read with it is
    // answered first, still showing the hold, as the firmware answers a query it reads in the same pass (default
    // off: at once).
    void setResumeAfterNextReport(bool on) { resumeAfterReport = on; }
    // The machine reads nothing and reports nothing until it is reset, after a limit's alarm.
    bool waitsForReset() const { return critical; }
    // Every probe line (G38.2 to G38.5) finds nothing and raises this alarm (4: the probe not in its starting state,
    // 5: no contact) once the moves before it are done, then answers "ok" as the firmware does; locked, the machine
    // refuses what follows. 0 (the default): a probe moves nothing and is answered "ok".
    void failProbes(int alarm) { probeAlarm = alarm; }
    // Whether a reset prints the start-up banner (default); a machine that does not answers the reset with its
    // alarm alone.
    void setBannerOnReset(bool on) { bannerOnReset = on; }
    // How many moves the planner holds (the firmware's holds 15; 0, the default, holds any number): a move
    // line that finds it full waits in the receive buffer, unanswered, until a status report carries a move
    // out, so during a feed hold only the lines already planned are answered.
    void setPlannerBlocks(int count) { plannerBlocks = count; }
    // A setting "$n" as "$$" prints it.
    void setSetting(int number, const QString& value) { settings.insert(number, value); }
    // A firmware of the vendor's own, which names options of its own in its build info and takes the presets'
    // bracketed stream marks; plain GRBL (the default) refuses a bracketed line with error:1, as the firmware does.
    void setOwnWords(bool on) { ownWords = on; }
    // A firmware without that setting: "$$" does not print it.
    void dropSetting(int number) { settings.remove(number); }
    QString setting(int number) const { return settings.value(number); }
    // Whether a jog or a G-code move is still to be carried out.
    bool moving() const { return !motions.isEmpty() || slowingDown > 0; }
    // Whether the laser or spindle is switched on by the modal state (M3 or M4 without M5 since).
    bool beamOn() const { return spindleWord != QLatin1String("M5"); }
    QString spindleModal() const { return spindleWord; }
    // The modal distance mode (G91) and units (G20) as its parser keeps them.
    bool relativeMode() const { return !absoluteMode; }
    bool inchUnits() const { return inches; }
    void sendLine(const QString& line);
    void close() { port.close(); }
    // Seconds the G-code moves received since the last reset take on the machine's clock (its planner at its
    // $110/$111 rates, $120/$121 accelerations and $11 junction deviation), run to rest.
    double motionSeconds() const { return clock.seconds(); }
    void resetMotionClock() { clock.reset(); }

    // A word as the peer's parser reads it: its letter and number; tenths() is ten times the number, rounded.
    struct PeerWord {
        char letter;
        double value;
        int tenths() const { return static_cast<int>(std::lround(value * 10.0)); }
    };
    // What the firmware keeps of a received line before it reads it.
    static QString firmwareKept(const QString& received);
    // The words of a kept line; the firmware's error number when it cannot read them, else 0.
    static int readPeerWords(const QString& line, QList<PeerWord>& words);

private:
    struct Motion {
        bool jog = false;
        double target[4] = {0, 0, 0, 0};
        int reportsLeft = 0;
    };

    void onReadyRead();
    void takeByte(char byte);
    // The reset takes effect: queues dropped, its alarm and greeting printed.
    void finishReset();
    void answer(const QString& line);
    // Answers the held lines in order while the planner takes them.
    void answerWhatFits();
    // A jog, or G-code that moves along an axis.
    bool isMove(const QString& line) const;
    // G-code with one of these M words (tenths of their numbers): a program pause (M0) waits for the motion before
    // it, then holds the machine; a spindle word (M3, M4, M5) waits for it where the test asks.
    static bool hasMWord(const QString& line, std::initializer_list<int> tenths);
    // Answers a "$" line; false when it is no system command of the firmware's.
    void answerSystemLine(const QString& line);
    // A move's target lies past the machine's travel while soft limits are on.
    bool pastTravel(const double target[4]) const;
    // The soft limit's alarm: the machine locks and waits for its reset, the line that moved past the travel
    // answered only then.
    void raiseSoftLimit();
    // "~" taken: the hold ends, a program pause's line is answered.
    void resume();
    void answerGCode(const QString& line);
    // A feed move (G1, G2, G3, a probe) with no feed rate given or in force: the firmware answers error:22.
    bool lacksFeedRate(const QList<PeerWord>& words) const;
    void cancelJog();
    bool jogging() const;
    // The target of a move's axis words from the current end of motion, relative or absolute.
    Motion motionTo(const QList<PeerWord>& words, bool relative) const;
    // Carries out the motion one status report stands for; returns the word the report gives.
    QString advance();
    QString statusReport();

    QSerialPort port;
    QByteArray partial;
    QList<QString> held;
    QMap<QString, QStringList> scripted;
    QMap<QString, int> ignored;
    QMap<int, QString> settings;
    bool autoAnswer = true;
    QString state = QStringLiteral("Idle");
    QString stateBeforeHold;
    double position[4] = {0, 0, 0, 0};
    bool threeAxes = false;
    QString workOffset = QStringLiteral("0.000,0.000,0.000"); // none reported while empty
    bool absoluteMode = true;
    bool inches = false;
    // A reset came in this read: what follows it there is dropped.
    bool resetting = false;
    bool resetInMotion = false;
    int holdStopReports = 0;
    int holdStopLeft = 0;
    QList<Motion> motions;
    int jogReports = 1;
    int movesPerReport = 0;
    int moveReports = 0;
    bool spindleWaits = false;
    int jogCancelReports = 1;
    int slowingDown = 0;
    bool alarmAfterReset = false;
    bool resumeAfterReport = false;
    // A "~" waits for the next status report before it acts.
    bool resumeWaits = false;
    // A program pause (M0) holds the machine: its line is answered and the lines after it read once it resumes.
    bool programPaused = false;
    // A move past the travel holds the motion before it: the alarm comes once the hold is complete.
    bool softLimitHolding = false;
    // After a limit's alarm: nothing is read or reported until a reset; the line that raised it is answered then.
    bool critical = false;
    int probeAlarm = 0;
    bool bannerOnReset = true;
    bool ownWords = false;
    int plannerBlocks = 0;
    QString spindleWord = QStringLiteral("M5");
    double spindleS = 0.0;
    GrblPlannerClock clock;
    // The modal motion (G0 rapid, G1 to G3 at the feed) and feed (mm/min) of the G-code received.
    bool rapidMotion = true;
    double feedRate = 0.0;
};
